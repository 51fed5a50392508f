#pragma once

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

// A pseudo-terminal pair; the slave's path is what a program would open.
class Pty
{
  public:
    Pty()
    {
        master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master >= 0 && ::grantpt(master) == 0 && ::unlockpt(master) == 0)
            path = QString::fromLocal8Bit(::ptsname(master));
    }
    ~Pty()
    {
        if (master >= 0)
            ::close(master);
    }
    Pty(const Pty &) = delete;
    Pty &operator=(const Pty &) = delete;

    int master = -1;
    QString path;
};

// Another program ("sleep") holding `port` by a lock file the way serial
// programs do: its pid first, under the name Qt's own serial port looks for,
// so the port really will not open. Removed with the holder.
class LockHolder
{
  public:
    explicit LockHolder(const QString &port)
    {
        for (const char *dir : {"/var/lock", "/run/lock"}) {
            if (!QFileInfo(QLatin1String(dir)).isWritable())
                continue;
            QString name = port.startsWith(QLatin1String("/dev/")) ? port.mid(5) : port;
            lockPath = QStringLiteral("%1/LCK..%2").arg(QLatin1String(dir), name.replace('/', '_'));
            break;
        }
        if (lockPath.isEmpty())
            return;
        process.start(QStringLiteral("sleep"), {QStringLiteral("600")});
        if (!process.waitForStarted())
            return;
        QFile lock(lockPath);
        if (!lock.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return;
        lock.write(QStringLiteral("%1\nsleep\n\n").arg(process.processId()).toLatin1());
        held = true;
    }
    ~LockHolder()
    {
        if (held)
            QFile::remove(lockPath);
        end();
    }
    LockHolder(const LockHolder &) = delete;
    LockHolder &operator=(const LockHolder &) = delete;

    // The holder goes; its lock file stays behind, stale.
    bool end()
    {
        process.kill();
        return process.waitForFinished();
    }

    bool held = false;
    QString lockPath; // empty: no lock directory this user may write to
    QProcess process;
};
