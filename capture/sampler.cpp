#include "sampler.h"

namespace valvora
{

namespace
{
qint64 monotonicNs()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.nsecsElapsed();
}
constexpr qint64 nsPerMs = 1000000;
} // namespace

Sampler::Sampler(QObject *parent) : QObject(parent), clock_(monotonicNs)
{
    watchdog_.setSingleShot(true);
    watchdog_.setTimerType(Qt::PreciseTimer);
    watchdog_.setInterval(replyTimeout);
    connect(&watchdog_, &QTimer::timeout, this, &Sampler::replyMissing);
}

void Sampler::claim(const void *user)
{
    // One time scale for as long as anyone samples: a recording that spans
    // the ETM's absence keeps growing times.
    if (users_.isEmpty())
        startNs_ = clock_();
    users_.insert(user);
    update();
}

void Sampler::release(const void *user)
{
    users_.remove(user);
    update();
}

void Sampler::setLinkReady(bool ready)
{
    linkReady_ = ready;
    update();
}

bool Sampler::ownsRequest(quint8 cmd) const
{
    return running_ && (cmd == Cmd::liveDataRequest || cmd == Cmd::cableStatusRequest);
}

void Sampler::update()
{
    const bool run = linkReady_ && !users_.isEmpty();
    if (run == running_)
        return;
    running_ = run;
    if (run) {
        // The cycle asked for the status moments ago; the next one is due in
        // an interval, not at once.
        lastStatusNs_ = clock_();
        sendNext();
    } else {
        awaited_ = 0;
        watchdog_.stop();
        sendDutyIfPending();
    }
    emit runningChanged(run);
}

double Sampler::elapsed() const
{
    return double(clock_() - startNs_) / 1e9;
}

void Sampler::setDuty(quint16 tenths)
{
    duty_ = tenths;
    driveOn_ = true;
    dutyPending_ = true;
    if (!running_)
        sendDutyIfPending();
}

void Sampler::driveOff()
{
    driveOn_ = false;
    dutyPending_ = true;
    if (!running_)
        sendDutyIfPending();
}

void Sampler::sendDutyIfPending()
{
    if (!dutyPending_)
        return;
    dutyPending_ = false;
    emit request(driveOn_ ? setPwmDutyRequest(duty_) : pwmOffRequest());
}

void Sampler::liveDataArrived(const LiveDataBlock &block)
{
    if (!running_ || awaited_ != Cmd::liveDataRequest)
        return;
    const qint64 now = clock_();
    emit sampled(sampleFromLiveData(block, double(now - startNs_) / 1e9, dutyPercent()));
    // A user may have stopped sampling in answer to the sample.
    if (running_)
        sendNext();
}

void Sampler::statusArrived()
{
    if (running_ && awaited_ == Cmd::cableStatusRequest)
        sendNext();
}

void Sampler::replyMissing()
{
    if (running_)
        sendNext();
}

void Sampler::sendNext()
{
    sendDutyIfPending();
    const qint64 now = clock_();
    if (now - lastStatusNs_ >= statusInterval.count() * nsPerMs) {
        lastStatusNs_ = now;
        awaited_ = Cmd::cableStatusRequest;
    } else {
        awaited_ = Cmd::liveDataRequest;
    }
    watchdog_.start();
    emit request(plainRequest(awaited_));
}

} // namespace valvora
