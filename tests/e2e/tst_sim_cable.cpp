// The virtual cable as the program meets it: the real executable on a
// pseudo-terminal, reached through a serial port and its control socket.

#include "firmwareupdate.h"
#include "frame.h"
#include "silentport.h"
#include "virtualcable.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopedPointer>
#include <QSerialPort>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <sys/stat.h>
#include <unistd.h>

using namespace valvora;

using valvora::Packet;

namespace
{

constexpr int replyTimeoutMs = 10000;

// The program's side of the line, reduced to what these tests need.
class Port
{
  public:
    // Opens at construction; a failed open leaves isOpen() false instead of throwing, so each test
    // checks isOpen() before sending.
    explicit Port(const QString &path)
    {
        port_.setPortName(path);
        port_.setBaudRate(QSerialPort::Baud57600);
        open_ = port_.open(QIODevice::ReadWrite);
    }
    bool isOpen() const { return open_; }
    QSerialPort &serial() { return port_; }

    void sendRaw(const QByteArray &bytes)
    {
        port_.write(bytes);
        // Blocks until the bytes are handed on or replyTimeoutMs passes, so a request is on the
        // line before the caller goes on, for example before it queries the cable's log.
        port_.waitForBytesWritten(replyTimeoutMs);
    }
    void send(quint8 code, const QByteArray &data = {})
    {
        // Wraps the data in a request frame under requestLead; an empty `data` gives a frame with
        // length zero, as the identification and status requests use.
        sendRaw(valvora::encodeFrame(valvora::requestLead, code,
                                     reinterpret_cast<const quint8 *>(data.constData()),
                                     data.size()));
    }
    // Replies received until `count` have come or the time is up.
    QList<Packet> receive(int count)
    {
        QElapsedTimer timer;
        timer.start();
        // The whole call is bounded by replyTimeoutMs in total, not per reply; it returns early as
        // soon as `count` replies are held.
        while (replies_.size() < count && timer.elapsed() < replyTimeoutMs) {
            if (port_.bytesAvailable() == 0)
                port_.waitForReadyRead(int(replyTimeoutMs - timer.elapsed()));
            Packet p;
            // reader_ lives across calls, so a frame split over two reads can be completed on a
            // later pass; each finished frame fills p and the lambda copies it into replies_.
            reader_.feed(port_.readAll(), p, [&] { replies_.append(p); });
        }
        // Replies beyond `count` stay in replies_ for the next receive(); if fewer came, the list
        // returned is shorter and the tests catch that by comparing its size.
        const QList<Packet> out = replies_.mid(0, count);
        replies_ = replies_.mid(count);
        return out;
    }

  private:
    QSerialPort port_;
    bool open_ = false;
    // Built with replyLead, while send() frames with requestLead, so this reader parses the
    // cable's replies rather than the program's own requests.
    valvora::FrameReader reader_{valvora::replyLead};
    QList<Packet> replies_;
};

QByteArray dataOf(const Packet &p)
{
    // Only the first p.len bytes are taken, so a reply with length 0 gives an empty array whatever
    // p.data holds beyond it.
    return QByteArray(reinterpret_cast<const char *>(p.data.data()), p.len);
}

// Cables started while it lives write their trace into `folder`.
class TraceVariable
{
  public:
    explicit TraceVariable(const QString &folder)
    {
        // The variable is set in this process's environment for the object's lifetime; the
        // destructor removes it, so cables created after the object is gone run without a trace.
        qputenv("VALVORA_CABLE_TRACE", folder.toLocal8Bit());
    }
    ~TraceVariable() { qunsetenv("VALVORA_CABLE_TRACE"); }
    TraceVariable(const TraceVariable &) = delete;
    TraceVariable &operator=(const TraceVariable &) = delete;
};

QByteArray requestHex(quint8 code, const QByteArray &data = {})
{
    // Hex text of the same encoding send() uses, so it can be matched against the frames written
    // in a trace file.
    return valvora::encodeFrame(valvora::requestLead, code,
                                reinterpret_cast<const quint8 *>(data.constData()), data.size())
        .toHex();
}

} // namespace

class TestSimCable : public QObject
{
    Q_OBJECT
  private slots:
    // QSignalSpy in unplugAndReplug needs the argument type of errorOccurred registered as a
    // metatype before it can record that signal.
    void initTestCase() { qRegisterMetaType<QSerialPort::SerialPortError>(); }
    void identifiesAndLogsRequests();
    void controlChangesStatus();
    void ignoresBadInput();
    void throttleFaultsFromTheCommandLine();
    void unplugAndReplug();
    void stopRemovesLink();
    void silentPortNeverAnswers();
    void firmwareKeptNextToTheLink();
    void makeUpdateTool();
    void tracesRequestsPerCable();
    void defaultLinkFolderIsPrivate_data();
    void defaultLinkFolderIsPrivate();
};

void TestSimCable::identifiesAndLogsRequests()
{
    // The serial given here is what the 0xF0 request must return as its reply data.
    VirtualCable cable({QStringLiteral("--serial"), QStringLiteral("a1b2c3d4e5f60718")});
    QVERIFY2(cable.isReady(), qPrintable(cable.errorString()));
    QVERIFY(QFileInfo(cable.linkPath()).isSymLink());
    Port port(cable.linkPath());
    QVERIFY(port.isOpen());

    port.send(0x00);
    port.send(0xF0);
    const QList<Packet> replies = port.receive(2);
    QCOMPARE(replies.size(), 2);
    QCOMPARE(replies[0].cmd, quint8(0x00));
    QCOMPARE(replies[0].len, quint8(0));
    QCOMPARE(replies[1].cmd, quint8(0xF0));
    QCOMPARE(dataOf(replies[1]), QByteArray::fromHex("a1b2c3d4e5f60718"));

    const QList<VirtualCable::Request> log = cable.requests();
    QCOMPARE(log.size(), 2);
    QCOMPARE(log[0].code, quint8(0x00));
    QCOMPARE(log[1].code, quint8(0xF0));
    // Log times may be equal for requests sent close together, so only their order is asserted.
    QVERIFY(log[0].ms <= log[1].ms);
    // After clearLog() succeeds, the log starts again from empty.
    QVERIFY(cable.clearLog());
    QVERIFY(cable.requests().isEmpty());
}

void TestSimCable::controlChangesStatus()
{
    VirtualCable cable({QStringLiteral("--no-pacing")});
    QVERIFY2(cable.isReady(), qPrintable(cable.errorString()));
    Port port(cable.linkPath());
    QVERIFY(port.isOpen());

    port.send(0x10);
    QList<Packet> replies = port.receive(1);
    QCOMPARE(replies.size(), 1);
    QCOMPARE(dataOf(replies[0]).toHex(), QByteArray("0105ec040000"));

    QCOMPARE(cable.command(QStringLiteral("etm unplug")), QStringLiteral("ok"));
    QCOMPARE(cable.command(QStringLiteral("battery 1180")), QStringLiteral("ok"));
    QCOMPARE(cable.command(QStringLiteral("sd fault")), QStringLiteral("ok"));
    QCOMPARE(cable.command(QStringLiteral("cabletype obd")), QStringLiteral("ok"));
    // A value that is not a number is answered with an "error " prefix; the four commands before
    // it still show in the next status reply.
    QVERIFY(cable.command(QStringLiteral("battery lots")).startsWith(QLatin1String("error ")));
    port.send(0x10);
    replies = port.receive(1);
    QCOMPARE(replies.size(), 1);
    // OBD cable, no ETM, card fault, 11.80 V, no fault word without an ETM.
    QCOMPARE(dataOf(replies[0]).toHex(), QByteArray("020c9c040000"));
    QVERIFY(cable.command(QStringLiteral("state")).contains(QLatin1String("etm=unplugged")));
}

void TestSimCable::throttleFaultsFromTheCommandLine()
{
    VirtualCable cable({QStringLiteral("--no-pacing"), QStringLiteral("--throttle-fault"),
                        QStringLiteral("motor open"), QStringLiteral("--throttle-fault"),
                        QStringLiteral("drift 300")});
    QVERIFY2(cable.isReady(), qPrintable(cable.errorString()));
    // Both faults given by the repeated --throttle-fault option are reported together, in the
    // cable's order rather than the order on the command line.
    QCOMPARE(cable.command(QStringLiteral("throttle")), QStringLiteral("ok drift 300, motor open"));
    Port port(cable.linkPath());
    QVERIFY(port.isOpen());
    port.send(0x01, QByteArray::fromHex("2003")); // 80 %
    port.send(0x20);
    const QList<Packet> replies = port.receive(1);
    QCOMPARE(replies.size(), 1);
    const QByteArray live = dataOf(replies[0]);
    QCOMPARE(live.left(2).toHex(), QByteArray("0000")); // no current through an open motor
    // TPS1 and TPS2 are big-endian 16-bit values at byte offsets 6 and 8 of the live-data reply.
    const int tps1 = qFromBigEndian<quint16>(live.constData() + 6);
    const int tps2 = qFromBigEndian<quint16>(live.constData() + 8);
    // The raw difference scaled by 0.3 must lie within 3 of 336; a difference of 1120, for
    // example, gives exactly 336.
    QVERIFY2(qAbs((tps2 - tps1) * 0.3 - 336) < 3, qPrintable(QString::number(tps2 - tps1)));

    // An unknown fault word keeps the cable from starting at all.
    VirtualCable refused({QStringLiteral("--throttle-fault"), QStringLiteral("motor melted")});
    QVERIFY(!refused.isReady());
}

void TestSimCable::ignoresBadInput()
{
    VirtualCable cable({QStringLiteral("--no-pacing")});
    QVERIFY2(cable.isReady(), qPrintable(cable.errorString()));
    Port port(cable.linkPath());
    QVERIFY(port.isOpen());

    QByteArray junk = QByteArray::fromHex("0102"); // line noise
    junk += QByteArray::fromHex("e0000021");       // identification, bad checksum
    junk += valvora::encodeFrame(valvora::requestLead, 0x7F, nullptr, 0); // unknown code
    junk += QByteArray::fromHex("e010fa");                                // a length beyond 128
    port.sendRaw(junk);
    // A known code with a length it does not take is logged but not answered.
    port.send(0x10, QByteArray(3, '\0')); // a known code with a wrong length
    port.send(0xF0);
    // Only 0xF0 is answered. Noise, the bad checksum and the over-long length are dropped before
    // the log; 0x7F and the short 0x10 are logged with no reply, so log.size() is 3.
    const QList<Packet> replies = port.receive(1);
    QCOMPARE(replies.size(), 1);
    QCOMPARE(replies[0].cmd, quint8(0xF0));

    const QList<VirtualCable::Request> log = cable.requests();
    QCOMPARE(log.size(), 3);
    QCOMPARE(log[0].code, quint8(0x7F));
    QCOMPARE(log[1].code, quint8(0x10));
    QCOMPARE(log[1].data, QByteArray(3, '\0'));
    QCOMPARE(log[2].code, quint8(0xF0));
    QVERIFY(cable.isRunning());
}

void TestSimCable::unplugAndReplug()
{
    VirtualCable cable({QStringLiteral("--no-pacing")});
    QVERIFY2(cable.isReady(), qPrintable(cable.errorString()));
    {
        Port port(cable.linkPath());
        QVERIFY(port.isOpen());
        // The spy is made before the unplug so an error emitted during the hang-up is not missed.
        QSignalSpy errors(&port.serial(), &QSerialPort::errorOccurred);
        QCOMPARE(cable.command(QStringLiteral("unplug")), QStringLiteral("ok"));
        QVERIFY(!QFileInfo::exists(cable.linkPath()));
        QVERIFY(!QFileInfo(cable.linkPath()).isSymLink());
        // The program's port sees the hang-up as an error.
        QVERIFY(errors.wait(replyTimeoutMs));
        QVERIFY(cable.command(QStringLiteral("state")).contains(QLatin1String("link=down")));
    }
    QCOMPARE(cable.command(QStringLiteral("replug")), QStringLiteral("ok"));
    QVERIFY(QFileInfo(cable.linkPath()).isSymLink());
    Port port(cable.linkPath());
    QVERIFY(port.isOpen());
    port.send(0x00);
    const QList<Packet> replies = port.receive(1);
    QCOMPARE(replies.size(), 1);
    QCOMPARE(replies[0].cmd, quint8(0x00));
}

void TestSimCable::stopRemovesLink()
{
    VirtualCable cable;
    QVERIFY2(cable.isReady(), qPrintable(cable.errorString()));
    QVERIFY(QFileInfo(cable.linkPath()).isSymLink());
    QVERIFY(QFileInfo::exists(cable.controlPath()));
    // stop() removes both the link and the control socket; after it, a command gets an empty
    // answer instead of an error text.
    QVERIFY(cable.stop());
    QVERIFY(!QFileInfo(cable.linkPath()).isSymLink());
    QVERIFY(!QFileInfo::exists(cable.controlPath()));
    QVERIFY(cable.command(QStringLiteral("state")).isEmpty());
}

void TestSimCable::silentPortNeverAnswers()
{
    VirtualCable cable({QStringLiteral("--no-pacing")});
    QVERIFY2(cable.isReady(), qPrintable(cable.errorString()));
    // The silent port is given a name inside the cable's own directory, next to the cable's link.
    SilentPort silent(cable.directory() + QStringLiteral("/silent0"));
    QVERIFY2(silent.isOpen(), qPrintable(silent.errorString()));

    Port quiet(silent.linkPath());
    QVERIFY(quiet.isOpen());
    quiet.send(0x00);
    // The real cable answers within the same wait that the silent port gets.
    Port port(cable.linkPath());
    port.send(0x00);
    QCOMPARE(port.receive(1).size(), 1);
    // Polls until the silent port has received exactly the one 0x00 request frame; it never
    // answers, so `quiet` stays empty.
    QTRY_COMPARE(silent.received(), QByteArray::fromHex("e0000020"));
    QCOMPARE(quiet.serial().bytesAvailable(), qint64(0));

    silent.close();
    // Closing the silent port removes its link.
    QVERIFY(!QFileInfo(silent.linkPath()).isSymLink());
}

void TestSimCable::firmwareKeptNextToTheLink()
{
    VirtualCable cable({QStringLiteral("--reask-every"), QStringLiteral("3")});
    QVERIFY2(cable.isReady(), qPrintable(cable.errorString()));
    Port port(cable.linkPath());
    QVERIFY(port.isOpen());
    // 300 bytes: two pages, the second filled up with repetitions of the last block.
    QByteArray payload(300, '\0');
    for (int i = 0; i < payload.size(); ++i)
        payload[i] = char(i * 7);
    // Arguments 3 and 4 become the firmware version that the cable later reports as 3.4.
    const QByteArray file = valvora::sim::makeUpdateFile(payload, 3, 4);

    port.send(0x0B);
    port.send(0x0C);
    // The first 8 bytes of the file go as the header, so the data blocks below start at offset 8.
    port.send(0x0E, file.left(8));
    QList<Packet> replies = port.receive(3);
    QCOMPARE(replies.size(), 3);
    // Only the second and third replies are checked; the reply to 0x0B is just counted.
    QCOMPARE(dataOf(replies[1]).toHex(), QByteArray("00010002"));
    QCOMPARE(dataOf(replies[2]).toHex(), QByteArray("01"));

    // Three leading bytes (page at 0, index at 2, byte 1 left zero) and 64 data bytes.
    QByteArray block(67, '\0');
    int pos = 8;
    QList<quint8> answers;
    for (int page = 0; page < 2; ++page) {
        for (int index = 0; index < 4;) {
            // Past the end of the file nothing is copied, so the block keeps the previous block's
            // data; a short last chunk overwrites only its own length and leaves the rest of the
            // old block.
            if (pos < file.size()) {
                const QByteArray chunk = file.mid(pos, 64);
                block.replace(3, chunk.size(), chunk);
            }
            block[0] = char(page);
            block[2] = char(index);
            port.send(0x0F, block);
            replies = port.receive(1);
            QCOMPARE(replies.size(), 1);
            answers.append(replies[0].data[0]);
            // 0x00 asks for the block again, so pos and index stay where they are.
            if (replies[0].data[0] == 0x00)
                continue; // the same block once more
            pos += 64;
            ++index;
        }
    }
    // With --reask-every 3, every third block sent is refused once and sent again (the 3rd and 7th
    // sends); 0x01 answers the fourth block of each page.
    QCOMPARE(answers, (QList<quint8>{0x10, 0x10, 0x00, 0x10, 0x01, 0x10, 0x00, 0x10, 0x10, 0x01}));
    port.send(0x0A);
    port.send(0x10); // answered again once update mode is left
    QCOMPARE(port.receive(1).size(), 1);

    QVERIFY(cable.command(QStringLiteral("update")).contains(QLatin1String("firmware=3.4")));
    // The cable keeps the whole update file, header included, beside its link under the
    // ".firmware" suffix.
    QFile kept(cable.linkPath() + QStringLiteral(".firmware"));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), file);
}

void TestSimCable::makeUpdateTool()
{
    QTemporaryDir dir;
    QFile payload(dir.filePath(QStringLiteral("payload.bin")));
    QVERIFY(payload.open(QIODevice::WriteOnly));
    payload.write(QByteArray(5000, '\x5a'));
    payload.close();
    const QString output = dir.filePath(QStringLiteral("fw.update"));

    QProcess tool;
    // The cable executable is run directly as a file tool here, not as a cable.
    tool.start(VirtualCable::executablePath(),
               {QStringLiteral("--make-update"), payload.fileName(), QStringLiteral("--fw-version"),
                QStringLiteral("2.10"), QStringLiteral("-o"), output});
    QVERIFY(tool.waitForFinished(replyTimeoutMs));
    QCOMPARE(tool.exitCode(), 0);
    QFile made(output);
    QVERIFY(made.open(QIODevice::ReadOnly));
    const QByteArray file = made.readAll();
    const auto header = valvora::sim::checkUpdateFile(file);
    QVERIFY(header);
    QCOMPARE(header->version(), QStringLiteral("2.10"));
    // The payload follows an 8-byte header unchanged.
    QCOMPARE(file.mid(8), QByteArray(5000, '\x5a'));

    // Without a version it refuses and writes nothing.
    tool.start(VirtualCable::executablePath(),
               {QStringLiteral("--make-update"), payload.fileName(), QStringLiteral("-o"),
                dir.filePath(QStringLiteral("other.update"))});
    QVERIFY(tool.waitForFinished(replyTimeoutMs));
    // Exit code 1 for the refusal, and no output file at all.
    QCOMPARE(tool.exitCode(), 1);
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("other.update"))));
}

void TestSimCable::tracesRequestsPerCable()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The traces folder does not exist yet when the cables start.
    const QString folder = dir.filePath(QStringLiteral("traces")); // the cable creates it
    // Held by pointer so the two cables outlive the block below, while the trace variable is set
    // only inside it; `untraced` starts after the variable is gone.
    QScopedPointer<VirtualCable> first, second;
    {
        TraceVariable trace(folder);
        first.reset(new VirtualCable({QStringLiteral("--no-pacing")}));
        second.reset(new VirtualCable({QStringLiteral("--no-pacing")}));
    }
    VirtualCable untraced({QStringLiteral("--no-pacing")});
    QVERIFY2(first->isReady(), qPrintable(first->errorString()));
    QVERIFY2(second->isReady(), qPrintable(second->errorString()));
    QVERIFY2(untraced.isReady(), qPrintable(untraced.errorString()));

    // A file number beyond the card's count: no answer, but a frame with data.
    const QByteArray fileInfo = QByteArray::fromHex("090004");
    Port port(first->linkPath());
    QVERIFY(port.isOpen());
    port.send(0x00);
    // Six bytes that form no frame: two of noise and the four of the frame whose checksum fails.
    port.sendRaw(QByteArray::fromHex("0102e0000021")); // noise, then a bad checksum
    port.send(0x31, fileInfo);
    port.send(0xF0);
    // 0x00 and 0xF0 are answered; 0x31 with a file number beyond the count gets no reply but is
    // still traced.
    QCOMPARE(port.receive(2).size(), 2);
    Port other(second->linkPath());
    QVERIFY(other.isOpen());
    other.send(0x10);
    QCOMPARE(other.receive(1).size(), 1);
    Port quiet(untraced.linkPath());
    QVERIFY(quiet.isOpen());
    quiet.send(0x10);
    QCOMPARE(quiet.receive(1).size(), 1);

    // One file per traced cable, in the order they started.
    const QStringList files =
        QDir(folder).entryList({QStringLiteral("*.trace")}, QDir::Files, QDir::Name);
    QCOMPARE(files.size(), 2);
    QList<QByteArrayList> traces;
    for (const QString &name : files) {
        QFile file(QDir(folder).filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        traces.append(file.readAll().split('\n'));
        // The files end in a newline, so split() leaves an empty last element; removing it also
        // proves that the last line was terminated.
        QCOMPARE(traces.last().takeLast(), QByteArray()); // every line ends
    }
    // The first line records the cable's own arguments, with the link and --exit-on-eof added
    // ahead of the ones given.
    QCOMPARE(traces[0].first(), "# valvora-cable --link " + first->linkPath().toLocal8Bit() +
                                    " --exit-on-eof --no-pacing");
    QCOMPARE(traces[1].first(), "# valvora-cable --link " + second->linkPath().toLocal8Bit() +
                                    " --exit-on-eof --no-pacing");

    // The frames in order, each whole; the bytes that made none counted
    // after the frames of the read that brought them.
    QByteArrayList frames;
    int skipped = 0;
    qint64 lastMs = 0;
    for (const QByteArray &line : traces[0].mid(1)) {
        const QByteArrayList fields = line.split(' ');
        // Each line holds either a time and a frame in hex, or a time, "skipped" and a byte count.
        QVERIFY2(fields.size() == 2 || (fields.size() == 3 && fields[1] == "skipped"),
                 line.constData());
        bool good = false;
        const qint64 ms = fields[0].toLongLong(&good);
        // Times never go backwards within one trace.
        QVERIFY2(good && ms >= lastMs, line.constData());
        lastMs = ms;
        if (fields.size() == 3)
            skipped += fields[2].toInt();
        else
            frames.append(fields[1]);
    }
    QCOMPARE(frames,
             (QByteArrayList{requestHex(0x00), requestHex(0x31, fileInfo), requestHex(0xF0)}));
    // The two noise bytes plus the four bytes of the bad-checksum frame make 6.
    QCOMPARE(skipped, 6);
    QCOMPARE(traces[1].mid(1).size(), 1);
    QVERIFY2(traces[1][1].endsWith(' ' + requestHex(0x10)), traces[1][1].constData());
}

QTEST_GUILESS_MAIN(TestSimCable)
void TestSimCable::defaultLinkFolderIsPrivate_data()
{
    // "missing", "link" and "foreign" are handled by name; any other value is an octal mode for
    // the folder.
    QTest::addColumn<QString>("folder");  // how the default link's folder is found
    QTest::addColumn<QString>("refusal"); // empty: the cable serves there
    QTest::newRow("missing: made for the user alone") << "missing" << QString();
    QTest::newRow("the user's own") << "0700" << QString();
    QTest::newRow("open to others") << "0777"
                                    << "other users may write in it";
    QTest::newRow("writable by the group") << "0770"
                                           << "other users may write in it";
    QTest::newRow("another user's") << "foreign"
                                    << "owned by another user";
    QTest::newRow("a link to a folder") << "link"
                                        << "not a folder";
}

// Without --link the cable's link goes in a folder of its own: whoever else
// can change that folder could put his own pseudo-terminal in its place.
void TestSimCable::defaultLinkFolderIsPrivate()
{
    QFETCH(QString, folder);
    QFETCH(QString, refusal);
    QTemporaryDir runtime;
    const QString linkFolder = runtime.filePath(QStringLiteral("valvora"));
    if (folder == QLatin1String("link")) {
        QVERIFY(QDir(runtime.path()).mkdir(QStringLiteral("elsewhere")));
        QVERIFY(QFile::link(runtime.filePath(QStringLiteral("elsewhere")), linkFolder));
    } else if (folder != QLatin1String("missing")) {
        QVERIFY(QDir(runtime.path()).mkdir(QStringLiteral("valvora")));
        const bool foreign = folder == QLatin1String("foreign");
        // Parsed as octal, so "0770" gives group write permission; "foreign" gets 0700 and then a
        // different owner.
        const mode_t mode = foreign ? 0700 : mode_t(folder.toInt(nullptr, 8));
        QCOMPARE(::chmod(QFile::encodeName(linkFolder).constData(), mode), 0);
        // Changing the owner works only as root, so the row is skipped otherwise.
        if (foreign && ::chown(QFile::encodeName(linkFolder).constData(), 65534, 65534) != 0)
            QSKIP("giving a folder to another user takes root");
    }

    QProcess cable;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Points the default link folder at runtime/valvora inside a fresh temporary folder.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    cable.setProcessEnvironment(env);
    // --exit-on-eof makes the cable end when its standard input closes, which closeWriteChannel()
    // brings about below.
    cable.start(VirtualCable::executablePath(), {QStringLiteral("--exit-on-eof")});
    QVERIFY(cable.waitForStarted(replyTimeoutMs));
    const QString link = linkFolder + QStringLiteral("/cable0");
    if (refusal.isEmpty()) {
        QByteArray out;
        // Output is appended on each poll, because readAllStandardOutput() drains what it returns.
        QTRY_VERIFY_WITH_TIMEOUT((out += cable.readAllStandardOutput()).contains("ready on"),
                                 replyTimeoutMs);
        QVERIFY(QFileInfo(link).isSymLink());
        // Masking with 0x0077 keeps only the group and other bits; none may be set, including on
        // the folder the cable made itself.
        QCOMPARE(QFileInfo(linkFolder).permissions() & 0x0077, QFileDevice::Permissions());
        cable.closeWriteChannel();
        QVERIFY(cable.waitForFinished(replyTimeoutMs));
        return;
    }
    QVERIFY(cable.waitForFinished(replyTimeoutMs));
    QCOMPARE(cable.exitCode(), 1);
    const QString err = QString::fromLocal8Bit(cable.readAllStandardError());
    // The refusal is printed as the folder path, a colon, a space and the reason.
    QVERIFY2(err.contains(linkFolder + QStringLiteral(": ") + refusal), qPrintable(err));
    QVERIFY(!QFileInfo(link).isSymLink());
    // Through a linked folder nothing is made at its target either.
    QVERIFY(!QFileInfo::exists(runtime.filePath(QStringLiteral("elsewhere/cable0"))));
}

#include "tst_sim_cable.moc"
