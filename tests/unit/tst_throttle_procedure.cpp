// The throttle test's step machine, tick by tick with made-up samples: what
// it drives and when, and that every way out leaves the drive off.

#include "throttleprocedure.h"

#include <QTest>

using namespace valvora;

namespace
{

// Records the drive commands as "duty 12.3" and "off".
struct Drive : ThrottleDrive {
    QStringList sent;
    // Whole percentages print without decimals, as "duty 80", which the exact counts and the
    // parsing at mid(5) below rely on.
    void setDuty(double percent) override { sent << QStringLiteral("duty %1").arg(percent); }
    void driveOff() override { sent << QStringLiteral("off"); }
};

// Only time and supply are filled in; the default 12.6 V lies between the low and high supplies
// that the refusal test expects to be refused.
Sample at(double time, double supply = 12.6)
{
    Sample s;
    s.time = time;
    s.supplyVolts = supply;
    return s;
}

// Runs the procedure on 10 ms samples until `until` seconds after start.
void runUntil(ThrottleProcedure &p, double from, double until)
{
    // Each sample goes in before the tick at the same time, so the tick already sees that time's
    // supply; the loop stops as soon as the procedure stops running.
    for (double t = from; t < until && p.running(); t += 0.01) {
        p.onSample(at(t));
        p.tick(t);
    }
}

} // namespace

class TestThrottleProcedure : public QObject
{
    Q_OBJECT
  private slots:
    void scheduleRunsThePhasesInOrder_data();
    void scheduleRunsThePhasesInOrder();
    void supplyOutOfLimitsNeverDrives_data();
    void supplyOutOfLimitsNeverDrives();
    void fullRunDrivesAndEndsOff();
    void everyWayOutSwitchesTheDriveOff_data();
    void everyWayOutSwitchesTheDriveOff();
};

// Times are seconds from the start. For example, the sweep climbs from 5 at 1.5 s to 50 at 3.5 s,
// reaches 95 by 5.5 s, then comes back down; the steps then alternate 20 and 80 each second.
void TestThrottleProcedure::scheduleRunsThePhasesInOrder_data()
{
    QTest::addColumn<double>("time");
    QTest::addColumn<int>("phase");
    QTest::addColumn<double>("duty");
    QTest::newRow("settling") << 0.2 << int(ThrottlePhase::Settle) << 0.0;
    QTest::newRow("rest") << 1.0 << int(ThrottlePhase::Rest) << 0.0;
    QTest::newRow("sweep starts low") << 1.5 << int(ThrottlePhase::SweepUp) << 5.0;
    QTest::newRow("sweep halfway up") << 3.5 << int(ThrottlePhase::SweepUp) << 50.0;
    QTest::newRow("sweep back from the top") << 5.5 << int(ThrottlePhase::SweepDown) << 95.0;
    QTest::newRow("sweep halfway down") << 7.5 << int(ThrottlePhase::SweepDown) << 50.0;
    QTest::newRow("steps start low") << 10.0 << int(ThrottlePhase::Steps) << 20.0;
    QTest::newRow("first step up") << 11.0 << int(ThrottlePhase::Steps) << 80.0;
    QTest::newRow("back down") << 12.0 << int(ThrottlePhase::Steps) << 20.0;
    QTest::newRow("second step up") << 13.0 << int(ThrottlePhase::Steps) << 80.0;
    QTest::newRow("held open for the return") << 15.0 << int(ThrottlePhase::Return) << 80.0;
    QTest::newRow("released") << 16.0 << int(ThrottlePhase::Return) << 0.0;
    QTest::newRow("done") << 17.1 << int(ThrottlePhase::Done) << 0.0;
}

// The phase is compared as an int so that enum class values can be fed through the data table.
void TestThrottleProcedure::scheduleRunsThePhasesInOrder()
{
    QFETCH(double, time);
    QFETCH(int, phase);
    QFETCH(double, duty);
    const ScheduledDuty d = scheduledDuty(time);
    QCOMPARE(int(d.phase), phase);
    QCOMPARE(d.duty, duty);
}

void TestThrottleProcedure::supplyOutOfLimitsNeverDrives_data()
{
    QTest::addColumn<double>("supply");
    QTest::newRow("low battery") << 10.9;
    QTest::newRow("charger too high") << 15.2;
}

void TestThrottleProcedure::supplyOutOfLimitsNeverDrives()
{
    QFETCH(double, supply);
    Drive drive;
    ThrottleProcedure p(drive, ThrottleLimits());
    p.start();
    // With no sample yet, the supply is unknown, so even a tick well into the schedule must send
    // nothing.
    p.tick(0); // nothing before the supply is known
    QVERIFY(drive.sent.isEmpty());
    p.onSample(at(0, supply));
    p.tick(2);
    QCOMPARE(p.state(), ThrottleProcedure::State::Refused);
    // A refusal still switches the drive off exactly once and never sends a duty.
    QCOMPARE(drive.sent, QStringList{"off"});
    // The reason carries the supply with two decimals, for example "10.90" for 10.9 V.
    QVERIFY2(p.stopReason().contains(QString::number(supply, 'f', 2)), qPrintable(p.stopReason()));
    QCOMPARE(p.record().samples.size(), 1);
}

void TestThrottleProcedure::fullRunDrivesAndEndsOff()
{
    Drive drive;
    ThrottleProcedure p(drive, ThrottleLimits());
    p.start();
    // The first sample is stamped at 100 s, so the schedule must run on time since the first
    // sample, and it finishes well before 130 s.
    runUntil(p, 100, 130); // the sampler's clock need not start at 0
    QCOMPARE(p.state(), ThrottleProcedure::State::Finished);
    QCOMPARE(p.progress(), 1.0);
    // The drive is switched off before anything is driven, as well as at the end.
    QCOMPARE(drive.sent.first(), QString("off"));
    QCOMPARE(drive.sent.last(), QString("off"));
    // The ramp goes out in small steps, never twice the same, within the PWM
    // range; only the end switches off once more, whatever came before.
    QVERIFY(drive.sent.size() > 500);
    // The last entry is left out, because the final "off" may repeat the command before it.
    for (int i = 1; i < drive.sent.size() - 1; ++i) {
        QVERIFY(drive.sent[i] != drive.sent[i - 1]);
        if (drive.sent[i] != "off") {
            const double duty = drive.sent[i].mid(5).toDouble();
            QVERIFY2(duty >= 5 && duty <= 95, qPrintable(drive.sent[i]));
        }
    }
    QCOMPARE(drive.sent.count("duty 80") + drive.sent.count("duty 20"), 6);
    // Every sample is filed under its phase, the phases in order.
    const ThrottleRecord &r = p.record();
    // The phases run parallel to the samples; is_sorted holds only if the ThrottlePhase values are
    // declared in running order.
    QCOMPARE(r.samples.size(), r.phases.size());
    QVERIFY(std::is_sorted(r.phases.begin(), r.phases.end()));
    QCOMPARE(r.phases.first(), ThrottlePhase::Settle);
    QCOMPARE(r.phases.last(), ThrottlePhase::Return);
    // Nothing more once finished.
    const int sent = drive.sent.size();
    // After Finished, a sample, a tick and a cancel must each be ignored: nothing is sent and
    // nothing is recorded.
    p.onSample(at(131));
    p.tick(131);
    p.cancel();
    QCOMPARE(drive.sent.size(), sent);
    QCOMPARE(r.samples.size(), p.record().samples.size());
}

void TestThrottleProcedure::everyWayOutSwitchesTheDriveOff_data()
{
    QTest::addColumn<double>("stopAt");
    QTest::addColumn<bool>("unplugged");
    QTest::newRow("cancel in the sweep") << 3.0 << false;
    QTest::newRow("cancel during a step") << 11.5 << false;
    QTest::newRow("unplug in the sweep") << 3.0 << true;
    QTest::newRow("unplug while held open") << 15.0 << true;
}

void TestThrottleProcedure::everyWayOutSwitchesTheDriveOff()
{
    QFETCH(double, stopAt);
    QFETCH(bool, unplugged);
    Drive drive;
    ThrottleProcedure p(drive, ThrottleLimits());
    p.start();
    runUntil(p, 0, stopAt);
    // The drive is still on at this point, so the "off" checked below must come from abort or
    // cancel itself.
    QVERIFY(drive.sent.last() != "off");
    if (unplugged)
        p.abort("cable unplugged");
    else
        p.cancel();
    QCOMPARE(drive.sent.last(), QString("off"));
    QCOMPARE(p.state(),
             unplugged ? ThrottleProcedure::State::Aborted : ThrottleProcedure::State::Cancelled);
    // cancel supplies its own "cancelled" reason, while abort keeps the text it is given.
    QCOMPARE(p.stopReason(), unplugged ? QString("cable unplugged") : QString("cancelled"));
    const int sent = drive.sent.size();
    // Once stopped, a later tick must not drive again.
    p.tick(stopAt + 1);
    QCOMPARE(drive.sent.size(), sent);
}

QTEST_GUILESS_MAIN(TestThrottleProcedure)
#include "tst_throttle_procedure.moc"
