// What the port layer learns about a USB-serial adapter's latency timer and
// what the window and the support log say about it. The sysfs tree is a fake
// one in a temporary folder.

#include "lowlatency.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace valvora;

namespace
{
// A stand-in for /sys/class/tty with one adapter whose latency_timer holds
// `content` (no file at all for a null content).
bool makeSysfs(const QString &root, const QString &name, const QByteArray &content)
{
    // Creates root/name/device; a null content stops there, so no latency_timer exists. A short
    // write counts as failure, so no case runs against a partial file.
    const QString device = QStringLiteral("%1/%2/device").arg(root, name);
    if (!QDir().mkpath(device))
        return false;
    if (content.isNull())
        return true;
    QFile timer(device + QStringLiteral("/latency_timer"));
    return timer.open(QIODevice::WriteOnly) && timer.write(content) == content.size();
}
} // namespace

class TestLowLatency : public QObject
{
    Q_OBJECT

  private slots:
    void portLineWarnsOfAHighTimer_data();
    void portLineWarnsOfAHighTimer();
    void linkIsFollowedToItsDevice();
    void warningIsGivenOncePerPort();
    void supportLogLine_data();
    void supportLogLine();
};

void TestLowLatency::portLineWarnsOfAHighTimer_data()
{
    QTest::addColumn<QByteArray>("timerFile");
    QTest::addColumn<int>("timerMs");         // -1: none read
    QTest::addColumn<QStringList>("warning"); // pieces of the text; empty: no warning

    // A timer above 2 ms warns and 2 ms or less does not. The text names the port, the timer and
    // an estimate that grows with it, from about 35 s at 3 ms to about 9 minutes at 255 ms.
    const QStringList minute{"/dev/ttyUSB7", "up to 16 ms", "about a minute", "latency_timer to 1",
                             "README"};
    QTest::newRow("FTDI default") << QByteArray("16\n") << 16 << minute;
    QTest::newRow("lowered") << QByteArray("1\n") << 1 << QStringList();
    QTest::newRow("at the bound") << QByteArray("2") << 2 << QStringList();
    QTest::newRow("just above") << QByteArray("3\n") << 3
                                << QStringList{"up to 3 ms", "about 35 s"};
    QTest::newRow("the chip's most")
        << QByteArray("255\n") << 255 << QStringList{"up to 255 ms", "about 9 minutes"};
    // A missing timer file and one that is not a number both leave the timer unread, shown as -1
    // here, and give no warning.
    QTest::newRow("no timer (CH340, CDC-ACM)") << QByteArray() << -1 << QStringList();
    QTest::newRow("unreadable") << QByteArray("sixteen") << -1 << QStringList();
}

void TestLowLatency::portLineWarnsOfAHighTimer()
{
    QFETCH(QByteArray, timerFile);
    QFETCH(int, timerMs);
    QFETCH(QStringList, warning);
    QTemporaryDir sysfs;
    QVERIFY(makeSysfs(sysfs.path(), QStringLiteral("ttyUSB7"), timerFile));

    // No such device here: the request is refused, and that is all.
    const PortLatency latency = lowerLatency(-1, QStringLiteral("/dev/ttyUSB7"), sysfs.path());
    QVERIFY(latency.asked);
    QVERIFY(!latency.lowLatency);
    QVERIFY(!latency.refusal.isEmpty());
    QCOMPARE(latency.timerMs.value_or(-1), timerMs);
    const QString text = latency.warningText();
    // A warning appears exactly when replies are held back, and hasTimer follows whether a timer
    // was read.
    QCOMPARE(text.isEmpty(), warning.isEmpty());
    QCOMPARE(latency.holdsReplies(), !warning.isEmpty());
    QCOMPARE(latency.hasTimer(), timerMs > 0);
    for (const QString &piece : warning)
        QVERIFY2(text.contains(piece), qPrintable(text));
}

void TestLowLatency::linkIsFollowedToItsDevice()
{
    // /dev/serial/by-id names an adapter by a link to its ttyUSBn.
    QTemporaryDir sysfs;
    QTemporaryDir dev;
    QVERIFY(makeSysfs(sysfs.path(), QStringLiteral("ttyUSB3"), "16\n"));
    QFile device(dev.filePath(QStringLiteral("ttyUSB3")));
    QVERIFY(device.open(QIODevice::WriteOnly));
    device.close();
    // The by-id name has no sysfs folder of its own; the 16 ms timer is found only by following
    // the link to ttyUSB3.
    const QString byId = dev.filePath(QStringLiteral("usb-FTDI_FT232R_USB_UART_A1-if00-port0"));
    QVERIFY(QFile::link(device.fileName(), byId));
    QCOMPARE(readLatencyTimer(byId, sysfs.path()).value_or(-1), 16);
    // A device with no sysfs folder gives no timer.
    QVERIFY(!readLatencyTimer(dev.filePath(QStringLiteral("ttyUSB4")), sysfs.path()));
}

void TestLowLatency::warningIsGivenOncePerPort()
{
    PortLatency high;
    high.asked = true;
    high.timerMs = 16;
    high.port = QStringLiteral("/dev/ttyUSB0");
    // The copies keep asked and the 16 ms timer; only the port differs, and for low the timer as
    // well.
    PortLatency other = high;
    other.port = QStringLiteral("/dev/ttyUSB1");
    PortLatency low = high;
    low.port = QStringLiteral("/dev/ttyUSB2");
    low.timerMs = 1;

    // Each port warns at most once: the low timer gives nothing, and the first high call returns
    // the same text as warningText(). A repeat on that port returns nothing, and a second port
    // still gets its own warning.
    LatencyNotices notices;
    QCOMPARE(notices.takeWarning(low).english(), QString());
    QCOMPARE(notices.takeWarning(high).english(), high.warningText());
    QCOMPARE(notices.takeWarning(high).english(), QString());
    QCOMPARE(notices.takeWarning(other).english(), other.warningText());
}

void TestLowLatency::supportLogLine_data()
{
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("lowLatency");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<int>("timerMs"); // -1: none shown
    QTest::addColumn<QString>("line");

    // The line covers four states: lowered to 1 ms, kept high, refused with the system's reason in
    // brackets, and not asked at all, as in the Windows row.
    QTest::newRow("FTDI lowered") << true << true << QString() << 1
                                  << "low-latency mode on, latency timer 1 ms";
    QTest::newRow("FTDI kept high")
        << true << false << QString() << 16 << "low-latency mode off, latency timer 16 ms";
    QTest::newRow("pty") << true << false << "Inappropriate ioctl for device" << -1
                         << "low-latency mode refused (Inappropriate ioctl for device), "
                            "no latency timer shown";
    QTest::newRow("Windows") << false << false << QString() << -1
                             << "low-latency mode left to the driver, no latency timer shown";
}

void TestLowLatency::supportLogLine()
{
    QFETCH(bool, asked);
    QFETCH(bool, lowLatency);
    QFETCH(QString, refusal);
    QFETCH(int, timerMs);
    QFETCH(QString, line);
    PortLatency l;
    l.asked = asked;
    l.lowLatency = lowLatency;
    l.refusal = refusal;
    // A value of -1 leaves the optional timer empty, which the line reports as no latency timer
    // shown.
    if (timerMs >= 0)
        l.timerMs = timerMs;
    QCOMPARE(l.supportText(), line);
}

QTEST_GUILESS_MAIN(TestLowLatency)
#include "tst_lowlatency.moc"
