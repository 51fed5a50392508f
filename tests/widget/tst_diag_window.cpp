/*
 * Drives MainWindow through MainWindowProbe with Qt Test. Each test builds a fresh window, injects
 * device replies by command code with reply() or raw bytes with feed(), and steps the
 * communication flow with mainCommFlow(). It then checks the ui widgets, the probe's snapshot or
 * the transfer statuses. In these tests, code 0x10 replies carry cable type, status byte, battery
 * voltage and status word, while 0x11 to 0x13 carry identification. Order matters: an earlier
 * reply sets fields that a later reply leaves as they were, or that a refresh call reads.
 */
#include "mainwindowprobe.h"
#include "sampler.h"
#include "ui_mainwindow.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace valvora;

namespace
{
// Background styles the status view uses for good and bad rows; the tests compare style sheets
// against these exact strings.
const QString greenStyle = "background-color: rgb(120, 255, 120)";
const QString redStyle = "background-color: rgb(255, 120, 120)";
} // namespace

class TstDiagWindow : public QObject
{
    Q_OBJECT

  private slots:
    // Qt Test calls init before every test function, so VALVORA_PORTS holds an empty value for
    // each window the tests build.
    void init() { qputenv("VALVORA_PORTS", ""); }

    // Qt Test runs a _data slot first and feeds each of its rows to the slot of the same name,
    // which reads them with QFETCH and checks them with QTEST.
    void cableStatusReply_data();
    void cableStatusReply();
    void statusByteOnWidgets();
    void identificationReplies();
    void badRepliesChangeNothing_data();
    void badRepliesChangeNothing();
    void noiseNeverBreaksReception();
    void updateStatusesSignExtended();
    void statusViewColours();
    void liveDataView();
    void lostEtmLeavesTheControlsAndShowsTheDriveOff();
    void cycleIntervalAndFileLabel();
};

// Reply 0x10 layout in these rows: byte 0 is the cable type and byte 1 the status byte. Bytes 2
// and 3 are the battery in hundredths of a volt, low byte first. Bytes 4 and 5 are the status
// word, low byte first, printed as four upper-case hex digits. For example d2 04 is 0x04D2 = 1234,
// shown as 12.34 V, and 08 40 is shown as 4008.
void TstDiagWindow::cableStatusReply_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("cableText");
    QTest::addColumn<QString>("cablePicture");
    QTest::addColumn<QString>("batteryText");
    QTest::addColumn<QString>("batteryPicture");
    QTest::addColumn<QString>("statusWord");
    QTest::addColumn<QString>("etmText");

    const QString ok = "image: url(:/images/images/data-cable-ok.bmp)";
    const QString nc = "image: url(:/images/images/data-cable-nc.bmp)";
    const QString battery = "image: url(:/images/images/battery-%1.bmp)";
    QTest::newRow("ETM6, ETM, card")
        << QByteArray::fromHex("01 05 d204 0000") << "ETM6 cable connected" << ok
        << "Battery voltage: 12.34 Volts" << battery.arg("green") << "0000"
        << "ETM connected";
    // Across the rows, 12.00 V and 12.34 V are green, 11.99 V yellow, and 10.00 V and below red.
    // ETM connected follows bit 0 of the status byte: 0x05 and 0x01 set it, 0x04 and 0x00 do not.
    QTest::newRow("OBD II, 9.99 V")
        << QByteArray::fromHex("02 04 e703 a500") << "OBD II cable connected" << ok
        << "Battery voltage: 9.99 Volts" << battery.arg("red") << "00A5"
        << "ETM not connected";
    QTest::newRow("no cable") << QByteArray::fromHex("00 00 0000 0000") << "ETM cable not connected"
                              << nc << "Battery voltage: 0.00 Volts" << battery.arg("red") << "0000"
                              << "ETM not connected";
    // The previous reply left "ETM6 cable connected" and a green battery.
    QTest::newRow("type 3, 10.00 V")
        << QByteArray::fromHex("03 05 e803 0840") << "ETM6 cable connected" << nc
        << "Battery voltage: 10.00 Volts" << battery.arg("red") << "4008"
        << "ETM connected";
    // The fields come from the same offsets in a longer reply, and the three extra bytes change
    // nothing shown, so 0x04AF = 1199 gives 11.99 V and yellow.
    QTest::newRow("longer reply, fixed positions")
        << QByteArray::fromHex("01 01 af04 ffff 1122 33") << "ETM6 cable connected" << ok
        << "Battery voltage: 11.99 Volts" << battery.arg("yellow") << "FFFF"
        << "ETM connected";
}

void TstDiagWindow::cableStatusReply()
{
    QFETCH(QByteArray, data);
    MainWindow w;
    MainWindowProbe p{w};
    // A 12.00 V ETM6 reply comes first, so rows whose reply leaves a field as it was, such as
    // cable type 3 keeping the ETM6 text, are checked against a known earlier value.
    p.reply(0x10, QByteArray::fromHex("01 05 b004 0000")); // 12.00 V, green
    p.reply(0x10, data);
    QTEST(p.ui()->cable_lineEdit->text(), "cableText");
    QTEST(p.ui()->cable_widget->styleSheet(), "cablePicture");
    QTEST(p.ui()->battery_lineEdit->text(), "batteryText");
    QTEST(p.ui()->battery_widget->styleSheet(), "batteryPicture");
    QTEST(p.ui()->status_label->text(), "statusWord");
    QTEST(p.ui()->etm_lineEdit->text(), "etmText");
    // The diagnostics tab is enabled after every 0x10 reply in these rows, including the one with
    // no cable.
    QVERIFY(p.ui()->diag_tabWidget->isEnabled());
}

void TstDiagWindow::statusByteOnWidgets()
{
    MainWindow w;
    MainWindowProbe p{w};
    auto *ui = p.ui();
    // Before any 0x10 reply the diagnostics tab is disabled.
    QVERIFY(!ui->diag_tabWidget->isEnabled());

    p.reply(0x10, QByteArray::fromHex("01 85 b004 0000")); // reading
    QVERIFY(ui->diag_tabWidget->isEnabled());
    QCOMPARE(ui->etm_widget->styleSheet(), "image: url(:/images/images/throttle-ok.bmp)");
    QCOMPARE(ui->SDC_widget->styleSheet(), "image: url(:/images/images/SD_OK.png);");
    // With status byte 0x85 the read button becomes CANCEL and stays enabled, while the write
    // button and both file buttons are locked.
    QCOMPARE(ui->ReadFlash_pushButton->text(), "CANCEL");
    QVERIFY(ui->ReadFlash_pushButton->isEnabled());
    QVERIFY(!ui->WriteFlash_pushButton->isEnabled());
    QVERIFY(!ui->fileup_toolButton->isEnabled());
    QVERIFY(!ui->filedown_toolButton->isEnabled());

    p.reply(0x10, QByteArray::fromHex("01 0c b004 0000")); // ETM gone, card fault
    QCOMPARE(ui->etm_lineEdit->text(), "ETM not connected");
    QCOMPARE(ui->etm_widget->styleSheet(), "image: url(:/images/images/throttle.bmp)");
    QCOMPARE(ui->SDC_widget->styleSheet(), "image: url(:/images/images/SD_fault.png);");
    // Status byte 0x0C clears bit 0, so the ETM reads as gone. The read button gets its label back
    // and is disabled, and the file buttons are enabled again.
    QCOMPARE(ui->ReadFlash_pushButton->text(), "READ Flash");
    QVERIFY(!ui->ReadFlash_pushButton->isEnabled());
    QVERIFY(!ui->WriteFlash_pushButton->isEnabled());
    QVERIFY(ui->fileup_toolButton->isEnabled());
    QVERIFY(ui->filedown_toolButton->isEnabled());
}

void TstDiagWindow::identificationReplies()
{
    MainWindow w;
    MainWindowProbe p{w};
    auto *ui = p.ui();
    // Reply 0x11 prints four bytes as eight hex digits, then three bytes as text. So 20 41 42
    // gives " AB" after 12345678, while the hardware number, whose text starts with 00, shows no
    // suffix.
    p.reply(0x11, QByteArray::fromHex("30785867 004141 12345678 204142"));
    // Reply 0x12 holds two 11-byte records split by one byte (ee here) that shows nowhere. Each
    // record is printed as number, text, four spaces and start address.
    p.reply(0x12, QByteArray::fromHex("30785867 204141 00006000 ee 30785866 204141 00008000"));
    // The six serial bytes are printed as lower-case hex, unlike the upper-case status word.
    p.reply(0x13, QByteArray::fromHex("0a1b2c3d4e5f"));
    QCOMPARE(ui->hardwarePartNumberLineEdit->text(), "30785867");
    QCOMPARE(ui->diagnosticSoftwareNumberLineEdit->text(), "12345678 AB");
    QCOMPARE(ui->SW6000PartNumberStartAddrLineEdit->text(), "30785867 AA    00006000");
    QCOMPARE(ui->SW8000PartNumberStartAddrLineEdit->text(), "30785866 AA    00008000");
    QCOMPARE(ui->serialNumberLineEdit->text(), "0a1b2c3d4e5f");
}

// Every row is all 0xFF, so any byte a handler took would show. The lengths are one short of the
// good replies (6, 14, 23, 6, 16, 8 and 2 bytes), 0x20 is also tried one byte long, and 0x01, 0x40
// and 0x77 are codes outside the expected set.
void TstDiagWindow::badRepliesChangeNothing_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("data");
    const QByteArray ff = QByteArray(32, char(0xFF));
    QTest::newRow("0x10 of 5") << 0x10 << ff.left(5);
    QTest::newRow("0x10 empty") << 0x10 << QByteArray();
    QTest::newRow("0x11 of 13") << 0x11 << ff.left(13);
    QTest::newRow("0x12 of 22") << 0x12 << ff.left(22);
    QTest::newRow("0x13 of 5") << 0x13 << ff.left(5);
    QTest::newRow("0x20 of 15") << 0x20 << ff.left(15);
    QTest::newRow("0x20 of 17") << 0x20 << ff.left(17);
    QTest::newRow("0xf0 of 7") << 0xF0 << ff.left(7);
    QTest::newRow("0x30 of 1") << 0x30 << ff.left(1);
    QTest::newRow("0x01 not expected") << 0x01 << ff.left(6);
    QTest::newRow("0x40 not expected") << 0x40 << ff.left(6);
    QTest::newRow("0x77 unknown") << 0x77 << ff.left(23);
}

void TstDiagWindow::badRepliesChangeNothing()
{
    QFETCH(int, code);
    QFETCH(QByteArray, data);
    MainWindow w;
    MainWindowProbe p{w};
    // A full set of good replies first; the packet buffer then holds bytes
    // that a handler reading past a short reply would show.
    p.reply(0x10, QByteArray::fromHex("01 05 d204 0800"));
    p.reply(0x11, QByteArray::fromHex("30785867 204141 12345678 204142"));
    p.reply(0x12, QByteArray::fromHex("30785867 204141 00006000 00 30785866 204141 00008000"));
    p.reply(0x13, QByteArray::fromHex("0a1b2c3d4e5f"));
    p.reply(0x20, QByteArray::fromHex("0102030405060708090a0b0c0d0e0f10"));
    p.reply(0xF0, QByteArray::fromHex("0123456789abcdef"));
    p.reply(0x30, QByteArray::fromHex("0300"));
    p.reply(0x12, QByteArray(40, char(0x11))); // long: fills the buffer behind
    // Sent again after the 40-byte reply so the shown identification is the good one, while the
    // buffer bytes past it still hold 0x11.
    p.reply(0x12, QByteArray::fromHex("30785867 204141 00006000 00 30785866 204141 00008000"));
    // The snapshot is taken after all the good replies, so the single bad reply below is the only
    // thing that could change it.
    const QStringList before = p.snapshot();
    p.reply(quint8(code), data);
    QCOMPARE(p.snapshot(), before);
}

void TstDiagWindow::noiseNeverBreaksReception()
{
    MainWindow w;
    MainWindowProbe p{w};
    // Random frames of every code and length, good checksums, and raw bytes
    // with lead bytes announcing more than a packet can hold.
    QRandomGenerator rng(20240611);
    // A fixed seed makes the 3000 frames the same on every run. Data lengths run from 0 to 128
    // bytes. Every third frame is raw bytes led by 06 and a length byte from 129 to 255; the rest
    // go through reply() with a random code.
    for (int i = 0; i < 3000; ++i) {
        const QByteArray data = QByteArray::fromStdString(std::string(rng.bounded(129), '\0'));
        QByteArray bytes = data;
        for (char &b : bytes)
            b = char(rng.bounded(256));
        if (i % 3 == 0)
            p.feed(QByteArray::fromHex("06") + char(129 + rng.bounded(127)) + bytes);
        else
            p.reply(quint8(rng.bounded(256)), bytes);
    }
    p.feed(QByteArray(200, char(0x55))); // flushes any unfinished frame
    // After the noise, one good reply must still be decoded in full: type 2, 0x04B0 = 1200
    // hundredths, and status word 0x00A5.
    p.reply(0x10, QByteArray::fromHex("02 05 b004 a500"));
    QCOMPARE(p.ui()->cable_lineEdit->text(), "OBD II cable connected");
    QCOMPARE(p.ui()->status_label->text(), "00A5");
    QCOMPARE(p.ui()->battery_lineEdit->text(), "Battery voltage: 12.00 Volts");
}

void TstDiagWindow::updateStatusesSignExtended()
{
    MainWindow w;
    MainWindowProbe p{w};
    // 255 is the transfer's "no answer yet" mark: no reply may produce it.
    p.headerStatus() = 255;
    p.blockStatus() = 255;
    p.reply(0x0E, {});
    p.reply(0x0F, {});
    // Empty 0x0E and 0x0F replies leave both statuses at 255.
    QCOMPARE(p.headerStatus(), qint16(255));
    QCOMPARE(p.blockStatus(), qint16(255));
    p.reply(0x0E, QByteArray::fromHex("ff"));
    p.reply(0x0F, QByteArray::fromHex("10"));
    // The single byte is sign-extended into qint16, so 0xFF becomes -1 rather than 255, while 0x10
    // stays 16; no one-byte reply can give the 255 mark.
    QCOMPARE(p.headerStatus(), qint16(-1));
    QCOMPARE(p.blockStatus(), qint16(0x10));
}

void TstDiagWindow::statusViewColours()
{
    MainWindow w;
    MainWindowProbe p{w};
    auto *ui = p.ui();
    p.reply(0x10, QByteArray::fromHex("01 05 b004 0000"));
    p.refreshStatusView();
    QCOMPARE(ui->status_CAN_lineEdit->text(), "YES");
    // Status word 0x0000 gives CAN YES in green.
    QCOMPARE(ui->status_CAN_lineEdit->styleSheet(), greenStyle);

    // With the ETM6 cable a lost CAN link reads NO but keeps its colour.
    p.reply(0x10, QByteArray::fromHex("01 05 b004 0040"));
    // Bytes 00 40 form status word 0x4000, which turns CAN to NO. With cable type 1 the colour
    // stays as it was: green here, and red below once an OBD II reply has set red.
    p.refreshStatusView();
    QCOMPARE(ui->status_CAN_lineEdit->text(), "NO");
    QCOMPARE(ui->status_CAN_lineEdit->styleSheet(), greenStyle);
    p.reply(0x10, QByteArray::fromHex("02 05 b004 0040"));
    p.refreshStatusView();
    QCOMPARE(ui->status_CAN_lineEdit->styleSheet(), redStyle);
    p.reply(0x10, QByteArray::fromHex("01 05 b004 0040"));
    p.refreshStatusView();
    QCOMPARE(ui->status_CAN_lineEdit->styleSheet(), redStyle);

    // The software that the identification reported decides the TPS row.
    p.reply(0x10, QByteArray::fromHex("01 05 b004 0800"));
    p.refreshStatusView();
    // Word 0x0008 before any 0x12 reply gives a red FAULT; after the 0x12 reply the same word
    // gives a green NO.
    QCOMPARE(ui->status_TPS1orTPS2_lineEdit->text(), "FAULT");
    QCOMPARE(ui->status_TPS1orTPS2_lineEdit->styleSheet(), redStyle);
    p.reply(0x12, QByteArray::fromHex("30785867 204141 00006000 00 30785866 204141 00008000"));
    p.refreshStatusView();
    QCOMPARE(ui->status_TPS1orTPS2_lineEdit->text(), "NO");
    QCOMPARE(ui->status_TPS1orTPS2_lineEdit->styleSheet(), greenStyle);
    QCOMPARE(ui->status_pwm_lineEdit->text(), "YES");
    QCOMPARE(ui->status_pot1_lineEdit->styleSheet(), greenStyle);
}

void TstDiagWindow::liveDataView()
{
    MainWindow w;
    MainWindowProbe p{w};
    auto *ui = p.ui();
    p.reply(0x10, QByteArray::fromHex("01 05 b004 0000"));
    // This 0x20 reply is 16 bytes, the one length for which badRepliesChangeNothing does not
    // reject the code.
    p.reply(0x20, QByteArray::fromHex("04e2 0080 00f7 03e8 04b0 02ee 1194 80 00"));
    p.refreshLiveDataView();
    QCOMPARE(ui->LiveData_CURR_lineEdit->text(), " 1.00  A");
    QCOMPARE(ui->LiveData_ANAIN_lineEdit->text(), " 5.00  V");
    QCOMPARE(ui->LiveData_SUPPVOLT_lineEdit->text(), "13.00  V");
    QCOMPARE(ui->LiveData_TPS1DEG_lineEdit->text(), "  6.60  deg.");
    QCOMPARE(ui->LiveData_TPS1VLT_lineEdit->text(), "300  mV");
    QCOMPARE(ui->LiveData_TPS2DEG_lineEdit->text(), "  7.92  deg.");
    QCOMPARE(ui->LiveData_TPS2VLT_lineEdit->text(), "360  mV");
    QCOMPARE(ui->LiveData_TPSdiff_lineEdit->text(), "  1.32  deg.");
    QCOMPARE(ui->LiveData_TRGANG_lineEdit->text(), "  0.00  deg.");
    QCOMPARE(ui->LiveData_ACTANG_lineEdit->text(), " 75.00  deg.");
    QCOMPARE(ui->LiveData_APPS_lineEdit->text(), "50  %");
    // With cable type 1 the target-angle field is disabled; the cable type 2 reply below enables
    // it.
    QVERIFY(!ui->LiveData_TRGANG_lineEdit->isEnabled());
    // The control group follows in the same refresh.
    QCOMPARE(ui->control_pwm_Edit->text(), " 5  %");
    // The slider counts tenths of a percent, so steps of 10 and 50 are 1 and 5 percent.
    QCOMPARE(ui->verticalSlider->singleStep(), 10);
    QCOMPARE(ui->verticalSlider->pageStep(), 50);

    p.reply(0x10, QByteArray::fromHex("02 05 b004 0000"));
    p.refreshLiveDataView();
    QVERIFY(ui->LiveData_TRGANG_lineEdit->isEnabled());
}

// The cable switches the drive off as it loses the ETM. The values go, the
// control group shows the drive off as OFF leaves it, and its step boxes
// keep what the user chose.
void TstDiagWindow::lostEtmLeavesTheControlsAndShowsTheDriveOff()
{
    MainWindow w;
    MainWindowProbe p{w};
    auto *ui = p.ui();
    // The sampler is read directly from the session so the drive duty is checked apart from what
    // the widgets show.
    const Sampler *sampler = w.session()->sampler();
    p.reply(0x10, QByteArray::fromHex("01 05 b004 0000"));
    p.reply(0x20, QByteArray::fromHex("04e2 0080 00f7 03e8 04b0 02ee 1194 80 00"));
    ui->step_fine_spinBox->setValue(3);
    ui->step_coarse_spinBox->setValue(25);
    ui->verticalSlider->setValue(477);
    p.refreshLiveDataView();
    // Slider 477 is 47.7 percent: the text truncates to 47, while the sampler keeps 47.7.
    QCOMPARE(ui->control_pwm_Edit->text(), "47  %");
    QCOMPARE(sampler->dutyPercent(), 47.7);

    p.reply(0x10, QByteArray::fromHex("01 04 b004 0000")); // the ETM is gone
    QCOMPARE(ui->etm_lineEdit->text(), "ETM not connected");
    QVERIFY(ui->LiveData_CURR_lineEdit->text().isEmpty());
    QVERIFY(ui->status_pot1_lineEdit->text().isEmpty());
    // After the ETM is lost the slider is set to 50, shown as 5 percent, while the sampler duty is
    // 0.
    QCOMPARE(ui->verticalSlider->value(), 50);
    QCOMPARE(ui->control_pwm_Edit->text(), " 5  %");
    QCOMPARE(sampler->dutyPercent(), 0.0);
    QCOMPARE(ui->step_fine_spinBox->text(), "3");
    QCOMPARE(ui->step_coarse_spinBox->text(), "25");
    // Text and value are both checked, so neither the shown text nor the stored value of the box
    // is reset.
    QCOMPARE(ui->step_fine_spinBox->value(), 3);

    // Back: the steps the boxes show are the steps the slider takes.
    p.reply(0x10, QByteArray::fromHex("01 05 b004 0000"));
    p.reply(0x20, QByteArray::fromHex("04e2 0080 00f7 03e8 04b0 02ee 1194 80 00"));
    p.refreshLiveDataView();
    // Boxes of 3 and 25 percent become slider steps of 30 and 250 tenths.
    QCOMPARE(ui->verticalSlider->singleStep(), 30);
    QCOMPARE(ui->verticalSlider->pageStep(), 250);
    QCOMPARE(ui->control_pwm_Edit->text(), " 5  %");
}

void TstDiagWindow::cycleIntervalAndFileLabel()
{
    MainWindow w;
    MainWindowProbe p{w};
    auto *ui = p.ui();
    ui->diag_tabWidget->setCurrentIndex(3);
    p.reply(0x00, {}); // the cable answered
    p.mainCommFlow();  // status request, then wait for its answer
    // Each mainCommFlow call is one step. The interval is 1000 while the status answer is awaited
    // and drops to 50 from the identification step on.
    QCOMPARE(p.commTimer()->interval(), 1000);
    p.mainCommFlow(); // identification at the polling rate
    QCOMPARE(p.commTimer()->interval(), 50);
    p.mainCommFlow();
    p.mainCommFlow();                           // file count asked for, selection reset
    p.reply(0x30, QByteArray::fromHex("0400")); // four files: the newest is selected
    p.mainCommFlow();
    // The label lags the file-count reply by one step: the step right after it still shows File 0
    // of 0, and only the next step shows the four files.
    QCOMPARE(ui->file_count_label->text(), "File 0 of 0");
    p.mainCommFlow();
    QCOMPARE(ui->file_count_label->text(), "File 4 of 4");
    p.setBarValue(256); // a read has just finished
    // With the bar at 256, the next step resets it to 0, writes the success text and sets the file
    // index back to 0.
    p.mainCommFlow();
    QCOMPARE(ui->progressBar->value(), 0);
    QCOMPARE(ui->info_plainTextEdit->toPlainText(),
             "ETM Flash read successful\nFile written in the last possition");
    QCOMPARE(int(p.fileIndex()), 0);
}

// QTEST_MAIN builds the application object and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TstDiagWindow)
#include "tst_diag_window.moc"
