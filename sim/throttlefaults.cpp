/*
 * Parses textual fault commands into a ThrottleFaults value, checks their ranges, and renders the
 * present faults back as words. apply works on a copy and commits only when the whole command is
 * valid, so a refused command leaves every field as it was. describe emits the same command words
 * that apply accepts, leaving out faults at their default, and answers "none" when all are.
 */
#include "throttlefaults.h"

#include <cmath>

namespace valvora::sim
{

namespace
{

bool number(const QString &word, double min, double max, double *value)
{
    bool good = false;
    const double v = word.toDouble(&good);
    // Rejects non-numeric, NaN, infinite and out-of-range words; e.g. "95" with max 90 is refused
    // and *value is not written.
    if (!good || !std::isfinite(v) || v < min || v > max)
        return false;
    *value = v;
    return true;
}

} // namespace

QString ThrottleFaults::usage()
{
    return QStringLiteral(
        "dead-spot tps1|tps2 <from deg> <to deg> | dead-spot off, drift <mV>, "
        "shorted on|off, sticky <deg>, spring <slowdown>, motor open|<ohms>, off");
}

QString ThrottleFaults::apply(const QStringList &words)
{
    ThrottleFaults next = *this;
    const QString cmd = words.value(0);
    // argc counts the words after the command; an empty list gives an empty command and -1, which
    // matches nothing and is refused.
    const int argc = words.size() - 1;
    bool good = false;
    if (cmd == QLatin1String("off") && argc == 0) {
        next = ThrottleFaults();
        good = true;
    } else if (cmd == QLatin1String("dead-spot") && argc == 1 && words[1] == QLatin1String("off")) {
        next.deadSpotSensor = Sensor::None;
        good = true;
    } else if (cmd == QLatin1String("dead-spot") && argc == 3) {
        // An unknown sensor name becomes None, which alone makes the command fail.
        next.deadSpotSensor = words[1] == QLatin1String("tps1")   ? Sensor::Tps1
                              : words[1] == QLatin1String("tps2") ? Sensor::Tps2
                                                                  : Sensor::None;
        // The range must be strictly rising, e.g. "30 30" is refused.
        good = next.deadSpotSensor != Sensor::None && number(words[2], 0, 90, &next.deadSpotFrom) &&
               number(words[3], 0, 90, &next.deadSpotTo) && next.deadSpotFrom < next.deadSpotTo;
    } else if (cmd == QLatin1String("drift") && argc == 1) {
        good = number(words[1], -5000, 5000, &next.tps2DriftMillivolts);
    } else if (cmd == QLatin1String("shorted") && argc == 1) {
        good = words[1] == QLatin1String("on") || words[1] == QLatin1String("off");
        // A word other than on or off still sets the field here, but good is false, so the copy is
        // thrown away.
        next.sensorsShorted = words[1] == QLatin1String("on");
    } else if (cmd == QLatin1String("sticky") && argc == 1) {
        good = number(words[1], 0, 90, &next.stickyDegrees);
    } else if (cmd == QLatin1String("spring") && argc == 1) {
        good = number(words[1], 1, 100, &next.springSlowdown);
    } else if (cmd == QLatin1String("motor") && argc == 1) {
        // Resistance is reset first, so "motor open" also restores sound ohms, and "motor 5"
        // clears an open motor and sets 5 ohms.
        next.motorOpen = words[1] == QLatin1String("open");
        next.motorOhms = soundMotorOhms;
        good = next.motorOpen || number(words[1], 0.5, 100, &next.motorOhms);
    }
    if (!good)
        return QStringLiteral("throttle fault: ") + usage();
    *this = next;
    return {};
}

QString ThrottleFaults::describe() const
{
    QStringList parts;
    if (deadSpotSensor != Sensor::None)
        parts << QStringLiteral("dead-spot %1 %2 %3")
                     .arg(deadSpotSensor == Sensor::Tps1 ? QLatin1String("tps1")
                                                         : QLatin1String("tps2"))
                     .arg(deadSpotFrom)
                     .arg(deadSpotTo);
    if (tps2DriftMillivolts != 0)
        parts << QStringLiteral("drift %1").arg(tps2DriftMillivolts);
    if (sensorsShorted)
        parts << QStringLiteral("shorted on");
    if (stickyDegrees > 0)
        parts << QStringLiteral("sticky %1").arg(stickyDegrees);
    // Compared exactly with 1, the default slowdown.
    if (springSlowdown != 1)
        parts << QStringLiteral("spring %1").arg(springSlowdown);
    if (motorOpen)
        parts << QStringLiteral("motor open");
    else if (motorOhms != soundMotorOhms)
        parts << QStringLiteral("motor %1").arg(motorOhms);
    return parts.isEmpty() ? QStringLiteral("none") : parts.join(QStringLiteral(", "));
}

} // namespace valvora::sim
