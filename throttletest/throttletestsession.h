#pragma once

#include "throttlechecks.h"
#include "throttleprocedure.h"

#include <QObject>
#include <QTimer>

// One throttle test between the sampler and whoever shows it (the result
// window, or the command line): samples in, drive commands and progress
// out, and the judged run at the end. The sample's own time is the clock.
namespace valvora
{

class ThrottleTestSession : public QObject, private ThrottleDrive
{
    Q_OBJECT
  public:
    // Without a sample for this long the run ends: the link has stalled.
    static constexpr int sampleTimeoutMs = 1000;

    explicit ThrottleTestSession(const ThrottleLimits &limits, QObject *parent = nullptr);

    void start();
    bool running() const { return procedure_.running(); }
    const ThrottleRecord &record() const { return procedure_.record(); }
    const ThrottleLimits &limits() const { return limits_; }

    void onSample(const valvora::Sample &sample);
    // The user's Cancel.
    void cancel();
    // The cable or the ETM went away, or the link failed.
    void linkLost(const QString &why);
    // Ends a started run before it drives, as not tested, for `why`.
    void refuse(const QString &why);
    // Live-data replies refused as values no module reports: a line that
    // corrupts them may corrupt others unseen, so the run judges nothing.
    void repliesRefused(int count);

  signals:
    // The PWM request with a duty, and without data.
    void dutyRequested(double percent);
    void driveOffRequested();
    void progressed(valvora::ThrottlePhase phase, double progress);
    // `note` says why a run ended early; empty when it ran to its end.
    void finished(const QVector<valvora::CheckResult> &checks, valvora::Verdict verdict,
                  const QString &note);

  private:
    void setDuty(double percent) override { emit dutyRequested(percent); }
    void driveOff() override { emit driveOffRequested(); }
    void endIfStopped();

    ThrottleLimits limits_;
    ThrottleProcedure procedure_;
    QTimer silence_;
    bool reportDue_ = false; // started and not yet reported finished
    int refused_ = 0;        // live-data replies refused during the run
};

// Why a run may not start on the cable's battery reading (hundredths of a
// volt), or nothing when it is within the supply limits.
QString batteryRefusal(quint16 hundredthsOfVolt, const ThrottleLimits &limits);

} // namespace valvora

// For the signals across queued connections and in signal spies.
Q_DECLARE_METATYPE(valvora::ThrottlePhase)
Q_DECLARE_METATYPE(valvora::Verdict)
Q_DECLARE_METATYPE(valvora::CheckResult)
