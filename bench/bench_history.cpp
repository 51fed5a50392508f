// The module history's costs: recording one job (its start and its end, two
// transactions) on an SQLite file and on a PostgreSQL server started for the
// run, a search by ETM serial among 100,000 records, and the resident memory
// of the history window showing all of them. Prints figures; fails on none.
#include "historydatabase.h"
#include "historystore.h"
#include "historywindow.h"
#include "pgcluster.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace valvora;
using namespace valvora::history;

namespace
{
constexpr int jobsTimed = 200;
constexpr int recordsStored = 100000;
constexpr int modules = 10000; // ten records a module
constexpr int searches = 50;

// Sorts a copy and takes the element at half the count, so with an even count it picks the upper
// of the two middle values (four values give index 2); an empty list gives 0.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

QString serialOf(int module)
{
    // Pads the module number to six digits, so module 42 gives "SN000042".
    return QStringLiteral("SN%1").arg(module, 6, 10, QLatin1Char('0'));
}

JobRecord sample(int i)
{
    // Every third record (i = 0, 3, 6 …) is a throttle test and the rest are flash reads, so both
    // kinds are stored.
    JobRecord r = newRecord(i % 3 ? Kind::flashRead : Kind::throttleTest,
                            Module{QStringLiteral("0011223344556677"),
                                   serialOf(i % modules),
                                   QStringLiteral("30785420 AC"),
                                   QStringLiteral("30785421 AB"),
                                   QStringLiteral("30785865 AA"),
                                   QStringLiteral("30785867 AA"),
                                   {},
                                   {}});
    // Start times lie one minute apart from a fixed instant, so each i gives a distinct, ordered
    // record, each lasting 45 seconds.
    r.started = QDateTime(QDate(2026, 1, 1), QTime(8, 0), Qt::UTC).addSecs(i * 60);
    r.ended = r.started.addSecs(45);
    r.outcome = Outcome::done;
    r.message = QStringLiteral("ETM Flash read successful");
    return r;
}

// Milliseconds for one job: the started record, then the ended one.
double recordCost(Database &db)
{
    std::vector<double> times;
    for (int i = 0; i < jobsTimed; ++i) {
        JobRecord r = sample(i);
        // The same record goes in twice, first unfinished and then done; the timer spans both
        // writes.
        r.outcome = Outcome::unfinished;
        QElapsedTimer t;
        t.start();
        db.write(r, false);
        r.outcome = Outcome::done;
        db.write(r, false);
        // nsecsElapsed keeps fractions of a millisecond, which elapsed() would round away for
        // writes this short.
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    return median(times);
}

double searchCost(Database &db)
{
    std::vector<double> times;
    for (int i = 0; i < searches; ++i) {
        QElapsedTimer t;
        t.start();
        // 197 × 49 is below 10,000, so the 50 searches ask for 50 different serials spread over
        // the modules (i = 3 gives "SN000591").
        db.search({serialOf(i * 197 % modules), {}, {}, {}, 0});
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    return median(times);
}

bool fill(Database &db)
{
    QList<JobRecord> all;
    // Every record is built in memory first so that writeAll receives them in one call.
    for (int i = 0; i < recordsStored; ++i)
        all << sample(i);
    return db.writeAll(all);
}

long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}
} // namespace

int main(int argc, char *argv[])
{
    // Set before QApplication is built, so the window can be created without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The SQLite file lives in this directory, which is removed when main returns; the Database
    // and both Stores open the same file.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("history.sqlite"));

    {
        Database db(QStringLiteral("bench-sqlite"));
        if (!db.openFile(file)) {
            std::fprintf(stderr, "%s\n", qPrintable(db.error()));
            return 1;
        }
        std::printf("SQLite: recording one job (start and end), median of %d: %.2f ms\n", jobsTimed,
                    recordCost(db));
        QElapsedTimer t;
        t.start();
        fill(db);
        std::printf("SQLite: %d records written in one transaction: %lld ms\n", recordsStored,
                    t.elapsed());
        // The count includes the jobs recordCost wrote before the fill.
        std::printf("SQLite: search by ETM serial among %d records, median of %d: %.2f ms\n",
                    recordsStored + jobsTimed, searches, searchCost(db));
    }

    {
        // The caller's share: the job's thread only queues the record.
        Store store({file, {}});
        std::vector<double> times;
        for (int i = 0; i < jobsTimed; ++i) {
            // Indices past recordsStored give start times later than every filled record.
            const JobRecord r = sample(recordsStored + i);
            QElapsedTimer t;
            t.start();
            store.begin(r);
            store.finish(r);
            times.push_back(t.nsecsElapsed() / 1e6);
        }
        // The spy exists before flush is called, so a flushed signal sent at once is still caught;
        // the wait of up to ten minutes lets the queued writes finish before the Store leaves its
        // scope.
        QSignalSpy flushed(&store, &Store::flushed);
        store.flush();
        flushed.wait(600000);
        std::printf("Store: the caller's time for one job (both calls), median of %d: %.3f ms\n",
                    jobsTimed, median(times));
    }

    // Each way the server can be missing or fail to start prints a line, and the program still
    // goes on to the window figure.
    if (PgCluster::installed()) {
        PgCluster cluster;
        const QString problem = cluster.create();
        if (problem.isEmpty()) {
            QString error;
            Database db(QStringLiteral("bench-pg"));
            if (db.openServer(parseServerUrl(cluster.url(), &error))) {
                std::printf("PostgreSQL: recording one job (start and end), median of %d: %.2f "
                            "ms\n",
                            jobsTimed, recordCost(db));
                fill(db);
                std::printf("PostgreSQL: search by ETM serial among %d records, median of %d: "
                            "%.2f ms\n",
                            recordsStored + jobsTimed, searches, searchCost(db));
            } else {
                std::printf("PostgreSQL: %s\n", qPrintable(db.error()));
            }
        } else {
            std::printf("PostgreSQL: not measured, %s\n", qPrintable(problem));
        }
    } else {
        std::printf("PostgreSQL: not measured, the server is not installed\n");
    }

    Store store({file, {}});
    HistoryWindow window(store);
    window.show();
    app.processEvents();
    // Read after the window is shown and its events handled, so the later reading differs mainly
    // by the rows the search brings.
    const long before = residentKiB();
    QSignalSpy found(&store, &Store::found);
    window.showModule(QString());
    found.wait(600000);
    // A second event pass after found lets the window take in the results before its rows and
    // label are read.
    app.processEvents();
    std::printf("History window: %d rows shown (\"%s\"); resident memory %ld KiB before the "
                "search, %ld KiB with the rows\n",
                window.model().rowCount(),
                qPrintable(window.findChild<QLabel *>("historyCountLabel")->text()), before,
                residentKiB());
    return 0;
}
