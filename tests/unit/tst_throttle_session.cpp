// A throttle test between sampler and display: however it ends, the drive
// goes off and the judged run is reported once.

#include "throttletestsession.h"

#include <QSignalSpy>

#include <QTest>
#include <algorithm>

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
    QTest::addColumn<int>("refused"); // live-data replies refused during the run
    QTest::newRow("ran to its end") << "end" << 12.6 << "" << true << 0;
    QTest::newRow("cancelled") << "cancel" << 12.6 << "cancelled" << true << 0;
    QTest::newRow("cable unplugged") << "unplug" << 12.6 << "cable unplugged" << true << 0;
    QTest::newRow("samples stopped")
        << "silence" << 12.6 << "no live data from the ETM" << true << 0;
    QTest::newRow("battery low") << "end" << 10.5 << "supply 10.50 V outside 11 to 15 V" << false
                                 << 0;
    // A line that corrupts values: nothing is judged on what it let through.
    QTest::newRow("replies refused")
        << "end" << 12.6 << "3 live-data replies refused as implausible" << true << 3;
    QTest::newRow("cancelled, replies refused")
        << "cancel" << 12.6 << "cancelled; 1 live-data replies refused as implausible" << true << 1;
}

void TestThrottleSession::endings()
{
    QFETCH(QString, ending);
    QFETCH(double, supply);
    QFETCH(QString, note);
    QFETCH(bool, drove);
    QFETCH(int, refused);
    ThrottleTestSession session(ThrottleLimits{});
    QStringList drive;
    connect(&session, &ThrottleTestSession::dutyRequested,
            [&](double percent) { drive << QString::number(percent); });
    connect(&session, &ThrottleTestSession::driveOffRequested, [&] { drive << "off"; });
    QSignalSpy finished(&session, &ThrottleTestSession::finished);
    QSignalSpy progressed(&session, &ThrottleTestSession::progressed);

    session.start();
    const double stopAt = ending == "end" ? 60 : 8;
    int n = 0;
    for (double t = 0; t < stopAt && session.running(); t += 0.01) {
        session.onSample(at(t, supply));
        if (++n == 50)
            session.repliesRefused(refused);
    }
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
    const Verdict verdict = finished.first().at(1).value<Verdict>();
    QVERIFY(verdict != Verdict::Pass);
    // The plate that never moved fails its checks, unless the line refused
    // replies: then nothing fails.
    const bool anyFail = std::any_of(checks.begin(), checks.end(), [](const CheckResult &c) {
        return c.verdict == Verdict::Fail;
    });
    if (refused > 0)
        QVERIFY(!anyFail && verdict == Verdict::NotTested);
    else if (ending == "end" && drove)
        QVERIFY(anyFail && verdict == Verdict::Fail);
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
