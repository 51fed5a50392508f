#pragma once

#include "jobrecorder.h"
#include "runorigin.h"
#include "throttlechecks.h"
#include "throttlelimits.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>

namespace valvora
{

class LinkSession;
class ThrottleRun;
namespace history
{
class Store;
}

// One module's test on one cable, whole: where and what was tested, each
// check, the verdict, the files, and the lines a run without a window
// prints. Whatever keeps or forwards results (the JSON file, a history)
// takes this one value.
struct ModuleResult {
    QString port;
    RunOrigin origin; // the cable's serial, the module's parts and serial, the start
    QString hwPart;
    QString diagSwPart;
    QString swPart1;
    QString swPart2;
    QVector<CheckResult> checks;
    Verdict verdict = Verdict::NotTested;
    QString note; // why the run ended early; empty when it ran to its end
    QString report;
    QString samples;
    QString reportError; // why the files were not written; empty when they were
    QDateTime ended;
    int exitStatus = 0;
    QStringList out; // the checks, then the verdict
    QStringList err; // why it was not tested to the end, where the files went
};

// The throttle test without a window on one cable: a front end of the link
// session, which finds the cable as the window does (or on the port it is
// given) and identifies the ETM; the test runs once an identified ETM
// answers, over the session's sampler, and writes the report. On a bench
// that repeats, it then waits for the module to go and the next one to be
// identified, and tests that one too, until stopped.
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

    struct Options {
        QString port;           // the one port of this test; empty: any, as the window looks
        bool repeat = false;    // module after module until stop()
        bool perModule = false; // the report's name takes the module's serial
    };

    // Its jobs are recorded in `history`, which outlives it.
    HeadlessThrottleTest(const valvora::ThrottleLimits &limits, const QString &reportPath,
                         const Options &options, valvora::history::Store &history,
                         QObject *parent = nullptr);
    ~HeadlessThrottleTest() override;

    void start();
    // Ends the test: a module under test ends NOT TESTED with its files and
    // the drive off, then `done` follows.
    void stop();
    // A cable answered on the port at some time.
    bool cableAnswered() const { return cableAnswered_; }

  signals:
    void moduleTested(const valvora::ModuleResult &result);
    // No more modules. `out` and `err` are lines beside the modules' own
    // (why none was tested).
    void done(int exitStatus, const QStringList &out, const QStringList &err);

  private:
    void startWhenIdentified();
    void searchAgainLater();
    void startRun();
    void runEnded(const QStringList &lines, int status, const QString &note, const QString &pdf,
                  const QString &csv, const QString &error);
    void moduleGone(const QString &why);
    void giveUp();
    void finish(int status, const QStringList &out = {}, const QStringList &err = {});

    valvora::ThrottleLimits limits_;
    QString reportPath_;
    Options options_;
    valvora::LinkSession *session_;
    QTimer searchTimer_;
    QPointer<valvora::ThrottleRun> run_;
    ModuleResult current_;
    int lastStatus_ = notFoundStatus;
    bool awaitingRemoval_ = false; // tested; the next module comes after this one goes
    bool stopping_ = false;
    bool cableAnswered_ = false;
    bool finished_ = false;
    valvora::history::JobRecorder historyRecorder_;
};

} // namespace valvora

Q_DECLARE_METATYPE(valvora::ModuleResult)
