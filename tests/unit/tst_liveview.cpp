/*
 * Checks the live-view text: a 16-byte live-data block becomes display texts for current,
 * voltages, both throttle sensors, their difference, the target and actual angles and the pedal; a
 * 16-bit status word, read with the software string and the cable text, becomes status rows of
 * text and colour in a fixed field order; a PWM value becomes a percentage. Raw readings are
 * packed into blocks by a local helper, and expected texts are compared character for character,
 * padding included.
 */
#include "liveview.h"
#include "statusview.h"

#include <QtTest>

using namespace valvora;

namespace
{
struct Raw {
    int current = 0, analogIn = 0, supply = 0, tps1 = 0, tps2 = 0, target = 0, actual = 0, app = 0;
};

// Packs the seven 16-bit readings high byte first into bytes 0 to 13 and the pedal into byte 14;
// current 1250 (0x04E2) becomes 0x04, 0xE2. Only the low 16 bits, and the low 8 for the pedal,
// survive the casts.
LiveDataBlock blockOf(const Raw &r)
{
    LiveDataBlock b{};
    int pos = 0;
    for (int v : {r.current, r.analogIn, r.supply, r.tps1, r.tps2, r.target, r.actual}) {
        b[pos++] = quint8(v >> 8);
        b[pos++] = quint8(v);
    }
    b[14] = quint8(r.app);
    b[15] = 0xAA; // not used
    return b;
}

const QString known66 = "30785866 AA    00008000";
const QString known67 = "30785867 AA    00008000";
const QString etm6 = "ETM6 cable connected";
const QString obd = "OBD II cable connected";
} // namespace

Q_DECLARE_METATYPE(Raw)

class TstLiveView : public QObject
{
    Q_OBJECT

  private slots:
    void liveData_data();
    void liveData();
    void targetAngleField();
    void statusRows_data();
    void statusRows();
    void pwmText_data();
    void pwmText();
};

void TstLiveView::liveData_data()
{
    QTest::addColumn<Raw>("raw");
    // Expected texts in field order; an empty entry is not checked.
    QTest::addColumn<QStringList>("texts");

    // Zero readings show the offsets: an angle is (raw - 750) / 50 degrees, so raw 0 reads -15.00
    // deg, while every other field reads zero.
    QTest::newRow("all zero") << Raw{}
                              << QStringList{" 0.00  A",     " 0.00  V",     " 0.00  V",
                                             "  0.00  deg.", "0  mV",        "  0.00  deg.",
                                             "0  mV",        "  0.00  deg.", "-15.00  deg.",
                                             "-15.00  deg.", " 0  %"};
    // Target 750 is 0 degrees; actual 4500 is (4500 - 750) / 50 = 75 degrees.
    Raw centred;
    centred.target = 750;
    centred.actual = 4500;
    QTest::newRow("angles 750 and 4500")
        << centred
        << QStringList{"", "", "", "", "", "", "", "", "  0.00  deg.", " 75.00  deg.", ""};
    // The pedal byte is scaled to a percentage of 255: 128 gives about 50.2 and shows 50. 255
    // gives 100, three digits, which widens the two-character field.
    Raw app128;
    app128.app = 128;
    QTest::newRow("APP 128") << app128
                             << QStringList{"", "", "", "", "", "", "", "", "", "", "50  %"};
    Raw app255;
    app255.app = 255;
    QTest::newRow("APP 255 wider than the format")
        << app255 << QStringList{"", "", "", "", "", "", "", "", "", "", "100  %"};
    // Each sensor step is 0.3 mV and 0.0066 degrees: 1000 reads 300 mV and 6.60 deg, and 1200
    // reads 360 mV and 7.92 deg. Swapped or not, the difference is 1.32, so it is a magnitude.
    Raw tps;
    tps.tps1 = 1000;
    tps.tps2 = 1200;
    QTest::newRow("TPS1 1000 TPS2 1200")
        << tps
        << QStringList{
               "", "", "", "  6.60  deg.", "300  mV", "  7.92  deg.", "360  mV", "  1.32  deg.",
               "", "", ""};
    std::swap(tps.tps1, tps.tps2);
    QTest::newRow("TPS1 1200 TPS2 1000")
        << tps
        << QStringList{
               "", "", "", "  7.92  deg.", "360  mV", "  6.60  deg.", "300  mV", "  1.32  deg.",
               "", "", ""};
    // Degrees are rounded to two places while millivolts are truncated: TPS2 at 7 is 0.0462 deg,
    // shown as 0.05. Current is 0.0008 A a step, the supply 19 steps a volt, and the analog input
    // 25.6 steps a volt.
    Raw odd;
    odd.tps1 = 3;       // 0.9 mV: truncated, not rounded
    odd.tps2 = 7;       // 2.1 mV
    odd.supply = 247;   // 13.0 V
    odd.current = 1250; // 1.0 A
    odd.analogIn = 128; // 5.0 V
    QTest::newRow("truncation and scales") << odd << QStringList{" 1.00  A", " 5.00  V",
                                                                 "13.00  V", "  0.02  deg.",
                                                                 "0  mV",    "  0.05  deg.",
                                                                 "2  mV",    "  0.03  deg.",
                                                                 "",         "",
                                                                 ""};
    // Every field is at its top: 65535 gives 52.43 A, 2559.96 V, 3449.21 V, 432.53 deg, 19660 mV
    // (19660.5 truncated) and (65535 - 750) / 50 = 1295.70 deg. Each is wider than its usual field
    // yet is shown whole, and equal sensors differ by 0.00.
    const Raw largest{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFF};
    QTest::newRow("largest values are never cut")
        << largest << QStringList{"52.43  A",      "2559.96  V",    "3449.21  V", "432.53  deg.",
                                  "19660  mV",     "432.53  deg.",  "19660  mV",  "  0.00  deg.",
                                  "1295.70  deg.", "1295.70  deg.", "100  %"};
    Raw mixed;
    mixed.tps1 = 0xFFFF;
    QTest::newRow("largest difference")
        << mixed << QStringList{"", "", "", "", "", "", "", "432.53  deg.", "", "", ""};
}

void TstLiveView::liveData()
{
    QFETCH(Raw, raw);
    QFETCH(QStringList, texts);
    const LiveDataTexts t = liveDataTexts(blockOf(raw));
    const QStringList actual{
        t.current,     t.analogInput,    t.supply,        t.tps1Degrees, t.tps1Millivolts,
        t.tps2Degrees, t.tps2Millivolts, t.tpsDifference, t.targetAngle, t.actualAngle,
        t.app};
    for (int i = 0; i < texts.size(); ++i) {
        if (!texts[i].isEmpty())
            QCOMPARE(actual[i], texts[i]);
    }
}

// Only the exact ETM6 cable text disables the target angle. Another cable, the not-connected text,
// an empty string and the same words in lower case all leave it on.
void TstLiveView::targetAngleField()
{
    QVERIFY(targetAngleDisabled(etm6));
    QVERIFY(!targetAngleDisabled(obd));
    QVERIFY(!targetAngleDisabled("ETM cable not connected"));
    QVERIFY(!targetAngleDisabled(""));
    QVERIFY(!targetAngleDisabled("etm6 cable connected"));
}

void TstLiveView::statusRows_data()
{
    QTest::addColumn<int>("word");
    QTest::addColumn<QString>("software");
    QTest::addColumn<QString>("cable");
    // Per field in the order pwm, pot1, pot2, tps, actuator, current,
    // spring, friction, CAN bus, CAN comm: text and colour (r, g, or - for
    // "left as it was").
    QTest::addColumn<QStringList>("rows");

    // With no bit set, every fault row reads NO in green, while pwm control and CAN comm, which
    // report a working state, read YES in green.
    const QStringList allClear{"YES g", "NO g", "NO g", "NO g", "NO g",
                               "NO g",  "NO g", "NO g", "NO g", "YES g"};
    QTest::newRow("0000") << 0x0000 << known66 << obd << allClear;
    QTest::newRow("0000 ETM6") << 0x0000 << "" << etm6 << allClear;
    // 0x9E10 sets bits 4, 9 to 12 and 15, none of which has a row, so the rows equal the all-clear
    // ones.
    QTest::newRow("bits not shown: 4, 9-12, 15") << 0x9E10 << "" << obd << allClear;
    // 0x61EF sets bits 0 to 3, 5 to 8, 13 and 14, which is each bit that has a row; with no
    // software string, bit 3 counts.
    QTest::newRow("every shown bit")
        << 0x61EF << "" << obd << QStringList{"NO r",    "FAULT r", "FAULT r", "FAULT r", "FAULT r",
                                              "FAULT r", "FAULT r", "FAULT r", "FAULT r", "NO r"};
    QTest::newRow("0001 known software")
        << 0x0001 << known67 << obd << QStringList{"NO r", "NO g", "NO g", "NO g", "NO g",
                                                   "NO g", "NO g", "NO g", "NO g", "YES g"};
    // Bit 3, the TPS fault, is ignored only when the software string equals one of the two known
    // strings exactly.
    QTest::newRow("0008 known 66")
        << 0x0008 << known66 << obd << QStringList{"YES g", "NO g", "NO g", "NO g", "NO g",
                                                   "NO g",  "NO g", "NO g", "NO g", "YES g"};
    QTest::newRow("0008 known 67")
        << 0x0008 << known67 << obd << QStringList{"YES g", "NO g", "NO g", "NO g", "NO g",
                                                   "NO g",  "NO g", "NO g", "NO g", "YES g"};
    // A third software string, another case, one extra space or no string at all keeps bit 3 as a
    // TPS fault.
    const QStringList tpsFault{"YES g", "NO g", "NO g", "FAULT r", "NO g",
                               "NO g",  "NO g", "NO g", "NO g",    "YES g"};
    QTest::newRow("0008 other software") << 0x0008 << "30785868 AA    00008000" << obd << tpsFault;
    QTest::newRow("0008 known, other case")
        << 0x0008 << "30785866 aa    00008000" << obd << tpsFault;
    QTest::newRow("0008 known, extra space")
        << 0x0008 << "30785866 AA     00008000" << obd << tpsFault;
    QTest::newRow("0008 no software yet") << 0x0008 << "" << obd << tpsFault;
    QTest::newRow("0009 known") << 0x0009 << known66 << obd
                                << QStringList{"NO r", "NO g", "NO g", "NO g", "NO g",
                                               "NO g", "NO g", "NO g", "NO g", "YES g"};
    QTest::newRow("4000 OBD") << 0x4000 << "" << obd
                              << QStringList{"YES g", "NO g", "NO g", "NO g", "NO g",
                                             "NO g",  "NO g", "NO g", "NO g", "NO r"};
    // With the ETM6 cable, bit 14 still turns CAN comm to NO but sets no style sheet, so the field
    // keeps the colour it had; with the OBD cable it turns red.
    QTest::newRow("4000 ETM6 keeps colour")
        << 0x4000 << "" << etm6 << QStringList{"YES g", "NO g", "NO g", "NO g", "NO g",
                                               "NO g",  "NO g", "NO g", "NO g", "NO -"};
    QTest::newRow("2000 CAN bus") << 0x2000 << "" << etm6
                                  << QStringList{"YES g", "NO g", "NO g", "NO g",    "NO g",
                                                 "NO g",  "NO g", "NO g", "FAULT r", "YES g"};
    // Bits 7 and 8 are spring and friction, bits 5 and 6 are actuator and current, and bits 1 and
    // 2 are the two pots.
    QTest::newRow("0180 spring, friction")
        << 0x0180 << "" << obd << QStringList{"YES g", "NO g",    "NO g",    "NO g", "NO g",
                                              "NO g",  "FAULT r", "FAULT r", "NO g", "YES g"};
    QTest::newRow("0060 actuator, current")
        << 0x0060 << "" << obd << QStringList{"YES g",   "NO g", "NO g", "NO g", "FAULT r",
                                              "FAULT r", "NO g", "NO g", "NO g", "YES g"};
    QTest::newRow("0006 sensors") << 0x0006 << known66 << obd
                                  << QStringList{"YES g", "FAULT r", "FAULT r", "NO g", "NO g",
                                                 "NO g",  "NO g",    "NO g",    "NO g", "YES g"};
}

void TstLiveView::statusRows()
{
    QFETCH(int, word);
    QFETCH(QString, software);
    QFETCH(QString, cable);
    QFETCH(QStringList, rows);

    const StatusRows result = valvora::statusRows(quint16(word), software, cable);
    // The rows come in the order in which the fields are written.
    const StatusField order[] = {StatusField::pwmControl,  StatusField::pot1,
                                 StatusField::pot2,        StatusField::tps1OrTps2,
                                 StatusField::actuator,    StatusField::current,
                                 StatusField::spring,      StatusField::friction,
                                 StatusField::canBusError, StatusField::canComm};
    for (int i = 0; i < statusRowCount; ++i) {
        const StatusRow &row = result[i];
        QCOMPARE(int(row.field), int(order[i]));
        const QStringList expected = rows[i].split(' ');
        QCOMPARE(row.text, expected[0]);
        // An absent style sheet maps to -, and the red and green sheets map to r and g. Any other
        // sheet is kept whole, so a mismatch prints it in the failure message.
        const QString colour = !row.styleSheet                 ? QString("-")
                               : *row.styleSheet == redField   ? QString("r")
                               : *row.styleSheet == greenField ? QString("g")
                                                               : *row.styleSheet;
        QCOMPARE(colour, expected[1]);
    }
}

void TstLiveView::pwmText_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    // The value is in tenths of a percent and is truncated: 59 shows 5 and 950 shows 95, with a
    // single digit padded to two characters.
    QTest::newRow("50") << 50 << " 5  %";
    QTest::newRow("59") << 59 << " 5  %";
    QTest::newRow("100") << 100 << "10  %";
    QTest::newRow("400") << 400 << "40  %";
    QTest::newRow("950") << 950 << "95  %";
}

void TstLiveView::pwmText()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    QCOMPARE(valvora::pwmText(value), text);
}

QTEST_GUILESS_MAIN(TstLiveView)
#include "tst_liveview.moc"
