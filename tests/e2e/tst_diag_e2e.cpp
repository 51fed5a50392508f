// The diagnostics as the user meets them: the real window, offscreen, against
// the virtual cable on a pseudo-terminal. What the window shows is read by
// objectName; what went over the wire comes from the cable's request log.

#include "windowbench.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

using namespace valvora;

namespace
{
// Upper bound in milliseconds for every wait in these tests: the condition is polled until it
// holds or 20 s pass.
constexpr int waitMs = 20000;

// Style of a status row that reports a fault. The checks compare it as an exact string, so spacing
// matters.
const QString red = "background-color: rgb(255, 120, 120)";
const QString green = "background-color: rgb(120, 255, 120)";

// A window connected to a fresh virtual cable, and the diagnostics' controls.
class Bench : public WindowBench
{
  public:
    using WindowBench::WindowBench;

    QTabWidget *tabs() const { return widget<QTabWidget>("diag_tabWidget"); }
    QSlider *slider() const { return widget<QSlider>("verticalSlider"); }
};

// Reads the leading number of a live-data or percent text.
double number(const QString &text)
{
    // SectionSkipEmpty skips leading blanks, so " 5  %" gives 5 and "12.5 deg" gives 12.5. A text
    // with no number gives 0.
    return text.section(' ', 0, 0, QString::SectionSkipEmpty).toDouble();
}
} // namespace

class TstDiagE2e : public QObject
{
    Q_OBJECT

  private slots:
    void connectShowsCableBatteryEtmAndIdentification();
    void etmUnplugRestartsSchedule();
    void statusTabShowsFaultRows();
    void controlGroupSendsDuty();
    void liveDataFollowsDuty();
    void programmingTabClickAsksForFileCount();

  private:
    // Connected, the ETM identified, the polling loop running.
    static bool waitIdentified(Bench &b)
    {
        // Fails at once, with the cable's own reason, rather than waiting out the timeout on a
        // cable that never started.
        if (!b.cable.isReady()) {
            qWarning("cable: %s", qPrintable(b.cable.errorString()));
            return false;
        }
        QElapsedTimer waited;
        waited.start();
        // Both conditions are needed. The text shows the ETM was seen, and a 0x30 request in the
        // log shows the schedule has moved on past identification.
        while (b.text("etm_lineEdit") != "ETM connected" || b.count(0x30) == 0) {
            if (waited.elapsed() > waitMs)
                return false;
            // qWait runs the event loop, so the window can read the cable's replies between
            // checks.
            QTest::qWait(20);
        }
        return true;
    }
};

void TstDiagE2e::connectShowsCableBatteryEtmAndIdentification()
{
    // The battery value is in hundredths of a volt: 1187 shows as 11.87, in the yellow band.
    // Below, 1000 shows as 10.00 and turns red.
    Bench b({"--battery", "1187", "--etm-serial", "a1b2c3d4e5f6"});
    QVERIFY2(b.cable.isReady(), qPrintable(b.cable.errorString()));
    QVERIFY(waitIdentified(b));
    QCOMPARE(b.text("cable_lineEdit"), "ETM6 cable connected");
    QCOMPARE(b.style("cable_widget"), "image: url(:/images/images/data-cable-ok.bmp)");
    QCOMPARE(b.text("battery_lineEdit"), "Battery voltage: 11.87 Volts");
    QCOMPARE(b.style("battery_widget"), "image: url(:/images/images/battery-yellow.bmp)");
    QCOMPARE(b.style("etm_widget"), "image: url(:/images/images/throttle-ok.bmp)");
    QCOMPARE(b.style("SDC_widget"), "image: url(:/images/images/SD_OK.png);");
    QVERIFY(b.tabs()->isEnabled());

    // Identification once per (re)start: 0x11 to 0x13 each sent once.
    QCOMPARE(b.count(0x11), 1);
    QCOMPARE(b.count(0x12), 1);
    QCOMPARE(b.count(0x13), 1);
    // The virtual cable's ETM, as its replies describe it.
    QTRY_COMPARE_WITH_TIMEOUT(b.text("serialNumberLineEdit"), "a1b2c3d4e5f6", waitMs);
    QCOMPARE(b.text("hardwarePartNumberLineEdit"), "30785420 AC");
    QCOMPARE(b.text("diagnosticSoftwareNumberLineEdit"), "30785421 AA");
    QCOMPARE(b.text("SW6000PartNumberStartAddrLineEdit"), "30785865 AA    00006000");
    QCOMPARE(b.text("SW8000PartNumberStartAddrLineEdit"), "30785867 AA    00008000");

    // Battery and cable follow the cable's next status replies.
    QCOMPARE(b.cable.command("battery 1000"), "ok");
    QTRY_COMPARE_WITH_TIMEOUT(b.text("battery_lineEdit"), "Battery voltage: 10.00 Volts", waitMs);
    QCOMPARE(b.style("battery_widget"), "image: url(:/images/images/battery-red.bmp)");
    QCOMPARE(b.cable.command("cabletype obd"), "ok");
    QTRY_COMPARE_WITH_TIMEOUT(b.text("cable_lineEdit"), "OBD II cable connected", waitMs);
}

void TstDiagE2e::etmUnplugRestartsSchedule()
{
    Bench b;
    QVERIFY(waitIdentified(b));
    // Waits until status polls (0x10) outnumber the 0x30 requests by more than three, so the log
    // is cleared in steady polling and not mid-identification.
    QTRY_VERIFY_WITH_TIMEOUT(b.count(0x10) > b.count(0x30) + 3, waitMs); // polling
    QVERIFY(b.cable.clearLog());

    QCOMPARE(b.cable.command("etm unplug"), "ok");
    QTRY_COMPARE_WITH_TIMEOUT(b.text("etm_lineEdit"), "ETM not connected", waitMs);
    QCOMPARE(b.style("etm_widget"), "image: url(:/images/images/throttle.bmp)");
    // Step 5 again: one status request, a second's wait, then steps 6 to 8,
    // which without an ETM ask only for the file count.
    QTRY_COMPARE_WITH_TIMEOUT(b.count(0x30), 1, waitMs);
    // A snapshot of the log. The QTRY above guarantees it holds a 0x30, so the scan below stops
    // inside it.
    const QList<VirtualCable::Request> log = b.cable.requests();
    QCOMPARE(b.count(0x11) + b.count(0x12) + b.count(0x13), 0);
    int fileCount = 0;
    // Leaves fileCount at the index of the first 0x30. For a log 10, 10, 30 it ends at 2.
    while (log[fileCount].code != 0x30)
        ++fileCount;
    QVERIFY(fileCount >= 2);
    // The request just before the 0x30 must be the restart's status request, and the gap after it
    // at least 900 ms.
    QCOMPARE(log[fileCount - 1].code, quint8(0x10));
    QVERIFY2(log[fileCount].ms - log[fileCount - 1].ms >= 900,
             "the restart's status request is followed by the slow interval");

    // Plugged back in: a new identification.
    QVERIFY(b.cable.clearLog());
    QCOMPARE(b.cable.command("etm plug"), "ok");
    QTRY_COMPARE_WITH_TIMEOUT(b.text("etm_lineEdit"), "ETM connected", waitMs);
    QTRY_COMPARE_WITH_TIMEOUT(b.count(0x13), 1, waitMs);
    QStringList codes = b.codes();
    // Status polls may fall anywhere, so they are dropped. The identification must then come in
    // order, before the 0x30.
    codes.removeAll("10");
    QCOMPARE(codes.mid(0, 4), QStringList({"11", "12", "13", "30"}));
}

void TstDiagE2e::statusTabShowsFaultRows()
{
    Bench b;
    QVERIFY(waitIdentified(b));
    // Index 1 is the status tab. Its rows fill only while it is shown.
    b.tabs()->setCurrentIndex(1);
    QTRY_COMPARE_WITH_TIMEOUT(b.text("status_pot1_lineEdit"), "NO", waitMs);

    // Sensors 1 and 2, actuator open, current, friction, CAN bus.
    QCOMPARE(b.cable.command("faults 2166"), "ok");
    QTRY_COMPARE_WITH_TIMEOUT(b.text("status_label"), "2166", waitMs);
    QTRY_COMPARE_WITH_TIMEOUT(b.text("status_pot1_lineEdit"), "FAULT", waitMs);
    // The colour is held by reference to the namespace-scope strings, which outlive this array.
    const struct {
        const char *field;
        const char *text;
        const QString &colour;
    } rows[] = {
        {"status_pwm_lineEdit", "YES", green},      {"status_pot1_lineEdit", "FAULT", red},
        {"status_pot2_lineEdit", "FAULT", red},     {"status_TPS1orTPS2_lineEdit", "NO", green},
        {"status_actuator_lineEdit", "FAULT", red}, {"status_current_lineEdit", "FAULT", red},
        {"status_spring_lineEdit", "NO", green},    {"status_friction_lineEdit", "FAULT", red},
        {"status_CANerr_lineEdit", "FAULT", red},   {"status_CAN_lineEdit", "YES", green},
    };
    for (const auto &row : rows) {
        QCOMPARE(b.text(row.field), QString(row.text));
        QCOMPARE(b.style(row.field), row.colour);
    }

    QCOMPARE(b.cable.command("faults 0000"), "ok");
    QTRY_COMPARE_WITH_TIMEOUT(b.text("status_pot1_lineEdit"), "NO", waitMs);
    // After the faults clear, every row is green, including the YES rows that were green before.
    for (const auto &row : rows)
        QCOMPARE(b.style(row.field), green);
}

void TstDiagE2e::controlGroupSendsDuty()
{
    Bench b;
    QVERIFY(waitIdentified(b));
    QSlider *slider = b.slider();
    QCOMPARE(slider->value(), 50);
    // Index 2 refreshes the text as the duty divided by ten, so the slider value 50 shows as " 5
    // %".
    QCOMPARE(b.text("control_pwm_Edit"), "5 %"); // the form's text until a refresh
    b.tabs()->setCurrentIndex(2);
    QTRY_COMPARE_WITH_TIMEOUT(b.text("control_pwm_Edit"), " 5  %", waitMs);
    QCOMPARE(slider->singleStep(), 10);
    QCOMPARE(slider->pageStep(), 50);
    QVERIFY(b.cable.clearLog());

    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Up);     // 60
    QTest::keyClick(slider, Qt::Key_PageUp); // 110
    // Each spin box step is multiplied by ten: fine 3 gives singleStep 30, and coarse 25 gives
    // pageStep 250.
    b.widget<QSpinBox>("step_fine_spinBox")->setValue(3);
    b.widget<QSpinBox>("step_coarse_spinBox")->setValue(25);
    // The steps follow at the next Live Data refresh, the text too.
    QTRY_COMPARE_WITH_TIMEOUT(slider->singleStep(), 30, waitMs);
    QCOMPARE(slider->pageStep(), 250);
    // A duty of 110 shows as 11 percent.
    QTRY_COMPARE_WITH_TIMEOUT(b.text("control_pwm_Edit"), "11  %", waitMs);
    QTest::keyClick(slider, Qt::Key_Up);     // 140
    QTest::keyClick(slider, Qt::Key_PageUp); // 390
    b.widget<QSpinBox>("step_fine_spinBox")->setValue(1);
    QTRY_COMPARE_WITH_TIMEOUT(slider->singleStep(), 10, waitMs);
    QTest::keyClick(slider, Qt::Key_Up); // 400
    QCOMPARE(slider->value(), 400);
    // Each duty goes out as a 16-bit little-endian payload: 60 is 0x003c ("3c00"), 390 is 0x0186
    // ("8601"), and 400 is 0x0190 ("9001"). Only the settled values appear, one per key press.
    QTRY_COMPARE_WITH_TIMEOUT(b.data(0x01), QStringList({"3c00", "6e00", "8c00", "8601", "9001"}),
                              waitMs);
    QTRY_COMPARE_WITH_TIMEOUT(b.text("control_pwm_Edit"), "40  %", waitMs);

    // OFF at 400: the slider's move to its minimum sends 50, then the drive off.
    auto *off = b.widget<QPushButton>("pwm_off_pushButton");
    // OFF moves the slider to 50. That move sends "3200" (50 is 0x32), followed by the empty
    // drive-off payload.
    QTest::mouseClick(off, Qt::LeftButton);
    QCOMPARE(slider->value(), 50);
    QTRY_COMPARE_WITH_TIMEOUT(
        b.data(0x01), QStringList({"3c00", "6e00", "8c00", "8601", "9001", "3200", ""}), waitMs);
    // OFF at 50: the drive off alone.
    QVERIFY(b.cable.clearLog());
    QTest::mouseClick(off, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(b.count(0x01), 1, waitMs);
    // Waits three live-data passes, so a late duty request would show up before the single empty
    // payload is checked.
    QTRY_VERIFY_WITH_TIMEOUT(b.count(0x20) >= 3, waitMs); // a few passes later
    QCOMPARE(b.data(0x01), QStringList({""}));
}

void TstDiagE2e::liveDataFollowsDuty()
{
    Bench b;
    QVERIFY(waitIdentified(b));
    b.tabs()->setCurrentIndex(2);
    QTRY_VERIFY_WITH_TIMEOUT(!b.text("LiveData_ACTANG_lineEdit").isEmpty(), waitMs);
    // Rest values are read only after three passes, so the fields hold settled readings.
    QTRY_VERIFY_WITH_TIMEOUT(b.count(0x20) >= 3, waitMs);
    const double restAngle = number(b.text("LiveData_ACTANG_lineEdit"));
    const double restTps1 = number(b.text("LiveData_TPS1DEG_lineEdit"));
    const double restTps2 = number(b.text("LiveData_TPS2DEG_lineEdit"));
    const int restMillivolts = int(number(b.text("LiveData_TPS1VLT_lineEdit")));

    b.slider()->setFocus();
    // With pageStep 50, six PageUp presses take the duty from 50 to 350.
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(b.slider(), Qt::Key_PageUp);
    QVERIFY(b.slider()->value() > 200);
    QTRY_VERIFY_WITH_TIMEOUT(number(b.text("LiveData_ACTANG_lineEdit")) > restAngle + 5, waitMs);
    QTRY_VERIFY_WITH_TIMEOUT(number(b.text("LiveData_TPS1DEG_lineEdit")) > restTps1 + 1, waitMs);
    QTRY_VERIFY_WITH_TIMEOUT(number(b.text("LiveData_TPS2DEG_lineEdit")) > restTps2 + 1, waitMs);
    QTRY_VERIFY_WITH_TIMEOUT(int(number(b.text("LiveData_TPS1VLT_lineEdit"))) > restMillivolts,
                             waitMs);

    QTest::mouseClick(b.widget<QPushButton>("pwm_off_pushButton"), Qt::LeftButton);
    // The actuator angle has to return exactly to rest. The sensors below only have to come within
    // 0.1.
    QTRY_COMPARE_WITH_TIMEOUT(number(b.text("LiveData_ACTANG_lineEdit")), restAngle, waitMs);
    // The position sensors carry a few steps of noise.
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(number(b.text("LiveData_TPS1DEG_lineEdit")) - restTps1) < 0.1,
                             waitMs);
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(number(b.text("LiveData_TPS2DEG_lineEdit")) - restTps2) < 0.1,
                             waitMs);
}

void TstDiagE2e::programmingTabClickAsksForFileCount()
{
    Bench b;
    QVERIFY(waitIdentified(b));
    QVERIFY(b.cable.clearLog());
    QTabBar *bar = b.tabs()->findChild<QTabBar *>();
    // Clicking the tab bar goes through the user's path and not only setCurrentIndex. Tab 3 is the
    // programming tab.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(3).center());
    QCOMPARE(b.tabs()->currentIndex(), 3);
    QTRY_COMPARE_WITH_TIMEOUT(b.count(0x30), 1, waitMs);
    // Several passes later still only that one: the cycle asks only on a restart.
    QTRY_VERIFY_WITH_TIMEOUT(b.count(0x10) >= 5, waitMs);
    // After five or more status polls there is still only one 0x30, so the tab click asks once and
    // the cycle adds none.
    QCOMPARE(b.count(0x30), 1);
}

// QTEST_MAIN creates the QApplication the window needs and runs every private slot as a test.
QTEST_MAIN(TstDiagE2e)
#include "tst_diag_e2e.moc"
