#include "headlessthrottletest.h"

#include "linksession.h"
#include "port.h"
#include "sampler.h"
#include "throttlereport.h"
#include "throttlerun.h"

#include <cstdio>

namespace valvora
{

namespace
{
// Time for the last drive-off to leave before the port closes.
constexpr int driveOffFlushMs = 500;
// A cable search that found nothing tries again after this long.
constexpr int researchMs = 1000;
} // namespace

HeadlessThrottleTest::HeadlessThrottleTest(const ThrottleLimits &limits, const QString &reportPath,
                                           QObject *parent)
    : QObject(parent), limits_(limits), reportPath_(reportPath), session_(new LinkSession(this))
{
    searchTimer_.setSingleShot(true);
    searchTimer_.setInterval(searchLimit);
    connect(&searchTimer_, &QTimer::timeout, this, &HeadlessThrottleTest::giveUp);
    connect(session_, &LinkSession::noCableFound, this, &HeadlessThrottleTest::searchAgainLater);
    connect(session_, &LinkSession::identificationReceived, this,
            &HeadlessThrottleTest::startWhenIdentified);
    connect(session_, &LinkSession::statusApplied, this,
            &HeadlessThrottleTest::startWhenIdentified);
    // The test goes on without its record; the bench operator is told.
    connect(&history_, &history::Store::unavailable, this,
            [](const QString &line) { std::fprintf(stderr, "valvora: %s\n", qPrintable(line)); });
    connect(session_, &LinkSession::etmLost, this, [this] {
        if (run_)
            run_->linkLost(QStringLiteral("the ETM was disconnected"));
    });
    connect(session_, &LinkSession::cableRemoved, this, [this] {
        if (run_)
            run_->linkLost(QStringLiteral("the cable was unplugged"));
    });
}

HeadlessThrottleTest::~HeadlessThrottleTest()
{
    delete run_;
}

void HeadlessThrottleTest::start()
{
    // A report that cannot be written would lose the whole run: say so
    // before the plate is driven. Queued, so that `done` reaches a running
    // event loop.
    const QString problem = reportPathProblem(reportPath_);
    if (!problem.isEmpty()) {
        QTimer::singleShot(0, this, [this, problem] {
            finish(reportFailedStatus, {},
                   {QStringLiteral("report not written, nothing tested: %1").arg(problem)});
        });
        return;
    }
    searchTimer_.start();
    session_->restartDiscovery();
}

// The cable may still be on its way (plugged in, a pty coming up).
void HeadlessThrottleTest::searchAgainLater()
{
    QTimer::singleShot(researchMs, this, [this] {
        if (!finished_ && !session_->state().connected)
            session_->restartDiscovery();
    });
}

void HeadlessThrottleTest::startWhenIdentified()
{
    if (!finished_ && !run_ && session_->etmIdentified())
        startRun();
}

void HeadlessThrottleTest::startRun()
{
    searchTimer_.stop();
    ReportHeader header;
    header.origin = session_->origin();

    run_ = new ThrottleRun(session_->sampler(), limits_, this);
    run_->saveAs(reportPath_);
    historyRecorder_.followThrottleRun(run_);
    connect(run_, &ThrottleRun::ended, this,
            [this](const QStringList &lines, int status, const QString &note, const QString &pdf,
                   const QString &csv, const QString &error) {
                QStringList err;
                if (!note.isEmpty())
                    err << QStringLiteral("not tested to the end: %1").arg(note);
                if (error.isEmpty())
                    err << QStringLiteral("report %1, samples %2").arg(pdf, csv);
                else
                    err << QStringLiteral("report not written: %1").arg(error);
                finish(error.isEmpty() ? status : reportFailedStatus, lines, err);
            });
    run_->start(header, session_->state().battery);
}

void HeadlessThrottleTest::giveUp()
{
    finish(notFoundStatus, {},
           {session_->state().connected ? QStringLiteral("no identified ETM on the cable")
                                        : QStringLiteral("no interface cable found")});
}

void HeadlessThrottleTest::finish(int status, const QStringList &out, const QStringList &err)
{
    if (finished_)
        return;
    finished_ = true;
    searchTimer_.stop();
    session_->close(driveOffFlushMs);
    emit done(status, out, err);
}

} // namespace valvora
