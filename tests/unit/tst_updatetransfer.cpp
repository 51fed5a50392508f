/*
 * Drives the firmware update transfer's state machine one step at a time against a simulated
 * cable. First the transfer asks for two size factors and refuses files larger than their product
 * plus the 8-byte header. It then sends the header, waits for a nonzero answer and for the user's
 * press, and sends the body as 67-byte frames: a little-endian page index, a block index and 64
 * bytes. Rig binds the transfer to its own status fields, which the transfer reads and clears, and
 * to callbacks that record everything it emits. blockAnswered() acts on a block answer at once,
 * while step() advances on ticks, and the tests check that the two paths send the same frames.
 */
#include "commands.h"
#include "firmwaretransfer.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <QtTest>

#include <functional>

using namespace valvora;

using namespace std::chrono_literals;
using State = FirmwareTransfer::State;

namespace
{

// One command as the send callback received it, kept in order in Rig::sent.
struct Sent {
    quint8 cmd;
    QByteArray data;
};

// A body of `size` bytes in which no byte is zero, so zero padding shows.
QByteArray body(int size, quint32 seed = 7)
{
    // A fixed seed gives the same bytes each time, so two Rigs built from body(n) carry identical
    // files.
    QRandomGenerator rng(seed);
    QByteArray bytes(size, '\0');
    for (char &b : bytes)
        b = char(1 + rng.bounded(255));
    return bytes;
}

// Exactly the 8 bytes that the header command carries.
const QByteArray headerBytes = QByteArrayLiteral("HDR-0123");

// The transfer with its inputs and a record of everything it did, over an
// in-memory file.
struct Rig {
    // Factors the cable reports; the size check waits while either one is zero.
    quint16 factor1 = 0;
    quint16 factor2 = 0;
    // Zero rejects the header and any other value accepts it; the transfer writes noAnswer here
    // when it sends the header.
    qint16 headerStatus = 0;
    // Read after each block: blockTaken, pageComplete and blockAgain are acted on; any other value
    // leaves the transfer waiting.
    qint16 blockStatus = 0;
    // The user's press; the transfer clears it when it takes it, and also when the press comes
    // before the header is accepted.
    quint8 startRequested = 0;

    QList<Sent> sent;
    QList<std::chrono::milliseconds> intervals;
    QList<int> progressMax;
    QList<int> progress;
    QStringList messages;
    QList<bool> buttonStates;
    QList<bool> sendingStates;
    QStringList interruptions;
    QList<QPair<bool, QString>> bodyEnds;

    // These fields are declared before the transfer, so they exist when it is built on them; the
    // callbacks record sends, timer intervals, progress range and value, messages, button and
    // sending states, interruptions and body ends.
    FirmwareTransfer transfer{{factor1, factor2, headerStatus, blockStatus, startRequested},
                              {[this](quint8 cmd, const QByteArray &data) {
                                   sent.append({cmd, data});
                               },
                               [this](std::chrono::milliseconds ms) { intervals.append(ms); },
                               [this](int max) { progressMax.append(max); },
                               [this](int value) { progress.append(value); },
                               [this](const QString &text) { messages.append(text); },
                               [this](bool on) { buttonStates.append(on); },
                               [this](bool on) { sendingStates.append(on); },
                               [this](const QString &text) { interruptions.append(text); },
                               [this](bool succeeded, const QString &text) {
                                   bodyEnds.append({succeeded, text});
                               }}};
    // The file is given to the transfer only by restart(), so a test can swap or close it later.
    QBuffer file;

    explicit Rig(const QByteArray &content)
    {
        file.setData(content);
        file.open(QIODevice::ReadOnly);
        transfer.restart(&file);
    }

    int step()
    {
        transfer.step();
        // The state is returned as an int, to compare against int(State::...).
        return transfer.state();
    }

    QList<Sent> sentWith(quint8 cmd) const
    {
        QList<Sent> out;
        for (const Sent &s : sent)
            if (s.cmd == cmd)
                out.append(s);
        return out;
    }

    // Through the size check and the header, with the cable's default factors
    // and an accepted header, up to the wait for the user's press.
    void toAwaitStart(quint16 f1 = 256, quint16 f2 = 512)
    {
        // The first step asks for the factors; the answer arrives by setting the fields before the
        // next step.
        QCOMPARE(step(), int(State::checkSize));
        factor1 = f1;
        factor2 = f2;
        QCOMPARE(step(), int(State::sendHeader));
        QCOMPARE(step(), int(State::awaitHeaderAnswer));
        // Any nonzero status accepts the header; this sets 1.
        headerStatus = 1;
        QCOMPARE(step(), int(State::awaitStart));
    }

    // The user presses Update; the body starts at the next step.
    void press()
    {
        startRequested = 1;
        // The press is taken on this step, and the next step lays out the first block.
        QCOMPARE(step(), int(State::beginBody));
        QCOMPARE(step(), int(State::layOutBlock));
    }

    // Steps until the transfer finishes, answering each block the way
    // `cable` says (it sees the block and how often this block was sent).
    void runBody(const std::function<qint16(const QByteArray &block, int sending)> &cable)
    {
        // Counts how many times in a row the same frame went out, so a cable can answer a resend
        // differently.
        int sending = 0;
        QByteArray last;
        for (int guard = 0; guard < 100000 && transfer.state() != State::finished; ++guard) {
            step();
            // A status is set only when the transfer is waiting and has reset the field, so an
            // answer is never overwritten before it is used.
            if (transfer.state() == State::awaitBlockAnswer &&
                blockStatus == FirmwareTransfer::noAnswer) {
                const QByteArray block = sent.last().data;
                sending = block == last ? sending + 1 : 1;
                last = block;
                blockStatus = cable(block, sending);
            }
        }
    }
};

// The cable's pages as the progress bar counts them: four blocks each.
qint16 pageOfFour(const QByteArray &block, int)
{
    // Byte 2 is the block index; the fourth block (index 3) closes the page.
    return quint8(block.at(2)) % 4 == 3 ? FirmwareTransfer::pageComplete
                                        : FirmwareTransfer::blockTaken;
}

} // namespace

class TestUpdateTransfer : public QObject
{
    Q_OBJECT

  private slots:
    void asksFactorsThenWaitsForBoth_data();
    void asksFactorsThenWaitsForBoth();
    void sizeBound_data();
    void sizeBound();
    void header_data();
    void header();
    void headerAnswer_data();
    void headerAnswer();
    void bodyBlocks_data();
    void bodyBlocks();
    void blockAskedAgainIsIdentical_data();
    void blockAskedAgainIsIdentical();
    void ignoredBlockStatus_data();
    void ignoredBlockStatus();
    void headerOnlyFileSucceedsWithoutBlocks();
    void waitsForPressAndIgnoresPressDuringBody();
    void followsThePagesTheCableCloses();
    void stopsWhenItsFileIsClosed();
    void answerSendsTheNextBlockAtOnce_data();
    void answerSendsTheNextBlockAtOnce();
    void answeredTransferMatchesTheTickedOne();
    void earlyEndsAreTold_data();
    void earlyEndsAreTold();
    void restartReadsTheNewFileFromItsStart();
};

void TestUpdateTransfer::asksFactorsThenWaitsForBoth_data()
{
    QTest::addColumn<quint16>("f1");
    QTest::addColumn<quint16>("f2");
    QTest::newRow("none") << quint16(0) << quint16(0);
    QTest::newRow("first only") << quint16(256) << quint16(0);
    QTest::newRow("second only") << quint16(0) << quint16(512);
}

// Factors left from an earlier file are cleared before the new question, and
// the size check waits until the cable has reported both.
void TestUpdateTransfer::asksFactorsThenWaitsForBoth()
{
    QFETCH(quint16, f1);
    QFETCH(quint16, f2);
    // 8 header bytes plus 100 body bytes give the 108 checked below.
    Rig rig(headerBytes + body(100));
    // Stale factors from an earlier file must be cleared by the factor question.
    rig.factor1 = 99;
    rig.factor2 = 99;
    QCOMPARE(rig.step(), int(State::checkSize));
    QCOMPARE(rig.transfer.updateFileSize(), 108);
    QCOMPARE(rig.factor1, quint16(0));
    QCOMPARE(rig.factor2, quint16(0));
    QCOMPARE(rig.sent.size(), 1);
    QCOMPARE(rig.sent[0].cmd, quint8(Cmd::updateSizeRequest));
    QCOMPARE(rig.sent[0].data, QByteArray());

    rig.factor1 = f1;
    rig.factor2 = f2;
    // With either factor still zero the transfer stays in checkSize and asks nothing more.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(rig.step(), int(State::checkSize));
    QCOMPARE(rig.sent.size(), 1);
    rig.factor1 = 256;
    rig.factor2 = 512;
    QCOMPARE(rig.step(), int(State::sendHeader));
    QVERIFY(rig.messages.isEmpty());
}

void TestUpdateTransfer::sizeBound_data()
{
    QTest::addColumn<quint16>("f1");
    QTest::addColumn<quint16>("f2");
    QTest::addColumn<int>("fileSize");
    QTest::addColumn<bool>("accepted");
    // 4 × 64 + 8 = 264 bytes is the largest accepted file; 265 is refused.
    QTest::newRow("exactly f1*f2+8") << quint16(4) << quint16(64) << 4 * 64 + 8 << true;
    QTest::newRow("one byte more") << quint16(4) << quint16(64) << 4 * 64 + 9 << false;
    QTest::newRow("header only, 1x1") << quint16(1) << quint16(1) << 8 << true;
    QTest::newRow("defaults, largest file") << quint16(256) << quint16(512) << 0x20000 << true;
    // 0xFFFF × 0xFFFF does not fit in 16 bits; the bound must still come out large enough for
    // 0x20000.
    QTest::newRow("product beyond 16 bits")
        << quint16(0xFFFF) << quint16(0xFFFF) << 0x20000 << true;
    // 2 × 64 + 8 = 136 bytes is far below 0x20000.
    QTest::newRow("small factors, large file") << quint16(2) << quint16(64) << 0x20000 << false;
}

void TestUpdateTransfer::sizeBound()
{
    QFETCH(quint16, f1);
    QFETCH(quint16, f2);
    QFETCH(int, fileSize);
    QFETCH(bool, accepted);
    Rig rig(headerBytes + body(fileSize - 8));
    rig.step();
    rig.factor1 = f1;
    rig.factor2 = f2;
    rig.step();
    if (accepted) {
        QCOMPARE(rig.transfer.state(), int(State::sendHeader));
        QVERIFY(rig.messages.isEmpty());
        return;
    }
    QCOMPARE(rig.transfer.state(), int(State::finished));
    // A refused size ends with the 0x02 message and enables neither timer nor button.
    QCOMPARE(rig.messages, QStringList{"Update error ! (0x02)"});
    for (int i = 0; i < 5; ++i)
        rig.step();
    // The size question is the only command sent.
    QCOMPARE(rig.sent.size(), 1); // the size question only: no header, no block
    QVERIFY(rig.intervals.isEmpty());
    QVERIFY(rig.buttonStates.isEmpty());
}

void TestUpdateTransfer::header_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("with body") << headerBytes + body(300) << headerBytes;
    QTest::newRow("exactly 8") << headerBytes << headerBytes;
    // A short file is padded with zeros to 8 bytes: "ABC" plus five zeros.
    QTest::newRow("shorter: missing bytes zero")
        << QByteArray("ABC") << QByteArray("ABC\0\0\0\0\0", 8);
    QTest::newRow("empty: all zero") << QByteArray() << QByteArray(8, '\0');
}

void TestUpdateTransfer::header()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, expected);
    Rig rig(content);
    rig.step();
    rig.factor1 = 256;
    rig.factor2 = 512;
    rig.step();
    // A leftover status must not count as the answer; sending the header resets it to noAnswer.
    rig.headerStatus = 42;
    QCOMPARE(rig.step(), int(State::awaitHeaderAnswer));
    QCOMPARE(rig.headerStatus, FirmwareTransfer::noAnswer);
    QCOMPARE(rig.sent.size(), 2);
    QCOMPARE(rig.sent[1].cmd, quint8(Cmd::updateHeaderRequest));
    QCOMPARE(rig.sent[1].data, expected);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(rig.step(), int(State::awaitHeaderAnswer));
    QCOMPARE(rig.sent.size(), 2);
}

void TestUpdateTransfer::headerAnswer_data()
{
    QTest::addColumn<qint16>("status");
    QTest::addColumn<int>("bodySize");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("progressMax");
    // The progress maximum is the body size divided by 256, rounded down: 1000 gives 3 and 255
    // gives 0; the reject row's −1 is never checked.
    QTest::newRow("0 rejects") << qint16(0) << 512 << false << -1;
    QTest::newRow("1 accepts") << qint16(1) << 512 << true << 2;
    QTest::newRow("0xFF reads -1, accepts") << qint16(-1) << 512 << true << 2;
    QTest::newRow("0x7F accepts") << qint16(0x7F) << 512 << true << 2;
    QTest::newRow("remainder dropped") << qint16(1) << 1000 << true << 3;
    QTest::newRow("body under a page") << qint16(1) << 255 << true << 0;
    QTest::newRow("no body") << qint16(1) << 0 << true << 0;
}

void TestUpdateTransfer::headerAnswer()
{
    QFETCH(qint16, status);
    QFETCH(int, bodySize);
    QFETCH(bool, accepted);
    QFETCH(int, progressMax);
    Rig rig(headerBytes + body(bodySize));
    rig.step();
    rig.factor1 = 256;
    rig.factor2 = 512;
    rig.step();
    rig.step();
    // Set before the header answer; acceptance must clear it rather than start the body.
    rig.startRequested = 1; // a press before the header was accepted does not count
    rig.headerStatus = status;
    rig.step();
    if (!accepted) {
        QCOMPARE(rig.transfer.state(), int(State::finished));
        QCOMPARE(rig.messages, QStringList{"Update error ! (0x03)"});
        QVERIFY(rig.buttonStates.isEmpty());
        for (int i = 0; i < 5; ++i)
            rig.step();
        // Only the size and header commands went out; no body starts.
        QCOMPARE(rig.sent.size(), 2);
        QVERIFY(rig.bodyEnds.isEmpty());
        return;
    }
    QCOMPARE(rig.transfer.state(), int(State::awaitStart));
    // The button is enabled once, on acceptance.
    QCOMPARE(rig.buttonStates, QList<bool>{true});
    QCOMPARE(rig.progressMax, QList<int>{progressMax});
    QCOMPARE(rig.startRequested, quint8(0));
    QVERIFY(rig.messages.isEmpty());
}

void TestUpdateTransfer::bodyBlocks_data()
{
    QTest::addColumn<int>("bodySize");
    QTest::newRow("one block") << 64;
    QTest::newRow("one page") << 256;
    QTest::newRow("two pages") << 512;
    QTest::newRow("short block inside a page") << 100;
    QTest::newRow("ends on a block inside the 3rd page") << 512 + 128;
    QTest::newRow("one byte into a page") << 256 + 1;
    // 0x20000 − 8 body bytes fill 512 pages, so the page index needs its high byte.
    QTest::newRow("largest file: page index past 255") << 0x20000 - 8;
}

// The body goes out in file order, 64 bytes a block, under the page index
// (little-endian) and the block index within the page; a page left open by
// the end of the file is filled with frames that repeat the last block's
// body. The cable here closes a page after four blocks.
void TestUpdateTransfer::bodyBlocks()
{
    QFETCH(int, bodySize);
    const QByteArray bodyBytes = body(bodySize);
    Rig rig(headerBytes + bodyBytes);
    rig.toAwaitStart();
    rig.press();
    rig.runBody(pageOfFour);

    // Pages are rounded up: 640 bytes give 3 pages and 12 frames, and 257 bytes give 2 pages.
    const int pages = (bodySize + 255) / 256;
    const QList<Sent> blocks = rig.sentWith(Cmd::updateBlockRequest);
    QCOMPARE(blocks.size(), pages * 4);
    QByteArray lastBody;
    for (int i = 0; i < blocks.size(); ++i) {
        const QByteArray &b = blocks[i].data;
        // 2 page bytes + 1 block byte + 64 body bytes.
        QCOMPARE(b.size(), 67);
        QCOMPARE(quint8(b[0]) | quint8(b[1]) << 8, i / 4);
        QCOMPARE(quint8(b[2]), quint8(i % 4));
        // Frame i carries the body from byte i × 64; a short last block is zero-padded, and frames
        // past the body repeat that padded block.
        const int offset = i * 64;
        if (offset < bodySize) {
            QByteArray expected = bodyBytes.mid(offset, 64);
            expected.append(QByteArray(64 - expected.size(), '\0'));
            QCOMPARE(b.mid(3), expected);
            lastBody = expected;
        } else {
            QCOMPARE(b.mid(3), lastBody);
        }
    }
    QCOMPARE(rig.messages, QStringList{"Update Successful !"});
    QCOMPARE(rig.buttonStates, (QList<bool>{true, false}));
    // One interval at the body's start and another at its end.
    QCOMPARE(rig.intervals, (QList<std::chrono::milliseconds>{5ms, 100ms}));
    // One progress report per closed page, ending at the page count.
    QCOMPARE(rig.progress.size(), pages);
    QCOMPARE(rig.progress.last(), pages);
    QCOMPARE(rig.transfer.updatePageIndex(), quint16(pages));
    // Nothing more after the end.
    const int sentCount = rig.sent.size();
    // Once finished, further steps send nothing.
    for (int i = 0; i < 5; ++i)
        rig.step();
    QCOMPARE(rig.sent.size(), sentCount);
}

void TestUpdateTransfer::blockAskedAgainIsIdentical_data()
{
    QTest::addColumn<int>("bodySize");
    QTest::addColumn<int>("askedAgain"); // index of the block the cable asks again, thrice
    QTest::newRow("first block") << 512 << 0;
    QTest::newRow("page-closing block") << 512 << 3;
    QTest::newRow("first of the second page") << 512 << 4;
    QTest::newRow("short last block") << 300 << 4;
    // 300 bytes give five data frames (the last holds 44 bytes) in two pages of four, so frame 6
    // is padding.
    QTest::newRow("padding frame") << 300 << 6;
}

void TestUpdateTransfer::blockAskedAgainIsIdentical()
{
    QFETCH(int, bodySize);
    QFETCH(int, askedAgain);
    const QByteArray bodyBytes = body(bodySize);

    Rig plain(headerBytes + bodyBytes);
    plain.toAwaitStart();
    plain.press();
    plain.runBody(pageOfFour);
    const QList<Sent> expected = plain.sentWith(Cmd::updateBlockRequest);

    Rig rig(headerBytes + bodyBytes);
    rig.toAwaitStart();
    rig.press();
    int blockNumber = -1;
    // A first sending starts a new frame; the chosen frame is refused on its first three sendings.
    rig.runBody([&](const QByteArray &block, int sending) -> qint16 {
        if (sending == 1)
            ++blockNumber;
        if (blockNumber == askedAgain && sending <= 3)
            return FirmwareTransfer::blockAgain;
        return pageOfFour(block, sending);
    });
    const QList<Sent> blocks = rig.sentWith(Cmd::updateBlockRequest);
    QCOMPARE(blocks.size(), expected.size() + 3);
    for (int i = 0; i < blocks.size(); ++i) {
        // The resent frame appears four times, and the frames after it shift by three. For
        // askedAgain 4, i = 5..7 maps to 4 and i = 8 maps to 5.
        const int original = i <= askedAgain ? i : std::max(askedAgain, i - 3);
        QCOMPARE(blocks[i].data, expected[original].data);
    }
    QCOMPARE(rig.messages, QStringList{"Update Successful !"});
}

void TestUpdateTransfer::ignoredBlockStatus_data()
{
    QTest::addColumn<qint16>("status");
    // Codes other than the three recognised ones; 0xFF and 0x80 arrive sign-extended.
    QTest::newRow("0xFF reads -1") << qint16(-1);
    QTest::newRow("0x02") << qint16(0x02);
    QTest::newRow("0x11") << qint16(0x11);
    QTest::newRow("0x7F") << qint16(0x7F);
    QTest::newRow("0x80 reads -128") << qint16(-128);
    QTest::newRow("no answer yet") << FirmwareTransfer::noAnswer;
}

void TestUpdateTransfer::ignoredBlockStatus()
{
    QFETCH(qint16, status);
    Rig rig(headerBytes + body(512));
    rig.toAwaitStart();
    rig.press();
    QCOMPARE(rig.step(), int(State::sendBlock));
    QCOMPARE(rig.step(), int(State::awaitBlockAnswer));
    rig.blockStatus = status;
    // An unrecognised status is neither consumed nor answered by a resend; the block index stays
    // 0.
    for (int i = 0; i < 10; ++i)
        QCOMPARE(rig.step(), int(State::awaitBlockAnswer));
    QCOMPARE(rig.sentWith(Cmd::updateBlockRequest).size(), 1);
    QCOMPARE(rig.transfer.updateBlockIndex(), quint16(0));

    rig.blockStatus = FirmwareTransfer::blockTaken;
    QCOMPARE(rig.step(), int(State::layOutBlock));
    QCOMPARE(rig.transfer.updateBlockIndex(), quint16(1));
}

// A header and no body: three steps after the press, and no block at all.
void TestUpdateTransfer::headerOnlyFileSucceedsWithoutBlocks()
{
    Rig rig(headerBytes);
    rig.toAwaitStart();
    for (int i = 0; i < 3; ++i)
        QCOMPARE(rig.step(), int(State::awaitStart));
    rig.startRequested = 1;
    QCOMPARE(rig.step(), int(State::beginBody));
    QCOMPARE(rig.step(), int(State::layOutBlock));
    // With no body, laying out the first block finishes the transfer.
    QCOMPARE(rig.step(), int(State::finished));
    QCOMPARE(rig.messages, QStringList{"Update Successful !"});
    QCOMPARE(rig.bodyEnds, (QList<QPair<bool, QString>>{{true, "Update Successful !"}}));
    QCOMPARE(rig.sentWith(Cmd::updateBlockRequest).size(), 0);
    QCOMPARE(rig.intervals, (QList<std::chrono::milliseconds>{5ms, 100ms}));
}

void TestUpdateTransfer::waitsForPressAndIgnoresPressDuringBody()
{
    Rig rig(headerBytes + body(512));
    rig.toAwaitStart();
    QCOMPARE(rig.startRequested, quint8(0));
    rig.press();
    // press() checked the steps; this checks that taking the press cleared the flag.
    QCOMPARE(rig.startRequested, quint8(0));
    QCOMPARE(rig.step(), int(State::sendBlock));
    QCOMPARE(rig.step(), int(State::awaitBlockAnswer));
    // A press during the body changes nothing: the next frame goes out as usual.
    rig.startRequested = 1;
    rig.blockStatus = FirmwareTransfer::blockTaken;
    QCOMPARE(rig.step(), int(State::layOutBlock));
    QCOMPARE(rig.step(), int(State::sendBlock));
    QCOMPARE(rig.transfer.updateBlockIndex(), quint16(1));
    QCOMPARE(rig.transfer.updatePageIndex(), quint16(0));
    // Only the start interval so far; the end interval comes at finish.
    QCOMPARE(rig.intervals, QList<std::chrono::milliseconds>{5ms});
}

// The cable, not the progress bar's idea of a page, decides where a page ends.
void TestUpdateTransfer::followsThePagesTheCableCloses()
{
    const QByteArray bodyBytes = body(64 * 5);
    Rig rig(headerBytes + bodyBytes);
    rig.toAwaitStart();
    rig.press();
    rig.runBody([](const QByteArray &block, int) -> qint16 {
        // This cable closes pages after two blocks, not four.
        return quint8(block[2]) == 1 ? FirmwareTransfer::pageComplete
                                     : FirmwareTransfer::blockTaken;
    });
    const QList<Sent> blocks = rig.sentWith(Cmd::updateBlockRequest);
    // Pages of two blocks: (0,0) (0,1) (1,0) (1,1) (2,0) and one padding (2,1).
    QCOMPARE(blocks.size(), 6);
    const int expectPage[] = {0, 0, 1, 1, 2, 2};
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(int(quint8(blocks[i].data[0])), expectPage[i]);
        QCOMPARE(int(quint8(blocks[i].data[2])), i % 2);
    }
    QCOMPARE(blocks[5].data.mid(3), blocks[4].data.mid(3));
    // Three pages closed, so progress reaches 3 although 320 bytes are under two 256-byte pages.
    QCOMPARE(rig.progress, (QList<int>{1, 2, 3}));
    QCOMPARE(rig.messages, QStringList{"Update Successful !"});
    QCOMPARE(rig.bodyEnds, (QList<QPair<bool, QString>>{{true, "Update Successful !"}}));
}

// A file closed under a running transfer (another choice in the dialog, or
// a cancelled one) must not let the rest of the body count as sent.
void TestUpdateTransfer::stopsWhenItsFileIsClosed()
{
    Rig rig(headerBytes + body(1024));
    rig.toAwaitStart();
    rig.press();
    QCOMPARE(rig.step(), int(State::sendBlock));
    QCOMPARE(rig.step(), int(State::awaitBlockAnswer));
    // Closing the file finishes the transfer at once, with no step in between.
    rig.file.close();
    QCOMPARE(rig.transfer.state(), int(State::finished));
    rig.blockStatus = FirmwareTransfer::blockTaken;
    const int sentCount = rig.sent.size();
    for (int i = 0; i < 10; ++i)
        rig.step();
    QCOMPARE(rig.sent.size(), sentCount);
    // The end is reported as an interruption, not as a message.
    QVERIFY(rig.messages.isEmpty());
    QCOMPARE(rig.interruptions,
             QStringList{FirmwareTransfer::interruptionText(FirmwareTransfer::Stop::fileClosed)});
    QCOMPARE(rig.sendingStates, (QList<bool>{true, false}));
}

void TestUpdateTransfer::answerSendsTheNextBlockAtOnce_data()
{
    QTest::addColumn<qint16>("status");
    QTest::addColumn<int>("page"); // of the frame sent on the answer; -1: none sent
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("bodyAt"); // offset of its body in the file's body
    QTest::newRow("0x10: next block") << FirmwareTransfer::blockTaken << 0 << 1 << 64;
    // A closed page moves to page 1 block 0, but the body continues in file order at offset 64.
    QTest::newRow("0x01: next page") << FirmwareTransfer::pageComplete << 1 << 0 << 64;
    // blockAgain resends the same frame, body offset 0.
    QTest::newRow("0x00: same block again") << FirmwareTransfer::blockAgain << 0 << 0 << 0;
    QTest::newRow("0xFF: keeps waiting") << qint16(-1) << -1 << 0 << 0;
    QTest::newRow("no answer: keeps waiting") << FirmwareTransfer::noAnswer << -1 << 0 << 0;
}

// The answer to a block is acted on when it is decoded, not on a later tick:
// the frame that it allows goes out from blockAnswered() itself.
void TestUpdateTransfer::answerSendsTheNextBlockAtOnce()
{
    QFETCH(qint16, status);
    QFETCH(int, page);
    QFETCH(int, block);
    QFETCH(int, bodyAt);
    const QByteArray bodyBytes = body(1024);
    Rig rig(headerBytes + bodyBytes);
    rig.toAwaitStart();
    rig.press();
    QCOMPARE(rig.step(), int(State::sendBlock));
    QCOMPARE(rig.step(), int(State::awaitBlockAnswer));
    QCOMPARE(rig.sentWith(Cmd::updateBlockRequest).size(), 1);

    rig.blockStatus = status;
    // The answer is consumed here: the status is reset to noAnswer and the next frame is sent
    // without a step.
    rig.transfer.blockAnswered();
    const QList<Sent> blocks = rig.sentWith(Cmd::updateBlockRequest);
    QCOMPARE(rig.transfer.state(), int(State::awaitBlockAnswer));
    if (page < 0) {
        QCOMPARE(blocks.size(), 1);
        // An unrecognised status is left untouched and nothing is sent.
        QCOMPARE(rig.blockStatus, status);
        return;
    }
    QCOMPARE(blocks.size(), 2);
    QCOMPARE(rig.blockStatus, FirmwareTransfer::noAnswer);
    const QByteArray &sent = blocks.last().data;
    QCOMPARE(quint8(sent[0]) | quint8(sent[1]) << 8, page);
    QCOMPARE(int(quint8(sent[2])), block);
    QCOMPARE(sent.mid(3), bodyBytes.mid(bodyAt, 64));
}

// Answered as they arrive, the frames are those of the ticked transfer, in
// the same order, with padding, resends and pages the cable closes.
void TestUpdateTransfer::answeredTransferMatchesTheTickedOne()
{
    // 714 bytes: 11 full blocks and a 10-byte block, 12 frames in 3 pages of four.
    const QByteArray bodyBytes = body(64 * 11 + 10);
    auto cable = [](const QByteArray &block, int sending) -> qint16 {
        // Each frame with block index 2 is refused once, then accepted.
        if (quint8(block[2]) == 2 && sending == 1)
            return FirmwareTransfer::blockAgain;
        return pageOfFour(block, sending);
    };
    Rig ticked(headerBytes + bodyBytes);
    ticked.toAwaitStart();
    ticked.press();
    ticked.runBody(cable);

    Rig answered(headerBytes + bodyBytes);
    answered.toAwaitStart();
    answered.press();
    answered.step(); // lays out the first block
    answered.step(); // sends it
    QByteArray last;
    int sending = 0;
    // Only blockAnswered() drives this copy; no step runs after the first frame.
    for (int guard = 0; guard < 1000 && answered.transfer.state() != State::finished; ++guard) {
        const QByteArray block = answered.sent.last().data;
        sending = block == last ? sending + 1 : 1;
        last = block;
        answered.blockStatus = cable(block, sending);
        answered.transfer.blockAnswered();
    }
    QCOMPARE(answered.transfer.state(), int(State::finished));
    QCOMPARE(answered.sent.size(), ticked.sent.size());
    for (int i = 0; i < ticked.sent.size(); ++i) {
        QCOMPARE(answered.sent[i].cmd, ticked.sent[i].cmd);
        QCOMPARE(answered.sent[i].data, ticked.sent[i].data);
    }
    QCOMPARE(answered.messages, QStringList{"Update Successful !"});
    QCOMPARE(answered.progress, ticked.progress);
    QCOMPARE(answered.sendingStates, (QList<bool>{true, false}));
    QVERIFY(answered.interruptions.isEmpty());
}

namespace
{
// A file whose reads fail from `failAt` on, as a file on a vanished medium.
class FailingFile : public QBuffer
{
  public:
    // Reads from this position on fail; a read crossing it is cut short.
    qint64 failAt = 0;

  protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // −1 is QIODevice's read error.
        if (pos() >= failAt)
            return -1;
        return QBuffer::readData(data, std::min(maxSize, failAt - pos()));
    }
};
} // namespace

void TestUpdateTransfer::earlyEndsAreTold_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("stop");
    QTest::newRow("file shrinks") << "shrink" << int(FirmwareTransfer::Stop::fileChanged);
    QTest::newRow("file unreadable") << "fail" << int(FirmwareTransfer::Stop::fileUnreadable);
    QTest::newRow("file closed") << "close" << int(FirmwareTransfer::Stop::fileClosed);
    QTest::newRow("cable lost") << "link" << int(FirmwareTransfer::Stop::linkLost);
}

// Every end of a running body other than success says that the update did
// not finish and why, sends nothing more, and is never a success.
void TestUpdateTransfer::earlyEndsAreTold()
{
    QFETCH(QString, what);
    QFETCH(int, stop);
    const QByteArray content = headerBytes + body(1024);
    Rig rig(content);
    FailingFile failing;
    failing.setData(content);
    // Set to the full size, so nothing fails until a test lowers it.
    failing.failAt = content.size();
    failing.open(QIODevice::ReadOnly);
    // The failing file replaces the Rig's buffer before any step.
    rig.transfer.restart(&failing);
    rig.toAwaitStart();
    rig.press();
    QCOMPARE(rig.sendingStates, QList<bool>{true});
    // Three blocks are sent and answered through the answer path.
    for (int i = 0; i < 3; ++i) {
        rig.step();
        rig.step();
        rig.blockStatus = FirmwareTransfer::blockTaken;
        rig.transfer.blockAnswered();
    }
    const int sentBefore = rig.sent.size();
    if (what == "shrink")
        failing.buffer().truncate(8 + 64 * 4);
    else if (what == "fail")
        failing.failAt = 0;
    else if (what == "close")
        failing.close();
    else
        rig.transfer.stop(FirmwareTransfer::Stop::linkLost);
    // Both paths are driven until the transfer notices the change.
    for (int i = 0; i < 20 && rig.transfer.state() != State::finished; ++i) {
        rig.blockStatus = FirmwareTransfer::blockTaken;
        rig.transfer.blockAnswered();
        rig.step();
    }
    QCOMPARE(rig.transfer.state(), int(State::finished));
    const QString text = FirmwareTransfer::interruptionText(FirmwareTransfer::Stop(stop));
    QVERIFY(text.contains("did not finish"));
    QCOMPARE(rig.interruptions, QStringList{text});
    QCOMPARE(rig.bodyEnds, (QList<QPair<bool, QString>>{{false, text}}));
    QVERIFY(rig.messages.isEmpty());
    QCOMPARE(rig.sendingStates, (QList<bool>{true, false}));
    // Only blocks read before the change went out; nothing after the end.
    QVERIFY(rig.sent.size() - sentBefore <= 2);
    const int sentAtEnd = rig.sent.size();
    rig.blockStatus = FirmwareTransfer::blockTaken;
    rig.transfer.blockAnswered();
    rig.step();
    // After the end, neither an answer nor a step sends anything.
    QCOMPARE(rig.sent.size(), sentAtEnd);
}

void TestUpdateTransfer::restartReadsTheNewFileFromItsStart()
{
    // 108 bytes against a 1 × 1 bound of 9 bytes, so the size is refused.
    Rig rig(headerBytes + body(100));
    rig.step();
    rig.factor1 = 1;
    rig.factor2 = 1;
    rig.step();
    QCOMPARE(rig.messages, QStringList{"Update error ! (0x02)"});

    const QByteArray second = QByteArrayLiteral("NEW-HEAD") + body(32, 3);
    rig.file.close();
    rig.file.setData(second);
    rig.file.open(QIODevice::ReadOnly);
    // Moves the read position, so the header check shows that the transfer reads from byte 0.
    rig.file.read(5); // wherever the file stood, the transfer starts at its beginning
    rig.transfer.restart(&rig.file);
    // restart() returns even a finished transfer to askFactors.
    QCOMPARE(rig.transfer.state(), int(State::askFactors));
    rig.toAwaitStart();
    QCOMPARE(rig.transfer.updateFileSize(), second.size());
    QCOMPARE(rig.sentWith(Cmd::updateHeaderRequest).last().data, second.left(8));

    // A closed file gives nothing to send.
    rig.file.close();
    rig.transfer.restart(&rig.file);
    const int sentCount = rig.sent.size();
    // A closed file finishes on the first step, with no send and no body end.
    rig.step();
    QCOMPARE(rig.transfer.state(), int(State::finished));
    QVERIFY(rig.bodyEnds.isEmpty());
    QCOMPARE(rig.sent.size(), sentCount);
}

QTEST_GUILESS_MAIN(TestUpdateTransfer)
#include "tst_updatetransfer.moc"
