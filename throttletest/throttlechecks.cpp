/*
 * Judges one recorded throttle-body test run against a set of limits and turns the results into
 * report lines and an exit status. The run's samples carry a phase tag. Each check picks the
 * samples of its phases with indicesIn, reduces them to spans, times or currents, and returns a
 * CheckResult with a verdict, a measured text, a limit text and a diagnosis. Every text is a
 * ComposedLine: an English template marked for translation plus the values that fill it, so the
 * same result can be given in English or shown translated. runChecks calls the nine checks in a
 * fixed order. overallVerdict, diagnoses, verdictLines and exitStatus then read that list; the
 * checks share no state and only read the run and the limits.
 */
#include "throttlechecks.h"

#include "plausibility.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

namespace valvora
{

namespace
{

using Phase = ThrottlePhase;

// A step the plate follows by less than this has not been followed at all.
constexpr double minimumStepDegrees = 1.0;
// The end of a step's hold, as a share of it, is where the plate has settled.
constexpr double settledShare = 0.2;
// A step counts as reached once the plate has covered this share of its settled move. For example,
// if a step settles 10 deg away from where it began, the step is reached at the first sample 9 deg
// along.
constexpr double responseShare = 0.9;

// A text of the checks: its English template, marked with
// QT_TRANSLATE_NOOP("ThrottleCheck", ...), and the values that fill it.
ComposedLine text(const char *source, QVariantList values = {})
{
    // Every text here uses the same translation context as the QT_TRANSLATE_NOOP marks in this
    // file, which is the context shownCheckText translates in.
    return {source, std::move(values), 1, "ThrottleCheck"};
}

// Pairs a number with the count of decimals it is to be shown with. The default is one decimal;
// currents use two, and milliseconds and millivolts use none.
QVariant num(double value, int decimals = 1)
{
    return QVariant::fromValue(FixedNumber{value, decimals});
}

// Lets a whole ComposedLine fill a placeholder of another one. This is how limits, ranges and
// earlier measured texts nest inside larger texts.
QVariant part(const ComposedLine &line)
{
    return QVariant::fromValue(line);
}

// Both ends of the range are given the same decimals, and the unit goes in as plain Latin-1 text
// rather than being translated.
ComposedLine range(double low, double high, const char *unit, int decimals = 1)
{
    return text(QT_TRANSLATE_NOOP("ThrottleCheck", "%1 to %2 %3"),
                {num(low, decimals), num(high, decimals), QLatin1String(unit)});
}

// Returns the sample indices in run order whose phase is any of the given ones. It reads
// run.phases[i] for every sample, so run.phases must hold at least as many entries as run.samples.
// The result is empty when no sample matches, and callers test for that where it matters.
QVector<int> indicesIn(const ThrottleRecord &run, std::initializer_list<Phase> phases)
{
    QVector<int> out;
    for (int i = 0; i < run.samples.size(); ++i)
        if (std::find(phases.begin(), phases.end(), run.phases[i]) != phases.end())
            out.append(i);
    return out;
}

// Smallest and largest value of one quantity over a chosen set of samples.
struct Span {
    double low = 0, high = 0;
    double width() const { return high - low; }
};

// Needs a non-empty `at`, because it reads at.first(); every caller checks for emptiness first.
// Seeding both ends with the first sample avoids a sentinel value.
template <typename Get> Span spanOf(const ThrottleRecord &run, const QVector<int> &at, Get get)
{
    Span s{get(run.samples[at.first()]), get(run.samples[at.first()])};
    for (int i : at) {
        s.low = std::min(s.low, get(run.samples[i]));
        s.high = std::max(s.high, get(run.samples[i]));
    }
    return s;
}

// The plate's travel is the spread of its actual angle over both sweep phases, or 0 with no sweep.
// checkTravel and the return band in checkReturn both rely on it.
double plateTravel(const ThrottleRecord &run)
{
    const QVector<int> sweep = indicesIn(run, {Phase::SweepUp, Phase::SweepDown});
    return sweep.isEmpty()
               ? 0
               : spanOf(run, sweep, [](const Sample &s) { return s.actualDegrees; }).width();
}

// The reason the check could not be judged goes in the measured slot, and the diagnosis is left
// empty.
CheckResult notTested(const QString &name, const ComposedLine &limit, const ComposedLine &why)
{
    return {name, Verdict::NotTested, why, limit, {}};
}

// The arguments come in the order limit, then measured, but they are stored in the CheckResult's
// order, with measured before limit.
CheckResult failed(const QString &name, const ComposedLine &limit, const ComposedLine &measured,
                   const ComposedLine &diagnosis)
{
    return {name, Verdict::Fail, measured, limit, diagnosis};
}

// The lowest current seen while the drive was on at the open-circuit duty
// (the sample that first asks for it may still show the lower duty's);
// -1 when it never was.
double lowestDrivenCurrent(const ThrottleRecord &run, const ThrottleLimits &limits)
{
    // -1 means no driven sample has been found yet, and it is also the result when there is none.
    double lowest = -1;
    // Starts at 1 so every sample has a predecessor. A sample counts only if it and the one before
    // it are both at or above the open-circuit duty. For example, with a threshold of 50 % and
    // duties 10, 80, 80, the middle sample is skipped and only the third one counts.
    for (int i = 1; i < run.samples.size(); ++i) {
        const Sample &s = run.samples[i];
        const bool driven = s.duty >= limits.openCircuitDutyPercent &&
                            run.samples[i - 1].duty >= limits.openCircuitDutyPercent;
        if (driven && (lowest < 0 || s.currentAmps < lowest))
            lowest = s.currentAmps;
    }
    return lowest;
}

// Starts from 0, so an empty run gives a peak of 0 A.
double peakCurrent(const ThrottleRecord &run)
{
    double peak = 0;
    for (const Sample &s : run.samples)
        peak = std::max(peak, s.currentAmps);
    return peak;
}

// Why the plate did not move, from the motor's current.
ComposedLine notMovingDiagnosis(const ThrottleRecord &run, const ThrottleLimits &limits)
{
    // An open circuit is diagnosed only when the plate was driven at the duty and drew too little
    // current.
    const double driven = lowestDrivenCurrent(run, limits);
    if (driven >= 0 && driven < limits.openCircuitBelowAmps)
        return text(QT_TRANSLATE_NOOP("ThrottleCheck",
                                      "Check the motor circuit (connector, wiring, motor): no "
                                      "current flows and the plate does not move"));
    // In every other case, including a run that was never driven at the duty (-1), the plate is
    // called jammed and the peak current is quoted.
    const double peak = peakCurrent(run);
    return text(QT_TRANSLATE_NOOP("ThrottleCheck", "Replace the throttle body: the plate is "
                                                   "jammed; it does not move although %1 A flows"),
                {num(peak, 2)});
}

// A time measured from `before` (the last sample of the old state) to
// `reached` (the first of the new one), the new state's drive having gone
// out by `first`: between the sample before `reached` and `reached`.
struct Timed {
    double ms = 0;            // to the first sample that showed it
    double lowerMs = 0;       // the earliest it can have been
    double jumpedDegrees = 0; // the plate moved faster than a plate can, this far
    // The plate's angle just before that jump; it is taken from the earlier sample of the pair.
    double jumpedAt = 0;
};

// `first` and `reached` are positions in `at`, and `at` holds indices into run.samples. Example:
// if `before` is at 1.00 s, the first new sample at 1.02 s, the sample before `reached` at 1.06 s
// and `reached` at 1.10 s, then ms = 100 and lowerMs = 40.
Timed timed(const ThrottleRecord &run, const QVector<int> &at, int first, int reached,
            const Sample &before)
{
    Timed t;
    const Sample &hit = run.samples[at[reached]];
    t.ms = 1000 * (hit.time - before.time);
    const double from = reached > first ? run.samples[at[reached - 1]].time : before.time;
    // When `reached` equals `first`, `from` is before.time, which is earlier than the first
    // sample. That makes the difference negative, and the clamp turns it into 0.
    t.lowerMs = std::max(0.0, 1000 * (from - run.samples[at[first]].time));
    // Walks every pair from `before` up to `reached` and keeps the largest move that was faster
    // than a plate can go.
    for (int k = first; k <= reached; ++k) {
        const Sample &a = k > first ? run.samples[at[k - 1]] : before;
        const Sample &b = run.samples[at[k]];
        const double moved = std::abs(b.actualDegrees - a.actualDegrees);
        // The time step is floored at the smallest reply spacing, so two samples with the same
        // time stamp do not divide by zero.
        const double dt = std::max(b.time - a.time, plausibility::minReplySpacingSeconds);
        if (moved / dt > plausibility::maxPlateDegreesPerSecond && moved > t.jumpedDegrees) {
            t.jumpedDegrees = moved;
            t.jumpedAt = a.actualDegrees;
        }
    }
    return t;
}

// Unsure means a gap in sampling straddles the limit, so the true time may lie on either side of
// it.
enum class Judged { Pass, Fail, Unsure };

// A time bounded by a gap in sampling is judged on the first sample past
// the mark when the gap is small against the limit, else only where both
// bounds lie on the same side of it.
Judged judge(const Timed &t, double limitMs)
{
    constexpr double smallShare = 0.1;
    // With a limit of 100 ms, the allowed uncertainty is 10 ms. ms 105 with lowerMs 98 gives a gap
    // of 7 ms, so the result is Fail on 105. ms 150 with lowerMs 60 is Unsure. ms 150 with lowerMs
    // 120 is Fail, because even the earliest possible time is over the limit.
    if (t.ms - t.lowerMs <= smallShare * limitMs)
        return t.ms <= limitMs ? Judged::Pass : Judged::Fail;
    if (t.lowerMs > limitMs)
        return Judged::Fail;
    return t.ms <= limitMs ? Judged::Pass : Judged::Unsure;
}

// Both bounds of the timing are given in whole milliseconds.
ComposedLine gapText(const Timed &t)
{
    return text(QT_TRANSLATE_NOOP("ThrottleCheck", "a gap in sampling: between %1 and %2 ms"),
                {num(t.lowerMs, 0), num(t.ms, 0)});
}

// What no plate does: a move faster than a plate can make, or a whole
// move in less time than that speed allows.
std::optional<ComposedLine> implausibility(const Timed &t, double degrees)
{
    // A jump found by timed takes precedence over the check on the total time.
    if (t.jumpedDegrees > 0)
        return text(QT_TRANSLATE_NOOP("ThrottleCheck",
                                      "the plate jumped %1 deg at once at %2 deg: no time to "
                                      "measure"),
                    {num(t.jumpedDegrees), num(t.jumpedAt)});
    // This is the shortest time a move of `degrees` can take at the highest plate speed. A
    // measured time below it cannot be a real plate moving. The sign of `degrees` does not matter.
    const double fastestMs = 1000 * std::abs(degrees) / plausibility::maxPlateDegreesPerSecond;
    if (t.ms < fastestMs)
        return text(QT_TRANSLATE_NOOP("ThrottleCheck", "%1 ms is faster than a plate moves"),
                    {num(t.ms, 0)});
    return std::nullopt;
}

// The steps of the Steps phase, each timed to 90 % of where it settled.
struct Step {
    ComposedLine which;
    // True when the duty rose at the step.
    bool up = false;
    // The signed move, from the angle before the step to the mean of its settled tail.
    double degrees = 0;
    // The move was at least minimumStepDegrees; steps smaller than that are neither timed nor
    // reached.
    bool moved = false;
    bool reached = false;
    // Holds values only when `reached` is true.
    Timed time;
};

// Finds each duty change inside the Steps phase, then times how long the plate took to cover 90 %
// of its move for each one.
QVector<Step> steps(const ThrottleRecord &run)
{
    const QVector<int> at = indicesIn(run, {Phase::Steps});
    QVector<int> starts; // positions in `at` where the duty changed
    for (int k = 1; k < at.size(); ++k)
        if (run.samples[at[k]].duty != run.samples[at[k - 1]].duty && at[k] == at[k - 1] + 1)
            starts.append(k);
    QVector<Step> out;
    for (int n = 0; n < starts.size(); ++n) {
        const int first = starts[n];
        // A step lasts until the next step begins, or until the end of the phase.
        const int end = n + 1 < starts.size() ? starts[n + 1] : at.size();
        const Sample &before = run.samples[at[first - 1]];
        // The last 20 % of the step's samples are averaged, and at least one sample is always
        // used. With 12 samples, int(2.4) = 2 samples are used; with 3 samples, int(0.6) = 0, so
        // one sample is used.
        const int settledFrom = end - std::max(1, int((end - first) * settledShare));
        double settled = 0;
        for (int k = settledFrom; k < end; ++k)
            settled += run.samples[at[k]].actualDegrees;
        settled /= end - settledFrom;
        Step step;
        // The sign of this value lets the division below give a positive share in both directions.
        // Example: before at 20 deg, settled at 10 deg, degrees = -10; a sample at 11 deg gives
        // (11 - 20) / -10 = 0.9, so the step is reached.
        step.degrees = settled - before.actualDegrees;
        step.up = run.samples[at[first]].duty > before.duty;
        step.which = text(QT_TRANSLATE_NOOP("ThrottleCheck", "step %1 (%2 to %3 %)"),
                          {n + 1, num(before.duty, 0), num(run.samples[at[first]].duty, 0)});
        step.moved = std::abs(step.degrees) >= minimumStepDegrees;
        // The loop runs only for steps that moved, and it stops at the first sample that reaches
        // 90 %.
        for (int k = first; k < end && step.moved && !step.reached; ++k)
            if ((run.samples[at[k]].actualDegrees - before.actualDegrees) / step.degrees >=
                responseShare) {
                step.reached = true;
                step.time = timed(run, at, first, k, before);
            }
        out.append(step);
    }
    return out;
}

// The failing checks' diagnoses, each once, in the checks' order, as `form` gives them.
QStringList causes(const QVector<CheckResult> &checks, QString (ComposedLine::*form)() const)
{
    // Duplicates are found by their English text, so the same diagnosis from two checks is listed
    // once whichever form `form` picks.
    QStringList english, out;
    for (const CheckResult &c : checks)
        if (c.verdict == Verdict::Fail && !c.diagnosis.isEmpty() &&
            !english.contains(c.diagnosis.english())) {
            english << c.diagnosis.english();
            out << (c.diagnosis.*form)();
        }
    return out;
}

// The slowest judged step up, as evidence that the drive opens the plate
// normally; -1 when none was.
double slowestUpMs(const QVector<Step> &all)
{
    // Only steps up that reached 90 % count; the result is -1 when there is none.
    double slowest = -1;
    for (const Step &s : all)
        if (s.up && s.reached)
            slowest = std::max(slowest, s.time.ms);
    return slowest;
}

} // namespace

double SensorAngles::tps1(const Sample &s) const
{
    // The curve is linear and anchored at this run's own TPS1 rest reading. TPS1 at rest therefore
    // reads exactly restDegrees, whatever the sensor's offset.
    return sensorCurve::restDegrees +
           (s.tps1Millivolts - tps1RestMillivolts) / sensorCurve::millivoltsPerDegree;
}

double SensorAngles::tps2(const Sample &s) const
{
    // TPS2 is put on the same curve, shifted by the fixed gap above TPS1 and based on TPS1's
    // measured rest. Any offset of TPS2 from that gap shows up as an angle difference between the
    // two sensors.
    return sensorCurve::restDegrees +
           (s.tps2Millivolts - sensorCurve::tps2AboveTps1Millivolts - tps1RestMillivolts) /
               sensorCurve::millivoltsPerDegree;
}

// Takes the mean TPS1 reading over the Rest phase. Without a rest phase the angles are returned as
// default-constructed.
SensorAngles sensorAngles(const ThrottleRecord &run)
{
    SensorAngles angles;
    const QVector<int> rest = indicesIn(run, {Phase::Rest});
    if (rest.isEmpty())
        return angles;
    double sum = 0;
    for (int i : rest)
        sum += run.samples[i].tps1Millivolts;
    angles.tps1RestMillivolts = sum / rest.size();
    return angles;
}

QString shownCheckText(const QString &english)
{
    // Qt's translate gives back the English source unchanged when no translation is loaded for it.
    return QCoreApplication::translate("ThrottleCheck", english.toUtf8().constData());
}

QString verdictText(Verdict verdict)
{
    // The texts are only marked for translation here; the returned strings are the English ones.
    switch (verdict) {
    case Verdict::Pass:
        return QStringLiteral(QT_TRANSLATE_NOOP("ThrottleCheck", "PASS"));
    case Verdict::Fail:
        return QStringLiteral(QT_TRANSLATE_NOOP("ThrottleCheck", "FAIL"));
    case Verdict::NotTested:
        break;
    }
    // NotTested breaks out of the switch to this line, as does any other value of the enum.
    return QStringLiteral(QT_TRANSLATE_NOOP("ThrottleCheck", "NOT TESTED"));
}

// Passes when every supply reading over the whole run lies within the limits; the measured span is
// given with two decimals.
CheckResult checkSupply(const ThrottleRecord &run, const ThrottleLimits &limits)
{
    const QString name = QStringLiteral(QT_TRANSLATE_NOOP("ThrottleCheck", "Supply"));
    const ComposedLine limit = range(limits.supplyMinVolts, limits.supplyMaxVolts, "V");
    if (run.samples.isEmpty())
        return notTested(name, limit, text(QT_TRANSLATE_NOOP("ThrottleCheck", "no reading")));
    QVector<int> all(run.samples.size());
    // Builds the index of every sample, because spanOf takes a list of positions.
    std::iota(all.begin(), all.end(), 0);
    const Span s = spanOf(run, all, [](const Sample &x) { return x.supplyVolts; });
    const ComposedLine measured = range(s.low, s.high, "V", 2);
    if (s.low >= limits.supplyMinVolts && s.high <= limits.supplyMaxVolts)
        return {name, Verdict::Pass, measured, limit, {}};
    return failed(name, limit, measured,
                  text(QT_TRANSLATE_NOOP("ThrottleCheck", "Not a fault of the module: bring the "
                                                          "supply within %1 and test again"),
                       {part(limit)}));
}

// Both sensors' spans over the whole run are held to the same millivolt window. The diagnosis
// names the one sensor that is outside, or both.
CheckResult checkSignalRange(const ThrottleRecord &run, const ThrottleLimits &limits)
{
    const QString name = QStringLiteral(QT_TRANSLATE_NOOP("ThrottleCheck", "Signal range"));
    const ComposedLine limit =
        range(limits.signalMinMillivolts, limits.signalMaxMillivolts, "mV", 0);
    if (run.samples.isEmpty())
        return notTested(name, limit, text(QT_TRANSLATE_NOOP("ThrottleCheck", "no reading")));
    QVector<int> all(run.samples.size());
    std::iota(all.begin(), all.end(), 0);
    const Span one = spanOf(run, all, [](const Sample &x) { return x.tps1Millivolts; });
    const Span two = spanOf(run, all, [](const Sample &x) { return x.tps2Millivolts; });
    const ComposedLine measured =
        text(QT_TRANSLATE_NOOP("ThrottleCheck", "TPS1 %1, TPS2 %2"),
             {part(range(one.low, one.high, "mV", 0)), part(range(two.low, two.high, "mV", 0))});
    auto outside = [&limits](const Span &s) {
        return s.low < limits.signalMinMillivolts || s.high > limits.signalMaxMillivolts;
    };
    if (!outside(one) && !outside(two))
        return {name, Verdict::Pass, measured, limit, {}};
    if (outside(one) && outside(two))
        return failed(name, limit, measured,
                      text(QT_TRANSLATE_NOOP("ThrottleCheck",
                                             "Check the sensor wiring (supply, ground, signal), "
                                             "then replace the throttle body: TPS1 and TPS2 read "
                                             "outside %1"),
                           {part(limit)}));
    return failed(
        name, limit, measured,
        text(QT_TRANSLATE_NOOP("ThrottleCheck",
                               "Check the sensor wiring (supply, ground, signal), then "
                               "replace the throttle body: %1 reads outside %2"),
             {outside(one) ? QStringLiteral("TPS1") : QStringLiteral("TPS2"), part(limit)}));
}

// Compares the two sensors' angles, both on the curve anchored at rest, against a share of the
// plate's travel.
CheckResult checkAgreement(const ThrottleRecord &run, const ThrottleLimits &limits)
{
    const QString name = QStringLiteral(QT_TRANSLATE_NOOP("ThrottleCheck", "Sensor agreement"));
    const ComposedLine limit =
        text(QT_TRANSLATE_NOOP("ThrottleCheck", "apart by up to %1 % of travel"),
             {num(limits.agreementPercentOfTravel)});
    const QVector<int> sweep = indicesIn(run, {Phase::SweepUp, Phase::SweepDown});
    if (sweep.isEmpty())
        return notTested(name, limit, text(QT_TRANSLATE_NOOP("ThrottleCheck", "no sweep")));
    const SensorAngles angles = sensorAngles(run);
    auto apart = [&](int i) {
        return std::abs(angles.tps1(run.samples[i]) - angles.tps2(run.samples[i]));
    };
    // The travel is floored at the minimum travel, so a plate that hardly swept does not leave
    // almost nothing allowed. For example, with 80 deg of travel at 5 %, up to 4 deg apart is
    // allowed.
    const double travel =
        std::max(spanOf(run, sweep, [&angles](const Sample &s) { return angles.tps1(s); }).width(),
                 limits.travelMinDegrees);
    const double allowed = travel * limits.agreementPercentOfTravel / 100;
    // The larger apart of two samples in a row must stay within what is allowed.
    double worstHeld = 0;
    int worstAt = -1;
    // The loop covers every sample of the run, not only the sweep. Each pair is given the smaller
    // of its two differences, so one stray sample cannot fail the check. Example: differences of
    // 0.5, 6 and 0.4 give held values of 0.5 and 0.4.
    for (int i = 1; i < run.samples.size(); ++i) {
        const double held = std::min(apart(i - 1), apart(i));
        if (held > worstHeld) {
            worstHeld = held;
            worstAt = i;
        }
    }
    // The raw millivolt difference is taken only over the sweep, where the plate moves across its
    // range.
    double widestMv = 0;
    for (int i : sweep)
        widestMv = std::max(
            widestMv, std::abs(run.samples[i].tps1Millivolts - run.samples[i].tps2Millivolts));
    const ComposedLine measured = text(
        QT_TRANSLATE_NOOP("ThrottleCheck", "%1 deg apart (%2 %), at most %3 mV apart in the sweep"),
        {num(worstHeld, 2), num(100 * worstHeld / travel), num(widestMv, 0)});
    // Shorted together, the two lines carry one signal whatever the plate does.
    if (widestMv <= limits.shortedWithinMillivolts)
        return failed(
            name, limit,
            text(QT_TRANSLATE_NOOP("ThrottleCheck", "%1: shorted together (within %2 mV)"),
                 {part(measured), num(limits.shortedWithinMillivolts, 0)}),
            text(QT_TRANSLATE_NOOP("ThrottleCheck",
                                   "Check the sensor wiring for a short between the two signal "
                                   "lines, then replace the throttle body: TPS1 and TPS2 carry "
                                   "one signal")));
    if (worstHeld <= allowed)
        return {name, Verdict::Pass, measured, limit, {}};
    // worstAt is used only here, when worstHeld exceeded the allowance, which means it was set by
    // the loop.
    const Sample &s = run.samples[worstAt];
    // Which sensor is off: the one whose reading at rest lies off the curve.
    const QVector<int> rest = indicesIn(run, {Phase::Rest});
    ComposedLine diagnosis =
        text(QT_TRANSLATE_NOOP("ThrottleCheck",
                               "Replace the throttle body: TPS1 and TPS2 disagree by %1 deg; the "
                               "readings do not tell which sensor is at fault"),
             {num(worstHeld)});
    if (!rest.isEmpty()) {
        double one = 0, two = 0;
        for (int i : rest) {
            one += run.samples[i].tps1Millivolts;
            two += run.samples[i].tps2Millivolts;
        }
        // Each offset is measured from the nominal rest on the curve, not from this run's rest.
        // TPS2's nominal rest is TPS1's nominal rest plus the fixed gap between them.
        const double offOne = one / rest.size() - sensorCurve::tps1RestMillivolts;
        const double offTwo = two / rest.size() - sensorCurve::tps1RestMillivolts -
                              sensorCurve::tps2AboveTps1Millivolts;
        // Clearly the one further off: by more than half of what is allowed.
        const double margin = allowed / 2 * sensorCurve::millivoltsPerDegree;
        // One sensor is named only when it is clearly further off than the other; otherwise the
        // diagnosis that names neither stays.
        if (std::abs(std::abs(offOne) - std::abs(offTwo)) > margin) {
            const bool first = std::abs(offOne) > std::abs(offTwo);
            diagnosis = text(QT_TRANSLATE_NOOP("ThrottleCheck",
                                               "Replace the throttle body: %1 reads %2 mV off its "
                                               "curve at rest, %3 follows it"),
                             {first ? QStringLiteral("TPS1") : QStringLiteral("TPS2"),
                              num(first ? offOne : offTwo, 0),
                              first ? QStringLiteral("TPS2") : QStringLiteral("TPS1")});
        }
    }
    // The worst place is given as the TPS1 angle at the later sample of the worst pair.
    return failed(name, limit,
                  text(QT_TRANSLATE_NOOP("ThrottleCheck", "%1 at TPS1 %2 deg"),
                       {part(measured), num(angles.tps1(s))}),
                  diagnosis);
}

// For each sweep phase and each sensor, looks for jumps between samples that are close in time and
// for reversals against the sweep's direction. It records the first fault of each sensor and then
// tells a plate fault from a worn track by whether both sensors fail at the same sample.
CheckResult checkSweep(const ThrottleRecord &run, const ThrottleLimits &limits)
{
    const QString name = QStringLiteral(QT_TRANSLATE_NOOP("ThrottleCheck", "Smooth sweep"));
    const ComposedLine limit =
        text(QT_TRANSLATE_NOOP("ThrottleCheck", "jump up to %1 deg, reversal up to %2 deg"),
             {num(limits.jumpMaxDegrees), num(limits.reversalMaxDegrees)});
    const SensorAngles angles = sensorAngles(run);
    struct Sensor {
        const char *name;
        double (SensorAngles::*degrees)(const Sample &) const;
        double Sample::*millivolts;
    };
    // Member pointers let one loop read each sensor's angle and raw millivolts.
    static const Sensor sensors[] = {{"TPS1", &SensorAngles::tps1, &Sample::tps1Millivolts},
                                     {"TPS2", &SensorAngles::tps2, &Sample::tps2Millivolts}};
    // What a sensor did, [going back][sweeping down].
    static const char *const faultTexts[2][2] = {
        {QT_TRANSLATE_NOOP("ThrottleCheck", "%1 jumps %2 deg at %3 deg (%4 mV), sweeping up"),
         QT_TRANSLATE_NOOP("ThrottleCheck", "%1 jumps %2 deg at %3 deg (%4 mV), sweeping down")},
        {QT_TRANSLATE_NOOP("ThrottleCheck", "%1 goes back %2 deg at %3 deg (%4 mV), sweeping up"),
         QT_TRANSLATE_NOOP("ThrottleCheck",
                           "%1 goes back %2 deg at %3 deg (%4 mV), sweeping down")}};
    // The first fault each sensor shows: where in the run and what.
    struct Fault {
        int at = -1; // the sample after the jump or reversal
        ComposedLine what;
        double degrees = 0; // where, before it
    };
    // Indexed like `sensors`: 0 is TPS1 and 1 is TPS2.
    Fault faults[2];
    // The worst values are kept over both sensors and both sweeps, and they feed only the pass
    // text.
    double worstJump = 0, worstReversal = 0;
    // Counts pairs that were not judged for jumps, over both sweeps.
    int gaps = 0;
    bool swept = false;
    // Holds one entry for each sweep phase whose dense share falls short.
    QVector<ComposedLine> sparse;
    for (Phase phase : {Phase::SweepUp, Phase::SweepDown}) {
        const QVector<int> at = indicesIn(run, {phase});
        if (at.isEmpty())
            continue;
        swept = true;
        const bool up = phase == Phase::SweepUp;
        const double direction = up ? 1 : -1;
        // A jump is judged between samples close in time only: across a gap
        // in sampling (a busy machine, a lost reply) the plate has simply
        // moved on. Enough of the sweep must be sampled densely for it to
        // count. A reply handled late may also have been measured late (a
        // cable held up): the plate may have moved on before it, so that
        // pair is not judged either, but it still counts as sampled.
        auto dt = [&](int k) { return run.samples[at[k]].time - run.samples[at[k - 1]].time; };
        auto close = [&](int k) {
            return dt(k) + run.samples[at[k]].timeSpread <= sweepGapSeconds;
        };
        // Adds up the time between samples that are near enough to each other. A later sample's
        // timeSpread does not matter here. Example: a 2 s sweep with 1.5 s of short intervals has
        // 75 % sampled densely.
        double dense = 0;
        for (int k = 1; k < at.size(); ++k) {
            if (dt(k) <= sweepGapSeconds)
                dense += dt(k);
            if (!close(k))
                ++gaps;
        }
        const double length = run.samples[at.last()].time - run.samples[at.first()].time;
        // A sweep with one sample, or with all samples at the same time, has no length and counts
        // as sparse at 0 %.
        if (length <= 0 || dense < denseSweepShare * length)
            sparse << text(up ? QT_TRANSLATE_NOOP("ThrottleCheck", "%1 % of the sweep up")
                              : QT_TRANSLATE_NOOP("ThrottleCheck", "%1 % of the sweep down"),
                           {num(length > 0 ? 100 * dense / length : 0, 0)});
        for (int n = 0; n < 2; ++n) {
            const Sensor &sensor = sensors[n];
            auto degrees = [&](int i) { return (angles.*sensor.degrees)(run.samples[i]); };
            // At the turn the plate lags behind and still finishes the previous
            // ramp's move: reversals count once the sensor is past where the
            // ramp began.
            const double start = degrees(at.first()) * direction;
            double furthest = start;
            bool turned = false;
            for (int k = 1; k < at.size(); ++k) {
                const Sample &before = run.samples[at[k - 1]];
                const double was = degrees(at[k - 1]);
                const double value = degrees(at[k]);
                const double jump = close(k) ? std::abs(value - was) : 0;
                turned = turned || value * direction > start;
                const double reversal = turned ? furthest - value * direction : 0;
                furthest = turned ? std::max(furthest, value * direction) : value * direction;
                worstJump = std::max(worstJump, jump);
                worstReversal = std::max(worstReversal, reversal);
                const bool jumped = jump > limits.jumpMaxDegrees;
                // Only the first fault of each sensor is kept, with the angle and millivolts of
                // the sample before it.
                if (faults[n].at < 0 && (jumped || reversal > limits.reversalMaxDegrees))
                    faults[n] = {at[k],
                                 text(faultTexts[!jumped][!up],
                                      {QLatin1String(sensor.name), num(jumped ? jump : reversal),
                                       num(was), num(before.*sensor.millivolts, 0)}),
                                 was};
            }
        }
    }
    // Not tested only when neither sweep phase has a single sample.
    if (!swept)
        return notTested(name, limit, text(QT_TRANSLATE_NOOP("ThrottleCheck", "no sweep")));
    const bool one = faults[0].at >= 0, two = faults[1].at >= 0;
    if (one || two) {
        // Picks the fault earlier in the run; when both are at the same sample, TPS1 is picked.
        const int first = !two || (one && faults[0].at <= faults[1].at) ? 0 : 1;
        const Fault &f = faults[first];
        // Both sensors going wrong at the same moment is the plate itself.
        constexpr int togetherWithin = 1;
        // Faults within one sample of each other count as the same moment.
        if (one && two && std::abs(faults[0].at - faults[1].at) <= togetherWithin)
            return failed(name, limit,
                          text(QT_TRANSLATE_NOOP("ThrottleCheck", "%1; %2 with it"),
                               {part(f.what), QLatin1String(sensors[1 - first].name)}),
                          text(QT_TRANSLATE_NOOP("ThrottleCheck",
                                                 "Replace the throttle body: the plate sticks at "
                                                 "%1 deg; both sensors jump together"),
                               {num(f.degrees, 0)}));
        if (one && two)
            return failed(name, limit, f.what,
                          text(QT_TRANSLATE_NOOP("ThrottleCheck",
                                                 "Replace the throttle body: both sensor tracks "
                                                 "are worn (TPS1 at %1 deg, TPS2 at %2 deg)"),
                               {num(faults[0].degrees, 0), num(faults[1].degrees, 0)}));
        return failed(name, limit, f.what,
                      text(QT_TRANSLATE_NOOP("ThrottleCheck",
                                             "Replace the throttle body: %1's track is worn at %2 "
                                             "deg (a dead spot); %3 runs smoothly there"),
                           {QLatin1String(sensors[first].name), num(f.degrees, 0),
                            QLatin1String(sensors[1 - first].name)}));
    }
    // Faults are handled first, so a fault found in sparse sampling still fails. Only a sweep that
    // is clean but sparse goes untested.
    if (!sparse.isEmpty())
        return notTested(
            name, limit,
            text(QT_TRANSLATE_NOOP("ThrottleCheck",
                                   "samples too far apart: only %1 sampled without gaps (at least "
                                   "%2 % needed, samples at most %3 ms apart)"),
                 {part(sparse.size() > 1 ? text(QT_TRANSLATE_NOOP("ThrottleCheck", "%1 and %2"),
                                                {part(sparse[0]), part(sparse[1])})
                                         : sparse[0]),
                  num(100 * denseSweepShare, 0), num(1000 * sweepGapSeconds, 0)}));
    ComposedLine measured =
        text(QT_TRANSLATE_NOOP("ThrottleCheck", "largest jump %1 deg, largest reversal %2 deg"),
             {num(worstJump, 2), num(worstReversal, 2)});
    // The number of unjudged pairs is added so a pass does not hide them.
    if (gaps > 0)
        measured = text(
            QT_TRANSLATE_NOOP("ThrottleCheck", "%1, gaps in sampling not judged for jumps: %2"),
            {part(measured), gaps});
    return {name, Verdict::Pass, measured, limit, {}};
}

CheckResult checkTravel(const ThrottleRecord &run, const ThrottleLimits &limits)
{
    const QString name = QStringLiteral(QT_TRANSLATE_NOOP("ThrottleCheck", "Travel"));
    const ComposedLine limit =
        text(QT_TRANSLATE_NOOP("ThrottleCheck", "at least %1 deg"), {num(limits.travelMinDegrees)});
    // With no sweep at all, the travel cannot be judged.
    if (indicesIn(run, {Phase::SweepUp, Phase::SweepDown}).isEmpty())
        return notTested(name, limit, text(QT_TRANSLATE_NOOP("ThrottleCheck", "no sweep")));
    // The travel is known once the sweep has reached its top; a run cut
    // short below it says nothing about the module.
    if (indicesIn(run, {Phase::SweepDown}).isEmpty())
        return notTested(name, limit,
                         text(QT_TRANSLATE_NOOP("ThrottleCheck", "sweep not finished")));
    // Reaching here means the sweep has a SweepDown phase as well as samples.
    const double travel = plateTravel(run);
    const ComposedLine measured = text(QT_TRANSLATE_NOOP("ThrottleCheck", "%1 deg"), {num(travel)});
    if (travel >= limits.travelMinDegrees)
        return {name, Verdict::Pass, measured, limit, {}};
    // Under 1 deg of travel the plate is taken as not moving, and the motor current decides why.
    return failed(name, limit, measured,
                  travel < minimumStepDegrees
                      ? notMovingDiagnosis(run, limits)
                      : text(QT_TRANSLATE_NOOP("ThrottleCheck",
                                               "Replace the throttle body: the plate opens only "
                                               "%1 deg (a stop, dirt or a weak motor)"),
                             {num(travel)}));
}

// Judges the mean and the spread of the plate's angle over the Rest phase.
CheckResult checkRest(const ThrottleRecord &run, const ThrottleLimits &limits)
{
    const QString name = QStringLiteral(QT_TRANSLATE_NOOP("ThrottleCheck", "Rest position"));
    const ComposedLine limit =
        text(QT_TRANSLATE_NOOP("ThrottleCheck", "%1, wandering up to %2 deg"),
             {part(range(limits.restMinDegrees, limits.restMaxDegrees, "deg")),
              num(limits.restWanderMaxDegrees)});
    const QVector<int> rest = indicesIn(run, {Phase::Rest});
    if (rest.isEmpty())
        return notTested(name, limit, text(QT_TRANSLATE_NOOP("ThrottleCheck", "no rest phase")));
    double sum = 0;
    for (int i : rest)
        sum += run.samples[i].actualDegrees;
    const double mean = sum / rest.size();
    const double wander =
        spanOf(run, rest, [](const Sample &s) { return s.actualDegrees; }).width();
    const ComposedLine measured =
        text(QT_TRANSLATE_NOOP("ThrottleCheck", "%1 deg, wandering %2 deg"),
             {num(mean), num(wander, 2)});
    // Wandering is tested before the mean, so a plate that does not hold still gets that diagnosis
    // even if its mean is also out of range.
    if (wander > limits.restWanderMaxDegrees)
        return failed(name, limit, measured,
                      text(QT_TRANSLATE_NOOP("ThrottleCheck",
                                             "Replace the throttle body: the plate does not hold "
                                             "still with the drive off (wandering %1 deg)"),
                           {num(wander, 2)}));
    if (mean < limits.restMinDegrees || mean > limits.restMaxDegrees)
        return failed(name, limit, measured,
                      text(QT_TRANSLATE_NOOP("ThrottleCheck",
                                             "Clean or replace the throttle body: the plate rests "
                                             "at %1 deg (dirt, a bent plate or its stop)"),
                           {num(mean)}));
    return {name, Verdict::Pass, measured, limit, {}};
}

// Times every step of the Steps phase. A step that did not move or never reached 90 % fails the
// check at once, and later steps are not looked at.
CheckResult checkResponse(const ThrottleRecord &run, const ThrottleLimits &limits)
{
    const QString name = QStringLiteral(QT_TRANSLATE_NOOP("ThrottleCheck", "Response"));
    const ComposedLine limit = text(QT_TRANSLATE_NOOP("ThrottleCheck", "90 % within %1 ms"),
                                    {num(limits.responseMaxMs, 0)});
    const QVector<Step> all = steps(run);
    if (all.isEmpty())
        return notTested(name, limit, text(QT_TRANSLATE_NOOP("ThrottleCheck", "no step")));
    double slowest = 0;
    std::optional<ComposedLine> unsure;
    double slowUp = 0, slowDown = 0;
    std::optional<ComposedLine> firstSlow;
    for (const Step &step : all) {
        // A step that did not move is diagnosed from the motor current, the same way checkTravel
        // does it.
        if (!step.moved)
            return failed(name, limit,
                          text(QT_TRANSLATE_NOOP("ThrottleCheck", "%1: the plate did not move"),
                               {part(step.which)}),
                          notMovingDiagnosis(run, limits));
        if (!step.reached)
            return failed(name, limit,
                          text(QT_TRANSLATE_NOOP("ThrottleCheck", "%1: 90 % never reached"),
                               {part(step.which)}),
                          text(QT_TRANSLATE_NOOP("ThrottleCheck",
                                                 "Replace the throttle body: the plate does not "
                                                 "settle where the drive holds it")));
        const std::optional<ComposedLine> wrong = implausibility(step.time, step.degrees);
        // A step with an implausible time is left out of the timing and of `slowest`. Only the
        // first such step is kept as the reason the check may be untested.
        if (wrong) {
            if (!unsure)
                unsure = text(QT_TRANSLATE_NOOP("ThrottleCheck", "%1: %2"),
                              {part(step.which), part(*wrong)});
            continue;
        }
        slowest = std::max(slowest, step.time.ms);
        switch (judge(step.time, limits.responseMaxMs)) {
        case Judged::Pass:
            break;
        case Judged::Fail:
            (step.up ? slowUp : slowDown) = std::max(step.up ? slowUp : slowDown, step.time.ms);
            if (!firstSlow)
                firstSlow = text(QT_TRANSLATE_NOOP("ThrottleCheck", "%1: %2 ms"),
                                 {part(step.which), num(step.time.ms, 0)});
            break;
        case Judged::Unsure:
            if (!unsure)
                unsure = text(QT_TRANSLATE_NOOP("ThrottleCheck", "%1: %2"),
                              {part(step.which), part(gapText(step.time))});
            break;
        }
    }
    if (firstSlow) {
        ComposedLine diagnosis;
        const double upMs = slowestUpMs(all);
        // Weak spring: only closing steps failed, and an opening step that reached 90 % is there
        // to compare with. When only closing failed but no step up was reached, slowDown is not 0,
        // so the last text is used.
        if (slowUp == 0 && upMs >= 0)
            diagnosis = text(QT_TRANSLATE_NOOP("ThrottleCheck",
                                               "Replace the throttle body: the return spring is "
                                               "weak; the plate closes slowly (%1 ms) but opens "
                                               "in %2 ms"),
                             {num(slowDown, 0), num(upMs, 0)});
        else if (slowDown == 0)
            diagnosis = text(QT_TRANSLATE_NOOP("ThrottleCheck",
                                               "Replace the throttle body: the plate opens slowly "
                                               "(%1 ms) with a normal drive (a weak motor or a "
                                               "binding plate)"),
                             {num(slowUp, 0)});
        else
            diagnosis = text(QT_TRANSLATE_NOOP("ThrottleCheck",
                                               "Replace the throttle body: the plate is slow both "
                                               "ways; the readings do not tell the motor from the "
                                               "mechanism"));
        return failed(name, limit, *firstSlow, diagnosis);
    }
    // A failing step outweighs an uncertain one, so the check is untested only when no step
    // failed.
    if (unsure)
        return notTested(name, limit, *unsure);
    return {name,
            Verdict::Pass,
            text(QT_TRANSLATE_NOOP("ThrottleCheck", "slowest %1 ms"), {num(slowest, 0)}),
            limit,
            {}};
}

// Times how long the plate takes to come back within a band around its rest angle after the drive
// is switched off in the Return phase.
CheckResult checkReturn(const ThrottleRecord &run, const ThrottleLimits &limits)
{
    const QString name = QStringLiteral(QT_TRANSLATE_NOOP("ThrottleCheck", "Spring return"));
    const ComposedLine limit =
        text(QT_TRANSLATE_NOOP("ThrottleCheck", "within %1 % of travel from rest in %2 ms"),
             {num(limits.returnBandPercentOfTravel), num(limits.returnMaxMs, 0)});
    const QVector<int> rest = indicesIn(run, {Phase::Rest});
    const QVector<int> at = indicesIn(run, {Phase::Return});
    int off = -1;
    // `off` is the first position where the duty drops to 0 or below from above 0. The sample
    // before it is the last driven one.
    for (int k = 1; k < at.size() && off < 0; ++k)
        if (run.samples[at[k]].duty <= 0 && run.samples[at[k - 1]].duty > 0)
            off = k;
    if (rest.isEmpty() || off < 0 || indicesIn(run, {Phase::SweepUp, Phase::SweepDown}).isEmpty())
        return notTested(name, limit,
                         text(QT_TRANSLATE_NOOP("ThrottleCheck", "no rest, sweep or return")));
    double restAngle = 0;
    for (int i : rest)
        restAngle += run.samples[i].actualDegrees;
    restAngle /= rest.size();
    // The band is a share of the plate's travel; for example, 5 % of 80 deg gives 4 deg.
    const double band = plateTravel(run) * limits.returnBandPercentOfTravel / 100;
    const Sample &released = run.samples[at[off - 1]];
    // If the plate was already inside the band when it was let go, there is no return to time.
    if (std::abs(released.actualDegrees - restAngle) <= band)
        return notTested(
            name, limit,
            text(QT_TRANSLATE_NOOP("ThrottleCheck", "the plate was not away from rest")));
    const double upMs = slowestUpMs(steps(run));
    auto weakSpring = [upMs](double ms) {
        if (upMs < 0)
            return text(QT_TRANSLATE_NOOP("ThrottleCheck",
                                          "Replace the throttle body: the plate comes back "
                                          "slowly (%1 ms): a weak spring or a binding plate"),
                        {num(ms, 0)});
        return text(QT_TRANSLATE_NOOP("ThrottleCheck",
                                      "Replace the throttle body: the return spring is weak; the "
                                      "plate opens in %1 ms but takes %2 ms to come back"),
                    {num(upMs, 0), num(ms, 0)});
    };
    // Only the first sample inside the band is used: every path past the `continue` ends the
    // check.
    for (int k = off; k < at.size(); ++k) {
        const Sample &s = run.samples[at[k]];
        if (std::abs(s.actualDegrees - restAngle) > band)
            continue;
        const Timed t = timed(run, at, off, k, released);
        const ComposedLine measured =
            text(QT_TRANSLATE_NOOP("ThrottleCheck", "%1 ms"), {num(t.ms, 0)});
        const std::optional<ComposedLine> wrong =
            implausibility(t, released.actualDegrees - restAngle);
        if (wrong)
            return notTested(name, limit, *wrong);
        switch (judge(t, limits.returnMaxMs)) {
        case Judged::Pass:
            return {name, Verdict::Pass, measured, limit, {}};
        case Judged::Fail:
            return failed(name, limit, measured, weakSpring(t.ms));
        case Judged::Unsure:
            break;
        }
        return notTested(name, limit, gapText(t));
    }
    // The plate never came inside the band, so the time runs up to the last Return sample.
    const Sample &last = run.samples[at.last()];
    const double ms = 1000 * (last.time - released.time);
    const double away = last.actualDegrees - restAngle;
    return failed(
        name, limit,
        text(QT_TRANSLATE_NOOP("ThrottleCheck", "not back after %1 ms (%2 deg from rest)"),
             {num(ms, 0), num(away)}),
        upMs >= 0 ? text(QT_TRANSLATE_NOOP("ThrottleCheck",
                                           "Replace the throttle body: the return spring is weak; "
                                           "the plate opens in %1 ms but is %2 deg from rest "
                                           "after %3 ms"),
                         {num(upMs, 0), num(away), num(ms, 0)})
                  : text(QT_TRANSLATE_NOOP("ThrottleCheck",
                                           "Replace the throttle body: the plate does not come "
                                           "back to rest (%1 deg away after %2 ms): the spring "
                                           "or a binding plate"),
                         {num(away), num(ms, 0)}));
}

// Fails an open motor circuit first, then a peak or sustained overcurrent. It is untested only
// when nothing failed but the duty was never held.
CheckResult checkCurrent(const ThrottleRecord &run, const ThrottleLimits &limits)
{
    const QString name = QStringLiteral(QT_TRANSLATE_NOOP("ThrottleCheck", "Actuator current"));
    const ComposedLine limit =
        text(QT_TRANSLATE_NOOP("ThrottleCheck",
                               "below %1 A; below %2 A for %3 ms; %4 A or more at %5 %"),
             {num(limits.currentPeakAmps), num(limits.currentSustainedAmps),
              num(limits.currentSustainedMs, 0), num(limits.openCircuitBelowAmps),
              num(limits.openCircuitDutyPercent, 0)});
    if (run.samples.isEmpty())
        return notTested(name, limit, text(QT_TRANSLATE_NOOP("ThrottleCheck", "no reading")));
    double longestHigh = 0, highSince = -1;
    // A high spell runs over consecutive samples at or above the sustained level, and it is
    // measured from its first sample to the latest one. Samples high at 1.00, 1.05 and 1.12 s give
    // 120 ms; a single high sample gives 0 ms.
    for (const Sample &s : run.samples) {
        if (s.currentAmps >= limits.currentSustainedAmps) {
            if (highSince < 0)
                highSince = s.time;
            longestHigh = std::max(longestHigh, 1000 * (s.time - highSince));
        } else {
            highSince = -1;
        }
    }
    const double peak = peakCurrent(run);
    const double lowestDriven = lowestDrivenCurrent(run, limits);
    ComposedLine measured = text(QT_TRANSLATE_NOOP("ThrottleCheck", "peak %1 A"), {num(peak, 2)});
    if (longestHigh > 0)
        measured = text(QT_TRANSLATE_NOOP("ThrottleCheck", "%1, %2 A or more for %3 ms"),
                        {part(measured), num(limits.currentSustainedAmps), num(longestHigh, 0)});
    if (lowestDriven >= 0)
        measured = text(QT_TRANSLATE_NOOP("ThrottleCheck", "%1, at least %2 A when driven"),
                        {part(measured), num(lowestDriven, 2)});
    if (lowestDriven >= 0 && lowestDriven < limits.openCircuitBelowAmps)
        return failed(
            name, limit,
            text(QT_TRANSLATE_NOOP("ThrottleCheck", "%1: open motor circuit"), {part(measured)}),
            text(QT_TRANSLATE_NOOP("ThrottleCheck",
                                   "Check the motor circuit (connector, wiring, motor): %1 A at "
                                   "%2 % duty, the circuit is open"),
                 {num(lowestDriven, 2), num(limits.openCircuitDutyPercent, 0)}));
    if (peak >= limits.currentPeakAmps || longestHigh >= limits.currentSustainedMs)
        return failed(name, limit, measured,
                      text(QT_TRANSLATE_NOOP("ThrottleCheck",
                                             "Replace the throttle body: the motor draws %1 A (a "
                                             "shorted winding, or a plate that binds)"),
                           {num(peak, 2)}));
    if (lowestDriven < 0)
        return notTested(name, limit,
                         text(QT_TRANSLATE_NOOP("ThrottleCheck", "%1; never driven at the duty"),
                              {part(measured)}));
    return {name, Verdict::Pass, measured, limit, {}};
}

// Supply has to be the first check, because overallVerdict reads the verdict of the first check.
QVector<CheckResult> runChecks(const ThrottleRecord &run, const ThrottleLimits &limits)
{
    return {checkSupply(run, limits),   checkSignalRange(run, limits), checkAgreement(run, limits),
            checkSweep(run, limits),    checkTravel(run, limits),      checkRest(run, limits),
            checkResponse(run, limits), checkReturn(run, limits),      checkCurrent(run, limits)};
}

// Works on a copy: failures become not tested and lose their diagnoses, while passes and untested
// checks stay as they are.
QVector<CheckResult> unjudged(QVector<CheckResult> checks)
{
    for (CheckResult &c : checks)
        if (c.verdict == Verdict::Fail) {
            c.verdict = Verdict::NotTested;
            c.diagnosis = {};
        }
    return checks;
}

Verdict overallVerdict(const QVector<CheckResult> &checks, bool completed)
{
    // Without a passing first check (Supply, in runChecks' order), nothing is judged, even if
    // other checks failed.
    if (checks.isEmpty() || checks.first().verdict != Verdict::Pass)
        return Verdict::NotTested;
    // Any failure wins. A pass needs the run to have been completed and every check to have
    // passed; a completed run with one untested check is not tested.
    bool allPass = completed;
    for (const CheckResult &c : checks) {
        if (c.verdict == Verdict::Fail)
            return Verdict::Fail;
        allPass = allPass && c.verdict == Verdict::Pass;
    }
    return allPass ? Verdict::Pass : Verdict::NotTested;
}

QStringList diagnoses(const QVector<CheckResult> &checks)
{
    return causes(checks, &ComposedLine::english);
}

QStringList shownDiagnoses(const QVector<CheckResult> &checks)
{
    return causes(checks, &ComposedLine::shown);
}

// Every line is in English. For each check it gives the name, the verdict, the measured text and
// the limit. Each failure with a diagnosis gets an indented line after it, and the overall verdict
// comes last.
QStringList verdictLines(const QVector<CheckResult> &checks, Verdict verdict)
{
    QStringList lines;
    for (const CheckResult &c : checks) {
        lines << QStringLiteral("%1: %2, %3 (limit %4)")
                     .arg(c.name, verdictText(c.verdict), c.measured.english(), c.limit.english());
        if (c.verdict == Verdict::Fail && !c.diagnosis.isEmpty())
            lines << QStringLiteral("  diagnosis: ") + c.diagnosis.english();
    }
    lines << QStringLiteral("verdict: ") + verdictText(verdict);
    return lines;
}

// Pass gives 0 and Fail gives 1. NotTested, and any other value, gives 2.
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
