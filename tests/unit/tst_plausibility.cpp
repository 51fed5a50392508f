// The rule that tells values a throttle module can report from corrupted
// ones, on blocks shaped like the bench module's (docs/virtual-cable.md):
// TPS1 1700 + 140 steps a degree, TPS2 120 steps higher, the angle 50 raw a
// degree from 750, the supply 19 raw a volt.

#include "plausibility.h"

#include <QtTest>

#include <cmath>

using namespace valvora;

namespace
{
struct Plate {
    double angle = 7;         // degrees: the actual angle and both sensors
    double tps1Angle = -1;    // the angle TPS1 reports, when not the plate's
    double supply = 12.6;     // volts
    double tps2Offset = 0;    // millivolts, a drifted or shorted TPS2
    double target = -1;       // degrees, the plate's angle when negative
    double analogVolts = 5.0; // the reference
};

void put(LiveDataBlock &b, int pos, double value)
{
    const int raw = std::clamp(int(std::lround(value)), 0, 0xFFFF);
    b[pos] = quint8(raw >> 8);
    b[pos + 1] = quint8(raw);
}

LiveDataBlock blockOf(const Plate &p)
{
    LiveDataBlock b{};
    put(b, 0, 1.0 / 0.0008);
    put(b, 2, p.analogVolts * 25.6);
    put(b, 4, p.supply * 19);
    put(b, 6, 1700 + 140 * (p.tps1Angle < 0 ? p.angle : p.tps1Angle));
    put(b, 8, 1820 + 140 * p.angle + p.tps2Offset / 0.3);
    put(b, 10, 750 + 50 * (p.target < 0 ? p.angle : p.target));
    put(b, 12, 750 + 50 * p.angle);
    b[14] = 46;
    return b;
}

// "12.5 40" is a reply at 12.5 ms with the plate at 40 degrees; "tps1=60",
// "supply=40", "target=120" change one field.
LiveDataBlock stepBlock(const QStringList &words, double *ms)
{
    *ms = words.value(0).toDouble();
    Plate p;
    p.angle = words.value(1).toDouble();
    for (const QString &w : words.mid(2)) {
        const QStringList kv = w.split('=');
        const double v = kv.value(1).toDouble();
        if (kv[0] == "tps1")
            p.tps1Angle = v;
        else if (kv[0] == "supply")
            p.supply = v;
    }
    return blockOf(p);
}

// T taken, H held, R refused; a leading + or - for the block held before
// it, confirmed or refused.
QString outcomeText(const ScreenOutcome &o)
{
    const QString held = o.heldTaken ? "+" : o.heldRefused ? "-" : "";
    switch (o.block) {
    case ScreenOutcome::Block::Taken:
        return held + "T";
    case ScreenOutcome::Block::Held:
        return held + "H";
    case ScreenOutcome::Block::Refused:
        break;
    }
    return held + "R";
}
} // namespace

Q_DECLARE_METATYPE(Plate)

class TstPlausibility : public QObject
{
    Q_OBJECT

  private slots:
    void block_data()
    {
        QTest::addColumn<Plate>("plate");
        QTest::addColumn<bool>("plausible");
        auto row = [](const char *name, Plate p, bool plausible) {
            QTest::newRow(name) << p << plausible;
        };
        row("sound module at rest", {}, true);
        row("wide open", {88}, true);
        row("the supply at 30 V", {7, -1, 30.0}, true);
        row("the supply above 30 V", {7, -1, 30.5}, false);
        row("a low supply: the sensors still up to the reference", {88, -1, 3.0}, true);
        row("a sensor shorted to the battery", {7, 285, 12.6}, true);
        row("TPS1 above the supply", {7, 320, 12.6}, false);
        row("TPS2 drifted 5 V up, wide open", {88, -1, 12.6, 5000}, true);
        row("TPS2 above the supply", {88, -1, 12.6, 9500}, false);
        row("the analog input above the supply", {7, -1, 12.6, 0, -1, 228}, false);
        row("an angle at the sensor's end", {106}, true);
        row("an angle beyond the sensor's end", {108}, false);
        row("a target beyond the sensor's end", {7, -1, 12.6, 0, 120}, false);
        QTest::newRow("all zero, as before any reply") << Plate{} << true;
    }

    void block()
    {
        QFETCH(Plate, plate);
        QFETCH(bool, plausible);
        const LiveDataBlock b =
            QByteArray(QTest::currentDataTag()) == "all zero, as before any reply" ? LiveDataBlock{}
                                                                                   : blockOf(plate);
        QCOMPARE(liveDataPlausible(liveDataValues(b)), plausible);
    }

    void reach_data()
    {
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::addColumn<double>("tps1To");
        QTest::addColumn<double>("ms");
        QTest::addColumn<bool>("reached");
        // The bench plate's fastest move: full duty from rest, 540 deg/s.
        QTest::newRow("slewing at full duty") << 7.0 << 9.5 << -1.0 << 4.5 << true;
        QTest::newRow("replies handed on together") << 7.0 << 9.5 << -1.0 << 0.0 << true;
        QTest::newRow("90 degrees in 150 ms") << 7.0 << 88.0 << -1.0 << 150.0 << true;
        QTest::newRow("17 degrees in 3.5 ms") << 20.0 << 37.0 << -1.0 << 3.5 << true;
        QTest::newRow("30 degrees in 4.5 ms") << 20.0 << 50.0 << -1.0 << 4.5 << false;
        QTest::newRow("one sensor 40 degrees in 4.5 ms") << 20.0 << 20.0 << 60.0 << 4.5 << false;
    }

    void reach()
    {
        QFETCH(double, from);
        QFETCH(double, to);
        QFETCH(double, tps1To);
        QFETCH(double, ms);
        QFETCH(bool, reached);
        Plate a, b;
        a.angle = from;
        b.angle = to;
        b.tps1Angle = tps1To;
        QCOMPARE(withinPlateReach(liveDataValues(blockOf(a)), liveDataValues(blockOf(b)), ms / 1e3),
                 reached);
    }

    void screen_data()
    {
        QTest::addColumn<QStringList>("replies");
        QTest::addColumn<QString>("outcomes");
        QTest::newRow("a sweep") << QStringList{"0 10", "4.5 11", "9 12", "13.5 13"} << "T T T T";
        QTest::newRow("a sticking plate slips at once")
            << QStringList{"0 15", "4.5 15", "9 82", "13.5 82", "18 82"} << "T T H +T T";
        QTest::newRow("TPS1 leaves a wide dead spot")
            << QStringList{"0 50 tps1=10", "4.5 50.1 tps1=10", "9 50.2", "13.5 50.3"} << "T T H +T";
        QTest::newRow("TPS1 jumps and comes back")
            << QStringList{"0 30", "4.5 30 tps1=90", "9 30", "13.5 30"} << "T H -T T";
        QTest::newRow("two jumps, each gone at the next reply")
            << QStringList{"0 50", "4.5 50 tps1=0", "9 50 tps1=106", "13.5 50"} << "T H -H -T";
        QTest::newRow("a refused block between a jump and its confirmation")
            << QStringList{"0 15", "4.5 82", "9 82 supply=40", "13.5 82"} << "T H R +T";
        QTest::newRow("the first block stands on its own")
            << QStringList{"0 80", "4.5 80"} << "T T";
    }

    void screen()
    {
        QFETCH(QStringList, replies);
        QFETCH(QString, outcomes);
        LiveDataScreen screen;
        QStringList got;
        for (const QString &reply : replies) {
            double ms = 0;
            const LiveDataBlock b = stepBlock(reply.split(' '), &ms);
            got << outcomeText(screen.screen(b, 100 + ms / 1e3));
        }
        QCOMPARE(got.join(' '), outcomes);
    }

    // After the module was away, a block is not judged against the last one
    // before it.
    void resetForgetsTheLastBlock()
    {
        LiveDataScreen screen;
        Plate p;
        QCOMPARE(outcomeText(screen.screen(blockOf(p), 1.0)), QString("T"));
        p.angle = 88;
        screen.reset();
        QCOMPARE(outcomeText(screen.screen(blockOf(p), 1.001)), QString("T"));
    }
};

QTEST_GUILESS_MAIN(TstPlausibility)
#include "tst_plausibility.moc"
