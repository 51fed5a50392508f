/*
 * Judges the battery voltage, in hundredths of a volt, before a write and watches it during one.
 * verdict chooses between refusing, asking for confirmation, and going ahead. The text functions
 * word the boxes with the reading shown in volts. WriteWatch's flag keeps the warning given during
 * a write to one line per drop.
 */
#include "supplyguard.h"

namespace valvora::supply
{

namespace
{
// The reading in volts: the templates show it with two decimals.
QVariantList volts(quint16 v)
{
    // For example, 1234 becomes 12.34.
    return {v / 100.0};
}
} // namespace

Verdict verdict(std::optional<quint16> v)
{
    // Both limits are inclusive for a write. 1100 and 1500 pass, while 1099, 1501 and 0 refuse.
    // Then 1150 asks for confirmation, and 1200 is fine.
    if (!v || *v < refuseBelow || *v > refuseAbove)
        return Verdict::Refuse;
    return *v < lowBelow ? Verdict::ConfirmLow : Verdict::Fine;
}

ComposedLine refusalText(std::optional<quint16> v)
{
    // Without a reading, the text has no voltage to show.
    if (!v)
        return {QT_TRANSLATE_NOOP("Message",
                                  "No battery voltage has been read yet.\n\nA flash write needs a "
                                  "steady supply of 12 to 14.5 V: a write that loses power "
                                  "half-way leaves an ETM that does not start.\n\nConnect a "
                                  "battery charger or a bench supply, check the cable's supply "
                                  "connection, and try again."),
                {}};
    return {QT_TRANSLATE_NOOP("Message",
                              "The battery voltage reads %1 V.\n\nA flash write needs a steady "
                              "supply of 12 to 14.5 V: a write that loses power half-way leaves an "
                              "ETM that does not start.\n\nConnect a battery charger or a bench "
                              "supply, check the cable's supply connection, and try again."),
            volts(*v)};
}

ComposedLine lowSupplyText(quint16 v)
{
    return {QT_TRANSLATE_NOOP("Message",
                              "The battery voltage is low: %1 V.\n\nA flash write needs a steady "
                              "supply of 12 to 14.5 V. If the voltage drops further during the "
                              "write, the ETM may be left unable to start.\n\nConnect a battery "
                              "charger or a bench supply if you can. Write anyway?"),
            volts(v)};
}

std::optional<ComposedLine> WriteWatch::reading(quint16 v, bool writing)
{
    // Only a recovery to a sound level re-arms the warning, so a reading
    // that hovers at the limit gives one line, not one per reply.
    if (!writing || v >= lowBelow) {
        // A false `writing` also clears the flag, so the next write starts armed.
        warned = false;
        return std::nullopt;
    }
    // Readings from 1100 to 1199 neither warn nor re-arm. For example, 1090 warns, then 1150 and
    // 1080 stay silent, and 1210 re-arms.
    if (warned || v >= refuseBelow)
        return std::nullopt;
    warned = true;
    return ComposedLine{QT_TRANSLATE_NOOP("Message",
                                          "WARNING: the supply has dropped to %1 V during the "
                                          "write. Do not disconnect anything; connect a charger "
                                          "or bench supply now."),
                        volts(v)};
}

} // namespace valvora::supply
