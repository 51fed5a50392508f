/*
 * Writes and reads the SD card's image files and generates plausible flash contents. A file is an
 * 8-byte magic, a little-endian format version, two zero bytes, four 16-byte records (identity
 * records 1 to 3, then the date), the little-endian flash length, the flash, and a CRC-32 over
 * everything before it. serialize() and parse() must agree on these offsets, which the constants
 * below fix. makeFlash and sampleImages build the images a fresh card holds.
 */
#include "etmimage.h"

#include <QRandomGenerator>
#include <QVector>
#include <QtEndian>

#include <array>

namespace valvora::sim
{

namespace
{

const QByteArray magic("VETMIMG\x1A", 8);
constexpr quint16 formatVersion = 1;
constexpr int recordSize = 16;
// Magic, version, two zero bytes, four records and the flash length make 80 bytes; the records
// start at offset 12.
constexpr int headerSize = 8 + 2 + 2 + 4 * recordSize + 4;
constexpr int crcSize = 4;
constexpr int dateSize = 16;

const std::array<quint32, 256> &crcTable()
{
    // Built once, on first use; the bit loop uses the reflected polynomial, which matches crc32's
    // right shifts.
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    return table;
}

// Least significant byte first, `size` bytes of `value`.
void appendLe(QByteArray &out, quint32 value, int size)
{
    for (int i = 0; i < size; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

} // namespace

quint32 crc32(const QByteArray &bytes)
{
    const auto &table = crcTable();
    quint32 c = 0xFFFFFFFFu;
    for (char b : bytes)
        c = table[(c ^ quint8(b)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

QByteArray EtmImage::record(int number) const
{
    // The date is padded with NUL bytes or cut to 16, so all four records have the same size and
    // parse can find them at fixed offsets.
    if (number == 4)
        return date.leftJustified(dateSize, '\0', true);
    return identity.record(number);
}

QByteArray EtmImage::serialize() const
{
    QByteArray out = magic;
    appendLe(out, formatVersion, 2);
    appendLe(out, 0, 2);
    for (int r = 1; r <= 4; ++r)
        out += record(r);
    appendLe(out, quint32(flash.size()), 4);
    out += flash;
    // The checksum covers everything from the magic to the last flash byte.
    appendLe(out, crc32(out), 4);
    return out;
}

qint64 EtmImage::fileSize(qint64 flashSize)
{
    // For example, 1024 flash bytes make an 80 + 1024 + 4 = 1108-byte file.
    return headerSize + flashSize + crcSize;
}

std::optional<EtmImage> EtmImage::parse(const QByteArray &bytes, QString *why)
{
    auto fail = [why](const char *reason) -> std::optional<EtmImage> {
        if (why)
            *why = QString::fromLatin1(reason);
        return std::nullopt;
    };
    if (bytes.size() < headerSize + crcSize || !bytes.startsWith(magic))
        return fail("not an image file");
    if (qFromLittleEndian<quint16>(bytes.constData() + 8) != formatVersion)
        return fail("unknown image format version");
    const quint32 flashSize = qFromLittleEndian<quint32>(bytes.constData() + headerSize - 4);
    // The flash length read at offset 76 must account for every byte, so trailing data is rejected
    // as well as missing data.
    if (bytes.size() != fileSize(flashSize))
        return fail("image file truncated or too long");
    const int crcAt = bytes.size() - crcSize;
    if (qFromLittleEndian<quint32>(bytes.constData() + crcAt) != crc32(bytes.left(crcAt)))
        return fail("image checksum wrong");

    EtmImage image;
    const auto rec = [&](int r) { return bytes.mid(12 + (r - 1) * recordSize, recordSize); };
    image.identity = EtmIdentity::fromRecords(rec(1), rec(2), rec(3));
    // The date keeps its NUL padding as stored.
    image.date = rec(4);
    image.flash = bytes.mid(headerSize, int(flashSize));
    return image;
}

QByteArray makeFlash(const EtmIdentity &identity, int size)
{
    QByteArray flash(size, char(0xFF));
    const QByteArray ident = identity.record(1) + identity.record(2) + identity.record(3);
    // Seeded from the identity's 48 record bytes, so the same identity always gives the same
    // flash.
    QRandomGenerator random(crc32(ident));
    // Code fills the first three quarters; the rest stays erased.
    const int used = size * 3 / 4;
    char *bytes = flash.data(); // one detach check, not one per byte
    // Random words are stored low byte first. The inner bound stops at `used` when it is not a
    // multiple of 4: size 100 gives used 75.
    for (int i = 0; i < used; i += 4) {
        const quint32 word = random.generate();
        for (int k = 0; k < 4 && i + k < used; ++k)
            bytes[i + k] = char(word >> (8 * k));
    }
    // The identity records go at offset 0x40, over the random bytes, only when all 48 fit, which
    // needs a size of at least 112.
    if (size >= 0x40 + ident.size())
        flash.replace(0x40, ident.size(), ident);
    return flash;
}

QVector<EtmImage> sampleImages(int flashSize)
{
    EtmImage older;
    older.identity = defaultEtmIdentity();
    older.identity.software1 = {30785864, " AA"};
    older.identity.software2 = {30785866, " AA"};
    older.date = "12.03.2015 09:41";

    EtmImage current;
    current.identity = defaultEtmIdentity();
    current.identity.diagSoftware = {30785421, " AB"};
    current.date = "27.11.2016 15:02";

    EtmImage other;
    other.identity.hardware = {30786010, " AA"};
    other.identity.diagSoftware = {30786011, " AA"};
    other.identity.software1 = {30786102, " AB"};
    other.identity.software2 = {30786104, " AB"};
    other.date = "04.06.2018 11:20";

    QVector<EtmImage> images{older, current, other};
    // `other` keeps the struct's default start addresses, because only its part numbers are set.
    for (EtmImage &image : images)
        image.flash = makeFlash(image.identity, flashSize);
    return images;
}

} // namespace valvora::sim
