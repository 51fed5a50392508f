#include "commcycle.h"

#include <QtTest>

using namespace valvora;
using namespace std::chrono_literals;

namespace
{
// Stands in for the window: holds the members the cycle reads and writes and
// records, in order, everything the cycle does to the outside.
class RecordingHost : public CommCycleHost
{
  public:
    bool isConnected = true;
    qint16 status = 0;
    int tab = infoTab;
    quint16 count = 0;
    quint16 index = 0;
    bool chipId = false;
    bool done = false;
    bool allowWrite = true;
    int progressValue = 0;
    QStringList events;

    bool connected() const override { return isConnected; }
    qint16 cableStatus() const override { return status; }
    bool etmConnected() const override { return status & 1; }
    int currentTab() const override { return tab; }
    quint16 fileCount() const override { return count; }
    void setFileCount(quint16 c) override { count = c, events << QString("fileCount %1").arg(c); }
    quint16 fileIndex() const override { return index; }
    void setFileIndex(quint16 i) override { index = i, events << QString("fileIndex %1").arg(i); }
    bool chipIdReceived() const override { return chipId; }
    void clearChipIdReceived() override { chipId = false; }
    bool writeDone() const override { return done; }
    bool writeStartAllowed() const override { return allowWrite; }
    void clearWriteDone() override { done = false; }
    int progress() const override { return progressValue; }
    void setProgress(int v) override { progressValue = v, events << QString("progress %1").arg(v); }

    void send(const Request &r) override { events << "send " + QString::fromLatin1(toHex(r)); }
    void setInterval(std::chrono::milliseconds ms) override
    {
        events << QString("interval %1").arg(ms.count());
    }
    void refreshStatusView() override { events << "status view"; }
    void refreshLiveDataView() override { events << "live view"; }
    void warningAccepted() override { events << "warning accepted"; }
    void setFileLabel(const ComposedLine &text) override { events << "label " + text.english(); }
    void clearFileInfo() override { events << "clear file info"; }
    void appendInfo(const QString &line) override { events << "info " + line; }
    void fileInfoAsked(quint16 i) override { events << QString("asked %1").arg(i); }
    void fileInfoPass(quint16 i) override { events << QString("pass %1").arg(i); }
};
} // namespace

class TstCycle : public QObject
{
    Q_OBJECT

    RecordingHost host;
    CommCycle cycle;

    // One timer tick; returns what it did.
    QStringList tick()
    {
        host.events.clear();
        cycle.step(host);
        return host.events;
    }
    // Runs the identification after the first tick into the polling loop.
    void reachPolling()
    {
        for (int i = 0; i < 5 && cycle.commStep() != CommCycle::pollStatusStep; ++i)
            tick();
        QCOMPARE(int(cycle.commStep()), int(CommCycle::pollStatusStep));
    }

  private slots:
    void init()
    {
        host = RecordingHost();
        cycle = CommCycle();
    }

    void startValues();
    void firstTickWithoutEtm();
    void waitsAtStep5WhileNotConnected();
    void etmFoundAndUnplugged();
    void bootSchedule_data();
    void bootSchedule();
    void bootModeChangeRestarts();
    void bootModeFoundWaitsForTheAnswer();
    void writeFinishedLeavesBootMode();
    void tabPasses_data();
    void tabPasses();
    void programmingFileInfoOnlyOnChange();
    void programmingEmptyCardFromStart();
    void forgottenFileIsAskedAgain();
    void readCompletionOncePerRead();
    void readCompletionNeedsTheReadToHaveEnded();
};

void TstCycle::startValues()
{
    QCOMPARE(int(cycle.commStep()), 5);
    QCOMPARE(cycle.lastMode(), quint16(0x00FF));
    QCOMPARE(cycle.shownFileIndex(), quint32(0));
}

void TstCycle::firstTickWithoutEtm()
{
    // No status has arrived yet, still the first tick is a mode change.
    QCOMPARE(tick(), QStringList({"send 10", "interval 1000"}));
    QCOMPARE(cycle.lastMode(), quint16(0));
    // The status reported no ETM: identification runs at once, file count only.
    QCOMPARE(tick(), QStringList({"interval 50"}));
    QCOMPARE(tick(), QStringList());
    QCOMPARE(tick(), QStringList({"fileCount 0", "fileIndex 0", "send 30"}));
    for (int pass = 0; pass < 3; ++pass) {
        QCOMPARE(tick(), QStringList({"send 10"}));
        QCOMPARE(tick(), QStringList());
    }
}

void TstCycle::waitsAtStep5WhileNotConnected()
{
    host.isConnected = false;
    QCOMPARE(tick(), QStringList());
    QCOMPARE(tick(), QStringList());
    QCOMPARE(int(cycle.commStep()), 5);
    host.isConnected = true;
    QCOMPARE(tick(), QStringList({"send 10", "interval 1000"}));
    QCOMPARE(int(cycle.commStep()), 6);
}

void TstCycle::etmFoundAndUnplugged()
{
    tick();
    reachPolling();

    host.status = 0x05; // ETM found: the schedule starts over with the ETM
    QCOMPARE(tick(), QStringList({"send 10", "interval 1000"}));
    QCOMPARE(tick(), QStringList({"send 11", "interval 50"}));
    QCOMPARE(tick(), QStringList({"send 12"}));
    QCOMPARE(tick(), QStringList({"send 13", "fileCount 0", "fileIndex 0", "send 30"}));
    QCOMPARE(tick(), QStringList({"send 10"}));
    QCOMPARE(tick(), QStringList());
    QCOMPARE(tick(), QStringList({"send 10"}));

    host.status = 0x04; // unplugged: back to step 5, then no identification
    QCOMPARE(tick(), QStringList({"send 10", "interval 1000"}));
    QCOMPARE(cycle.lastMode(), quint16(0));
    QCOMPARE(tick(), QStringList({"interval 50"}));
    QCOMPARE(tick(), QStringList());
    QCOMPARE(tick(), QStringList({"fileCount 0", "fileIndex 0", "send 30"}));
    QCOMPARE(tick(), QStringList({"send 10"}));
}

void TstCycle::bootSchedule_data()
{
    QTest::addColumn<int>("status");
    QTest::newRow("mode 2") << 0x06;
    QTest::newRow("mode 3") << 0x07;
    QTest::newRow("mode 2, high bits") << int(qint16(qint8(0x86)));
}

void TstCycle::bootSchedule()
{
    QFETCH(int, status);
    tick();
    reachPolling();
    host.chipId = true; // a stale flag from before is cleared by step 20
    host.done = true;

    host.status = qint16(status);
    QCOMPARE(tick(), QStringList({"interval 500", "send 41"}));
    QVERIFY(!host.chipId);
    QVERIFY(!host.done);
    QCOMPARE(tick(), QStringList({"send 42"}));
    QCOMPARE(tick(), QStringList({"send 10"}));
    QCOMPARE(tick(), QStringList({"send 43"})); // no chip ID yet: progress only
    QCOMPARE(tick(), QStringList({"send 10"}));

    // The chip has answered, but no write was confirmed: progress only, and
    // the flag waits for a confirmation.
    host.chipId = true;
    host.allowWrite = false;
    QCOMPARE(tick(), QStringList({"send 43"}));
    QVERIFY(host.chipId);
    QCOMPARE(tick(), QStringList({"send 10"}));
    host.allowWrite = true;
    QCOMPARE(tick(), QStringList({"send 43 01"}));
    QVERIFY(!host.chipId);
    QCOMPARE(tick(), QStringList({"send 10"}));
    QCOMPARE(tick(), QStringList({"send 43"}));
    QCOMPARE(cycle.lastMode(), quint16(status & 3));
}

void TstCycle::bootModeChangeRestarts()
{
    tick();
    host.status = 0x07;
    QCOMPARE(tick(), QStringList({"interval 500", "send 41"}));
    QCOMPARE(tick(), QStringList({"send 42"}));
    QCOMPARE(tick(), QStringList({"send 10"}));

    host.status = 0x06; // 3 -> 2 is a mode change
    QCOMPARE(tick(), QStringList({"interval 500", "send 41"}));
    QCOMPARE(tick(), QStringList({"send 42"}));

    host.status = 0x07; // and 2 -> 3 again
    QCOMPARE(tick(), QStringList({"interval 500", "send 41"}));
    QCOMPARE(tick(), QStringList({"send 42"}));
    QCOMPARE(tick(), QStringList({"send 10"}));
    QCOMPARE(tick(), QStringList({"send 43"}));
}

// An ETM found in its boot loader with no write confirmed in this run: only
// the cable's status is asked until the user has answered, then the write's
// schedule runs from its start.
void TstCycle::bootModeFoundWaitsForTheAnswer()
{
    tick();
    host.allowWrite = false;
    host.chipId = true;
    host.status = 0x06;
    QCOMPARE(tick(), QStringList({"interval 500", "send 10"}));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(tick(), QStringList({"send 10"}));

    host.allowWrite = true;
    QCOMPARE(tick(), QStringList({"send 41"}));
    QVERIFY(!host.chipId);
    QCOMPARE(tick(), QStringList({"send 42"}));
    host.chipId = true;
    QCOMPARE(tick(), QStringList({"send 10"}));
    QCOMPARE(tick(), QStringList({"send 43 01"}));
}

void TstCycle::writeFinishedLeavesBootMode()
{
    tick();
    host.status = 0x06;
    tick();           // 20
    tick();           // 21
    host.done = true; // the 0x43 reply reported the end of the write
    // From now on every tick asks for the status and to leave boot mode.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(tick(), QStringList({"send 10", "warning accepted"}));

    host.status = 0x05; // the cable reports the ETM out of its boot loader
    QCOMPARE(tick(), QStringList({"send 10", "interval 1000"}));
    QCOMPARE(tick(), QStringList({"send 11", "interval 50"}));
}

void TstCycle::tabPasses_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QList<QStringList>>("pass"); // ticks of one pass, from step 10

    const QStringList status10{"send 10"};
    const QList<QStringList> plain{status10, {}};
    QTest::newRow("Info") << 0x05 << int(infoTab) << plain;
    QTest::newRow("Status") << 0x05 << int(statusTab)
                            << QList<QStringList>{status10, {"status view"}};
    QTest::newRow("Live Data") << 0x05 << int(liveDataTab)
                               << QList<QStringList>{status10, {"live view"}, {"send 20"}};
    QTest::newRow("Status, no ETM") << 0x04 << int(statusTab) << plain;
    QTest::newRow("Live Data, no ETM") << 0x04 << int(liveDataTab) << plain;
    QTest::newRow("Programming") << 0x05 << int(programmingTab)
                                 << QList<QStringList>{status10, {"label File 0 of 0"}, {}};
    QTest::newRow("Programming, no ETM")
        << 0x04 << int(programmingTab) << QList<QStringList>{status10, {"label File 0 of 0"}, {}};
}

void TstCycle::tabPasses()
{
    QFETCH(int, status);
    QFETCH(int, tab);
    QFETCH(QList<QStringList>, pass);
    host.status = qint16(status);
    tick();
    reachPolling();
    host.tab = tab;
    for (int round = 0; round < 3; ++round) {
        for (const QStringList &expected : pass)
            QCOMPARE(tick(), expected);
    }
    QCOMPARE(int(cycle.commStep()), int(CommCycle::pollStatusStep));
}

void TstCycle::programmingFileInfoOnlyOnChange()
{
    host.status = 0x05;
    tick();
    reachPolling();
    host.tab = programmingTab;
    host.count = 5;
    host.index = 5; // the count reply selected the newest file

    const auto viewTick = [this] {
        tick(); // 10
        const QStringList view = tick();
        tick(); // 12
        return view;
    };
    // A new selection clears the box before its records are asked for; an
    // unchanged one gets a pass in which they may be asked for again.
    QCOMPARE(viewTick(),
             QStringList({"clear file info", "send 31 04 00 04", "asked 5", "label File 5 of 5"}));
    QCOMPARE(cycle.shownFileIndex(), quint32(5));
    QCOMPARE(viewTick(), QStringList({"pass 5", "label File 5 of 5"}));
    host.index = 1; // down to the first file
    QCOMPARE(viewTick(),
             QStringList({"clear file info", "send 31 00 00 04", "asked 1", "label File 1 of 5"}));
    QCOMPARE(viewTick(), QStringList({"pass 1", "label File 1 of 5"}));

    // The card reports no files any more: nothing to ask for, the box is cleared.
    host.index = 0;
    host.count = 0;
    QCOMPARE(viewTick(), QStringList({"clear file info", "label File 0 of 0"}));
    QCOMPARE(cycle.shownFileIndex(), quint32(0));
    QCOMPARE(viewTick(), QStringList({"label File 0 of 0"}));

    // Away from the tab nothing about files happens; back on it, the same
    // file is not asked for again.
    host.index = 2;
    host.count = 2;
    QCOMPARE(viewTick(),
             QStringList({"clear file info", "send 31 01 00 04", "asked 2", "label File 2 of 2"}));
    host.tab = infoTab;
    tick();
    QCOMPARE(tick(), QStringList());
    host.tab = programmingTab;
    tick();
    QCOMPARE(tick(), QStringList({"pass 2", "label File 2 of 2"}));
}

void TstCycle::programmingEmptyCardFromStart()
{
    host.tab = programmingTab;
    tick();
    reachPolling();
    for (int pass = 0; pass < 2; ++pass) {
        QCOMPARE(tick(), QStringList({"send 10"}));
        QCOMPARE(tick(), QStringList({"label File 0 of 0"}));
        QCOMPARE(tick(), QStringList());
    }
}

void TstCycle::readCompletionOncePerRead()
{
    host.status = 0x05;
    tick();
    reachPolling();
    host.tab = programmingTab;
    host.index = host.count = 2;
    tick();
    tick(); // file 2 shown
    tick();

    host.status = qint16(qint8(0x85)); // reading
    // One pass: status, view, then the read step, whose effects are returned.
    const auto readTick = [this] {
        tick();
        tick();
        return tick();
    };
    QCOMPARE(readTick(), QStringList({"send 33"}));
    host.progressValue = 128;
    QCOMPARE(readTick(), QStringList({"send 33"}));
    host.progressValue = 256; // finished, but the bit is still set
    QCOMPARE(readTick(), QStringList({"send 33"}));

    host.status = 0x05;
    QCOMPARE(readTick(),
             QStringList({"progress 0", "info ETM Flash read successful",
                          "info File written in the last possition", "fileIndex 0", "send 30"}));
    QCOMPARE(readTick(), QStringList());
    QCOMPARE(readTick(), QStringList());
}

void TstCycle::readCompletionNeedsTheReadToHaveEnded()
{
    host.status = 0x04; // no ETM needed
    host.tab = programmingTab;
    tick();
    reachPolling();
    host.progressValue = 254;
    tick();
    tick();
    QCOMPARE(tick(), QStringList());
    host.progressValue = 255;
    tick();
    tick();
    QCOMPARE(tick(),
             QStringList({"progress 0", "info ETM Flash read successful",
                          "info File written in the last possition", "fileIndex 0", "send 30"}));
}

// Another card or a new link under the same selection: the box is cleared and
// the records asked for again, then followed as before.
void TstCycle::forgottenFileIsAskedAgain()
{
    host.status = 0x05;
    tick();
    reachPolling();
    host.tab = programmingTab;
    host.count = 3;
    host.index = 3;
    const auto viewTick = [this] {
        tick(); // 10
        const QStringList view = tick();
        tick(); // 12
        return view;
    };
    viewTick();
    QCOMPARE(viewTick(), QStringList({"pass 3", "label File 3 of 3"}));
    cycle.forgetShownFile();
    QCOMPARE(viewTick(),
             QStringList({"clear file info", "send 31 02 00 04", "asked 3", "label File 3 of 3"}));
    QCOMPARE(viewTick(), QStringList({"pass 3", "label File 3 of 3"}));
    // Forgotten while the selection waits for the count: nothing to ask yet.
    cycle.forgetShownFile();
    host.index = 0;
    QCOMPARE(viewTick(), QStringList({"clear file info", "label File 0 of 3"}));
}

QTEST_GUILESS_MAIN(TstCycle)
#include "tst_cycle.moc"
