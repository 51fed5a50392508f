// Every request code of the virtual cable answered with the right layout,
// and nothing answered that a real cable would not answer.

#include "cablemodel.h"
#include "sdcard.h"
#include "simpackets.h"

#include <QTemporaryDir>
#include <QTest>

using namespace valvora;

using namespace valvora::sim;

namespace
{

// Flash size handed to sampleImages for the images put on the card; fileInfoRecords calls
// sampleImages with the same value, so the record it expects matches the card's first file.
constexpr int smallFlash = 4096;

// Gives each test its own temporary card directory and a CableModel over it; dir is declared
// before model so that dir.path() is valid when model's initializer runs, since members are built
// in declaration order.
struct Bench {
    QTemporaryDir dir;
    CableModel model;

    explicit Bench(CableConfig config = {}) : model(withCard(config, dir.path())) {}

    // Fills an SdCard on path with every image from sampleImages(smallFlash) before the model
    // exists, then points the config's sdDirectory at it; the file count test expects these to be
    // three files.
    static CableConfig withCard(CableConfig config, const QString &path)
    {
        SdCard card(path);
        for (const EtmImage &image : sampleImages(smallFlash))
            card.add(image);
        config.sdDirectory = path;
        return config;
    }
    // Code 0x40 with data byte 1 switches to boot mode and produces no reply, so nothing is read
    // back; after it the 0x41 to 0x43 codes answer and the ETM codes 0x11 and 0x20 fall silent.
    void enterBoot() { model.handle(makePacket(0x40, QByteArray(1, 1))); }
};

// The first byte selects the action: 1 starts a read, 0 cancels and 2 is refused; the default date
// is 16 characters, so the request carries 17 data bytes.
QByteArray dateRequest(char start, const QByteArray &date = "05.03.2016 14:07")
{
    return QByteArray(1, start) + date;
}

} // namespace

class TestSimProtocol : public QObject
{
    Q_OBJECT
  private slots:
    void replyLayout_data();
    void replyLayout();
    void replyContent_data();
    void replyContent();
    void fileInfoRecords();
    void statusByte_data();
    void statusByte();
    void chipId_data();
    void chipId();
};

// Each row sends one request to a fresh model, optionally in boot mode, and lists the replies
// expected in order; an empty list means the model must stay silent.
void TestSimProtocol::replyLayout_data()
{
    QTest::addColumn<bool>("boot");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("data");
    // One "code:length" per reply expected.
    QTest::addColumn<QStringList>("replies");

    const QByteArray none;
    auto row = [](const char *name, bool boot, int code, const QByteArray &data,
                  const QStringList &replies) {
        QTest::newRow(name) << boot << code << data << replies;
    };
    row("identification", false, 0x00, none, {"00:0"});
    row("cable serial", false, 0xF0, none, {"f0:8"});
    row("cable status", false, 0x10, none, {"10:6"});
    row("etm ident 1", false, 0x11, none, {"11:14"});
    row("etm ident 2", false, 0x12, none, {"12:23"});
    row("etm ident 3", false, 0x13, none, {"13:6"});
    row("live data", false, 0x20, none, {"20:16"});
    row("file count", false, 0x30, none, {"30:2"});
    // The three data bytes are a little-endian file index and a record count: 00 00 is the first
    // file and 02 00 the third and last of three, each answered with four 17-byte records, while
    // 03 00 and ff ff lie past the count and get nothing.
    row("file info", false, 0x31, QByteArray::fromHex("000004"),
        {"31:17", "31:17", "31:17", "31:17"});
    row("file info, last file", false, 0x31, QByteArray::fromHex("020004"),
        {"31:17", "31:17", "31:17", "31:17"});
    row("file info beyond the count", false, 0x31, QByteArray::fromHex("030004"), {});
    row("file info 0xffff", false, 0x31, QByteArray::fromHex("ffff04"), {});
    row("read progress", false, 0x33, none, {"33:2"});
    row("read start", false, 0x33, dateRequest(1), {"33:2"});
    row("read cancel", false, 0x33, dateRequest(0), {"33:2"});
    row("pwm duty", false, 0x01, QByteArray::fromHex("9001"), {});
    row("pwm off", false, 0x01, none, {});
    // Mode changes through 0x40 are silent; the boot rows below call enterBoot first.
    row("enter boot mode", false, 0x40, QByteArray::fromHex("01"), {});
    row("boot version outside boot mode", false, 0x41, none, {});
    row("chip id outside boot mode", false, 0x42, none, {});
    row("write progress outside boot mode", false, 0x43, none, {});
    row("boot version", true, 0x41, none, {"41:6"});
    row("chip id", true, 0x42, none, {"42:4"});
    row("write progress", true, 0x43, none, {"43:2"});
    row("write start", true, 0x43, QByteArray::fromHex("01"), {"43:2"});
    row("leave boot mode", true, 0x40, QByteArray::fromHex("00"), {});
    row("etm ident in boot mode", true, 0x11, none, {});
    row("live data in boot mode", true, 0x20, none, {});
    // Status stays answered in boot mode while the ETM codes above do not.
    row("status in boot mode", true, 0x10, none, {"10:6"});
    row("update exit outside update mode", false, 0x0A, none, {});
    // Bad input is ignored as a device would.
    row("unknown code", false, 0x7F, none, {});
    // Codes that take no data are refused when data is attached, and codes with data are refused
    // when it is too short, has a record count other than 4, or has a start or mode byte of 2.
    row("identification with data", false, 0x00, QByteArray::fromHex("01"), {});
    row("status with data", false, 0x10, QByteArray::fromHex("00"), {});
    row("live data with data", false, 0x20, QByteArray::fromHex("0000"), {});
    row("file info too short", false, 0x31, QByteArray::fromHex("0000"), {});
    row("file info, record count not 4", false, 0x31, QByteArray::fromHex("000003"), {});
    row("read start too short", false, 0x33, QByteArray::fromHex("01"), {});
    row("read with a bad start byte", false, 0x33, dateRequest(2), {});
    row("program mode, value 2", false, 0x40, QByteArray::fromHex("02"), {});
    row("write start with value 2", true, 0x43, QByteArray::fromHex("02"), {});
    // Code 0x0F carries update blocks, which the update tests show are answered only in update
    // mode.
    row("128 data bytes", false, 0x0F, QByteArray(128, '\x55'), {});
}

// Reduces each reply string to "code:length": left(2) is the hex code, and after the "cc:" prefix
// every byte takes two hex digits, so "f0:0123456789abcdef" of 19 characters becomes f0:8 via (19
// - 3) / 2.
void TestSimProtocol::replyLayout()
{
    QFETCH(bool, boot);
    QFETCH(int, code);
    QFETCH(QByteArray, data);
    QFETCH(QStringList, replies);

    // A new Bench per row keeps boot mode or a running read from one row out of the next.
    Bench bench;
    if (boot)
        bench.enterBoot();
    QStringList got;
    for (const QString &r : ask(bench.model, quint8(code), data))
        got.append(QStringLiteral("%1:%2").arg(r.left(2)).arg((r.size() - 3) / 2));
    QCOMPARE(got, replies);
}

void TestSimProtocol::replyContent_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("reply");

    // The default cable: ETM6 cable, 12.60 V, ETM present, card ready.
    QTest::newRow("cable status") << 0x10 << "10:0105ec040000";
    QTest::newRow("cable serial") << 0xF0 << "f0:0123456789abcdef";
    // 30785420 " AC", 30785421 " AA".
    QTest::newRow("hardware and diagnostic software") << 0x11
                                                      << "11:30785420204143307854212041"
                                                         "41";
    // 30785865 " AA" at 0x6000, unused byte, 30785867 " AA" at 0x8000.
    QTest::newRow("software parts") << 0x12
                                    << "12:30785865204141000060000030785867204141"
                                       "00008000";
    QTest::newRow("etm serial") << 0x13 << "13:140325004217";
    // The count is two bytes little-endian, 03 00, matching the three images Bench puts on the
    // card.
    QTest::newRow("three image files") << 0x30 << "30:0300";
}

// Uses a default Bench and sends each code with no data, expecting exactly one reply.
void TestSimProtocol::replyContent()
{
    QFETCH(int, code);
    QFETCH(QString, reply);
    Bench bench;
    QCOMPARE(ask(bench.model, quint8(code)), QStringList{reply});
}

// Reads all four records of file 0 and checks them byte by byte; each reply is "31:" plus a record
// number 01 to 04 and 16 bytes, the 17 bytes of the layout rows.
void TestSimProtocol::fileInfoRecords()
{
    Bench bench;
    const QStringList replies = ask(bench.model, 0x31, QByteArray::fromHex("000004"));
    const EtmImage first = sampleImages(smallFlash).first();
    QCOMPARE(replies.size(), 4);
    // Ties record 1 to the EtmImage's own record encoding, and the next check pins the same bytes
    // literally, so a change on either side shows.
    QCOMPARE(replies[0], QStringLiteral("31:01") + first.identity.record(1).toHex());
    // Record 1: hardware 30785420 " AC", diagnostic software 30785421 " AA", two unused.
    QCOMPARE(replies[0], QStringLiteral("31:01") + "30785420204143"
                                                   "30785421204141"
                                                   "0000");
    // Record 2: software 1 30785864 " AA" at 0x00006000, five unused.
    QCOMPARE(replies[1], QStringLiteral("31:02") + "30785864204141"
                                                   "00006000"
                                                   "0000000000");
    // Record 3 has the layout of record 2, for software 2 at 0x00008000; the card's part numbers
    // differ from those the ETM itself reports to 0x12 in replyContent.
    QCOMPARE(replies[2], QStringLiteral("31:03") + "30785866204141"
                                                   "00008000"
                                                   "0000000000");
    // Record 4 is the image's 16-character date text sent as raw bytes.
    QCOMPARE(replies[3], QStringLiteral("31:04") + QByteArray("12.03.2015 09:41").toHex());
}

// Each row applies space-separated setup steps to a fresh model, then expects the six status
// bytes; an unplugged ETM clears bit 0 (05 to 04) and a running read sets bit 7 (05 to 85).
void TestSimProtocol::statusByte_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("status");

    // cable type, status byte, battery, fault word
    QTest::newRow("ETM and card ready") << ""
                                        << "0105ec040000";
    QTest::newRow("ETM unplugged") << "etm-out"
                                   << "0104ec040000";
    // Without a cable, type, battery and fault word all read zero while the status byte keeps the
    // card bit, 04.
    QTest::newRow("no cable") << "no-cable"
                              << "000400000000";
    QTest::newRow("OBD cable") << "obd"
                               << "0205ec040000";
    QTest::newRow("card error") << "sd-error"
                                << "0101ec040000";
    QTest::newRow("card fault") << "sd-fault"
                                << "010dec040000";
    // Boot mode sets bit 1 and clears bit 0 even with the ETM plugged, giving 06.
    QTest::newRow("boot mode") << "boot"
                               << "0106ec040000";
    QTest::newRow("reading") << "read"
                             << "0185ec040000";
    // setFaultWord(0x4001) goes out little-endian as 01 40; the next row expects the word reported
    // as zero once the ETM is unplugged.
    QTest::newRow("fault word") << "faults"
                                << "0105ec040140";
    QTest::newRow("fault word without ETM") << "faults etm-out"
                                            << "0104ec040000";
    // setBattery(1000) gives e8 03, 0x03e8 = 1000, that is 10.00 V in the same hundredths as the
    // default 1260.
    QTest::newRow("battery 10.00 V") << "battery"
                                     << "0105e8030000";
}

void TestSimProtocol::statusByte()
{
    QFETCH(QString, setup);
    QFETCH(QString, status);
    Bench bench;
    CableModel &m = bench.model;
    // SkipEmptyParts turns the empty setup of the default row into no steps at all.
    const QStringList steps = setup.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &step : steps) {
        if (step == QLatin1String("etm-out"))
            m.setEtmPlugged(false);
        else if (step == QLatin1String("no-cable"))
            m.setCableType(CableType::None);
        else if (step == QLatin1String("obd"))
            m.setCableType(CableType::Obd);
        else if (step == QLatin1String("sd-error"))
            m.setSdState(SdState::Error);
        else if (step == QLatin1String("sd-fault"))
            m.setSdState(SdState::Fault);
        else if (step == QLatin1String("boot"))
            bench.enterBoot();
        else if (step == QLatin1String("read"))
            m.handle(makePacket(0x33, dateRequest(1)));
        else if (step == QLatin1String("faults"))
            m.setFaultWord(0x4001);
        else if (step == QLatin1String("battery"))
            m.setBattery(1000);
    }
    QCOMPARE(ask(m, 0x10), QStringList{QStringLiteral("10:") + status});
}

// Each row names a chip for findFlashChip and gives the four-byte 0x42 reply expected for it in
// boot mode.
void TestSimProtocol::chipId_data()
{
    QTest::addColumn<QString>("chip");
    QTest::addColumn<QString>("reply");
    QTest::newRow("ST M29F200BB") << "st-m29f200bb"
                                  << "42:002000d4";
    QTest::newRow("ST M29F200BT") << "st-m29f200bt"
                                  << "42:002000d3";
    QTest::newRow("ST M29F100BB") << "st-m29f100bb"
                                  << "42:002000d1";
    QTest::newRow("ST M29F100BT") << "st-m29f100bt"
                                  << "42:002000d0";
    QTest::newRow("AMD Am29F100BB") << "amd-am29f100bb"
                                    << "42:000122df";
    QTest::newRow("AMD Am29F100BT") << "amd-am29f100bt"
                                    << "42:000122d9";
    QTest::newRow("AMD Am29F200BT") << "amd-am29f200bt"
                                    << "42:00012251";
    QTest::newRow("AMD Am29F200BB") << "amd-am29f200bb"
                                    << "42:00012257";
}

void TestSimProtocol::chipId()
{
    QFETCH(QString, chip);
    QFETCH(QString, reply);
    // QVERIFY ends the row on an unknown name before found is dereferenced below.
    const FlashChip *found = findFlashChip(chip);
    QVERIFY(found);
    CableConfig config;
    config.chip = *found;
    // Only the chip differs from the default config; Bench still fills the card.
    Bench bench(config);
    bench.enterBoot();
    QCOMPARE(ask(bench.model, 0x42), QStringList{reply});
    // The model's ETM flash must take the chip's size.
    QCOMPARE(bench.model.etmFlash().size(), found->size);
}

QTEST_GUILESS_MAIN(TestSimProtocol)
#include "tst_sim_protocol.moc"
