#include "headlessthrottletest.h"

#include "linksession.h"
#include "port.h"
#include "sampler.h"
#include "throttlereport.h"
#include "throttlerun.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace valvora
{

namespace
{
// Time for the last drive-off to leave before the port closes.
constexpr int driveOffFlushMs = 500;
// A cable search that found nothing tries again after this long.
constexpr int researchMs = 1000;

// The session of a test bound to one port, or, without one, looking where
// the window looks.
LinkSession *sessionFor(const QString &port, QObject *parent)
{
    if (port.isEmpty())
        return new LinkSession(parent);
    return new LinkSession(
        parent, {}, [port] { return QFileInfo::exists(port) ? QStringList{port} : QStringList{}; });
}

// "r.pdf" for the module 1403-25 becomes "r_140325.pdf": modules tested side
// by side or one after the other each get a report of their own.
QString moduleReportPath(const QString &reportPath, QString etmSerial)
{
    etmSerial.remove(QRegularExpression(QStringLiteral("[^0-9A-Za-z]")));
    const QFileInfo wanted(reportPath);
    const QString suffix =
        wanted.suffix().isEmpty() ? QString() : QLatin1Char('.') + wanted.suffix();
    return wanted.dir().filePath(QStringLiteral("%1_%2%3").arg(
        wanted.completeBaseName(), etmSerial.isEmpty() ? QStringLiteral("unknown") : etmSerial,
        suffix));
}
} // namespace

HeadlessThrottleTest::HeadlessThrottleTest(const ThrottleLimits &limits, const QString &reportPath,
                                           const Options &options, history::Store &history,
                                           QObject *parent)
    : QObject(parent), limits_(limits), reportPath_(reportPath), options_(options),
      session_(sessionFor(options.port, this)), historyRecorder_(*session_, history)
{
    qRegisterMetaType<ModuleResult>();
    searchTimer_.setSingleShot(true);
    searchTimer_.setInterval(searchLimit);
    connect(&searchTimer_, &QTimer::timeout, this, &HeadlessThrottleTest::giveUp);
    connect(session_, &LinkSession::cableFound, this, [this] { cableAnswered_ = true; });
    connect(session_, &LinkSession::noCableFound, this, &HeadlessThrottleTest::searchAgainLater);
    connect(session_, &LinkSession::identificationReceived, this,
            &HeadlessThrottleTest::startWhenIdentified);
    connect(session_, &LinkSession::statusApplied, this,
            &HeadlessThrottleTest::startWhenIdentified);
    connect(session_, &LinkSession::etmLost, this,
            [this] { moduleGone(tr("the ETM was disconnected")); });
    connect(session_, &LinkSession::cableRemoved, this,
            [this] { moduleGone(tr("the cable was unplugged")); });
}

HeadlessThrottleTest::~HeadlessThrottleTest()
{
    delete run_;
}

void HeadlessThrottleTest::start()
{
    // A bench that repeats waits for its modules as long as it runs.
    if (!options_.repeat)
        searchTimer_.start();
    session_->restartDiscovery();
}

void HeadlessThrottleTest::stop()
{
    if (finished_ || stopping_)
        return;
    stopping_ = true;
    // A module under test ends as cancelled, its files written; the end of
    // that run finishes the test.
    if (run_) {
        if (run_->running())
            run_->cancel();
        return;
    }
    finish(lastStatus_);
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
    if (!finished_ && !stopping_ && !run_ && !awaitingRemoval_ && session_->etmIdentified())
        startRun();
}

void HeadlessThrottleTest::moduleGone(const QString &why)
{
    awaitingRemoval_ = false;
    if (run_ && run_->running())
        run_->linkLost(why);
}

void HeadlessThrottleTest::startRun()
{
    searchTimer_.stop();
    const LinkState &state = session_->state();
    current_ = ModuleResult();
    current_.port = state.connectedPortName;
    current_.origin = session_->origin();
    current_.hwPart = state.hwPartText;
    current_.diagSwPart = state.diagSwPartText;
    current_.swPart1 = state.swPart1Text;
    current_.swPart2 = state.swPart2Text;
    ReportHeader header;
    header.origin = current_.origin;

    run_ = new ThrottleRun(session_->sampler(), limits_, this);
    run_->saveAs(options_.perModule ? moduleReportPath(reportPath_, current_.origin.etmSerial)
                                    : reportPath_);
    historyRecorder_.followThrottleRun(run_);
    connect(run_->session(), &ThrottleTestSession::finished, this,
            [this](const QVector<CheckResult> &checks, Verdict verdict) {
                current_.checks = checks;
                current_.verdict = verdict;
            });
    // Queued: the run tells its end before its session's own signal has
    // reached the checks' slot above.
    connect(run_, &ThrottleRun::ended, this, &HeadlessThrottleTest::runEnded, Qt::QueuedConnection);
    run_->start(header, state.battery);
}

void HeadlessThrottleTest::runEnded(const QStringList &lines, int status, const QString &note,
                                    const QString &pdf, const QString &csv, const QString &error)
{
    run_->deleteLater();
    run_.clear();
    current_.ended = QDateTime::currentDateTime();
    current_.note = note;
    current_.report = pdf;
    current_.samples = csv;
    current_.reportError = error;
    current_.out = lines;
    if (!note.isEmpty())
        current_.err << tr("not tested to the end: %1").arg(note);
    if (error.isEmpty())
        current_.err << tr("report %1, samples %2").arg(pdf, csv);
    else
        current_.err << tr("report not written: %1").arg(error);
    current_.exitStatus = error.isEmpty() ? status : reportFailedStatus;
    lastStatus_ = current_.exitStatus;
    emit moduleTested(current_);
    if (!options_.repeat || stopping_) {
        finish(lastStatus_);
        return;
    }
    // The module tested stays until it is unplugged; a run cut short by
    // its loss is followed by the next one at once.
    awaitingRemoval_ = session_->state().etmConnected;
}

void HeadlessThrottleTest::giveUp()
{
    finish(notFoundStatus, {},
           {session_->state().connected ? tr("no identified ETM on the cable")
                                        : tr("no interface cable found")});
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
