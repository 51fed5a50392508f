#pragma once

#include "commands.h"
#include "plausibility.h"
#include "sample.h"

#include <QElapsedTimer>
#include <QObject>
#include <QSet>
#include <QTimer>
#include <QVector>

#include <chrono>
#include <functional>
#include <optional>

namespace valvora
{

// Fast sampling of the ETM's live data. While anyone claims it and the link
// can serve it, the sampler owns the live-data and status requests: it asks
// for the next live-data block as soon as the previous one has arrived (or
// was given up), puts a status request in about every 100 ms so indicators,
// battery and unplug detection keep working, and sends the drive's duty
// changes between its requests. One request is outstanding at a time, so a
// lost or corrupt reply costs one sample and a short wait.
//
// Behind a USB-serial adapter whose latency timer cannot be lowered, every
// short reply waits for the timer. There the sampler may keep up to four
// read requests (live data, status) outstanding, so the adapter's 62-byte
// packets fill instead. It starts with one and widens at the first status
// reply; each reply is matched to the oldest request of its code, and a lost
// or unmatched reply sends it back to one at a time for as long as it keeps
// running. A duty change is sent only with nothing outstanding, never among
// the reads.
//
// Replies reach it from whoever reads the port (liveDataArrived,
// statusArrived); what it sends leaves through the `request` signal. Nothing
// here knows about widgets.
class Sampler : public QObject
{
    Q_OBJECT

  public:
    static constexpr std::chrono::milliseconds statusInterval{100};
    // A 20-byte reply takes 3.5 ms on the line; a reply this late is lost.
    static constexpr std::chrono::milliseconds replyTimeout{40};
    static constexpr int maxRequestsInFlight = 4;
    // No sample for this long is a gap in the data: the plate crosses its
    // whole travel in less (its time constant is 150 ms).
    static constexpr std::chrono::milliseconds gapAfter{500};

    explicit Sampler(QObject *parent = nullptr);

    // Sampling runs while at least one user claims it and the link is ready.
    void claim(const void *user);
    void release(const void *user);
    bool isRunning() const { return running_; }
    // The cable is connected and an identified ETM answers in normal mode.
    void setLinkReady(bool ready);

    // How many read requests may be outstanding at once (1 to
    // maxRequestsInFlight); 1 unless the port's replies wait for an
    // adapter's timer. Takes effect when sampling next starts.
    void setRequestsInFlight(int count);
    int requestsInFlight() const { return maxInFlight_; }

    // While running, the status and live-data requests are the sampler's.
    bool ownsRequest(quint8 cmd) const;

    // The drive: tenths of a per cent (the slider's scale), or off. Sent at
    // once while sampling is idle, between the sampler's requests otherwise.
    void setDuty(quint16 tenths);
    void driveOff();
    // The cable switched the drive off by itself (it lost its power or the
    // ETM): nothing is sent, and a duty not yet sent is dropped.
    void driveLost();
    // Per cent; 0 while the drive is off.
    double dutyPercent() const { return driveOn_ ? duty_ / 10.0 : 0.0; }

    // A live-data reply. It is screened again here, at the time the cable
    // measured it: the link's screen judges by arrival, and a program that
    // was held up between two replies would let a corrupted block through
    // that the recorded times show as a jump. A block held back waits for
    // the next reply to confirm or refuse it.
    void liveDataArrived(const LiveDataBlock &block);
    void statusArrived();
    // The watchdog gave up on the outstanding reply.
    void replyMissing();

    // Nanoseconds from a monotonic clock; tests set their own.
    void setClock(std::function<qint64()> clock) { clock_ = std::move(clock); }
    // Seconds since the first of the current users claimed sampling.
    double elapsed() const;

  signals:
    void request(const valvora::Request &request);
    void sampled(const valvora::Sample &sample);
    // Live-data replies refused as values no module reports, while running.
    void repliesRefused(int count);
    void runningChanged(bool running);

  private:
    // An outstanding request, with when it was sent and the duty the cable
    // had then.
    struct Outstanding {
        quint8 cmd;
        qint64 sentNs;
        double duty;
    };

    void update();
    // Takes the oldest outstanding request of `cmd` as answered; nothing
    // when none was waiting for it.
    std::optional<Outstanding> matchReply(quint8 cmd);
    // Sends the pending duty once nothing is outstanding, then reads until
    // the allowed number is outstanding.
    void sendNext();
    void sendDutyIfPending();
    // Back to one request at a time for as long as sampling runs.
    void fallBack();
    void emitSample(Sample sample, qint64 ns);
    // When the cable measured the reply to a request sent at `sentNs`: as
    // the request arrived, or, behind others, once their replies had left.
    qint64 measuredAt(qint64 sentNs);

    QSet<const void *> users_;
    bool linkReady_ = false;
    bool running_ = false;
    QVector<Outstanding> awaited_; // oldest first
    qint64 lastMeasuredNs_ = -1;
    bool lateReplyPossible_ = false; // a reply was given up on since the last one came
    int maxInFlight_ = 1;
    int allowedInFlight_ = 1;    // maxInFlight_ once widened, until a reply goes astray
    bool widenAtStatus_ = false; // widen at the next status reply
    qint64 startNs_ = 0;
    qint64 lastStatusNs_ = 0;
    qint64 lastSampleNs_ = -1; // none yet on this time scale
    struct HeldSample {
        Sample sample;
        qint64 ns;
    };
    LiveDataScreen screen_;          // by measurement time, on this time scale
    std::optional<HeldSample> held_; // the screen's held block, as it was sampled
    quint16 duty_ = 0;
    bool driveOn_ = false;
    bool dutyPending_ = false;
    double dutySent_ = 0; // per cent, as last sent to the cable
    QTimer watchdog_;
    std::function<qint64()> clock_;
};

} // namespace valvora
