#pragma once

#include "throttlelimits.h"
#include "throttleprocedure.h"

#include <QString>
#include <QStringList>
#include <QVector>

// The checks of a throttle test: pure functions of the recorded run and the
// limits. The plate's angle is the module's own actual angle; the sensors
// are judged on their own readings.
namespace valvora
{

enum class Verdict { Pass, Fail, NotTested };
QString verdictText(Verdict verdict); // PASS, FAIL, NOT TESTED

struct CheckResult {
    QString name;
    Verdict verdict = Verdict::NotTested;
    QString measured; // beside the limit; for a failure, where and what
    QString limit;
};

CheckResult checkSupply(const ThrottleRecord &run, const ThrottleLimits &limits);
CheckResult checkSignalRange(const ThrottleRecord &run, const ThrottleLimits &limits);
// The sensors apart (in degrees) by more than a share of the sensors' travel
// for two samples in a row; or the same signal (in mV) all through the
// sweep, which means they are shorted together. The share is taken of at
// least the travel limit, so a plate that barely moves is not judged on noise.
CheckResult checkAgreement(const ThrottleRecord &run, const ThrottleLimits &limits);
// Dead spots: a jump or a reversal against the ramp on either sensor.
CheckResult checkSweep(const ThrottleRecord &run, const ThrottleLimits &limits);
CheckResult checkTravel(const ThrottleRecord &run, const ThrottleLimits &limits);
CheckResult checkRest(const ThrottleRecord &run, const ThrottleLimits &limits);
// Time from the last sample before a step to the first at 90 % of it.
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

// What a run without a window prints: a line per check, then
// "verdict: PASS|FAIL|NOT TESTED".
QStringList verdictLines(const QVector<CheckResult> &checks, Verdict verdict);
// Its exit status: 0 PASS, 1 FAIL, 2 NOT TESTED.
int exitStatus(Verdict verdict);

} // namespace valvora
