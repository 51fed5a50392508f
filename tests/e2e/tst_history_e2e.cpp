// The module history as the window keeps it: the real window, offscreen,
// against the virtual cable, with its history in a folder of this test.

#include "capturepanel.h"
#include "filechooser.h"
#include "headlessprogram.h"
#include "historydatabase.h"
#include "historywindow.h"
#include "progbench.h"
#include "recorder.h"
#include "updatedialog.h"

#include <algorithm>

#include <QCryptographicHash>
#include <QJsonArray>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace valvora::history;

namespace
{
// Opens the history file on a connection named "check" and returns every record, turned oldest
// first. A file that cannot be opened gives an empty list, so a QTRY check on it simply keeps
// polling until the program has made the file.
QList<JobRecord> stored(const QString &path)
{
    Database db(QStringLiteral("check"));
    if (!db.openFile(path))
        return {};
    QList<JobRecord> records = db.search({});
    std::reverse(records.begin(), records.end()); // oldest first
    return records;
}

// Walks the records oldest to newest and keeps overwriting, so the newest record of that kind
// wins. With no match it returns a default-constructed JobRecord.
JobRecord lastOfKind(const QString &path, const QString &kind)
{
    JobRecord last;
    for (const JobRecord &r : stored(path))
        if (r.kind == kind)
            last = r;
    return last;
}

// Turns each record into "kind: outcome", for example "flash read: done". The tests compare these
// lists, or filter them by a word such as "recording".
QStringList kindsAndOutcomes(const QList<JobRecord> &records)
{
    QStringList list;
    for (const JobRecord &r : records)
        list << r.kind + QStringLiteral(": ") + r.outcome;
    return list;
}
} // namespace

class tst_HistoryE2e : public QObject
{
    Q_OBJECT

    QTemporaryDir data_;
    // This is where the program keeps its history, because initTestCase points XDG_DATA_HOME at
    // data_ before any Bench starts.
    QString file() const { return data_.filePath(QStringLiteral("valvora/history.sqlite")); }

  private slots:
    void initTestCase()
    {
        QVERIFY(data_.isValid());
        // Must run before the first Bench is made. Every window in this test then reads and writes
        // history.sqlite under the temporary folder, and records from earlier slots are still
        // there for later ones.
        qputenv("XDG_DATA_HOME", QFile::encodeName(data_.path()));
    }

    // A read and a write, each recorded from its start to its end with the
    // module's identification, and the module's visit before them; the
    // next visit of the module is told on the status line.
    void jobsRecorded()
    {
        {
            Bench b({"--read-time", "2", "--write-time", "3"});
            QVERIFY(b.openProgrammingTab());
            QTRY_COMPARE_WITH_TIMEOUT(b.fileInfoLines(), otherImage, waitMs);
            QTRY_VERIFY_WITH_TIMEOUT(b.readButton()->isEnabled(), waitMs);
            b.readButton()->click();
            QTRY_VERIFY_WITH_TIMEOUT(b.infoLines().contains("ETM Flash read successful"), waitMs);
            // stored() is called again on each poll. The first visit to the module is recorded
            // before the read, so the expected order is "module seen" and then "flash read".
            QTRY_COMPARE_WITH_TIMEOUT(kindsAndOutcomes(stored(file())),
                                      (QStringList{"module seen: done", "flash read: done"}),
                                      waitMs);
            // The history held nothing about this module before the visit, so the seen-before line
            // stays hidden.
            QVERIFY(!b.widget<QLabel>("seenBeforeLabel")->isVisible());
            // Once the card is counted again, the read names the image it made.
            QTRY_VERIFY_WITH_TIMEOUT(stored(file()).value(1).imageFile > 0, waitMs);
            const int readImage = stored(file()).value(1).imageFile;

            // The newest file now holds what was read.
            QTRY_VERIFY_WITH_TIMEOUT(b.writeButton()->isEnabled() && b.fileInfoLines().size() == 6,
                                     waitMs);
            QVERIFY(b.pressWrite(QMessageBox::Ok));
            // The write is stored as soon as it starts, with the outcome "did not finish". The
            // next check shows that this same row later turns to "done" rather than a fourth row
            // being added.
            QTRY_COMPARE_WITH_TIMEOUT(kindsAndOutcomes(stored(file())),
                                      (QStringList{"module seen: done", "flash read: done",
                                                   "flash write: did not finish"}),
                                      waitMs);
            QTRY_VERIFY_WITH_TIMEOUT(b.infoLines().contains("Flash write successful !"), waitMs);
            QTRY_COMPARE_WITH_TIMEOUT(
                kindsAndOutcomes(stored(file())),
                (QStringList{"module seen: done", "flash read: done", "flash write: done"}),
                waitMs);
            // Oldest first: first() is the module's visit and last() is the write, so both must
            // carry the same ETM serial.
            const QList<JobRecord> records = stored(file());
            const JobRecord &write = records.last();
            QCOMPARE(write.module.etmSerial, records.first().module.etmSerial);
            QVERIFY(!write.module.etmSerial.isEmpty());
            QCOMPARE(write.module.hardware, b.text("hardwarePartNumberLineEdit"));
            QCOMPARE(write.message, QStringLiteral("Flash write successful !"));
            QVERIFY(write.details.value("supplyAtStart").toDouble() > 0);
            QVERIFY(write.details.value("lowestSupply").toDouble() > 0);
            QVERIFY(write.ended >= write.started);
            // The newest image, the one read, was written, through the boot loader.
            QCOMPARE(write.imageFile, readImage);
            QVERIFY(!write.module.bootLoader.isEmpty());
            QVERIFY(!write.module.chipId.isEmpty());
        }
        // The first Bench was destroyed at the closing brace. This new window opens the same
        // history file and counts the three stored records (visit, read, write), dated by today's
        // UTC date.
        Bench again;
        QTRY_COMPARE_WITH_TIMEOUT(again.text("etm_lineEdit"), "ETM connected", waitMs);
        auto *seen = again.widget<QLabel>("seenBeforeLabel");
        QTRY_VERIFY_WITH_TIMEOUT(seen->isVisible(), waitMs);
        QCOMPARE(seen->text(),
                 QStringLiteral("Seen before: 3 jobs, last %1")
                     .arg(QDateTime::currentDateTimeUtc().date().toString(Qt::ISODate)));
        // The status bar's own message is left as it was.
        QVERIFY(again.window->statusBar()->currentMessage().startsWith("Device connected !"));

        // Tools > History... shows the module's jobs, this visit's too.
        auto *action = again.window->findChild<QAction *>("historyAction");
        QVERIFY(action);
        // The action must sit in the menu whose title is "&Tools", not just somewhere in the
        // window.
        const QList<QAction *> menus = again.window->menuBar()->actions();
        QVERIFY(std::any_of(menus.begin(), menus.end(), [action](QAction *menu) {
            return menu->menu()->actions().contains(action) && menu->text() == "&Tools";
        }));
        action->trigger();
        auto *history = again.window->findChild<valvora::HistoryWindow *>("historyWindow");
        QVERIFY(history && history->isVisible());
        // Four rows: the three records from the first visit plus this window's own "module seen".
        QTRY_COMPARE_WITH_TIMEOUT(history->model().rowCount(), 4, waitMs);
    }

    // A cable firmware update and a recording, each a job with its file.
    void updateAndRecordingRecorded()
    {
        // Starts from an empty history file, so the filters below see only this slot's jobs.
        QFile::remove(file());
        // Set before the Bench is created, so the recording lands under data_ and the stored path
        // can be checked against it.
        valvora::CapturePanel::setRecordingsFolder(data_.filePath(QStringLiteral("recordings")));
        Bench b;
        QTRY_COMPARE_WITH_TIMEOUT(b.text("etm_lineEdit"), "ETM connected", waitMs);

        valvora::Recorder *recorder = b.window->findChild<valvora::CapturePanel *>()->recorder();
        b.widget<QPushButton>("record_pushButton")->click();
        // A recording is stored when it starts, as "did not finish", and becomes "done" only once
        // it is stopped.
        QTRY_COMPARE_WITH_TIMEOUT(kindsAndOutcomes(stored(file())).filter("recording"),
                                  QStringList{"recording: did not finish"}, waitMs);
        // Waiting for at least 20 samples gives the stored job a nonzero sample count and length
        // to check.
        QTRY_VERIFY_WITH_TIMEOUT(recorder->samplesWritten() >= 20, waitMs);
        b.widget<QPushButton>("record_pushButton")->click();
        QTRY_COMPARE_WITH_TIMEOUT(kindsAndOutcomes(stored(file())).filter("recording"),
                                  QStringList{"recording: done"}, waitMs);
        const JobRecord recording = lastOfKind(file(), Kind::recording);
        const QString recorded = recording.details.value("path").toString();
        QVERIFY2(recorded.startsWith(data_.filePath("recordings/")) && QFile::exists(recorded),
                 qPrintable(recorded));
        QCOMPARE(recording.details.value("samples").toInt(), recorder->samplesWritten());
        QVERIFY(recording.details.value("lengthSeconds").toDouble() > 0);

        // An update file as the cable's own tool makes it.
        const QString payloadPath = b.cable.directory() + "/fw.payload";
        const QString updatePath = b.cable.directory() + "/fw.etm";
        QFile payload(payloadPath);
        QVERIFY(payload.open(QIODevice::WriteOnly));
        payload.write(QByteArray(2048, 'v'));
        payload.close();
        QProcess tool;
        tool.start(VirtualCable::executablePath(),
                   {"--make-update", payloadPath, "--fw-version", "2.6", "--output", updatePath});
        QVERIFY(tool.waitForFinished(waitMs) && tool.exitCode() == 0);
        QFile update(updatePath);
        QVERIFY(update.open(QIODevice::ReadOnly));
        // This is the hex SHA-256 of the whole update file as written to disk. The job's "sha256"
        // detail must match it.
        const QString sha =
            QCryptographicHash::hash(update.readAll(), QCryptographicHash::Sha256).toHex();

        auto *dialog = b.window->findChild<valvora::UpdateDialog *>();
        // Queued before the click, so it runs from the event loop once update_Button has been
        // pressed. It chooses the file, waits for the start button, runs the update until the
        // success message shows, then exits the dialog. The [&] captures stay valid because the
        // test waits below.
        QTimer::singleShot(0, dialog, [&] {
            chooseFile(*dialog, updatePath);
            auto *start = dialog->findChild<QPushButton *>("update_pushButton");
            QTRY_VERIFY_WITH_TIMEOUT(start->isEnabled(), waitMs);
            start->click();
            QTRY_COMPARE_WITH_TIMEOUT(dialog->findChild<QLabel *>("message_label")->text(),
                                      "Update Successful !", waitMs);
            dialog->findChild<QPushButton *>("exit_pushButton")->click();
        });
        b.widget<QPushButton>("update_Button")->click();
        QTRY_COMPARE_WITH_TIMEOUT(kindsAndOutcomes(stored(file())).filter("firmware"),
                                  QStringList{"cable firmware update: done"}, waitMs);
        const JobRecord job = lastOfKind(file(), Kind::firmwareUpdate);
        // Only the file's name is stored, not its folder. The size must equal the byte count of
        // fw.etm.
        QCOMPARE(job.details.value("file").toString(), QStringLiteral("fw.etm"));
        QCOMPARE(job.details.value("size").toInt(), int(update.size()));
        QCOMPARE(job.details.value("sha256").toString(), sha);
        QCOMPARE(job.message, QStringLiteral("Update Successful !"));
    }

    // The throttle test without a window records its run too; a shared
    // store that does not answer leaves the records queued in the local file.
    void headlessTestRecorded()
    {
        // A home folder of its own, so the headless run's history.sqlite is apart from the window
        // tests' file.
        QTemporaryDir home;
        VirtualCable cable;
        QVERIFY2(cable.isReady(), qPrintable(cable.errorString()));
        QProcess program;
        QProcessEnvironment data;
        data.insert("XDG_DATA_HOME", home.path());
        const QString report = home.filePath("module.pdf");
        // The --history URL names a socket folder "none" that is never created, so the shared
        // store cannot be reached.
        startWithoutWindow(program,
                           {"--throttle-test", "--report", report, "--port", cable.linkPath(),
                            "--history",
                            "postgresql://bench@/valvora?host=" + home.filePath("none")},
                           data);
        // Allows up to 300000 ms for the whole throttle test to run.
        QVERIFY(program.waitForFinished(300000));
        const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
        // Exit code 0 or 1 both count as a finished run. Below, 0 is expected to be stored as PASS
        // and 1 as FAIL.
        QVERIFY2(program.exitCode() == 0 || program.exitCode() == 1,
                 qPrintable(out + program.readAllStandardError()));

        const QString path = home.filePath("valvora/history.sqlite");
        const QList<JobRecord> records = stored(path);
        QCOMPARE(kindsAndOutcomes(records),
                 (QStringList{"module seen: done", "throttle test: done"}));
        const JobRecord &test = records.last();
        const QString verdict = program.exitCode() == 0 ? "PASS" : "FAIL";
        QCOMPARE(test.details.value("verdict").toString(), verdict);
        QCOMPARE(test.message, "verdict: " + verdict);
        QCOMPARE(test.details.value("report").toString(), report);
        QVERIFY(!test.details.value("checks").toArray().isEmpty());
        // The first stored check must also appear on the program's standard output.
        QVERIFY(out.contains(test.details.value("checks").toArray().first().toString()));
        Database local(QStringLiteral("queued"));
        QVERIFY(local.openFile(path));
        // Both records, the visit and the test, are still waiting in the local outbox because the
        // server never answered.
        QCOMPARE(local.outbox(10).size(), 2);
    }

    // A history file the program cannot use: one line says why, and the
    // cable and the module are served as ever.
    void unusableFile()
    {
        // The folder may not exist yet, since the previous slot only removed the file. 4096 '#'
        // bytes make a file that SQLite cannot open.
        QDir().mkpath(QFileInfo(file()).absolutePath());
        QFile::remove(file());
        QFile garbage(file());
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        garbage.write(QByteArray(4096, '#'));
        garbage.close();
        Bench b;
        QVERIFY(b.openProgrammingTab());
        // Exactly one such line is expected, not one per attempt to use the history.
        QTRY_VERIFY_WITH_TIMEOUT(
            b.infoLines()
                    .filter(QRegularExpression("^History not available: .*not a database"))
                    .size() == 1,
            waitMs);
        // History being unusable does not stop the card's image information from being read and
        // shown.
        QTRY_COMPARE_WITH_TIMEOUT(b.fileInfoLines(), otherImage, waitMs);
    }
};

QTEST_MAIN(tst_HistoryE2e)
#include "tst_history_e2e.moc"
