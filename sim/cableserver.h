#pragma once

#include "adapterbuffer.h"
#include "cablemodel.h"
#include "controlinterpreter.h"
#include "frame.h"
#include "linefaults.h"
#include "pseudoterminal.h"
#include "requestlog.h"
#include "requesttrace.h"

#include <QElapsedTimer>
#include <QObject>
#include <QQueue>
#include <QTimer>

class QLocalServer;
class QSocketNotifier;

namespace valvora::sim
{

// The thin shell around the model: the pseudo-terminal, the wall clock, the
// line's pace and the control socket.
class CableServer : public QObject, private ControlHooks
{
    Q_OBJECT
  public:
    CableServer(CableModel &model, LineShaper &shaper, const QString &linkPath,
                QObject *parent = nullptr);
    ~CableServer() override;

    // Opens the control socket "<link>.ctl" and the pseudo-terminal.
    bool start(QString *error);
    void stop();

    QString linkPath() const { return linkPath_; }
    // Every request frame goes to `trace` too, when one is given.
    void setTrace(RequestTrace *trace) { trace_ = trace; }
    static QString controlPath(const QString &linkPath)
    {
        return linkPath + QStringLiteral(".ctl");
    }

  signals:
    void quitRequested();

  private:
    struct PendingRequest {
        double dueMs;
        Packet packet;
    };

    QString unplug() override;
    QString replug() override;
    QString linkState() const override;
    void quit() override;

    bool plugIn(QString *error);
    double nowMs() const { return clock_.nsecsElapsed() / 1e6; }
    void syncModel();
    void onMasterReadable();
    void onControlConnection();
    // Runs what is due: requests whose last byte has arrived, replies whose
    // time on the line has come; then sleeps until the next thing is due.
    void pump();
    // Hands what came off the line to the program: at once, or through the
    // adapter's buffer when it has a latency timer. Returns the bytes taken.
    qint64 deliver(const char *bytes, qint64 count, double firstMs, double byteMs);
    // Writes what the adapter releases by `now`; lowers `nextMs` to when it
    // releases more.
    void releaseHeld(double now, double *nextMs);
    // The wake timer's timeout: reaches the due time exactly, then pumps.
    void onWake();

    CableModel &model_;
    LineShaper &shaper_;
    RequestLog log_;
    RequestTrace *trace_ = nullptr;
    ControlInterpreter interpreter_;
    QString linkPath_;
    PseudoTerminal pty_;
    QSocketNotifier *readNotifier_ = nullptr;
    QLocalServer *control_ = nullptr;
    FrameReader reader_{requestLead};
    QElapsedTimer clock_;
    QQueue<PendingRequest> requests_;
    QQueue<OutputChunk> output_;
    AdapterBuffer adapter_;
    QByteArray toProgram_;    // released by the adapter, not yet taken by the terminal
    double inLineFreeMs_ = 0; // when the incoming line is done with the last request
    double outLineMs_ = 0;    // when the outgoing line can start its next byte
    double wakeAtMs_ = 0;     // what the wake timer was set for
    QTimer wake_;
    QTimer tick_;
};

} // namespace valvora::sim
