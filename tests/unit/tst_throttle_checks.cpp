// The throttle test's checks. First on whole runs of the virtual module's
// plate, sound and with each fault, driven by the real procedure sample by
// sample (no link, no clock); then on small made-up series for the edges of
// single checks.

#include "throttlebench.h"
#include "throttlechecks.h"

#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <cmath>

using namespace valvora;

namespace
{

QString summary(const QVector<CheckResult> &checks)
{
    QStringList lines;
    for (const CheckResult &c : checks)
        lines << c.name + ": " + verdictText(c.verdict) + " (" + c.measured.english() + ")";
    return lines.join('\n');
}

QStringList named(const QVector<CheckResult> &checks, Verdict verdict)
{
    QStringList out;
    for (const CheckResult &c : checks)
        if (c.verdict == verdict)
            out << c.name;
    return out;
}

// A sound plate at `angle` degrees with both sensors as the virtual module reads them.
Sample plateAt(double time, double duty, double angle)
{
    Sample s;
    s.time = time;
    s.duty = duty;
    s.actualDegrees = angle;
    s.tps1Millivolts = 510 + 42 * angle;
    s.tps2Millivolts = s.tps1Millivolts + 36;
    s.tps1Degrees = s.tps1Millivolts / 0.3 * 0.0066;
    s.tps2Degrees = s.tps2Millivolts / 0.3 * 0.0066;
    s.supplyVolts = 12.6;
    s.currentAmps = duty / 100 * 12.6 / 2.6;
    return s;
}

// A sweep up and down of a sound plate, 400 samples each way.
ThrottleRecord sweep()
{
    ThrottleRecord r;
    for (int i = 0; i < 400; ++i)
        r.add(ThrottlePhase::SweepUp, plateAt(i * 0.01, 5 + 0.225 * i, 7 + 0.2025 * i));
    for (int i = 0; i < 400; ++i)
        r.add(ThrottlePhase::SweepDown, plateAt(4 + i * 0.01, 95 - 0.225 * i, 88 - 0.2025 * i));
    return r;
}

} // namespace

class TestThrottleChecks : public QObject
{
    Q_OBJECT
  private slots:
    void virtualModule_data();
    void virtualModule();
    void sensorsApartTwoSamplesInARow_data();
    void sensorsApartTwoSamplesInARow();
    void deadSpotIsNamed_data();
    void deadSpotIsNamed();
    void gapsInSampling_data();
    void gapsInSampling();
    void currentLimits_data();
    void currentLimits();
    void stepResponseTime_data();
    void stepResponseTime();
    void restPosition_data();
    void restPosition();
    void cutShortRunIsNeverPassed();
    void travelOfAnUnfinishedSweep();
};

// Each fault fails the checks it belongs to and, where the physics allows,
// no other.
void TestThrottleChecks::virtualModule_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<double>("battery");
    QTest::addColumn<QStringList>("failing");
    QTest::addColumn<QStringList>("notTested");
    QTest::addColumn<int>("verdict");
    QTest::addColumn<QString>("diagnosis"); // in the failing checks' diagnoses
    const int pass = int(Verdict::Pass), fail = int(Verdict::Fail), none = int(Verdict::NotTested);
    const QStringList nothing;
    QTest::newRow("sound") << "" << 12.6 << nothing << nothing << pass << "";
    QTest::newRow("sound, weak battery") << "" << 11.3 << nothing << nothing << pass << "";
    QTest::newRow("low battery") << "" << 10.8 << QStringList{"Supply"}
                                 << QStringList{"Sensor agreement", "Smooth sweep", "Travel",
                                                "Rest position",    "Response",     "Spring return",
                                                "Actuator current"}
                                 << none << "Not a fault of the module: bring the supply within";
    // Where the virtual cable makes the dead spot, to the degree.
    QTest::newRow("dead spot on TPS1")
        << "dead-spot tps1 30 32.5" << 12.6 << QStringList{"Smooth sweep"} << nothing << fail
        << "TPS1's track is worn at 30 deg (a dead spot); TPS2 runs smoothly there";
    QTest::newRow("dead spot on TPS2")
        << "dead-spot tps2 50 53" << 12.6 << QStringList{"Smooth sweep"} << nothing << fail
        << "TPS2's track is worn at 50 deg";
    QTest::newRow("drifting TPS2")
        << "drift 300" << 12.6 << QStringList{"Sensor agreement"} << nothing << fail
        << "TPS2 reads 300 mV off its curve at rest, TPS1 follows it";
    QTest::newRow("TPS2 drifted out of range")
        << "drift -700" << 12.6 << QStringList{"Signal range", "Sensor agreement"} << nothing
        << fail << "TPS2 reads outside 200 to 4800 mV";
    QTest::newRow("sensors shorted") << "shorted on" << 12.6 << QStringList{"Sensor agreement"}
                                     << nothing << fail << "TPS1 and TPS2 carry one signal";
    // The plate moves in jumps: no time it takes to move is a response.
    QTest::newRow("sticky plate") << "sticky 4" << 12.6 << QStringList{"Smooth sweep"}
                                  << QStringList{"Response", "Spring return"} << fail
                                  << "the plate sticks at";
    // Weak spring: the downward steps are spring-driven too.
    QTest::newRow("weak spring") << "spring 4" << 12.6 << QStringList{"Response", "Spring return"}
                                 << nothing << fail
                                 << "the return spring is weak; the plate closes slowly";
    // Open motor circuit: nothing that needs the plate to move can pass.
    QTest::newRow("open motor circuit")
        << "motor open" << 12.6 << QStringList{"Travel", "Response", "Actuator current"}
        << QStringList{"Spring return"} << fail
        << "Check the motor circuit (connector, wiring, motor): no current flows";
    QTest::newRow("high-current motor") << "motor 1.2" << 12.6 << QStringList{"Actuator current"}
                                        << nothing << fail << "the motor draws";
}

void TestThrottleChecks::virtualModule()
{
    QFETCH(QString, fault);
    QFETCH(double, battery);
    QFETCH(QStringList, failing);
    QFETCH(QStringList, notTested);
    QFETCH(int, verdict);
    QFETCH(QString, diagnosis);
    const QVector<CheckResult> checks =
        runChecks(runOnTheVirtualModule(fault, battery), ThrottleLimits());
    QCOMPARE(checks.size(), 9);
    QVERIFY2(named(checks, Verdict::Fail) == failing, qPrintable(summary(checks)));
    QVERIFY2(named(checks, Verdict::NotTested) == notTested, qPrintable(summary(checks)));
    const Verdict overall = overallVerdict(checks, true);
    QCOMPARE(int(overall), verdict);
    // Each failure names its likely cause; the one the fault points to is among them.
    for (const CheckResult &c : checks)
        QVERIFY2((c.verdict == Verdict::Fail) != c.diagnosis.isEmpty(), qPrintable(c.name));
    const QString causes = diagnoses(checks).join('\n');
    QVERIFY2(diagnosis.isEmpty() ? causes.isEmpty() : causes.contains(diagnosis),
             qPrintable(causes));
    // What the command line prints and returns: a diagnosis under each failure.
    const QStringList lines = verdictLines(checks, overall);
    QCOMPARE(lines.size(), checks.size() + failing.size() + 1);
    QCOMPARE(lines.last(), "verdict: " + verdictText(overall));
    for (const QString &name : failing) {
        const int at = lines.indexOf(QRegularExpression("^" + name + ": FAIL, .*"));
        QVERIFY2(at >= 0 && lines.value(at + 1).startsWith("  diagnosis: "),
                 qPrintable(lines.join('\n')));
    }
    QCOMPARE(exitStatus(overall), QList<int>({0, 1, 2}).at(verdict));
}

void TestThrottleChecks::sensorsApartTwoSamplesInARow_data()
{
    QTest::addColumn<QList<int>>("apart"); // samples of the up sweep where TPS2 is off
    QTest::addColumn<bool>("fails");
    QTest::newRow("one sample") << QList<int>{40} << false;
    QTest::newRow("two apart, not in a row") << QList<int>{40, 42} << false;
    QTest::newRow("two in a row") << QList<int>{40, 41} << true;
}

void TestThrottleChecks::sensorsApartTwoSamplesInARow()
{
    QFETCH(QList<int>, apart);
    QFETCH(bool, fails);
    ThrottleRecord r = sweep();
    // 5 % of the 81 degrees of sensor travel is 4.05: 5 degrees is too far.
    for (int i : apart)
        r.samples[i].tps2Millivolts += 5 * 42;
    const CheckResult c = checkAgreement(r, ThrottleLimits());
    QCOMPARE(c.verdict, fails ? Verdict::Fail : Verdict::Pass);
    QVERIFY2(!fails || c.measured.english().contains("at TPS1"), qPrintable(c.measured.english()));
}

void TestThrottleChecks::deadSpotIsNamed_data()
{
    QTest::addColumn<int>("at");
    QTest::addColumn<double>("offset"); // degrees added to TPS1 from `at` to `until`
    QTest::addColumn<int>("until");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("fails");
    QTest::newRow("sound") << 0 << 0.0 << 0 << "largest jump" << false;
    QTest::newRow("a drop-out") << 30 << -3.0 << 31 << "TPS1 jumps 2.8 deg at" << true;
    QTest::newRow("held back on the way up")
        << 30 << -1.5 << 32 << "TPS1 goes back 1.3 deg at" << true;
    QTest::newRow("held back on the way down") << 450 << 1.5 << 452 << "sweeping down" << true;
    // The plate lags: it is still opening when the ramp turns down.
    QTest::newRow("still opening at the turn") << 401 << 1.5 << 406 << "largest jump" << false;
}

void TestThrottleChecks::deadSpotIsNamed()
{
    QFETCH(int, at);
    QFETCH(double, offset);
    QFETCH(int, until);
    QFETCH(QString, message);
    QFETCH(bool, fails);
    ThrottleRecord r = sweep();
    for (int i = at; i < until; ++i)
        r.samples[i].tps1Millivolts += offset * 42;
    const CheckResult c = checkSweep(r, ThrottleLimits());
    QCOMPARE(c.verdict, fails ? Verdict::Fail : Verdict::Pass);
    QVERIFY2(c.measured.english().contains(message), qPrintable(c.measured.english()));
    if (fails) // where: the sensor's reading in degrees and millivolts before it went wrong
        QVERIFY2(c.measured.english().contains(
                     QString::number(r.samples[at - 1].tps1Millivolts, 'f', 0) + " mV"),
                 qPrintable(c.measured.english()));
}

// A stalled link leaves a gap in which the plate moves on: no dead spot.
void TestThrottleChecks::gapsInSampling_data()
{
    QTest::addColumn<int>("every"); // keep every n-th sample of the sweep
    QTest::addColumn<int>("gapFrom");
    QTest::addColumn<int>("gapTo"); // samples left out, 10 ms apart
    // The sample after the gap stamped 10 ms after the one before it, as
    // its request was sent: the cable was held up and measured it later.
    QTest::addColumn<bool>("stampedEarly");
    QTest::addColumn<double>("spread"); // the sample's own timeSpread, seconds
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<QString>("message");
    QTest::newRow("a 200 ms stall mid-sweep") << 1 << 100 << 120 << false << 0.0 << "PASS"
                                              << "not judged for jumps: 1";
    QTest::newRow("samples 50 ms apart") << 5 << 0 << 0 << false << 0.0 << "NOT TESTED"
                                         << "too far apart";
    // Too little of the sweep up left to judge: no PASS on what was not seen.
    QTest::newRow("a 2.5 s stall mid-sweep") << 1 << 50 << 300 << false << 0.0 << "NOT TESTED"
                                             << "only 37 % of the sweep up sampled without gaps";
    // Its reply came as late as it was measured: no jump judged either side.
    QTest::newRow("a reply measured 100 ms late") << 1 << 100 << 110 << true << 0.1 << "PASS"
                                                  << "not judged for jumps: 2";
    QTest::newRow("a late reply taken as prompt") << 1 << 100 << 110 << true << 0.0 << "FAIL"
                                                  << "TPS1 jumps 2.2 deg";
}

void TestThrottleChecks::gapsInSampling()
{
    QFETCH(int, every);
    QFETCH(int, gapFrom);
    QFETCH(int, gapTo);
    QFETCH(bool, stampedEarly);
    QFETCH(double, spread);
    QFETCH(QString, verdict);
    QFETCH(QString, message);
    ThrottleRecord full = sweep();
    if (stampedEarly) {
        full.samples[gapTo].time = full.samples[gapFrom].time;
        full.samples[gapTo].timeSpread = spread;
    }
    ThrottleRecord r;
    for (int i = 0; i < full.samples.size(); ++i)
        if (i % every == 0 && (i < gapFrom || i >= gapTo))
            r.add(full.phases[i], full.samples[i]);
    const CheckResult c = checkSweep(r, ThrottleLimits());
    QCOMPARE(verdictText(c.verdict), verdict);
    QVERIFY2(c.measured.english().contains(message), qPrintable(c.measured.english()));
}

void TestThrottleChecks::currentLimits_data()
{
    QTest::addColumn<double>("amps");
    QTest::addColumn<int>("samples"); // 10 ms apart, at 85 % duty
    QTest::addColumn<QString>("verdict");
    QTest::newRow("normal") << 4.0 << 100 << "PASS";
    QTest::newRow("peak") << 10.0 << 2 << "FAIL";
    QTest::newRow("high, briefly") << 7.5 << 50 << "PASS";
    QTest::newRow("high for 0.6 s") << 7.5 << 61 << "FAIL";
    QTest::newRow("open circuit") << 0.3 << 10 << "FAIL";
    QTest::newRow("barely enough") << 0.5 << 10 << "PASS";
}

void TestThrottleChecks::currentLimits()
{
    QFETCH(double, amps);
    QFETCH(int, samples);
    QFETCH(QString, verdict);
    ThrottleRecord r;
    for (int i = 0; i < 20; ++i)
        r.add(ThrottlePhase::Steps, plateAt(i * 0.01, 20, 15));
    for (int i = 0; i < samples; ++i) {
        Sample s = plateAt(0.2 + i * 0.01, 85, 80);
        s.currentAmps = amps;
        r.add(ThrottlePhase::Steps, s);
    }
    r.add(ThrottlePhase::Steps, plateAt(0.2 + samples * 0.01, 20, 70));
    const CheckResult c = checkCurrent(r, ThrottleLimits());
    QVERIFY2(verdictText(c.verdict) == verdict, qPrintable(c.measured.english()));
}

void TestThrottleChecks::stepResponseTime_data()
{
    QTest::addColumn<double>("tau"); // seconds; the plate follows as a first-order lag
    QTest::addColumn<int>("gapFrom");
    QTest::addColumn<int>("gapTo"); // samples left out, 10 ms apart (step 1 starts at 100)
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<QString>("measured");
    // 90 % after 2.3 tau, seen at the next 10 ms sample.
    QTest::newRow("quick") << 0.15 << 0 << 0 << "PASS"
                           << "slowest 360 ms";
    // Judged against where the plate settled at the end of the hold.
    QTest::newRow("too slow") << 0.25 << 0 << 0 << "FAIL"
                              << "step 1 (20 to 80 %): 5";
    QTest::newRow("still moving at the end") << 0.6 << 0 << 0 << "FAIL"
                                             << "step 1 (20 to 80 %): 730 ms";
    QTest::newRow("not moving") << 1000.0 << 0 << 0 << "FAIL"
                                << "step 1 (20 to 80 %): the plate did not move";
    // A gap at the 90 % point bounds the time by the samples on either side.
    QTest::newRow("gap, quick either way") << 0.15 << 125 << 142 << "PASS"
                                           << "slowest 430 ms";
    QTest::newRow("gap across the limit")
        << 0.2 << 140 << 161 << "NOT TESTED"
        << "step 1 (20 to 80 %): a gap in sampling: between 390 and 620 ms";
    QTest::newRow("gap, slow either way") << 0.35 << 155 << 175 << "FAIL"
                                          << "step 1 (20 to 80 %): 760 ms";
    // A plate that jumps gives no time to judge.
    QTest::newRow("jumps at once") << 0.001 << 0 << 0 << "NOT TESTED"
                                   << "step 1 (20 to 80 %): the plate jumped 55.0 deg at once";
}

void TestThrottleChecks::stepResponseTime()
{
    QFETCH(double, tau);
    QFETCH(int, gapFrom);
    QFETCH(int, gapTo);
    QFETCH(QString, verdict);
    QFETCH(QString, measured);
    ThrottleRecord r;
    double angle = 15;
    for (int i = 0; i < 300; ++i) {
        const double duty = i < 100 || i >= 200 ? 20 : 80;
        const double target = duty == 20 ? 15 : 70;
        if (i < gapFrom || i >= gapTo)
            r.add(ThrottlePhase::Steps, plateAt(i * 0.01, duty, angle));
        angle += (target - angle) * (1 - std::exp(-0.01 / tau));
    }
    const CheckResult c = checkResponse(r, ThrottleLimits());
    QCOMPARE(verdictText(c.verdict), verdict);
    QVERIFY2(c.measured.english().contains(measured), qPrintable(c.measured.english()));
}

void TestThrottleChecks::restPosition_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("wander");
    QTest::addColumn<QString>("verdict");
    QTest::newRow("steady at 7") << 7.0 << 0.1 << "PASS";
    QTest::newRow("too far open") << 12.5 << 0.1 << "FAIL";
    QTest::newRow("too far shut") << 2.5 << 0.1 << "FAIL";
    QTest::newRow("wandering") << 7.0 << 0.6 << "FAIL";
}

void TestThrottleChecks::restPosition()
{
    QFETCH(double, angle);
    QFETCH(double, wander);
    QFETCH(QString, verdict);
    ThrottleRecord r;
    // The plate comes back from where it was left before the rest is measured.
    r.add(ThrottlePhase::Settle, plateAt(0, 0, 40));
    for (int i = 0; i < 100; ++i)
        r.add(ThrottlePhase::Rest, plateAt(0.5 + i * 0.01, 0, angle + (i % 2) * wander));
    const CheckResult c = checkRest(r, ThrottleLimits());
    QVERIFY2(verdictText(c.verdict) == verdict, qPrintable(c.measured.english()));
}

void TestThrottleChecks::cutShortRunIsNeverPassed()
{
    const ThrottleRecord sound = runOnTheVirtualModule("", 12.6);
    const QVector<CheckResult> checks = runChecks(sound, ThrottleLimits());
    QCOMPARE(overallVerdict(checks, true), Verdict::Pass);
    QCOMPARE(overallVerdict(checks, false), Verdict::NotTested);
    // A fault seen before the cut still counts.
    QVector<CheckResult> failed = checks;
    failed[4].verdict = Verdict::Fail;
    QCOMPARE(overallVerdict(failed, false), Verdict::Fail);
    QCOMPARE(overallVerdict({}, true), Verdict::NotTested);
}

// A run cut short (Cancel, unplug) during the upward sweep has not seen the
// plate's whole travel: that is not a module with too little of it.
void TestThrottleChecks::travelOfAnUnfinishedSweep()
{
    const ThrottleRecord sound = runOnTheVirtualModule("", 12.6);
    ThrottleRecord cut;
    for (int i = 0; i < sound.samples.size() && sound.phases[i] != ThrottlePhase::SweepDown; ++i)
        cut.add(sound.phases[i], sound.samples[i]);
    const QVector<CheckResult> checks = runChecks(cut, ThrottleLimits());
    const auto travel = std::find_if(checks.begin(), checks.end(),
                                     [](const CheckResult &c) { return c.name == "Travel"; });
    QVERIFY(travel != checks.end());
    QCOMPARE(travel->verdict, Verdict::NotTested);
    QCOMPARE(overallVerdict(checks, false), Verdict::NotTested);
}

QTEST_GUILESS_MAIN(TestThrottleChecks)
#include "tst_throttle_checks.moc"
