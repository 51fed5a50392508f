#include "linksession.h"

#include "commands.h"
#include "flashcoordinator.h"
#include "port.h"
#include "portdiagnosis.h"
#include "portenumerator.h"
#include "sampler.h"
#include "serialport.h"
#include "statusbyte.h"

#include <QFileInfo>

#include <algorithm>

namespace valvora
{

namespace
{
// The exit notice and the drive-off are the last frames before the port
// closes; give the queue this long to drain, since a close drops the rest.
constexpr int lastFrameFlushMs = 200;
constexpr quint8 allIdentified = 0x07;
} // namespace

// The discovery machine acting on this link.
class LinkSession::Finder final : public DiscoveryHost
{
  public:
    explicit Finder(LinkSession &session) : s(session) {}

    bool cableAnswered() const override { return s.state_.connected; }
    void clearConnected() override
    {
        if (s.state_.connected)
            s.noteCableGone(QStringLiteral("disconnected"));
        s.state_.connected = false;
        s.state_.serialNumberSeen = false;
    }
    bool serialAnswered() const override { return s.state_.serialNumberSeen; }
    bool openPort(const QString &path) override { return s.openPort(path); }
    void releasePort() override { s.releasePort(); }
    void sendRequest(quint8 cmd) override { s.send(cmd); }
    void searchStarted(quint8 portCount) override { emit s.searchStarted(portCount); }
    void cableFound() override { emit s.cableFound(); }
    void serialNumberFound() override { emit s.cableSerialFound(); }
    void noCableFound() override
    {
        // What the last cable said stands for no cable at all.
        s.state_.battery.reset();
        s.clearEtmValues();
        s.flash_->noCableFound();
        emit s.noCableFound();
    }
    void startCommCycle(std::chrono::milliseconds interval) override
    {
        s.commTimer_.start(interval);
    }
    void stopDetection() override { s.detectTimer_.stop(); }

  private:
    LinkSession &s;
};

// The communication cycle acting on this link.
class LinkSession::Cycle final : public CommCycleHost
{
  public:
    explicit Cycle(LinkSession &session) : s(session), st(session.state_), f(*session.flash_) {}

    bool connected() const override { return st.connected; }
    qint16 cableStatus() const override { return st.cableStatus; }
    bool etmConnected() const override { return st.etmConnected; }
    int currentTab() const override { return s.shownTab_; }
    quint16 fileCount() const override { return st.fileCount; }
    void setFileCount(quint16 count) override { st.fileCount = count; }
    quint16 fileIndex() const override { return st.fileIndex; }
    void setFileIndex(quint16 index) override { st.fileIndex = index; }
    bool chipIdReceived() const override { return st.chipIdReceived; }
    void clearChipIdReceived() override { st.chipIdReceived = 0; }
    bool writeDone() const override { return st.writeDone; }
    bool writeStartAllowed() const override { return f.job().writeStartAllowed(); }
    void clearWriteDone() override { st.writeDone = 0; }
    int progress() const override { return f.progress().value(); }
    void setProgress(int value) override { f.setProgressValue(value); }

    // While the sampler runs, the status and live-data requests are its own.
    void send(const Request &request) override
    {
        if (!s.sampler_->ownsRequest(request.cmd))
            s.send(request);
    }
    void setInterval(std::chrono::milliseconds interval) override
    {
        s.commTimer_.setInterval(interval);
    }
    void refreshStatusView() override { emit s.statusViewDue(); }
    void refreshLiveDataView() override { emit s.liveDataViewDue(); }
    void warningAccepted() override { f.warningAccepted(); }
    void setFileLabel(const ComposedLine &text) override { emit s.fileLabelChanged(text); }
    void clearFileInfo() override { f.clearFileInfo(); }
    void appendInfo(const QString &line) override { emit s.infoLine(line); }
    void fileInfoAsked(quint16 index) override { f.fileInfoAsked(index); }
    void fileInfoPass(quint16 index) override { f.fileInfoPass(index); }

  private:
    LinkSession &s;
    LinkState &st;
    FlashCoordinator &f;
};

LinkSession::LinkSession(QObject *parent, PortFactory factory, PortList ports)
    : QObject(parent), portFactory_(std::move(factory)), portList_(std::move(ports)),
      sampler_(new Sampler(this)), flash_(std::make_unique<FlashCoordinator>(*this))
{
    if (!portFactory_)
        portFactory_ = [](const QString &path) { return std::make_unique<SerialPort>(path); };
    if (!portList_) {
        enumerator_ = new PortEnumerator(this);
        enumerator_->setUpNotifications();
        portList_ = [this] { return enumerator_->ports(); };
    }
    uptime_.start();
    detectTimer_.setInterval(Discovery::tickInterval);
    connect(&detectTimer_, &QTimer::timeout, this, &LinkSession::discoveryTick);
    connect(&commTimer_, &QTimer::timeout, this, &LinkSession::cycleTick);
    linkLossTimer_.setInterval(Discovery::tickInterval);
    connect(&linkLossTimer_, &QTimer::timeout, this, &LinkSession::followLinkLoss);
    connect(sampler_, &Sampler::request, this, [this](const Request &r) { send(r); });
    // Whoever shows the lines, the support log has them with their times.
    connect(this, &LinkSession::infoLine, this,
            [this](const QString &line) { messageLog_.add(line); });
    connect(this, &LinkSession::composedInfoLine, this,
            [this](const ComposedLine &line) { messageLog_.add(line.english()); });
}

LinkSession::~LinkSession()
{
    // The sampler's last words (a drive-off) must not reach a port being torn down.
    sampler_->disconnect(this);
    port_.reset();
}

QStringList LinkSession::ports() const
{
    return portList_();
}

QStringList LinkSession::portLines() const
{
    QStringList lines;
    for (const QString &path : ports()) {
        QString line =
            path + QStringLiteral(": ") + portResults_.value(path, QStringLiteral("not tried"));
        if (state_.connected && path == state_.connectedPortName)
            line += QStringLiteral("; the cable answered here");
        if (portLatencies_.contains(path))
            line += QStringLiteral("; ") + portLatencies_.value(path);
        lines << line;
    }
    return lines;
}

bool LinkSession::etmIdentified() const
{
    return state_.etmConnected &&
           (state_.cableStatus & StatusBit::modeMask) == StatusBit::etmConnected &&
           identified_ == allIdentified;
}

RunOrigin LinkSession::origin() const
{
    RunOrigin o;
    o.programVersion = QStringLiteral(VALVORA_VERSION);
    // What the cable said, never a value left from before it did.
    if (state_.serialNumberSeen)
        o.cableSerial = hexText(state_.serialNumber.data(), int(state_.serialNumber.size()));
    else if (state_.connected)
        o.cableSerial = Discovery::unknownSerialText;
    o.etmParts = etmPartsText(state_.hwPartText, state_.swPart1Text, state_.swPart2Text);
    o.etmSerial = state_.etmSerialText;
    o.start = QDateTime::currentDateTime();
    return o;
}

ComposedLine LinkSession::connectedLine() const
{
    return Discovery::connectedLine(state_.serialNumberSeen ? std::optional(state_.serialNumber)
                                                            : std::nullopt);
}

TransferInputs LinkSession::transferInputs()
{
    return {state_.updateFactor1, state_.updateFactor2, state_.updateHeaderStatus,
            state_.updateBlockStatus, state_.updateStartRequested};
}

// --- discovery and the loss of the link ------------------------------------------

void LinkSession::restartDiscovery()
{
    emit discoveryRestarting();
    identified_ = 0;
    state_.serialNumberSeen = false;
    screen_.reset();
    candidates_ = ports();
    flash_->linkChanged();
    discovery_.restart();
    detectTimer_.start(Discovery::tickInterval);
    // Joined only after the first search has started, so notices raised while
    // the enumerator was being set up do not start a second one.
    if (enumerator_ && !enumeratorJoined_) {
        enumeratorJoined_ = true;
        connect(enumerator_, &PortEnumerator::deviceDiscovered, this, &LinkSession::onPortsChanged);
        connect(enumerator_, &PortEnumerator::deviceRemoved, this, &LinkSession::onPortsChanged);
    }
}

void LinkSession::discoveryTick()
{
    Finder finder(*this);
    discovery_.step(finder, candidates_);
    // A step may wait for an answer to what it just sent, so the next tick
    // counts from now. Left alone, a slow open eats into the wait, and after
    // a late tick Qt fires the next one early to keep its schedule: the probe
    // could then be checked a few milliseconds after it went out.
    if (detectTimer_.isActive())
        detectTimer_.start();
}

void LinkSession::onPortsChanged()
{
    const bool listed = state_.connected && ports().contains(state_.connectedPortName);
    actOnLinkLoss(
        linkLoss_.portsChanged(state_.connected, state_.connectedPortName, listed, now()));
}

void LinkSession::actOnLinkLoss(LinkLossPolicy::Action action)
{
    switch (action) {
    case LinkLossPolicy::Action::Restart:
        restartDiscovery();
        break;
    case LinkLossPolicy::Action::ShowRemoved:
        noteCableGone(QStringLiteral("unplugged"));
        state_.connected = false;
        identified_ = 0;
        // The ETM went with the cable.
        clearEtmValues();
        // Closed, not dropped: this may run inside the port's own signal.
        if (port_)
            port_->close();
        updateSamplerLink();
        emit cableRemoved();
        flash_->cableLost();
        break;
    case LinkLossPolicy::Action::None:
        break;
    }
    if (linkLoss_.watching() && !linkLossTimer_.isActive())
        linkLossTimer_.start();
}

void LinkSession::followLinkLoss()
{
    const bool exists = QFileInfo::exists(linkLoss_.watchedPath());
    actOnLinkLoss(linkLoss_.tick(now(), exists, state_.connected, detectTimer_.isActive()));
    if (!linkLoss_.watching())
        linkLossTimer_.stop();
}

void LinkSession::searchRequested()
{
    actOnLinkLoss(linkLoss_.userAsked(state_.connected, detectTimer_.isActive()));
}

// --- the port --------------------------------------------------------------------

bool LinkSession::openPort(const QString &path)
{
    // The tail of a frame torn off by the last line's end must not swallow
    // the first answers on this one.
    rxBuffer_ = FrameReader(replyLead);
    port_ = portFactory_(path);
    const bool opened = port_->open();
    notePortOpen(path, opened);
    if (!opened)
        return false;
    connect(port_.get(), &Port::readyRead, this, &LinkSession::onReadyRead);
    connect(port_.get(), &Port::failed, this, &LinkSession::onPortFailed);
    return true;
}

// Only ever called from a discovery tick or the destructor, never from one of
// the port's own signals, so the object can go at once.
void LinkSession::releasePort()
{
    port_.reset();
}

// The port has closed itself after a fatal error: the device vanished or the
// far end hung up. For the cable that is the cable going away. A probe that
// fails is left to discovery, which finds no answer and moves on.
void LinkSession::onPortFailed()
{
    actOnLinkLoss(linkLoss_.portFailed(state_.connected, state_.connectedPortName, now()));
}

void LinkSession::notePortOpen(const QString &path, bool opened)
{
    if (opened) {
        portResults_[path] = QStringLiteral("opened");
        portLatencies_[path] = port_->latency().supportText();
        return;
    }
    portLatencies_.remove(path);
    const ComposedLine problem = diagnosePort(path).line();
    const QString text = problem.english();
    portResults_[path] = text.isEmpty() ? QStringLiteral("could not be opened") : text;
    if (!text.isEmpty())
        emit portProblem(problem);
}

// An adapter that holds short replies for its latency timer slows every
// exchange: the user is told once, and the sampler keeps several read
// requests in flight so that the adapter's packets fill instead of waiting.
void LinkSession::noteCablePort(const PortLatency &latency)
{
    sampler_->setRequestsInFlight(latency.hasTimer() ? Sampler::maxRequestsInFlight : 1);
    const ComposedLine warning = latencyNotices_.takeWarning(latency);
    if (!warning.english().isEmpty())
        emit portProblem(warning);
}

void LinkSession::send(const Request &request)
{
    const int len = std::min(int(request.data.size()), maxFrameData);
    writeFrame(request.cmd, reinterpret_cast<const quint8 *>(request.data.constData()), len);
}

void LinkSession::writeFrame(quint8 cmd, const quint8 *data, int len)
{
    if (!port_ || !port_->isOpen())
        return;
    const QByteArray frame = encodeFrame(requestLead, cmd, data, len);
    port_->write(frame);
    noteFrame(FrameLog::Direction::Sent, frame);
    if (cmd == Cmd::setPwmDuty)
        driveSwitchedOn_ = len > 0;
}

void LinkSession::onReadyRead()
{
    receive((port_ && port_->isOpen()) ? port_->readAll() : QByteArray());
}

void LinkSession::receive(const QByteArray &bytes)
{
    rxBuffer_.feed(bytes, packet_, [this] {
        noteFrame(FrameLog::Direction::Received, encodeFrame(replyLead, packet_));
        dispatch();
    });
}

void LinkSession::noteFrame(FrameLog::Direction direction, const QByteArray &frame)
{
    frameLog_.add(direction, frame);
}

// --- the communication cycle -------------------------------------------------------

void LinkSession::cycleTick()
{
    Cycle host(*this);
    cycle_.step(host);
    flash_->tick();
    updateSamplerLink();
}

// The sampler may run once an identified ETM answers in normal mode and the
// cycle has reached its polling loop; a change of mode hands the link back.
void LinkSession::updateSamplerLink()
{
    const quint8 step = cycle_.commStep();
    const bool polling = step >= CommCycle::liveDataStep && step <= CommCycle::readStep;
    sampler_->setLinkReady(state_.connected && state_.etmConnected &&
                           (state_.cableStatus & StatusBit::modeMask) == StatusBit::etmConnected &&
                           cycle_.lastMode() == StatusBit::etmConnected && polling);
}

// --- replies -----------------------------------------------------------------------

// Every reply the cable sends passes here. Replies too short for the fields
// their handler reads, of a wrong exact length or of an unknown code are
// dropped before any handler sees them, so each handler reads its fixed
// positions safely.
void LinkSession::dispatch()
{
    if (!replyAccepted(packet_.cmd, packet_.len))
        return;
    switch (packet_.cmd) {
    case Cmd::identificationProbe:
        if (!state_.connected)
            connectionLog_.add(
                QStringLiteral("cable connected on %1").arg(port_ ? port_->portName() : QString()));
        state_.connected = true;
        state_.connectedPortName = port_ ? port_->portName() : QString();
        emit portProblemCleared();
        if (port_)
            noteCablePort(port_->latency());
        break;
    case Cmd::updateModeRequest:
        // The transfer takes the link over from the cycle.
        commTimer_.stop();
        emit updateModeEntered();
        break;
    case Cmd::updateSizeRequest:
        state_.updateFactor1 = littleEndian16(packet_, 0);
        state_.updateFactor2 = littleEndian16(packet_, 2);
        break;
    case Cmd::updateHeaderRequest:
        state_.updateHeaderStatus = decodeStatusByte(packet_.data[0]);
        break;
    case Cmd::updateBlockRequest:
        state_.updateBlockStatus = decodeStatusByte(packet_.data[0]);
        emit updateBlockAnswered();
        break;
    case Cmd::cableStatusRequest:
        applyCableStatus();
        break;
    case Cmd::etmIdent1Request:
    case Cmd::etmIdent2Request:
    case Cmd::etmIdent3Request:
        applyIdentification();
        break;
    case Cmd::liveDataRequest:
        applyLiveData();
        break;
    case Cmd::fileCountRequest:
        flash_->fileCountReply(packet_);
        break;
    case Cmd::fileInfoRequest:
        flash_->fileInfoReply(packet_);
        break;
    case Cmd::readProgressRequest:
        flash_->readProgressReply(packet_);
        break;
    case Cmd::bootVersionRequest:
        flash_->bootVersionReply(packet_);
        break;
    case Cmd::chipIdRequest:
        flash_->chipIdReply(packet_);
        break;
    case Cmd::writeProgressRequest:
        flash_->writeProgressReply(packet_);
        break;
    case Cmd::cableSerialRequest:
        state_.serialNumber = decodeCableSerial(packet_);
        state_.serialNumberSeen = true;
        break;
    default:
        break;
    }
}

void LinkSession::applyCableStatus()
{
    const CableStatusReply reply = decodeCableStatusReply(packet_);
    state_.cableType = reply.cableType;
    state_.cableStatus = reply.cableStatus;
    state_.battery = reply.battery;
    state_.etmStatus = reply.etmStatus;
    emit cableStatusReceived(reply);
    flash_->batteryReading(reply.battery);
    applyStatusByte();
    sampler_->statusArrived();
}

void LinkSession::applyStatusByte()
{
    const bool etmAnswers = statusByteView(state_.cableStatus).etmConnected;
    if (state_.etmConnected && !etmAnswers) {
        clearEtmValues();
        emit etmLost();
    }
    if (etmAnswers != etmNoted_) {
        connectionLog_.add(etmAnswers ? QStringLiteral("ETM connected")
                                      : QStringLiteral("ETM disconnected"));
        etmNoted_ = etmAnswers;
    }
    // This reply's fault word belongs to the ETM it reports.
    if (etmAnswers)
        state_.etmStatusFresh = true;
    else
        identified_ = 0;
    state_.etmConnected = etmAnswers;
    updateSamplerLink();
    emit statusApplied();
    flash_->statusSeen();
}

void LinkSession::applyIdentification()
{
    switch (packet_.cmd) {
    case Cmd::etmIdent1Request: {
        const EtmIdent1 ident = decodeEtmIdent1(packet_);
        state_.hwPartText = ident.hwPartText;
        state_.diagSwPartText = ident.diagSwPartText;
        identified_ |= 0x01;
        break;
    }
    case Cmd::etmIdent2Request: {
        const EtmIdent2 ident = decodeEtmIdent2(packet_);
        state_.swPart1Text = ident.swPart1Text;
        state_.swPart2Text = ident.swPart2Text;
        identified_ |= 0x02;
        flash_->identificationSeen();
        break;
    }
    default:
        state_.etmSerialText = decodeEtmSerial(packet_);
        identified_ |= 0x04;
        break;
    }
    emit identificationReceived(packet_.cmd);
}

// Values no module reports are neither kept nor shown nor sampled; the
// sampler still learns that its request was answered.
void LinkSession::applyLiveData()
{
    const LiveDataBlock block = decodeLiveData(packet_);
    const ScreenOutcome outcome = screen_.screen(block, nowSeconds());
    const bool taken = outcome.block == ScreenOutcome::Block::Taken;
    if (taken) {
        state_.liveData = block;
        state_.liveDataFresh = true;
    }
    sampler_->liveDataArrived(block);
    if (taken)
        emit liveDataReceived();
}

double LinkSession::nowSeconds() const
{
    return uptime_.nsecsElapsed() / 1e9 + clockShift_.count() / 1e3;
}

// The ETM goes with the cable: after it comes back, the ETM's answer is
// noted as a new arrival.
void LinkSession::noteCableGone(const QString &how)
{
    connectionLog_.add(QStringLiteral("cable %1 from %2").arg(how, state_.connectedPortName));
    etmNoted_ = false;
}

// Values of an ETM that is gone are not shown as if they were live. The
// cable switches the drive off when it loses the ETM or its own power, so a
// duty commanded before is no longer in force.
void LinkSession::clearEtmValues()
{
    state_.etmStatusFresh = false;
    state_.liveDataFresh = false;
    state_.bootLoaderText.clear();
    state_.chipIdText.clear();
    screen_.reset();
    sampler_->driveLost();
}

// --- the firmware update and the way out ---------------------------------------------

void LinkSession::requestUpdateMode()
{
    if (state_.connected)
        send(Cmd::updateModeRequest);
}

void LinkSession::leaveUpdateMode()
{
    if (state_.connected) {
        send(Cmd::updateExitNotice);
        if (port_ && port_->isOpen()) {
            port_->flush(lastFrameFlushMs);
            port_->close();
        }
    }
    restartDiscovery();
}

void LinkSession::close(int flushMs)
{
    detectTimer_.stop();
    commTimer_.stop();
    linkLossTimer_.stop();
    sampler_->setLinkReady(false);
    if (port_ && port_->isOpen())
        port_->flush(flushMs);
}

// A plate left driven draws current after the program has gone and stands
// where the next start's control does not show it. Not during a flash write
// or a firmware update: the cable answers nothing else then, and a stray
// frame must not disturb them.
void LinkSession::switchDriveOffOnExit(bool updateRunning)
{
    const bool writing = (state_.cableStatus & StatusBit::bootMode) || updateRunning;
    if (!driveSwitchedOn_ || !state_.connected || writing || !port_ || !port_->isOpen())
        return;
    send(pwmOffRequest());
    port_->flush(lastFrameFlushMs);
}

} // namespace valvora
