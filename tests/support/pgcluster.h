/*
 * Runs a disposable PostgreSQL server for tests. create() hands the temporary folder to nobody
 * when running as root, runs initdb and then start(); the destructor calls stop(). Every tool runs
 * through run(), which prefixes setpriv for the server's own commands when root, sends merged
 * output to command.log and copies that file into output_, so output_ always describes the last
 * command. running_ makes stop() issue pg_ctl stop at most once.
 */
#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <unistd.h>

// A throwaway PostgreSQL server in a temporary folder, reached through a
// socket in that folder only. As root it runs as "nobody", as the server
// refuses to run as root. Stopped and removed with the object.
class PgCluster
{
  public:
    // A fixed install folder; installed() lets a test check that pg_ctl exists there before
    // building a cluster.
    static QString binaries() { return QStringLiteral("/usr/lib/postgresql/15/bin"); }
    static bool installed() { return QFile::exists(binaries() + QStringLiteral("/pg_ctl")); }

    ~PgCluster() { stop(); }

    // Empty on success, otherwise what went wrong.
    QString create()
    {
        // The QTemporaryDir could not be made, so there is nowhere for data or socket.
        if (!dir_.isValid())
            return QStringLiteral("no temporary folder");
        data_ = dir_.path() + QStringLiteral("/data");
        // Only as root: initdb and the server run as nobody and must be able to write in the
        // folder.
        if (::geteuid() == 0 &&
            !run({QStringLiteral("chown"), QStringLiteral("nobody"), dir_.path()}))
            return QStringLiteral("cannot hand the folder to nobody: ") + output_;
        // user() becomes the superuser, trust lets connections in without a password, and
        // --no-sync skips flushing the new files.
        if (!run({binaries() + QStringLiteral("/initdb"), QStringLiteral("-D"), data_,
                  QStringLiteral("-U"), user(), QStringLiteral("-A"), QStringLiteral("trust"),
                  QStringLiteral("--no-sync")},
                 true))
            return QStringLiteral("initdb failed: ") + output_;
        return start();
    }

    QString start()
    {
        // -w waits until connections are accepted; -k puts the socket in the temporary folder and
        // an empty listen_addresses opens no TCP port.
        if (!run({binaries() + QStringLiteral("/pg_ctl"), QStringLiteral("-D"), data_,
                  QStringLiteral("-l"), dir_.path() + QStringLiteral("/log"), QStringLiteral("-w"),
                  QStringLiteral("-o"),
                  QStringLiteral("-k %1 -c listen_addresses='' -c fsync=off").arg(dir_.path()),
                  QStringLiteral("start")},
                 true))
            return QStringLiteral("the server did not start: ") + output_;
        running_ = true;
        return {};
    }

    bool stop()
    {
        if (!running_)
            return true;
        // Cleared before stopping, so a failed stop is not tried again by the destructor.
        running_ = false;
        return run({binaries() + QStringLiteral("/pg_ctl"), QStringLiteral("-D"), data_,
                    QStringLiteral("-m"), QStringLiteral("fast"), QStringLiteral("-w"),
                    QStringLiteral("stop")},
                   true);
    }

    static QString user() { return QStringLiteral("valvora"); }
    QString url(const QString &asUser = user()) const
    {
        return QStringLiteral("postgresql://%1@/postgres?host=%2").arg(asUser, dir_.path());
    }
    QString socketFolder() const { return dir_.path(); }
    const QString &output() const { return output_; }

  private:
    bool run(QStringList command, bool asServerUser = false)
    {
        // setpriv switches to nobody and nogroup and drops supplementary groups before the command
        // runs.
        if (asServerUser && ::geteuid() == 0)
            command =
                QStringList{QStringLiteral("setpriv"), QStringLiteral("--reuid=nobody"),
                            QStringLiteral("--regid=nogroup"), QStringLiteral("--clear-groups")} +
                command;
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        // The server's own children keep no pipe of ours open.
        p.setStandardOutputFile(dir_.path() + QStringLiteral("/command.log"));
        p.setWorkingDirectory(dir_.path());
        // takeFirst splits off the program, leaving the rest as its arguments.
        p.start(command.takeFirst(), command);
        // Waits up to 120 s; a crash, timeout or nonzero exit code counts as failure.
        const bool ok = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit &&
                        p.exitCode() == 0;
        QFile log(dir_.path() + QStringLiteral("/command.log"));
        // output_ is replaced on every run and is empty when the log cannot be read.
        output_ = log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QString();
        return ok;
    }

    QTemporaryDir dir_;
    QString data_;
    QString output_;
    bool running_ = false;
};
