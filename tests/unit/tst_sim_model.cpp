// The virtual cable's inner workings: the throttle plate, the image files of
// its SD card, and reading and writing the ETM's flash end to end.

#include "cablemodel.h"
#include "etmimage.h"
#include "sdcard.h"
#include "simpackets.h"
#include "throttlemodel.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace valvora;

using namespace valvora::sim;

namespace
{

// Flash size in bytes for the sample images in these tests; the damaged-image rows use it to put
// the checksum offset at 80 + 4096.
constexpr int smallFlash = 4096;
// Date text sent after the first byte of a read request; the finished image file must carry it
// back unchanged, and the 0x31 file info echoes it as hex.
const QByteArray readDate = "05.03.2016 14:07";

// One 0x20 reply in the units decode() produces: amps, supply volts, the two sensor tracks in
// millivolts, target and actual plate angle in degrees, and pedal in percent.
struct LiveValues {
    double amps, supply, tps1Mv, tps2Mv, target, actual, pedal;
};

LiveValues decode(const QByteArray &block)
{
    // Reads the big-endian 16-bit word at byte offset at and widens it to double, so the scalings
    // below are done in floating point.
    auto be = [&](int at) { return double(qFromBigEndian<quint16>(block.constData() + at)); };
    // Words sit at offsets 0, 4, 6, 8, 10 and 12 and a single byte at 14; offset 2 is not read.
    // Angles map as (2 × raw − 1500) / 100, so raw 1100 gives 7.0 degrees and 4250 gives 70.0. The
    // pedal byte 0..255 scales to 0..100 percent.
    return {be(0) * 0.0008,
            be(4) / 19.0,
            be(6) * 0.3,
            be(8) * 0.3,
            (2 * be(10) - 1500) / 100.0,
            (2 * be(12) - 1500) / 100.0,
            quint8(block.at(14)) / 2.55};
}

// Duty payload for command 0x01: tenths of a percent as a little-endian word, so 400 (40 %)
// becomes the bytes 90 01.
QByteArray duty(int tenths)
{
    QByteArray d(2, '\0');
    qToLittleEndian(quint16(tenths), d.data());
    return d;
}

// Progress count from a 0x33 or 0x43 reply, or -1 unless exactly one seven-character line came
// back. The four hex digits after the three-character prefix form a little-endian word, so
// "33:8000" gives 0x0080 = 128.
int progressOf(const QStringList &replies)
{
    if (replies.size() != 1 || replies.first().size() != 7)
        return -1;
    const QByteArray d = QByteArray::fromHex(replies.first().mid(3).toLatin1());
    return qFromLittleEndian<quint16>(d.constData());
}

// The status is the second data byte of the 0x10 reply. The tests treat bit 0x80 as the reading
// flag and compare the whole byte with 0x05 or 0x06 around boot mode. The 0x10 request must get at
// least one reply, because first() is called on the list.
quint8 statusOf(CableModel &m)
{
    return quint8(QByteArray::fromHex(ask(m, 0x10).first().mid(3).toLatin1()).at(1));
}

// Fixture with a temporary card folder holding the sample images, a card object over that folder,
// and a cable model that uses the same folder with an 8 s read time and a 12 s write time. Members
// are built in declaration order, so dir exists before card and before config() writes the images.
struct Bench {
    QTemporaryDir dir;
    SdCard card{dir.path()};
    CableModel model;

    // config() runs in the initializer, so the sample images are on disk before the model is
    // constructed.
    Bench() : model(config(dir.path())) {}
    static CableConfig config(const QString &path)
    {
        // A separate card object writes the images and is dropped when config() returns; the files
        // stay in the folder.
        SdCard card(path);
        for (const EtmImage &image : sampleImages(smallFlash))
            card.add(image);
        CableConfig c;
        c.sdDirectory = path;
        // Progress grows in step with time: a read reaches 128 of 256 after 4000 ms, and a write
        // reaches 112 of 224 after 6000 ms, as the read and write tests expect.
        c.readTimeMs = 8000;
        c.writeTimeMs = 12000;
        return c;
    }
    // Hidden files are listed too, so a temporary or half-written file left behind by a cancelled
    // read would show up in the before-and-after comparison.
    QStringList dirEntries() const
    {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

} // namespace

class TestSimModel : public QObject
{
    Q_OBJECT
  private slots:
    void dutyOpensThePlate();
    void driveOffReturnsToRest();
    void plateFollowsWithItsTimeConstant();
    void liveDataIsConsistent_data();
    void liveDataIsConsistent();
    void throttleFaultWords_data();
    void throttleFaultWords();
    void throttleFaultMovesThePlate_data();
    void throttleFaultMovesThePlate();
    void weakSpringReturnsSlowly();
    void throttleFaultBendsTheSensors_data();
    void throttleFaultBendsTheSensors();
    void shortedSensorsReadAlike();
    void partNumbersArePackedBcd();
    void imageFileRoundTrip();
    void damagedImageFileIsRefused_data();
    void damagedImageFileIsRefused();
    void sdCardNumbersFilesInOrder();
    void cardWithoutFolderWritesNothing();
    void oversizedCardFileIsNotRead();
    void readCreatesAnImageFile();
    void readEndsOnlyAfterTheFullCountWasReported();
    void cancelledReadLeavesNoFile_data();
    void cancelledReadLeavesNoFile();
    void refusedReadGetsNoReply();
    void writeMakesTheEtmIdentifyAsTheImage();
    void writeNeedsAChosenFile();
    void leavingBootModeAbortsTheWrite();
    void writeOutcomes_data();
    void writeOutcomes();
};

// Each duty gets a fresh model and 2000 ms to settle. At each step up the plate must open more
// than 2 degrees further, track its target within 0.1 degree, and never pass the maximum angle.
void TestSimModel::dutyOpensThePlate()
{
    double previous = ThrottleModel::restAngle;
    for (int tenths : {150, 300, 450, 600, 750}) {
        CableModel model;
        model.handle(makePacket(0x01, duty(tenths)));
        model.advance(2000);
        const LiveValues v = decode(dataOf(model.handle(makePacket(0x20)).first()));
        QVERIFY2(v.actual > previous + 2, qPrintable(QStringLiteral("duty %1: %2 deg after %3")
                                                         .arg(tenths)
                                                         .arg(v.actual)
                                                         .arg(previous)));
        // 2000 ms is many times the 150 ms time constant checked below, so actual and target must
        // have met.
        QVERIFY(qAbs(v.actual - v.target) < 0.1);
        previous = v.actual;
    }
    QVERIFY(previous < ThrottleModel::maxAngle + 0.1);
}

// Drives at 80 %, then switches the drive off and checks that the plate is back at rest within
// 2000 ms with zero current.
void TestSimModel::driveOffReturnsToRest()
{
    CableModel model;
    model.handle(makePacket(0x01, duty(800)));
    model.advance(2000);
    QVERIFY(model.throttle().angle() > 60);
    QVERIFY(decode(dataOf(model.handle(makePacket(0x20)).first())).amps > 2);

    // 0x01 without a duty payload turns the drive off: the target drops to exactly the rest angle
    // and the current to exactly 0.
    model.handle(makePacket(0x01));
    model.advance(2000);
    const LiveValues v = decode(dataOf(model.handle(makePacket(0x20)).first()));
    QVERIFY(qAbs(v.actual - ThrottleModel::restAngle) < 0.05);
    QCOMPARE(v.target, ThrottleModel::restAngle);
    QCOMPARE(v.amps, 0.0);
}

// Fifteen 10 ms steps and one 150 ms step must agree within 1e-9, so advance() applies the
// exponential exactly instead of integrating step by step. A plain Euler step would give 1 −
// (14/15)^15 ≈ 0.645, which is outside the 0.01 tolerance.
void TestSimModel::plateFollowsWithItsTimeConstant()
{
    ThrottleModel plate;
    plate.setDuty(600);
    const double target = plate.targetAngle(12.6);
    const double span = target - ThrottleModel::restAngle;
    // Small steps and one big step land at the same place: 63 % after one time constant.
    for (int i = 0; i < 15; ++i)
        plate.advance(10, 12.6);
    const double covered = (plate.angle() - ThrottleModel::restAngle) / span;
    QVERIFY2(qAbs(covered - 0.632) < 0.01, qPrintable(QString::number(covered)));
    ThrottleModel jump;
    jump.setDuty(600);
    jump.advance(150, 12.6);
    QVERIFY(qAbs(jump.angle() - plate.angle()) < 1e-9);
}

void TestSimModel::liveDataIsConsistent_data()
{
    QTest::addColumn<int>("tenths");
    QTest::addColumn<int>("battery");
    QTest::newRow("off, 12.6 V") << 0 << 1260;
    QTest::newRow("5 %, 12.6 V") << 50 << 1260;
    QTest::newRow("40 %, 12.6 V") << 400 << 1260;
    QTest::newRow("95 %, 14.2 V") << 950 << 1420;
    QTest::newRow("60 %, 10.8 V") << 600 << 1080;
}

// Twenty samples 137 ms apart (2740 ms in all) cover the plate while it moves and after it
// settles, at several battery voltages.
void TestSimModel::liveDataIsConsistent()
{
    QFETCH(int, tenths);
    QFETCH(int, battery);
    CableModel model;
    model.setBattery(quint16(battery));
    if (tenths)
        model.handle(makePacket(0x01, duty(tenths)));
    for (int t = 0; t < 20; ++t) {
        model.advance(137);
        const LiveValues v = decode(dataOf(model.handle(makePacket(0x20)).first()));
        // Both tracks follow the plate and stay within a degree of each other.
        QVERIFY(qAbs(v.tps1Mv - v.tps2Mv) / 0.3 * 0.0066 < 1.0);
        QVERIFY(v.tps1Mv > 600 && v.tps1Mv < 4300);
        // tps1Raw() gives the raw count for an angle; multiplied by 0.3 it becomes millivolts, the
        // same scaling decode() applies.
        const double expectedMv = ThrottleModel::tps1Raw(v.actual) * 0.3;
        QVERIFY2(qAbs(v.tps1Mv - expectedMv) < 5, qPrintable(QString::number(v.tps1Mv)));
        // Supply must read within 0.3 V of the battery setting, e.g. 12.6 V for 1260.
        QVERIFY(qAbs(v.supply - battery / 100.0) < 0.3);
        QVERIFY(v.pedal > 10 && v.pedal < 25);
        // Current follows duty × volts / 2.6: 40 % at 12.6 V gives 0.4 × 12.6 / 2.6 ≈ 1.94 A. With
        // the drive never switched on it must be exactly 0.
        if (tenths == 0)
            QCOMPARE(v.amps, 0.0);
        else
            QVERIFY(qAbs(v.amps - tenths / 1000.0 * battery / 100.0 / 2.6) < 0.05);
    }
}

// The faults as the socket and the option spell them; what a fault reads
// back is what it was given, and a refused command changes nothing.
void TestSimModel::throttleFaultWords_data()
{
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("described");
    QTest::newRow("dead spot") << "dead-spot tps1 30 33"
                               << "dead-spot tps1 30 33";
    QTest::newRow("dead spot on TPS2") << "dead-spot tps2 10.5 12"
                                       << "dead-spot tps2 10.5 12";
    QTest::newRow("drift") << "drift -250"
                           << "drift -250";
    QTest::newRow("shorted") << "shorted on"
                             << "shorted on";
    QTest::newRow("sticky") << "sticky 4"
                            << "sticky 4";
    QTest::newRow("spring") << "spring 3"
                            << "spring 3";
    QTest::newRow("open motor") << "motor open"
                                << "motor open";
    QTest::newRow("high current") << "motor 1.2"
                                  << "motor 1.2";
    QTest::newRow("no such sensor") << "dead-spot tps3 30 33"
                                    << "";
    QTest::newRow("dead spot backwards") << "dead-spot tps1 33 30"
                                         << "";
    QTest::newRow("not a number") << "drift lots"
                                  << "";
    QTest::newRow("not finite") << "sticky nan"
                                << "";
    QTest::newRow("spring stronger") << "spring 0.5"
                                     << "";
    QTest::newRow("shorted maybe") << "shorted maybe"
                                   << "";
    QTest::newRow("motor without resistance") << "motor 0"
                                              << "";
    QTest::newRow("unknown") << "melt"
                             << "";
    QTest::newRow("missing argument") << "drift"
                                      << "";
}

// apply() returns an empty string on success and a reason on refusal; describe() spells the active
// faults back in the same words, or "none".
void TestSimModel::throttleFaultWords()
{
    QFETCH(QString, words);
    QFETCH(QString, described);
    ThrottleFaults faults;
    const QString why = faults.apply(words.split(' '));
    if (described.isEmpty()) {
        QVERIFY(!why.isEmpty());
        // A refused command must not leave a partial fault behind.
        QCOMPARE(faults.describe(), QString("none"));
    } else {
        QCOMPARE(why, QString());
        QCOMPARE(faults.describe(), described);
        // "off" must clear the fault again.
        QCOMPARE(faults.apply({"off"}), QString());
        QCOMPARE(faults.describe(), QString("none"));
    }
}

void TestSimModel::throttleFaultMovesThePlate_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("tenths");
    QTest::addColumn<int>("ms");
    QTest::addColumn<double>("minAngle");
    QTest::addColumn<double>("maxAngle");
    QTest::addColumn<double>("minAmps");
    QTest::addColumn<double>("maxAmps");
    // Each row gives the fault words (empty for none), the duty in tenths, the time in ms, and the
    // allowed angle and current ranges after that time. The sound 80 % row expects 0.8 × 12.6 /
    // 2.6 ≈ 3.9 A.
    QTest::newRow("sound") << "" << 800 << 2000 << 70.0 << 80.0 << 3.0 << 4.5;
    // With the motor open no current flows and the plate stays where these rows place its rest, at
    // 7 degrees.
    QTest::newRow("open motor") << "motor open" << 800 << 2000 << 6.99 << 7.01 << 0.0 << 0.01;
    // "motor 1.2" raises the current: 0.8 × 12.6 / 1.2 = 8.4 A, inside the 8..9 range.
    QTest::newRow("high current") << "motor 1.2" << 800 << 2000 << 70.0 << 80.0 << 8.0 << 9.0;
    // 14 % lifts the target less than 2 degrees: friction holds the plate.
    QTest::newRow("sticky holds") << "sticky 5" << 140 << 2000 << 6.99 << 7.01 << 0.5 << 0.8;
    // With friction the plate holds until its target is far enough away, then jumps. At 40 % it is
    // already near 36 degrees after 1 ms, while the current matches the sound plate's.
    QTest::newRow("sticky slips at once") << "sticky 5" << 400 << 1 << 35.0 << 37.0 << 1.8 << 2.1;
    // Without the fault, 1 ms of the 150 ms constant covers 1 − e^(−1/150) ≈ 0.67 % of the 29
    // degrees from 7 to about 36. That is about 0.19 degree, hence the range 7.1..7.3.
    QTest::newRow("sound moves gradually") << "" << 400 << 1 << 7.1 << 7.3 << 1.8 << 2.1;
}

void TestSimModel::throttleFaultMovesThePlate()
{
    QFETCH(QString, fault);
    QFETCH(int, tenths);
    QFETCH(int, ms);
    QFETCH(double, minAngle);
    QFETCH(double, maxAngle);
    QFETCH(double, minAmps);
    QFETCH(double, maxAmps);
    CableConfig config;
    // Faults go into the config before the model is built from it.
    if (!fault.isEmpty())
        QCOMPARE(config.throttleFaults.apply(fault.split(' ')), QString());
    CableModel model(config);
    model.handle(makePacket(0x01, duty(tenths)));
    model.advance(ms);
    const LiveValues v = decode(dataOf(model.handle(makePacket(0x20)).first()));
    QVERIFY2(v.actual >= minAngle && v.actual <= maxAngle, qPrintable(QString::number(v.actual)));
    QVERIFY2(v.amps >= minAmps && v.amps <= maxAmps, qPrintable(QString::number(v.amps)));
}

void TestSimModel::weakSpringReturnsSlowly()
{
    // The plate opens at 80 % for 2000 ms and then gets 600 ms with the drive off. With slowdown 1
    // it must be within 2 degrees of rest; four times slower, it must still be more than 20
    // degrees away.
    for (double slowdown : {1.0, 4.0}) {
        ThrottleModel plate;
        plate.faults().springSlowdown = slowdown;
        plate.setDuty(800);
        plate.advance(2000, 12.6);
        plate.setDuty(0);
        plate.advance(600, 12.6);
        const double away = plate.angle() - ThrottleModel::restAngle;
        QVERIFY2(slowdown == 1.0 ? away < 2 : away > 20, qPrintable(QString::number(away)));
    }
}

// TPS2 minus TPS1 in millivolts, with the plate near 36 degrees.
void TestSimModel::throttleFaultBendsTheSensors_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<double>("tps1At"); // the angle TPS1 reports; -1: the plate's
    QTest::addColumn<double>("tps2At");
    QTest::addColumn<double>("extraMv");
    QTest::newRow("sound") << "" << -1.0 << -1.0 << 0.0;
    QTest::newRow("drift") << "drift 300" << -1.0 << -1.0 << 300.0;
    QTest::newRow("dead spot on TPS1") << "dead-spot tps1 30 40" << 30.0 << -1.0 << 0.0;
    QTest::newRow("dead spot on TPS2") << "dead-spot tps2 30 40" << -1.0 << 30.0 << 0.0;
    QTest::newRow("dead spot elsewhere") << "dead-spot tps1 50 60" << -1.0 << -1.0 << 0.0;
}

// Drives at 40 % for 2000 ms so the plate sits near 36 degrees. Each track is then compared with
// its sound value at the angle the row says it reports, plus any extra millivolts on TPS2.
void TestSimModel::throttleFaultBendsTheSensors()
{
    QFETCH(QString, fault);
    QFETCH(double, tps1At);
    QFETCH(double, tps2At);
    QFETCH(double, extraMv);
    CableConfig config;
    if (!fault.isEmpty())
        QCOMPARE(config.throttleFaults.apply(fault.split(' ')), QString());
    CableModel model(config);
    model.handle(makePacket(0x01, duty(400)));
    model.advance(2000);
    const double angle = model.throttle().angle();
    QVERIFY(angle > 35 && angle < 37);
    const LiveValues v = decode(dataOf(model.handle(makePacket(0x20)).first()));
    // A negative row angle means the sensor sees the real plate angle. A dead spot from 30 to 40
    // makes that sensor report 30 while the plate is inside the spot; a spot the plate is not in
    // changes nothing.
    const double expected1 = ThrottleModel::tps1Raw(tps1At < 0 ? angle : tps1At) * 0.3;
    const double expected2 = ThrottleModel::tps2Raw(tps2At < 0 ? angle : tps2At) * 0.3 + extraMv;
    QVERIFY2(qAbs(v.tps1Mv - expected1) < 2, qPrintable(QString::number(v.tps1Mv)));
    QVERIFY2(qAbs(v.tps2Mv - expected2) < 2, qPrintable(QString::number(v.tps2Mv)));
}

// Shorted tracks must read identical values at every sample, and lie between what the two sound
// tracks would give at the plate's current angle.
void TestSimModel::shortedSensorsReadAlike()
{
    CableConfig config;
    config.throttleFaults.sensorsShorted = true;
    CableModel model(config);
    model.handle(makePacket(0x01, duty(600)));
    for (int t = 0; t < 10; ++t) {
        model.advance(97);
        const LiveValues v = decode(dataOf(model.handle(makePacket(0x20)).first()));
        QCOMPARE(v.tps1Mv, v.tps2Mv);
        // Between the two sound tracks.
        QVERIFY(v.tps1Mv > ThrottleModel::tps1Raw(model.throttle().angle()) * 0.3 - 2);
        QVERIFY(v.tps1Mv < ThrottleModel::tps2Raw(model.throttle().angle()) * 0.3 + 2);
    }
}

void TestSimModel::partNumbersArePackedBcd()
{
    // The number packs into four BCD bytes of two digits each, followed by the three-character
    // suffix as ASCII: 30785867 " AA" gives 30 78 58 67 20 41 41.
    const PartNumber part{30785867, " AA"};
    QCOMPARE(part.bytes().toHex(), QByteArray("30785867204141"));
    QCOMPARE(PartNumber::fromBytes(part.bytes()), part);
    // A seven-digit number gets a leading zero digit: 1020304 packs as 01 02 03 04.
    QCOMPARE(PartNumber({1020304, "XYZ"}).bytes().toHex(), QByteArray("0102030458595a"));
}

// Serializing the last sample image and parsing it back must keep the identity, the date and the
// flash content.
void TestSimModel::imageFileRoundTrip()
{
    const EtmImage image = sampleImages(smallFlash).last();
    // parse() yields an empty result on failure, so the first check is that anything was parsed at
    // all.
    const auto parsed = EtmImage::parse(image.serialize());
    QVERIFY(parsed);
    QVERIFY(parsed->identity == image.identity);
    QCOMPARE(parsed->date, image.date);
    QCOMPARE(parsed->flash, image.flash);
    // The well-known check value of CRC-32.
    QCOMPARE(crc32("123456789"), 0xCBF43926u);
}

void TestSimModel::damagedImageFileIsRefused_data()
{
    QTest::addColumn<int>("offset"); // byte flipped; -1: cut the last byte
    QTest::newRow("magic") << 0;
    QTest::newRow("format version") << 8;
    QTest::newRow("a part number") << 13;
    QTest::newRow("the date") << 60;
    QTest::newRow("flash length") << 76;
    QTest::newRow("flash content") << 1000;
    // The rows follow the file layout the parser checks: the flash length sits at 76, and the
    // checksum begins at 80 + 4096, just past the flash bytes.
    QTest::newRow("checksum") << 80 + smallFlash;
    QTest::newRow("truncated") << -1;
}

void TestSimModel::damagedImageFileIsRefused()
{
    QFETCH(int, offset);
    // The untouched bytes must parse first, so any failure below comes from the damage alone.
    QByteArray bytes = sampleImages(smallFlash).first().serialize();
    QVERIFY(EtmImage::parse(bytes));
    // -1 drops the last byte; any other offset flips bit 0x10 of that byte. Either way parse()
    // must fail and give a reason.
    if (offset < 0)
        bytes.chop(1);
    else
        bytes[offset] = char(bytes.at(offset) ^ 0x10);
    QString why;
    QVERIFY(!EtmImage::parse(bytes, &why));
    QVERIFY(!why.isEmpty());
}

void TestSimModel::sdCardNumbersFilesInOrder()
{
    QTemporaryDir dir;
    const EtmImage image = sampleImages(smallFlash).first();
    // Writes four files that all hold a valid image: three named like images and one text file.
    for (const char *name : {"img9999.etmimg", "img0002.etmimg", "notes.txt", "img12.etmimg"}) {
        QFile f(dir.filePath(QLatin1String(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(image.serialize());
    }
    SdCard card(dir.path());
    // Only two files count: img12.etmimg is passed over along with notes.txt, while the four-digit
    // names are taken.
    QCOMPARE(card.count(), 2);
    const QString added = card.add(image);
    // The new file gets one more than the highest number, 9999 + 1 = 10000, even though that needs
    // a fifth digit.
    QCOMPARE(QFileInfo(added).fileName(), QStringLiteral("img10000.etmimg"));
    QStringList names;
    for (const QString &path : card.files())
        names.append(QFileInfo(path).fileName());
    // files() orders by number, so img10000 comes after img9999, though as text it would sort
    // first.
    QCOMPARE(names, (QStringList{"img0002.etmimg", "img9999.etmimg", "img10000.etmimg"}));
}

// A card without a folder is empty and stays so: nothing lands in whatever
// folder the cable happens to run in.
void TestSimModel::cardWithoutFolderWritesNothing()
{
    // A default card has no folder. The test moves the working directory into an empty temporary
    // folder, then checks that add() returns no path, gives a reason and writes no file there.
    QTemporaryDir cwd;
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(cwd.path()));
    SdCard card;
    QString why;
    const QString added = card.add(sampleImages(smallFlash).first(), &why);
    const QStringList left = QDir(cwd.path()).entryList(QDir::Files);
    // The working directory is restored before the comparisons: a failing QCOMPARE returns at once
    // and would otherwise leave it pointing into the temporary folder, which is removed with cwd.
    QDir::setCurrent(before);
    QCOMPARE(added, QString());
    QVERIFY(!why.isEmpty());
    QCOMPARE(left, QStringList());
    QCOMPARE(card.count(), 0);
}

// A file on the card larger than any chip's image is refused without being
// read whole: a stray large file would otherwise take as much memory.
void TestSimModel::oversizedCardFileIsNotRead()
{
    QTemporaryDir dir;
    const QByteArray image = sampleImages(smallFlash).first().serialize();
    QFile f(dir.filePath(QStringLiteral("img0001.etmimg")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(image);
    // Sparse: the size costs no disk.
    QVERIFY(f.resize(qint64(64) << 20));
    f.close();
    SdCard card(dir.path());
    QString why;
    // The file starts with a valid image but is 64 MiB long (64 << 20); load() must refuse it with
    // exactly this reason.
    QVERIFY(!card.load(card.files().first(), &why));
    QCOMPARE(why, QStringLiteral("larger than any image file"));
}

// Starts a read and checks it half way and at the end. The card's file count grows only when the
// read is complete, and the reading bit clears once progress 256 has been reported.
void TestSimModel::readCreatesAnImageFile()
{
    Bench bench;
    CableModel &m = bench.model;
    // 0x33 with a first byte of 1 plus the date starts a read; its reply carries progress 0, and
    // status bit 0x80 goes up.
    QCOMPARE(progressOf(ask(m, 0x33, QByteArray(1, 1) + readDate)), 0);
    QCOMPARE(statusOf(m) & 0x80, 0x80);
    m.advance(4000);
    QCOMPARE(progressOf(ask(m, 0x33)), 128);
    // Half way, the card still holds only the three sample files; the new file is added at the
    // end.
    QCOMPARE(bench.card.count(), 3);
    m.advance(4000);
    QCOMPARE(bench.card.count(), 4);
    QCOMPARE(progressOf(ask(m, 0x33)), 256);
    QCOMPARE(statusOf(m) & 0x80, 0);

    // The last file in number order is the one the read wrote. It must carry the ETM's identity,
    // the date given and the ETM's flash.
    const auto image = bench.card.load(bench.card.files().last());
    QVERIFY(image);
    QVERIFY(image->identity == m.etmIdentity());
    QCOMPARE(image->date, readDate);
    QCOMPARE(image->flash, m.etmFlash());
    // And the cable tells about it like any other file.
    const QStringList info = ask(m, 0x31, QByteArray::fromHex("030004"));
    QCOMPARE(info.size(), 4);
    // 0x31 with a first byte of 3 asks about files().at(3), the new fourth file, just as 02 picks
    // at(2) in the write tests. The fourth reply echoes the date and the first gives identity
    // record 1.
    QCOMPARE(info[3], QStringLiteral("31:04") + readDate.toHex());
    QCOMPARE(info[0], QStringLiteral("31:01") + m.etmIdentity().record(1).toHex());
}

// After 68 s of an 8 s read the file is on the card, but bit 0x80 clears only after a 0x33 request
// has returned 256.
void TestSimModel::readEndsOnlyAfterTheFullCountWasReported()
{
    Bench bench;
    CableModel &m = bench.model;
    ask(m, 0x33, QByteArray(1, 1) + readDate);
    m.advance(8000 + 60000);
    QCOMPARE(bench.card.count(), 4);
    // Without a progress request in between the reading bit stays up.
    QCOMPARE(statusOf(m) & 0x80, 0x80);
    QCOMPARE(progressOf(ask(m, 0x33)), 256);
    QCOMPARE(statusOf(m) & 0x80, 0);
    // Once the read has finished, further progress requests keep answering 256.
    QCOMPARE(progressOf(ask(m, 0x33)), 256);
}

void TestSimModel::cancelledReadLeavesNoFile_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("cancel request") << "cancel";
    QTest::newRow("ETM unplugged") << "etm";
    QTest::newRow("card fails") << "sd";
}

// A read stopped after 3000 ms, in any of three ways, must clear the reading bit at once and leave
// the folder exactly as it was.
void TestSimModel::cancelledReadLeavesNoFile()
{
    QFETCH(QString, how);
    Bench bench;
    CableModel &m = bench.model;
    const QStringList before = bench.dirEntries();
    ask(m, 0x33, QByteArray(1, 1) + readDate);
    m.advance(3000);
    if (how == QLatin1String("cancel")) {
        // 3000 of 8000 ms gives 256 × 3000 / 8000 = 96. A 0x33 with a first byte of 0 cancels the
        // read and still replies with the progress reached.
        QCOMPARE(progressOf(ask(m, 0x33, QByteArray(1, 0) + readDate)), 96);
    } else if (how == QLatin1String("etm")) {
        m.setEtmPlugged(false);
    } else {
        m.setSdState(SdState::Error);
    }
    QCOMPARE(statusOf(m) & 0x80, 0);
    // Running on and then restoring the ETM and the card must neither resume the read nor make a
    // file appear.
    m.advance(20000);
    m.setEtmPlugged(true);
    m.setSdState(SdState::Ready);
    // dirEntries() includes hidden files, so no partial file may remain either.
    QCOMPARE(bench.dirEntries(), before);
    QCOMPARE(statusOf(m) & 0x80, 0);
}

// With the card in the fault state, a read request gets no reply at all and the reading bit stays
// clear.
void TestSimModel::refusedReadGetsNoReply()
{
    Bench bench;
    bench.model.setSdState(SdState::Fault);
    QCOMPARE(ask(bench.model, 0x33, QByteArray(1, 1) + readDate), QStringList());
    QCOMPARE(statusOf(bench.model) & 0x80, 0);
}

// Picks a file whose identity differs from the ETM's and writes it through the boot loader.
// Afterwards 0x11 and 0x12 must answer with the image's identity, and the flash must equal the
// image's.
void TestSimModel::writeMakesTheEtmIdentifyAsTheImage()
{
    Bench bench;
    CableModel &m = bench.model;
    const EtmImage chosen = *bench.card.load(bench.card.files().at(2));
    QVERIFY(chosen.identity != m.etmIdentity());
    const QStringList beforeIdent = ask(m, 0x11) + ask(m, 0x12);

    // 0x31 with a first byte of 2 selects files().at(2) for the write and answers with four lines.
    QCOMPARE(ask(m, 0x31, QByteArray::fromHex("020004")).size(), 4);
    ask(m, 0x31, QByteArray::fromHex("090004")); // no such file: the choice stands
    // 0x40 with 1 enters boot mode (status 0x06); 0x40 with 0 leaves it again (status 0x05).
    m.handle(makePacket(0x40, QByteArray(1, 1)));
    QCOMPARE(statusOf(m), quint8(0x06));
    // 0x43 with a first byte of 1 starts the write. A plain 0x43 afterwards only asks for
    // progress, which is 112 of 224 at half of the 12 s.
    QCOMPARE(progressOf(ask(m, 0x43, QByteArray(1, 1))), 0);
    m.advance(6000);
    QCOMPARE(progressOf(ask(m, 0x43)), 112);
    QCOMPARE(ask(m, 0x11), QStringList()); // the application does not run in boot mode
    m.advance(6000);
    QCOMPARE(progressOf(ask(m, 0x43)), 224);
    // Asking again after the end repeats 224.
    QCOMPARE(progressOf(ask(m, 0x43)), 224);
    m.handle(makePacket(0x40, QByteArray(1, 0)));
    QCOMPARE(statusOf(m), quint8(0x05));

    const QStringList afterIdent = ask(m, 0x11) + ask(m, 0x12);
    QVERIFY(afterIdent != beforeIdent);
    QCOMPARE(afterIdent, (QStringList{QStringLiteral("11:") + chosen.identity.ident1().toHex(),
                                      QStringLiteral("12:") + chosen.identity.ident2().toHex()}));
    QCOMPARE(m.etmFlash(), chosen.flash);
}

// Without a 0x31 selection the write never advances: progress stays 0 over 30 s, the identity is
// kept, and lastProblem() gives a reason.
void TestSimModel::writeNeedsAChosenFile()
{
    Bench bench;
    CableModel &m = bench.model;
    const EtmIdentity before = m.etmIdentity();
    m.handle(makePacket(0x40, QByteArray(1, 1)));
    QCOMPARE(progressOf(ask(m, 0x43, QByteArray(1, 1))), 0);
    m.advance(30000);
    QCOMPARE(progressOf(ask(m, 0x43)), 0);
    QVERIFY(m.etmIdentity() == before);
    QVERIFY(!m.lastProblem().isEmpty());
}

// Leaving boot mode at half the write time stops the write: even 30 s later the ETM keeps its
// identity.
void TestSimModel::leavingBootModeAbortsTheWrite()
{
    Bench bench;
    CableModel &m = bench.model;
    const EtmIdentity before = m.etmIdentity();
    ask(m, 0x31, QByteArray::fromHex("020004"));
    m.handle(makePacket(0x40, QByteArray(1, 1)));
    ask(m, 0x43, QByteArray(1, 1));
    m.advance(6000);
    m.handle(makePacket(0x40, QByteArray(1, 0)));
    m.advance(30000);
    QVERIFY(m.etmIdentity() == before);
    QCOMPARE(statusOf(m), quint8(0x05));
}

// outcome holds a WriteOutcome as an int. -1 marks a write stopped by haltWrite() at half time,
// whose progress stays at 112.
void TestSimModel::writeOutcomes_data()
{
    QTest::addColumn<int>("outcome"); // -1: halted half way
    QTest::addColumn<int>("progress");
    QTest::addColumn<bool>("imageTaken");
    QTest::addColumn<int>("statusAfter"); // once programming mode is left
    QTest::newRow("take") << int(CableModel::WriteOutcome::Take) << 224 << true << 0x05;
    QTest::newRow("keep") << int(CableModel::WriteOutcome::Keep) << 224 << false << 0x05;
    // Vanish takes the image too, but leaves status 0x04 instead of 0x05 once boot mode is left.
    QTest::newRow("vanish") << int(CableModel::WriteOutcome::Vanish) << 224 << true << 0x04;
    QTest::newRow("halt") << -1 << 112 << false << 0x05;
}

// A write that reports its end, or stops half way, leaves the ETM as told.
void TestSimModel::writeOutcomes()
{
    QFETCH(int, outcome);
    QFETCH(int, progress);
    QFETCH(bool, imageTaken);
    QFETCH(int, statusAfter);
    Bench bench;
    CableModel &m = bench.model;
    const EtmIdentity before = m.etmIdentity();
    const EtmImage chosen = *bench.card.load(bench.card.files().at(2));
    // The outcome is set before the write starts; -1 leaves the model's setting untouched.
    if (outcome >= 0)
        m.setWriteOutcome(CableModel::WriteOutcome(outcome));
    ask(m, 0x31, QByteArray::fromHex("020004"));
    m.handle(makePacket(0x40, QByteArray(1, 1)));
    ask(m, 0x43, QByteArray(1, 1));
    m.advance(6000);
    if (outcome < 0) {
        // haltWrite() must return true when it stops the running write and false when it is called
        // again.
        QVERIFY(m.haltWrite());
        QVERIFY(!m.haltWrite());
    }
    m.advance(30000);
    QCOMPARE(progressOf(ask(m, 0x43)), progress);
    // 30 s later the model still reports boot mode, so the identity is checked before boot mode is
    // left.
    QCOMPARE(statusOf(m), quint8(0x06)); // still in the boot loader
    QVERIFY(m.etmIdentity() == (imageTaken ? chosen.identity : before));
    m.handle(makePacket(0x40, QByteArray(1, 0)));
    // Only after boot mode is left does the status byte show the outcome.
    QCOMPARE(statusOf(m), quint8(statusAfter));
}

QTEST_GUILESS_MAIN(TestSimModel)
#include "tst_sim_model.moc"
