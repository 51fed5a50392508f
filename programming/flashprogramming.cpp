/*
 * Builds the requests that start or cancel a flash read and that enter or leave programming mode.
 * It also turns the cable's chip-ID and boot-loader bytes into ComposedLine messages. A chip ID is
 * named by looking up its device code in the table of its manufacturer.
 */
#include "flashprogramming.h"

#include "replies.h"

#include <QLocale>
#include <QtEndian>

namespace valvora
{
namespace flash
{

namespace
{
constexpr quint16 manufacturerSt = 0x0020;
constexpr quint16 manufacturerAmd = 0x0001;

struct Chip {
    quint16 device;
    const char *name;
};
constexpr Chip stChips[] = {
    {0x00D4, "M29F200BB"}, {0x00D3, "M29F200BT"}, {0x00D1, "M29F100BB"}, {0x00D0, "M29F100BT"}};
constexpr Chip amdChips[] = {
    {0x22DF, "Am29F100BB"}, {0x22D9, "Am29F100BT"}, {0x2251, "Am29F200BT"}, {0x2257, "Am29F200BB"}};

// Searches the table from the start, so the first entry with an equal code gives the name as %1.
// With no match, the line "unknown" is returned with no arguments.
template <std::size_t N> ComposedLine deviceLine(const Chip (&chips)[N], quint16 device)
{
    for (const Chip &chip : chips) {
        if (chip.device == device)
            return {QT_TRANSLATE_NOOP("Message", "Device ID: %1"), {QLatin1String(chip.name)}};
    }
    return {QT_TRANSLATE_NOOP("Message", "Device ID: unknown"), {}};
}
} // namespace

Request readFlashRequest(bool start, const QDateTime &now)
{
    // The C locale keeps the digits ASCII whatever the user's locale is, so
    // the cable always gets its 16 characters.
    QByteArray data(1, char(start ? 1 : 0));
    // The format has 2+1+2+1+4+1+2+1+2 characters, so the request data totals 17 bytes: the flag
    // byte, then the time.
    data += QLocale::c().toString(now, QStringLiteral("dd.MM.yyyy hh:mm")).toLatin1();
    return {Cmd::readFlashRequest, data};
}

Request programModeRequest(bool enter)
{
    return {Cmd::programModeRequest, QByteArray(1, char(enter ? 1 : 0))};
}

// Needs at least four bytes: a big-endian manufacturer code, then a big-endian device code. For
// example, 00 20 00 D4 gives "002000d4", then "Manufacturer ST", then "Device ID: M29F200BB". Any
// other manufacturer leaves only the first line.
QVector<ComposedLine> chipIdLines(const quint8 *data)
{
    QVector<ComposedLine> lines{
        {QT_TRANSLATE_NOOP("Message", "Flash Chip ID.: %1"), {hexText(data, 4)}}};
    const auto manufacturer = qFromBigEndian<quint16>(data);
    const auto device = qFromBigEndian<quint16>(data + 2);
    if (manufacturer == manufacturerSt)
        lines << ComposedLine{QT_TRANSLATE_NOOP("Message", "Manufacturer ST"), {}}
              << deviceLine(stChips, device);
    else if (manufacturer == manufacturerAmd)
        lines << ComposedLine{QT_TRANSLATE_NOOP("Message", "Manufacturer AMD"), {}}
              << deviceLine(amdChips, device);
    return lines;
}

ComposedLine bootVersionLine(const quint8 *data)
{
    // Twelve lower-case hex digits, two for each byte.
    return {QT_TRANSLATE_NOOP("Message", "Bootloader ver.: %1"), {hexText(data, 6)}};
}

} // namespace flash
} // namespace valvora
