// A throttle test run over the sampler up to its first samples: what the
// cable's battery reading decides before the plate is ever driven.

#include "commands.h"
#include "filesizelimit.h"
#include "recording.h"
#include "sampler.h"
#include "throttlemodel.h"
#include "throttlerun.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <optional>

using namespace valvora;

Q_DECLARE_METATYPE(std::optional<quint16>)

namespace
{
QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A run that the cable's battery reading ends at its first sample, with its
// report and samples saved as `reportPath` and beside it; what it ended with.
QList<QVariant> refusedRun(const QString &reportPath, const QString &etmParts)
{
    Sampler sampler;
    ThrottleRun run(&sampler, ThrottleLimits());
    run.saveAs(reportPath);
    QSignalSpy ended(&run, &ThrottleRun::ended);
    sampler.setLinkReady(true);
    ReportHeader header;
    header.origin.etmSerial = "140325004217";
    header.origin.etmParts = etmParts;
    header.origin.start = QDateTime(QDate(2026, 12, 13), QTime(5, 0));
    run.start(header, 1050);
    const QByteArray reply = sim::ThrottleModel().liveData(12.6, 0);
    LiveDataBlock block;
    std::copy(reply.begin(), reply.end(), block.begin());
    sampler.liveDataArrived(block);
    return ended.value(0);
}
} // namespace

class TestThrottleRun : public QObject
{
    Q_OBJECT

  private slots:
    void batteryReading_data()
    {
        QTest::addColumn<std::optional<quint16>>("battery");
        QTest::addColumn<QString>("refusal"); // empty: the run goes on
        QTest::newRow("within the limits") << std::optional<quint16>(1260) << QString();
        QTest::newRow("low, while the live data reads well")
            << std::optional<quint16>(1050) << "battery 10.50 V outside 11 to 15 V";
        QTest::newRow("high") << std::optional<quint16>(1520) << "battery 15.20 V outside";
        QTest::newRow("never read") << std::optional<quint16>() << "no battery reading";
    }

    void batteryReading()
    {
        QFETCH(std::optional<quint16>, battery);
        QFETCH(QString, refusal);
        QTemporaryDir folder;
        Sampler sampler;
        QSignalSpy requests(&sampler, &Sampler::request);
        ThrottleRun run(&sampler, ThrottleLimits());
        run.saveInFolder(folder.path());
        QSignalSpy ended(&run, &ThrottleRun::ended);
        sampler.setLinkReady(true);
        ReportHeader header;
        header.origin.etmSerial = "140325004217";
        header.origin.start = QDateTime(QDate(2026, 12, 13), QTime(5, 0));
        run.start(header, battery);

        // The module's live data says 12.6 V, whatever the cable's reading.
        sim::ThrottleModel plate;
        for (int n = 0; n < 3; ++n) {
            const QByteArray reply = plate.liveData(12.6, n * 5);
            LiveDataBlock block;
            std::copy(reply.begin(), reply.end(), block.begin());
            sampler.liveDataArrived(block);
        }

        if (refusal.isEmpty()) {
            QVERIFY(run.running());
            QVERIFY(ended.isEmpty());
            return;
        }
        QVERIFY(!run.running());
        QCOMPARE(ended.size(), 1);
        QCOMPARE(ended[0][1].toInt(), 2); // not tested
        QVERIFY2(ended[0][2].toString().contains(refusal), qPrintable(ended[0][2].toString()));
        QVERIFY2(ended[0][5].toString().isEmpty(), qPrintable(ended[0][5].toString()));
        QVERIFY(!sampler.isRunning());
        // Never a duty, and the drive switched off.
        bool driven = false;
        for (const QList<QVariant> &r : requests)
            driven = driven || r[0].value<Request>() == setPwmDutyRequest(0) ||
                     (r[0].value<Request>().cmd == Cmd::setPwmDuty &&
                      !r[0].value<Request>().data.isEmpty());
        QVERIFY(!driven);
        QCOMPARE(requests.last()[0].value<Request>(), pwmOffRequest());
        // The report and the recording beside it.
        const QStringList files = QDir(folder.path()).entryList(QDir::Files, QDir::Name);
        QCOMPARE(files.size(), 2);
        QString error;
        const Recording rec =
            readRecordingFile(QDir(folder.path()).filePath(files.first()), &error);
        QVERIFY2(error.isEmpty() && rec.problem.isEmpty(), qPrintable(error + rec.problem));
    }

    void fullDiskLeavesTheGoodReportAlone_data()
    {
        QTest::addColumn<QString>("cut"); // where the writes stop
        QTest::addColumn<QString>("failing");
        QTest::newRow("nothing fits") << "none"
                                      << "r_2.pdf";
        QTest::newRow("half the report") << "half report"
                                         << "r_2.pdf";
        QTest::newRow("all but the report's last byte") << "report - 1"
                                                        << "r_2.pdf";
        QTest::newRow("all but the samples' last byte") << "samples - 1"
                                                        << "r_2.csv";
    }

    // A file size limit stands for a disk that fills up (it fails the same
    // writes, and needs no privileges): the run's earlier files stay as they
    // were, nothing half written is left, and the message names the file.
    void fullDiskLeavesTheGoodReportAlone()
    {
        QFETCH(QString, cut);
        QFETCH(QString, failing);
        QTemporaryDir folder;
        const QString report = folder.filePath("r.pdf");
        // Long part numbers make the samples' file the larger of the two.
        const QString parts = QString("HW 30785420 AC, SW 30785865 AA; ").repeated(4000);
        const QList<QVariant> good = refusedRun(report, parts);
        QCOMPARE(good.value(5).toString(), QString());
        const QByteArray pdf = contents(report);
        const QByteArray csv = contents(folder.filePath("r.csv"));
        QVERIFY(pdf.startsWith("%PDF-") && csv.size() > pdf.size());
        const QMap<QString, rlim_t> limits = {{"none", 0},
                                              {"half report", rlim_t(pdf.size() / 2)},
                                              {"report - 1", rlim_t(pdf.size() - 1)},
                                              {"samples - 1", rlim_t(csv.size() - 1)}};

        QList<QVariant> second;
        {
            FileSizeLimit limit(limits.value(cut));
            QVERIFY(limit.isSet());
            second = refusedRun(report, parts);
        }

        const QString error = second.value(5).toString();
        QVERIFY2(error.startsWith(folder.filePath(failing) + ": ") && error.contains("too large"),
                 qPrintable(error));
        QCOMPARE(contents(report), pdf);
        QCOMPARE(contents(folder.filePath("r.csv")), csv);
        const QStringList left = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
        if (failing.endsWith(".pdf"))
            QCOMPARE(left, QStringList({"r.csv", "r.pdf"}));
        else
            QCOMPARE(left, QStringList({"r.csv", "r.pdf", "r_2.pdf"}));
    }
};

QTEST_MAIN(TestThrottleRun)
#include "tst_throttle_run.moc"
