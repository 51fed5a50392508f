// What the user gets of a throttle test: the PDF report (whole or not at
// all, under a name that never overwrites) and the result window.

#include "throttlebench.h"
#include "throttlereport.h"
#include "throttletestwindow.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace valvora;

namespace
{

const QDateTime started(QDate(2026, 3, 14), QTime(9, 26, 53));

ReportHeader header()
{
    return {{"2.1", "0123456789abcdef", "HW 30785420 AC, SW 30785865 AA", "140325004217", started},
            QString()};
}

Sample sampleAt(double time)
{
    Sample s;
    s.time = time;
    s.supplyVolts = 12.6;
    return s;
}

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestThrottleView : public QObject
{
    Q_OBJECT
  private slots:
    void reportIsWrittenWhole();
    void reportThatCannotBeWrittenLeavesNothing();
    void reportNeverGoesOverAName_data();
    void reportNeverGoesOverAName();
    void reportNamesNeverOverwrite_data();
    void reportNamesNeverOverwrite();
    void reportSavedInItsFolder();
    void windowFollowsTheRun();
};

void TestThrottleView::reportIsWrittenWhole()
{
    QTemporaryDir dir;
    const ThrottleRecord run = runOnTheVirtualModule("spring 4", 12.6);
    const QVector<CheckResult> checks = runChecks(run, ThrottleLimits());
    const QString path = dir.filePath("report.pdf");
    QCOMPARE(writeReport(path, header(), run, ThrottleLimits(), checks, Verdict::Fail), QString());
    const QByteArray pdf = contents(path);
    QVERIFY(pdf.startsWith("%PDF-"));
    QVERIFY(pdf.trimmed().endsWith("%%EOF"));
    // The checks and details on the first page, the plots on the second.
    QCOMPARE(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r"), 2);
    QVERIFY(pdf.size() > 20000);
    // Nothing but the report is left in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"report.pdf"});
}

void TestThrottleView::reportThatCannotBeWrittenLeavesNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("gone/report.pdf");
    const QString why = writeReport(path, header(), {}, ThrottleLimits(), {}, Verdict::NotTested);
    QVERIFY2(why.startsWith(path + ": "), qPrintable(why));
    QVERIFY(QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                .isEmpty());
}

void TestThrottleView::reportNeverGoesOverAName_data()
{
    QTest::addColumn<QString>("link"); // what the report's name links to; empty: a file
    QTest::newRow("a file") << QString();
    QTest::newRow("a link to another file") << "other.txt";
    QTest::newRow("a dangling link") << "nowhere.txt";
}

// A name taken in any way, also after it was chosen, is never written over
// nor written through: a link there would put the report in its place.
void TestThrottleView::reportNeverGoesOverAName()
{
    QFETCH(QString, link);
    QTemporaryDir dir;
    const QString path = dir.filePath("r.pdf");
    QFile other(dir.filePath("other.txt"));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.write("keep");
    other.close();
    QVERIFY(other.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    if (link.isEmpty())
        QVERIFY(other.copy(path));
    else
        QVERIFY(QFile::link(dir.filePath(link), path));

    const QString why = writeReport(path, header(), {}, ThrottleLimits(), {}, Verdict::NotTested);
    QVERIFY2(why.startsWith(path + ": "), qPrintable(why));
    QCOMPARE(contents(dir.filePath("other.txt")), QByteArray("keep"));
    const QFileDevice::Permissions modeBits = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                              QFileDevice::ReadOther | QFileDevice::WriteOther;
    QCOMPARE(QFileInfo(dir.filePath("other.txt")).permissions() & modeBits,
             QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QVERIFY(!QFileInfo::exists(dir.filePath("nowhere.txt")));
    if (link.isEmpty())
        QCOMPARE(contents(path), QByteArray("keep"));
    else
        QCOMPARE(QFileInfo(path).symLinkTarget(), dir.filePath(link));
}

void TestThrottleView::reportNamesNeverOverwrite_data()
{
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("expected");
    const QString base = "valvora_140325004217_2026-03-14_09-26-53";
    QTest::newRow("free") << "140325004217" << QStringList() << base;
    QTest::newRow("report there") << "140325004217" << QStringList{base + ".pdf"} << base + "_2";
    QTest::newRow("recording there") << "140325004217" << QStringList{base + ".csv"} << base + "_2";
    QTest::newRow("two there") << "140325004217" << QStringList{base + ".pdf", base + "_2.csv"}
                               << base + "_3";
    // "->" makes a link to a file that does not exist.
    QTest::newRow("dangling link at the report's name")
        << "140325004217" << QStringList{"->" + base + ".pdf"} << base + "_2";
    QTest::newRow("dangling link at the samples' name")
        << "140325004217" << QStringList{"->" + base + ".csv"} << base + "_2";
    QTest::newRow("serial with a path in it")
        << "../14 03/25" << QStringList() << "valvora_140325_2026-03-14_09-26-53";
    QTest::newRow("no serial") << "" << QStringList() << "valvora_unknown_2026-03-14_09-26-53";
}

void TestThrottleView::reportNamesNeverOverwrite()
{
    QFETCH(QString, serial);
    QFETCH(QStringList, existing);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    for (const QString &name : existing) {
        if (name.startsWith("->")) {
            QVERIFY(QFile::link(dir.filePath("nowhere"), dir.filePath(name.mid(2))));
            continue;
        }
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const ReportFiles files = reportFiles(dir.path(), serial, started);
    QCOMPARE(files.pdf, dir.filePath(expected + ".pdf"));
    QCOMPARE(files.csv, dir.filePath(expected + ".csv"));
}

void TestThrottleView::reportSavedInItsFolder()
{
    QTemporaryDir dir;
    const ThrottleRecord run = runOnTheVirtualModule("", 12.6);
    const QVector<CheckResult> checks = runChecks(run, ThrottleLimits());
    const QString folder = dir.filePath("reports/2026");
    const SavedReport first =
        saveReport(folder, header(), run, ThrottleLimits(), checks, Verdict::Pass);
    QCOMPARE(first.error, QString());
    QVERIFY(contents(first.files.pdf).startsWith("%PDF-"));
    // The same run saved again does not replace the first.
    const SavedReport second =
        saveReport(folder, header(), run, ThrottleLimits(), checks, Verdict::Pass);
    QCOMPARE(second.error, QString());
    QVERIFY(second.files.pdf.endsWith("_2.pdf"));
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 2);

    QFile blocker(dir.filePath("file"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    const SavedReport blocked = saveReport(dir.filePath("file/reports"), header(), run,
                                           ThrottleLimits(), checks, Verdict::Pass);
    QVERIFY2(blocked.error.contains("cannot create the folder"), qPrintable(blocked.error));
}

void TestThrottleView::windowFollowsTheRun()
{
    ThrottleTestSession session{ThrottleLimits()};
    ThrottleTestWindow window;
    window.attach(&session);
    window.show();
    auto *phase = window.findChild<QLabel *>("throttleTestPhase_label");
    auto *progress = window.findChild<QProgressBar *>("throttleTest_progressBar");
    auto *cancel = window.findChild<QPushButton *>("throttleTestCancel_pushButton");
    auto *verdict = window.findChild<QLabel *>("throttleTestVerdict_label");
    auto *table = window.findChild<QTableWidget *>("throttleTestChecks_tableWidget");
    auto *anglePlot = window.findChild<QWidget *>("throttleTestAngle_plot");
    QVERIFY(phase && progress && cancel && verdict && table && anglePlot);

    QStringList drive;
    connect(&session, &ThrottleTestSession::driveOffRequested, [&] { drive << "off"; });
    connect(&session, &ThrottleTestSession::dutyRequested,
            [&](double percent) { drive << QString::number(percent); });
    session.start();
    for (double t = 0; t < 3.5; t += 0.01)
        session.onSample(sampleAt(t));
    QCOMPARE(phase->text(), QString("Sweep up"));
    QVERIFY(progress->value() > progress->maximum() / 6 &&
            progress->value() < progress->maximum() / 4);
    QTest::mouseClick(cancel, Qt::LeftButton);
    QVERIFY(!session.running());
    QCOMPARE(drive.last(), QString("off"));
    QVERIFY(!cancel->isEnabled());
    QVERIFY2(verdict->text().endsWith("(cancelled)"), qPrintable(verdict->text()));

    const QImage before = anglePlot->grab().toImage();
    const ThrottleRecord run = runOnTheVirtualModule("sticky 4", 12.6);
    const QVector<CheckResult> checks = runChecks(run, ThrottleLimits());
    window.showResult(run, checks, overallVerdict(checks, true), QString());
    QCOMPARE(verdict->text(), QString("FAIL"));
    QCOMPARE(table->rowCount(), checks.size());
    for (int r = 0; r < checks.size(); ++r) {
        QCOMPARE(table->item(r, 0)->text(), checks[r].name);
        QCOMPARE(table->item(r, 1)->text(), verdictText(checks[r].verdict));
        QCOMPARE(table->item(r, 2)->text(), checks[r].measured);
    }
    QCOMPARE(table->item(3, 1)->text(), QString("FAIL")); // the sticky plate's jumps
    // The whole sweep is drawn now.
    QVERIFY(anglePlot->grab().toImage() != before);

    // A new run: closing the window stops it as Cancel does.
    session.start();
    QVERIFY(cancel->isEnabled());
    QCOMPARE(verdict->text(), QString());
    for (double t = 0; t < 3.5; t += 0.01)
        session.onSample(sampleAt(t));
    QVERIFY(drive.last() != "off");
    window.close();
    QVERIFY(!session.running());
    QCOMPARE(drive.last(), QString("off"));
}

QTEST_MAIN(TestThrottleView)
#include "tst_throttle_view.moc"
