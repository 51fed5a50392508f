/*
 * Tests the job history: records are written through the asynchronous Store, read back by search
 * and look-up, and exported as CSV. Further tests check that files which are unusable, old, shared
 * or interrupted in a write still behave. Store answers through signals, so the helpers flushed
 * and searched call it and wait up to a minute on a QSignalSpy for the reply. Database is used
 * directly and synchronously to fill files and inspect them. Each test uses its own file in a
 * temporary directory that lives as long as the test object. The pure functions
 * identificationChanges, seenBeforeText and csvText are checked with data tables.
 */
#include "filesizelimit.h"
#include "historydatabase.h"
#include "historystore.h"
#include "historyv1.h"

#include <QtTest>

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <csignal>
#include <sys/stat.h>

using namespace valvora::history;

Q_DECLARE_METATYPE(QList<Module>)

namespace
{
// The hardware text holds a quote and SQL keywords, so the round trip and the CSV row show it is
// stored and written as given.
const Module sampleModule{
    QStringLiteral("C-1001"), QStringLiteral("E-42"), QStringLiteral("HW 7'); DROP TABLE jobs; --"),
    QStringLiteral("D1"),     QStringLiteral("S1"),   QStringLiteral("S2"),
    QStringLiteral("B 3.1"),  QStringLiteral("0x5A")};

// The sample module with another serial and a chosen start time, so search rows can differ by
// serial, kind and time.
JobRecord recordAt(const QString &kind, const QString &serial, const QDateTime &started)
{
    Module module = sampleModule;
    module.etmSerial = serial;
    JobRecord r = newRecord(kind, module);
    r.started = started;
    return r;
}

// Asks the Store to write out what it holds and returns the first argument of the flushed signal,
// which the tests expect to be 0. A result of -1 means no answer came within a minute.
int flushed(Store &store)
{
    QSignalSpy spy(&store, &Store::flushed);
    store.flush();
    if (!spy.wait(60000))
        return -1;
    return spy.first().first().toInt();
}

// Runs one search and returns the records carried by the found signal. When asked, the signal's
// third argument, the count without the limit, goes to total. A timeout also gives an empty list.
QList<JobRecord> searched(Store &store, const Filter &filter, int *total = nullptr)
{
    QSignalSpy spy(&store, &Store::found);
    store.search(filter, 7);
    if (!spy.wait(60000))
        return {};
    if (total)
        *total = spy.first().at(2).toInt();
    return spy.first().at(1).value<QList<JobRecord>>();
}

QStringList ids(const QList<JobRecord> &records)
{
    QStringList list;
    for (const JobRecord &r : records)
        list << r.id;
    return list;
}
} // namespace

class TestHistory : public QObject
{
    Q_OBJECT

    QTemporaryDir dir_;
    QString file(const char *name) const { return dir_.filePath(QLatin1String(name)); }

  private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    // A started record reads "did not finish" until its end is written over
    // it; text from a module is stored as given, quotes and all.
    void startedThenEnded()
    {
        Store store({file("ended.sqlite"), {}});
        JobRecord r = newRecord(Kind::flashWrite, sampleModule);
        store.begin(r);
        // The flush finishes before the search, so the begun record is on file when it is read.
        QCOMPARE(flushed(store), 0);
        QList<JobRecord> found = searched(store, {});
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().outcome, Outcome::unfinished);
        QVERIFY(!found.first().ended.isValid());

        r.ended = r.started.addSecs(90);
        r.outcome = Outcome::done;
        r.message = QStringLiteral("Flash write successful !");
        r.details.insert(QStringLiteral("lowestSupply"), 12.4);
        // Finishing with the same id replaces the started row instead of adding one, so one record
        // remains.
        store.finish(r);
        found = searched(store, {});
        QCOMPARE(found.size(), 1);
        const JobRecord &back = found.first();
        QCOMPARE(back.id, r.id);
        QCOMPARE(back.outcome, Outcome::done);
        QCOMPARE(back.ended, r.ended);
        QCOMPARE(back.started, r.started);
        QCOMPARE(back.module.hardware, sampleModule.hardware);
        QCOMPARE(back.module.chipId, sampleModule.chipId);
        QCOMPARE(back.message, r.message);
        QCOMPARE(back.details, r.details);
    }

    void search_data()
    {
        QTest::addColumn<Filter>("filter");
        QTest::addColumn<QList<int>>("expected"); // indexes into the records, newest first
        QTest::addColumn<int>("total");           // found without the limit
        // Record 0 is an E-1 read a minute before this day, 1 an E-2 read at its first second, 2
        // an E-1 write at its last second, and 3 a module visit on the next day.
        const QDate day(2026, 11, 2);
        QTest::newRow("all, newest first") << Filter{} << QList<int>{3, 2, 1, 0} << 4;
        QTest::newRow("by serial")
            << Filter{QStringLiteral("E-1"), {}, {}, {}, 0} << QList<int>{2, 0} << 2;
        QTest::newRow("by kind") << Filter{{}, Kind::flashRead, {}, {}, 0} << QList<int>{1, 0} << 2;
        // The same date as both from and to takes the whole UTC day. Records 1 and 2, at 00:00:00
        // and 23:59:59, are in; records 0 and 3 fall just outside.
        QTest::newRow("one day") << Filter{{}, {}, day, day, 0} << QList<int>{2, 1} << 2;
        QTest::newRow("serial, kind and day")
            << Filter{QStringLiteral("E-1"), Kind::flashRead, day.addDays(-1), day, 0}
            << QList<int>{0} << 1;
        // A limit of 0 means no limit. With 1, only the newest row comes back, while the total
        // still counts all four.
        QTest::newRow("limit") << Filter{{}, {}, {}, {}, 1} << QList<int>{3} << 4;
        QTest::newRow("limit and serial")
            << Filter{QStringLiteral("E-1"), {}, {}, {}, 1} << QList<int>{2} << 2;
        QTest::newRow("limit above the rows")
            << Filter{{}, {}, {}, {}, 9} << QList<int>{3, 2, 1, 0} << 4;
        // The quote is matched as text, not run as SQL, so nothing matches.
        QTest::newRow("a quote in the serial")
            << Filter{QStringLiteral("E-1' OR '1'='1"), {}, {}, {}, 0} << QList<int>{} << 0;
    }

    void search()
    {
        QFETCH(Filter, filter);
        QFETCH(QList<int>, expected);
        QFETCH(int, total);
        const QDateTime day(QDate(2026, 11, 2), QTime(0, 0), Qt::UTC);
        const QList<JobRecord> records = {
            recordAt(Kind::flashRead, QStringLiteral("E-1"), day.addSecs(-60)),
            recordAt(Kind::flashRead, QStringLiteral("E-2"), day),
            recordAt(Kind::flashWrite, QStringLiteral("E-1"), day.addSecs(86399)),
            recordAt(Kind::moduleSeen, QStringLiteral("E-3"), day.addDays(1)),
        };
        // Each data row fills the file again, so the old one is removed first.
        QFile::remove(file("search.sqlite"));
        {
            // The scope closes the filling connection before the Store opens the same file.
            Database db(QStringLiteral("search-fill"));
            QVERIFY2(db.openFile(file("search.sqlite")), qPrintable(db.error()));
            QVERIFY2(db.writeAll(records), qPrintable(db.error()));
        }
        Store store({file("search.sqlite"), {}});
        QStringList want;
        for (int i : expected)
            want << records.at(i).id;
        int found = -1;
        QCOMPARE(ids(searched(store, filter, &found)), want);
        QCOMPARE(found, total);
    }

    // A module's visits, newest first: what changed in its identification
    // since the visit before. A field a job did not see is no change.
    void identificationChanges_data()
    {
        QTest::addColumn<QList<Module>>("oldestFirst");
        QTest::addColumn<QStringList>("changesNewestFirst");
        const Module m{{}, "E-1", "H1", "D1", "S1", "S2", {}, {}};
        Module newSoftware = m;
        newSoftware.software1 = "S9";
        Module written = newSoftware;
        written.bootLoader = "b1";
        written.chipId = "c1";
        Module otherChip = m;
        otherChip.chipId = "c2";
        QTest::newRow("one visit") << QList<Module>{m} << QStringList{"first seen"};
        QTest::newRow("unchanged") << QList<Module>{m, m} << QStringList{"", "first seen"};
        QTest::newRow("software written")
            << QList<Module>{m, newSoftware, m}
            << QStringList{"SW 1 S9 -> S1", "SW 1 S1 -> S9", "first seen"};
        // Newest first, the visits are otherChip, newSoftware, written, m. written differs from m
        // only in software 1, since fields m never saw are not changes. newSoftware shows no boot
        // loader or chip, so it changes nothing. otherChip's chip c2 is compared with c1, the last
        // value seen two visits back.
        QTest::newRow("boot loader seen only in a write")
            << QList<Module>{m, written, newSoftware, otherChip}
            << QStringList{"SW 1 S9 -> S1, Chip ID c1 -> c2", "", "SW 1 S1 -> S9", "first seen"};
        QTest::newRow("none") << QList<Module>{} << QStringList{};
    }

    void identificationChanges()
    {
        QFETCH(QList<Module>, oldestFirst);
        QFETCH(QStringList, changesNewestFirst);
        QList<JobRecord> records;
        // prepend turns the oldest-first list into the newest-first order the function takes.
        for (const Module &module : oldestFirst)
            records.prepend(newRecord(Kind::moduleSeen, module));
        QCOMPARE(valvora::history::identificationChanges(records), changesNewestFirst);
    }

    void seenBefore_data()
    {
        QTest::addColumn<Summary>("summary");
        QTest::addColumn<QString>("text");
        // Only the date of the last job appears in the text.
        const QDateTime last(QDate(2026, 11, 2), QTime(23, 30), Qt::UTC);
        QTest::newRow("never seen") << Summary{} << QString();
        // One job is written in the singular, an empty verdict adds nothing, and a Summary with no
        // jobs gives an empty text.
        QTest::newRow("one job") << Summary{1, last, {}}
                                 << QStringLiteral("Seen before: 1 job, last 2026-11-02");
        QTest::newRow("tested") << Summary{3, last, QStringLiteral("PASS")}
                                << QStringLiteral(
                                       "Seen before: 3 jobs, last 2026-11-02, throttle test PASS");
    }

    void seenBefore()
    {
        QFETCH(Summary, summary);
        QFETCH(QString, text);
        QCOMPARE(seenBeforeText(summary), text);
    }

    // Fields that hold a separator, a quote or a line break are quoted, so
    // that a spreadsheet reads each record as one row.
    void csv_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("field");
        QTest::newRow("plain") << "Flash write successful !"
                               << "Flash write successful !";
        QTest::newRow("comma") << "failed, SD card"
                               << "\"failed, SD card\"";
        QTest::newRow("quote") << "the \"boot\" mode"
                               << "\"the \"\"boot\"\" mode\"";
        QTest::newRow("line break") << "one\ntwo"
                                    << "\"one\ntwo\"";
    }

    void csv()
    {
        QFETCH(QString, message);
        QFETCH(QString, field);
        JobRecord r = newRecord(Kind::flashWrite, sampleModule);
        r.started = QDateTime(QDate(2026, 11, 2), QTime(9, 30), Qt::UTC);
        r.message = message;
        // Two equal records must give two equal rows, counted below.
        const QString text = QString::fromUtf8(csvText({r, r}));
        QVERIFY(text.startsWith(QStringLiteral("id,kind,started,ended,etm_serial,")));
        QVERIFY(text.endsWith(QStringLiteral("\r\n")));
        // The end time is empty because the record did not finish, C-1001 comes after the software
        // fields, and the last field is empty. arg with two strings fills both places in one pass.
        const QString row = QStringLiteral("%1,flash write,2026-11-02T09:30:00Z,,E-42,"
                                           "HW 7'); DROP TABLE jobs; --,D1,S1,S2,C-1001,"
                                           "did not finish,%2,")
                                .arg(r.id, field);
        QCOMPARE(text.count(row), 2);
    }

    // The summary counts the module's jobs and takes the last finished test's verdict.
    void lookUp()
    {
        Store store({file("lookup.sqlite"), {}});
        const QDateTime t(QDate(2026, 10, 1), QTime(8, 0), Qt::UTC);
        JobRecord test = recordAt(Kind::throttleTest, QStringLiteral("E-9"), t);
        test.outcome = Outcome::done;
        test.details.insert(QStringLiteral("verdict"), QStringLiteral("FAIL"));
        JobRecord retest = recordAt(Kind::throttleTest, QStringLiteral("E-9"), t.addDays(1));
        retest.outcome = Outcome::done;
        retest.details.insert(QStringLiteral("verdict"), QStringLiteral("PASS"));
        // The verdict comes from the later finished test, PASS. cut was started last and never
        // finished, yet it still counts as a job and sets the last date.
        const JobRecord cut = recordAt(Kind::throttleTest, QStringLiteral("E-9"), t.addDays(2));
        // The E-8 record must not count towards the E-9 summary.
        for (const JobRecord &r :
             {test, retest, cut, recordAt(Kind::moduleSeen, QStringLiteral("E-8"), t)})
            store.finish(r);
        QSignalSpy spy(&store, &Store::seen);
        store.lookUp(QStringLiteral("E-9"));
        QVERIFY(spy.wait(60000));
        const Summary s = spy.first().at(1).value<Summary>();
        QCOMPARE(s.jobs, 3);
        QCOMPARE(s.last, cut.started);
        QCOMPARE(s.lastThrottleVerdict, QStringLiteral("PASS"));
    }

    // A file the history cannot use: one line says why, the file is left
    // as it was, and every call still answers.
    void unusableFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("why");
        // why is a part the line must contain. The full-disk row gives an empty part, so only the
        // prefix is checked there.
        QTest::newRow("not a database") << "garbage"
                                        << "file is not a database";
        QTest::newRow("read-only") << "readonly"
                                   << "read-only";
        QTest::newRow("full disk") << "full"
                                   << "";
        QTest::newRow("newer program") << "newer"
                                       << "newer Valvora (history version 99";
    }

    void unusableFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, why);
        const QString path = dir_.filePath(kind + QStringLiteral(".sqlite"));
        if (kind == QLatin1String("garbage")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // 8192 bytes of text that SQLite cannot read as a database.
            f.write(QByteArray(8192, 'x'));
        } else if (kind == QLatin1String("readonly")) {
            {
                Database db(QStringLiteral("readonly-fill"));
                // Opening creates a valid file, which chmod then makes read-only.
                QVERIFY(db.openFile(path));
            }
            QVERIFY(::chmod(QFile::encodeName(path).constData(), 0444) == 0);
        } else if (kind == QLatin1String("newer")) {
            {
                Database db(QStringLiteral("newer-fill"));
                QVERIFY(db.openFile(path));
            }
            QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "raw");
            raw.setDatabaseName(path);
            QVERIFY(raw.open());
            // Marks the file as made with a later schema.
            QVERIFY(QSqlQuery(raw).exec(QStringLiteral("UPDATE schema_version SET version = 99")));
            raw.close();
            // The handle is dropped before removeDatabase; otherwise Qt reports that the
            // connection is still in use.
            raw = QSqlDatabase();
            QSqlDatabase::removeDatabase("raw");
        }
        // Snapshot of the file, to show later that the Store left it unchanged. The full-disk file
        // does not exist yet, so that case is skipped.
        QFile before(path);
        const QByteArray content =
            before.open(QIODevice::ReadOnly) ? before.readAll() : QByteArray();
        before.close();

        std::unique_ptr<FileSizeLimit> limit;
        if (kind == QLatin1String("full")) {
            // Limits file size to 1024 bytes for the full-disk case. It is reset after the flush,
            // so later writes are not bound by it.
            limit = std::make_unique<FileSizeLimit>(1024);
            QVERIFY(limit->isSet());
        }
        Store store({path, {}});
        QSignalSpy unavailable(&store, &Store::unavailable);
        // Two calls on the unusable file must produce one unavailable signal, not one per call.
        store.begin(newRecord(Kind::flashRead, sampleModule));
        store.finish(newRecord(Kind::moduleSeen, sampleModule));
        QCOMPARE(flushed(store), 0);
        limit.reset();
        QCOMPARE(unavailable.size(), 1);
        const QString line = unavailable.first().first().toString();
        QVERIFY2(line.startsWith(QStringLiteral("History not available: ")), qPrintable(line));
        QVERIFY2(line.contains(why), qPrintable(line));
        QVERIFY2(!line.contains(QLatin1Char('\n')), qPrintable(line));
        // Searching still answers, with no records.
        QVERIFY(searched(store, {}).isEmpty());
        if (!content.isEmpty()) {
            QFile after(path);
            QVERIFY(after.open(QIODevice::ReadOnly));
            QCOMPARE(after.readAll(), content);
        }
    }

    // A file the first version made is upgraded in place when opened: its
    // record stays, and the fields added since take new records.
    void upgradeFromVersion1()
    {
        const QString path = file("version1.sqlite");
        {
            QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "v1");
            raw.setDatabaseName(path);
            QVERIFY(raw.open());
            // Writes the first version's schema and its record. A non-empty string names the
            // problem met.
            const QString problem = historyv1::make(raw);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
            raw.close();
        }
        // Runs after raw has left its scope, so no handle still refers to the connection.
        QSqlDatabase::removeDatabase("v1");
        {
            Database db(QStringLiteral("v1-upgrade"));
            QVERIFY2(db.openFile(path), qPrintable(db.error()));
            historyv1::checkUpgraded(db);
            // checkUpgraded reports through QCOMPARE, which only returns from the helper itself,
            // so its failure is checked here.
            if (QTest::currentTestFailed())
                return;
            // It still waits to be sent to a shared store.
            QCOMPARE(db.outbox(10), QStringList{historyv1::recordId});
        }
        // A second open checks that the upgrade was stored and the file now reads as current.
        Database again(QStringLiteral("v1-again"));
        QVERIFY2(again.openFile(path), qPrintable(again.error()));
        QCOMPARE(historyv1::storedVersion(QSqlDatabase::database(QStringLiteral("v1-again"))),
                 Database::schemaVersion);
        QCOMPARE(again.search({QStringLiteral("E-77"), {}, {}, {}, 0}).size(), 2);
    }

    // Two programs on one file, writing at once: each waits for the other's
    // lock, and no record is lost.
    void twoWritersOneFile()
    {
        const QString path = file("shared.sqlite");
        QStringList written;
        {
            Store a({path, {}});
            Store b({path, {}});
            QSignalSpy unavailableA(&a, &Store::unavailable);
            QSignalSpy unavailableB(&b, &Store::unavailable);
            // One hundred rounds over two stores give 200 records, begun and finished in turn on
            // the same file.
            for (int i = 0; i < 100; ++i) {
                for (Store *store : {&a, &b}) {
                    JobRecord r = newRecord(Kind::flashRead, sampleModule);
                    store->begin(r);
                    r.outcome = Outcome::done;
                    store->finish(r);
                    written << r.id;
                }
            }
            QCOMPARE(flushed(a), 0);
            QCOMPARE(flushed(b), 0);
            // Waiting for the other writer's lock must not end in an unavailable history.
            QCOMPARE(unavailableA.size() + unavailableB.size(), 0);
        }
        Database db(QStringLiteral("shared-check"));
        QVERIFY(db.openFile(path));
        QStringList stored = ids(db.search({}));
        // Sorted because the order across the two writers is not fixed.
        stored.sort();
        written.sort();
        QCOMPARE(stored, written);
    }

    // The program killed while it writes: the file stays whole, every record
    // it had committed is there, and the job it was in shows as unfinished.
    void killedMidWrite()
    {
        const QString path = file("killed.sqlite");
        QProcess writer;
        // historywriter is a separate program. It prints "started <id>" for its open job and
        // "committed <id>" for each stored one.
        writer.start(qEnvironmentVariable("VALVORA_BINARY_DIR") +
                         QStringLiteral("/tests/historywriter"),
                     {path});
        QVERIFY2(writer.waitForStarted(), qPrintable(writer.errorString()));
        QString output;
        QStringList committed;
        QString started;
        // Output is kept whole and parsed again on each call, since a read can end in the middle
        // of a line. committed is rebuilt each time, so no id is counted twice.
        auto readLines = [&] {
            output += QString::fromLatin1(writer.readAllStandardOutput());
            committed.clear();
            for (const QString &line : output.split(QLatin1Char('\n'))) {
                if (line.startsWith(QLatin1String("started ")))
                    started = line.mid(8);
                else if (line.startsWith(QLatin1String("committed ")))
                    committed << line.mid(10);
            }
            return committed.size() >= 50;
        };
        // Waits up to two minutes for 50 commits before the kill.
        QTRY_VERIFY_WITH_TIMEOUT(readLines(), 120000);
        ::kill(writer.processId(), SIGKILL);
        // SIGKILL gives the writer no chance to close the file. The last readLines call picks up
        // any lines printed before it died.
        QVERIFY(writer.waitForFinished(60000));
        readLines();
        QVERIFY(!started.isEmpty());

        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "killed");
        raw.setDatabaseName(path);
        QVERIFY(raw.open());
        {
            QSqlQuery q(raw);
            // SQLite's integrity check answers with a single row reading ok for an undamaged file.
            QVERIFY(q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next());
            QCOMPARE(q.value(0).toString(), QStringLiteral("ok"));
        }
        raw.close();
        raw = QSqlDatabase();
        QSqlDatabase::removeDatabase("killed");

        Database db(QStringLiteral("killed-check"));
        QVERIFY2(db.openFile(path), qPrintable(db.error()));
        // The job open at the kill must read as an unfinished flash write.
        const auto job = db.record(started);
        QVERIFY(job);
        QCOMPARE(job->kind, Kind::flashWrite);
        QCOMPARE(job->outcome, Outcome::unfinished);
        for (const QString &id : committed) {
            const auto r = db.record(id);
            QVERIFY2(r && r->outcome == Outcome::done, qPrintable(id));
        }
    }
};

QTEST_GUILESS_MAIN(TestHistory)
#include "tst_history.moc"
