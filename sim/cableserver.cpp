#include "cableserver.h"

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSocketNotifier>

#include <chrono>
#include <cmath>
#include <thread>

namespace valvora::sim
{

namespace
{
// The model's own timers (a flash read finishing, the plate moving) run on
// even when the program asks nothing.
constexpr int modelTickMs = 50;
// Float rounding must not hold back a byte woken for exactly at its due time.
constexpr double dueSlackBytes = 1e-6;
// The most the wake sleeps to reach a due time that lies between two whole
// milliseconds; a longer wait goes back to the timer.
constexpr double maxFractionSleepMs = 2.0;
} // namespace

CableServer::CableServer(CableModel &model, LineShaper &shaper, const QString &linkPath,
                         QObject *parent)
    : QObject(parent), model_(model), shaper_(shaper), interpreter_(model, shaper, log_, *this),
      linkPath_(linkPath)
{
    clock_.start();
    wake_.setSingleShot(true);
    wake_.setTimerType(Qt::PreciseTimer);
    connect(&wake_, &QTimer::timeout, this, &CableServer::onWake);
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
    adapter_.clear();
    toProgram_.clear();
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
    // Bytes that make no good frame are noted in the trace, so that it shows
    // every byte the program sent, not only what the cable understood.
    const int held = reader_.pending().size() + bytes.size();
    int framed = 0;
    Packet packet;
    reader_.feed(bytes, packet, [&] {
        log_.append(qint64(arrived), packet);
        if (trace_) {
            trace_->frame(qint64(arrived), packet);
            framed += packet.len + frameOverhead;
        }
        double due = arrived;
        if (shaper_.settings().pacing) {
            // The cable answers only once the request's last byte is in.
            due = qMax(arrived, inLineFreeMs_) + (packet.len + frameOverhead) / lineBytesPerMs;
            inLineFreeMs_ = due;
        }
        requests_.enqueue({due, packet});
    });
    if (trace_ && held - framed > reader_.pending().size())
        trace_->skipped(qint64(arrived), held - framed - reader_.pending().size());
    pump();
}

void CableServer::pump()
{
    syncModel();
    double now = nowMs();
    while (!requests_.isEmpty() && requests_.head().dueMs <= now) {
        const PendingRequest r = requests_.dequeue();
        const auto chunks = shaper_.shape(model_.handle(r.packet), r.dueMs);
        for (const OutputChunk &chunk : chunks)
            output_.enqueue(chunk);
    }

    const double byteMs = 1.0 / lineBytesPerMs;
    double nextMs = -1;
    while (!output_.isEmpty() && pty_.isOpen()) {
        OutputChunk &chunk = output_.head();
        qint64 count = chunk.bytes.size();
        if (shaper_.settings().pacing) {
            // A byte is released once its last bit is due. The wake is set for
            // the chunk's last byte, the moment a reader holds the whole reply.
            const double start = qMax(outLineMs_, chunk.atMs);
            count = qMin(count, qint64(std::floor((now - start) / byteMs + dueSlackBytes)));
            if (count < chunk.bytes.size())
                nextMs = start + chunk.bytes.size() * byteMs;
            if (count <= 0)
                break;
            outLineMs_ = start;
        } else if (chunk.atMs > now) {
            nextMs = chunk.atMs;
            break;
        }
        const bool paced = shaper_.settings().pacing;
        const qint64 written = deliver(chunk.bytes.constData(), count,
                                       paced ? outLineMs_ + byteMs : now, paced ? byteMs : 0);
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
        if (!chunk.bytes.isEmpty())
            break;
        output_.dequeue();
    }
    releaseHeld(now, &nextMs);
    if (!requests_.isEmpty() && (nextMs < 0 || requests_.head().dueMs < nextMs))
        nextMs = requests_.head().dueMs;
    if (nextMs >= 0) {
        // The timer counts whole milliseconds and never fires early: it is set
        // to the whole part, and the wake sleeps the fraction that is left.
        wakeAtMs_ = nextMs;
        wake_.start(qMax(0, int(nextMs - now)));
    }
}

qint64 CableServer::deliver(const char *bytes, qint64 count, double firstMs, double byteMs)
{
    adapter_.setTimerMs(shaper_.settings().latencyTimerMs);
    if (adapter_.timerMs() <= 0 && adapter_.isEmpty() && toProgram_.isEmpty())
        return pty_.write(bytes, count);
    adapter_.receive(QByteArray(bytes, int(count)), firstMs, byteMs);
    return count;
}

void CableServer::releaseHeld(double now, double *nextMs)
{
    adapter_.setTimerMs(shaper_.settings().latencyTimerMs);
    toProgram_.append(adapter_.release(now));
    if (!toProgram_.isEmpty() && pty_.isOpen()) {
        const qint64 written = pty_.write(toProgram_.constData(), toProgram_.size());
        if (written < 0)
            toProgram_.clear();
        else
            toProgram_.remove(0, int(written));
    }
    double due = adapter_.nextReleaseMs();
    // The terminal is full: the program is not reading. Try again soon.
    if (!toProgram_.isEmpty())
        due = now + 5;
    if (due >= 0 && (*nextMs < 0 || due < *nextMs))
        *nextMs = due;
}

void CableServer::onWake()
{
    const double early = wakeAtMs_ - nowMs();
    if (early > 0 && early <= maxFractionSleepMs)
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(early));
    pump();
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
