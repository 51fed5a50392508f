// A throttle test between sampler and display: however it ends, the drive
// goes off and the judged run is reported once.

#include "throttletestsession.h"

#include <QSignalSpy>
#include <QTest>

using namespace valvora;

namespace
{

Sample at(double time, double supply = 12.6)
{
    Sample s;
    s.time = time;
    s.supplyVolts = supply;
    return s;
}

} // namespace

class TestThrottleSession : public QObject
{
    Q_OBJECT
  private slots:
    void endings_data();
    void endings();
};

void TestThrottleSession::endings_data()
{
    QTest::addColumn<QString>("ending");
    QTest::addColumn<double>("supply");
    QTest::addColumn<QString>("note");
    QTest::addColumn<bool>("drove");
    QTest::newRow("ran to its end") << "end" << 12.6 << "" << true;
    QTest::newRow("cancelled") << "cancel" << 12.6 << "cancelled" << true;
    QTest::newRow("cable unplugged") << "unplug" << 12.6 << "cable unplugged" << true;
    QTest::newRow("samples stopped") << "silence" << 12.6 << "no live data from the ETM" << true;
    QTest::newRow("battery low") << "end" << 10.5 << "supply 10.50 V outside 11 to 15 V" << false;
}

void TestThrottleSession::endings()
{
    QFETCH(QString, ending);
    QFETCH(double, supply);
    QFETCH(QString, note);
    QFETCH(bool, drove);
    ThrottleTestSession session(ThrottleLimits{});
    QStringList drive;
    connect(&session, &ThrottleTestSession::dutyRequested,
            [&](double percent) { drive << QString::number(percent); });
    connect(&session, &ThrottleTestSession::driveOffRequested, [&] { drive << "off"; });
    QSignalSpy finished(&session, &ThrottleTestSession::finished);
    QSignalSpy progressed(&session, &ThrottleTestSession::progressed);

    session.start();
    const double stopAt = ending == "end" ? 60 : 8;
    for (double t = 0; t < stopAt && session.running(); t += 0.01)
        session.onSample(at(t, supply));
    if (ending == "cancel")
        session.cancel();
    else if (ending == "unplug")
        session.linkLost("cable unplugged");
    else if (ending == "silence")
        QVERIFY(finished.wait(20 * ThrottleTestSession::sampleTimeoutMs));

    QCOMPARE(finished.count(), 1);
    QCOMPARE(drive.last(), QString("off"));
    QCOMPARE(drive.size() > 100, drove);
    QVERIFY(!session.running());
    const auto checks = finished.first().at(0).value<QVector<CheckResult>>();
    QCOMPARE(checks.size(), 9);
    // Made-up samples with the plate never moving: never a pass.
    QVERIFY(finished.first().at(1).value<Verdict>() != Verdict::Pass);
    QCOMPARE(finished.first().at(2).toString(), note);
    QVERIFY(progressed.count() > (drove ? 100 : 0));

    // Nothing more once it has ended.
    const int sent = drive.size();
    session.onSample(at(100));
    session.cancel();
    session.linkLost("again");
    QCOMPARE(drive.size(), sent);
    QCOMPARE(finished.count(), 1);
}

QTEST_GUILESS_MAIN(TestThrottleSession)
#include "tst_throttle_session.moc"
