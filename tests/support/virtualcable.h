#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QScopedPointer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class QLocalSocket;

// Runs the real valvora-cable executable on a pseudo-terminal for a test:
// start it, point VALVORA_PORTS at linkPath(), drive and inspect it through
// its control socket, stop it. The destructor stops it and cleans up.
class VirtualCable
{
  public:
    struct Request {
        qint64 ms = 0; // since the cable started
        quint8 code = 0;
        QByteArray data;
    };

    // Starts the cable with its link in a fresh temporary folder and waits
    // for it to be ready; `arguments` are passed on (e.g. "--no-pacing").
    explicit VirtualCable(const QStringList &arguments = {});
    ~VirtualCable();
    VirtualCable(const VirtualCable &) = delete;
    VirtualCable &operator=(const VirtualCable &) = delete;

    bool isReady() const { return ready_; }
    // Why starting or the last command failed.
    QString errorString() const { return error_; }
    QString linkPath() const { return linkPath_; }
    QString controlPath() const { return linkPath_ + QStringLiteral(".ctl"); }
    // The temporary folder holding the link (free for the test's own files).
    QString directory() const { return dir_.path(); }

    // Sends one control command and returns its reply line ("ok", "ok <value>",
    // "error <why>"), or an empty string when the cable did not answer.
    QString command(const QString &line);
    // A command answered by several lines ending in "end" (log, help); the
    // lines before "end".
    QStringList commandLines(const QString &line);

    // The requests received since the start or the last clearLog().
    QList<Request> requests();
    QList<Request> requests(quint8 code);
    bool clearLog() { return command(QStringLiteral("log clear")) == QLatin1String("ok"); }
    // One value of the state line ("duty", "write", ...); empty when absent.
    QString state(const QString &key);
    // The drive's duty in tenths of a percent; -1 when the cable does not say.
    int duty();

    // SIGTERM and wait; true when it ended cleanly.
    bool stop();
    bool isRunning() const { return process_.state() != QProcess::NotRunning; }

    static QString executablePath();

  private:
    bool connectControl();
    QString readLine();

    QTemporaryDir dir_;
    QProcess process_;
    QScopedPointer<QLocalSocket> control_;
    QString linkPath_;
    QString error_;
    bool ready_ = false;
};
