#include "sampler.h"

#include <algorithm>
#include <utility>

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
// A 20-byte reply's time on the line at 57600 baud: the cable answers the
// requests queued behind one only after that one's reply has left.
constexpr qint64 replyLineNs = 20 * 10 * 1000000000LL / 57600;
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
    if (users_.isEmpty()) {
        startNs_ = clock_();
        lastSampleNs_ = -1;
        lastMeasuredNs_ = -1;
        lateReplyPossible_ = false;
    }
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

void Sampler::setRequestsInFlight(int count)
{
    maxInFlight_ = qBound(1, count, maxRequestsInFlight);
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
        screen_.reset();
        // One at a time until the first status reply: a reply to the cycle's
        // last request may still be on its way and would shift the count.
        allowedInFlight_ = 1;
        widenAtStatus_ = maxInFlight_ > 1;
        sendNext();
    } else {
        awaited_.clear();
        held_.reset();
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

void Sampler::driveLost()
{
    screen_.reset();
    driveOn_ = false;
    dutyPending_ = false;
    dutySent_ = 0;
}

void Sampler::sendDutyIfPending()
{
    if (!dutyPending_)
        return;
    dutyPending_ = false;
    dutySent_ = dutyPercent();
    emit request(driveOn_ ? setPwmDutyRequest(duty_) : pwmOffRequest());
}

std::optional<Sampler::Outstanding> Sampler::matchReply(quint8 cmd)
{
    // A reply of a code nobody here waits for is another's (the cycle's last
    // status request) or came after the watchdog gave up on it.
    const auto found = std::find_if(awaited_.begin(), awaited_.end(),
                                    [cmd](const Outstanding &o) { return o.cmd == cmd; });
    if (found == awaited_.end())
        return std::nullopt;
    // A reply sooner than the line can bring one, after a reply was given
    // up on, is that late one (the program stalled while it was on its way):
    // taken for the newer request, its old reading would pass as new.
    if (lateReplyPossible_) {
        lateReplyPossible_ = false;
        if (clock_() - found->sentNs < replyLineNs)
            return std::nullopt;
    }
    const int at = int(found - awaited_.begin());
    const Outstanding answered = *found;
    // Older requests of the other code went unanswered. A lost live-data
    // reply among several shows here too, at the next status reply at the
    // latest, since the replies after it have stood in for their elders.
    if (at > 0)
        fallBack();
    awaited_.remove(0, at + 1);
    return answered;
}

qint64 Sampler::measuredAt(qint64 sentNs)
{
    // The program's own delays (a busy machine, a paused process) fall
    // between the measurement and the reply's handling, not before the
    // request left: they show as a gap between samples, not as a plate
    // that moved faster than it did.
    const qint64 ns =
        lastMeasuredNs_ >= 0 ? std::max(sentNs, lastMeasuredNs_ + replyLineNs) : sentNs;
    lastMeasuredNs_ = ns;
    return ns;
}

void Sampler::liveDataArrived(const LiveDataBlock &block)
{
    if (!running_)
        return;
    const std::optional<Outstanding> answered = matchReply(Cmd::liveDataRequest);
    if (!answered)
        return;
    // The time is the best estimate of when the cable measured the block,
    // and the duty the one it had then, also for a block held back until
    // the next reply confirms it.
    const qint64 now = measuredAt(answered->sentNs);
    const ScreenOutcome outcome = screen_.screen(block, double(now) / 1e9);
    if (outcome.refused() > 0)
        emit repliesRefused(outcome.refused());
    Sample sample = sampleFromLiveData(block, double(now - startNs_) / 1e9, answered->duty);
    sample.timeSpread = double(std::max<qint64>(0, clock_() - replyLineNs - now)) / 1e9;
    if (outcome.heldTaken || outcome.heldRefused) {
        const std::optional<HeldSample> held = std::exchange(held_, std::nullopt);
        if (outcome.heldTaken && held)
            emitSample(held->sample, held->ns);
    }
    // A user may have stopped sampling in answer to a sample.
    if (outcome.block == ScreenOutcome::Block::Taken && running_)
        emitSample(sample, now);
    else if (outcome.block == ScreenOutcome::Block::Held)
        held_ = HeldSample{sample, now};
    if (running_)
        sendNext();
}

void Sampler::emitSample(Sample sample, qint64 ns)
{
    sample.gapBefore = lastSampleNs_ >= 0 && ns - lastSampleNs_ > gapAfter.count() * nsPerMs;
    lastSampleNs_ = ns;
    emit sampled(sample);
}

void Sampler::statusArrived()
{
    if (!running_)
        return;
    const std::optional<Outstanding> answered = matchReply(Cmd::cableStatusRequest);
    if (!answered)
        return;
    measuredAt(answered->sentNs);
    // Nothing outstanding and nothing gone astray: the count is sound.
    if (widenAtStatus_ && awaited_.isEmpty()) {
        widenAtStatus_ = false;
        allowedInFlight_ = maxInFlight_;
    }
    sendNext();
}

void Sampler::fallBack()
{
    allowedInFlight_ = 1;
    widenAtStatus_ = false;
}

void Sampler::replyMissing()
{
    if (!running_)
        return;
    if (!awaited_.isEmpty())
        awaited_.removeFirst();
    lateReplyPossible_ = true;
    fallBack();
    sendNext();
}

void Sampler::sendNext()
{
    // The watchdog runs for the oldest reply; each reply that arrives starts
    // its wait anew.
    if (awaited_.isEmpty())
        watchdog_.stop();
    else
        watchdog_.start();
    if (dutyPending_ && !awaited_.isEmpty())
        return;
    sendDutyIfPending();
    while (awaited_.size() < allowedInFlight_) {
        const qint64 now = clock_();
        const bool statusDue = now - lastStatusNs_ >= statusInterval.count() * nsPerMs;
        const quint8 cmd =
            statusDue ? quint8(Cmd::cableStatusRequest) : quint8(Cmd::liveDataRequest);
        if (statusDue)
            lastStatusNs_ = now;
        awaited_.append({cmd, now, dutySent_});
        if (awaited_.size() == 1)
            watchdog_.start();
        emit request(plainRequest(cmd));
    }
}

} // namespace valvora
