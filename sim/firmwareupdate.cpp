/*
 * Implements the cable firmware update file format and the cable's side of receiving one. A file
 * is an 8-byte header (magic, version, 24-bit little-endian body length, and a CRC-16 over header
 * bytes 0 to 5 and the body) followed by the body. FirmwareReceiver is a state machine: start()
 * arms it, takeHeader() sizes the body, takeBlock() stores 64-byte blocks in page order, and
 * finish() checks the CRC once the last page is complete.
 */
#include "firmwareupdate.h"

#include <QtEndian>

namespace valvora::sim
{

QByteArray UpdateHeader::bytes() const
{
    QByteArray out(size, '\0');
    out[0] = char(magic);
    out[1] = char(major);
    out[2] = char(minor);
    // Only the low 24 bits of bodyLength fit in the header.
    out[3] = char(bodyLength & 0xFF);
    out[4] = char((bodyLength >> 8) & 0xFF);
    out[5] = char((bodyLength >> 16) & 0xFF);
    qToLittleEndian(crc, out.data() + 6);
    return out;
}

std::optional<UpdateHeader> UpdateHeader::parse(const QByteArray &bytes)
{
    // Needs exactly 8 bytes with the magic first; anything else is not a header.
    if (bytes.size() != size || quint8(bytes.at(0)) != magic)
        return std::nullopt;
    UpdateHeader h;
    h.major = quint8(bytes.at(1));
    h.minor = quint8(bytes.at(2));
    h.bodyLength = quint8(bytes.at(3)) | quint32(quint8(bytes.at(4))) << 8 |
                   quint32(quint8(bytes.at(5))) << 16;
    h.crc = qFromLittleEndian<quint16>(bytes.constData() + 6);
    return h;
}

quint16 crc16(const QByteArray &bytes, quint16 start)
{
    quint16 crc = start;
    for (char byte : bytes) {
        crc ^= quint16(quint8(byte)) << 8;
        for (int k = 0; k < 8; ++k)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    return crc;
}

QByteArray makeUpdateFile(const QByteArray &payload, quint8 major, quint8 minor)
{
    UpdateHeader h;
    h.major = major;
    h.minor = minor;
    h.bodyLength = quint32(payload.size());
    // The CRC runs over header bytes 0 to 5 and then the payload, because the first CRC is passed
    // in as the start of the second; the CRC field itself is left out.
    h.crc = crc16(payload, crc16(h.bytes().left(6)));
    return h.bytes() + payload;
}

std::optional<UpdateHeader> checkUpdateFile(const QByteArray &file)
{
    const auto header = UpdateHeader::parse(file.left(UpdateHeader::size));
    // The file size must be exactly 8 plus the stated body length, so extra bytes fail too.
    if (!header || quint32(file.size()) != UpdateHeader::size + header->bodyLength ||
        crc16(file.mid(UpdateHeader::size), crc16(file.left(6))) != header->crc)
        return std::nullopt;
    return header;
}

void FirmwareReceiver::start(quint32 maxBodyLength)
{
    t_ = {};
    t_.maxBodyLength = maxBodyLength;
    t_.state = State::WaitingHeader;
}

bool FirmwareReceiver::takeHeader(const QByteArray &header)
{
    // Without start() there is no transfer to take a header. A rejected header leaves the state
    // WaitingHeader, because start() has already run.
    if (t_.state == State::Idle)
        return false;
    // A header starts the transfer over, as when the program opens another file.
    start(t_.maxBodyLength);
    const auto parsed = UpdateHeader::parse(header);
    if (rejectHeaders || !parsed || parsed->bodyLength > t_.maxBodyLength)
        return false;
    t_.header = *parsed;
    t_.body = QByteArray(int(t_.header.bodyLength), '\0');
    t_.state = State::Receiving;
    // An empty body has no blocks, so the CRC check runs at once.
    if (t_.header.bodyLength == 0)
        finish();
    return true;
}

std::optional<quint8> FirmwareReceiver::takeBlock(const QByteArray &request)
{
    if (request.size() != blockRequestSize || t_.state == State::Idle ||
        t_.state == State::WaitingHeader) {
        return std::nullopt;
    }
    // The request holds the page's low byte, the page's high byte, the block index, and then 64
    // data bytes.
    const int page = quint8(request.at(0)) | quint8(request.at(1)) << 8;
    const int block = quint8(request.at(2));
    // A block that was answered already (its answer got lost): the same answer.
    if (page == t_.lastPage && block == t_.lastBlock && t_.askedAgain.isEmpty())
        return t_.lastAnswer;
    if (t_.state != State::Receiving || page != t_.page || block != t_.block) {
        ++t_.unexpected;
        return std::nullopt;
    }
    if (!t_.askedAgain.isEmpty()) {
        // The repetition must be the very block that was asked for again.
        if (request != t_.askedAgain) {
            ++t_.mismatches;
            // askedAgain stays set, so the next request is compared against the same first copy.
            return sendAgain;
        }
        t_.askedAgain.clear();
    } else if (reaskEvery > 0 && ++t_.blocksSeen % reaskEvery == 0) {
        t_.askedAgain = request;
        ++t_.reasked;
        return sendAgain;
    }

    // Page 2, block 3 gives (2*4 + 3) * 64 = offset 704. `received` is only correct for in-order
    // blocks, which the page and block check above enforces.
    const quint32 offset = quint32(page * blocksPerPage + block) * blockSize;
    if (offset < t_.header.bodyLength) {
        const int count = int(qMin<quint32>(blockSize, t_.header.bodyLength - offset));
        t_.body.replace(int(offset), count, request.constData() + 3, count);
        t_.received = offset + quint32(count);
    }
    // Blocks past the body's end only fill up the last page.
    quint8 answer = blockTaken;
    // Block 3 ends a page: the answer says so, and the next block expected is block 0 of the
    // following page.
    if (block == blocksPerPage - 1) {
        answer = pageComplete;
        ++t_.page;
        t_.block = 0;
    } else {
        ++t_.block;
    }
    t_.lastPage = page;
    t_.lastBlock = block;
    t_.lastAnswer = answer;
    // Finishing waits for a page end: a 100-byte body fills blocks 0 and 1, and blocks 2 and 3 of
    // page 0 must still arrive before the check.
    if (answer == pageComplete && t_.received >= t_.header.bodyLength)
        finish();
    return answer;
}

void FirmwareReceiver::finish()
{
    const quint16 crc = crc16(t_.body, crc16(t_.header.bytes().left(6)));
    // A differing repetition fails the transfer even when the CRC matches.
    if (t_.mismatches > 0) {
        t_.state = State::Failed;
        t_.failure = QStringLiteral("a repeated block differed from the one asked for");
    } else if (crc != t_.header.crc) {
        t_.state = State::Failed;
        t_.failure = QStringLiteral("checksum %1, header says %2")
                         .arg(crc, 4, 16, QLatin1Char('0'))
                         .arg(t_.header.crc, 4, 16, QLatin1Char('0'));
    } else {
        t_.state = State::Done;
    }
}

QString FirmwareReceiver::describe() const
{
    // Indexed by the order of State, so the two must stay in step.
    static const char *const names[] = {"off", "header", "receiving", "done", "failed"};
    QString s =
        QStringLiteral("update=%1 received=%2/%3 version=%4 reasked=%5 mismatches=%6 unexpected=%7")
            .arg(QLatin1String(names[int(t_.state)]))
            .arg(t_.received)
            .arg(t_.header.bodyLength)
            .arg(t_.state >= State::Receiving ? t_.header.version() : QStringLiteral("-"))
            .arg(t_.reasked)
            .arg(t_.mismatches)
            .arg(t_.unexpected);
    // Spaces in the reason become underscores so the line stays a list of space-separated
    // key=value fields.
    if (!t_.failure.isEmpty())
        s += QStringLiteral(" why=") +
             QString(t_.failure).replace(QLatin1Char(' '), QLatin1Char('_'));
    return s;
}

} // namespace valvora::sim
