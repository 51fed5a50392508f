/*
 * Turns the cable's reply packets into values and display texts. Each decoder reads fixed byte
 * offsets of `Packet::data`. Part numbers are built from `hexText`, and the ETM identification
 * decoders are built from the part-number helpers. The cable type and the battery reading (in
 * hundredths of a volt) are also mapped to texts, a colour band and stylesheet image strings for
 * the window.
 */
#include "replies.h"

#include <algorithm>

namespace valvora
{

namespace
{
constexpr int partNumberBytes = 4;
constexpr int suffixBytes = 3;
constexpr int addressBytes = 4;
// Battery bands in hundredths of a volt. 10.00 V sits below the yellow band
// and is shown red, like every other value outside yellow and green.
constexpr quint16 yellowFrom = 1001;
// Yellow covers 1001–1199. Green covers 1200–1500 inclusive, so 1500 is green and 1501 is red.
constexpr quint16 greenFrom = 1200;
constexpr quint16 greenTo = 1500;
} // namespace

QString hexText(const quint8 *bytes, int count)
{
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(bytes), count).toHex());
}

QString partNumberText(const quint8 *sevenBytes)
{
    QString text = hexText(sevenBytes, partNumberBytes);
    // The suffix stops at a zero byte or after three bytes. For example, 12 34 56 78 'A' 'B' 00
    // gives "12345678AB".
    for (int i = partNumberBytes; i < partNumberBytes + suffixBytes && sevenBytes[i] != 0; ++i)
        text += QChar::fromLatin1(char(sevenBytes[i]));
    return text;
}

QString etmPartsText(const QString &hwPart, const QString &swPart1, const QString &swPart2)
{
    // `simplified` trims the text and collapses every run of whitespace. An empty part therefore
    // leaves no double or trailing space, and the four spaces inside an addressed part number also
    // shrink to one.
    return QStringLiteral("HW %1 SW %2 %3").arg(hwPart, swPart1, swPart2).simplified();
}

QString partNumberWithAddressText(const quint8 *partBytes, const quint8 *address)
{
    return partNumberText(partBytes) + QStringLiteral("    ") + hexText(address, addressBytes);
}

qint16 decodeStatusByte(quint8 byte)
{
    // The cast to `qint8` happens before widening, so 0xFF gives -1 and 0x7F gives 127.
    return qint16(qint8(byte));
}

quint16 littleEndian16(const Packet &p, int pos)
{
    // The low byte comes first. For example, data 0x34 0x12 at `pos` gives 0x1234.
    return quint16(p.data[pos] | (p.data[pos + 1] << 8));
}

CableStatusReply decodeCableStatusReply(const Packet &p)
{
    CableStatusReply r;
    r.cableType = p.data[0];
    r.cableStatus = decodeStatusByte(p.data[1]);
    r.battery = littleEndian16(p, 2);
    r.etmStatus = littleEndian16(p, 4);
    return r;
}

std::optional<QString> cableTypeText(quint8 type)
{
    switch (type) {
    case 0:
        return QStringLiteral(QT_TRANSLATE_NOOP("Message", "ETM cable not connected"));
    case 1:
        return etm6CableText;
    case 2:
        return QStringLiteral(QT_TRANSLATE_NOOP("Message", "OBD II cable connected"));
    default:
        return std::nullopt;
    }
}

QString cablePicture(quint8 type)
{
    return type == 1 || type == 2 ? QStringLiteral("image: url(:/images/images/data-cable-ok.bmp)")
                                  : QStringLiteral("image: url(:/images/images/data-cable-nc.bmp)");
}

ComposedLine batteryLine(quint16 v)
{
    // The value is shown in volts with two decimals, so 1234 reads as 12.34.
    return {QT_TRANSLATE_NOOP("Message", "Battery voltage: %1 Volts"), {v / 100.0}, 2};
}

QString batteryText(quint16 v)
{
    return batteryLine(v).english();
}

BatteryBand batteryBand(quint16 v)
{
    // Anything up to 1000 (10.00 V) and anything above 1500 falls through to red.
    if (v >= yellowFrom && v < greenFrom)
        return BatteryBand::Yellow;
    if (v >= greenFrom && v <= greenTo)
        return BatteryBand::Green;
    return BatteryBand::Red;
}

QString batteryPicture(quint16 v)
{
    switch (batteryBand(v)) {
    case BatteryBand::Yellow:
        return QStringLiteral("image: url(:/images/images/battery-yellow.bmp)");
    case BatteryBand::Green:
        return QStringLiteral("image: url(:/images/images/battery-green.bmp)");
    case BatteryBand::Red:
        break;
    }
    // The red band and any other value share this picture.
    return QStringLiteral("image: url(:/images/images/battery-red.bmp)");
}

QString statusWordText(quint16 etmStatus)
{
    // The word is shown as four upper-case digits, zero-padded, so 0x00AB becomes "00AB".
    return QString::asprintf("%04X", unsigned(etmStatus));
}

EtmIdent1 decodeEtmIdent1(const Packet &p)
{
    return {partNumberText(&p.data[0]), partNumberText(&p.data[7])};
}

EtmIdent2 decodeEtmIdent2(const Packet &p)
{
    // Two blocks of twelve bytes: part number, suffix, start address and,
    // in the first, one unused byte.
    return {partNumberWithAddressText(&p.data[0], &p.data[7]),
            partNumberWithAddressText(&p.data[12], &p.data[19])};
}

QString decodeEtmSerial(const Packet &p)
{
    // The serial is every byte of the reply, as many as `CmdLen::etmIdent3Reply` says, in
    // lower-case hex.
    return hexText(p.data.data(), CmdLen::etmIdent3Reply);
}

LiveDataBlock decodeLiveData(const Packet &p)
{
    LiveDataBlock block;
    // This copies exactly as many bytes as the block holds, starting at the packet's first data
    // byte.
    std::copy_n(p.data.begin(), block.size(), block.begin());
    return block;
}

CableSerial decodeCableSerial(const Packet &p)
{
    CableSerial serial;
    std::copy_n(p.data.begin(), serial.size(), serial.begin());
    return serial;
}

} // namespace valvora
