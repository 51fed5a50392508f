// The virtual cable's control channel and the faults it puts on the line.

#include "adapterbuffer.h"
#include "cablemodel.h"
#include "controlinterpreter.h"
#include "linefaults.h"
#include "requestlog.h"
#include "simpackets.h"

#include <QTest>

using namespace valvora;

using namespace valvora::sim;

namespace
{

// Stands in for the executable's pseudo-terminal: plugged in or not.
class LinkState : public ControlHooks
{
  public:
    // True while the simulated link is plugged in; it starts plugged in.
    bool up = true;
    bool quitAsked = false;
    // Returns an empty string on success and an error text otherwise; a second unplug fails and
    // leaves the link down.
    QString unplug() override
    {
        if (!up)
            return QStringLiteral("already unplugged");
        up = false;
        return {};
    }
    QString replug() override
    {
        if (up)
            return QStringLiteral("already plugged in");
        up = true;
        return {};
    }
    QString linkState() const override
    {
        return up ? QStringLiteral("up") : QStringLiteral("down");
    }
    // Only records the request, so the test can check quit without ending the process.
    void quit() override { quitAsked = true; }
};

// The interpreter is declared last because members are built in declaration order, so the four
// parts it keeps are already built when its initializer runs.
struct Control {
    CableModel cable;
    LineShaper line;
    RequestLog log;
    LinkState link;
    ControlInterpreter interpreter{cable, line, log, link};

    // Runs each ';'-separated command in turn and returns the first line of the last command's
    // answer; value(0) gives an empty string if that answer has no lines, and an empty input still
    // runs one empty command.
    QString run(const QString &commands)
    {
        QString last;
        for (const QString &c : commands.split(QLatin1Char(';')))
            last = interpreter.execute(c).value(0);
        return last;
    }
};

// Each reply has code 0x00 and no data, which is four bytes on the wire, as the timing test shows.
QVector<valvora::Packet> identReplies(int count)
{
    return QVector<valvora::Packet>(count, makePacket(0x00));
}

// All chunks go through one reader in order, so a frame split into many one-byte chunks still
// counts once; the callback runs once for each frame the reader accepts.
int goodFrames(const QVector<OutputChunk> &chunks)
{
    valvora::FrameReader reader(valvora::replyLead);
    valvora::Packet p;
    int frames = 0;
    for (const OutputChunk &c : chunks)
        reader.feed(c.bytes, p, [&] { ++frames; });
    return frames;
}

} // namespace

class TestSimControl : public QObject
{
    Q_OBJECT
  private slots:
    void commands_data();
    void commands();
    void logLines();
    void helpAndQuit();
    void lineFaults_data();
    void lineFaults();
    void checksumBlindFaults_data();
    void checksumBlindFaults();
    void noiseKeepsRepliesReceivable();
    void timing();
    void adapterHoldsShortReplies_data();
    void adapterHoldsShortReplies();
};

void TestSimControl::commands_data()
{
    QTest::addColumn<QString>("commands"); // separated by ';', the last one's answer counts
    QTest::addColumn<QString>("reply");    // its beginning
    QTest::addColumn<QString>("state");    // found in the state line afterwards

    // The command string also serves as the row's name.
    auto row = [](const char *commands, const char *reply, const char *state) {
        QTest::newRow(commands) << commands << reply << state;
    };
    row("battery 1180", "ok", "battery=1180");
    // A refused value leaves the default battery of 1260 in place, as a value that is not a number
    // does.
    row("battery 70000", "error ", "battery=1260");
    row("battery twelve", "error ", "battery=1260");
    row("faults 4001", "ok", "faults=4001");
    // Five hex digits do not fit in 16 bits, so the faults stay at 0000.
    row("faults 1ffff", "error ", "faults=0000");
    row("etm unplug", "ok", "etm=unplugged status=04");
    row("etm unplug;etm plug", "ok", "etm=plugged status=05");
    row("etm sideways", "error ", "etm=plugged");
    row("etm unplug;etm serial 140325009999;etm plug", "ok", "etm=plugged");
    row("etm serial 1403", "error ", "");
    row("cabletype obd", "ok", "cable=obd");
    // With no cable the state shows status 04, as an unplugged ETM does, while etm itself stays
    // plugged.
    row("cabletype none", "ok", "cable=none etm=plugged status=04");
    row("cabletype usb", "error ", "cable=etm6");
    row("sd fault", "ok", "sd=fault");
    row("sd error", "ok", "status=01");
    row("sd", "ok ready ", "sd=ready");
    row("serial 00112233445566ff", "ok", "serial=00112233445566ff");
    row("serial 0011", "error ", "serial=0123456789abcdef");
    row("readtime 0.5", "ok", "");
    row("writetime 0", "error ", "");
    row("write halt", "error no write under way", "write=0/224");
    row("read halt", "error no read under way", "read=0/256");
    row("factors 16 16", "ok", "");
    row("factors 16", "error ", "");
    row("pacing off", "ok", "pacing=off");
    row("throttle", "ok none", "");
    row("throttle sticky 3;throttle drift 250;throttle", "ok drift 250, sticky 3", "");
    row("throttle dead-spot tps9 1 2;throttle", "ok none", "");
    row("throttle spring 0", "error throttle fault: ", "");
    // throttle off clears the faults set before it, so the listing is empty again.
    row("throttle motor open;throttle shorted on;throttle off;throttle", "ok none", "");
    row("fault noise 3", "ok", "noise=3");
    row("fault corrupt 101", "error ", "corrupt=0");
    row("fault drop 20", "ok", "drop=20");
    row("fault delay 150", "ok", "delay=150");
    row("fault bytewise on 5", "ok", "bytewise=on gap=5");
    row("fault reask 4;fault",
        "ok pacing=on noise=0 corrupt=0 drop=0 delay=0 bytewise=off gap=2 reask=4 "
        "reject-header=off",
        "");
    // fault off resets reask and reject-header to their defaults; the latency-timer rows show that
    // it leaves the timer alone.
    row("fault reject-header on;fault reask 2;fault off;fault",
        "ok pacing=on noise=0 corrupt=0 drop=0 delay=0 bytewise=off gap=2 reask=0 "
        "reject-header=off",
        "");
    row("fault reject-header on;fault",
        "ok pacing=on noise=0 corrupt=0 drop=0 delay=0 bytewise=off "
        "gap=2 reask=0 reject-header=on",
        "");
    // fault off clears noise and drop but keeps pacing off.
    row("pacing off;fault noise 3;fault drop 9;fault off", "ok",
        "pacing=off noise=0 corrupt=0 drop=0");
    row("fault gremlins 1", "error ", "");
    // Spaces around a command are ignored.
    row("  state  ", "ok cable=etm6", "");
    row("", "error ", "");
    row("frobnicate", "error ", "");
    row("unplug", "ok", "link=down");
    row("unplug;unplug", "error ", "link=down");
    row("unplug;replug", "ok", "link=up");
    row("replug", "error ", "link=up");
    row("update", "ok update=off", "");
    row("latency-timer", "ok 0", "");
    row("latency-timer 16;latency-timer", "ok 16", "");
    row("latency-timer 16;fault off;latency-timer", "ok 16", "");
    row("latency-timer 256", "error ", "");
}

void TestSimControl::commands()
{
    QFETCH(QString, commands);
    QFETCH(QString, reply);
    QFETCH(QString, state);
    Control control;
    const QString answer = control.run(commands);
    // Only the start of the answer is compared, so "error " accepts any error text; the whole
    // answer is printed on failure.
    QVERIFY2(answer.startsWith(reply), qPrintable(answer));
    const QString line = control.run(QStringLiteral("state"));
    // An empty expected state matches any line, because every string contains the empty string.
    QVERIFY2(line.contains(state), qPrintable(line));
}

void TestSimControl::logLines()
{
    Control control;
    QCOMPARE(control.interpreter.execute(QStringLiteral("log")), QStringList{"end"});
    control.log.append(12, makePacket(0x10));
    control.log.append(1500, makePacket(0x31, QByteArray::fromHex("2b0104")));
    // Each line is time, code in hex, data length and then data in hex; a packet without data has
    // no data field, and the list ends with end.
    QCOMPARE(control.interpreter.execute(QStringLiteral("log")),
             (QStringList{"12 10 0", "1500 31 3 2b0104", "end"}));
    QCOMPARE(control.run(QStringLiteral("log clear")), QStringLiteral("ok"));
    QCOMPARE(control.interpreter.execute(QStringLiteral("log")), QStringList{"end"});
}

void TestSimControl::helpAndQuit()
{
    Control control;
    const QStringList help = control.interpreter.execute(QStringLiteral("help"));
    QCOMPARE(help.last(), QStringLiteral("end"));
    // The help is joined into one text, so each command may be named on any line.
    for (const char *command : {"battery", "unplug", "replug", "log clear", "fault reask", "quit"})
        QVERIFY2(help.join(QLatin1Char('\n')).contains(QLatin1String(command)), command);
    QVERIFY(!control.link.quitAsked);
    QCOMPARE(control.run(QStringLiteral("quit")), QStringLiteral("ok"));
    QVERIFY(control.link.quitAsked);
}

void TestSimControl::lineFaults_data()
{
    QTest::addColumn<QString>("faults");
    // Corruption and drops pick replies at random, so the bounds are wide: a third corrupt leaves
    // about 134 of 200 good, inside 100 to 170.
    QTest::addColumn<int>("minFrames"); // good frames of 200 replies
    QTest::addColumn<int>("maxFrames");
    QTest::newRow("none") << "" << 200 << 200;
    QTest::newRow("all corrupt") << "fault corrupt 100" << 0 << 0;
    QTest::newRow("all dropped") << "fault drop 100" << 0 << 0;
    QTest::newRow("a third corrupt") << "fault corrupt 33" << 100 << 170;
    QTest::newRow("a quarter dropped") << "fault drop 25" << 120 << 180;
    QTest::newRow("noise, byte by byte") << "fault noise 4;fault bytewise on 1" << 200 << 200;
}

void TestSimControl::lineFaults()
{
    QFETCH(QString, faults);
    QFETCH(int, minFrames);
    QFETCH(int, maxFrames);
    Control control;
    if (!faults.isEmpty())
        QCOMPARE(control.run(faults), QStringLiteral("ok"));
    QVector<OutputChunk> chunks;
    // Each reply is shaped on its own at i ms, and all chunks are then read by one reader, so
    // noise or a damaged frame must not swallow the frame after it.
    for (int i = 0; i < 200; ++i)
        chunks += control.line.shape(identReplies(1), i);
    const int frames = goodFrames(chunks);
    QVERIFY2(frames >= minFrames && frames <= maxFrames, qPrintable(QString::number(frames)));
}

// Faults the frame checksum cannot see: every reply still arrives as a good
// frame; those the fault picks carry other data, those it leaves are intact.
void TestSimControl::checksumBlindFaults_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("arrived"); // per reply: = intact, * changed, - not sent
    // The second number limits the fault to code 0x20, so only replies 2, 4 and 6 change;
    // drop-next f0 2 removes the two 0xF0 replies, 3 and 5.
    QTest::newRow("cancelling errors in live data only") << "fault cancel 100 20"
                                                         << "= * = * = *";
    QTest::newRow("cancelling errors in every reply") << "fault cancel 100"
                                                      << "* * * * * *";
    QTest::newRow("the next two serial replies lost") << "fault drop-next f0 2"
                                                      << "= = - = - =";
    QTest::newRow("off again") << "fault cancel 100;fault drop-next f0 9;fault off"
                               << "= = = = = =";
}

void TestSimControl::checksumBlindFaults()
{
    QFETCH(QString, fault);
    QFETCH(QString, arrived);
    Control control;
    QCOMPARE(control.run(fault), QStringLiteral("ok"));
    const QVector<valvora::Packet> replies = {
        makePacket(0x10, QByteArray::fromHex("0105ec040000")),
        makePacket(0x20, QByteArray::fromHex("0c4e008000ef0a7a0aef044c044c2e00")),
        makePacket(0xF0, QByteArray::fromHex("0123456789abcdef")),
        makePacket(0x20, QByteArray::fromHex("0c4e008000ef0a7a0aef044c044c2e00")),
        makePacket(0xF0, QByteArray::fromHex("0123456789abcdef")),
        makePacket(0x20, QByteArray::fromHex("0c4e008000ef0a7a0aef044c044c2e00")),
    };
    QStringList got;
    for (const valvora::Packet &reply : replies) {
        // Every reply is shaped at time 0; an empty result means the reply was not sent.
        const QVector<OutputChunk> chunks = control.line.shape({reply}, 0);
        if (chunks.isEmpty()) {
            got << "-";
            continue;
        }
        QCOMPARE(goodFrames(chunks), 1);
        const QByteArray sent = chunks.first().bytes;
        const QByteArray original = encodeFrame(valvora::replyLead, reply);
        QCOMPARE(sent.left(3), original.left(3)); // lead, code and length kept
        int changed = 0;
        for (int i = 3; i < sent.size(); ++i)
            changed += sent[i] != original[i];
        // Exactly two bytes differ, yet goodFrames above still counted the frame, so the changes
        // escape the check.
        QVERIFY(changed == 0 || changed == 2);
        got << (changed ? "*" : "=");
    }
    QCOMPARE(got.join(' '), arrived);
}

void TestSimControl::noiseKeepsRepliesReceivable()
{
    LineShaper line(7);
    line.settings().noiseBytes = 16;
    const QVector<OutputChunk> chunks = line.shape(identReplies(50), 0);
    QCOMPARE(chunks.size(), 50); // one per reply, its noise in front
    QByteArray bytes;
    for (const OutputChunk &c : chunks) {
        // Sixteen noise bytes, then the four-byte reply.
        QCOMPARE(c.bytes.size(), 16 + 4);
        bytes += c.bytes;
    }
    QCOMPARE(bytes.size(), 50 * (16 + 4));
    // The only lead bytes are those of the replies.
    QCOMPARE(bytes.count(char(valvora::replyLead)), 50);
    QCOMPARE(goodFrames(chunks), 50);
}

void TestSimControl::timing()
{
    LineShaper line;
    line.settings().delayMs = 40;
    // The 40 ms delay is added to the request end of 1000.25, giving 1040.25 for both replies.
    QVector<OutputChunk> chunks = line.shape(identReplies(2), 1000.25);
    QCOMPARE(chunks.size(), 2);
    for (const OutputChunk &c : chunks) {
        QCOMPARE(c.atMs, 1040.25); // the request's fractional end is kept
        QCOMPARE(c.bytes.toHex(), QByteArray("060000fa"));
    }

    line.settings().bytewise = true;
    line.settings().byteGapMs = 3;
    // Bytewise output splits the reply into four one-byte chunks at 1040, 1043, 1046 and 1049 ms,
    // still after the delay.
    chunks = line.shape(identReplies(1), 1000);
    QCOMPARE(chunks.size(), 4);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(chunks[i].atMs, 1040.0 + 3 * i);
        QCOMPARE(chunks[i].bytes.size(), 1);
    }
    // No replies give no chunks, whatever the settings.
    QVERIFY(line.shape({}, 0).isEmpty());
}

void TestSimControl::adapterHoldsShortReplies_data()
{
    QTest::addColumn<int>("timerMs");
    QTest::addColumn<QString>("pieces");   // "<bytes>@<ms the line starts them>", in order
    QTest::addColumn<QString>("releases"); // "<ms>:<bytes>" as the program gets them

    // 57600 baud: a byte every 0.1736 ms, complete at the end of its time.
    QTest::newRow("no adapter") << 0 << "3@0"
                                << "0.17:1 0.35:1 0.52:1";
    QTest::newRow("a live-data reply waits for the timer") << 16 << "20@0"
                                                           << "16.17:20";
    QTest::newRow("the timer counts from the first held byte") << 16 << "20@0 20@10"
                                                               << "16.17:40";
    // 62 bytes are complete at 62 x 0.1736 = 10.76 ms and fill a packet, which leaves at once; the
    // 63rd is complete at 10.94 ms and starts a new 16 ms timer, so the last 18 leave at 26.94.
    QTest::newRow("62 bytes leave at once, the rest waits") << 16 << "80@0"
                                                            << "10.76:62 26.94:18";
    QTest::newRow("two full packets, then the tail") << 16 << "130@0"
                                                     << "10.76:62 21.53:62 37.70:6";
    QTest::newRow("the timer at 1 ms") << 1 << "4@0"
                                       << "1.17:4";
    // The first byte is complete at 0.17, so the timer ends at 1.17 ms, when 6 bytes have arrived;
    // the 7th is complete at 1.215, so the next release is at 2.22.
    QTest::newRow("a timer sends only what came by its end") << 1 << "20@0"
                                                             << "1.17:6 2.22:6 3.26:6 4.30:2";
}

void TestSimControl::adapterHoldsShortReplies()
{
    QFETCH(int, timerMs);
    QFETCH(QString, pieces);
    QFETCH(QString, releases);
    // The time one byte takes on the line, about 0.1736 ms.
    constexpr double byteMs = 1.0 / lineBytesPerMs;
    AdapterBuffer adapter;
    adapter.setTimerMs(timerMs);
    QByteArray sent;
    QByteArray got;
    QStringList events;
    auto releaseUntil = [&](double untilMs) {
        // Releases everything due by untilMs, in time order, before the next piece arrives, so the
        // buffer sees events in the order the line makes them.
        while (!adapter.isEmpty() && adapter.nextReleaseMs() <= untilMs) {
            const double at = adapter.nextReleaseMs();
            // Nothing leaves before its time.
            QVERIFY(adapter.release(at - 0.01).isEmpty());
            const QByteArray out = adapter.release(at);
            QVERIFY(!out.isEmpty());
            // No single release is larger than one adapter packet.
            QVERIFY(out.size() <= AdapterBuffer::packetBytes);
            got += out;
            events << QStringLiteral("%1:%2").arg(at, 0, 'f', 2).arg(out.size());
        }
    };
    for (const QString &piece : pieces.split(QLatin1Char(' '))) {
        const int count = piece.section(QLatin1Char('@'), 0, 0).toInt();
        const double startMs = piece.section(QLatin1Char('@'), 1).toDouble();
        releaseUntil(startMs);
        QByteArray bytes;
        for (int i = 0; i < count; ++i)
            bytes.append(char(sent.size() + i));
        sent += bytes;
        // The buffer is given the time the first byte is complete and the time per byte, so a
        // piece that starts at 0 has its first byte at 0.17 ms.
        adapter.receive(bytes, startMs + byteMs, byteMs);
    }
    // A time far beyond every piece drains whatever is still held.
    releaseUntil(1e9);
    QCOMPARE(events.join(QLatin1Char(' ')), releases);
    QCOMPARE(got, sent); // every byte, in order
}

QTEST_GUILESS_MAIN(TestSimControl)
#include "tst_sim_control.moc"
