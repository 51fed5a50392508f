/*
 * Checks that statusByteView turns each cable status byte into the ETM text and picture, the SD
 * card picture and the read, write and file button states. view_data gives one row per byte value
 * with the expected view, and view checks every row twice, once with the byte widened to qint16 as
 * it is and once as decodeStatusByte returns it, and both must give the same view.
 */
#include "replies.h"
#include "statusbyte.h"

#include <QtTest>

using namespace valvora;

class TstStatusByte : public QObject
{
    Q_OBJECT

  private slots:
    void view_data();
    void view();
};

// In these rows bit 0 is the ETM, bit 1 boot mode, bit 2 a ready card, bit 3 beside bit 2 a card
// fault, and bit 7 a running read; bits 4 to 6 change nothing, as the 0x75 row shows.
void TstStatusByte::view_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<bool>("etmConnected");
    QTest::addColumn<QString>("etmText");
    QTest::addColumn<QString>("etmPicture");
    QTest::addColumn<QString>("sdCard");
    QTest::addColumn<bool>("read");
    QTest::addColumn<bool>("write");
    QTest::addColumn<bool>("fileButtons");
    QTest::addColumn<QString>("readText");

    const QString plain = "image: url(:/images/images/throttle.bmp)";
    const QString ok = "image: url(:/images/images/throttle-ok.bmp)";
    const QString sdOk = "SD_OK", sdFault = "SD_fault", sdErr = "SD_ERR";
    const QString readFlash = "READ Flash", cancel = "CANCEL";
    const QString on = "ETM connected", off = "ETM not connected", boot = "ETM Boot mode";

    // byte                     etm    text  picture sd      read   write  files  read text
    QTest::newRow("00 nothing") << 0x00 << false << off << plain << sdErr << false << false << true
                                << readFlash;
    QTest::newRow("05 ready") << 0x05 << true << on << ok << sdOk << true << true << true
                              << readFlash;
    QTest::newRow("04 card, no ETM")
        << 0x04 << false << off << plain << sdOk << true << true << true << readFlash;
    // A running read disables write and the file buttons and turns the read button into cancel.
    QTest::newRow("85 reading") << 0x85 << true << on << ok << sdOk << true << false << false
                                << cancel;
    QTest::newRow("84 reading, no ETM")
        << 0x84 << false << off << plain << sdOk << true << false << false << cancel;
    // Boot mode shows the boot text and the ok picture whatever bit 0 says, and disables read,
    // write and the file buttons.
    QTest::newRow("02 boot, bit 0 clear")
        << 0x02 << false << boot << ok << sdErr << false << false << false << readFlash;
    QTest::newRow("07 boot, card ready")
        << 0x07 << true << boot << ok << sdOk << false << false << false << readFlash;
    QTest::newRow("86 boot while reading")
        << 0x86 << false << boot << ok << sdOk << false << false << false << cancel;
    // Bit 3 beside bit 2 gives the fault picture and disables read and write; without bit 2, as in
    // 0x09, it reads as a card error.
    QTest::newRow("0d card fault")
        << 0x0D << true << on << ok << sdFault << false << false << true << readFlash;
    QTest::newRow("09 bit 3 alone")
        << 0x09 << true << on << ok << sdErr << false << false << true << readFlash;
    QTest::newRow("81 reading, card error")
        << 0x81 << true << on << ok << sdErr << false << false << false << cancel;
    QTest::newRow("75 unused bits ignored")
        << 0x75 << true << on << ok << sdOk << true << true << true << readFlash;
}

void TstStatusByte::view()
{
    QFETCH(int, byte);
    QFETCH(bool, etmConnected);
    QFETCH(QString, etmText);
    QFETCH(QString, etmPicture);
    QFETCH(QString, sdCard);
    QFETCH(bool, read);
    QFETCH(bool, write);
    QFETCH(bool, fileButtons);
    QFETCH(QString, readText);

    // The byte arrives sign-extended; only its low eight bits count.
    for (const qint16 stored : {qint16(byte), decodeStatusByte(quint8(byte))}) {
        const StatusByteView v = statusByteView(stored);
        QCOMPARE(v.etmConnected, etmConnected);
        QCOMPARE(v.etmText, etmText);
        QCOMPARE(v.etmPicture, etmPicture);
        // The card picture string ends in a semicolon, while the ETM picture strings compared
        // above have none.
        QCOMPARE(v.sdCardPicture, QString("image: url(:/images/images/%1.png);").arg(sdCard));
        QCOMPARE(v.readEnabled, read);
        QCOMPARE(v.writeEnabled, write);
        QCOMPARE(v.fileButtonsEnabled, fileButtons);
        QCOMPARE(v.readText, readText);
    }
}

QTEST_GUILESS_MAIN(TstStatusByte)
#include "tst_statusbyte.moc"
