#include "discovery.h"

#include "commandcodes.h"

#include <QByteArray>

namespace valvora
{

const QString Discovery::notConnectedText =
    QStringLiteral(QT_TRANSLATE_NOOP("Message", "Device not connected !"));
const QString Discovery::unknownSerialText = QStringLiteral("unknown");

ComposedLine Discovery::connectedLine(const std::optional<std::array<quint8, 8>> &serial)
{
    ComposedLine line{QT_TRANSLATE_NOOP("Message", "Device connected ! Serial no.: %1"), {}};
    if (!serial) {
        line.values << unknownSerialText;
        return line;
    }
    const QByteArray bytes(reinterpret_cast<const char *>(serial->data()), int(serial->size()));
    line.values << QString::fromLatin1(bytes.toHex());
    return line;
}

QString Discovery::connectedText(const std::optional<std::array<quint8, 8>> &serial)
{
    return connectedLine(serial).english();
}

void Discovery::step(DiscoveryHost &host, const QStringList &portList)
{
    switch (detectState_) {
    case Start:
        host.clearConnected();
        serialPending_ = false;
        portIndex_ = 0;
        // An 8-bit counter, like the index it bounds.
        portCount_ = quint8(portList.size());
        host.searchStarted(portCount_);
        detectState_ = portCount_ != 0 ? Probe : NoCable;
        break;
    case Probe:
        host.releasePort();
        // Only an answer to this probe counts: one that the port held before
        // delivered late must not make this candidate the cable.
        host.clearConnected();
        // A candidate that cannot be opened gets no probe and fails next tick.
        if (host.openPort(portList.value(portIndex_)))
            host.sendRequest(Cmd::identificationProbe);
        detectState_ = CheckAnswer;
        break;
    case CheckAnswer:
        if (host.cableAnswered()) {
            host.sendRequest(Cmd::cableSerialRequest);
            detectState_ = ReportCable;
        } else {
            nextCandidate(host);
        }
        break;
    case ReportCable:
        // The port may have failed since the answer, and the link forgotten
        // it: a cable that is gone is not reported, the search goes on.
        if (!host.cableAnswered()) {
            nextCandidate(host);
            break;
        }
        host.cableFound();
        serialPending_ = !host.serialAnswered();
        serialAsks_ = 0;
        host.startCommCycle(firstCommInterval);
        detectState_ = Settle1;
        break;
    case Settle1:
        followSerial(host);
        detectState_ = Settle2;
        break;
    case Settle2:
        followSerial(host);
        detectState_ = Done;
        break;
    case Done:
        // With the serial number there, as on a clean line, this stops at once.
        if (followSerial(host))
            host.stopDetection();
        break;
    case NoCable:
        host.noCableFound();
        host.stopDetection();
        break;
    default:
        break;
    }
}

bool Discovery::followSerial(DiscoveryHost &host)
{
    if (!serialPending_)
        return true;
    if (host.serialAnswered()) {
        serialPending_ = false;
        host.serialNumberFound();
        return true;
    }
    if (serialAsks_ == serialReasks) {
        serialPending_ = false; // it stays unknown
        return true;
    }
    ++serialAsks_;
    host.sendRequest(Cmd::cableSerialRequest);
    return false;
}

void Discovery::nextCandidate(DiscoveryHost &host)
{
    host.releasePort();
    if (portIndex_ < portCount_ - 1) {
        ++portIndex_;
        detectState_ = Probe;
    } else {
        detectState_ = NoCable;
    }
}

} // namespace valvora
