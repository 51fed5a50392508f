// The history window over a store with records of several modules: what its
// filters show, and the rows it saves as CSV.

#include "filechooser.h"
#include "historydatabase.h"
#include "historystore.h"
#include "historywindow.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace valvora;
using namespace valvora::history;

class tst_HistoryWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir dir_;
    QString file_;
    QList<JobRecord> records_;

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
        QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        QVERIFY(dir_.isValid());
        file_ = dir_.filePath("history.sqlite");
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
            r.started = t.addDays(row.day).addSecs(60 * minute++);
            records_.prepend(r); // newest first, as shown
        }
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
        const QDate none(2000, 1, 1);
        QTest::newRow("everything") << ""
                                    << "all jobs" << none << none << QList<int>{0, 1, 2, 3, 4};
        QTest::newRow("one module") << "A-1"
                                    << "all jobs" << none << none << QList<int>{2, 3, 4};
        QTest::newRow("one kind") << ""
                                  << "module seen" << none << none << QList<int>{1, 4};
        QTest::newRow("from a day")
            << ""
            << "all jobs" << QDate(2026, 11, 3) << none << QList<int>{0, 1, 2};
        QTest::newRow("up to a day") << "B-2"
                                     << "all jobs" << none << QDate(2026, 11, 4) << QList<int>{1};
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
        w.show();
        w.findChild<QLineEdit *>("historySerialEdit")->setText(serial);
        auto *kinds = w.findChild<QComboBox *>("historyKindBox");
        kinds->setCurrentIndex(kinds->findText(kind));
        w.findChild<QDateEdit *>("historyFromEdit")->setDate(from);
        w.findChild<QDateEdit *>("historyToEdit")->setDate(to);
        w.findChild<QPushButton *>("historySearchButton")->click();
        QStringList expected;
        for (int i : rows)
            expected << records_.at(i).id;
        auto *count = w.findChild<QLabel *>("historyCountLabel");
        QTRY_COMPARE_WITH_TIMEOUT(count->text(), QStringLiteral("%1 jobs").arg(rows.size()), 60000);
        QCOMPARE(shownIds(w), expected);
    }

    // The rows shown, and only those, go to the file.
    void exportShown()
    {
        Store store({file_, {}});
        HistoryWindow w(store);
        w.show();
        w.showModule("B-2");
        QTRY_COMPARE_WITH_TIMEOUT(w.model().rowCount(), 2, 60000);
        const QString path = dir_.filePath("b2.csv");
        answerFileChooser([path](QFileDialog *chooser) {
            chooser->selectFile(path);
            static_cast<QDialog *>(chooser)->accept(); // public as a QDialog
        });
        w.findChild<QPushButton *>("historyExportButton")->click();
        QFile csv(path);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        QCOMPARE(csv.readAll(), csvText(w.model().records()));
    }
};

QTEST_MAIN(tst_HistoryWindow)
#include "tst_history_window.moc"
