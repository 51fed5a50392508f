/*
 * Sets the bench test's schedule as a pure function of the time since start, and a
 * ThrottleProcedure that follows it. The host calls start(), then passes each sample to onSample
 * and its clock to tick. The first sample's supply voltage decides whether the run goes ahead, and
 * the schedule is timed from that sample. tick looks up the scheduled phase and duty, and command
 * sends only changes, rounded to the PWM request's resolution. Every way a run ends goes through
 * stop, which turns the drive off and sets the phase to Done.
 */
#include "throttleprocedure.h"

#include <QCoreApplication>
#include <cmath>

namespace valvora
{

namespace
{

// The schedule, in seconds. The plate settles from whatever the user left
// it at before the rest angle is measured.
constexpr double settleTime = 0.5;
constexpr double restTime = 1.0;
constexpr double sweepTime = 4.0; // each way
constexpr double sweepLow = 5;
constexpr double sweepHigh = 95;
constexpr double stepLow = 20;
constexpr double stepHigh = 80;
constexpr double stepHold = 1.0;
constexpr int stepHolds = 5; // low, high, low, high, low: four steps
// After the steps, the plate is held at the high step, then the drive is off while the spring's
// return is watched.
constexpr double returnHold = 1.0;
constexpr double returnWatch = 1.5;
// The PWM request carries tenths of a per cent.
constexpr double dutyResolution = 0.1;

} // namespace

// Settle and Rest are shown under one name.
QString phaseName(ThrottlePhase phase)
{
    switch (phase) {
    case ThrottlePhase::Settle:
    case ThrottlePhase::Rest:
        //: Phase of the throttle test: the plate held at rest
        return QCoreApplication::translate("ThrottlePhase", "Rest");
    case ThrottlePhase::SweepUp:
        return QCoreApplication::translate("ThrottlePhase", "Sweep up");
    case ThrottlePhase::SweepDown:
        return QCoreApplication::translate("ThrottlePhase", "Sweep down");
    case ThrottlePhase::Steps:
        return QCoreApplication::translate("ThrottlePhase", "Steps");
    case ThrottlePhase::Return:
        //: Phase of the throttle test: the spring brings the plate back
        return QCoreApplication::translate("ThrottlePhase", "Return");
    case ThrottlePhase::Done:
        break;
    }
    return QCoreApplication::translate("ThrottlePhase", "Done");
}

// With these constants, 0.5 + 1 + 8 + 5 + 1 + 1.5 = 17 s.
double scheduleLength()
{
    return settleTime + restTime + 2 * sweepTime + stepHolds * stepHold + returnHold + returnWatch;
}

ScheduledDuty scheduledDuty(double t)
{
    if (t < settleTime)
        return {ThrottlePhase::Settle, 0};
    t -= settleTime;
    if (t < restTime)
        return {ThrottlePhase::Rest, 0};
    t -= restTime;
    if (t < sweepTime)
        return {ThrottlePhase::SweepUp, sweepLow + (sweepHigh - sweepLow) * t / sweepTime};
    t -= sweepTime;
    if (t < sweepTime)
        return {ThrottlePhase::SweepDown, sweepHigh - (sweepHigh - sweepLow) * t / sweepTime};
    t -= sweepTime;
    if (t < stepHolds * stepHold)
        return {ThrottlePhase::Steps, int(t / stepHold) % 2 ? stepHigh : stepLow};
    t -= stepHolds * stepHold;
    if (t < returnHold)
        return {ThrottlePhase::Return, stepHigh};
    t -= returnHold;
    if (t < returnWatch)
        return {ThrottlePhase::Return, 0};
    return {ThrottlePhase::Done, 0};
}

ThrottleProcedure::ThrottleProcedure(ThrottleDrive &drive, const ThrottleLimits &limits)
    : drive_(drive), limits_(limits)
{
}

// commanded_ is set to -1 so that the first command(0) differs from it and does send driveOff.
void ThrottleProcedure::start()
{
    record_ = ThrottleRecord();
    stopReason_.clear();
    phase_ = ThrottlePhase::Settle;
    commanded_ = -1;
    state_ = State::WaitingForSupply;
}

void ThrottleProcedure::onSample(const Sample &sample)
{
    // Set for every sample, including the one that is refused, for progress().
    lastTime_ = sample.time;
    if (state_ == State::WaitingForSupply) {
        if (sample.supplyVolts < limits_.supplyMinVolts ||
            sample.supplyVolts > limits_.supplyMaxVolts) {
            // The refused sample is kept under Settle, so the record shows the voltage that ended
            // the run.
            record_.add(ThrottlePhase::Settle, sample);
            stop(State::Refused, QStringLiteral("supply %1 V outside %2 to %3 V")
                                     .arg(sample.supplyVolts, 0, 'f', 2)
                                     .arg(limits_.supplyMinVolts)
                                     .arg(limits_.supplyMaxVolts));
            return;
        }
        state_ = State::Running;
        // The schedule counts from this sample's time, not from when start() was called.
        startTime_ = sample.time;
        command(0);
        return;
    }
    // Samples are dropped once the run has stopped. One that arrives before the first tick is
    // filed under Settle.
    if (state_ == State::Running)
        record_.add(phase_, sample);
}

void ThrottleProcedure::tick(double now)
{
    // Before the supply has been accepted, or after the run has stopped, the clock changes nothing
    // and no duty is sent.
    if (state_ != State::Running)
        return;
    // The maximum keeps progress from moving backwards when a tick lags the latest sample.
    lastTime_ = qMax(lastTime_, now);
    const ScheduledDuty next = scheduledDuty(now - startTime_);
    phase_ = next.phase;
    if (next.phase == ThrottlePhase::Done) {
        stop(State::Finished, QString());
        return;
    }
    command(next.duty);
}

void ThrottleProcedure::cancel()
{
    // Each of these acts only while running, so the state and reason of a run that has already
    // ended are kept.
    if (running())
        stop(State::Cancelled, QStringLiteral("cancelled"));
}

void ThrottleProcedure::abort(const QString &why)
{
    if (running())
        stop(State::Aborted, why);
}

void ThrottleProcedure::refuse(const QString &why)
{
    if (running())
        stop(State::Refused, why);
}

double ThrottleProcedure::progress() const
{
    if (state_ == State::Finished)
        return 1;
    if (state_ == State::Running)
        return qBound(0.0, (lastTime_ - startTime_) / scheduleLength(), 1.0);
    return 0;
}

void ThrottleProcedure::stop(State state, const QString &why)
{
    // Whatever ends the run, the plate is never left driven.
    drive_.driveOff();
    // This matches what the drive was just told, so it agrees with the state the drive is in.
    commanded_ = 0;
    state_ = state;
    stopReason_ = why;
    phase_ = ThrottlePhase::Done;
}

void ThrottleProcedure::command(double duty)
{
    // The duty is rounded to tenths, so 27.349 becomes 27.3. Repeats of the same rounded value are
    // not sent again.
    const double rounded = std::round(duty / dutyResolution) * dutyResolution;
    if (rounded == commanded_)
        return;
    commanded_ = rounded;
    // A duty of 0 or below becomes driveOff, never setDuty(0).
    if (rounded <= 0)
        drive_.driveOff();
    else
        drive_.setDuty(rounded);
}

} // namespace valvora
