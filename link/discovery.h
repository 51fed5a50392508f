#pragma once

#include "composedline.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <chrono>
#include <optional>

namespace valvora
{

// What the discovery machine asks of the link around it: the port, the
// answer flag that the reply dispatcher keeps, and the timers. What it finds
// is told in the link's own words; how it is shown is the front end's affair.
class DiscoveryHost
{
  public:
    virtual ~DiscoveryHost() = default;

    // Set by the reply dispatcher when the probe has been answered.
    virtual bool cableAnswered() const = 0;
    // Clears the answer, and the serial number with it.
    virtual void clearConnected() = 0;
    // The cable's serial number has come since its port was probed.
    virtual bool serialAnswered() const = 0;

    // Creates the port object for `path` and opens it; true when it is open
    // and wired for reception. A port that failed to open is still held.
    virtual bool openPort(const QString &path) = 0;
    // Closes and drops the port object held, if any.
    virtual void releasePort() = 0;
    virtual void sendRequest(quint8 cmd) = 0;

    // A search over `portCount` candidates has begun.
    virtual void searchStarted(quint8 portCount) = 0;
    // The cable answered; its serial number was asked for one tick ago.
    virtual void cableFound() = 0;
    // The serial number, not there when the cable was reported, has come.
    virtual void serialNumberFound() = 0;
    // No candidate answered.
    virtual void noCableFound() = 0;
    virtual void startCommCycle(std::chrono::milliseconds interval) = 0;
    virtual void stopDetection() = 0;
};

// Finds the cable by trying the candidate ports in turn: each is opened, sent
// the identification probe and given one tick to answer. The first that
// answers is the cable; its serial number is asked for, and a tick later,
// if the cable is still there, the connection is reported and the
// communication cycle takes over. A serial number that has not come by then
// (a noisy line) is asked for again on the next few ticks. One step per tick.
class Discovery
{
  public:
    enum State : int {
        Start = 0,
        Probe = 1,
        CheckAnswer = 2,
        ReportCable = 3,
        Settle1 = 4,
        Settle2 = 5,
        Done = 6,
        NoCable = 240,
    };

    static constexpr std::chrono::milliseconds tickInterval{100};
    static constexpr std::chrono::milliseconds firstCommInterval{50};
    // Asks for a serial number missing at the report, one a tick.
    static constexpr int serialReasks = 3;

    static const QString notConnectedText;
    static const QString unknownSerialText;

    // "Device connected ! Serial no.: " and the serial number in hex, or
    // "unknown" while it has not come.
    static ComposedLine connectedLine(const std::optional<std::array<quint8, 8>> &serial);
    static QString connectedText(const std::optional<std::array<quint8, 8>> &serial);

    // Back to the start; the next step counts the candidates afresh.
    void restart() { detectState_ = Start; }
    // One tick over the candidate list of the current run.
    void step(DiscoveryHost &host, const QStringList &portList);

    int detectState() const { return detectState_; }
    quint8 portIndex() const { return portIndex_; }
    quint8 portCount() const { return portCount_; }

  private:
    void nextCandidate(DiscoveryHost &host);
    // True once the serial number has come or been given up on.
    bool followSerial(DiscoveryHost &host);

    int detectState_ = Start;
    quint8 portIndex_ = 0;
    quint8 portCount_ = 0;
    bool serialPending_ = false; // reported as unknown, still asked for
    int serialAsks_ = 0;
};

} // namespace valvora
