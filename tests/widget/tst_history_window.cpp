// The history window over a store with records of several modules: what its
// filters show, and the rows it saves as CSV.

#include "filechooser.h"
#include "historydatabase.h"
#include "historystore.h"
#include "historywindow.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace valvora;
using namespace valvora::history;

namespace
{
// Takes the files the window hands to the desktop instead of opening them.
class Opener : public QObject
{
    Q_OBJECT

  public:
    // Registers this object for the file scheme, so QDesktopServices::openUrl calls open instead
    // of an outside program; the destructor removes it so the default handling returns.
    Opener() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~Opener() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    // Every URL handed over, in order; openFiles expects either none or exactly the job's file.
    QList<QUrl> opened;

  public slots:
    void open(const QUrl &url) { opened << url; }
};

// The serial field's clear button fades in and out with an animation of Qt's
// own. A window that goes mid-fade leaves it to stop at its next tick, which
// never comes when the test ends first, and the leak checker then reports it.
// Declared after the window, this waits out the fade while the window is there.
struct FadeSettled {
    // The window to watch, held by reference, so this must be destroyed before the window is.
    HistoryWindow &w;
    ~FadeSettled()
    {
        auto *edit = w.findChild<QLineEdit *>(QStringLiteral("historySerialEdit"));
        auto *clear = edit->findChild<QToolButton *>();
        // The fade ends fully shown while the field holds text and fully hidden when it is empty.
        const qreal end = edit->text().isEmpty() ? 0.0 : 1.0;
        // Polls for up to ten seconds while processing events so the animation can tick; a timeout
        // only warns and does not fail a test that has already passed.
        if (!QTest::qWaitFor([&] { return qAbs(clear->property("opacity").toReal() - end) < 1e-9; },
                             10000))
            qWarning("the clear button's fade did not end");
    }
};
} // namespace

class tst_HistoryWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir dir_;
    // The shared store file, written once in initTestCase and opened by several tests.
    QString file_;
    // Held newest first, the order the window lists them in, so each data row's expected rows are
    // indexes into this list.
    QList<JobRecord> records_;

    // The ids of the records in the window's model, in the order it lists them.
    static QStringList shownIds(const HistoryWindow &w)
    {
        QStringList ids;
        for (const JobRecord &r : w.model().records())
            ids << r.id;
        return ids;
    }

  private slots:
    void initTestCase()
    {
        // Makes Qt use its own widget dialogs, so the export's file dialog is a QFileDialog the
        // test can answer.
        QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        QVERIFY(dir_.isValid());
        file_ = dir_.filePath("history.sqlite");
        // All start times derive from this one base; each row adds its day offset and one more
        // minute than the row before.
        const QDateTime t(QDate(2026, 11, 2), QTime(10, 0), Qt::UTC);
        const struct {
            const char *kind;
            const char *serial;
            int day;
        } rows[] = {{"module seen", "A-1", 0},
                    {"flash read", "A-1", 0},
                    {"flash write", "A-1", 1},
                    {"module seen", "B-2", 1},
                    {"throttle test", "B-2", 3}};
        int minute = 0;
        for (const auto &row : rows) {
            JobRecord r =
                newRecord(QString::fromLatin1(row.kind),
                          Module{{}, QString::fromLatin1(row.serial), {}, {}, {}, {}, {}, {}});
            // minute++ yields 0 to 4, so the flash write falls on day 1 at minute 2 and B-2's
            // sighting on day 1 at minute 3, and no two records share a time.
            r.started = t.addDays(row.day).addSecs(60 * minute++);
            // After the loop, index 0 is B-2's throttle test and index 4 is A-1's first sighting.
            records_.prepend(r); // newest first, as shown
        }
        // Written once here; each test opens its own Store on the same file.
        Database db("fill");
        QVERIFY(db.openFile(file_));
        QVERIFY(db.writeAll(records_));
    }

    void filters_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QList<int>>("rows"); // indexes into records_, newest first
        // Rows using this for both ends still expect all matching records, so the window must
        // treat it as no bound.
        const QDate none(2000, 1, 1);
        QTest::newRow("everything") << ""
                                    << "all jobs" << none << none << QList<int>{0, 1, 2, 3, 4};
        QTest::newRow("one module") << "A-1"
                                    << "all jobs" << none << none << QList<int>{2, 3, 4};
        QTest::newRow("one kind") << ""
                                  << "module seen" << none << none << QList<int>{1, 4};
        // Day 1 onwards leaves the three newest records, indexes 0 to 2.
        QTest::newRow("from a day")
            << ""
            << "all jobs" << QDate(2026, 11, 3) << none << QList<int>{0, 1, 2};
        // Up to the day before B-2's throttle test, only B-2's first sighting, index 1, is left.
        QTest::newRow("up to a day") << "B-2"
                                     << "all jobs" << none << QDate(2026, 11, 4) << QList<int>{1};
        // A serial with no records leaves the model empty and the label at "0 jobs".
        QTest::newRow("unknown module") << "Z-9"
                                        << "all jobs" << none << none << QList<int>{};
    }

    void filters()
    {
        QFETCH(QString, serial);
        QFETCH(QString, kind);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QList<int>, rows);
        Store store({file_, {}});
        HistoryWindow w(store);
        // Declared after w, so its destructor runs while the window still exists.
        const FadeSettled settled{w};
        w.show();
        w.findChild<QLineEdit *>("historySerialEdit")->setText(serial);
        auto *kinds = w.findChild<QComboBox *>("historyKindBox");
        // The kind is chosen by its shown text, as a user would pick it.
        kinds->setCurrentIndex(kinds->findText(kind));
        w.findChild<QDateEdit *>("historyFromEdit")->setDate(from);
        w.findChild<QDateEdit *>("historyToEdit")->setDate(to);
        w.findChild<QPushButton *>("historySearchButton")->click();
        QStringList expected;
        for (int i : rows)
            expected << records_.at(i).id;
        auto *count = w.findChild<QLabel *>("historyCountLabel");
        // The search completes later, so the count label is polled for up to a minute until it
        // reaches "N jobs".
        QTRY_COMPARE_WITH_TIMEOUT(count->text(), QStringLiteral("%1 jobs").arg(rows.size()), 60000);
        // The model must list the expected records, in the expected order.
        QCOMPARE(shownIds(w), expected);
    }

    // A large store is shown in pages, newest first, with a line saying how
    // many of how many.
    void pages()
    {
        Store store({file_, {}});
        HistoryWindow w(store);
        const FadeSettled settled{w};
        // Pages of two rows, so the five records take three pages.
        w.setPageRows(2);
        w.show();
        w.showModule({});
        auto *count = w.findChild<QLabel *>("historyCountLabel");
        auto *more = w.findChild<QPushButton *>("historyMoreButton");
        // With five records and pages of two, the label shows 2, then 4, then plain "5 jobs" once
        // all are loaded, when the more button also hides.
        QTRY_COMPARE_WITH_TIMEOUT(count->text(), QStringLiteral("Newest 2 of 5 jobs"), 60000);
        QCOMPARE(shownIds(w), (QStringList{records_.at(0).id, records_.at(1).id}));
        QVERIFY(more->isVisible());
        more->click();
        QTRY_COMPARE_WITH_TIMEOUT(count->text(), QStringLiteral("Newest 4 of 5 jobs"), 60000);
        more->click();
        QTRY_COMPARE_WITH_TIMEOUT(count->text(), QStringLiteral("5 jobs"), 60000);
        QCOMPARE(shownIds(w).size(), 5);
        QVERIFY(!more->isVisible());
        // A new search starts at one page again.
        w.showModule("A-1");
        QTRY_COMPARE_WITH_TIMEOUT(count->text(), QStringLiteral("Newest 2 of 3 jobs"), 60000);
    }

    // A job's report or recording opens when the file is still there, and
    // only then; the desktop is handed the file itself.
    void openFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("button"); // the one enabled, if any
        QTest::newRow("test report") << "throttle test"
                                     << "report" << true << "historyReportButton";
        QTest::newRow("test samples") << "throttle test"
                                      << "samples" << true << "historyRecordingButton";
        QTest::newRow("recording") << "recording"
                                   << "path" << true << "historyRecordingButton";
        QTest::newRow("recording gone") << "recording"
                                        << "path" << false << "";
        QTest::newRow("support log") << "support log"
                                     << "path" << true << "historySupportLogButton";
        QTest::newRow("a read leaves none") << "flash read"
                                            << "path" << true << "";
    }

    void openFiles()
    {
        QFETCH(QString, kind);
        QFETCH(QString, key);
        QFETCH(bool, exists);
        QFETCH(QString, button);
        // The name holds shell characters, so the desktop must receive it as a file URL exactly as
        // written, which the final comparison checks.
        const QString path = dir_.filePath(QStringLiteral("job file; $(touch x).csv"));
        // Every data row uses the same path, so a file left by an earlier row is removed first.
        QFile::remove(path);
        if (exists) {
            QFile made(path);
            QVERIFY(made.open(QIODevice::WriteOnly));
        }
        // A fresh store per row, holding just this row's single record.
        const QString storePath = dir_.filePath(QStringLiteral("files.sqlite"));
        QFile::remove(storePath);
        JobRecord r = newRecord(kind, Module{{}, "F-1", {}, {}, {}, {}, {}, {}});
        // The file path goes under the detail key each kind of job uses for its file.
        r.details.insert(key, path);
        {
            Database db("files");
            QVERIFY(db.openFile(storePath));
            QVERIFY(db.write(r));
        }
        Opener opener;
        Store store({storePath, {}});
        HistoryWindow w(store);
        const FadeSettled settled{w};
        w.show();
        w.showModule("F-1");
        QTRY_COMPARE_WITH_TIMEOUT(w.model().rowCount(), 1, 60000);
        const QStringList buttons = {"historyReportButton", "historyRecordingButton",
                                     "historySupportLogButton"};
        // With no row selected yet, every file button starts disabled.
        for (const QString &name : buttons)
            QVERIFY(!w.findChild<QPushButton *>(name)->isEnabled());
        w.findChild<QTableView *>("historyTable")->selectRow(0);
        for (const QString &name : buttons) {
            auto *b = w.findChild<QPushButton *>(name);
            QCOMPARE(b->isEnabled(), name == button);
            // Every button is clicked, enabled or not; a disabled button emits nothing, so only
            // the enabled one can reach the opener.
            b->click();
        }
        if (button.isEmpty())
            QVERIFY(opener.opened.isEmpty());
        else
            QCOMPARE(opener.opened, QList<QUrl>{QUrl::fromLocalFile(path)});
    }

    // One module's visits show what changed in its identification.
    void identificationColumn()
    {
        const QString storePath = dir_.filePath(QStringLiteral("visits.sqlite"));
        const QDateTime t(QDate(2026, 11, 2), QTime(10, 0), Qt::UTC);
        QList<JobRecord> visits;
        // Three sightings of one module, one day apart, with S1, S1 and S3 in the same field.
        for (const char *sw : {"S1", "S1", "S3"}) {
            JobRecord r = newRecord(Kind::moduleSeen, Module{{}, "V-1", "H", {}, sw, {}, {}, {}});
            // visits.size() is 0, 1 and 2 on the three passes, giving the day offsets.
            r.started = t.addDays(visits.size());
            visits << r;
        }
        {
            Database db("visits");
            QVERIFY(db.openFile(storePath));
            QVERIFY(db.writeAll(visits));
        }
        Store store({storePath, {}});
        HistoryWindow w(store);
        const FadeSettled settled{w};
        w.show();
        w.showModule("V-1");
        QTRY_COMPARE_WITH_TIMEOUT(w.model().rowCount(), 3, 60000);
        // Finds the column by its header text rather than a fixed index; running past the last
        // column fails the test.
        int column = 0;
        while (w.model().headerData(column, Qt::Horizontal, Qt::DisplayRole) != "Identification")
            QVERIFY(++column < w.model().columnCount());
        QStringList shown;
        for (int row = 0; row < 3; ++row)
            shown << w.model().index(row, column).data().toString();
        // Newest first: the S3 visit shows the change from S1, the repeated S1 shows nothing, and
        // the oldest reads "first seen".
        QCOMPARE(shown, (QStringList{"SW 1 S1 -> S3", "", "first seen"}));

        // With older visits left out, the oldest shown is not the first.
        w.setPageRows(2);
        w.showModule("V-1");
        QTRY_COMPARE_WITH_TIMEOUT(w.model().rowCount(), 2, 60000);
        QCOMPARE(w.model().index(0, column).data().toString(), "SW 1 S1 -> S3");
        // The older S1 visit is now the oldest shown but not the module's first, so it stays blank
        // instead of reading "first seen".
        QCOMPARE(w.model().index(1, column).data().toString(), "");
    }

    // The rows shown, and only those, go to the file.
    void exportShown()
    {
        Store store({file_, {}});
        HistoryWindow w(store);
        const FadeSettled settled{w};
        w.show();
        // B-2 has two records: the throttle test and the sighting.
        w.showModule("B-2");
        QTRY_COMPARE_WITH_TIMEOUT(w.model().rowCount(), 2, 60000);
        const QString path = dir_.filePath("b2.csv");
        // Picks the target path and accepts the dialog when the export opens one.
        answerFileChooser([path](QFileDialog *chooser) {
            chooser->selectFile(path);
            static_cast<QDialog *>(chooser)->accept(); // public as a QDialog
        });
        w.findChild<QPushButton *>("historyExportButton")->click();
        QFile csv(path);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        // The file must hold exactly the CSV text of the records the model shows, the two B-2
        // rows, and nothing else.
        QCOMPARE(csv.readAll(), csvText(w.model().records()));
    }
};

// Runs each private slot as a test under a QApplication; the .moc include compiles the
// meta-objects of the Q_OBJECT classes declared in this file.
QTEST_MAIN(tst_HistoryWindow)
#include "tst_history_window.moc"
