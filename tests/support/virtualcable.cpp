/*
 * Starts the cable process, waits for its ready line naming the link path, then connects the
 * control socket at that path plus ".ctl". Each command writes one line and reads replies through
 * readLine() under a per-line timeout. requests() parses the reply to "log", and state() and
 * duty() parse the reply to "state". Every failing step writes error_, so it holds the latest
 * failure.
 */
#include "virtualcable.h"

#include <QDeadlineTimer>
#include <QLocalSocket>

namespace
{
// Generous: the machine may be busy with other builds.
constexpr int startTimeoutMs = 20000;
// The limit for connecting the control socket and for each reply line.
constexpr int commandTimeoutMs = 10000;
const QByteArray readyPrefix = "valvora-cable: ready on ";
} // namespace

QString VirtualCable::executablePath()
{
    return QString::fromLocal8Bit(qgetenv("VALVORA_BINARY_DIR")) +
           QStringLiteral("/sim/valvora-cable");
}

VirtualCable::VirtualCable(const QStringList &arguments)
{
    if (!dir_.isValid()) {
        error_ = QStringLiteral("no temporary folder");
        return;
    }
    linkPath_ = dir_.filePath(QStringLiteral("cable0"));
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A test aborted by its watchdog leaves no cable behind holding CTest's
    // output pipe: the cable ends when our end of its input closes.
    process_.start(executablePath(), QStringList{QStringLiteral("--link"), linkPath_,
                                                 QStringLiteral("--exit-on-eof")} +
                                         arguments);
    // A missing or unrunnable executable fails here.
    if (!process_.waitForStarted(startTimeoutMs)) {
        error_ =
            QStringLiteral("cannot start %1: %2").arg(executablePath(), process_.errorString());
        return;
    }
    QDeadlineTimer deadline(startTimeoutMs);
    QByteArray out;
    // Output may arrive in pieces, so it accumulates until a whole line is present; every wait
    // uses only what is left of one 20 s deadline.
    while (!out.contains('\n')) {
        if (deadline.hasExpired() || !process_.waitForReadyRead(int(deadline.remainingTime()))) {
            error_ =
                QStringLiteral("no ready line from the cable: %1").arg(QString::fromLocal8Bit(out));
            stop();
            return;
        }
        out += process_.readAllStandardOutput();
    }
    const QByteArray line = out.left(out.indexOf('\n'));
    // The line must name exactly the link passed in, as in "valvora-cable: ready on
    // <folder>/cable0".
    if (!line.startsWith(readyPrefix) ||
        QString::fromLocal8Bit(line.mid(readyPrefix.size())) != linkPath_) {
        error_ = QStringLiteral("unexpected first line: %1").arg(QString::fromLocal8Bit(line));
        stop();
        return;
    }
    // Ready only when the control socket connects as well.
    ready_ = connectControl();
}

VirtualCable::~VirtualCable()
{
    stop();
}

bool VirtualCable::connectControl()
{
    control_.reset(new QLocalSocket);
    control_->connectToServer(controlPath());
    if (!control_->waitForConnected(commandTimeoutMs)) {
        error_ = QStringLiteral("control socket: %1").arg(control_->errorString());
        control_.reset();
        return false;
    }
    return true;
}

QString VirtualCable::readLine()
{
    QDeadlineTimer deadline(commandTimeoutMs);
    // A reply may arrive in pieces, so this waits until a full line is buffered.
    while (!control_->canReadLine()) {
        if (deadline.hasExpired() || !control_->waitForReadyRead(int(deadline.remainingTime()))) {
            error_ = QStringLiteral("no answer on the control socket");
            return {};
        }
    }
    return QString::fromUtf8(control_->readLine()).trimmed();
}

QString VirtualCable::command(const QString &line)
{
    const QStringList lines = commandLines(line);
    return lines.isEmpty() ? QString() : lines.first();
}

QStringList VirtualCable::commandLines(const QString &line)
{
    // Covers a failed start as well as a stop(), which resets control_.
    if (!control_ || control_->state() != QLocalSocket::ConnectedState) {
        error_ = QStringLiteral("the cable is not running");
        return {};
    }
    control_->write(line.toUtf8() + '\n');
    control_->flush();
    const QString first = readLine();
    if (first.isEmpty())
        return {};
    // Multi-line answers are the only ones that do not start with ok/error.
    if (first == QLatin1String("ok") || first.startsWith(QLatin1String("ok ")) ||
        first.startsWith(QLatin1String("error ")))
        return {first};
    QStringList lines;
    // A timeout during a multi-line answer discards the lines read so far and returns nothing.
    for (QString l = first; l != QLatin1String("end"); l = readLine()) {
        if (l.isEmpty())
            return {};
        lines.append(l);
    }
    return lines;
}

QList<VirtualCable::Request> VirtualCable::requests()
{
    QList<Request> out;
    QStringList lines = commandLines(QStringLiteral("log"));
    // An empty log answers "end" alone, which commandLines returns as nothing.
    for (const QString &line : qAsConst(lines)) {
        // Space-separated fields: time in ms, hex code, a third field not read here, and optional
        // hex data; a line of four fields with 250 and 1a first and 0102 last gives ms 250, code
        // 0x1a and data 01 02.
        const QStringList f = line.split(QLatin1Char(' '));
        // Lines with fewer than three fields are skipped.
        if (f.size() < 3)
            continue;
        Request r;
        r.ms = f[0].toLongLong();
        r.code = quint8(f[1].toUInt(nullptr, 16));
        if (f.size() > 3)
            r.data = QByteArray::fromHex(f[3].toLatin1());
        out.append(r);
    }
    return out;
}

QList<VirtualCable::Request> VirtualCable::requests(quint8 code)
{
    QList<Request> out;
    // One log fetch, filtered locally.
    const QList<Request> all = requests();
    for (const Request &r : all)
        if (r.code == code)
            out.append(r);
    return out;
}

bool VirtualCable::stop()
{
    // The socket goes first, so no command is sent to a process that is ending.
    control_.reset();
    ready_ = false;
    // Already exited: report how it ended.
    if (process_.state() == QProcess::NotRunning)
        return process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
    process_.terminate();
    // Kills it after 20 s without exiting; a killed cable always reports false.
    if (!process_.waitForFinished(startTimeoutMs)) {
        process_.kill();
        process_.waitForFinished(startTimeoutMs);
        return false;
    }
    return process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
}

QString VirtualCable::state(const QString &key)
{
    const QString prefix = key + QLatin1Char('=');
    // Each space-separated key=value pair is checked; for a reply "ok duty=375 write=0", key duty
    // gives "375".
    for (const QString &pair : command(QStringLiteral("state")).split(QLatin1Char(' ')))
        if (pair.startsWith(prefix))
            return pair.mid(prefix.size());
    return {};
}

int VirtualCable::duty()
{
    bool ok = false;
    const int value = state(QStringLiteral("duty")).toInt(&ok);
    // Absent or non-numeric values both give -1.
    return ok ? value : -1;
}
