#pragma once

#include "composedline.h"
#include <QSet>

#include <QString>
#include <QtGlobal>

#include <optional>

namespace valvora
{

// What a USB-serial adapter does to short replies. Adapters of the FTDI kind
// hold received bytes until a USB packet of 62 has gathered or their latency
// timer (16 ms by default on Linux) runs out; a 20-byte live-data reply or a
// one-byte update acknowledgement then waits for the timer. The driver's
// low-latency mode sets that timer to 1 ms. Other adapters (CH340, CDC-ACM)
// have no such timer, and a pseudo-terminal refuses the request: neither is
// an error.
struct PortLatency {
    // Above this the timer slows the cable's short replies noticeably.
    static constexpr int highTimerMs = 2;

    QString port;
    bool asked = false;         // the low-latency request was made
    bool lowLatency = false;    // the driver reports the mode on
    QString refusal;            // why the request did not take, in the system's words
    std::optional<int> timerMs; // the adapter's latency timer, where it shows one

    // The adapter gathers what it receives under a timer (even at 1 ms a
    // 20-byte reply arrives in pieces): the sampler's reads fill its packets
    // better several at a time.
    bool hasTimer() const { return timerMs && *timerMs > 0; }
    // The timer stays high: replies wait for it.
    bool holdsReplies() const { return timerMs && *timerMs > highTimerMs; }
    // One paragraph for the port line, or empty when nothing is wrong.
    ComposedLine warningLine() const;
    QString warningText() const;
    // The mode and the timer, for the support log's line of this port.
    QString supportText() const;
};

// What QSerialPort::handle() gives on each platform.
#ifdef Q_OS_WIN
using PortHandle = void *;
#else
using PortHandle = int;
#endif

// Where Linux shows the tty devices and their drivers' settings.
QString defaultSysfsTtyRoot();

// The adapter's latency timer of the tty at `path` (a link is followed to
// its device), from <sysfsRoot>/<name>/device/latency_timer; none when the
// adapter has no such timer.
std::optional<int> readLatencyTimer(const QString &path,
                                    const QString &sysfsRoot = defaultSysfsTtyRoot());

// Asks the driver of the open tty `handle` for low-latency mode, reads back
// whether it took and reads the adapter's timer. Changes nothing else on the
// port and never fails; where the platform has no such request the answer is
// "not asked".
PortLatency lowerLatency(PortHandle handle, const QString &path,
                         const QString &sysfsRoot = defaultSysfsTtyRoot());

// The port line says a port's high timer once: discovery opens the same
// port again and again, and the line is not to flash up every time.
class LatencyNotices
{
  public:
    // The warning when it is due and was not given for this port yet.
    ComposedLine takeWarning(const PortLatency &latency);

  private:
    QSet<QString> told_;
};

} // namespace valvora
