#pragma once

#include "historystore.h"
#include "jobrecorder.h"
#include "throttlelimits.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>

namespace valvora
{

class LinkSession;
class ThrottleRun;

// The throttle test without a window, for benches that test module after
// module: a front end of the link session, which finds the cable as the
// window does (or on the ports it is given) and identifies the ETM; the
// test runs once an identified ETM answers, over the session's sampler, and
// writes the report. Reports the lines to print and the exit status through
// `done`.
class HeadlessThrottleTest : public QObject
{
    Q_OBJECT
  public:
    // Exit status when no cable or no identified ETM turned up in time.
    static constexpr int notFoundStatus = 3;
    // Exit status when the report could not be written: found before the
    // test when its folder is missing or unwritable (nothing driven), or
    // when writing it failed after the run.
    static constexpr int reportFailedStatus = 4;
    static constexpr std::chrono::milliseconds searchLimit{10000};

    HeadlessThrottleTest(const valvora::ThrottleLimits &limits, const QString &reportPath,
                         QObject *parent = nullptr);
    ~HeadlessThrottleTest() override;

    void start();

  signals:
    // `out` for standard output (the checks, then the verdict), `err` for
    // standard error (why it was not tested, where the files went).
    void done(int exitStatus, const QStringList &out, const QStringList &err);

  private:
    void startWhenIdentified();
    void searchAgainLater();
    void startRun();
    void giveUp();
    void finish(int status, const QStringList &out, const QStringList &err);

    valvora::ThrottleLimits limits_;
    QString reportPath_;
    valvora::LinkSession *session_;
    QTimer searchTimer_;
    QPointer<valvora::ThrottleRun> run_;
    bool finished_ = false;
    valvora::history::Store history_{valvora::history::configuredLocation()};
    valvora::history::JobRecorder historyRecorder_{*session_, history_};
};

} // namespace valvora
