// Writes the seed corpus of the fuzz targets: every reply the cable sends,
// in its valid layout with realistic values, one file each, and a few whole
// sessions of replies with noise and bad frames between them; with a second
// folder, the requests a PC sends, for the virtual cable's target; with a
// third, whole runs of the link session (connect, diagnostics, flash read
// and write, updates that end every way); with a fourth, update files.
#include "frame.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

using namespace valvora;

namespace
{

QByteArray reply(quint8 code, std::vector<quint8> data)
{
    return encodeFrame(replyLead, code, data.data(), int(data.size()));
}

QByteArray request(quint8 code, std::vector<quint8> data = {})
{
    return encodeFrame(requestLead, code, data.data(), int(data.size()));
}

struct Seed {
    const char *name;
    QByteArray stream;
};

bool writeFile(const QString &dir, const char *name, const QByteArray &bytes)
{
    QFile file(dir + QLatin1Char('/') + QLatin1String(name));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool write(const QString &dir, const Seed &seed, char readsBy)
{
    // Two bytes that choose how reads cut the stream (see fuzzinput.h).
    const char head[2] = {readsBy, 0x5a};
    return writeFile(dir, seed.name, QByteArray(head, 2) + seed.stream);
}

} // namespace

// The requests of a session: discovery, the cycle, a read, a write and a
// firmware update's first steps, each also alone.
bool writeRequests(const QString &dir)
{
    const std::vector<quint8> readStart = {0x01, '0', '1', '.', '0', '2', '.', '2', '0',
                                           '2',  '4', ' ', '1', '2', ':', '3', '4'};
    std::vector<quint8> block = {0x00, 0x00, 0x00};
    block.resize(3 + 64, 0xA5);
    const std::vector<Seed> requests = {
        {"probe", request(0x00)},
        {"serial", request(0xF0)},
        {"status", request(0x10)},
        {"ident", request(0x11) + request(0x12) + request(0x13)},
        {"live", request(0x20)},
        {"pwm", request(0x01, {0x2C, 0x01}) + request(0x20) + request(0x01)},
        {"files",
         request(0x30) + request(0x31, {0x00, 0x00, 0x04}) + request(0x31, {0x02, 0x00, 0x04})},
        {"read", request(0x33, readStart) + request(0x33) + request(0x33) + request(0x10)},
        {"write", request(0x31, {0x00, 0x00, 0x04}) + request(0x40, {0x01}) + request(0x41) +
                      request(0x42) + request(0x43, {0x01}) + request(0x43) + request(0x43) +
                      request(0x40, {0x00})},
        {"update", request(0x0B) + request(0x0C) +
                       request(0x0E, {'V', 0x01, 0x00, 0x40, 0x00, 0x00, 0x00, 0x00}) +
                       request(0x0F, block) + request(0x0A)},
    };
    QByteArray session;
    for (const Seed &s : requests) {
        session += s.stream;
        if (!write(dir, s, char(0x8F)))
            return false;
    }
    return write(dir, {"session", session}, char(0x8F)) &&
           write(dir, {"session-pieces", session}, 0x07);
}

// A run of the link session (see fuzz_core.cpp): ticks of its machines and
// the user's actions, the update file's size, and the replies the
// operations read.
class CoreRun
{
  public:
    enum Op : quint8 { read, cycle, transfer, discovery, tab, user, ports, all };
    enum User : quint8 {
        pressUpdate,
        fileUp,
        fileDown,
        closeFile,
        openFile,
        askCount,
        pressRead,
        acceptWrite = pressRead | 8
    };

    explicit CoreRun(quint16 fileSize = 0) : fileSize(fileSize) {}

    CoreRun &op(Op kind, int arg = 0)
    {
        ops.push_back(quint8(kind | arg << 3));
        return *this;
    }
    CoreRun &ticks(Op machine, int count)
    {
        for (int i = 0; i < count; ++i)
            op(machine);
        return *this;
    }
    // The reply arrives whole, in reads of up to 32 bytes.
    CoreRun &answer(quint8 code, std::vector<quint8> data = {})
    {
        const QByteArray frame = reply(code, std::move(data));
        stream += frame;
        for (int left = frame.size(); left > 0; left -= 32)
            op(read, std::min(left, 32) - 1);
        return *this;
    }
    // Discovery over one port that answers, then the serial number.
    CoreRun &connect()
    {
        op(ports, 1 | 3 << 3).op(discovery).op(discovery);
        answer(0x00).op(discovery);
        answer(0xF0, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF});
        return ticks(discovery, 4);
    }

    Seed seed(const char *name) const
    {
        QByteArray bytes(1, char(ops.size()));
        bytes.append(reinterpret_cast<const char *>(ops.data()), int(ops.size()));
        bytes.append(char(fileSize & 0xFF)).append(char(fileSize >> 8));
        return {name, bytes + stream};
    }

  private:
    std::vector<quint8> ops;
    quint16 fileSize;
    QByteArray stream;
};

const std::vector<quint8> statusEtmReady = {0x01, 0x05, 0xD2, 0x04, 0x00, 0x00};

// The cable in update mode up to its answer to the header, for a file of `size`.
CoreRun updateUpToHeader(quint16 size, quint8 headerAnswer, quint16 factor1 = 0x0100,
                         quint16 factor2 = 0x0200)
{
    CoreRun run(size);
    run.connect().answer(0x0B).op(CoreRun::transfer);
    run.answer(0x0C,
               {quint8(factor1), quint8(factor1 >> 8), quint8(factor2), quint8(factor2 >> 8)});
    run.ticks(CoreRun::transfer, 2).answer(0x0E, {headerAnswer}).op(CoreRun::transfer);
    return run;
}

// The user's press, and the ticks up to the first block on the line.
CoreRun updateFirstBlock(quint16 size)
{
    CoreRun run = updateUpToHeader(size, 0x01);
    run.op(CoreRun::user, CoreRun::pressUpdate).ticks(CoreRun::transfer, 4);
    return run;
}

// The cable in boot mode after WRITE: version, chip, progress to the end,
// and the ETM back in normal mode.
void writeInBootMode(CoreRun &run)
{
    run.answer(0x10, {0x01, 0x06, 0xD2, 0x04, 0, 0}).ticks(CoreRun::cycle, 2);
    run.answer(0x41, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06}).op(CoreRun::cycle);
    run.answer(0x42, {0x00, 0x20, 0x00, 0xD4}).ticks(CoreRun::cycle, 3);
    for (int progress : {0x10, 0x80, 0xE0})
        run.answer(0x43, {quint8(progress), 0x00}).ticks(CoreRun::cycle, 2);
    run.answer(0x10, statusEtmReady).ticks(CoreRun::cycle, 3);
}

bool writeCoreRuns(const QString &dir)
{
    CoreRun diagnostics;
    // The ETM found starts the identification over.
    diagnostics.connect().op(CoreRun::cycle).answer(0x10, statusEtmReady).op(CoreRun::cycle);
    diagnostics.op(CoreRun::cycle)
        .answer(0x11, {0x30, 0x78, 0x58, 0x67, 0x20, 0x41, 0x41, 0x12, 0x34, 0x56, 0x78, 0x20, 0x42,
                       0x00});
    diagnostics.op(CoreRun::cycle).answer(0x12, {0x30, 0x78, 0x58, 0x67, 0x20, 0x41, 0x41, 0x00,
                                                 0x00, 0x60, 0x00, 0x00, 0x30, 0x78, 0x58, 0x66,
                                                 0x20, 0x41, 0x41, 0x00, 0x00, 0x80, 0x00});
    diagnostics.op(CoreRun::cycle).answer(0x13, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB});
    diagnostics.answer(0x30, {0x03, 0x00});
    for (int tab = 1; tab <= 3; ++tab) {
        diagnostics.op(CoreRun::tab, tab).ticks(CoreRun::cycle, 3);
        diagnostics.answer(0x10, statusEtmReady)
            .answer(0x20, {0x12, 0x34, 0x08, 0x00, 0x11, 0x22, 0x07, 0xD0, 0x01, 0x90, 0x02, 0x58,
                           0x03, 0x20, 0x00, 0x64});
        diagnostics.ticks(CoreRun::cycle, 3);
    }
    for (quint8 record = 1; record <= 4; ++record)
        diagnostics.answer(0x31, {record, 0x30, 0x78, 0x58, 0x67, 0x20, 0x41, 0x41, 0x12, 0x34,
                                  0x56, 0x78, 0x20, 0x42, 0x42, 0x00, 0x00});
    diagnostics.op(CoreRun::user, CoreRun::fileDown).ticks(CoreRun::cycle, 3);

    // A flash read followed to its end on the Programming tab.
    CoreRun read;
    read.connect()
        .op(CoreRun::tab, 3)
        .ticks(CoreRun::cycle, 4)
        .op(CoreRun::user, CoreRun::pressRead);
    read.answer(0x10, {0x01, 0x85, 0xD2, 0x04, 0, 0});
    for (int progress : {0x40, 0xC0, 0x100})
        read.ticks(CoreRun::cycle, 3).answer(0x33, {quint8(progress), quint8(progress >> 8)});
    read.answer(0x10, statusEtmReady).ticks(CoreRun::cycle, 6).answer(0x30, {0x04, 0x00});

    // WRITE pressed with nothing read of the selected image, then the cable
    // in boot mode all the same.
    CoreRun write;
    write.connect().op(CoreRun::user, CoreRun::acceptWrite).op(CoreRun::cycle);
    writeInBootMode(write);

    // WRITE pressed once the selected image's records have been read: the
    // warning accepted, boot mode, the chip, and the write started.
    CoreRun confirmed;
    confirmed.connect().op(CoreRun::tab, 3).answer(0x10, statusEtmReady).ticks(CoreRun::cycle, 4);
    confirmed.answer(0x30, {0x03, 0x00}).ticks(CoreRun::cycle, 2);
    for (quint8 record = 1; record <= 4; ++record)
        confirmed.answer(0x31, {record, 0x30, 0x78, 0x58, 0x67, 0x20, 0x41, 0x41, 0x12, 0x34, 0x56,
                                0x78, 0x20, 0x42, 0x42, 0x00, 0x00});
    confirmed.op(CoreRun::user, CoreRun::acceptWrite).op(CoreRun::cycle);
    writeInBootMode(confirmed);

    // An update of three blocks and a bit, with one block asked for again.
    CoreRun update = updateFirstBlock(8 + 3 * 64 + 10);
    for (quint8 status : {0x10, 0x00, 0x10, 0x10, 0x01})
        update.answer(0x0F, {status}).op(CoreRun::transfer);
    update.ticks(CoreRun::transfer, 2);

    // The file closed under the body.
    CoreRun closed = updateFirstBlock(8 + 600);
    closed.answer(0x0F, {0x10}).op(CoreRun::user, CoreRun::closeFile).ticks(CoreRun::transfer, 2);

    CoreRun tooLarge = updateUpToHeader(8 + 600, 0x01, 0x0010, 0x0020);
    CoreRun rejected = updateUpToHeader(300, 0x00);

    for (const Seed &s : {diagnostics.seed("diagnostics"), read.seed("read"), write.seed("write"),
                          confirmed.seed("write-confirmed"), update.seed("update"),
                          closed.seed("update-file-closed"), tooLarge.seed("update-too-large"),
                          rejected.seed("update-header-rejected")}) {
        if (!writeFile(dir, s.name, s.stream))
            return false;
    }
    return true;
}

// Update files: shorter than a header, a header alone, a body that ends in
// a block, in a page, and exactly on a page.
bool writeUpdateFiles(const QString &dir)
{
    const std::vector<std::pair<const char *, int>> files = {
        {"short.etm", 5},           {"header.etm", 8},          {"one-block.etm", 8 + 64},
        {"part-page.etm", 8 + 100}, {"pages.etm", 8 + 2 * 256}, {"odd.update", 8 + 700}};
    for (const auto &[name, size] : files) {
        QByteArray bytes(size, '\0');
        for (int i = 0; i < size; ++i)
            bytes[i] = char(i * 37 + 11);
        if (!writeFile(dir, name, bytes))
            return false;
    }
    return true;
}

int main(int argc, char **argv)
{
    if (argc < 2 || argc > 5) {
        std::fprintf(
            stderr,
            "usage: %s REPLYCORPUSDIR [REQUESTCORPUSDIR [CORECORPUSDIR [UPDATEFILECORPUSDIR]]]\n",
            argv[0]);
        return 2;
    }
    if (argc >= 3 && !(QDir().mkpath(QString::fromLocal8Bit(argv[2])) &&
                       writeRequests(QString::fromLocal8Bit(argv[2]))))
        return 1;
    if (argc >= 4 && !(QDir().mkpath(QString::fromLocal8Bit(argv[3])) &&
                       writeCoreRuns(QString::fromLocal8Bit(argv[3]))))
        return 1;
    if (argc >= 5 && !(QDir().mkpath(QString::fromLocal8Bit(argv[4])) &&
                       writeUpdateFiles(QString::fromLocal8Bit(argv[4]))))
        return 1;
    const std::vector<Seed> replies = {
        {"identification", reply(0x00, {})},
        {"update-mode", reply(0x0B, {})},
        {"update-size", reply(0x0C, {0x00, 0x02, 0x00, 0x01})},
        {"update-header", reply(0x0E, {0x01})},
        {"update-block", reply(0x0F, {0x10})},
        {"cable-status", reply(0x10, {0x01, 0x07, 0xD2, 0x04, 0xA5, 0x00})},
        {"etm-ident1", reply(0x11, {0x30, 0x78, 0x58, 0x67, 0x20, 0x41, 0x41, 0x12, 0x34, 0x56,
                                    0x78, 0x20, 0x42, 0x00})},
        {"etm-ident2",
         reply(0x12, {0x30, 0x78, 0x58, 0x67, 0x20, 0x41, 0x41, 0x00, 0x00, 0x60, 0x00, 0x00,
                      0x30, 0x78, 0x58, 0x66, 0x20, 0x41, 0x41, 0x00, 0x00, 0x80, 0x00})},
        {"etm-serial", reply(0x13, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB})},
        {"live-data", reply(0x20, {0x12, 0x34, 0x08, 0x00, 0x11, 0x22, 0x07, 0xD0, 0x01, 0x90, 0x02,
                                   0x58, 0x03, 0x20, 0x00, 0x64})},
        {"file-count", reply(0x30, {0x03, 0x00})},
        {"file-info-ident", reply(0x31, {0x01, 0x30, 0x78, 0x58, 0x67, 0x20, 0x41, 0x41, 0x12, 0x34,
                                         0x56, 0x78, 0x20, 0x42, 0x42, 0x00, 0x00})},
        {"file-info-sw", reply(0x31, {0x02, 0x30, 0x78, 0x58, 0x67, 0x20, 0x41, 0x41, 0x00, 0x00,
                                      0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00})},
        {"file-info-date", reply(0x31, {0x04, '0', '1', '.', '0', '2', '.', '2', '0', '2', '4', ' ',
                                        '1', '2', ':', '3', '4'})},
        {"read-progress", reply(0x33, {0x40, 0x00})},
        {"boot-version", reply(0x41, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06})},
        {"chip-id-st", reply(0x42, {0x00, 0x20, 0x00, 0xD4})},
        {"chip-id-amd", reply(0x42, {0x00, 0x01, 0x22, 0xDF})},
        {"write-progress", reply(0x43, {0x00, 0x01})},
        {"cable-serial", reply(0xF0, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF})},
    };
    std::vector<Seed> seeds;
    for (const Seed &s : replies)
        seeds.push_back(s);

    QByteArray session;
    for (const Seed &s : replies)
        session += s.stream;
    seeds.push_back({"session", session});

    QByteArray noisy("\x41\x42\x06\x05", 4); // noise, then a lead byte of a frame cut short
    for (const Seed &s : replies) {
        noisy += s.stream;
        QByteArray bad = s.stream;
        bad[bad.size() - 1] = char(bad.at(bad.size() - 1) + 1);
        noisy += bad;
        noisy += QByteArray("\x06\xff\x81", 3); // a length that cannot be ours
    }
    seeds.push_back({"session-noisy", noisy});
    seeds.push_back({"longest", reply(0x31, std::vector<quint8>(maxFrameData, 0x06))});

    if (!QDir().mkpath(QString::fromLocal8Bit(argv[1])))
        return 1;
    const QString dir = QString::fromLocal8Bit(argv[1]);
    for (const Seed &s : seeds) {
        // Whole reads for single replies; the sessions also byte by byte.
        if (!write(dir, s, char(0x8F)))
            return 1;
    }
    if (!write(dir, {"session-bytewise", session}, 0x00))
        return 1;
    if (!write(dir, {"session-noisy-pieces", noisy}, 0x07))
        return 1;
    return 0;
}
