#include "flashprogramming.h"
#include "flashrules.h"

#include <QtTest>

#include <array>

using namespace valvora;

class tst_Flash : public QObject
{
    Q_OBJECT

  private slots:
    void chipIdLines_data();
    void chipIdLines();
    void bootVersionLine();
    void readFlashRequest_data();
    void readFlashRequest();
    void writeProgressReply_data();
    void writeProgressReply();
    void fileInfoAskedAgainThenGivenUp();
    void fileInfoShownStopsAsking();
    void cardOrLinkChangeForgetsRecords_data();
    void cardOrLinkChangeForgetsRecords();
    void bootImageGivenUp();
};

void tst_Flash::chipIdLines_data()
{
    QTest::addColumn<quint32>("code");
    QTest::addColumn<QStringList>("lines");

    const auto st = [](const char *id, const char *device) {
        return QStringList{QString("Flash Chip ID.: ") + id, "Manufacturer ST",
                           QString("Device ID: ") + device};
    };
    const auto amd = [](const char *id, const char *device) {
        return QStringList{QString("Flash Chip ID.: ") + id, "Manufacturer AMD",
                           QString("Device ID: ") + device};
    };
    QTest::newRow("ST D4") << 0x002000D4u << st("002000d4", "M29F200BB");
    QTest::newRow("ST D3") << 0x002000D3u << st("002000d3", "M29F200BT");
    QTest::newRow("ST D1") << 0x002000D1u << st("002000d1", "M29F100BB");
    QTest::newRow("ST D0") << 0x002000D0u << st("002000d0", "M29F100BT");
    QTest::newRow("ST unknown device") << 0x002000D5u << st("002000d5", "unknown");
    // The device code is 16 bits: a high byte makes it another device.
    QTest::newRow("ST D4 with a high byte") << 0x002001D4u << st("002001d4", "unknown");
    QTest::newRow("AMD 22DF") << 0x000122DFu << amd("000122df", "Am29F100BB");
    QTest::newRow("AMD 22D9") << 0x000122D9u << amd("000122d9", "Am29F100BT");
    QTest::newRow("AMD 2251") << 0x00012251u << amd("00012251", "Am29F200BT");
    QTest::newRow("AMD 2257") << 0x00012257u << amd("00012257", "Am29F200BB");
    QTest::newRow("AMD unknown device") << 0x000100D4u << amd("000100d4", "unknown");
    QTest::newRow("other manufacturer") << 0x00C200D4u << QStringList{"Flash Chip ID.: 00c200d4"};
    // Manufacturer codes are 16 bits: 0x2000 is neither ST nor AMD.
    QTest::newRow("byte-swapped ST code") << 0x200000D4u << QStringList{"Flash Chip ID.: 200000d4"};
    QTest::newRow("all ones") << 0xFFFFFFFFu << QStringList{"Flash Chip ID.: ffffffff"};
}

void tst_Flash::chipIdLines()
{
    QFETCH(quint32, code);
    QFETCH(QStringList, lines);
    const std::array<quint8, 4> data{quint8(code >> 24), quint8(code >> 16), quint8(code >> 8),
                                     quint8(code)};
    QStringList english;
    for (const ComposedLine &line : flash::chipIdLines(data.data()))
        english << line.english();
    QCOMPARE(english, lines);
}

void tst_Flash::bootVersionLine()
{
    const std::array<quint8, 6> version{0x01, 0x23, 0xAB, 0xCD, 0x00, 0xF0};
    QCOMPARE(flash::bootVersionLine(version.data()).english(),
             QString("Bootloader ver.: 0123abcd00f0"));
}

void tst_Flash::readFlashRequest_data()
{
    QTest::addColumn<bool>("start");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QByteArray>("data");

    QTest::newRow("start, afternoon") << true << QDateTime(QDate(2016, 3, 5), QTime(14, 7, 59))
                                      << QByteArray("\x01"
                                                    "05.03.2016 14:07");
    QTest::newRow("cancel, morning") << false << QDateTime(QDate(2016, 3, 5), QTime(9, 5))
                                     << QByteArray("\x00"
                                                   "05.03.2016 09:05",
                                                   17);
    QTest::newRow("start, midnight, end of year")
        << true << QDateTime(QDate(2025, 12, 31), QTime(0, 0))
        << QByteArray("\x01"
                      "31.12.2025 00:00");
    QTest::newRow("start, 23 hours") << true << QDateTime(QDate(2024, 2, 29), QTime(23, 59))
                                     << QByteArray("\x01"
                                                   "29.02.2024 23:59");
}

void tst_Flash::readFlashRequest()
{
    QFETCH(bool, start);
    QFETCH(QDateTime, now);
    QFETCH(QByteArray, data);
    const Request request = flash::readFlashRequest(start, now);
    QCOMPARE(int(request.cmd), 0x33);
    QCOMPARE(request.data.size(), 17);
    QCOMPARE(request.data, data);
}

void tst_Flash::writeProgressReply_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("reported");
    QTest::addColumn<int>("value"); // -1: the bar is left as it is
    QTest::addColumn<bool>("ended");
    QTest::newRow("start") << 2 << 0 << 0 << false;
    QTest::newRow("half way") << 2 << 112 << 112 << false;
    QTest::newRow("one short of the end") << 2 << 223 << 223 << false;
    QTest::newRow("end value") << 2 << 224 << 224 << true;
    QTest::newRow("beyond the end") << 2 << 225 << 225 << false;
    // Replies that carry no progress leave the bar, even one left at the
    // end value by an earlier job, and end nothing.
    QTest::newRow("one byte") << 1 << 224 << -1 << false;
    QTest::newRow("no data") << 0 << 224 << -1 << false;
    QTest::newRow("three bytes") << 3 << 224 << -1 << false;
}

void tst_Flash::writeProgressReply()
{
    QFETCH(int, length);
    QFETCH(int, reported);
    QFETCH(int, value);
    QFETCH(bool, ended);
    const flash::WriteProgress p = flash::writeProgressReply(length, quint16(reported));
    QCOMPARE(p.value.value_or(-1), value);
    QCOMPARE(p.ended, ended);
}

// Pass by pass: asked again every few passes, then given up for good.
void tst_Flash::fileInfoAskedAgainThenGivenUp()
{
    using Watch = flash::FileInfoWatch;
    Watch watch;
    QCOMPARE(watch.pass(), Watch::Pass::Wait); // nothing asked yet
    watch.asked(3);
    QList<Watch::Pass> seen;
    for (int i = 0; i < Watch::passesPerAsk * (Watch::maxAsks + 2); ++i)
        seen << watch.pass();
    for (int i = 0; i < seen.size(); ++i) {
        const int pass = i + 1;
        Watch::Pass expected = Watch::Pass::Wait;
        if (pass % Watch::passesPerAsk == 0 && pass / Watch::passesPerAsk < Watch::maxAsks)
            expected = Watch::Pass::AskAgain;
        else if (pass == Watch::passesPerAsk * Watch::maxAsks)
            expected = Watch::Pass::GiveUp;
        QVERIFY2(seen[i] == expected, qPrintable(QString("pass %1").arg(pass)));
    }
    QVERIFY(!watch.recordsShown(3));
    // A new selection starts over.
    watch.asked(2);
    for (int i = 1; i < Watch::passesPerAsk; ++i)
        QCOMPARE(watch.pass(), Watch::Pass::Wait);
    QCOMPARE(watch.pass(), Watch::Pass::AskAgain);
}

void tst_Flash::fileInfoShownStopsAsking()
{
    using Watch = flash::FileInfoWatch;
    Watch watch;
    watch.asked(3);
    for (int i = 1; i < Watch::passesPerAsk; ++i)
        QCOMPARE(watch.pass(), Watch::Pass::Wait);
    watch.recordArrived();
    QVERIFY(watch.recordsShown(3));
    QVERIFY(!watch.recordsShown(2));
    QVERIFY(!watch.recordsShown(0));
    for (int i = 0; i < Watch::passesPerAsk * (Watch::maxAsks + 1); ++i)
        QCOMPARE(watch.pass(), Watch::Pass::Wait);
    // The records of the last file do not stand for the next one.
    watch.asked(2);
    QVERIFY(!watch.recordsShown(2));
}

void tst_Flash::cardOrLinkChangeForgetsRecords_data()
{
    // What happens after file 3's records of a ready card (status 0x05, 3
    // files) have been shown.
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("forgets");
    QTest::newRow("card error") << "status" << 0x01 << true;
    QTest::newRow("card fault") << "status" << 0x0D << true;
    QTest::newRow("boot mode, card ready") << "status" << 0x07 << false;
    QTest::newRow("ETM gone, card ready") << "status" << 0x04 << false;
    QTest::newRow("reading, card ready") << "status" << 0x85 << false;
    QTest::newRow("count changed") << "count" << 4 << true;
    QTest::newRow("count unchanged") << "count" << 3 << false;
    QTest::newRow("link changed") << "link" << 0 << true;
}

// Records shown before a change of the card or the link no longer count,
// and the asking starts afresh tick by tick.
void tst_Flash::cardOrLinkChangeForgetsRecords()
{
    QFETCH(QString, change);
    QFETCH(int, value);
    QFETCH(bool, forgets);
    using Watch = flash::FileInfoWatch;
    Watch watch;
    QVERIFY(!watch.statusSeen(0x05)); // the first ones after connecting
    QVERIFY(!watch.countSeen(3));
    watch.asked(3);
    for (int i = 1; i < Watch::passesPerAsk; ++i)
        QCOMPARE(watch.pass(), Watch::Pass::Wait);
    watch.recordArrived();
    QVERIFY(watch.recordsShown(3));

    bool changed = true;
    if (change == "status")
        changed = watch.statusSeen(qint16(value));
    else if (change == "count")
        changed = watch.countSeen(quint16(value));
    else
        watch.linkChanged();
    QCOMPARE(changed, forgets);
    QCOMPARE(watch.recordsShown(3), !forgets);
    if (!forgets)
        return;
    // A late record of the old card does not count as shown.
    watch.recordArrived();
    QVERIFY(!watch.recordsShown(3));
    for (int i = 0; i < Watch::passesPerAsk * 2; ++i)
        QCOMPARE(watch.pass(), Watch::Pass::Wait);
    // Asked again under the same number: the full round of retries.
    watch.asked(3);
    for (int ask = 1; ask < Watch::maxAsks; ++ask) {
        for (int i = 1; i < Watch::passesPerAsk; ++i)
            QCOMPARE(watch.pass(), Watch::Pass::Wait);
        QCOMPARE(watch.pass(), Watch::Pass::AskAgain);
    }
    for (int i = 1; i < Watch::passesPerAsk; ++i)
        QCOMPARE(watch.pass(), Watch::Pass::Wait);
    QCOMPARE(watch.pass(), Watch::Pass::GiveUp);
    // After a link change, the next card is taken as it comes.
    if (change == "link") {
        QVERIFY(!watch.statusSeen(0x01));
        QVERIFY(!watch.countSeen(7));
    }
}

// The box about an ETM in boot mode waits a few rounds for the image, then
// gives up; once stopped, nothing more is asked.
void tst_Flash::bootImageGivenUp()
{
    using Wait = flash::BootImageWait;
    Wait wait;
    QCOMPARE(wait.tick(), Wait::Tick::Wait); // not started
    wait.start();
    QList<Wait::Tick> seen;
    for (int i = 0; i < Wait::ticksPerAsk * (Wait::maxAsks + 1); ++i)
        seen << wait.tick();
    QCOMPARE(seen.count(Wait::Tick::AskAgain), Wait::maxAsks - 1);
    QCOMPARE(seen.indexOf(Wait::Tick::GiveUp), Wait::ticksPerAsk * Wait::maxAsks - 1);
    QCOMPARE(seen.count(Wait::Tick::GiveUp), 1);
    wait.start();
    wait.stop();
    for (int i = 0; i < Wait::ticksPerAsk * (Wait::maxAsks + 1); ++i)
        QCOMPARE(wait.tick(), Wait::Tick::Wait);
}

QTEST_GUILESS_MAIN(tst_Flash)
#include "tst_flash.moc"
