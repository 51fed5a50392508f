/*
 * Describes how a USB-serial adapter holds back short replies. On Linux, lowerLatency asks the tty
 * driver for low-latency mode, reads the flag back and reads the adapter's latency timer from
 * sysfs, filling a PortLatency. warningLine turns a timer above highTimerMs into a line that
 * estimates how long a firmware update will take. LatencyNotices hands that warning out only once
 * per port.
 */
#include "lowlatency.h"

#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <cstring>
#include <linux/serial.h>
#include <sys/ioctl.h>
#endif

namespace valvora
{

namespace
{
// A 128 KiB firmware update: its blocks at the line rate, and the one reply
// a block waits for; each reply can be held for the whole timer.
constexpr int updateBlocks = 2048;
constexpr double updateLineSeconds = 27.0;
constexpr int aboutAMinuteFrom = 50;
constexpr int aboutAMinuteUpTo = 90;
constexpr int roundToSeconds = 5;

ComposedLine updateDuration(int timerMs)
{
    // The timer is added once per block. For example, 16 ms gives 27 + 2048 × 16 / 1000 = 59.8 s,
    // which reads "about a minute". The lowest warned timer, 3 ms, gives 33.1 s, which rounds to
    // "about 35 s". A 40 ms timer gives 108.9 s, which reads "about 2 minutes".
    const double seconds = updateLineSeconds + updateBlocks * timerMs / 1000.0;
    if (seconds < aboutAMinuteFrom)
        return {QT_TRANSLATE_NOOP("Message", "about %1 s"),
                {qRound(seconds / roundToSeconds) * roundToSeconds}};
    if (seconds < aboutAMinuteUpTo)
        return {QT_TRANSLATE_NOOP("Message", "about a minute"), {}};
    return {QT_TRANSLATE_NOOP("Message", "about %1 minutes"), {qRound(seconds / 60)}};
}
} // namespace

ComposedLine PortLatency::warningLine() const
{
    if (!holdsReplies())
        return {};
    // %2 appears twice and both take the same timer value. The third value is a nested
    // ComposedLine, so it is translated along with the outer line.
    return {QT_TRANSLATE_NOOP("Message",
                              "%1: the USB-serial adapter's latency timer is %2 ms, so replies may "
                              "wait up to %2 ms: the firmware update will take %3. A udev rule "
                              "that sets the adapter's latency_timer to 1 mends it (see the "
                              "README)."),
            {port, *timerMs, QVariant::fromValue(updateDuration(*timerMs))}};
}

QString PortLatency::warningText() const
{
    return warningLine().english();
}

QString PortLatency::supportText() const
{
    QString mode;
    if (!asked)
        mode = QStringLiteral("low-latency mode left to the driver");
    else if (lowLatency)
        mode = QStringLiteral("low-latency mode on");
    else if (refusal.isEmpty())
        mode = QStringLiteral("low-latency mode off");
    else
        mode = QStringLiteral("low-latency mode refused (%1)").arg(refusal);
    const QString timer = timerMs ? QStringLiteral("latency timer %1 ms").arg(*timerMs)
                                  : QStringLiteral("no latency timer shown");
    return mode + QStringLiteral(", ") + timer;
}

QString defaultSysfsTtyRoot()
{
    return QStringLiteral("/sys/class/tty");
}

std::optional<int> readLatencyTimer(const QString &path, const QString &sysfsRoot)
{
    // /dev/serial/by-id/... names the adapter by a link to its ttyUSBn.
    const QString device = QFileInfo(path).canonicalFilePath();
    // When the path does not resolve (canonicalFilePath is empty), the given path's own file name
    // is used instead.
    const QString name = QFileInfo(device.isEmpty() ? path : device).fileName();
    if (name.isEmpty())
        return std::nullopt;
    QFile file(QStringLiteral("%1/%2/device/latency_timer").arg(sysfsRoot, name));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    bool ok = false;
    // Only the first 16 bytes are read, and the trailing newline is trimmed. Text that is not a
    // number, or a negative number, counts as no timer.
    const int ms = QString::fromLatin1(file.read(16)).trimmed().toInt(&ok);
    if (!ok || ms < 0)
        return std::nullopt;
    return ms;
}

#ifdef Q_OS_LINUX
PortLatency lowerLatency(PortHandle fd, const QString &path, const QString &sysfsRoot)
{
    PortLatency l;
    l.port = path;
    l.asked = true;
    // ASYNC_LOW_LATENCY is one of the flags an unprivileged user may change.
    serial_struct serial{};
    if (::ioctl(fd, TIOCGSERIAL, &serial) == 0) {
        serial.flags |= ASYNC_LOW_LATENCY;
        // A refused set only records the reason. The read-back still runs, so lowLatency shows
        // what the driver actually holds.
        if (::ioctl(fd, TIOCSSERIAL, &serial) != 0)
            l.refusal = QString::fromLocal8Bit(std::strerror(errno));
        serial_struct readBack{};
        if (::ioctl(fd, TIOCGSERIAL, &readBack) == 0)
            l.lowLatency = readBack.flags & ASYNC_LOW_LATENCY;
    } else {
        l.refusal = QString::fromLocal8Bit(std::strerror(errno));
    }
    // The timer is read whatever the ioctls returned, since an adapter can show a timer even when
    // the mode request fails.
    l.timerMs = readLatencyTimer(path, sysfsRoot);
    return l;
}
#else
// Elsewhere (Windows) the adapter's driver settings decide.
PortLatency lowerLatency(PortHandle, const QString &path, const QString &)
{
    PortLatency l;
    l.port = path;
    return l;
}
#endif

ComposedLine LatencyNotices::takeWarning(const PortLatency &latency)
{
    const ComposedLine line = latency.warningLine();
    // A port is remembered only when a warning is actually given. A port whose timer was low at
    // first can therefore still be warned about later.
    if (line.english().isEmpty() || told_.contains(latency.port))
        return {};
    told_.insert(latency.port);
    return line;
}

} // namespace valvora
