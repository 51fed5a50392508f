/*
 * Runs the command line's throttle test as one HeadlessThrottleTest per port, all recording into
 * one history store. start checks that the report and JSON paths can be written, then creates the
 * tests and starts them. Each module result passes through onModule, and each test's end passes
 * through onTestDone, which counts running_ down. When the count reaches zero, end prints the
 * summary, writes the JSON results and emits done, once only because of ended_. All output goes
 * through lines, which sends everything to standard error when the JSON goes to standard output.
 */
#include "throttlebench.h"

#include "portenumerator.h"
#include "throttlereport.h"

#include <QSaveFile>
#include <QTimer>

namespace valvora
{

namespace
{
const QString standardOutput = QStringLiteral("-");

QStringList prefixed(const QString &prefix, const QStringList &lines)
{
    QStringList out;
    for (const QString &line : lines)
        out << prefix + line;
    return out;
}
} // namespace

ThrottleBench::ThrottleBench(const ThrottleLimits &limits, const QString &reportPath,
                             const Options &options, QObject *parent)
    : QObject(parent), limits_(limits), reportPath_(reportPath), options_(options)
{
    // The tests go on without their records; the bench operator is told.
    connect(&history_, &history::Store::unavailable, this,
            [this](const QString &line) { emit print({}, {line}); });
}

ThrottleBench::~ThrottleBench()
{
    qDeleteAll(tests_);
}

void ThrottleBench::start()
{
    run_.started = QDateTime::currentDateTime();
    // Results that cannot be written would lose the whole run: say so
    // before a plate is driven. Queued, so that `done` reaches a running
    // event loop.
    QString problem = reportPathProblem(reportPath_);
    QString what = QStringLiteral("report");
    // The JSON path is checked only when the report path passed, so the first problem found is the
    // one named; "-" needs no check.
    if (problem.isEmpty() && !options_.jsonPath.isEmpty() && options_.jsonPath != standardOutput) {
        problem = reportPathProblem(options_.jsonPath);
        what = QStringLiteral("results");
    }
    if (!problem.isEmpty()) {
        QTimer::singleShot(0, this, [this, problem, what] {
            end(HeadlessThrottleTest::reportFailedStatus,
                {tr("%1 not written, nothing tested: %2").arg(what, problem)});
        });
        return;
    }

    // Ports come from every enumerated port, or from each listed port with a test of its own when
    // more than one is listed. Otherwise a single test gets an empty port, with the list of zero
    // or one handed to PortEnumerator. With allPorts and nothing enumerated, tests_ stays empty
    // and the bench ends with notFoundStatus.
    if (options_.allPorts) {
        for (const QString &port : PortEnumerator().ports())
            addTest(port, true);
    } else if (options_.ports.size() > 1) {
        for (const QString &port : qAsConst(options_.ports))
            addTest(port, true);
    } else {
        PortEnumerator::setListedPorts(options_.ports);
        addTest(QString(), options_.repeat);
    }
    if (tests_.empty()) {
        QTimer::singleShot(0, this, [this] {
            end(HeadlessThrottleTest::notFoundStatus, {tr("no interface cable found")});
        });
        return;
    }
    for (HeadlessThrottleTest *test : tests_)
        test->start();
}

void ThrottleBench::addTest(const QString &port, bool perModule)
{
    auto *test = new HeadlessThrottleTest(limits_, reportPath_, {port, options_.repeat, perModule},
                                          history_, this);
    connect(test, &HeadlessThrottleTest::moduleTested, this, &ThrottleBench::onModule);
    connect(test, &HeadlessThrottleTest::done, this,
            [this, test, port](int status, const QStringList &out, const QStringList &err) {
                onTestDone(test, port, status, out, err);
            });
    tests_.push_back(test);
    // running_ counts the tests not yet done; onTestDone counts it down and ends the bench at
    // zero.
    ++running_;
}

void ThrottleBench::stop()
{
    for (HeadlessThrottleTest *test : tests_)
        test->stop();
}

void ThrottleBench::onModule(const ModuleResult &result)
{
    run_.modules.append(result);
    if (labelled()) {
        // For example, port COM3 and ETM serial 1234 give the prefix "COM3 1234: "; without a
        // serial it reads "unknown ETM".
        const QString prefix = QStringLiteral("%1 %2: ").arg(
            result.port, result.origin.etmSerial.isEmpty() ? QStringLiteral("unknown ETM")
                                                           : result.origin.etmSerial);
        lines(prefixed(prefix, result.out), prefixed(prefix, result.err));
    } else {
        lines(result.out, result.err);
    }
    emit moduleTested(result);
}

void ThrottleBench::onTestDone(const HeadlessThrottleTest *test, const QString &port, int status,
                               const QStringList &out, const QStringList &err)
{
    --running_;
    // With allPorts, a port whose cable never answered is left out of both the printed lines and
    // untested, so ports with no cable stay quiet.
    const bool silent = options_.allPorts && !test->cableAnswered();
    if (!labelled()) {
        lines(out, err);
        // Any line from the test marks the port as untested, with its error lines joined by spaces
        // as the reason.
        if (!out.isEmpty() || !err.isEmpty())
            run_.untested.append({port, err.join(QLatin1Char(' '))});
    } else if (!silent && (!out.isEmpty() || !err.isEmpty())) {
        run_.untested.append({port, err.join(QLatin1Char(' '))});
        const QString prefix = port + QStringLiteral(": ");
        lines(prefixed(prefix, out), prefixed(prefix, err));
    }
    if (running_ > 0)
        return;
    // A single test keeps the status it always had.
    end(labelled() ? benchExitStatus(run_.modules, run_.untested) : status);
}

void ThrottleBench::lines(const QStringList &out, const QStringList &err)
{
    if (options_.jsonPath == standardOutput)
        emit print({}, out + err);
    else
        emit print(out, err);
}

void ThrottleBench::end(int status, const QStringList &err)
{
    // Reached from start's queued failures and from the last test ending; only the first call
    // prints and emits done.
    if (ended_)
        return;
    ended_ = true;
    QStringList out;
    if (options_.repeat) {
        int passed = 0;
        int failed = 0;
        for (const ModuleResult &m : qAsConst(run_.modules)) {
            passed += m.verdict == Verdict::Pass;
            failed += m.verdict == Verdict::Fail;
        }
        // Modules neither passed nor failed count as not tested: 5 tested, 3 passed and 1 failed
        // give 1 not tested.
        out << tr("summary: %1 modules tested, %2 passed, %3 failed, %4 not tested")
                   .arg(run_.modules.size())
                   .arg(passed)
                   .arg(failed)
                   .arg(run_.modules.size() - passed - failed);
    }
    lines(out, err);
    run_.ended = QDateTime::currentDateTime();
    run_.exitStatus = status;
    const QString problem = writeResults();
    if (!problem.isEmpty()) {
        // A results file not written raises the status to reportFailedStatus by rank, and never
        // lowers a worse one.
        status = worseStatus(status, HeadlessThrottleTest::reportFailedStatus);
        lines({}, {tr("results not written: %1").arg(problem)});
    }
    emit done(status);
}

QString ThrottleBench::writeResults()
{
    if (options_.jsonPath.isEmpty())
        return {};
    const QByteArray json = resultsJson(run_);
    if (options_.jsonPath == standardOutput) {
        // The JSON goes out as a single trimmed string on standard output, while lines has sent
        // every other line to standard error.
        emit print({QString::fromUtf8(json.trimmed())}, {});
        return {};
    }
    // Written whole or not at all: a plant's import never reads half a file.
    QSaveFile file(options_.jsonPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size() || !file.commit())
        return QStringLiteral("%1: %2").arg(options_.jsonPath, file.errorString());
    return {};
}

} // namespace valvora
