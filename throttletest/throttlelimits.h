#pragma once

#include <QString>
#include <QVector>

// The limits that the throttle test judges a module by. Defaults live here
// only; a limits file may change any of them.
namespace valvora
{

struct ThrottleLimits {
    double supplyMinVolts = 11.0;
    double supplyMaxVolts = 15.0;
    double signalMinMillivolts = 200;
    double signalMaxMillivolts = 4800;
    double agreementPercentOfTravel = 5;
    double shortedWithinMillivolts = 20;
    double jumpMaxDegrees = 2;
    double reversalMaxDegrees = 1;
    double travelMinDegrees = 60;
    double restMinDegrees = 3;
    double restMaxDegrees = 12;
    double restWanderMaxDegrees = 0.5;
    double responseMaxMs = 500;
    double returnBandPercentOfTravel = 5;
    double returnMaxMs = 600;
    double currentPeakAmps = 10;
    double currentSustainedAmps = 7;
    double currentSustainedMs = 600;
    double openCircuitBelowAmps = 0.5;
    double openCircuitDutyPercent = 80;
};

// One line of a limits file, as the report prints it.
struct LimitEntry {
    const char *key;
    const char *words; // what it limits, for the report
    const char *unit;
    double ThrottleLimits::*value;
    double min; // what the reader accepts
    double max;
};
const QVector<LimitEntry> &limitEntries();

struct LimitsReading {
    ThrottleLimits limits;
    QString error; // empty when the file was good
};

// A limits file: "key = value" lines (keys as limitEntries() names them, in
// any order, each at most once), "#" starts a comment. Keys not given keep
// their defaults. Any bad line refuses the whole file, with its line number.
LimitsReading parseLimits(const QByteArray &text);
LimitsReading readLimitsFile(const QString &path);

// A limit's value as the limits file and the report write it.
QString limitText(double value);

// "key = value" lines that parseLimits reads back to the same limits.
QString formatLimits(const ThrottleLimits &limits);

} // namespace valvora
