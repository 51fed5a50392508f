/*
 * Runs the history Store and Database against a real PostgreSQL cluster, which PgCluster creates
 * in initTestCase and removes in cleanupTestCase; without the server installed, the whole class is
 * skipped. server_ is a Database opened on the cluster under the connection name "check": onServer
 * counts records through it, and upgradeFromVersion1 issues SQL on that same connection. Each
 * Store test pairs a local SQLite file in dir_ with a server URL, finishes records made by
 * finished(), and calls held() to make the store flush and report how many records it still keeps
 * locally.
 */
#include "historydatabase.h"
#include "historystore.h"
#include "historyv1.h"
#include "pgcluster.h"

#include <QtTest>

#include <QTemporaryDir>

using namespace valvora::history;

namespace
{
// A flash read for module C-7 with the given serial, done five seconds after it started. The tests
// count records by id, so they rely on newRecord giving each call its own id.
JobRecord finished(const QString &serial)
{
    JobRecord r =
        newRecord(Kind::flashRead,
                  Module{QStringLiteral("C-7"), serial, QStringLiteral("H'1"), {}, {}, {}, {}, {}});
    r.outcome = Outcome::done;
    r.ended = r.started.addSecs(5);
    return r;
}

// The spy exists before flush() is called, then waits up to 60 s for flushed. It returns that
// signal's first argument, the number of records still held, or -1 if no signal came.
int held(Store &store)
{
    QSignalSpy spy(&store, &Store::flushed);
    store.flush();
    return spy.wait(60000) ? spy.first().first().toInt() : -1;
}
} // namespace

// The shared store on a real PostgreSQL server that the test starts once,
// in a folder of its own, and removes at the end.
class TestHistoryServer : public QObject
{
    Q_OBJECT

    std::unique_ptr<PgCluster> cluster_;
    QTemporaryDir dir_;
    std::unique_ptr<Database> server_;

    // How many times each serial's records are on the server, by id.
    QMap<QString, int> onServer(const QString &serial)
    {
        QMap<QString, int> count;
        for (const JobRecord &r : server_->search({serial, {}, {}, {}, 0}))
            ++count[r.id];
        return count;
    }

  private slots:
    void initTestCase()
    {
        if (!PgCluster::installed())
            QSKIP("PostgreSQL 15 is not installed (tools/deps.sh --test installs it)");
        QVERIFY(dir_.isValid());
        cluster_ = std::make_unique<PgCluster>();
        const QString problem = cluster_->create();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        server_ = std::make_unique<Database>(QStringLiteral("check"));
        QString error;
        // An empty error after parsing means the cluster's own URL is one the program accepts.
        const ServerAddress address = parseServerUrl(cluster_->url(), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY2(server_->openServer(address), qPrintable(server_->error()));
    }

    void cleanupTestCase()
    {
        server_.reset();
        cluster_.reset();
    }

    // "error" is a text the parse message must contain, with empty meaning the URL must parse.
    // Host and database are only checked for rows that parse; a password in the URL is refused
    // with a message naming ~/.pgpass.
    void address_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("database");
        QTest::newRow("host and port") << "postgresql://bench@db.plant:5433/valvora"
                                       << ""
                                       << "db.plant"
                                       << "valvora";
        QTest::newRow("socket folder") << "postgres://bench@/history?host=/run/pg"
                                       << ""
                                       << "/run/pg"
                                       << "history";
        QTest::newRow("password") << "postgresql://bench:secret@db/valvora"
                                  << "~/.pgpass"
                                  << ""
                                  << "";
        QTest::newRow("no database") << "postgresql://bench@db"
                                     << "names no database"
                                     << ""
                                     << "";
        QTest::newRow("other scheme") << "mysql://bench@db/valvora"
                                      << "not a postgresql://"
                                      << ""
                                      << "";
    }

    void address()
    {
        QFETCH(QString, url);
        QFETCH(QString, error);
        QFETCH(QString, host);
        QFETCH(QString, database);
        QString said;
        const ServerAddress a = parseServerUrl(url, &said);
        QVERIFY2(error.isEmpty() ? said.isEmpty() : said.contains(error), qPrintable(said));
        if (error.isEmpty()) {
            QCOMPARE(a.host, host);
            QCOMPARE(a.database, database);
        }
    }

    // A shared store the first version made is upgraded in place by the
    // first program that opens it.
    void upgradeFromVersion1()
    {
        // The "check" connection creates a separate database, and the URL is pointed at it by
        // swapping the "/postgres?" path of the cluster's URL.
        QSqlQuery make(QSqlDatabase::database(QStringLiteral("check")));
        QVERIFY2(make.exec(QStringLiteral("CREATE DATABASE version1")),
                 qPrintable(make.lastError().text()));
        QString url = cluster_->url();
        url.replace(QStringLiteral("/postgres?"), QStringLiteral("/version1?"));
        QString error;
        const ServerAddress address = parseServerUrl(url, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        {
            // A bare QPSQL connection builds the first version's schema. Its handle goes out of
            // scope before removeDatabase, which Qt requires for the connection to be removed
            // cleanly.
            QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), "v1");
            raw.setUserName(address.user);
            raw.setHostName(address.host);
            raw.setDatabaseName(address.database);
            QVERIFY2(raw.open(), qPrintable(raw.lastError().text()));
            const QString problem = historyv1::make(raw);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
            raw.close();
        }
        QSqlDatabase::removeDatabase("v1");
        Database db(QStringLiteral("v1-upgrade"));
        QVERIFY2(db.openServer(address), qPrintable(db.error()));
        // Opening through Database must have raised the stored schema version to the current one.
        QCOMPARE(historyv1::storedVersion(QSqlDatabase::database(QStringLiteral("v1-upgrade"))),
                 Database::schemaVersion);
        historyv1::checkUpgraded(db);
    }

    // Records written while the server is down are held and sent once it is
    // back, each exactly once.
    void serverRestarted()
    {
        Store store({dir_.filePath(QStringLiteral("restart.sqlite")), cluster_->url()});
        QSignalSpy holding(&store, &Store::holdingChanged);
        QList<JobRecord> records;
        for (int i = 0; i < 3; ++i)
            records << finished(QStringLiteral("R-1"));
        // The first record is sent while the server is up, so none is held.
        for (const JobRecord &r : records.mid(0, 1))
            store.finish(r);
        QCOMPARE(held(store), 0);
        QVERIFY(cluster_->stop());
        // With the cluster stopped, the other two records stay in restart.sqlite and the store
        // reports that it is holding them.
        for (const JobRecord &r : records.mid(1))
            store.finish(r);
        QCOMPARE(held(store), 2);
        QVERIFY(!holding.isEmpty());
        QVERIFY2(
            holding.last().first().toString().contains(QStringLiteral("held on this workstation")),
            qPrintable(holding.last().first().toString()));
        const QString problem = cluster_->start();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        // Polls until the restarted server has taken everything. Each held() call can itself wait
        // up to 60 s inside the 120 s limit.
        QTRY_VERIFY_WITH_TIMEOUT(held(store) == 0, 120000);
        // Once nothing is held, the holding line is cleared to an empty string.
        QVERIFY(holding.last().first().toString().isEmpty());

        // The server's stop broke this connection, so it is reopened before counting.
        server_->close();
        QString error;
        QVERIFY(server_->openServer(parseServerUrl(cluster_->url(), &error)));
        const QMap<QString, int> count = onServer(QStringLiteral("R-1"));
        // Three ids, each stored once: re-sending after the restart made no duplicates.
        QCOMPARE(count.size(), records.size());
        for (const JobRecord &r : records)
            QCOMPARE(count.value(r.id), 1);
    }

    // A login the server refuses: a line names it, the records wait in the
    // local file.
    void loginRefused()
    {
        const QString path = dir_.filePath(QStringLiteral("refused.sqlite"));
        const JobRecord r = finished(QStringLiteral("L-1"));
        {
            // The user "stranger" is one the server refuses. The inner scope ends this Store
            // before the same file is opened again below.
            Store store({path, cluster_->url(QStringLiteral("stranger"))});
            QSignalSpy holding(&store, &Store::holdingChanged);
            store.finish(r);
            QCOMPARE(held(store), 1);
            QCOMPARE(holding.size(), 1);
            const QString line = holding.first().first().toString();
            // The line names the refused login in quotes and stays on a single line.
            QVERIFY2(line.contains(QStringLiteral("\"stranger\"")), qPrintable(line));
            QVERIFY2(!line.contains(QLatin1Char('\n')), qPrintable(line));
        }
        QVERIFY(onServer(QStringLiteral("L-1")).isEmpty());
        Database local(QStringLiteral("refused-local"));
        QVERIFY(local.openFile(path));
        // The outbox holds exactly the refused record's id.
        QCOMPARE(local.outbox(10), QStringList{r.id});
        // The same file with a login that works sends what it held.
        Store store({path, cluster_->url()});
        QCOMPARE(held(store), 0);
        QCOMPARE(onServer(QStringLiteral("L-1")).value(r.id), 1);
    }

    // Two benches on one store at once, each making the schema as it opens.
    void twoWriters()
    {
        const QString serial = QStringLiteral("T-2");
        QList<JobRecord> records;
        {
            // Two stores with their own local files write to one server at the same time. Each of
            // the 40 rounds gives one record to each store, 80 in all.
            Store a({dir_.filePath(QStringLiteral("a.sqlite")), cluster_->url()});
            Store b({dir_.filePath(QStringLiteral("b.sqlite")), cluster_->url()});
            for (int i = 0; i < 40; ++i) {
                records << finished(serial) << finished(serial);
                a.finish(records.at(records.size() - 2));
                b.finish(records.last());
            }
            QCOMPARE(held(a), 0);
            QCOMPARE(held(b), 0);
        }
        // Every record reaches the server under its own id, none lost to the two stores opening
        // the schema at once.
        QCOMPARE(onServer(serial).size(), records.size());
    }
};

QTEST_GUILESS_MAIN(TestHistoryServer)
#include "tst_history_server.moc"
