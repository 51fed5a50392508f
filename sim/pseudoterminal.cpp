/*
 * Creates a pseudo-terminal pair, puts both sides in raw mode, and publishes the slave's device
 * path through a symbolic link so that another program can open it as a serial port. open first
 * tears down any earlier pair and checks the link's folder. It then opens the master, grants and
 * unlocks it, holds the slave open, and finally replaces the link. Each failure after the master
 * exists goes through close, so no descriptor or link is left behind. readAvailable and write use
 * only the non-blocking master and return partial results instead of waiting.
 */
#include "pseudoterminal.h"

#include "safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace valvora::sim
{

namespace
{

QString systemError(const char *what)
{
    // errno is read here, so this must be called right after the failing call, before anything
    // else can change errno.
    return QStringLiteral("%1: %2").arg(QLatin1String(what),
                                        QString::fromLocal8Bit(strerror(errno)));
}

bool makeRaw(int fd)
{
    termios tio;
    if (tcgetattr(fd, &tio) != 0)
        return false;
    cfmakeraw(&tio);
    return tcsetattr(fd, TCSANOW, &tio) == 0;
}

} // namespace

QString defaultLinkPath()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    // Without XDG_RUNTIME_DIR the folder is per user under /tmp, e.g. uid 1000 gives
    // /tmp/valvora-1000/cable0.
    const QString dir = runtime.isEmpty()
                            ? QStringLiteral("/tmp/valvora-%1").arg(getuid())
                            : QString::fromLocal8Bit(runtime) + QStringLiteral("/valvora");
    return dir + QStringLiteral("/cable0");
}

bool PseudoTerminal::open(const QString &linkPath, QString *error)
{
    // Closing first keeps a second open from leaking the earlier descriptors or leaving the old
    // link in place.
    close();
    const QFileInfo link(linkPath);
    // A regular file or folder at the path is refused rather than deleted; only an existing link
    // is treated as stale and replaced below.
    if (link.exists() && !link.isSymLink()) {
        *error = QStringLiteral("%1 exists and is not a link").arg(linkPath);
        return false;
    }
    // The default folder is shared ground (/tmp without a runtime folder):
    // another user who made it first could swap the link for his own.
    if (link.absolutePath() == QFileInfo(defaultLinkPath()).absolutePath()) {
        const QString problem = privateFolderProblem(link.absolutePath());
        if (!problem.isEmpty()) {
            *error = problem;
            return false;
        }
    } else if (!QDir().mkpath(link.absolutePath())) {
        *error = QStringLiteral("cannot create %1").arg(link.absolutePath());
        return false;
    }

    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0) {
        *error = systemError("posix_openpt");
        return false;
    }
    const char *name = nullptr;
    // Short-circuit order: unlockpt runs only after grantpt succeeds, and ptsname only after both,
    // so name stays null on any failure.
    if (grantpt(master_) != 0 || unlockpt(master_) != 0 || !(name = ptsname(master_))) {
        *error = systemError("grantpt/unlockpt/ptsname");
        close();
        return false;
    }
    slavePath_ = QString::fromLocal8Bit(name);
    slave_ = ::open(name, O_RDWR | O_NOCTTY);
    // Both sides are made raw, so bytes pass unchanged in either direction, with no echo or
    // translation.
    if (slave_ < 0 || !makeRaw(slave_) || !makeRaw(master_)) {
        *error = systemError("raw mode");
        close();
        return false;
    }
    // A non-blocking master lets readAvailable drain until read fails with EAGAIN instead of
    // waiting for more.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    fcntl(master_, F_SETFD, FD_CLOEXEC);
    fcntl(slave_, F_SETFD, FD_CLOEXEC);

    const QByteArray linkName = QFile::encodeName(linkPath);
    ::unlink(linkName.constData());
    if (::symlink(name, linkName.constData()) != 0) {
        *error = systemError("symlink");
        close();
        return false;
    }
    // Set only on success, so close removes a link only when this object made it.
    linkPath_ = linkPath;
    return true;
}

void PseudoTerminal::close()
{
    if (!linkPath_.isEmpty()) {
        // Only our own link goes: another program may have taken the path since.
        const QFileInfo link(linkPath_);
        if (link.isSymLink() && link.symLinkTarget() == slavePath_)
            ::unlink(QFile::encodeName(linkPath_).constData());
        linkPath_.clear();
    }
    if (slave_ >= 0)
        ::close(slave_);
    if (master_ >= 0)
        ::close(master_);
    // Resetting to -1 makes close repeatable, so the destructor after an explicit close does
    // nothing.
    slave_ = master_ = -1;
    slavePath_.clear();
}

QByteArray PseudoTerminal::readAvailable()
{
    QByteArray out;
    if (master_ < 0)
        return out;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(master_, buf, sizeof buf);
        // A return of 0 or -1 ends the loop, whether the master is drained (EAGAIN) or the read
        // failed; either way the bytes gathered so far are returned.
        if (n <= 0)
            break;
        out.append(buf, int(n));
    }
    return out;
}

qint64 PseudoTerminal::write(const char *data, qint64 size)
{
    if (master_ < 0)
        return -1;
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::write(master_, data + done, size_t(size - done));
        if (n > 0) {
            done += n;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // When the terminal's buffer is full the count is short of size, e.g. 4096 of 10000,
            // and the caller must send the rest later.
            break;
        } else {
            return -1;
        }
    }
    return done;
}

} // namespace valvora::sim
