#include "portdiagnosis.h"

#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace valvora
{

ComposedLine PortDiagnosis::line() const
{
    switch (cause) {
    case Cause::None:
        return {};
    case Cause::NoPermission:
        if (group == QLatin1String("dialout"))
            return {QT_TRANSLATE_NOOP(
                        "Message",
                        "%1: no permission to open it. Your user must be in the dialout group: "
                        "run  sudo usermod -aG dialout \"$USER\"  and then log out and in again."),
                    {port}};
        if (!group.isEmpty())
            return {QT_TRANSLATE_NOOP("Message",
                                      "%1: no permission to open it. The device belongs to the "
                                      "group \"%2\": your user must be a member of it (then log "
                                      "out and in again), or ask whoever set up the device."),
                    {port, group}};
        return {QT_TRANSLATE_NOOP("Message", "%1: no permission to open it."), {port}};
    case Cause::Busy:
        if (!holder.isEmpty())
            return {QT_TRANSLATE_NOOP("Message",
                                      "%1 is in use by another program: %2. Close that program "
                                      "and the cable is found again."),
                    {port, holder}};
        return {QT_TRANSLATE_NOOP("Message", "%1 is in use by another program. Close that program "
                                             "and the cable is found again."),
                {port}};
    case Cause::Gone:
        return {QT_TRANSLATE_NOOP(
                    "Message", "%1 went away while it was being opened: check the cable's plug."),
                {port}};
    case Cause::Unknown:
        break;
    }
    if (detail.isEmpty())
        return {QT_TRANSLATE_NOOP("Message", "%1 could not be opened."), {port}};
    return {QT_TRANSLATE_NOOP("Message", "%1 could not be opened: %2"), {port, detail}};
}

QString PortDiagnosis::text() const
{
    return line().english();
}

#ifdef Q_OS_LINUX
namespace
{

// The lock directories that serial programs on Linux use, in the usual order.
const char *const lockDirectories[] = {"/var/lock", "/run/lock", "/var/spool/locks",
                                       "/var/spool/uucp", "/tmp"};

QString programName(qint64 pid)
{
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (!comm.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(comm.readAll()).trimmed();
}

QString holderText(qint64 pid)
{
    const QString name = programName(pid);
    return name.isEmpty() ? QStringLiteral("pid %1").arg(pid)
                          : QStringLiteral("%1 (pid %2)").arg(name).arg(pid);
}

bool processAlive(qint64 pid)
{
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

// The names a lock file of `path` goes by: the device's name ("ttyUSB0"),
// and the name under /dev with slashes made underscores ("pts_3"), as Qt
// writes it.
QStringList lockNames(const QString &path)
{
    QStringList names{QFileInfo(path).fileName()};
    QString underDev = path;
    if (underDev.startsWith(QLatin1String("/dev/")))
        underDev.remove(0, 5);
    underDev.replace(QLatin1Char('/'), QLatin1Char('_'));
    if (!names.contains(underDev))
        names << underDev;
    return names;
}

// A live process named by a lock file of the port. Lock files hold the pid
// as text, first thing in the file (UUCP style, or Qt's own lock file).
QString lockHolder(const QString &path)
{
    for (const char *dir : lockDirectories) {
        for (const QString &name : lockNames(path)) {
            QFile lock(QStringLiteral("%1/LCK..%2").arg(QLatin1String(dir), name));
            if (!lock.open(QIODevice::ReadOnly))
                continue;
            bool ok = false;
            const qint64 pid =
                QString::fromLatin1(lock.read(64)).simplified().section(' ', 0, 0).toLongLong(&ok);
            if (ok && processAlive(pid) && pid != ::getpid())
                return holderText(pid);
        }
    }
    return {};
}

// Another process with the device open, from /proc/*/fd (only the processes
// this user may look into).
QString openHolder(const QString &path)
{
    struct stat device {
    };
    if (::stat(QFile::encodeName(path).constData(), &device) != 0)
        return {};
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &pidText : pids) {
        bool ok = false;
        const qint64 pid = pidText.toLongLong(&ok);
        if (!ok || pid == ::getpid())
            continue;
        const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
        for (const QString &fd : fds.entryList(QDir::System | QDir::NoDotAndDotDot)) {
            struct stat target {
            };
            const QByteArray link = QFile::encodeName(fds.filePath(fd));
            if (::stat(link.constData(), &target) == 0 && S_ISCHR(target.st_mode) &&
                target.st_rdev == device.st_rdev)
                return holderText(pid);
        }
    }
    return {};
}

} // namespace

PortDiagnosis diagnosePort(const QString &path)
{
    PortDiagnosis d;
    d.port = path;
    // A port another program has locked is not opened here at all: on some
    // adapters an open alone moves the modem lines under that program.
    const QString lockedBy = lockHolder(path);
    if (!lockedBy.isEmpty()) {
        d.cause = PortDiagnosis::Cause::Busy;
        d.holder = lockedBy;
        return d;
    }
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    const int error = errno;
    if (fd >= 0) {
        ::close(fd);
        d.cause = PortDiagnosis::Cause::None;
        return d;
    }
    switch (error) {
    case EACCES:
    case EPERM: {
        d.cause = PortDiagnosis::Cause::NoPermission;
        struct stat st {
        };
        if (::stat(native.constData(), &st) == 0)
            if (const struct group *g = ::getgrgid(st.st_gid))
                d.group = QString::fromLocal8Bit(g->gr_name);
        break;
    }
    case EBUSY:
        // A port opened for exclusive use (TIOCEXCL) answers EBUSY to others.
        d.cause = PortDiagnosis::Cause::Busy;
        d.holder = openHolder(path);
        break;
    case ENOENT:
    case ENODEV:
    case ENXIO:
    case EIO:
        d.cause = PortDiagnosis::Cause::Gone;
        break;
    default:
        d.detail = QString::fromLocal8Bit(std::strerror(error));
        break;
    }
    return d;
}
#else
PortDiagnosis diagnosePort(const QString &path)
{
    PortDiagnosis d;
    d.port = path;
    return d;
}
#endif

} // namespace valvora
