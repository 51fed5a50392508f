// The program under a bad line and rough handling: noise, bad checksums,
// lost and late replies, byte-by-byte delivery, the cable and the ETM pulled
// and plugged ten times, the line hung up in the middle of a frame and of a
// firmware update, and a modal dialog open while the cable goes. Throughout,
// the program must find the cable again every time, stay idle while it waits
// for it, show only what good frames carried and keep its memory flat.

#include "tst_reliability_scenarios.h"

using namespace valvora;

using namespace reliability;

// Names the texts that should never have been on screen.
#define SHOWN_ONLY_GOOD(bench)                                                                     \
    do {                                                                                           \
        const QStringList wrong = (bench).wrongTexts();                                            \
        QVERIFY2(wrong.isEmpty(), qPrintable("shown: \"" + wrong.join("\", \"") + '"'));           \
    } while (false)

// The longest pause of the event loop, for the log only. On a loaded machine
// it is the scheduler's figure as much as the program's (and it holds the
// harness's own waits on the cable's control socket), so its bound lives in
// the soak run (bench/soak.sh). What a blocked or flooded loop would break is
// checked here: each scenario's waits end on the program's own events, and
// cableCycle sees the loop idle and ticking while the cable is away.
#define REPORT_LONGEST_PAUSE(beat)                                                                 \
    qInfo("longest pause of the event loop: %lld ms", qlonglong((beat).longestGapMs))

class TstReliability : public QObject
{
    Q_OBJECT

  private slots:
    void initTestCase() { QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }
    void faultyLineShowsOnlyGoodFrames_data();
    void faultyLineShowsOnlyGoodFrames();
    void cableUnplugReplugTenTimes();
    void etmUnplugReplugTenTimes();
    void hangUpMidFrame();
    void hangUpMidUpdate();
    void unplugUnderModalDialog();
    void updateFileChangedAfterItsCheck_data();
    void updateFileChangedAfterItsCheck();
};

void TstReliability::faultyLineShowsOnlyGoodFrames_data()
{
    QTest::addColumn<QStringList>("faults");
    QTest::newRow("noise") << QStringList{"fault noise 40"};
    QTest::newRow("corrupt checksums") << QStringList{"fault corrupt 30"};
    QTest::newRow("dropped replies") << QStringList{"fault drop 30"};
    QTest::newRow("delayed replies") << QStringList{"fault delay 80"};
    QTest::newRow("byte by byte") << QStringList{"fault bytewise on 1"};
    QTest::newRow("all at once") << QStringList{"fault noise 20", "fault corrupt 20",
                                                "fault drop 20", "fault delay 30",
                                                "fault bytewise on 1"};
}

void TstReliability::faultyLineShowsOnlyGoodFrames()
{
    QFETCH(QStringList, faults);
    Heartbeat beat;
    Bench b;
    QVERIFY2(b.cable.isReady(), qPrintable(b.cable.errorString()));
    // The faults come after the connection: a lost answer to the probe
    // leaves the program waiting for the next port notice, as it should.
    QVERIFY(b.waitConnected());
    QString why;
    QVERIFY2(faultyLine(b, faults, 1187, 0x0C00, &why), qPrintable(why));
    SHOWN_ONLY_GOOD(b);
    REPORT_LONGEST_PAUSE(beat);
}

void TstReliability::cableUnplugReplugTenTimes()
{
    Heartbeat beat;
    Bench b;
    QVERIFY2(b.cable.isReady(), qPrintable(b.cable.errorString()));
    QVERIFY(b.waitConnected());
    // One round first, so that what a first reconnection allocates once
    // (pictures, buffers) is in the starting figure.
    QString why;
    QVERIFY2(cableCycle(b, beat, &why), qPrintable(why));
    const qint64 rssStart = residentBytes();
    for (int round = 1; round <= 10; ++round)
        QVERIFY2(cableCycle(b, beat, &why),
                 qPrintable(QString("round %1: %2").arg(round).arg(why)));
    const qint64 rssEnd = residentBytes();
    qInfo("resident memory: %lld KiB at start, %lld KiB after ten unplug cycles", rssStart / 1024,
          rssEnd / 1024);
    // The sanitizer's quarantine holds freed memory back on purpose; there
    // LeakSanitizer judges leaks instead.
    if (!sanitized)
        QVERIFY2(rssEnd < rssStart + 16 * 1024 * 1024, "memory grows with unplug cycles");
    SHOWN_ONLY_GOOD(b);
    REPORT_LONGEST_PAUSE(beat);
}

void TstReliability::etmUnplugReplugTenTimes()
{
    Heartbeat beat;
    Bench b;
    QVERIFY2(b.cable.isReady(), qPrintable(b.cable.errorString()));
    QVERIFY(b.waitConnected());
    QString why;
    for (int round = 1; round <= 10; ++round)
        QVERIFY2(etmCycle(b, &why), qPrintable(QString("round %1: %2").arg(round).arg(why)));
    SHOWN_ONLY_GOOD(b);
    REPORT_LONGEST_PAUSE(beat);
}

void TstReliability::hangUpMidFrame()
{
    Heartbeat beat;
    Bench b;
    QVERIFY2(b.cable.isReady(), qPrintable(b.cable.errorString()));
    QVERIFY(b.waitConnected());
    QString why;
    for (int round = 1; round <= 3; ++round)
        QVERIFY2(reliability::hangUpMidFrame(b, &why),
                 qPrintable(QString("round %1: %2").arg(round).arg(why)));
    SHOWN_ONLY_GOOD(b);
    REPORT_LONGEST_PAUSE(beat);
}

void TstReliability::hangUpMidUpdate()
{
    Heartbeat beat;
    Bench b;
    QVERIFY2(b.cable.isReady(), qPrintable(b.cable.errorString()));
    QVERIFY(b.waitConnected());
    QString why;
    QVERIFY2(reliability::hangUpMidUpdate(b, &why), qPrintable(why));
    // The cycle shows the cable's values again.
    QVERIFY(b.setBattery(1187));
    QTRY_COMPARE_WITH_TIMEOUT(b.battery->text(), batteryText(1187), waitMs);
    SHOWN_ONLY_GOOD(b);
    REPORT_LONGEST_PAUSE(beat);
}

void TstReliability::unplugUnderModalDialog()
{
    Heartbeat beat;
    Bench b;
    QVERIFY2(b.cable.isReady(), qPrintable(b.cable.errorString()));
    QVERIFY(b.waitConnected());
    QString why;
    QVERIFY2(cycleUnderAboutBox(b, beat, &why), qPrintable(why));
    // And the window goes on after the box has closed.
    QVERIFY(b.setBattery(1187));
    QTRY_COMPARE_WITH_TIMEOUT(b.battery->text(), batteryText(1187), waitMs);
    SHOWN_ONLY_GOOD(b);
    REPORT_LONGEST_PAUSE(beat);
}

void TstReliability::updateFileChangedAfterItsCheck_data()
{
    QTest::addColumn<int>("bodyAfter"); // body bytes once the header is accepted
    QTest::addColumn<bool>("installed");
    // Cut short: what is left is no firmware, and no success may be claimed.
    QTest::newRow("shrinks to a page boundary") << 1024 << false;
    QTest::newRow("shrinks inside a page") << 1000 << false;
    // Grown: the bytes that were checked go out, and nothing beyond them.
    QTest::newRow("grows") << 6000 << true;
}

// The file is checked against the cable's limits when it is opened; the
// transfer reads it later. A file that changes in between must not make the
// program claim an update that did not happen, nor send bytes it never
// checked.
void TstReliability::updateFileChangedAfterItsCheck()
{
    QFETCH(int, bodyAfter);
    QFETCH(bool, installed);
    Bench b;
    QVERIFY2(b.cable.isReady(), qPrintable(b.cable.errorString()));
    QVERIFY(b.waitConnected());
    constexpr int bodyChecked = 4096;
    const QString path = makeUpdateFile(b, bodyChecked);
    QVERIFY(!path.isEmpty());
    const qint64 fileChecked = QFileInfo(path).size();

    auto *dialog = b.window->findChild<UpdateDialog *>();
    auto button = [dialog](const char *name) {
        return dialog->findChild<QPushButton *>(QLatin1String(name));
    };
    auto *message = dialog->findChild<QLabel *>(QStringLiteral("message_label"));
    QString shown;
    int blocks = -1;
    QTimer::singleShot(0, dialog, [&] {
        chooseFile(*dialog, path);
        if (waitUntil([&] { return button("update_pushButton")->isEnabled(); })) {
            QFile file(path);
            if (file.open(QIODevice::ReadWrite)) {
                if (bodyAfter < bodyChecked)
                    file.resize(fileChecked - bodyChecked + bodyAfter);
                else if (file.seek(fileChecked))
                    file.write(QByteArray(bodyAfter - bodyChecked, '\x5a'));
                file.close();
                b.cable.clearLog();
                button("update_pushButton")->click();
                // The transfer has ended one way or the other once no block
                // has gone out for a while.
                int last = -1;
                waitUntil([&] {
                    const int now = b.count(0x0F);
                    const bool still = now == last && now > 0;
                    last = now;
                    if (!still)
                        QTest::qWait(300);
                    return still;
                });
                shown = message->text();
                blocks = b.count(0x0F);
            }
        }
        button("exit_pushButton")->click();
    });
    b.widget<QPushButton>("update_Button")->click();
    QVERIFY2(blocks > 0, "the transfer did not start");
    const QString firmware = b.cable.command(QStringLiteral("update"));
    QCOMPARE(firmware.contains(QLatin1String("firmware=9.9")), installed);
    QCOMPARE(shown == QLatin1String("Update Successful !"), installed);
    if (!installed)
        QCOMPARE(shown, FirmwareTransfer::interruptionText(FirmwareTransfer::Stop::fileChanged));
    // Never more body than was checked: 64 bytes a block, whole pages.
    QVERIFY2(blocks <= bodyChecked / 64, qPrintable(QString::number(blocks)));
    QVERIFY(b.waitConnected());
}

QTEST_MAIN(TstReliability)
#include "tst_reliability.moc"
