#include "cableserver.h"

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSocketNotifier>

#include <cmath>

namespace valvora::sim
{

namespace
{
// The model's own timers (a flash read finishing, the plate moving) run on
// even when the program asks nothing.
constexpr int modelTickMs = 50;
} // namespace

CableServer::CableServer(CableModel &model, LineShaper &shaper, const QString &linkPath,
                         QObject *parent)
    : QObject(parent), model_(model), shaper_(shaper), interpreter_(model, shaper, log_, *this),
      linkPath_(linkPath)
{
    clock_.start();
    wake_.setSingleShot(true);
    wake_.setTimerType(Qt::PreciseTimer);
    connect(&wake_, &QTimer::timeout, this, &CableServer::pump);
    tick_.setInterval(modelTickMs);
    connect(&tick_, &QTimer::timeout, this, &CableServer::pump);
}

CableServer::~CableServer()
{
    stop();
}

bool CableServer::start(QString *error)
{
    const QString ctl = controlPath(linkPath_);
    {
        QLocalSocket probe;
        probe.connectToServer(ctl);
        if (probe.waitForConnected(500)) {
            *error = QStringLiteral("another cable already serves %1").arg(linkPath_);
            return false;
        }
    }
    if (!plugIn(error))
        return false;
    QLocalServer::removeServer(ctl);
    control_ = new QLocalServer(this);
    control_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!control_->listen(ctl)) {
        *error = QStringLiteral("control socket %1: %2").arg(ctl, control_->errorString());
        pty_.close();
        return false;
    }
    connect(control_, &QLocalServer::newConnection, this, &CableServer::onControlConnection);
    tick_.start();
    return true;
}

void CableServer::stop()
{
    tick_.stop();
    wake_.stop();
    if (control_) {
        control_->close();
        delete control_;
        control_ = nullptr;
    }
    unplug();
}

bool CableServer::plugIn(QString *error)
{
    if (!pty_.open(linkPath_, error))
        return false;
    reader_ = FrameReader(requestLead);
    readNotifier_ = new QSocketNotifier(pty_.masterFd(), QSocketNotifier::Read, this);
    connect(readNotifier_, &QSocketNotifier::activated, this, &CableServer::onMasterReadable);
    return true;
}

QString CableServer::unplug()
{
    if (!pty_.isOpen())
        return QStringLiteral("already unplugged");
    delete readNotifier_;
    readNotifier_ = nullptr;
    pty_.close();
    // What was on its way dies with the line, and the cable loses its power.
    requests_.clear();
    output_.clear();
    syncModel();
    model_.powerOff();
    return {};
}

QString CableServer::replug()
{
    if (pty_.isOpen())
        return QStringLiteral("already plugged in");
    QString error;
    plugIn(&error);
    return error;
}

QString CableServer::linkState() const
{
    return pty_.isOpen() ? QStringLiteral("up") : QStringLiteral("down");
}

void CableServer::quit()
{
    emit quitRequested();
}

void CableServer::syncModel()
{
    model_.advance(qint64(nowMs()) - model_.now());
}

void CableServer::onMasterReadable()
{
    const QByteArray bytes = pty_.readAvailable();
    if (bytes.isEmpty())
        return;
    const double arrived = nowMs();
    Packet packet;
    reader_.feed(bytes, packet, [&] {
        log_.append(qint64(arrived), packet);
        double due = arrived;
        if (shaper_.settings().pacing) {
            // The cable answers only once the request's last byte is in.
            due = qMax(arrived, inLineFreeMs_) + (packet.len + frameOverhead) / lineBytesPerMs;
            inLineFreeMs_ = due;
        }
        requests_.enqueue({due, packet});
    });
    pump();
}

void CableServer::pump()
{
    syncModel();
    double now = nowMs();
    while (!requests_.isEmpty() && requests_.head().dueMs <= now) {
        const PendingRequest r = requests_.dequeue();
        const auto chunks = shaper_.shape(model_.handle(r.packet), qint64(std::ceil(r.dueMs)));
        for (const OutputChunk &chunk : chunks)
            output_.enqueue(chunk);
    }

    const double byteMs = 1.0 / lineBytesPerMs;
    double nextMs = -1;
    while (!output_.isEmpty() && pty_.isOpen()) {
        OutputChunk &chunk = output_.head();
        if (chunk.atMs > now) {
            nextMs = chunk.atMs;
            break;
        }
        qint64 count = chunk.bytes.size();
        if (shaper_.settings().pacing) {
            outLineMs_ = qMax(outLineMs_, double(chunk.atMs));
            count = qMin<qint64>(count, qint64((now - outLineMs_) / byteMs));
            if (count == 0) {
                nextMs = outLineMs_ + byteMs;
                break;
            }
        }
        const qint64 written = pty_.write(chunk.bytes.constData(), count);
        if (written < 0) {
            output_.clear();
            break;
        }
        if (shaper_.settings().pacing)
            outLineMs_ += written * byteMs;
        chunk.bytes.remove(0, int(written));
        if (written < count) {
            // The terminal is full: the program is not reading. Try again soon.
            nextMs = now + 5;
            break;
        }
        if (chunk.bytes.isEmpty())
            output_.dequeue();
    }
    if (!requests_.isEmpty() && (nextMs < 0 || requests_.head().dueMs < nextMs))
        nextMs = requests_.head().dueMs;
    if (nextMs >= 0)
        wake_.start(qMax(0, int(std::ceil(nextMs - now))));
}

void CableServer::onControlConnection()
{
    while (QLocalSocket *socket = control_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            while (socket->canReadLine()) {
                const QString line = QString::fromUtf8(socket->readLine()).trimmed();
                syncModel();
                const QStringList reply = interpreter_.execute(line);
                socket->write((reply.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
                socket->flush();
            }
        });
    }
}

} // namespace valvora::sim
