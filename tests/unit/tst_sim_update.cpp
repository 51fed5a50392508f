// The virtual cable's firmware update: the update file format, a transfer as
// the program makes it (accepted, rejected, blocks asked for again), and the
// firmware kept afterwards.

#include "cablemodel.h"
#include "firmwareupdate.h"
#include "simpackets.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace valvora;

using namespace valvora::sim;

namespace
{

// Fills size bytes from a QRandomGenerator seeded with size + 7, so equal sizes always give equal
// bytes and a failing run repeats exactly.
QByteArray payloadOf(int size)
{
    QByteArray p(size, '\0');
    QRandomGenerator random(quint32(size) + 7);
    for (char &b : p)
        b = char(random.bounded(256));
    return p;
}

// Collects what one sendUpdate call saw: the reply to the header and each block answer in order,
// including answers to repeated frames.
struct Transfer {
    QString header; // "0e:01" when accepted
    QList<quint8> answers;
    bool stalled = false; // a block went unanswered
};

// Sends an update file the way the program does: header, then 64-byte blocks;
// a body that ends inside a page is followed by the last block's bytes with
// rising indices until the page is complete; a block answered 0x00 goes out
// again unchanged (or, with `alterRepeat`, once with one byte changed).
Transfer sendUpdate(CableModel &model, const QByteArray &file, bool alterRepeat = false)
{
    Transfer t;
    // The header is the file's first 8 bytes; value(0) yields an empty string when nothing
    // answers, which also counts as not accepted.
    const QStringList header = ask(model, 0x0E, file.left(8));
    t.header = header.value(0);
    if (t.header != QLatin1String("0e:01"))
        return t;
    int pos = 8;
    quint16 page = 0;
    quint16 block = 0;
    // Each 0x0F frame is 67 bytes: page low byte, page high byte, block index, then 64 data bytes.
    QByteArray data(67, '\0');
    // Caps the frames so a model that keeps answering without ending a page cannot hang the test.
    for (int guard = 0; guard < 100000; ++guard) {
        const int unread = file.size() - pos;
        // Stops only once the body is used up and the last answer closed a page; for 300 body
        // bytes, four full blocks fill page 0, one block of 44 bytes starts page 1 and three
        // padding frames close it, eight frames in all.
        if (unread == 0 && block == 0)
            break;
        if (unread > 0) {
            // A short last block replaces only its first n bytes; the rest of data still holds
            // earlier bytes, which then also serve as padding.
            const int n = qMin(64, unread);
            data.replace(3, n, file.mid(pos, n));
            pos += n;
        }
        data[0] = char(page & 0xFF);
        data[1] = char(page >> 8);
        data[2] = char(block & 0xFF);
        // Resends the same frame for as long as it is answered 0x00.
        for (;;) {
            const QStringList replies = ask(model, 0x0F, data);
            // Either no answer or more than one ends the transfer as stalled.
            if (replies.size() != 1) {
                t.stalled = true;
                return t;
            }
            // The answer byte is the two hex digits after "0f:".
            const quint8 answer = quint8(replies.first().mid(3).toUInt(nullptr, 16));
            t.answers.append(answer);
            if (answer == 0x10) {
                ++block;
            } else if (answer == 0x01) {
                block = 0;
                ++page;
            } else if (answer == 0x00) {
                if (alterRepeat) {
                    alterRepeat = false;
                    QByteArray altered = data;
                    // Byte 10 lies inside the block data, at its eighth byte; the altered frame's
                    // answer is recorded, then continue resends the unchanged frame.
                    altered[10] = char(altered.at(10) ^ 1);
                    const QStringList again = ask(model, 0x0F, altered);
                    t.answers.append(quint8(again.value(0).mid(3).toUInt(nullptr, 16)));
                }
                continue;
            }
            // Any other answer leaves page and block as they are.
            break;
        }
    }
    return t;
}

// updateFactor1 and updateFactor2 bound the body: 256 × 512 = 131072 is the largest body
// acceptedUpdate sends, and 32 × 32 = 1024 the limit in rejectedUpdate.
struct Bench {
    QTemporaryDir dir;
    CableModel model;
    QString keptPath;

    explicit Bench(quint16 factor1 = 256, quint16 factor2 = 512) : model(config(factor1, factor2))
    {
        // keptPath is the same path config() gives as firmwarePath; config() runs in model's
        // initializer and uses dir, which is declared first and so already exists.
        keptPath = dir.filePath(QStringLiteral("cable0.firmware"));
    }
    CableConfig config(quint16 factor1, quint16 factor2)
    {
        CableConfig c;
        c.updateFactor1 = factor1;
        c.updateFactor2 = factor2;
        c.firmwarePath = dir.filePath(QStringLiteral("cable0.firmware"));
        return c;
    }
    // Returns an empty array when the kept file cannot be opened, as after a rejected update.
    QByteArray kept() const
    {
        QFile f(keptPath);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace

class TestSimUpdate : public QObject
{
    Q_OBJECT
  private slots:
    void updateFileFormat();
    void updateModeCodes();
    void acceptedUpdate_data();
    void acceptedUpdate();
    void rejectedUpdate_data();
    void rejectedUpdate();
    void blocksAskedAgain();
    void repeatedBlockMustMatch();
    void unexpectedBlockIsIgnored();
    void pullingTheCableEndsUpdateMode();
};

void TestSimUpdate::updateFileFormat()
{
    // Pins crc16 on the common check string "123456789" first, then builds a 1000-byte body as
    // version 3.12: the file is the 8-byte header plus the body, with 03 and 0c as major and minor
    // and e8 03 as 1000 little-endian.
    QCOMPARE(crc16("123456789"), quint16(0x29B1));
    const QByteArray payload = payloadOf(1000);
    const QByteArray file = makeUpdateFile(payload, 3, 12);
    QCOMPARE(file.size(), 1008);
    QCOMPARE(file.left(6).toHex(), QByteArray("56030ce80300"));
    const auto header = checkUpdateFile(file);
    QVERIFY(header);
    QCOMPARE(header->version(), QStringLiteral("3.12"));
    QCOMPARE(header->bodyLength, 1000u);
    // Flipping one bit in the header (bytes 1, 4, 7) or in the body (byte 500) must make
    // checkUpdateFile refuse the file, as must dropping the last byte.
    for (int at : {1, 4, 7, 500}) {
        QByteArray damaged = file;
        damaged[at] = char(damaged.at(at) ^ 0x01);
        QVERIFY2(!checkUpdateFile(damaged), qPrintable(QString::number(at)));
    }
    QVERIFY(!checkUpdateFile(file.left(1007)));
}

// 0x0B enters update mode with an empty reply; until then 0x0C and 0x0E get nothing, and 0x0A
// leaves it again silently, after which status answers once more.
void TestSimUpdate::updateModeCodes()
{
    Bench bench;
    CableModel &m = bench.model;
    // Update codes mean nothing outside update mode.
    QCOMPARE(ask(m, 0x0C), QStringList());
    QCOMPARE(ask(m, 0x0E, QByteArray(8, '\0')), QStringList());
    QCOMPARE(ask(m, 0x0B), QStringList{QStringLiteral("0b:")});
    QVERIFY(m.updateMode());
    QCOMPARE(ask(m, 0x0C), QStringList{QStringLiteral("0c:00010002")});
    // The loader answers identification but no diagnostics.
    QCOMPARE(ask(m, 0x00), QStringList{QStringLiteral("00:")});
    QCOMPARE(ask(m, 0x10), QStringList());
    QCOMPARE(ask(m, 0x11), QStringList());
    QCOMPARE(ask(m, 0x0A), QStringList());
    QVERIFY(!m.updateMode());
    QCOMPARE(ask(m, 0x10).size(), 1);
}

// Frames come in whole pages of four 64-byte blocks, four per 256-byte page the body touches: 1
// byte still takes 4 frames, 1000 bytes take 16, and 131072 bytes take 512 pages, 2048 frames; an
// empty body sends none.
void TestSimUpdate::acceptedUpdate_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("blocks"); // frames sent, padding included
    QTest::newRow("header only") << 0 << 0;
    QTest::newRow("one byte") << 1 << 4;
    QTest::newRow("one block") << 64 << 4;
    QTest::newRow("one page") << 256 << 4;
    QTest::newRow("a page and a bit") << 300 << 8;
    QTest::newRow("ends in a block") << 1000 << 16;
    QTest::newRow("largest body the factors allow") << 131072 << 2048;
}

void TestSimUpdate::acceptedUpdate()
{
    QFETCH(int, size);
    QFETCH(int, blocks);
    Bench bench;
    CableModel &m = bench.model;
    const QByteArray payload = payloadOf(size);
    const QByteArray file = makeUpdateFile(payload, 2, 7);
    QCOMPARE(ask(m, 0x0B).size(), 1);
    const Transfer t = sendUpdate(m, file);
    QCOMPARE(t.header, QStringLiteral("0e:01"));
    QVERIFY(!t.stalled);
    QCOMPARE(t.answers.size(), blocks);
    // Without re-asks every fourth answer, index 3, 7 and so on, is 0x01 closing a page, and all
    // others are 0x10.
    for (int i = 0; i < t.answers.size(); ++i)
        QCOMPARE(t.answers[i], quint8(i % 4 == 3 ? 0x01 : 0x10));

    QCOMPARE(m.firmwareReceiver().state(), FirmwareReceiver::State::Done);
    QCOMPARE(m.firmwareReceiver().firmware(), payload);
    QCOMPARE(m.firmwareVersion(), QStringLiteral("2.7"));
    // The kept file holds the whole update file, header included, and the new version survives
    // leaving update mode.
    QCOMPARE(bench.kept(), file);
    ask(m, 0x0A);
    QCOMPARE(m.firmwareVersion(), QStringLiteral("2.7"));
}

void TestSimUpdate::rejectedUpdate_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("rejectAll");
    QTest::addColumn<QString>("header"); // the 0x0E answer

    const QByteArray good = makeUpdateFile(payloadOf(600), 4, 0);
    QByteArray badMagic = good;
    badMagic[0] = 'X';
    QByteArray badChecksum = good;
    // badChecksum flips a bit in header byte 7 and badBody one in body byte 300; both pass the
    // header check, so the receiver only fails once the body is in.
    badChecksum[7] = char(badChecksum.at(7) ^ 0x40);
    QByteArray badBody = good;
    badBody[300] = char(badBody.at(300) ^ 0x01);

    QTest::newRow("wrong magic") << badMagic << false << "0e:00";
    QTest::newRow("body too long for the factors")
        << makeUpdateFile(payloadOf(1025), 4, 0) << false << "0e:00";
    QTest::newRow("headers rejected on purpose") << good << true << "0e:00";
    // These headers look fine; the body gives them away at the end.
    QTest::newRow("checksum in the header wrong") << badChecksum << false << "0e:01";
    QTest::newRow("body damaged") << badBody << false << "0e:01";
}

void TestSimUpdate::rejectedUpdate()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, rejectAll);
    QFETCH(QString, header);
    Bench bench(32, 32); // at most 1024 body bytes
    CableModel &m = bench.model;
    m.setRejectHeaders(rejectAll);
    ask(m, 0x0B);
    const Transfer t = sendUpdate(m, file);
    QCOMPARE(t.header, header);
    // Whatever the header answer, no rejected file reaches Done; a file whose header was accepted
    // must end Failed, and 1.0 stays the version with nothing kept.
    QVERIFY(m.firmwareReceiver().state() != FirmwareReceiver::State::Done);
    if (header == QLatin1String("0e:01"))
        QCOMPARE(m.firmwareReceiver().state(), FirmwareReceiver::State::Failed);
    QCOMPARE(m.firmwareVersion(), QStringLiteral("1.0"));
    QVERIFY(!QFile::exists(bench.keptPath));
}

void TestSimUpdate::blocksAskedAgain()
{
    Bench bench;
    CableModel &m = bench.model;
    // setReaskEvery(3) makes the model answer 0x00 to some blocks; sendUpdate resends them
    // unchanged, so none mismatch and the payload still arrives whole.
    m.setReaskEvery(3);
    const QByteArray payload = payloadOf(1000);
    ask(m, 0x0B);
    const Transfer t = sendUpdate(m, makeUpdateFile(payload, 5, 1));
    QVERIFY(!t.stalled);
    // 1000 bytes go out as 16 frames, and the test expects at least five of them asked again.
    QVERIFY(t.answers.count(0x00) >= 5);
    // Every "again" is followed by the same block being taken.
    for (int i = 0; i < t.answers.size(); ++i)
        if (t.answers[i] == 0x00)
            QVERIFY(t.answers.value(i + 1) != 0x00);
    // The receiver counts each 0x00 it sent, so its count equals the 0x00 answers sendUpdate saw.
    QCOMPARE(m.firmwareReceiver().reasked(), t.answers.count(0x00));
    QCOMPARE(m.firmwareReceiver().mismatches(), 0);
    QCOMPARE(m.firmwareReceiver().state(), FirmwareReceiver::State::Done);
    QCOMPARE(m.firmwareReceiver().firmware(), payload);
    QCOMPARE(m.firmwareVersion(), QStringLiteral("5.1"));
}

void TestSimUpdate::repeatedBlockMustMatch()
{
    Bench bench;
    CableModel &m = bench.model;
    m.setReaskEvery(2);
    ask(m, 0x0B);
    const Transfer t = sendUpdate(m, makeUpdateFile(payloadOf(512), 5, 2), true);
    QVERIFY(!t.stalled);
    // The altered repetition is refused with another "again".
    QCOMPARE(t.answers.mid(1, 3), (QList<quint8>{0x00, 0x00, 0x10}));
    QCOMPARE(m.firmwareReceiver().mismatches(), 1);
    QCOMPARE(m.firmwareReceiver().state(), FirmwareReceiver::State::Failed);
    QCOMPARE(m.firmwareVersion(), QStringLiteral("1.0"));
}

void TestSimUpdate::unexpectedBlockIsIgnored()
{
    Bench bench;
    CableModel &m = bench.model;
    ask(m, 0x0B);
    // Blocks before a header are not expected.
    QCOMPARE(ask(m, 0x0F, QByteArray(67, '\0')), QStringList());
    QCOMPARE(ask(m, 0x0E, makeUpdateFile(payloadOf(512), 1, 1).left(8)),
             QStringList{QStringLiteral("0e:01")});
    // A block of 0x11 bytes addressed to page 0, block 0.
    QByteArray block(67, '\x11');
    block[0] = block[1] = block[2] = 0;
    QCOMPARE(ask(m, 0x0F, block), QStringList{QStringLiteral("0f:10")});
    // The same block again (its answer lost): the same answer, nothing stored twice.
    QCOMPARE(ask(m, 0x0F, block), QStringList{QStringLiteral("0f:10")});
    block[2] = 2; // skips block 1
    // A frame that skips ahead gets no answer.
    QCOMPARE(ask(m, 0x0F, block), QStringList());
    block[2] = 1;
    QCOMPARE(ask(m, 0x0F, block), QStringList{QStringLiteral("0f:10")});
    // 66 bytes is one short of a frame and gets no answer.
    QCOMPARE(ask(m, 0x0F, block.left(66)), QStringList());
    // Only one of the three unanswered frames counts as unexpected; received is 128 bytes, blocks
    // 0 and 1, with the repeat of block 0 not counted twice.
    QCOMPARE(m.firmwareReceiver().unexpected(), 1);
    QCOMPARE(m.firmwareReceiver().received(), 128u);
}

void TestSimUpdate::pullingTheCableEndsUpdateMode()
{
    Bench bench;
    CableModel &m = bench.model;
    ask(m, 0x0B);
    ask(m, 0x0E, makeUpdateFile(payloadOf(512), 1, 1).left(8));
    // After an accepted header status still gets no reply; powerOff leaves update mode, returns
    // the receiver to Idle and keeps version 1.0, so status answers again.
    QCOMPARE(ask(m, 0x10), QStringList());
    m.powerOff();
    QVERIFY(!m.updateMode());
    QCOMPARE(m.firmwareReceiver().state(), FirmwareReceiver::State::Idle);
    QCOMPARE(ask(m, 0x10).size(), 1);
    QCOMPARE(m.firmwareVersion(), QStringLiteral("1.0"));
}

QTEST_GUILESS_MAIN(TestSimUpdate)
#include "tst_sim_update.moc"
