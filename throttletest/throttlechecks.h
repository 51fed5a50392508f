#pragma once

#include "composedline.h"
#include "throttlelimits.h"
#include "throttleprocedure.h"

#include <QString>
#include <QStringList>
#include <QVector>

// The checks of a throttle test: pure functions of the recorded run and the
// limits. The plate's angle is the module's own actual angle; the sensors
// are judged on their own readings, in degrees from their own calibration.
namespace valvora
{

enum class Verdict { Pass, Fail, NotTested };
QString verdictText(Verdict verdict); // PASS, FAIL, NOT TESTED
// A check's name or verdict as the window and the report show it: in the
// user's language, where the results files and printed lines keep English.
QString shownCheckText(const QString &english);

// The texts stay English (english()) in the printed lines, the results
// files and the history; the window and the report show shown().
struct CheckResult {
    QString name;
    Verdict verdict = Verdict::NotTested;
    ComposedLine measured; // beside the limit; for a failure, where and what
    ComposedLine limit;
    // For a failure: the part that is the likely cause and the evidence, in
    // one line for the technician; empty otherwise.
    ComposedLine diagnosis;
};

// The sensor curve of the modules tested: 42 mV a degree, TPS1 at 804 mV
// at the rest angle of 7.0 degrees, TPS2 36 mV above TPS1 all along.
namespace sensorCurve
{
constexpr double restDegrees = 7.0;
constexpr double millivoltsPerDegree = 42.0;
constexpr double tps1RestMillivolts = 804.0;
constexpr double tps2AboveTps1Millivolts = 36.0;
} // namespace sensorCurve

// The sensors' angles from their own calibration: TPS1's reading at rest,
// measured at the start of the run, is the curve's rest angle; both sensors
// follow the curve from there, so that they read the plate's angle, and the
// same angle as each other while they agree.
struct SensorAngles {
    double tps1RestMillivolts = sensorCurve::tps1RestMillivolts;
    double tps1(const Sample &s) const;
    double tps2(const Sample &s) const;
};
// From the run's rest phase; the curve as given when there is none.
SensorAngles sensorAngles(const ThrottleRecord &run);

// Samples further apart than this are a gap in sampling: the plate's
// motion across it is not judged as a jump, and plots do not draw it.
constexpr double sweepGapSeconds = 0.025;
// The share of each sweep's time that must be sampled without gaps for the
// sweep to be judged smooth.
constexpr double denseSweepShare = 0.5;

CheckResult checkSupply(const ThrottleRecord &run, const ThrottleLimits &limits);
CheckResult checkSignalRange(const ThrottleRecord &run, const ThrottleLimits &limits);
// The sensors apart (in degrees) by more than a share of the sensors' travel
// for two samples in a row; or the same signal (in mV) all through the
// sweep, which means they are shorted together. The share is taken of at
// least the travel limit, so a plate that barely moves is not judged on noise.
CheckResult checkAgreement(const ThrottleRecord &run, const ThrottleLimits &limits);
// Dead spots: a jump or a reversal against the ramp on either sensor, told
// apart from a sticking plate by whether both sensors jump together.
CheckResult checkSweep(const ThrottleRecord &run, const ThrottleLimits &limits);
CheckResult checkTravel(const ThrottleRecord &run, const ThrottleLimits &limits);
CheckResult checkRest(const ThrottleRecord &run, const ThrottleLimits &limits);
// Time from the last sample before a step to the first at 90 % of it. A
// gap in sampling bounds the time by the samples on either side: judged
// when the gap is small against the limit or the bounds decide, otherwise
// not tested. A time no plate can make, or a plate that jumped, is not
// tested either.
CheckResult checkResponse(const ThrottleRecord &run, const ThrottleLimits &limits);
CheckResult checkReturn(const ThrottleRecord &run, const ThrottleLimits &limits);
CheckResult checkCurrent(const ThrottleRecord &run, const ThrottleLimits &limits);

QVector<CheckResult> runChecks(const ThrottleRecord &run, const ThrottleLimits &limits);

// The checks of a run whose data cannot be trusted: what was measured stays,
// but nothing FAILs on it.
QVector<CheckResult> unjudged(QVector<CheckResult> checks);

// PASS only when every check passes on a run that was not cut short; a
// supply out of its limits makes the run NOT TESTED whatever else was seen.
Verdict overallVerdict(const QVector<CheckResult> &checks, bool completed);

// The failing checks' diagnoses, each once, in the checks' order: in
// English, and as the window and the report show them.
QStringList diagnoses(const QVector<CheckResult> &checks);
QStringList shownDiagnoses(const QVector<CheckResult> &checks);

// What a run without a window prints: a line per check, after a failing
// one "  diagnosis: ..." with its cause, then "verdict: PASS|FAIL|NOT TESTED".
QStringList verdictLines(const QVector<CheckResult> &checks, Verdict verdict);
// Its exit status: 0 PASS, 1 FAIL, 2 NOT TESTED.
int exitStatus(Verdict verdict);

} // namespace valvora
