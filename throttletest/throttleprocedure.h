#pragma once

#include "sample.h"
#include "throttlelimits.h"

#include <QString>
#include <QVector>

// The bench test of a throttle module as a step machine: it says what duty
// to drive at each moment and files the samples it is given under the phase
// they belong to. It owns no timer and no link; its host feeds it samples
// and the clock and carries out its drive commands.
namespace valvora
{

enum class ThrottlePhase { Settle, Rest, SweepUp, SweepDown, Steps, Return, Done };

QString phaseName(ThrottlePhase phase);

// The run as recorded: every sample with the phase it was taken in.
struct ThrottleRecord {
    QVector<Sample> samples;
    QVector<ThrottlePhase> phases;

    void add(ThrottlePhase phase, const Sample &sample)
    {
        phases.append(phase);
        samples.append(sample);
    }
};

// The drive as the procedure sees it. The host turns these into the PWM
// request: setDuty(percent) with the duty, driveOff() without data.
class ThrottleDrive
{
  public:
    virtual ~ThrottleDrive() = default;
    virtual void setDuty(double percent) = 0;
    virtual void driveOff() = 0;
};

// What the drive does when: a duty in per cent, 0 for drive off.
struct ScheduledDuty {
    ThrottlePhase phase;
    double duty;
};
ScheduledDuty scheduledDuty(double secondsSinceStart);
double scheduleLength();

class ThrottleProcedure
{
  public:
    enum class State { Idle, WaitingForSupply, Running, Finished, Refused, Cancelled, Aborted };

    ThrottleProcedure(ThrottleDrive &drive, const ThrottleLimits &limits);

    // Starts a new run. The drive stays off until a sample has shown the
    // supply within its limits.
    void start();
    // The sampler's clock, in the seconds of Sample::time.
    void tick(double now);
    void onSample(const Sample &sample);
    // The user's Cancel, and a link error or unplug: the drive goes off at once.
    void cancel();
    void abort(const QString &why);
    // A reason found before the run to not test at all (the cable's supply).
    void refuse(const QString &why);

    State state() const { return state_; }
    bool running() const { return state_ == State::WaitingForSupply || state_ == State::Running; }
    ThrottlePhase phase() const { return phase_; }
    // 0..1 through the schedule.
    double progress() const;
    // Why the run ended other than by finishing, for the user.
    QString stopReason() const { return stopReason_; }
    const ThrottleRecord &record() const { return record_; }

  private:
    void stop(State state, const QString &why);
    void command(double duty);

    ThrottleDrive &drive_;
    ThrottleLimits limits_;
    State state_ = State::Idle;
    ThrottlePhase phase_ = ThrottlePhase::Settle;
    double startTime_ = 0;
    double lastTime_ = 0;
    double commanded_ = -1; // the duty last sent; -1 none yet
    QString stopReason_;
    ThrottleRecord record_;
};

} // namespace valvora
