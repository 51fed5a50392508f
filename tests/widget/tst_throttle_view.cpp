// What the user gets of a throttle test: the PDF report (whole or not at
// all, under a name that never overwrites) and the result window.

#include "throttlebench.h"
#include "throttleplots.h"
#include "throttlereport.h"
#include "throttletestwindow.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace valvora;

namespace
{

// One fixed start time shared by header() and the naming tests, so the expected file names can be
// written out in full.
const QDateTime started(QDate(2026, 3, 14), QTime(9, 26, 53));

// Fills the first member with fixed values and leaves the other two empty, so every report test
// gets the same header.
ReportHeader header()
{
    return {{"2.1", "0123456789abcdef", "HW 30785420 AC, SW 30785865 AA", "140325004217", started},
            QString(),
            {}};
}

// The words of a PDF with their boxes, page by page, as poppler's
// `pdftotext -bbox` finds them.
struct Word {
    int page;
    QString text;
    QRectF box;
};
// Runs pdftotext -bbox with its output sent to stdout and pulls the words and their boxes out of
// the XHTML it prints. Returns an empty list if the tool is missing, fails or takes more than a
// minute; *pages is written only when the tool succeeded, so callers set it to 0 first.
QVector<Word> wordsOf(const QString &pdf, int *pages)
{
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
        return {};
    const QString xhtml = QString::fromUtf8(tool.readAllStandardOutput());
    // One pattern matches either a page start or a word. Each page tag raises the count, so every
    // word carries the number of the page it follows, starting at 1. Entities such as &amp; are
    // kept as written.
    static const QRegularExpression tag(
        "<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
        "yMax=\"([\\d.]+)\">([^<]*)</word>");
    QVector<Word> words;
    *pages = 0;
    auto it = tag.globalMatch(xhtml);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith("<page")) {
            ++*pages;
            continue;
        }
        // The box runs from (xMin, yMin) to (xMax, yMax); in pdftotext's coordinates y grows down
        // the page, so top() is the smaller y.
        words.append({*pages, m.captured(5),
                      QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                             QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return words;
}

// Only time and supply are set; every other field keeps Sample's defaults.
Sample sampleAt(double time)
{
    Sample s;
    s.time = time;
    s.supplyVolts = 12.6;
    return s;
}

// Gives an empty array when the file cannot be opened, so a missing file fails the comparisons
// instead of stopping the test.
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
    void reportPagesAndRows();
    void plotsStopAtGaps();
    void windowFollowsTheRun();
};

void TestThrottleView::reportIsWrittenWhole()
{
    QTemporaryDir dir;
    const ThrottleRecord run = runOnTheVirtualModule("spring 4", 12.6);
    const QVector<CheckResult> checks = runChecks(run, ThrottleLimits());
    const QString path = dir.filePath("report.pdf");
    // writeReport returns an empty string on success and the reason for failing otherwise.
    QCOMPARE(writeReport(path, header(), run, ThrottleLimits(), checks, Verdict::Fail), QString());
    const QByteArray pdf = contents(path);
    QVERIFY(pdf.startsWith("%PDF-"));
    // A PDF cut short lacks its closing %%EOF marker.
    QVERIFY(pdf.trimmed().endsWith("%%EOF"));
    // The checks and details on the first page, the plots on the second.
    QCOMPARE(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r"), 2);
    // A lower bound on size catches a report that has its two pages but little drawn on them.
    QVERIFY(pdf.size() > 20000);
    // Nothing but the report is left in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"report.pdf"});
}

// Texts of several lines make their rows taller, so that no row's text runs
// into the next one's; a report longer than a page has the header and its
// page number on every page.
void TestThrottleView::reportPagesAndRows()
{
    QTemporaryDir dir;
    const ThrottleRecord run = runOnTheVirtualModule("sticky 4", 12.6);
    QVector<CheckResult> checks;
    // Texts as they are, with no template to translate.
    auto plain = [](const QString &text) { return ComposedLine{"%1", {text}}; };
    for (int i = 0; i < 14; ++i) {
        const QString tag = QStringLiteral("r%1x").arg(i, 2, 10, QLatin1Char('0'));
        // Rows are named r00x to r13x. Their second and third texts repeat the name 40 and 12
        // times, which is long enough to wrap onto several lines. Every word of those texts equals
        // the row's name, so the extents measured below cover the whole of each row. Odd rows fail
        // and carry a cause; even rows pass with none.
        checks.append({tag, i % 2 ? Verdict::Fail : Verdict::Pass,
                       plain((tag + ' ').repeated(40).trimmed()),
                       plain((tag + ' ').repeated(12).trimmed()),
                       i % 2 ? plain(QStringLiteral("cause %1").arg(i)) : ComposedLine{}});
    }
    ReportHeader h = header();
    // The job fields include a two-line address and one empty field, giving each page header text
    // to look for.
    h.job = {"Smith Motors", "1 Long Road\nTown", {},       "J-77",
             "A. Customer",  "WVWZZZ1JZ3W386752", "B. Tech"};
    const QString path = dir.filePath("report.pdf");
    QCOMPARE(writeReport(path, h, run, ThrottleLimits(), checks, Verdict::Fail), QString());

    int pages = 0;
    const QVector<Word> words = wordsOf(path, &pages);
    QVERIFY2(pages >= 3, qPrintable(QString::number(pages))); // the table runs over, the plots
    // Words are joined with single spaces so that phrases such as 'Page 2 of 3' can be matched,
    // though pdftotext gives each word on its own. Every page must carry the header text and its
    // own page number out of the total.
    for (int page = 1; page <= pages; ++page) {
        QStringList onPage;
        for (const Word &w : words)
            if (w.page == page)
                onPage << w.text;
        const QString text = onPage.join(' ');
        QVERIFY2(text.contains("Smith Motors") && text.contains("Throttle test report") &&
                     text.contains(QStringLiteral("Page %1 of %2").arg(page).arg(pages)),
                 qPrintable(QStringLiteral("page %1: %2").arg(page).arg(text.left(300))));
    }
    // These only need to appear somewhere, matched within a word and ignoring case, so
    // 'Signature:' also counts.
    for (const char *fact : {"J-77", "WVWZZZ1JZ3W386752", "Tech", "signature"})
        QVERIFY2(std::any_of(
                     words.begin(), words.end(),
                     [fact](const Word &w) { return w.text.contains(fact, Qt::CaseInsensitive); }),
                 fact);
    // Each row's words lie wholly above the next row's on the same page.
    struct Extent {
        int page = 0;
        double top = 1e9, bottom = -1;
    };
    QVector<Extent> rows(checks.size());
    for (const Word &w : words)
        for (int i = 0; i < checks.size(); ++i)
            if (w.text == checks[i].name) {
                // The page kept is the page of the last matching word.
                rows[i].page = w.page;
                rows[i].top = std::min(rows[i].top, w.box.top());
                rows[i].bottom = std::max(rows[i].bottom, w.box.bottom());
            }
    // Only neighbours on the same page are compared, since a pair split by a page break has no
    // order on the page to check.
    for (int i = 0; i + 1 < rows.size(); ++i) {
        QVERIFY2(rows[i].bottom > 0, qPrintable(checks[i].name));
        if (rows[i].page == rows[i + 1].page)
            QVERIFY2(rows[i].bottom <= rows[i + 1].top,
                     qPrintable(QStringLiteral("%1 ends at %2, %3 starts at %4")
                                    .arg(checks[i].name)
                                    .arg(rows[i].bottom)
                                    .arg(checks[i + 1].name)
                                    .arg(rows[i + 1].top)));
    }
}

// Where sampling stood still the plate's line stops: a line across the gap
// would draw a step nobody measured.
void TestThrottleView::plotsStopAtGaps()
{
    // A run with no fault setting serves as the reference; its samples are copied into run with a
    // hole cut into the sweep up.
    const ThrottleRecord sound = runOnTheVirtualModule("", 12.6);
    ThrottleRecord run;
    int upSamples = 0, gapAt = -1;
    for (int i = 0; i < sound.samples.size(); ++i) {
        const bool up = sound.phases[i] == ThrottlePhase::SweepUp;
        upSamples += up;
        // Counting sweep-up samples from 1, numbers 301 to 340 are left out, 40 samples in all.
        if (up && upSamples > 300 && upSamples <= 340)
            continue; // 200 ms without samples
        if (up && upSamples == 341)
            gapAt = 300;
        run.add(sound.phases[i], sound.samples[i]);
    }
    // The hole is cut from sweep-up samples only, so in both plots the second series must stay
    // unbroken.
    for (const Plot &plot : {angleAgainstDuty(run), tps2AgainstTps1(run)}) {
        QCOMPARE(plot.series[0].breaksBefore, QVector<int>{gapAt});
        QCOMPARE(plot.series[1].breaksBefore, QVector<int>());
    }
    // The untouched run has no break, which shows the break comes from the hole and not from the
    // sweep itself.
    QCOMPARE(angleAgainstDuty(sound).series[0].breaksBefore, QVector<int>());
}

void TestThrottleView::reportThatCannotBeWrittenLeavesNothing()
{
    QTemporaryDir dir;
    // The folder 'gone' does not exist, so writing into it must fail.
    const QString path = dir.filePath("gone/report.pdf");
    const QString why = writeReport(path, header(), {}, ThrottleLimits(), {}, Verdict::NotTested);
    QVERIFY2(why.startsWith(path + ": "), qPrintable(why));
    // Nothing at all may be left behind: no folder and no hidden temporary file.
    QVERIFY(QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                .isEmpty());
}

void TestThrottleView::reportNeverGoesOverAName_data()
{
    QTest::addColumn<QString>("link"); // what the report's name links to; empty: a file
    QTest::newRow("a file") << QString();
    // Link targets lie in the temporary folder; other.txt exists, while nowhere.txt is never
    // created.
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
    // other.txt is set to owner read and write only, so the check after the write can show its
    // mode was not changed through the link.
    QVERIFY(other.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // With no link, r.pdf is a copy of other.txt; otherwise r.pdf is a symbolic link to the named
    // file.
    if (link.isEmpty())
        QVERIFY(other.copy(path));
    else
        QVERIFY(QFile::link(dir.filePath(link), path));

    const QString why = writeReport(path, header(), {}, ThrottleLimits(), {}, Verdict::NotTested);
    // Writing to a taken name must fail with an error that starts with the path.
    QVERIFY2(why.startsWith(path + ": "), qPrintable(why));
    // The link's target keeps its contents: the report was not written through the link.
    QCOMPARE(contents(dir.filePath("other.txt")), QByteArray("keep"));
    const QFileDevice::Permissions modeBits = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                              QFileDevice::ReadOther | QFileDevice::WriteOther;
    QCOMPARE(QFileInfo(dir.filePath("other.txt")).permissions() & modeBits,
             QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Writing through the dangling link would have created nowhere.txt.
    QVERIFY(!QFileInfo::exists(dir.filePath("nowhere.txt")));
    // The name itself is untouched: a copy keeps its bytes and a link keeps its target.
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
    // The expected stem is built from the serial and the shared start time.
    const QString base = "valvora_140325004217_2026-03-14_09-26-53";
    QTest::newRow("free") << "140325004217" << QStringList() << base;
    // A taken .pdf or a taken .csv is enough to move the whole pair to the next suffix, so both
    // files always share one stem.
    QTest::newRow("report there") << "140325004217" << QStringList{base + ".pdf"} << base + "_2";
    QTest::newRow("recording there") << "140325004217" << QStringList{base + ".csv"} << base + "_2";
    // _2.csv being taken blocks _2 as well, so the pair goes to _3.
    QTest::newRow("two there") << "140325004217" << QStringList{base + ".pdf", base + "_2.csv"}
                               << base + "_3";
    // "->" makes a link to a file that does not exist.
    QTest::newRow("dangling link at the report's name")
        << "140325004217" << QStringList{"->" + base + ".pdf"} << base + "_2";
    QTest::newRow("dangling link at the samples' name")
        << "140325004217" << QStringList{"->" + base + ".csv"} << base + "_2";
    // In this case only the digits survive: '../14 03/25' gives 140325, so the serial cannot lead
    // the name out of the folder.
    QTest::newRow("serial with a path in it")
        << "../14 03/25" << QStringList() << "valvora_140325_2026-03-14_09-26-53";
    // An empty serial is expected to appear as 'unknown'.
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
            // The link's target 'nowhere' is never created, so the link dangles.
            QVERIFY(QFile::link(dir.filePath("nowhere"), dir.filePath(name.mid(2))));
            continue;
        }
        QFile f(dir.filePath(name));
        // Opening for writing creates an empty file; only the name being taken matters.
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // reportFiles only chooses names and creates nothing; both names must share one stem.
    const ReportFiles files = reportFiles(dir.path(), serial, started);
    QCOMPARE(files.pdf, dir.filePath(expected + ".pdf"));
    QCOMPARE(files.csv, dir.filePath(expected + ".csv"));
}

void TestThrottleView::reportSavedInItsFolder()
{
    QTemporaryDir dir;
    const ThrottleRecord run = runOnTheVirtualModule("", 12.6);
    const QVector<CheckResult> checks = runChecks(run, ThrottleLimits());
    // A nested folder that does not exist yet; saveReport must create it.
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
    // Exactly two files are in the folder after the two saves.
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 2);

    // A plain file named 'file' makes the folder 'file/reports' impossible to create.
    QFile blocker(dir.filePath("file"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    const SavedReport blocked = saveReport(dir.filePath("file/reports"), header(), run,
                                           ThrottleLimits(), checks, Verdict::Pass);
    QVERIFY2(blocked.error.contains("cannot create the folder"), qPrintable(blocked.error));
}

void TestThrottleView::windowFollowsTheRun()
{
    // The session drives the run; the window shows it once attached.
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
    // Every widget the test uses must exist under these object names.
    QVERIFY(phase && progress && cancel && verdict && table && anglePlot);

    QStringList drive;
    // Records what the session asks of the drive, in order, so the last request can be checked.
    connect(&session, &ThrottleTestSession::driveOffRequested, [&] { drive << "off"; });
    connect(&session, &ThrottleTestSession::dutyRequested,
            [&](double percent) { drive << QString::number(percent); });
    session.start();
    // Feeds about 350 samples 10 ms apart; by then the run is in its sweep up, between a sixth and
    // a quarter of the way through its progress.
    for (double t = 0; t < 3.5; t += 0.01)
        session.onSample(sampleAt(t));
    QCOMPARE(phase->text(), QString("Sweep up"));
    QVERIFY(progress->value() > progress->maximum() / 6 &&
            progress->value() < progress->maximum() / 4);
    // Cancel must stop the session, make 'off' the last drive request, disable itself and mark the
    // verdict as cancelled.
    QTest::mouseClick(cancel, Qt::LeftButton);
    QVERIFY(!session.running());
    QCOMPARE(drive.last(), QString("off"));
    QVERIFY(!cancel->isEnabled());
    QVERIFY2(verdict->text().endsWith("(cancelled)"), qPrintable(verdict->text()));

    // The plot is grabbed before a full result is shown, so the test can prove that the result
    // redraws it.
    const QImage before = anglePlot->grab().toImage();
    const ThrottleRecord run = runOnTheVirtualModule("sticky 4", 12.6);
    const QVector<CheckResult> checks = runChecks(run, ThrottleLimits());
    window.showResult(run, checks, overallVerdict(checks, true), QString());
    QCOMPARE(verdict->text(), QString("FAIL"));
    // Each row shows a check's name, its verdict text and its measured value in English, in the
    // order the checks came.
    QCOMPARE(table->rowCount(), checks.size());
    for (int r = 0; r < checks.size(); ++r) {
        QCOMPARE(table->item(r, 0)->text(), checks[r].name);
        QCOMPARE(table->item(r, 1)->text(), verdictText(checks[r].verdict));
        QCOMPARE(table->item(r, 2)->text(), checks[r].measured.english());
    }
    QCOMPARE(table->item(3, 1)->text(), QString("FAIL")); // the sticky plate's jumps
    // The cause under the verdict, as the report has it.
    auto *diagnosis = window.findChild<QLabel *>("throttleTestDiagnosis_label");
    QVERIFY(diagnosis);
    QVERIFY2(diagnosis->text().contains("the plate sticks at") &&
                 diagnosis->text() == diagnoses(checks).join('\n'),
             qPrintable(diagnosis->text()));
    // The report can be opened and printed once there is one.
    auto *open = window.findChild<QPushButton *>("throttleTestOpenReport_pushButton");
    auto *print = window.findChild<QPushButton *>("throttleTestPrint_pushButton");
    QVERIFY(open && print && !open->isEnabled() && !print->isEnabled());
    // Setting a report, along with a print callback that returns no error, enables both buttons.
    window.setReport("r.pdf", [](QPagedPaintDevice &) { return QString(); });
    QVERIFY(open->isEnabled() && print->isEnabled());
    // All of it fits a 1366 x 768 laptop screen, with room for its frame and a task bar.
    QVERIFY2(window.minimumSizeHint().width() <= 1366 && window.minimumSizeHint().height() <= 700,
             qPrintable(QStringLiteral("%1 x %2")
                            .arg(window.minimumSizeHint().width())
                            .arg(window.minimumSizeHint().height())));
    // The whole sweep is drawn now.
    QVERIFY(anglePlot->grab().toImage() != before);

    // A new run: closing the window stops it as Cancel does.
    session.start();
    // Starting again clears the previous verdict and disables open and print until a new report is
    // set.
    QVERIFY(cancel->isEnabled());
    QCOMPARE(verdict->text(), QString());
    QVERIFY(!open->isEnabled() && !print->isEnabled());
    for (double t = 0; t < 3.5; t += 0.01)
        session.onSample(sampleAt(t));
    // In mid-run the last drive request is a duty value, so the 'off' seen after closing comes
    // from the close itself.
    QVERIFY(drive.last() != "off");
    window.close();
    QVERIFY(!session.running());
    QCOMPARE(drive.last(), QString("off"));
}

QTEST_MAIN(TestThrottleView)
#include "tst_throttle_view.moc"
