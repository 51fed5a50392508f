#pragma once

#include "headlessthrottletest.h"
#include "historystore.h"
#include "throttleresults.h"

#include <QObject>

#include <vector>

namespace valvora
{

// The command line's throttle test over one cable or several at once, once
// or module after module: a headless test per cable, the lines to print
// (each naming its port and module when there is more than one module to
// tell apart), the exit status of the whole and the JSON results.
class ThrottleBench : public QObject
{
    Q_OBJECT
  public:
    struct Options {
        QStringList ports; // one test per port when more than one; none or one: as the window looks
        bool allPorts = false; // a test on every present port; those without a cable say nothing
        bool repeat = false;
        QString jsonPath; // empty: none; "-": standard output, the lines all go to standard error
    };

    ThrottleBench(const valvora::ThrottleLimits &limits, const QString &reportPath,
                  const Options &options, QObject *parent = nullptr);
    ~ThrottleBench() override;

    void start();
    // Ctrl+C: every test ends (a module under test as NOT TESTED, its drive
    // off), then `done`.
    void stop();

  signals:
    void print(const QStringList &out, const QStringList &err);
    void moduleTested(const valvora::ModuleResult &result);
    void done(int exitStatus);

  private:
    // One module's lines are told apart from the others'.
    bool labelled() const { return options_.repeat || tests_.size() > 1 || options_.allPorts; }
    void addTest(const QString &port, bool perModule);
    void onModule(const valvora::ModuleResult &result);
    void onTestDone(const HeadlessThrottleTest *test, const QString &port, int status,
                    const QStringList &out, const QStringList &err);
    void lines(const QStringList &out, const QStringList &err);
    void end(int status, const QStringList &err = {});
    // Why the results could not go where they were asked for, or nothing.
    QString writeResults();

    valvora::ThrottleLimits limits_;
    QString reportPath_;
    Options options_;
    // One store for every cable's jobs; the tests record into it, so they
    // go first.
    valvora::history::Store history_{valvora::history::configuredLocation()};
    std::vector<HeadlessThrottleTest *> tests_;
    int running_ = 0;
    BenchRun run_;
    bool ended_ = false;
};

} // namespace valvora
