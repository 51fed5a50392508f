/*
 * Drives a FlashJob through scripted timelines of status bytes, progress values, cable loss and
 * clock ticks, and checks which failure or boot-mode events it reports and at what time. run feeds
 * each Step to the matching job method in list order and logs only outcomes whose event is not
 * None, as "time: text". Each expected list therefore names exactly the moments something was
 * reported. Write cases start from writeConfirmed and read cases from readStarted, and both expect
 * kind None at the end. The last two tests cover boot mode met outside a job and the image number
 * kept from an interrupted write.
 */
#include "flashjob.h"

#include <QtTest>

using namespace valvora;

using namespace valvora::flash;
using ms = std::chrono::milliseconds;
using Event = FlashJob::Event;

namespace
{
// Status bytes: ETM answering, boot mode, SD card ready, reading.
constexpr qint16 etm = 0x01, boot = 0x02, sd = 0x04, reading = 0x80;

// One step of a job's life: a status byte, a progress value, the cable lost
// or a tick, at a time; what it gave.
struct Step {
    // Picks the job method run calls. value is the status byte or progress value and is ignored
    // for CableLost and Tick.
    enum Kind { Status, Progress, CableLost, Tick } kind;
    int value;
    // at is the time in milliseconds handed to the job and the prefix of any logged outcome.
    int at;
};

// Reduces an outcome to comparable text: empty for None, a fixed phrase for boot mode, and for a
// failure its line with " [leave]" added when the job asks to leave programming. The return after
// the switch covers a value the cases do not name.
QString outcomeText(const FlashJob::Outcome &o)
{
    switch (o.event) {
    case Event::None:
        return {};
    case Event::BootModeFound:
        return QStringLiteral("boot mode found");
    case Event::Failed:
        return o.line + (o.leaveProgramming ? QStringLiteral(" [leave]") : QString());
    }
    return {};
}

// progressSeen returns nothing, so on those steps o keeps its default-constructed value. cableLost
// takes no time.
QStringList run(FlashJob &job, const QList<Step> &steps)
{
    QStringList seen;
    for (const Step &s : steps) {
        FlashJob::Outcome o;
        switch (s.kind) {
        case Step::Status:
            o = job.statusSeen(qint16(s.value), ms(s.at));
            break;
        case Step::Progress:
            job.progressSeen(s.value, ms(s.at));
            break;
        case Step::CableLost:
            o = job.cableLost();
            break;
        case Step::Tick:
            o = job.tick(ms(s.at));
            break;
        }
        if (o.event != Event::None)
            seen << QString::number(s.at) + ": " + outcomeText(o);
    }
    return seen;
}

// The card, ETM and stall write failures ask to leave programming. The cable write failure and
// every read failure do not.
const QString sdWrite = "Flash write failed: SD card error. The ETM holds an incomplete image: "
                        "write it again once the card is ready. [leave]";
const QString etmWrite = "Flash write failed: the ETM was disconnected. The ETM holds an "
                         "incomplete image: write it again once it is connected. [leave]";
const QString cableWrite = "Flash write failed: the cable was disconnected. The ETM holds an "
                           "incomplete image: write it again once the cable is connected.";
const QString stallWrite = "Flash write failed: no progress for 20 s. The ETM may hold an "
                           "incomplete image: write it again. [leave]";
const QString sdRead = "Flash read failed: SD card error. Read again once the card is ready.";
const QString etmRead = "Flash read failed: the ETM was disconnected. Read again once it is "
                        "connected.";
const QString stallRead = "Flash read failed: no progress for 20 s. Read again.";
} // namespace

Q_DECLARE_METATYPE(QList<Step>)

class tst_FlashJob : public QObject
{
    Q_OBJECT

  private slots:
    void write_data();
    void write();
    void read_data();
    void read();
    void bootModeFoundOncePerVisit();
    void interruptedImageKept();
};

// Each job starts at 0 with a confirmed write on a connected ETM.
void tst_FlashJob::write_data()
{
    // Most rows start from enterBoot, the ETM reporting boot mode with a ready card at 500.
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<QStringList>("seen");
    const Step enterBoot{Step::Status, boot | sd, 500};
    // Reaching 224 and the later ticks report nothing; the test then calls writeSucceeded itself.
    QTest::newRow("healthy to the end")
        << QList<Step>{{Step::Status, etm | sd, 100}, enterBoot,
                       {Step::Progress, 0, 2000},     {Step::Progress, 100, 15000},
                       {Step::Tick, 0, 30000},        {Step::Progress, 224, 34000},
                       {Step::Tick, 0, 40000}}
        << QStringList();
    // Boot without the SD bit fails at once as a card error.
    QTest::newRow("SD card error")
        << QList<Step>{enterBoot, {Step::Status, boot, 3000}} << QStringList{"3000: " + sdWrite};
    // 0x0C sets the SD bit together with 0x08 and still counts as a card error.
    QTest::newRow("SD card fault") << QList<Step>{enterBoot, {Step::Status, boot | 0x0C, 3000}}
                                   << QStringList{"3000: " + sdWrite};
    // A status without the ETM or boot bit fails once. The repeat at 3500 reports nothing more.
    QTest::newRow("ETM unplugged")
        << QList<Step>{enterBoot, {Step::Status, sd, 3000}, {Step::Status, sd, 3500}}
        << QStringList{"3000: " + etmWrite};
    // After the cable failure, the tick at 30000 gives no stall report.
    QTest::newRow("cable pulled") << QList<Step>{enterBoot,
                                                 {Step::CableLost, 0, 3000},
                                                 {Step::Tick, 0, 30000}}
                                  << QStringList{"3000: " + cableWrite};
    // Progress 40 seen again at 20000 is no progress, so the 20 s run from 5000. The tick at 24999
    // is quiet, 25000 fails and 26000 adds nothing.
    QTest::newRow("stalled") << QList<Step>{enterBoot,
                                            {Step::Progress, 40, 5000},
                                            {Step::Progress, 40, 20000},
                                            {Step::Tick, 0, 24999},
                                            {Step::Tick, 0, 25000},
                                            {Step::Tick, 0, 26000}}
                             << QStringList{"25000: " + stallWrite};
    // No ETM answers the request for boot mode: only the stall rule ends it.
    QTest::newRow("never in boot mode")
        << QList<Step>{{Step::Status, sd, 1000}, {Step::Tick, 0, 19999}, {Step::Tick, 0, 20000}}
        << QStringList{"20000: " + stallWrite};
}

void tst_FlashJob::write()
{
    QFETCH(QList<Step>, steps);
    QFETCH(QStringList, seen);
    FlashJob job;
    // No write may start before it is confirmed. writeConfirmed returns an empty line when it
    // accepts, here at time 0 for image number 2.
    QVERIFY(!job.writeStartAllowed());
    QCOMPARE(job.writeConfirmed(ms(0), true, 2), QString());
    QVERIFY(job.writeStartAllowed());
    QStringList got = run(job, steps);
    // A healthy write ends only when the test reports success. After either ending, kind is None.
    if (seen.isEmpty())
        job.writeSucceeded();
    QCOMPARE(got, seen);
    QCOMPARE(job.kind(), FlashJob::Kind::None);
    // A failed write must be confirmed again before a writeStart.
    if (!seen.isEmpty())
        QVERIFY(!job.writeStartAllowed());
}

void tst_FlashJob::read_data()
{
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<QStringList>("seen");
    // running is the ETM answering with a ready card and the reading bit set.
    const Step running{Step::Status, etm | sd | reading, 500};
    // Progress 256, then a status without the reading bit, ends the read quietly, and the tick at
    // 60000 finds no stall.
    QTest::newRow("to the end") << QList<Step>{running,
                                               {Step::Progress, 100, 3000},
                                               {Step::Progress, 256, 8000},
                                               {Step::Status, etm | sd, 8200},
                                               {Step::Tick, 0, 60000}}
                                << QStringList();
    // Losing the SD bit while reading fails at once with the read line, which does not ask to
    // leave.
    QTest::newRow("SD card error")
        << QList<Step>{running, {Step::Progress, 100, 3000}, {Step::Status, etm, 3500}}
        << QStringList{"3500: " + sdRead};
    QTest::newRow("ETM unplugged")
        << QList<Step>{running, {Step::Progress, 100, 3000}, {Step::Status, sd, 3500}}
        << QStringList{"3500: " + etmRead};
    // A status lacking the ETM bit before any reading is not reported. The stall rule ends the
    // read at 20000, 20 s after readStarted, and 19000 is too early.
    QTest::newRow("never started")
        << QList<Step>{{Step::Status, sd, 500}, {Step::Tick, 0, 19000}, {Step::Tick, 0, 20000}}
        << QStringList{"20000: " + stallRead};
}

void tst_FlashJob::read()
{
    QFETCH(QList<Step>, steps);
    QFETCH(QStringList, seen);
    FlashJob job;
    QCOMPARE(job.readStarted(ms(0), true), QString());
    QCOMPARE(run(job, steps), seen);
    QCOMPARE(job.kind(), FlashJob::Kind::None);
    // A read never allows a writeStart.
    QVERIFY(!job.writeStartAllowed());
    // Without an ETM the user is told at once.
    QCOMPARE(FlashJob().readStarted(ms(0), false), FlashJob::noEtmLine);
}

void tst_FlashJob::bootModeFoundOncePerVisit()
{
    // With no job running, three boot statuses report boot mode found only for the first, and no
    // write may start until an answer comes.
    FlashJob job;
    const QList<Step> found{{Step::Status, boot | sd, 0},
                            {Step::Status, boot | sd, 500},
                            {Step::Status, boot | sd, 1000}};
    QCOMPARE(run(job, found), QStringList{"0: boot mode found"});
    QVERIFY(!job.writeStartAllowed());
    // Cancelled: the ETM leaves, and a later visit is asked about again.
    job.bootModeAnswered(false, ms(1500), 3);
    QVERIFY(!job.writeStartAllowed());
    QCOMPARE(run(job, {{Step::Status, etm | sd, 2000}, {Step::Status, boot | sd, 3000}}),
             QStringList{"3000: boot mode found"});
    // OK: a confirmed write, already in boot mode.
    job.bootModeAnswered(true, ms(3500), 3);
    // Answering true turns the job into a write already in boot mode, so losing the ETM at 4000
    // fails it with the write line.
    QVERIFY(job.writeStartAllowed());
    QCOMPARE(job.kind(), FlashJob::Kind::Write);
    QCOMPARE(run(job, {{Step::Status, sd, 4000}}), QStringList{"4000: " + etmWrite});

    // A write of ours that succeeded is no stray boot mode until the ETM left.
    FlashJob ours;
    // After our own write succeeded, boot at 200 is not reported as a visit and the return at 300
    // reports nothing. A new write still needs confirming.
    ours.writeConfirmed(ms(0), true, 1);
    run(ours, {{Step::Status, boot | sd, 100}});
    ours.writeSucceeded();
    QCOMPARE(run(ours, {{Step::Status, boot | sd, 200}, {Step::Status, etm | sd, 300}}),
             QStringList());
    QVERIFY(!ours.writeStartAllowed());
}

void tst_FlashJob::interruptedImageKept()
{
    FlashJob job;
    job.writeConfirmed(ms(0), true, 2);
    // Dropping the SD bit at 200 fails the write as a card error and keeps image number 2.
    run(job, {{Step::Status, boot | sd, 100}, {Step::Status, boot, 200}});
    QCOMPARE(job.takeKeptSelection(1), std::optional<quint16>()); // not on the card now
    // The call with count 1 returned nothing without using up the kept number, which count 3 now
    // yields.
    QCOMPARE(job.takeKeptSelection(3), std::optional<quint16>(2));
    QCOMPARE(job.takeKeptSelection(3), std::optional<quint16>()); // given once
    // Which image was being written stays known for the boot-mode box, and
    // the box says so; without it, it says that it cannot know.
    QCOMPARE(job.interruptedWrite(), std::optional<quint16>(2));
    const ComposedLine file{"image file %1 of %2", {2, 3}};
    QVERIFY(
        FlashJob::bootModeText(file, "records", true)
            .english()
            .contains("OK writes the image that write was writing, image file 2 of 3:\nrecords"));
    QVERIFY(FlashJob::bootModeText(file, "records", false)
                .english()
                .contains("Valvora cannot know which image was being written"));
    // A new confirmed write clears the interrupted image number.
    job.writeConfirmed(ms(300), true, 3);
    QCOMPARE(job.interruptedWrite(), std::optional<quint16>());

    // A write that succeeded leaves neither a kept selection nor an interrupted image.
    FlashJob done;
    done.writeConfirmed(ms(0), true, 2);
    done.writeSucceeded();
    QCOMPARE(done.takeKeptSelection(3), std::optional<quint16>());
    QCOMPARE(done.interruptedWrite(), std::optional<quint16>());
}

QTEST_GUILESS_MAIN(tst_FlashJob)
#include "tst_flashjob.moc"
