#include "supplyguard.h"

namespace valvora::supply
{

namespace
{
QString volts(quint16 v)
{
    return QString::asprintf("%d.%02d V", v / 100, v % 100);
}
} // namespace

Verdict verdict(std::optional<quint16> v)
{
    if (!v || *v < refuseBelow || *v > refuseAbove)
        return Verdict::Refuse;
    return *v < lowBelow ? Verdict::ConfirmLow : Verdict::Fine;
}

QString refusalText(std::optional<quint16> v)
{
    const QString reading = !v ? QStringLiteral("No battery voltage has been read yet.")
                               : QStringLiteral("The battery voltage reads %1.").arg(volts(*v));
    return reading +
           QStringLiteral("\n\nA flash write needs a steady supply of 12 to 14.5 V: a write "
                          "that loses power half-way leaves an ETM that does not start.\n\n"
                          "Connect a battery charger or a bench supply, check the cable's "
                          "supply connection, and try again.");
}

QString lowSupplyText(quint16 v)
{
    return QStringLiteral("The battery voltage is low: %1.\n\n"
                          "A flash write needs a steady supply of 12 to 14.5 V. If the voltage "
                          "drops further during the write, the ETM may be left unable to start."
                          "\n\nConnect a battery charger or a bench supply if you can. "
                          "Write anyway?")
        .arg(volts(v));
}

std::optional<QString> WriteWatch::reading(quint16 v, bool writing)
{
    // Only a recovery to a sound level re-arms the warning, so a reading
    // that hovers at the limit gives one line, not one per reply.
    if (!writing || v >= lowBelow) {
        warned = false;
        return std::nullopt;
    }
    if (warned || v >= refuseBelow)
        return std::nullopt;
    warned = true;
    return QStringLiteral("WARNING: the supply has dropped to %1 during the write. Do not "
                          "disconnect anything; connect a charger or bench supply now.")
        .arg(volts(v));
}

} // namespace valvora::supply
