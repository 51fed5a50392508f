#pragma once

#include "commcycle.h"
#include "discovery.h"
#include "firmwaretransfer.h"
#include "frame.h"
#include "framelog.h"
#include "linkloss.h"
#include "lowlatency.h"
#include "plausibility.h"
#include "replies.h"
#include "runorigin.h"

#include <QElapsedTimer>
#include <QMap>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

struct LinkSessionProbe; // tests reach the link's state through it

namespace valvora
{

class FlashCoordinator;
class Port;
class PortEnumerator;
class Sampler;

// What the cable's replies have said, as the link holds it between them.
// The names are the ones the program has always used for these values.
struct LinkState {
    bool connected = false;
    QString connectedPortName;
    CableSerial serialNumber{};
    bool serialNumberSeen = false;
    std::optional<quint8> cableType;
    qint16 cableStatus = 0;
    std::optional<quint16> battery; // hundredths of a volt; none since the cable came
    bool etmConnected = false;
    quint16 etmStatus = 0;
    QString hwPartText;
    QString diagSwPartText;
    QString swPart1Text;
    QString swPart2Text;
    QString etmSerialText;
    // As the boot loader told them during a write; empty until then.
    QString bootLoaderText;
    QString chipIdText;
    LiveDataBlock liveData{};
    bool etmStatusFresh = true; // false from the ETM's loss to its next status
    bool liveDataFresh = true;  // false from the ETM's loss to its next live data
    quint16 fileCount = 0;
    quint16 fileIndex = 0;
    quint8 chipIdReceived = 0;
    quint8 writeDone = 0;
    // The firmware transfer's inputs: the cable's answers and the user's start.
    quint16 updateFactor1 = 0;
    quint16 updateFactor2 = 0;
    qint16 updateHeaderStatus = 0;
    qint16 updateBlockStatus = 0;
    quint8 updateStartRequested = 0;
};

// The conversation with one interface cable, for any front end: it finds the
// cable, owns the port, cuts and decodes every reply, keeps what the replies
// say, runs the communication cycle and the sampler, and follows the link
// being lost. Front ends show what its signals report and hand it the
// user's actions; none of them opens a port or decodes a reply.
class LinkSession : public QObject
{
    Q_OBJECT

  public:
    using PortFactory = std::function<std::unique_ptr<Port>(const QString &path)>;
    using PortList = std::function<QStringList()>;
    using Clock = std::chrono::milliseconds;

    // With no factory or list, the system's serial ports (or VALVORA_PORTS).
    explicit LinkSession(QObject *parent = nullptr, PortFactory factory = {}, PortList ports = {});
    ~LinkSession() override;

    const LinkState &state() const { return state_; }
    Sampler *sampler() const { return sampler_; }
    FlashCoordinator *flash() const { return flash_.get(); }
    PortEnumerator *enumerator() const { return enumerator_; }
    const CommCycle &cycle() const { return cycle_; }
    const Discovery &discovery() const { return discovery_; }
    // What the status bar says of the cable found: its serial number, or
    // unknown while it has not come.
    ComposedLine connectedLine() const;
    Clock now() const { return Clock(uptime_.elapsed()) + clockShift_; }

    // The ETM answers in normal mode and all three identification replies
    // have come since it did.
    bool etmIdentified() const;
    // Where a run's data comes from, as of now.
    RunOrigin origin() const;
    // The firmware transfer reads the cable's answers where the link keeps them.
    TransferInputs transferInputs();

    // --- actions ----------------------------------------------------------------
    // Forgets the link and searches the ports afresh.
    void restartDiscovery();
    // F5 or a click on the status bar.
    void searchRequested();
    // The view the user looks at decides what the cycle polls.
    void setShownTab(int tab) { shownTab_ = tab; }
    void send(const Request &request);
    void send(quint8 cmd) { send(plainRequest(cmd)); }
    // The firmware update: the cable is asked into update mode, and left.
    void requestUpdateMode();
    void requestUpdateStart() { state_.updateStartRequested = 1; }
    void leaveUpdateMode();
    // On the way out: the drive off when this program switched it on, unless
    // a flash write or a firmware update runs.
    void switchDriveOffOnExit(bool updateRunning);
    // Stops every schedule and lets what is queued leave, waiting at most
    // `flushMs`: the session says nothing more.
    void close(int flushMs);
    // Bytes as the port delivers them; the scripted ports of tests use it too.
    void receive(const QByteArray &bytes);

    // --- what the support log tells -------------------------------------------
    const FrameLog &frameLog() const { return frameLog_; }
    // For the support log: every info line with its time, and the cable and
    // the ETM coming and going.
    const TimedLog &messageLog() const { return messageLog_; }
    const TimedLog &connectionLog() const { return connectionLog_; }
    // "<path>: <what the last open of it gave>", for every present port.
    QStringList portLines() const;
    QStringList ports() const;

  signals:
    // Discovery begins again: a transfer or dialog that needs the link ends.
    void discoveryRestarting();
    void searchStarted(int portCount);
    void cableFound();
    // The serial number, unknown when the cable was found, came later.
    void cableSerialFound();
    void noCableFound();
    // The cable's port went away while connected.
    void cableRemoved();
    // A port would not open; `text` says why, for the user.
    void portProblem(const valvora::ComposedLine &text);
    void portProblemCleared();

    void cableStatusReceived(const valvora::CableStatusReply &reply);
    // After a status reply has been applied (etmConnected and the mode).
    void statusApplied();
    void etmLost();
    // One of the three identification replies (its request code).
    void identificationReceived(quint8 cmd);
    // A live-data block that the hardware could have reported has become
    // the link's liveData.
    void liveDataReceived();
    void infoLine(const QString &line);
    // An information line with values: the window shows it in the user's
    // language, the support log keeps its English.
    void composedInfoLine(const valvora::ComposedLine &line);
    // The cycle's view step for the tab shown.
    void statusViewDue();
    void liveDataViewDue();
    void fileLabelChanged(const valvora::ComposedLine &text);

    void updateModeEntered();
    void updateBlockAnswered();

  private:
    class Cycle;
    class Finder;
    friend class FlashCoordinator;
    friend struct ::LinkSessionProbe;

    void discoveryTick();
    void cycleTick();
    bool openPort(const QString &path);
    void releasePort();
    void onReadyRead();
    void onPortFailed();
    void onPortsChanged();
    void followLinkLoss();
    void actOnLinkLoss(LinkLossPolicy::Action action);
    void dispatch();
    void applyCableStatus();
    void applyStatusByte();
    void applyIdentification();
    void applyLiveData();
    // now(), finer: replies come milliseconds apart.
    double nowSeconds() const;
    void clearEtmValues();
    void noteFrame(FrameLog::Direction direction, const QByteArray &frame);
    void noteCableGone(const QString &how);
    void notePortOpen(const QString &path, bool opened);
    void noteCablePort(const PortLatency &latency);
    void updateSamplerLink();
    void writeFrame(quint8 cmd, const quint8 *data, int len);

    PortFactory portFactory_;
    PortList portList_;
    PortEnumerator *enumerator_ = nullptr;
    std::unique_ptr<Port> port_;
    FrameReader rxBuffer_{replyLead};
    Packet packet_;
    LinkState state_;
    quint8 identified_ = 0; // bits of the identification replies seen
    LiveDataScreen screen_;
    int shownTab_ = infoTab;

    QStringList candidates_;
    Discovery discovery_;
    QTimer detectTimer_;
    CommCycle cycle_;
    QTimer commTimer_;
    LinkLossPolicy linkLoss_;
    QTimer linkLossTimer_;
    QElapsedTimer uptime_;
    // Moved on by front ends that step the session without waiting (the fuzz
    // target), so the flash jobs' stall rules and the link-loss waits still run.
    Clock clockShift_{0};

    Sampler *sampler_ = nullptr;
    std::unique_ptr<FlashCoordinator> flash_;
    FrameLog frameLog_;
    TimedLog messageLog_;
    TimedLog connectionLog_;
    bool etmNoted_ = false; // the connection log's last word on the ETM: connected
    QMap<QString, QString> portResults_;
    QMap<QString, QString> portLatencies_;
    LatencyNotices latencyNotices_;
    bool driveSwitchedOn_ = false; // a duty was sent since the last drive-off
    bool enumeratorJoined_ = false;
};

} // namespace valvora
