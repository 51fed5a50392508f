/*
 * Carries one throttle test between the sampler and its viewers. start() arms the procedure and a
 * silence timer, and each sample feeds the procedure, restarts the timer and reports progress.
 * Cancel, link loss and refusal stop the procedure. Every path then goes through endIfStopped,
 * which emits finished once per start with the judged checks and a note.
 */
#include "throttletestsession.h"

namespace valvora
{

ThrottleTestSession::ThrottleTestSession(const ThrottleLimits &limits, QObject *parent)
    : QObject(parent), limits_(limits), procedure_(*this, limits)
{
    qRegisterMetaType<ThrottlePhase>();
    qRegisterMetaType<Verdict>();
    qRegisterMetaType<QVector<CheckResult>>();
    silence_.setSingleShot(true);
    // Single-shot and restarted by every sample, so it fires only after sampleTimeoutMs with no
    // sample, and then ends the run as a lost link.
    silence_.setInterval(sampleTimeoutMs);
    connect(&silence_, &QTimer::timeout, this,
            [this] { linkLost(QStringLiteral("no live data from the ETM")); });
}

void ThrottleTestSession::start()
{
    procedure_.start();
    // Arms the one finished report for this run; endIfStopped clears it, so later calls emit
    // nothing.
    reportDue_ = true;
    refused_ = 0;
    silence_.start();
    emit progressed(procedure_.phase(), 0);
}

void ThrottleTestSession::onSample(const Sample &sample)
{
    if (!procedure_.running())
        return;
    silence_.start();
    procedure_.onSample(sample);
    procedure_.tick(sample.time);
    if (procedure_.running())
        emit progressed(procedure_.phase(), procedure_.progress());
    endIfStopped();
}

void ThrottleTestSession::cancel()
{
    procedure_.cancel();
    endIfStopped();
}

void ThrottleTestSession::linkLost(const QString &why)
{
    procedure_.abort(why);
    endIfStopped();
}

void ThrottleTestSession::refuse(const QString &why)
{
    procedure_.refuse(why);
    endIfStopped();
}

void ThrottleTestSession::repliesRefused(int count)
{
    if (procedure_.running())
        refused_ += count;
}

QString batteryRefusal(quint16 hundredthsOfVolt, const ThrottleLimits &limits)
{
    // Both bounds are inclusive. With limits of 9 to 16, a reading of 1250 gives 12.50 V and no
    // refusal, while 1720 gives "battery 17.20 V outside 9 to 16 V".
    const double volts = hundredthsOfVolt / 100.0;
    if (volts >= limits.supplyMinVolts && volts <= limits.supplyMaxVolts)
        return QString();
    return QStringLiteral("battery %1 V outside %2 to %3 V")
        .arg(volts, 0, 'f', 2)
        .arg(limits.supplyMinVolts)
        .arg(limits.supplyMaxVolts);
}

void ThrottleTestSession::endIfStopped()
{
    if (procedure_.running() || !reportDue_)
        return;
    reportDue_ = false;
    silence_.stop();
    QVector<CheckResult> checks = runChecks(procedure_.record(), limits_);
    const bool completed = procedure_.state() == ThrottleProcedure::State::Finished;
    QString note = procedure_.stopReason();
    // Any refused reply strips the checks of their judgement and, through the false second
    // argument below, stops the run counting as completed.
    if (refused_ > 0) {
        checks = unjudged(checks);
        const QString refusal =
            QStringLiteral("%1 live-data replies refused as implausible").arg(refused_);
        note = note.isEmpty() ? refusal : note + QStringLiteral("; ") + refusal;
    }
    emit finished(checks, overallVerdict(checks, completed && refused_ == 0), note);
}

} // namespace valvora
