#include "throttlechecks.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace valvora
{

namespace
{

using Phase = ThrottlePhase;

// A step the plate follows by less than this has not been followed at all.
constexpr double minimumStepDegrees = 1.0;
// The end of a step's hold, as a share of it, is where the plate has settled.
constexpr double settledShare = 0.2;
constexpr double responseShare = 0.9;

QString num(double value, int decimals = 1)
{
    return QString::number(value, 'f', decimals);
}

QString range(double low, double high, const char *unit, int decimals = 1)
{
    return QStringLiteral("%1 to %2 %3")
        .arg(num(low, decimals), num(high, decimals), QLatin1String(unit));
}

QVector<int> indicesIn(const ThrottleRecord &run, std::initializer_list<Phase> phases)
{
    QVector<int> out;
    for (int i = 0; i < run.samples.size(); ++i)
        if (std::find(phases.begin(), phases.end(), run.phases[i]) != phases.end())
            out.append(i);
    return out;
}

struct Span {
    double low = 0, high = 0;
    double width() const { return high - low; }
};

template <typename Get> Span spanOf(const ThrottleRecord &run, const QVector<int> &at, Get get)
{
    Span s{get(run.samples[at.first()]), get(run.samples[at.first()])};
    for (int i : at) {
        s.low = std::min(s.low, get(run.samples[i]));
        s.high = std::max(s.high, get(run.samples[i]));
    }
    return s;
}

double plateTravel(const ThrottleRecord &run)
{
    const QVector<int> sweep = indicesIn(run, {Phase::SweepUp, Phase::SweepDown});
    return sweep.isEmpty()
               ? 0
               : spanOf(run, sweep, [](const Sample &s) { return s.actualDegrees; }).width();
}

CheckResult notTested(const QString &name, const QString &limit, const QString &why)
{
    return {name, Verdict::NotTested, why, limit};
}

} // namespace

QString verdictText(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Pass:
        return QStringLiteral("PASS");
    case Verdict::Fail:
        return QStringLiteral("FAIL");
    case Verdict::NotTested:
        break;
    }
    return QStringLiteral("NOT TESTED");
}

CheckResult checkSupply(const ThrottleRecord &run, const ThrottleLimits &limits)
{
    const QString name = QStringLiteral("Supply");
    const QString limit = range(limits.supplyMinVolts, limits.supplyMaxVolts, "V");
    if (run.samples.isEmpty())
        return notTested(name, limit, QStringLiteral("no reading"));
    QVector<int> all(run.samples.size());
    std::iota(all.begin(), all.end(), 0);
    const Span s = spanOf(run, all, [](const Sample &x) { return x.supplyVolts; });
    const bool good = s.low >= limits.supplyMinVolts && s.high <= limits.supplyMaxVolts;
    return {name, good ? Verdict::Pass : Verdict::Fail, range(s.low, s.high, "V", 2), limit};
}

CheckResult checkSignalRange(const ThrottleRecord &run, const ThrottleLimits &limits)
{
    const QString name = QStringLiteral("Signal range");
    const QString limit = range(limits.signalMinMillivolts, limits.signalMaxMillivolts, "mV", 0);
    if (run.samples.isEmpty())
        return notTested(name, limit, QStringLiteral("no reading"));
    QVector<int> all(run.samples.size());
    std::iota(all.begin(), all.end(), 0);
    const Span one = spanOf(run, all, [](const Sample &x) { return x.tps1Millivolts; });
    const Span two = spanOf(run, all, [](const Sample &x) { return x.tps2Millivolts; });
    const bool good = std::min(one.low, two.low) >= limits.signalMinMillivolts &&
                      std::max(one.high, two.high) <= limits.signalMaxMillivolts;
    return {name, good ? Verdict::Pass : Verdict::Fail,
            QStringLiteral("TPS1 %1, TPS2 %2")
                .arg(range(one.low, one.high, "mV", 0), range(two.low, two.high, "mV", 0)),
            limit};
}

CheckResult checkAgreement(const ThrottleRecord &run, const ThrottleLimits &limits)
{
    const QString name = QStringLiteral("Sensor agreement");
    const QString limit =
        QStringLiteral("%1 % of travel; apart by more than %2 mV")
            .arg(num(limits.agreementPercentOfTravel), num(limits.shortedWithinMillivolts, 0));
    const QVector<int> sweep = indicesIn(run, {Phase::SweepUp, Phase::SweepDown});
    if (sweep.isEmpty())
        return notTested(name, limit, QStringLiteral("no sweep"));
    const double travel =
        std::max(spanOf(run, sweep, [](const Sample &s) { return s.tps1Degrees; }).width(),
                 limits.travelMinDegrees);
    const double allowed = travel * limits.agreementPercentOfTravel / 100;
    // The larger apart of two samples in a row must stay within what is allowed.
    double worstHeld = 0;
    int worstAt = -1;
    for (int i = 1; i < run.samples.size(); ++i) {
        const double held =
            std::min(std::abs(run.samples[i - 1].tps1Degrees - run.samples[i - 1].tps2Degrees),
                     std::abs(run.samples[i].tps1Degrees - run.samples[i].tps2Degrees));
        if (held > worstHeld) {
            worstHeld = held;
            worstAt = i;
        }
    }
    double widestMv = 0;
    for (int i : sweep)
        widestMv = std::max(
            widestMv, std::abs(run.samples[i].tps1Millivolts - run.samples[i].tps2Millivolts));
    const QString measured =
        QStringLiteral("%1 deg apart (%2 %), at most %3 mV apart in the sweep")
            .arg(num(worstHeld, 2), num(100 * worstHeld / travel), num(widestMv, 0));
    if (widestMv <= limits.shortedWithinMillivolts)
        return {name, Verdict::Fail, measured + QStringLiteral(": shorted together"), limit};
    if (worstHeld > allowed) {
        const Sample &s = run.samples[worstAt];
        return {name, Verdict::Fail,
                measured + QStringLiteral(" at TPS1 %1 deg").arg(num(s.tps1Degrees)), limit};
    }
    return {name, Verdict::Pass, measured, limit};
}

CheckResult checkSweep(const ThrottleRecord &run, const ThrottleLimits &limits)
{
    const QString name = QStringLiteral("Smooth sweep");
    const QString limit = QStringLiteral("jump up to %1 deg, reversal up to %2 deg")
                              .arg(num(limits.jumpMaxDegrees), num(limits.reversalMaxDegrees));
    struct Sensor {
        const char *name;
        double Sample::*degrees;
        double Sample::*millivolts;
    };
    static const Sensor sensors[] = {{"TPS1", &Sample::tps1Degrees, &Sample::tps1Millivolts},
                                     {"TPS2", &Sample::tps2Degrees, &Sample::tps2Millivolts}};
    // A jump is judged between samples close in time only: across a gap in
    // sampling (a busy machine, a lost reply) the plate has simply moved on.
    constexpr double judgedGapSeconds = 0.025;
    double worstJump = 0, worstReversal = 0;
    int judged = 0, gaps = 0;
    bool swept = false;
    for (Phase phase : {Phase::SweepUp, Phase::SweepDown}) {
        const QVector<int> at = indicesIn(run, {phase});
        if (at.isEmpty())
            continue;
        swept = true;
        const double direction = phase == Phase::SweepUp ? 1 : -1;
        const char *way = phase == Phase::SweepUp ? "up" : "down";
        for (const Sensor &sensor : sensors) {
            // At the turn the plate lags behind and still finishes the previous
            // ramp's move: reversals count once the sensor is past where the
            // ramp began.
            const double start = run.samples[at.first()].*sensor.degrees * direction;
            double furthest = start;
            bool turned = false;
            for (int k = 1; k < at.size(); ++k) {
                const Sample &before = run.samples[at[k - 1]];
                const double value = run.samples[at[k]].*sensor.degrees;
                const bool close = run.samples[at[k]].time - before.time <= judgedGapSeconds;
                const double jump = close ? std::abs(value - before.*sensor.degrees) : 0;
                ++(close ? judged : gaps);
                turned = turned || value * direction > start;
                const double reversal = turned ? furthest - value * direction : 0;
                furthest = turned ? std::max(furthest, value * direction) : value * direction;
                worstJump = std::max(worstJump, jump);
                worstReversal = std::max(worstReversal, reversal);
                const bool jumped = jump > limits.jumpMaxDegrees;
                if (jumped || reversal > limits.reversalMaxDegrees)
                    return {name, Verdict::Fail,
                            QStringLiteral("%1 %2 %3 deg at %4 deg (%5 mV), sweeping %6")
                                .arg(QLatin1String(sensor.name),
                                     jumped ? QStringLiteral("jumps") : QStringLiteral("goes back"),
                                     num(jumped ? jump : reversal), num(before.*sensor.degrees),
                                     num(before.*sensor.millivolts, 0), QLatin1String(way)),
                            limit};
            }
        }
    }
    if (!swept)
        return notTested(name, limit, QStringLiteral("no sweep"));
    if (judged == 0)
        return notTested(name, limit, QStringLiteral("samples too far apart"));
    QString measured = QStringLiteral("largest jump %1 deg, largest reversal %2 deg")
                           .arg(num(worstJump, 2), num(worstReversal, 2));
    if (gaps > 0)
        measured += QStringLiteral(", gaps in sampling not judged for jumps: %1").arg(gaps / 2);
    return {name, Verdict::Pass, measured, limit};
}

CheckResult checkTravel(const ThrottleRecord &run, const ThrottleLimits &limits)
{
    const QString name = QStringLiteral("Travel");
    const QString limit = QStringLiteral("at least %1 deg").arg(num(limits.travelMinDegrees));
    if (indicesIn(run, {Phase::SweepUp, Phase::SweepDown}).isEmpty())
        return notTested(name, limit, QStringLiteral("no sweep"));
    // The travel is known once the sweep has reached its top; a run cut
    // short below it says nothing about the module.
    if (indicesIn(run, {Phase::SweepDown}).isEmpty())
        return notTested(name, limit, QStringLiteral("sweep not finished"));
    const double travel = plateTravel(run);
    return {name, travel >= limits.travelMinDegrees ? Verdict::Pass : Verdict::Fail,
            QStringLiteral("%1 deg").arg(num(travel)), limit};
}

CheckResult checkRest(const ThrottleRecord &run, const ThrottleLimits &limits)
{
    const QString name = QStringLiteral("Rest position");
    const QString limit = QStringLiteral("%1, wandering up to %2 deg")
                              .arg(range(limits.restMinDegrees, limits.restMaxDegrees, "deg"),
                                   num(limits.restWanderMaxDegrees));
    const QVector<int> rest = indicesIn(run, {Phase::Rest});
    if (rest.isEmpty())
        return notTested(name, limit, QStringLiteral("no rest phase"));
    double sum = 0;
    for (int i : rest)
        sum += run.samples[i].actualDegrees;
    const double mean = sum / rest.size();
    const double wander =
        spanOf(run, rest, [](const Sample &s) { return s.actualDegrees; }).width();
    const bool good = mean >= limits.restMinDegrees && mean <= limits.restMaxDegrees &&
                      wander <= limits.restWanderMaxDegrees;
    return {name, good ? Verdict::Pass : Verdict::Fail,
            QStringLiteral("%1 deg, wandering %2 deg").arg(num(mean), num(wander, 2)), limit};
}

CheckResult checkResponse(const ThrottleRecord &run, const ThrottleLimits &limits)
{
    const QString name = QStringLiteral("Response");
    const QString limit = QStringLiteral("90 % within %1 ms").arg(num(limits.responseMaxMs, 0));
    const QVector<int> at = indicesIn(run, {Phase::Steps});
    QVector<int> starts; // positions in `at` where the duty changed
    for (int k = 1; k < at.size(); ++k)
        if (run.samples[at[k]].duty != run.samples[at[k - 1]].duty && at[k] == at[k - 1] + 1)
            starts.append(k);
    if (starts.isEmpty())
        return notTested(name, limit, QStringLiteral("no step"));
    double slowest = 0;
    for (int n = 0; n < starts.size(); ++n) {
        const int first = starts[n];
        const int end = n + 1 < starts.size() ? starts[n + 1] : at.size();
        const Sample &before = run.samples[at[first - 1]];
        const int settledFrom = end - std::max(1, int((end - first) * settledShare));
        double settled = 0;
        for (int k = settledFrom; k < end; ++k)
            settled += run.samples[at[k]].actualDegrees;
        settled /= end - settledFrom;
        const double step = settled - before.actualDegrees;
        const QString which = QStringLiteral("step %1 (%2 to %3 %)")
                                  .arg(n + 1)
                                  .arg(num(before.duty, 0), num(run.samples[at[first]].duty, 0));
        if (std::abs(step) < minimumStepDegrees)
            return {name, Verdict::Fail, which + QStringLiteral(": the plate did not move"), limit};
        int reached = -1;
        for (int k = first; k < end && reached < 0; ++k)
            if ((run.samples[at[k]].actualDegrees - before.actualDegrees) / step >= responseShare)
                reached = k;
        if (reached < 0)
            return {name, Verdict::Fail, which + QStringLiteral(": 90 % never reached"), limit};
        const double ms = 1000 * (run.samples[at[reached]].time - before.time);
        slowest = std::max(slowest, ms);
        if (ms > limits.responseMaxMs)
            return {name, Verdict::Fail, which + QStringLiteral(": %1 ms").arg(num(ms, 0)), limit};
    }
    return {name, Verdict::Pass, QStringLiteral("slowest %1 ms").arg(num(slowest, 0)), limit};
}

CheckResult checkReturn(const ThrottleRecord &run, const ThrottleLimits &limits)
{
    const QString name = QStringLiteral("Spring return");
    const QString limit =
        QStringLiteral("within %1 % of travel from rest in %2 ms")
            .arg(num(limits.returnBandPercentOfTravel), num(limits.returnMaxMs, 0));
    const QVector<int> rest = indicesIn(run, {Phase::Rest});
    const QVector<int> at = indicesIn(run, {Phase::Return});
    int off = -1;
    for (int k = 1; k < at.size() && off < 0; ++k)
        if (run.samples[at[k]].duty <= 0 && run.samples[at[k - 1]].duty > 0)
            off = k;
    if (rest.isEmpty() || off < 0 || indicesIn(run, {Phase::SweepUp, Phase::SweepDown}).isEmpty())
        return notTested(name, limit, QStringLiteral("no rest, sweep or return"));
    double restAngle = 0;
    for (int i : rest)
        restAngle += run.samples[i].actualDegrees;
    restAngle /= rest.size();
    const double band = plateTravel(run) * limits.returnBandPercentOfTravel / 100;
    const Sample &released = run.samples[at[off - 1]];
    if (std::abs(released.actualDegrees - restAngle) <= band)
        return notTested(name, limit, QStringLiteral("the plate was not away from rest"));
    for (int k = off; k < at.size(); ++k) {
        const Sample &s = run.samples[at[k]];
        if (std::abs(s.actualDegrees - restAngle) <= band) {
            const double ms = 1000 * (s.time - released.time);
            return {name, ms <= limits.returnMaxMs ? Verdict::Pass : Verdict::Fail,
                    QStringLiteral("%1 ms").arg(num(ms, 0)), limit};
        }
    }
    const Sample &last = run.samples[at.last()];
    return {
        name, Verdict::Fail,
        QStringLiteral("not back after %1 ms (%2 deg from rest)")
            .arg(num(1000 * (last.time - released.time), 0), num(last.actualDegrees - restAngle)),
        limit};
}

CheckResult checkCurrent(const ThrottleRecord &run, const ThrottleLimits &limits)
{
    const QString name = QStringLiteral("Actuator current");
    const QString limit =
        QStringLiteral("below %1 A; below %2 A for %3 ms; %4 A or more at %5 %")
            .arg(num(limits.currentPeakAmps), num(limits.currentSustainedAmps),
                 num(limits.currentSustainedMs, 0), num(limits.openCircuitBelowAmps),
                 num(limits.openCircuitDutyPercent, 0));
    if (run.samples.isEmpty())
        return notTested(name, limit, QStringLiteral("no reading"));
    double peak = 0, longestHigh = 0, highSince = -1;
    double lowestDriven = -1;
    for (int i = 0; i < run.samples.size(); ++i) {
        const Sample &s = run.samples[i];
        peak = std::max(peak, s.currentAmps);
        if (s.currentAmps >= limits.currentSustainedAmps) {
            if (highSince < 0)
                highSince = s.time;
            longestHigh = std::max(longestHigh, 1000 * (s.time - highSince));
        } else {
            highSince = -1;
        }
        // The sample that first asks at a high duty may still show the lower one's current.
        const bool driven = s.duty >= limits.openCircuitDutyPercent && i > 0 &&
                            run.samples[i - 1].duty >= limits.openCircuitDutyPercent;
        if (driven && (lowestDriven < 0 || s.currentAmps < lowestDriven))
            lowestDriven = s.currentAmps;
    }
    QString measured = QStringLiteral("peak %1 A").arg(num(peak, 2));
    if (longestHigh > 0)
        measured += QStringLiteral(", %1 A or more for %2 ms")
                        .arg(num(limits.currentSustainedAmps), num(longestHigh, 0));
    if (lowestDriven >= 0)
        measured += QStringLiteral(", at least %1 A when driven").arg(num(lowestDriven, 2));
    const bool open = lowestDriven >= 0 && lowestDriven < limits.openCircuitBelowAmps;
    if (peak >= limits.currentPeakAmps || longestHigh >= limits.currentSustainedMs || open)
        return {name, Verdict::Fail,
                open ? measured + QStringLiteral(": open motor circuit") : measured, limit};
    if (lowestDriven < 0)
        return notTested(name, limit, measured + QStringLiteral("; never driven at the duty"));
    return {name, Verdict::Pass, measured, limit};
}

QVector<CheckResult> runChecks(const ThrottleRecord &run, const ThrottleLimits &limits)
{
    return {checkSupply(run, limits),   checkSignalRange(run, limits), checkAgreement(run, limits),
            checkSweep(run, limits),    checkTravel(run, limits),      checkRest(run, limits),
            checkResponse(run, limits), checkReturn(run, limits),      checkCurrent(run, limits)};
}

QVector<CheckResult> unjudged(QVector<CheckResult> checks)
{
    for (CheckResult &c : checks)
        if (c.verdict == Verdict::Fail)
            c.verdict = Verdict::NotTested;
    return checks;
}

Verdict overallVerdict(const QVector<CheckResult> &checks, bool completed)
{
    if (checks.isEmpty() || checks.first().verdict != Verdict::Pass)
        return Verdict::NotTested;
    bool allPass = completed;
    for (const CheckResult &c : checks) {
        if (c.verdict == Verdict::Fail)
            return Verdict::Fail;
        allPass = allPass && c.verdict == Verdict::Pass;
    }
    return allPass ? Verdict::Pass : Verdict::NotTested;
}

QStringList verdictLines(const QVector<CheckResult> &checks, Verdict verdict)
{
    QStringList lines;
    for (const CheckResult &c : checks)
        lines << QStringLiteral("%1: %2, %3 (limit %4)")
                     .arg(c.name, verdictText(c.verdict), c.measured, c.limit);
    lines << QStringLiteral("verdict: ") + verdictText(verdict);
    return lines;
}

int exitStatus(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Pass:
        return 0;
    case Verdict::Fail:
        return 1;
    case Verdict::NotTested:
        break;
    }
    return 2;
}

} // namespace valvora
