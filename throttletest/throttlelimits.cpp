/*
 * Reads, checks and writes limits files of "key = value" lines, where '#' starts a comment. A
 * single table of entries ties each key to a ThrottleLimits member through a member pointer,
 * together with its unit and its allowed range. parseLimits looks keys up in that table, stops at
 * the first bad line, and then checks that each low/high pair is ordered. readLimitsFile caps the
 * file size before parsing and puts the path in front of any error. formatLimits walks the same
 * table in its order, so its output parses back.
 */
#include "throttlelimits.h"

#include "plausibility.h"
#include "safefile.h"

#include <QFile>
#include <QLocale>
#include <QSet>

#include <cmath>

namespace valvora
{

namespace
{

// A limits file is a handful of lines; anything much bigger is not one.
constexpr qint64 maxFileBytes = 64 * 1024;

// A low/high pair of limits: after parsing, the low value must be strictly below the high one.
struct Ordered {
    double ThrottleLimits::*low;
    double ThrottleLimits::*high;
};

// Part of a bad line as it is echoed: a control character from the file
// would act on the terminal that shows the message, so it is written out.
QString echoed(const QString &text)
{
    QString out;
    for (const QChar c : text.left(40)) {
        if (c.isPrint())
            out += c;
        else if (c.unicode() < 0x100)
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    return out;
}

} // namespace

// The table is built once. Its order is the order formatLimits writes, and each entry's min and
// max are inclusive bounds.
const QVector<LimitEntry> &limitEntries()
{
    using L = ThrottleLimits;
    static const QVector<LimitEntry> entries = {
        {"supply_min", QT_TRANSLATE_NOOP("ThrottleLimits", "Supply, lowest"), "V",
         &L::supplyMinVolts, 0, plausibility::maxSupplyVolts},
        {"supply_max", QT_TRANSLATE_NOOP("ThrottleLimits", "Supply, highest"), "V",
         &L::supplyMaxVolts, 0, plausibility::maxSupplyVolts},
        {"signal_min", QT_TRANSLATE_NOOP("ThrottleLimits", "Sensor signal, lowest"), "mV",
         &L::signalMinMillivolts, 0, 5000},
        {"signal_max", QT_TRANSLATE_NOOP("ThrottleLimits", "Sensor signal, highest"), "mV",
         &L::signalMaxMillivolts, 0, 5000},
        {"agreement", QT_TRANSLATE_NOOP("ThrottleLimits", "Sensors apart, at most"), "% of travel",
         &L::agreementPercentOfTravel, 0, 100},
        {"shorted_within", QT_TRANSLATE_NOOP("ThrottleLimits", "Sensors shorted when within"), "mV",
         &L::shortedWithinMillivolts, 0, 5000},
        {"jump_max", QT_TRANSLATE_NOOP("ThrottleLimits", "Jump in the sweep, at most"), "deg",
         &L::jumpMaxDegrees, 0, 90},
        {"reversal_max", QT_TRANSLATE_NOOP("ThrottleLimits", "Going back in the sweep, at most"),
         "deg", &L::reversalMaxDegrees, 0, 90},
        {"travel_min", QT_TRANSLATE_NOOP("ThrottleLimits", "Travel, at least"), "deg",
         &L::travelMinDegrees, 0, 120},
        {"rest_min", QT_TRANSLATE_NOOP("ThrottleLimits", "Rest angle, lowest"), "deg",
         &L::restMinDegrees, -30, 90},
        {"rest_max", QT_TRANSLATE_NOOP("ThrottleLimits", "Rest angle, highest"), "deg",
         &L::restMaxDegrees, -30, 90},
        {"rest_wander_max", QT_TRANSLATE_NOOP("ThrottleLimits", "Wandering at rest, at most"),
         "deg", &L::restWanderMaxDegrees, 0, 90},
        {"response_max", QT_TRANSLATE_NOOP("ThrottleLimits", "Response to 90 %, at most"), "ms",
         &L::responseMaxMs, 1, 10000},
        {"return_band", QT_TRANSLATE_NOOP("ThrottleLimits", "Back at rest within"), "% of travel",
         &L::returnBandPercentOfTravel, 0, 100},
        {"return_max", QT_TRANSLATE_NOOP("ThrottleLimits", "Spring return, at most"), "ms",
         &L::returnMaxMs, 1, 10000},
        {"current_peak", QT_TRANSLATE_NOOP("ThrottleLimits", "Current, peak below"), "A",
         &L::currentPeakAmps, 0, 100},
        {"current_sustained", QT_TRANSLATE_NOOP("ThrottleLimits", "Current held, below"), "A",
         &L::currentSustainedAmps, 0, 100},
        {"current_sustained_time", QT_TRANSLATE_NOOP("ThrottleLimits", "Current held, for"), "ms",
         &L::currentSustainedMs, 1, 10000},
        {"open_circuit_below", QT_TRANSLATE_NOOP("ThrottleLimits", "Open circuit below"), "A",
         &L::openCircuitBelowAmps, 0, 100},
        {"open_circuit_duty", QT_TRANSLATE_NOOP("ThrottleLimits", "Open circuit judged from duty"),
         "%", &L::openCircuitDutyPercent, 5, 95},
    };
    return entries;
}

// Keys that are not given keep their ThrottleLimits defaults. Any error returns default limits
// with a message, never partly read ones.
LimitsReading parseLimits(const QByteArray &text)
{
    using L = ThrottleLimits;
    LimitsReading out;
    QSet<QString> seen;
    // Line numbers in messages are i + 1, so they count from 1. The '\r' of a CRLF line is removed
    // by trimmed().
    const QList<QByteArray> lines = text.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        // The whole line, NUL bytes included: a binary file is refused, not half read.
        const QString line = QString::fromUtf8(lines[i].constData(), lines[i].size())
                                 .section(QLatin1Char('#'), 0, 0)
                                 .trimmed();
        if (line.isEmpty())
            continue;
        auto fail = [&](const QString &why) {
            return LimitsReading{ThrottleLimits(),
                                 QStringLiteral("line %1: %2").arg(i + 1).arg(why)};
        };
        // Only the first '=' splits the line. A second '=' stays in the value, which then fails as
        // a number.
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            return fail(QStringLiteral("expected \"key = value\""));
        const QString key = line.left(eq).trimmed();
        const QString valueText = line.mid(eq + 1).trimmed();
        const LimitEntry *entry = nullptr;
        for (const LimitEntry &e : limitEntries())
            if (key == QLatin1String(e.key))
                entry = &e;
        if (!entry)
            return fail(QStringLiteral("unknown limit \"%1\"").arg(echoed(key)));
        // The key matched a table key, so it is printed without echoing.
        if (seen.contains(key))
            return fail(QStringLiteral("%1 given twice").arg(key));
        seen.insert(key);
        bool good = false;
        const double value = valueText.toDouble(&good);
        if (!good || !std::isfinite(value))
            return fail(
                QStringLiteral("%1 wants a number, not \"%2\"").arg(key, echoed(valueText)));
        // Values on the bounds pass. For example, response_max = 0 fails because its minimum is 1.
        if (value < entry->min || value > entry->max)
            return fail(QStringLiteral("%1 must lie between %2 and %3 %4")
                            .arg(key)
                            .arg(entry->min)
                            .arg(entry->max)
                            .arg(QLatin1String(entry->unit)));
        out.limits.*(entry->value) = value;
    }
    // This runs after every line is read, so the pairs are judged wherever they appear in the
    // file. A value given in the file is also compared against an unchanged default. Equal values
    // fail, so supply_min = 12 with supply_max = 12 is refused.
    static const Ordered ordered[] = {{&L::supplyMinVolts, &L::supplyMaxVolts},
                                      {&L::signalMinMillivolts, &L::signalMaxMillivolts},
                                      {&L::restMinDegrees, &L::restMaxDegrees}};
    for (const Ordered &o : ordered) {
        if (out.limits.*(o.low) >= out.limits.*(o.high)) {
            const char *lowKey = "", *highKey = "";
            // Finds the keys for the message by matching the pair's member pointers against the
            // table.
            for (const LimitEntry &e : limitEntries()) {
                if (e.value == o.low)
                    lowKey = e.key;
                if (e.value == o.high)
                    highKey = e.key;
            }
            return {ThrottleLimits(), QStringLiteral("%1 must be below %2")
                                          .arg(QLatin1String(lowKey), QLatin1String(highKey))};
        }
    }
    return out;
}

LimitsReading readLimitsFile(const QString &path)
{
    QFile file(path);
    const QString problem = openRegularFile(file);
    if (!problem.isEmpty())
        return {ThrottleLimits(), QStringLiteral("%1: %2").arg(path, problem)};
    // Reading one byte past the cap tells a file of exactly 64 KiB, which is accepted, from a
    // larger one.
    const QByteArray text = file.read(maxFileBytes + 1);
    if (text.size() > maxFileBytes)
        return {ThrottleLimits(), QStringLiteral("%1: too big for a limits file").arg(path)};
    LimitsReading reading = parseLimits(text);
    // The error from parseLimits only carries the line, so the path is added in front.
    if (!reading.error.isEmpty())
        reading.error = path + QStringLiteral(", ") + reading.error;
    return reading;
}

// For example, 0.1 is written as "0.1" and not "0.10000000000000001".
QString limitText(double value)
{
    // The shortest text that reads back as the same number.
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// Each key is written once and the unit sits behind '#', which parseLimits strips, so the output
// passes the unknown-key and duplicate checks. Whether it passes the ordered-pair check still
// depends on the values.
QString formatLimits(const ThrottleLimits &limits)
{
    QString out;
    for (const LimitEntry &e : limitEntries())
        out += QStringLiteral("%1 = %2  # %3\n")
                   .arg(QLatin1String(e.key), limitText(limits.*(e.value)), QLatin1String(e.unit));
    return out;
}

} // namespace valvora
