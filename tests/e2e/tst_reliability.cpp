// The program under a bad line and rough handling: noise, bad checksums,
// lost and late replies, byte-by-byte delivery, the cable and the ETM pulled
// and plugged ten times, the line hung up in the middle of a frame and of a
// firmware update, and a modal dialog open while the cable goes. Throughout,
// the event loop must keep turning, the program must find the cable again
// every time, show only what good frames carried and keep its memory flat.

#include "tst_reliability_scenarios.h"

using namespace reliability;

// Names the texts that should never have been on screen.
#define SHOWN_ONLY_GOOD(bench)                                                                     \
    do {                                                                                           \
        const QStringList wrong = (bench).wrongTexts();                                            \
        QVERIFY2(wrong.isEmpty(), qPrintable("shown: \"" + wrong.join("\", \"") + '"'));            \
    } while (false)

#define EVENT_LOOP_KEPT_TURNING(beat)                                                              \
    QVERIFY2((beat).longestGapMs < longestGapBoundMs,                                              \
             qPrintable(QStringLiteral("event loop stood still for %1 ms").arg((beat).longestGapMs)))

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
    EVENT_LOOP_KEPT_TURNING(beat);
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
        QVERIFY2(cableCycle(b, beat, &why), qPrintable(QString("round %1: %2").arg(round).arg(why)));
    const qint64 rssEnd = residentBytes();
    qInfo("resident memory: %lld KiB at start, %lld KiB after ten unplug cycles", rssStart / 1024,
          rssEnd / 1024);
    // The sanitizer's quarantine holds freed memory back on purpose; there
    // LeakSanitizer judges leaks instead.
    if (!sanitized)
        QVERIFY2(rssEnd < rssStart + 16 * 1024 * 1024, "memory grows with unplug cycles");
    SHOWN_ONLY_GOOD(b);
    EVENT_LOOP_KEPT_TURNING(beat);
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
    EVENT_LOOP_KEPT_TURNING(beat);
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
    EVENT_LOOP_KEPT_TURNING(beat);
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
    EVENT_LOOP_KEPT_TURNING(beat);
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
    EVENT_LOOP_KEPT_TURNING(beat);
}

QTEST_MAIN(TstReliability)
#include "tst_reliability.moc"
