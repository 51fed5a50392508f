// The long run behind bench/soak.sh: the fault-injection scenarios over and
// over for VALVORA_SOAK_MINUTES (default 5) against one window and one
// virtual cable, with the chart, fast sampling and a recording running for
// part of the time, then the figures: duration, unplug cycles survived,
// resident memory over time and CPU time. Not part of the CTest suite; the
// bounded version is tst_reliability.

#include "capturepanel.h"
#include "tst_reliability_scenarios.h"

#include <QPushButton>
#include <QSlider>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace valvora;

using namespace reliability;

namespace
{
// The chart open and a recording running for a few seconds while the plate
// is driven, on a clean line; then both ended and the file removed, so a long
// soak does not fill the disk.
bool sampleAndRecord(Bench &b, const QTemporaryDir &folder, QString *why)
{
    const auto click = [&](const char *name) {
        QTest::mouseClick(b.widget<QPushButton>(name), Qt::LeftButton);
    };
    if (!b.command(QStringLiteral("fault off")) ||
        !waitUntil([&] { return b.etmText() == QLatin1String("ETM connected"); })) {
        *why = QStringLiteral("no ETM before sampling");
        return false;
    }
    click("chart_pushButton");
    click("record_pushButton");
    auto *slider = b.widget<QSlider>("verticalSlider");
    for (int duty : {200, 600, 300, 0}) {
        slider->setValue(duty);
        QTest::qWait(2500);
    }
    const bool recorded =
        b.widget<QPushButton>("record_pushButton")->text() == QLatin1String("Stop recording");
    click("record_pushButton");
    click("chart_pushButton");
    QDir dir(folder.path());
    const QStringList files = dir.entryList({QStringLiteral("*.csv")}, QDir::Files);
    for (const QString &f : files)
        dir.remove(f);
    if (!recorded || files.size() != 1) {
        *why = QStringLiteral("recording: %1 files, running to the end: %2")
                   .arg(files.size())
                   .arg(recorded);
        return false;
    }
    return true;
}
} // namespace

class TstSoak : public QObject
{
    Q_OBJECT

  private slots:
    void initTestCase()
    {
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        // Run by hand, outside CTest's own settings folder: the recordings
        // folder it sets must not become the user's.
        QStandardPaths::setTestModeEnabled(true);
    }
    void soak();
};

void TstSoak::soak()
{
    const int minutes = qEnvironmentVariableIsSet("VALVORA_SOAK_MINUTES")
                            ? qEnvironmentVariableIntValue("VALVORA_SOAK_MINUTES")
                            : 5;
    const QList<QStringList> lineFaults = {
        {"fault noise 40"},
        {"fault corrupt 30"},
        {"fault drop 30"},
        {"fault delay 80"},
        {"fault bytewise on 1"},
        {"fault noise 20", "fault corrupt 20", "fault drop 20", "fault delay 30",
         "fault bytewise on 1"},
    };

    QTemporaryDir recordings;
    CapturePanel::setRecordingsFolder(recordings.path());
    Heartbeat beat;
    Bench b;
    QVERIFY2(b.cable.isReady(), qPrintable(b.cable.errorString()));
    QVERIFY(b.waitConnected());

    QElapsedTimer clock;
    clock.start();
    const double cpuStart = cpuSeconds();
    qint64 rssStart = -1;
    int rounds = 0, missedProbes = 0, cableCycles = 0, etmCycles = 0, midFrame = 0, midUpdate = 0,
        underDialog = 0, recorded = 0;
    qint64 lastMemoryLine = -60000;
    QString why;
    while (clock.elapsed() < qint64(minutes) * 60 * 1000) {
        ++rounds;
        // The scenarios count requests in the cable's log, which comes over
        // whole with every count: kept from the start, a long soak measured
        // its own ever larger copies of the log more than the window.
        QVERIFY2(b.cable.clearLog(), qPrintable(b.cable.errorString()));
        const auto failed = [&](const char *what) {
            return QStringLiteral("round %1, %2: %3").arg(rounds).arg(what).arg(why);
        };
        const int battery = 1100 + (rounds * 37) % 400;
        const quint16 word = quint16(0x4001 ^ (rounds << 4));
        QVERIFY2(faultyLine(b, lineFaults.at(rounds % lineFaults.size()), battery, word, &why),
                 qPrintable(failed("bad line")));
        // Discovery gives the cable one tick to answer its probe; a cable
        // starved of CPU that long on a busy machine is given up until the
        // next port notice, as the program should. The soak then replugs
        // once more, as a user would, and counts it; anything else fails.
        const auto survived = [&](bool ok) {
            if (ok)
                return true;
            if (b.status() != notConnected)
                return false;
            qInfo("soak: round %d, probe unanswered within the tick (%s)", rounds, qPrintable(why));
            ++missedProbes;
            return cableCycle(b, beat, &why);
        };
        QVERIFY2(survived(cableCycle(b, beat, &why)), qPrintable(failed("cable unplug")));
        ++cableCycles;
        if (rounds == 1)
            rssStart = residentBytes(); // after a first reconnection
        if (rounds % 2 == 0) {
            QVERIFY2(etmCycle(b, &why), qPrintable(failed("ETM unplug")));
            ++etmCycles;
        }
        if (rounds % 3 == 0) {
            QVERIFY2(survived(hangUpMidFrame(b, &why)), qPrintable(failed("hang-up mid-frame")));
            ++midFrame;
        }
        if (rounds % 5 == 0) {
            QVERIFY2(survived(cycleUnderAboutBox(b, beat, &why)),
                     qPrintable(failed("unplug under the About box")));
            ++underDialog;
        }
        if (rounds % 7 == 0) {
            QVERIFY2(survived(hangUpMidUpdate(b, &why)), qPrintable(failed("hang-up mid-update")));
            ++midUpdate;
        }
        if (rounds % 4 == 0) {
            QVERIFY2(sampleAndRecord(b, recordings, &why), qPrintable(failed("sampling")));
            ++recorded;
        }
        // Memory over time, about once a minute, for the growth curve.
        if (clock.elapsed() - lastMemoryLine >= 60000) {
            lastMemoryLine = clock.elapsed();
            qInfo("soak: memory at %.1f min: %lld KiB", clock.elapsed() / 60000.0,
                  residentBytes() / 1024);
        }
        const QStringList wrong = b.wrongTexts();
        QVERIFY2(wrong.isEmpty(), qPrintable("shown: \"" + wrong.join("\", \"") + '"'));
    }
    const qint64 rssEnd = residentBytes();
    const int unplugs = cableCycles + midFrame + midUpdate + underDialog;
    qInfo("soak: duration %.1f min, %d rounds", clock.elapsed() / 60000.0, rounds);
    qInfo("soak: cable unplug cycles survived %d (plain %d, mid-frame %d, mid-update %d, under "
          "the About box %d), ETM unplug cycles %d",
          unplugs, cableCycles, midFrame, midUpdate, underDialog, etmCycles);
    qInfo("soak: chart and recording phases of 10 s: %d", recorded);
    qInfo("soak: probes unanswered within discovery's tick (replugged again): %d", missedProbes);
    qInfo("soak: resident memory %lld KiB after the first round, %lld KiB at the end",
          rssStart / 1024, rssEnd / 1024);
    qInfo("soak: CPU time of the program %.1f s, longest event-loop pause %lld ms",
          cpuSeconds() - cpuStart, beat.longestGapMs);
    QVERIFY2(beat.longestGapMs < longestGapBoundMs,
             qPrintable(QStringLiteral("event loop stood still for %1 ms").arg(beat.longestGapMs)));
    if (!sanitized)
        QVERIFY2(rssEnd < rssStart + 32 * 1024 * 1024, "memory grows over the soak");
}

QTEST_MAIN(TstSoak)
#include "tst_soak.moc"
