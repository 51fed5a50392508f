#include "headlessthrottletest.h"

#include "commands.h"
#include "replies.h"
#include "serialport.h"
#include "statusbyte.h"
#include "throttlerun.h"

#include <QDateTime>

using namespace valvora;

namespace
{
// Time for the last drive-off to leave before the port closes.
constexpr int driveOffFlushMs = 500;
// A cable search that found nothing tries again after this long.
constexpr int researchMs = 1000;
} // namespace

HeadlessThrottleTest::HeadlessThrottleTest(const ThrottleLimits &limits, const QString &reportPath,
                                           QObject *parent)
    : QObject(parent), limits_(limits), reportPath_(reportPath)
{
    detectTimer_.setInterval(Discovery::tickInterval);
    connect(&detectTimer_, &QTimer::timeout, this, &HeadlessThrottleTest::discoveryTick);
    identifyTimer_.setInterval(Discovery::tickInterval);
    connect(&identifyTimer_, &QTimer::timeout, this, &HeadlessThrottleTest::identifyTick);
    searchTimer_.setSingleShot(true);
    searchTimer_.setInterval(searchLimit);
    connect(&searchTimer_, &QTimer::timeout, this, &HeadlessThrottleTest::giveUp);
    connect(&sampler_, &Sampler::request, this, [this](const Request &r) {
        send(encodeFrame(requestLead, r.cmd, reinterpret_cast<const quint8 *>(r.data.constData()),
                         r.data.size()));
    });
}

HeadlessThrottleTest::~HeadlessThrottleTest()
{
    delete run_;
}

void HeadlessThrottleTest::start()
{
    searchTimer_.start();
    ports_ = enumerator_.ports();
    discovery_.restart();
    detectTimer_.start();
}

void HeadlessThrottleTest::discoveryTick()
{
    discovery_.step(*this, ports_);
    if (discovery_.detectState() == Discovery::NoCable) {
        // The cable may still be on its way (plugged in, a pty coming up).
        QTimer::singleShot(researchMs, this, [this] {
            if (!finished_ && !connected_) {
                ports_ = enumerator_.ports();
                discovery_.restart();
                detectTimer_.start();
            }
        });
    }
}

bool HeadlessThrottleTest::openPort(const QString &path)
{
    reader_ = FrameReader(replyLead);
    port_ = std::make_unique<SerialPort>(path);
    if (!port_->open())
        return false;
    connect(port_.get(), &SerialPort::readyRead, this, &HeadlessThrottleTest::onReadyRead);
    connect(port_.get(), &SerialPort::failed, this, &HeadlessThrottleTest::onPortFailed);
    return true;
}

void HeadlessThrottleTest::releasePort()
{
    port_.reset();
}

void HeadlessThrottleTest::sendRequest(quint8 cmd)
{
    send(encodeFrame(requestLead, cmd, nullptr, 0));
}

void HeadlessThrottleTest::send(const QByteArray &frame)
{
    if (port_ && port_->isOpen())
        port_->write(frame);
}

void HeadlessThrottleTest::startCommCycle(std::chrono::milliseconds)
{
    identifyTimer_.start();
}

// Before the run: the cable's status until it shows an ETM in normal mode,
// then the ETM's identification, one request a tick.
void HeadlessThrottleTest::identifyTick()
{
    quint8 cmd = Cmd::cableStatusRequest;
    if (etmPresent_ && !ident1_)
        cmd = Cmd::etmIdent1Request;
    else if (etmPresent_ && !ident2_)
        cmd = Cmd::etmIdent2Request;
    else if (etmPresent_ && !ident3_)
        cmd = Cmd::etmIdent3Request;
    else if (etmPresent_) {
        startRun();
        return;
    }
    sendRequest(cmd);
}

void HeadlessThrottleTest::onReadyRead()
{
    const QByteArray bytes = (port_ && port_->isOpen()) ? port_->readAll() : QByteArray();
    reader_.feed(bytes, packet_, [this] { onReply(); });
}

void HeadlessThrottleTest::onReply()
{
    if (!replyAccepted(packet_.cmd, packet_.len))
        return;
    switch (packet_.cmd) {
    case Cmd::identificationProbe:
        connected_ = true;
        break;
    case Cmd::cableSerialRequest:
        cableSerial_ = decodeCableSerial(packet_);
        break;
    case Cmd::cableStatusRequest: {
        const CableStatusReply reply = decodeCableStatusReply(packet_);
        battery_ = reply.battery;
        const bool present = (reply.cableStatus & StatusBit::modeMask) == StatusBit::etmConnected;
        if (etmPresent_ && !present && run_)
            run_->linkLost(QStringLiteral("the ETM was disconnected"));
        if (!present)
            ident1_ = ident2_ = ident3_ = false;
        etmPresent_ = present;
        sampler_.setLinkReady(present && run_);
        sampler_.statusArrived();
        break;
    }
    case Cmd::etmIdent1Request:
        hwPart_ = decodeEtmIdent1(packet_).hwPartText;
        ident1_ = true;
        break;
    case Cmd::etmIdent2Request: {
        const EtmIdent2 ident = decodeEtmIdent2(packet_);
        swPart1_ = ident.swPart1Text;
        swPart2_ = ident.swPart2Text;
        ident2_ = true;
        break;
    }
    case Cmd::etmIdent3Request:
        etmSerial_ = decodeEtmSerial(packet_);
        ident3_ = true;
        break;
    case Cmd::liveDataRequest:
        sampler_.liveDataArrived(decodeLiveData(packet_));
        break;
    default:
        break;
    }
}

void HeadlessThrottleTest::onPortFailed()
{
    // The port closed itself; the object goes later, outside its signal.
    sampler_.setLinkReady(false);
    if (run_) {
        run_->linkLost(QStringLiteral("the cable was unplugged"));
        return;
    }
    if (connected_) {
        // Lost before the run began: search again while time is left.
        connected_ = false;
        etmPresent_ = false;
        identifyTimer_.stop();
        QTimer::singleShot(0, this, [this] {
            if (finished_)
                return;
            ports_ = enumerator_.ports();
            discovery_.restart();
            detectTimer_.start();
        });
    }
}

void HeadlessThrottleTest::startRun()
{
    identifyTimer_.stop();
    searchTimer_.stop();
    ReportHeader header;
    header.etmIdentification = etmPartsText(hwPart_, swPart1_, swPart2_);
    header.etmSerial = etmSerial_;
    header.cableSerial = hexText(cableSerial_.data(), int(cableSerial_.size()));
    header.started = QDateTime::currentDateTime();
    header.programVersion = QStringLiteral(VALVORA_VERSION);

    run_ = new ThrottleRun(&sampler_, limits_, this);
    run_->saveAs(reportPath_);
    connect(run_, &ThrottleRun::ended, this,
            [this](const QStringList &lines, int status, const QString &note, const QString &pdf,
                   const QString &csv, const QString &error) {
                QStringList err;
                if (!note.isEmpty())
                    err << QStringLiteral("not tested to the end: %1").arg(note);
                if (error.isEmpty())
                    err << QStringLiteral("report %1, samples %2").arg(pdf, csv);
                else
                    err << QStringLiteral("report not written: %1").arg(error);
                finish(error.isEmpty() ? status : reportFailedStatus, lines, err);
            });
    sampler_.setLinkReady(true);
    run_->start(header, battery_);
}

void HeadlessThrottleTest::giveUp()
{
    finish(notFoundStatus, {},
           {connected_ ? QStringLiteral("no identified ETM on the cable")
                       : QStringLiteral("no interface cable found")});
}

void HeadlessThrottleTest::finish(int status, const QStringList &out, const QStringList &err)
{
    if (finished_)
        return;
    finished_ = true;
    detectTimer_.stop();
    identifyTimer_.stop();
    searchTimer_.stop();
    sampler_.setLinkReady(false);
    if (port_ && port_->isOpen())
        port_->flush(driveOffFlushMs);
    emit done(status, out, err);
}
