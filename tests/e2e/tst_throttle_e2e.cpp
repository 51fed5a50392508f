// The throttle test as the workshop meets it, against the virtual cable on a
// pseudo-terminal: the program without a window, judged by its printed
// checks, its exit status and its files, and the Live Data tab's button with
// its result window.
//
// Each run takes the whole procedure's time, so the runs without a window
// go two at a time (the next one starts while a row is judged).

#include "appsettings.h"
#include "discovery.h"
#include "headlessprogram.h"
#include "plausibility.h"
#include "recording.h"
#include "throttletestwindow.h"
#include "windowbench.h"

#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <csignal>
#include <map>
#include <memory>
#include <sys/resource.h>

using namespace valvora;

namespace
{
// A whole run is about 17 s; a loaded machine may stretch it a lot.
constexpr int runMs = 120000;
constexpr int waitMs = 30000;

const QString sound;

struct HeadlessRow {
    const char *name;
    QString fault; // --throttle-fault words, empty for none
    QStringList cableArguments;
    int exitStatus;
    QStringList failing;   // checks that FAIL; the others PASS...
    QStringList notTested; // ...but these, which the fault leaves unjudged
    QString diagnosis;     // printed under a failing check
    // Checks that stay unjudged when the samples show the plate jump, and
    // PASS when the jump fell between two samples (a busy machine): then
    // the plate was seen there in time, and how it got there was not.
    QStringList eitherWay = {};
};

// Each fault fails its own check and, where the physics allows, no other:
// a weak spring is slow on the downward steps too, a plate that cannot move
// has no travel and no response, a TPS2 drifted that far leaves its range.
const QVector<HeadlessRow> &headlessRows()
{
    // The one sample that showed the supply low is all there is to judge.
    static const QStringList unjudged = {"Sensor agreement", "Smooth sweep", "Travel",
                                         "Rest position",    "Response",     "Spring return",
                                         "Actuator current"};
    static const QVector<HeadlessRow> rows = {
        {"sound module", sound, {}, 0, {}, {}, {}},
        {"dead spot on TPS1",
         "dead-spot tps1 30 32.5",
         {},
         1,
         {"Smooth sweep"},
         {},
         "TPS1's track is worn at "},
        {"drifting TPS2",
         "drift 300",
         {},
         1,
         {"Sensor agreement"},
         {},
         "TPS2 reads 300 mV off its curve at rest, TPS1 follows it"},
        {"TPS2 drifted out of range",
         "drift -700",
         {},
         1,
         {"Signal range", "Sensor agreement"},
         {},
         "TPS2 reads outside 200 to 4800 mV"},
        {"sensors shorted",
         "shorted on",
         {},
         1,
         {"Sensor agreement"},
         {},
         "TPS1 and TPS2 carry one signal"},
        // A plate that moves in jumps gives no time to judge.
        {"sticky plate",
         "sticky 4",
         {},
         1,
         {"Smooth sweep"},
         {},
         "the plate sticks at",
         {"Response", "Spring return"}},
        {"weak spring",
         "spring 4",
         {},
         1,
         {"Response", "Spring return"},
         {},
         "the return spring is weak"},
        {"open motor circuit",
         "motor open",
         {},
         1,
         {"Travel", "Response", "Actuator current"},
         {"Spring return"},
         "Check the motor circuit"},
        {"high-current motor", "motor 1.2", {}, 1, {"Actuator current"}, {}, "the motor draws"},
        {"low battery",
         sound,
         {"--battery", "1050"},
         2,
         {"Supply"},
         unjudged,
         "Not a fault of the module"},
        // Found the cable, but no module answers on it.
        {"cable without ETM", sound, {"--no-etm"}, 3, {}, {}, {}},
    };
    return rows;
}

// One run of `valvora --throttle-test` on a cable of its own.
struct HeadlessRun {
    explicit HeadlessRun(const HeadlessRow &row)
        : cable(row.fault.isEmpty()
                    ? row.cableArguments
                    : row.cableArguments + QStringList{"--throttle-fault", row.fault})
    {
        report = QDir(folder.path()).filePath("module.pdf");
        if (cable.isReady())
            startWithoutWindow(program,
                               {"--throttle-test", "--report", report, "--port", cable.linkPath()});
    }
    VirtualCable cable;
    QTemporaryDir folder;
    QString report;
    QProcess program;
};

// "Travel: FAIL, 2.1 deg (...)" -> {"Travel", "FAIL"}, with the verdict as
// "verdict".
std::map<QString, QString> resultsOf(const QString &printed)
{
    static const QRegularExpression line("^([^:]+): (PASS|FAIL|NOT TESTED)(,|$)",
                                         QRegularExpression::MultilineOption);
    std::map<QString, QString> results;
    auto it = line.globalMatch(printed);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        results[m.captured(1)] = m.captured(2);
    }
    return results;
}

// The cable's drive duty from its state line; -1 when it did not answer.
bool sentDriveWithData(VirtualCable &cable)
{
    for (const VirtualCable::Request &r : cable.requests(0x01))
        if (!r.data.isEmpty())
            return true;
    return false;
}

// The samples file holds the whole run, in time order, not a part of it:
// the drive off before the sweep, the sweep's top, both step duties, and the
// drive off again at the end. How many samples that takes depends on how
// fast the machine samples, so no count is asked for.
bool coversWholeRun(const valvora::Recording &rec, QString *gap)
{
    if (rec.samples.size() < 2) {
        *gap = QStringLiteral("%1 samples").arg(rec.samples.size());
        return false;
    }
    double top = 0;
    bool low = false, high = false;
    for (int i = 0; i < rec.samples.size(); ++i) {
        const valvora::Sample &s = rec.samples[i];
        if (i > 0 && s.time < rec.samples[i - 1].time) {
            *gap = QStringLiteral("row %1 goes back in time").arg(i + 1);
            return false;
        }
        top = qMax(top, s.duty);
        low = low || qFuzzyCompare(s.duty, 20.0);
        high = high || qFuzzyCompare(s.duty, 80.0);
    }
    const double first = rec.samples.first().duty, last = rec.samples.last().duty;
    if (first != 0 || last != 0 || top < 90 || !low || !high) {
        *gap = QStringLiteral("duty first %1, last %2, highest %3, steps at 20 %: %4, at 80 %: %5")
                   .arg(first)
                   .arg(last)
                   .arg(top)
                   .arg(low)
                   .arg(high);
        return false;
    }
    return true;
}

// The first row the hardware could not have reported, -1 for none: a value
// out of its range, or a jump faster than the plate moves that the next
// row does not confirm. The times are written to the millisecond and were
// taken on the sampler's clock, so a jump gets 2 ms more than it had.
int firstImplausibleRow(const QVector<valvora::Sample> &samples)
{
    auto reach = [&samples](int from, int to) {
        return withinPlateReach(liveDataValues(samples[from]), liveDataValues(samples[to]),
                                std::abs(samples[to].time - samples[from].time) + 0.002);
    };
    for (int i = 0; i < samples.size(); ++i) {
        const bool jumped = i > 0 && !reach(i - 1, i);
        const bool confirmed = i + 1 < samples.size() && reach(i, i + 1);
        if (!liveDataPlausible(liveDataValues(samples[i])) || (jumped && !confirmed))
            return i;
    }
    return -1;
}

// `valvora --throttle-test --report <report>` on `port`, without a display,
// to its end.
struct HeadlessResult {
    int status = -1;
    QString out;
    QString err;
};

// A program started with a file size limit, as `ulimit -f` in a shell sets
// one, and the signal that the limit raises at its default, as a shell leaves it.
class LimitedProcess : public QProcess
{
  public:
    explicit LimitedProcess(rlim_t fileSizeLimit) : limit_(fileSizeLimit) {}

  protected:
    void setupChildProcess() override
    {
        if (limit_ == RLIM_INFINITY)
            return;
        const rlimit limit{limit_, limit_};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, SIG_DFL);
    }

  private:
    rlim_t limit_;
};

void startProgram(QProcess &program, const QString &port, const QString &report)
{
    startWithoutWindow(program, {"--throttle-test", "--report", report, "--port", port});
}

HeadlessResult finishHeadless(QProcess &program)
{
    HeadlessResult result;
    if (!program.waitForFinished(runMs) || program.exitStatus() != QProcess::NormalExit)
        return result;
    result.status = program.exitCode();
    result.out = QString::fromLocal8Bit(program.readAllStandardOutput());
    result.err = QString::fromLocal8Bit(program.readAllStandardError());
    return result;
}

HeadlessResult runHeadless(const QString &port, const QString &report,
                           rlim_t fileSizeLimit = RLIM_INFINITY)
{
    LimitedProcess program(fileSizeLimit);
    startProgram(program, port, report);
    return finishHeadless(program);
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

class Bench : public WindowBench
{
  public:
    explicit Bench(const QStringList &cableArguments = {}) : WindowBench(cableArguments)
    {
        const QString reports = folder.filePath("reports");
        QDir().mkpath(reports);
        AppSettings::rememberFolder(AppSettings::Folder::Reports, reports + "/earlier.pdf");
    }
    bool identified()
    {
        if (!cable.isReady())
            return false;
        QElapsedTimer waited;
        waited.start();
        while (text("etm_lineEdit") != "ETM connected" || count(0x13) == 0 || count(0x10) < 3) {
            if (waited.elapsed() > waitMs)
                return false;
            QTest::qWait(20);
        }
        return true;
    }
    valvora::ThrottleTestWindow *testWindow() const
    {
        return window->findChild<valvora::ThrottleTestWindow *>("throttleTest_window");
    }
    QString testText(const char *name) const
    {
        const auto *w = testWindow();
        const QWidget *child = w ? w->findChild<QWidget *>(name) : nullptr;
        return child ? child->property("text").toString() : QString();
    }
    // The checks table, for a failure's message.
    QString checks() const
    {
        const auto *table =
            testWindow()->findChild<QTableWidget *>("throttleTestChecks_tableWidget");
        QString text;
        for (int r = 0; r < table->rowCount(); ++r)
            for (int c = 0; c < table->columnCount(); ++c)
                text += (table->item(r, c) ? table->item(r, c)->text() : QString()) +
                        (c + 1 < table->columnCount() ? " | " : "\n");
        return text;
    }
    QStringList reports(const char *pattern) const
    {
        return QDir(folder.filePath("reports")).entryList({pattern}, QDir::Files);
    }
    void clickStart()
    {
        auto *start = testWindow()->findChild<QPushButton *>("throttleTestStart_pushButton");
        QVERIFY(start && start->isEnabled());
        QTest::mouseClick(start, Qt::LeftButton);
    }
    bool running() const
    {
        const auto *w = testWindow();
        const auto *cancel =
            w ? w->findChild<QPushButton *>("throttleTestCancel_pushButton") : nullptr;
        return cancel && cancel->isEnabled();
    }

    QTemporaryDir folder;
};
} // namespace

class TstThrottleE2e : public QObject
{
    Q_OBJECT

    void startHeadless(int index)
    {
        if (index < int(runs_.size()) && !runs_[size_t(index)])
            runs_[size_t(index)] = std::make_unique<HeadlessRun>(headlessRows()[index]);
    }

    std::vector<std::unique_ptr<HeadlessRun>> runs_;

  private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        runs_.resize(size_t(headlessRows().size()));
    }

    // The button runs the whole test: the window shows the verdict and
    // where the files went, both are in the reports folder, the drive is off.
    void buttonRunsTheTest()
    {
        Bench b;
        b.open({b.cable.linkPath()});
        QVERIFY2(b.identified(), qPrintable(b.cable.errorString()));
        auto *button = b.widget<QPushButton>("throttleTest_pushButton");
        QCOMPARE(button->text(), QString("Throttle test"));
        b.widget<QTabWidget>("diag_tabWidget")->setCurrentWidget(b.widget("liveData"));
        QVERIFY(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(b.testWindow() && b.testWindow()->isVisible());
        // The job is asked first: nothing is driven before Start.
        QVERIFY(!sentDriveWithData(b.cable));
        b.clickStart();
        QTRY_VERIFY_WITH_TIMEOUT(sentDriveWithData(b.cable), waitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!b.testText("throttleTestReport_label").isEmpty(), runMs);

        QVERIFY2(b.testText("throttleTestVerdict_label").contains("PASS"), qPrintable(b.checks()));
        const QStringList pdfs = b.reports("*.pdf");
        const QStringList csvs = b.reports("*.csv");
        QCOMPARE(pdfs.size(), 1);
        QCOMPARE(csvs.size(), 1);
        QVERIFY2(b.testText("throttleTestReport_label").contains(pdfs.first()) &&
                     b.testText("throttleTestReport_label").contains(csvs.first()),
                 qPrintable(b.testText("throttleTestReport_label")));
        QString error;
        const valvora::Recording rec =
            valvora::readRecordingFile(b.folder.filePath("reports/" + csvs.first()), &error);
        QVERIFY2(error.isEmpty() && rec.problem.isEmpty(), qPrintable(error + rec.problem));
        QString gap;
        QVERIFY2(coversWholeRun(rec, &gap), qPrintable(gap));
        QTRY_COMPARE_WITH_TIMEOUT(b.cable.duty(), 0, waitMs);

        // A second run keeps the first one's files.
        QTest::mouseClick(button, Qt::LeftButton);
        b.clickStart();
        QTRY_VERIFY_WITH_TIMEOUT(b.running(), waitMs);
        QTest::mouseClick(b.testWindow()->findChild<QPushButton *>("throttleTestCancel_pushButton"),
                          Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(b.reports("*.pdf").size(), 2, waitMs);
        QCOMPARE(b.reports("*.csv").size(), 2);
        QVERIFY(b.reports("*.pdf").contains(pdfs.first()));
    }

    // Cancel, the ETM's loss or the cable's mid-test: not tested, and the
    // plate is left undriven, also once the cable is back.
    void stoppedMidTest_data()
    {
        QTest::addColumn<QString>("how"); // a cable command, or "cancel"
        QTest::addColumn<QString>("afterwards");
        QTest::addColumn<QString>("why");
        QTest::newRow("Cancel") << "cancel" << QString() << "cancel";
        QTest::newRow("cable unplugged") << "unplug"
                                         << "replug"
                                         << "unplugged";
        QTest::newRow("ETM disconnected") << "etm unplug"
                                          << "etm plug"
                                          << "ETM";
    }

    void stoppedMidTest()
    {
        QFETCH(QString, how);
        QFETCH(QString, afterwards);
        QFETCH(QString, why);
        Bench b;
        b.open({b.cable.linkPath()});
        QVERIFY2(b.identified(), qPrintable(b.cable.errorString()));
        QTest::mouseClick(b.widget<QPushButton>("throttleTest_pushButton"), Qt::LeftButton);
        b.clickStart();
        // Well into the sweep: the plate is driven.
        QTRY_VERIFY_WITH_TIMEOUT(b.cable.duty() > 300, waitMs);

        if (how == "cancel")
            QTest::mouseClick(
                b.testWindow()->findChild<QPushButton *>("throttleTestCancel_pushButton"),
                Qt::LeftButton);
        else
            QCOMPARE(b.cable.command(how), QString("ok"));
        QTRY_VERIFY_WITH_TIMEOUT(!b.running(), waitMs);
        QVERIFY2(b.testText("throttleTestVerdict_label").contains("NOT TESTED"),
                 qPrintable(b.testText("throttleTestVerdict_label") + "\n" + b.checks()));
        QVERIFY2(b.testText("throttleTestVerdict_label").contains(why, Qt::CaseInsensitive),
                 qPrintable(b.testText("throttleTestVerdict_label")));
        if (!afterwards.isEmpty()) {
            QCOMPARE(b.cable.command(afterwards), QString("ok"));
            QTRY_COMPARE_WITH_TIMEOUT(b.text("etm_lineEdit"), QString("ETM connected"), waitMs);
            b.cable.clearLog();
            QTRY_VERIFY_WITH_TIMEOUT(b.count(0x10) >= 5, waitMs);
            QVERIFY(!sentDriveWithData(b.cable));
        }
        QTRY_COMPARE_WITH_TIMEOUT(b.cable.duty(), 0, waitMs);
    }

    // "Test next module": the module tested is not tested again; once it
    // has gone and the next one is identified, that one is, with a report of
    // its own, and the window counts the series.
    void testNextModule()
    {
        Bench b({"--etm-serial", "111111111111"});
        b.open({b.cable.linkPath()});
        QVERIFY2(b.identified(), qPrintable(b.cable.errorString()));
        QTest::mouseClick(b.widget<QPushButton>("throttleTest_pushButton"), Qt::LeftButton);
        b.clickStart();
        QTRY_VERIFY_WITH_TIMEOUT(!b.testText("throttleTestReport_label").isEmpty(), runMs);
        auto *next = b.testWindow()->findChild<QPushButton *>("throttleTestNext_pushButton");
        QVERIFY(next && next->isVisible() && next->isEnabled());
        QCOMPARE(next->text(), QString("Test next module"));

        QTest::mouseClick(next, Qt::LeftButton);
        QVERIFY(!next->isEnabled());
        QVERIFY(b.cable.clearLog());
        QTRY_VERIFY_WITH_TIMEOUT(b.count(0x10) >= 3, waitMs);
        QVERIFY2(!sentDriveWithData(b.cable) && !b.running(), "the same module tested again");
        QCOMPARE(b.cable.command("etm unplug"), "ok");
        QVERIFY(b.cable.clearLog());
        QTRY_VERIFY_WITH_TIMEOUT(b.count(0x10) >= 2, waitMs);
        QCOMPARE(b.cable.command("etm serial 222222222222"), "ok");
        QCOMPARE(b.cable.command("throttle motor 1.2"), "ok");
        QCOMPARE(b.cable.command("etm plug"), "ok");
        QTRY_VERIFY_WITH_TIMEOUT(b.running(), waitMs);
        QTRY_VERIFY2_WITH_TIMEOUT(
            b.testText("throttleTestReport_label")
                .contains("This series: 2 modules tested, 1 passed, 1 failed"),
            qPrintable(b.testText("throttleTestReport_label")), runMs);
        QVERIFY2(b.testText("throttleTestVerdict_label").contains("FAIL"), qPrintable(b.checks()));
        QCOMPARE(b.reports("*111111111111*.pdf").size(), 1);
        QCOMPARE(b.reports("*222222222222*.pdf").size(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(b.cable.duty(), 0, waitMs);
    }

    void headless_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < headlessRows().size(); ++i)
            QTest::newRow(headlessRows()[i].name) << i;
    }

    void headless()
    {
        QFETCH(int, index);
        const HeadlessRow &row = headlessRows()[index];
        // Two runs at a time at most, and none beside the window's runs: the
        // checks time the plate by its samples, and a starved machine would
        // stretch them.
        startHeadless(index);
        startHeadless(index + 1);
        HeadlessRun &run = *runs_[size_t(index)];
        QVERIFY2(run.cable.isReady(), qPrintable(run.cable.errorString()));
        QCOMPARE(run.program.error(), QProcess::UnknownError); // it started, it did not crash
        QVERIFY(run.program.state() == QProcess::NotRunning || run.program.waitForFinished(runMs));
        const QString out = QString::fromLocal8Bit(run.program.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(run.program.readAllStandardError());
        QCOMPARE(run.program.exitStatus(), QProcess::NormalExit);
        QVERIFY2(run.program.exitCode() == row.exitStatus, qPrintable(out + err));
        if (row.exitStatus == 3) {
            QVERIFY2(out.isEmpty() && err.contains("no identified ETM on the cable"),
                     qPrintable(out + err));
            QVERIFY(!QFile::exists(run.report));
            return;
        }

        const std::map<QString, QString> results = resultsOf(out);
        static const char *const verdicts[] = {"PASS", "FAIL", "NOT TESTED"};
        QVERIFY2(out.trimmed().endsWith(QString("verdict: ") + verdicts[row.exitStatus]),
                 qPrintable(out));
        QCOMPARE(int(results.size()), 10); // nine checks and the verdict
        for (const auto &[check, result] : results) {
            if (check == "verdict")
                continue;
            const QString wanted = row.failing.contains(check)     ? "FAIL"
                                   : row.notTested.contains(check) ? "NOT TESTED"
                                                                   : "PASS";
            const bool either = row.eitherWay.contains(check) && result == "NOT TESTED";
            QVERIFY2(result == wanted || either, qPrintable(check + ": " + result + "\n" + out));
        }
        // Under each failing check, the part that is the likely cause.
        const QStringList lines = out.split('\n');
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].contains(": FAIL, "))
                QVERIFY2(lines.value(i + 1).startsWith("  diagnosis: "), qPrintable(out));
        QVERIFY2(row.diagnosis.isEmpty() ? !out.contains("diagnosis:")
                                         : out.contains(row.diagnosis),
                 qPrintable(out));
        // A dead spot is reported where the plate was when the track failed.
        if (row.fault.startsWith("dead-spot")) {
            const QRegularExpressionMatch at =
                QRegularExpression("Smooth sweep: FAIL, TPS\\d jumps [\\d.]+ deg at ([\\d.]+) deg")
                    .match(out);
            QVERIFY2(at.hasMatch(), qPrintable(out));
            QVERIFY2(
                std::abs(at.captured(1).toDouble() - row.fault.section(' ', 2, 2).toDouble()) <= 2,
                qPrintable(out));
        }
        if (row.exitStatus == 2)
            QVERIFY2(err.contains(QRegularExpression(
                         "not tested to the end: supply 10\\.\\d\\d V outside 11 to 15 V")),
                     qPrintable(err));

        // The report and the samples beside it; the drive left off.
        QFile pdf(run.report);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QCOMPARE(pdf.read(5), QByteArray("%PDF-"));
        QString error;
        const valvora::Recording rec =
            valvora::readRecordingFile(QDir(run.folder.path()).filePath("module.csv"), &error);
        QVERIFY2(error.isEmpty() && rec.problem.isEmpty(), qPrintable(error + rec.problem));
        QVERIFY(!rec.samples.isEmpty());
        QVERIFY2(err.contains("report " + run.report), qPrintable(err));
        QCOMPARE(run.cable.duty(), 0);
    }

    // The program stopped in the middle of the sweep while the plate moves
    // on (a busy machine, a paused process), until the plate is further on
    // than a jump: a sound module still passes, the stall not taken for one.
    void headlessStalledMidSweep()
    {
        VirtualCable cable;
        QVERIFY2(cable.isReady(), qPrintable(cable.errorString()));
        QTemporaryDir folder;
        QProcess program;
        startProgram(program, cable.linkPath(), folder.filePath("module.pdf"));
        // Twice: a stop that comes while no reply is on its way shows as a gap
        // whichever way samples are timed.
        const double jump = valvora::ThrottleLimits().jumpMaxDegrees;
        for (int duty : {400, 650}) {
            QTRY_VERIFY_WITH_TIMEOUT(cable.duty() >= duty, runMs);
            const double from = cable.state("angle").toDouble();
            QCOMPARE(::kill(pid_t(program.processId()), SIGSTOP), 0);
            const bool movedOn = QTest::qWaitFor(
                [&] { return std::abs(cable.state("angle").toDouble() - from) > jump + 0.5; },
                waitMs);
            QCOMPARE(::kill(pid_t(program.processId()), SIGCONT), 0);
            QVERIFY(movedOn);
        }
        const auto [status, out, err] = finishHeadless(program);
        QVERIFY2(status == 0, qPrintable(out + err));
        QVERIFY2(out.contains(QRegularExpression("^Smooth sweep: PASS, .*gaps in sampling not "
                                                 "judged for jumps",
                                                 QRegularExpression::MultilineOption)),
                 qPrintable(out));
    }

    // A line whose errors the checksum cannot see: the serial number never
    // comes, and live data arrive with two bytes changed once the drive
    // runs. No value the hardware cannot report is judged or written, the
    // run ends NOT TESTED with the count of refused replies, nothing FAILs,
    // and no file names a serial number the cable did not give.
    void headlessOnANoisyLine()
    {
        VirtualCable cable;
        QVERIFY2(cable.isReady(), qPrintable(cable.errorString()));
        QCOMPARE(cable.command("fault drop-next f0 100"), "ok");
        QTemporaryDir folder;
        const QString report = QDir(folder.path()).filePath("module.pdf");
        QProcess program;
        startProgram(program, cable.linkPath(), report);
        // The supply is judged at the first sample; the fault comes after it.
        QTRY_VERIFY_WITH_TIMEOUT(sentDriveWithData(cable), waitMs);
        QCOMPARE(cable.command("fault cancel 10 20"), "ok");
        const auto [status, out, err] = finishHeadless(program);
        QVERIFY2(status == 2, qPrintable(out + err));
        QVERIFY2(out.trimmed().endsWith("verdict: NOT TESTED") && !out.contains(": FAIL"),
                 qPrintable(out));
        const QRegularExpressionMatch refused =
            QRegularExpression("(\\d+) live-data replies refused as implausible").match(err);
        QVERIFY2(refused.hasMatch() && refused.captured(1).toInt() > 0, qPrintable(err));

        QString error;
        const valvora::Recording rec =
            valvora::readRecordingFile(QDir(folder.path()).filePath("module.csv"), &error);
        QVERIFY2(error.isEmpty() && rec.problem.isEmpty(), qPrintable(error + rec.problem));
        QVERIFY(rec.samples.size() > 100);
        const int bad = firstImplausibleRow(rec.samples);
        QVERIFY2(bad < 0, qPrintable(QStringLiteral("row %1: %2")
                                         .arg(bad + 1)
                                         .arg(bad < 0 ? QString()
                                                      : valvora::recordingRow(rec.samples[bad]))));
        QVERIFY2(rec.comment.contains("cable unknown,"), qPrintable(rec.comment));
        QVERIFY2(!rec.comment.contains("0000000000000000"), qPrintable(rec.comment));
        QVERIFY2(cable.requests(0xF0).size() == 1 + valvora::Discovery::serialReasks,
                 qPrintable(QString::number(cable.requests(0xF0).size())));
    }

    // A report and its samples share one name, and nothing earlier is
    // overwritten: when either name is taken, both take the next free
    // number. A low battery ends the run at its first sample, with both
    // files written.
    void headlessReportNames_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("written"); // the name both files share
        QTest::newRow("report taken") << QStringList{"r.pdf"} << "r_2";
        QTest::newRow("samples taken") << QStringList{"r.csv"} << "r_2";
        QTest::newRow("a pair and a half taken")
            << QStringList{"r.pdf", "r.csv", "r_2.csv"} << "r_3";
    }

    void headlessReportNames()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, written);
        VirtualCable cable({"--battery", "1050"});
        QVERIFY2(cable.isReady(), qPrintable(cable.errorString()));
        QTemporaryDir folder;
        const QDir dir(folder.path());
        for (const QString &name : existing)
            QVERIFY(writeFile(dir.filePath(name), "earlier " + name.toUtf8()));

        const HeadlessResult run = runHeadless(cable.linkPath(), dir.filePath("r.pdf"));
        QVERIFY2(run.status == 2, qPrintable(run.out + run.err));
        QStringList files = existing + QStringList{written + ".pdf", written + ".csv"};
        files.sort();
        QCOMPARE(dir.entryList(QDir::Files, QDir::Name), files);
        for (const QString &name : existing) {
            QFile kept(dir.filePath(name));
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), "earlier " + name.toUtf8());
        }
        QFile pdf(dir.filePath(written + ".pdf"));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QCOMPARE(pdf.read(5), QByteArray("%PDF-"));
        QString error;
        const valvora::Recording rec =
            valvora::readRecordingFile(dir.filePath(written + ".csv"), &error);
        QVERIFY2(error.isEmpty() && rec.problem.isEmpty(), qPrintable(error + rec.problem));
        QVERIFY2(run.err.contains(
                     QString("report %1, samples %2")
                         .arg(dir.filePath(written + ".pdf"), dir.filePath(written + ".csv"))),
                 qPrintable(run.err));
    }

    // A report that could not be written is found before the test: status
    // 4, and not a frame sent to the cable, so no plate is driven for a
    // result that would be lost.
    void headlessUnwritableReport_data()
    {
        QTest::addColumn<QString>("report");  // in a fresh folder
        QTest::addColumn<QString>("fixture"); // "file" or "folder" made there first
        QTest::newRow("folder missing") << "missing/r.pdf" << QString();
        QTest::newRow("a file where the folder should be") << "taken/r.pdf"
                                                           << "file taken";
        QTest::newRow("the report name a folder") << "r.pdf"
                                                  << "folder r.pdf";
    }

    void headlessUnwritableReport()
    {
        QFETCH(QString, report);
        QFETCH(QString, fixture);
        VirtualCable cable;
        QVERIFY2(cable.isReady(), qPrintable(cable.errorString()));
        QTemporaryDir folder;
        const QDir dir(folder.path());
        if (fixture.startsWith("file "))
            QVERIFY(writeFile(dir.filePath(fixture.mid(5)), "mine"));
        else if (fixture.startsWith("folder "))
            QVERIFY(dir.mkdir(fixture.mid(7)));
        const QStringList before = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        const HeadlessResult run = runHeadless(cable.linkPath(), dir.filePath(report));
        QVERIFY2(run.status == 4, qPrintable(run.out + run.err));
        QVERIFY2(run.err.contains("report not written") && run.out.isEmpty(),
                 qPrintable(run.out + run.err));
        QCOMPARE(cable.requests().size(), 0);
        QCOMPARE(dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    }

    // Files may not grow beyond 4 KiB, which the report needs: the run ends
    // with its verdict and says why the report is missing, rather than
    // dying of the signal the limit raises.
    void headlessUnderAFileSizeLimit()
    {
        VirtualCable cable({"--battery", "1050"});
        QVERIFY2(cable.isReady(), qPrintable(cable.errorString()));
        QTemporaryDir folder;
        const QString report = folder.filePath("r.pdf");
        const HeadlessResult run = runHeadless(cable.linkPath(), report, 4096);
        QVERIFY2(run.status == 4, qPrintable(QString::number(run.status) + run.out + run.err));
        QVERIFY2(run.out.trimmed().endsWith("verdict: NOT TESTED"), qPrintable(run.out));
        QVERIFY2(run.err.contains(QString("report not written: %1: File too large").arg(report)),
                 qPrintable(run.err));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(cable.duty(), 0);
    }

    // No cable on the port given: status 3 in good time, and no report.
    void headlessWithoutCable()
    {
        QTemporaryDir folder;
        QProcess program;
        const QString report = folder.filePath("r.pdf");
        startWithoutWindow(program, {"--throttle-test", "--report", report, "--port",
                                     folder.filePath("no-such-port")});
        QVERIFY(program.waitForFinished(runMs));
        QCOMPARE(program.exitCode(), 3);
        QVERIFY(program.readAllStandardError().contains("no interface cable found"));
        QVERIFY(!QFile::exists(report));
    }
};

QTEST_MAIN(TstThrottleE2e)
#include "tst_throttle_e2e.moc"
