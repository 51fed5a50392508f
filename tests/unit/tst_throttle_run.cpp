// A throttle test run over the sampler up to its first samples: what the
// cable's battery reading decides before the plate is ever driven.

#include "commands.h"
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
};

QTEST_MAIN(TestThrottleRun)
#include "tst_throttle_run.moc"
