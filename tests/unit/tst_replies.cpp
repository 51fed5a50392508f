/*
 * Unit tests for turning cable replies into display text and picture style strings, for the length
 * check on incoming replies, and for encoding requests in wire form. Most checks come in pairs of
 * slots: the _data slot builds rows, and its partner fetches one row on each run and compares.
 * packetOf builds a Packet from raw bytes, so each decoder is fed as if a reply with that command
 * code had arrived. Expected texts are compared as exact strings, so spacing and letter case are
 * part of each check.
 */
#include "commands.h"
#include "replies.h"

#include <QtTest>

using namespace valvora;

namespace
{
// Copies the bytes into p.data, which must be at least data.size() long; len is cut to 8 bits, so
// payloads are kept under 256 bytes.
Packet packetOf(quint8 cmd, const QByteArray &data)
{
    Packet p;
    p.cmd = cmd;
    p.len = quint8(data.size());
    std::copy(data.begin(), data.end(), p.data.begin());
    return p;
}
} // namespace

class TstReplies : public QObject
{
    Q_OBJECT

  private slots:
    void battery_data();
    void battery();
    void cableType_data();
    void cableType();
    void cableStatusReply();
    void statusWord_data();
    void statusWord();
    void partNumber_data();
    void partNumber();
    void softwareWithStartAddress_data();
    void softwareWithStartAddress();
    void etmSerial();
    void statusByteSignExtension_data();
    void statusByteSignExtension();
    void lengthRules_data();
    void lengthRules();
    void requests_data();
    void requests();
};

// Values are in hundredths of a volt: up to 1000 is red, 1001 to 1199 yellow, 1200 to 1500 green
// and anything higher red again; the text divides by 100 and keeps two decimals, so 12345 shows
// 123.45.
void TstReplies::battery_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("band");
    const int red = int(BatteryBand::Red), yellow = int(BatteryBand::Yellow),
              green = int(BatteryBand::Green);
    QTest::newRow("0") << 0 << "Battery voltage: 0.00 Volts" << red;
    QTest::newRow("5") << 5 << "Battery voltage: 0.05 Volts" << red;
    QTest::newRow("999") << 999 << "Battery voltage: 9.99 Volts" << red;
    QTest::newRow("1000 is red") << 1000 << "Battery voltage: 10.00 Volts" << red;
    QTest::newRow("1001") << 1001 << "Battery voltage: 10.01 Volts" << yellow;
    QTest::newRow("1199") << 1199 << "Battery voltage: 11.99 Volts" << yellow;
    QTest::newRow("1200") << 1200 << "Battery voltage: 12.00 Volts" << green;
    QTest::newRow("1234") << 1234 << "Battery voltage: 12.34 Volts" << green;
    QTest::newRow("1500") << 1500 << "Battery voltage: 15.00 Volts" << green;
    QTest::newRow("1501") << 1501 << "Battery voltage: 15.01 Volts" << red;
    QTest::newRow("12345") << 12345 << "Battery voltage: 123.45 Volts" << red;
    QTest::newRow("65535") << 65535 << "Battery voltage: 655.35 Volts" << red;
}

void TstReplies::battery()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    QFETCH(int, band);
    QCOMPARE(batteryText(quint16(value)), text);
    QCOMPARE(int(batteryBand(quint16(value))), band);
    // colour is indexed by the band's integer value, so this assumes Red, Yellow and Green convert
    // to 0, 1 and 2.
    const char *colour[] = {"red", "yellow", "green"};
    QCOMPARE(batteryPicture(quint16(value)),
             QString("image: url(:/images/images/battery-%1.bmp)").arg(colour[band]));
}

void TstReplies::cableType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text"); // null: the text stays as it was
    QTest::addColumn<QString>("picture");
    const QString ok = "image: url(:/images/images/data-cable-ok.bmp)";
    const QString nc = "image: url(:/images/images/data-cable-nc.bmp)";
    // Type 0 and every undefined type get the not-connected picture; only types 1 and 2 get the
    // connected one.
    QTest::newRow("none") << 0 << "ETM cable not connected" << nc;
    QTest::newRow("ETM6") << 1 << "ETM6 cable connected" << ok;
    QTest::newRow("OBD II") << 2 << "OBD II cable connected" << ok;
    QTest::newRow("3 undefined") << 3 << QString() << nc;
    QTest::newRow("255 undefined") << 255 << QString() << nc;
}

void TstReplies::cableType()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(QString, picture);
    const auto decoded = cableTypeText(quint8(type));
    // A null string in the row means the decoder must return no value; an empty but non-null
    // string would expect a value.
    QCOMPARE(decoded.has_value(), !text.isNull());
    if (decoded)
        QCOMPARE(*decoded, text);
    QCOMPARE(cablePicture(quint8(type)), picture);
}

void TstReplies::cableStatusReply()
{
    // Battery and status word little-endian; the status byte sign-extended.
    const auto r = decodeCableStatusReply(
        packetOf(Cmd::cableStatusRequest, QByteArray::fromHex("02 85 d2 04 a5 00")));
    // Byte 0 is the cable type, byte 1 the status byte (0x85 - 256 = -123), bytes 2 and 3 the
    // battery (0x04d2 = 1234) and bytes 4 and 5 the status word.
    QCOMPARE(r.cableType, quint8(2));
    QCOMPARE(r.cableStatus, qint16(-123));
    // Masking with 0xFF gives back the raw byte, so sign extension lost no bits.
    QCOMPARE(r.cableStatus & 0xFF, 0x85);
    QCOMPARE(r.battery, quint16(1234));
    QCOMPARE(r.etmStatus, quint16(0x00A5));
}

// The word is shown as four upper-case hex digits padded with zeros, so 0xA5 becomes 00A5.
void TstReplies::statusWord_data()
{
    QTest::addColumn<int>("word");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "0000";
    QTest::newRow("a5") << 0xA5 << "00A5";
    QTest::newRow("4008") << 0x4008 << "4008";
    QTest::newRow("ffff") << 0xFFFF << "FFFF";
}

void TstReplies::statusWord()
{
    QFETCH(int, word);
    QFETCH(QString, text);
    QCOMPARE(statusWordText(quint16(word)), text);
}

// Seven bytes: the first four print as eight lower-case hex digits and the last three as
// characters, where a zero byte ends the text at once, e.g. 41 00 42 gives only A, while a space
// or a per cent sign shows as itself.
void TstReplies::partNumber_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("space suffix") << QByteArray::fromHex("30785867 204141") << "30785867 AA";
    QTest::newRow("zero ends at once") << QByteArray::fromHex("30785867 004141") << "30785867";
    QTest::newRow("zero in the middle") << QByteArray::fromHex("30785867 410042") << "30785867A";
    QTest::newRow("zero last") << QByteArray::fromHex("30785867 414200") << "30785867AB";
    QTest::newRow("per cent shown") << QByteArray::fromHex("01020304 252525") << "01020304%%%";
    QTest::newRow("hex digits lower case") << QByteArray::fromHex("abcdef00 000000") << "abcdef00";
}

void TstReplies::partNumber()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    // The decoder gets a pointer to the raw bytes and reads seven of them, so each row must hold
    // at least seven.
    QCOMPARE(partNumberText(reinterpret_cast<const quint8 *>(bytes.constData())), text);
    // The same seven bytes in an identification reply, in both places.
    const auto ident = decodeEtmIdent1(
        packetOf(Cmd::etmIdent1Request, bytes + QByteArray::fromHex("99999999 202020") + bytes));
    QCOMPARE(ident.hwPartText, text);
    // The middle group, 99999999 followed by three spaces, keeps its trailing spaces in the text.
    QCOMPARE(ident.diagSwPartText, "99999999   ");
}

// Each row is part (7 bytes), start address (4), one unused byte, part (7), address (4); the text
// is the part text, four spaces, then the address as eight lower-case hex digits, whatever the
// part text's length, as 12345678A and 87654321 show.
void TstReplies::softwareWithStartAddress_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("sw1");
    QTest::addColumn<QString>("sw2");
    QTest::newRow("typical") << QByteArray::fromHex(
                                    "30785867 204141 00008000 ff 30785866 204141 00008000")
                             << "30785867 AA    00008000"
                             << "30785866 AA    00008000";
    QTest::newRow("unused byte has no effect")
        << QByteArray::fromHex("30785867 204141 00008000 00 30785866 204141 00008000")
        << "30785867 AA    00008000"
        << "30785866 AA    00008000";
    QTest::newRow("short suffix, wide address")
        << QByteArray::fromHex("12345678 410000 0a0b0c0d 00 87654321 000000 fedcba98")
        << "12345678A    0a0b0c0d"
        << "87654321    fedcba98";
}

void TstReplies::softwareWithStartAddress()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, sw1);
    QFETCH(QString, sw2);
    // Checks the row itself: a miscounted hex string fails here, against the reply length, rather
    // than inside the decoder.
    QCOMPARE(data.size(), int(CmdLen::etmIdent2Reply));
    const auto ident = decodeEtmIdent2(packetOf(Cmd::etmIdent2Request, data));
    QCOMPARE(ident.swPart1Text, sw1);
    QCOMPARE(ident.swPart2Text, sw2);
}

void TstReplies::etmSerial()
{
    // The first six bytes become twelve lower-case hex digits, and the seventh byte is left out.
    QCOMPARE(
        decodeEtmSerial(packetOf(Cmd::etmIdent3Request, QByteArray::fromHex("0012ab34cdef 77"))),
        "0012ab34cdef");
}

// The byte is read as signed 8-bit: values from 0x80 up become the byte minus 256, so 0x80 is
// -128.
void TstReplies::statusByteSignExtension_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("value");
    QTest::newRow("0") << 0x00 << 0;
    QTest::newRow("0x10 taken") << 0x10 << 16;
    QTest::newRow("0x7f") << 0x7F << 127;
    QTest::newRow("0x80") << 0x80 << -128;
    QTest::newRow("0xff is -1, never 255") << 0xFF << -1;
}

void TstReplies::statusByteSignExtension()
{
    QFETCH(int, byte);
    QFETCH(int, value);
    QCOMPARE(int(decodeStatusByte(quint8(byte))), value);
}

void TstReplies::lengthRules_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("accepted");
    // Data not read: any length.
    QTest::newRow("0x00 empty") << 0x00 << 0 << true;
    QTest::newRow("0x00 long") << 0x00 << 128 << true;
    QTest::newRow("0x0b empty") << 0x0B << 0 << true;
    QTest::newRow("0x43 empty") << 0x43 << 0 << true;
    QTest::newRow("0x43 progress") << 0x43 << 2 << true;
    // Fields at fixed positions: a shorter reply is dropped whole.
    QTest::newRow("0x0c 3") << 0x0C << 3 << false;
    QTest::newRow("0x0c 4") << 0x0C << 4 << true;
    QTest::newRow("0x0e 0") << 0x0E << 0 << false;
    QTest::newRow("0x0e 1") << 0x0E << 1 << true;
    QTest::newRow("0x0f 0") << 0x0F << 0 << false;
    QTest::newRow("0x0f 5") << 0x0F << 5 << true;
    QTest::newRow("0x10 5") << 0x10 << 5 << false;
    QTest::newRow("0x10 6") << 0x10 << 6 << true;
    // A reply longer than its minimum is still accepted.
    QTest::newRow("0x10 9") << 0x10 << 9 << true;
    QTest::newRow("0x11 13") << 0x11 << 13 << false;
    QTest::newRow("0x11 14") << 0x11 << 14 << true;
    QTest::newRow("0x12 22") << 0x12 << 22 << false;
    QTest::newRow("0x12 23") << 0x12 << 23 << true;
    QTest::newRow("0x13 5") << 0x13 << 5 << false;
    QTest::newRow("0x13 6") << 0x13 << 6 << true;
    QTest::newRow("0x30 1") << 0x30 << 1 << false;
    QTest::newRow("0x30 2") << 0x30 << 2 << true;
    QTest::newRow("0x42 3") << 0x42 << 3 << false;
    QTest::newRow("0x42 4") << 0x42 << 4 << true;
    QTest::newRow("0xf0 7") << 0xF0 << 7 << false;
    QTest::newRow("0xf0 8") << 0xF0 << 8 << true;
    // Exact lengths.
    QTest::newRow("0x20 15") << 0x20 << 15 << false;
    QTest::newRow("0x20 16") << 0x20 << 16 << true;
    QTest::newRow("0x20 17") << 0x20 << 17 << false;
    QTest::newRow("0x31 16") << 0x31 << 16 << false;
    QTest::newRow("0x31 17") << 0x31 << 17 << true;
    QTest::newRow("0x31 18") << 0x31 << 18 << false;
    QTest::newRow("0x33 2") << 0x33 << 2 << true;
    QTest::newRow("0x33 3") << 0x33 << 3 << false;
    QTest::newRow("0x41 6") << 0x41 << 6 << true;
    QTest::newRow("0x41 5") << 0x41 << 5 << false;
    // Unknown or not expected as a reply.
    QTest::newRow("0x01") << 0x01 << 2 << false;
    QTest::newRow("0x0a") << 0x0A << 0 << false;
    QTest::newRow("0x40") << 0x40 << 1 << false;
    QTest::newRow("0x99") << 0x99 << 6 << false;
    // Even the largest length tried is refused for an unknown code, so the code alone decides
    // these rows.
    QTest::newRow("0xff") << 0xFF << 128 << false;
}

void TstReplies::lengthRules()
{
    QFETCH(int, code);
    QFETCH(int, length);
    QFETCH(bool, accepted);
    // Only the code and the data length are passed; the contents of the reply play no part.
    QCOMPARE(replyAccepted(quint8(code), length), accepted);
}

void TstReplies::requests_data()
{
    QTest::addColumn<Request>("request");
    QTest::addColumn<QByteArray>("wire");
    // Multi-byte arguments go little-endian: 400 is 0x0190 and is sent as 90 01, 950 is 0x03b6 and
    // is sent as b6 03.
    QTest::newRow("duty 400") << setPwmDutyRequest(400) << QByteArray("01 90 01");
    QTest::newRow("duty 50") << setPwmDutyRequest(50) << QByteArray("01 32 00");
    QTest::newRow("duty 950") << setPwmDutyRequest(950) << QByteArray("01 b6 03");
    QTest::newRow("pwm off") << pwmOffRequest() << QByteArray("01");
    // The file number goes out one lower, so file 1 is sent as 00 00 and file 300 (0x012c) as 2b
    // 01, followed by 04.
    QTest::newRow("file 1") << fileInfoRequest(1) << QByteArray("31 00 00 04");
    QTest::newRow("file 300") << fileInfoRequest(300) << QByteArray("31 2b 01 04");
    QTest::newRow("write start") << writeStartRequest() << QByteArray("43 01");
    QTest::newRow("status") << plainRequest(Cmd::cableStatusRequest) << QByteArray("10");
}

void TstReplies::requests()
{
    QFETCH(Request, request);
    QFETCH(QByteArray, wire);
    // The expected strings use the form toHex gives, lower-case byte pairs separated by spaces, so
    // they must be written that way.
    QCOMPARE(toHex(request), wire);
}

QTEST_GUILESS_MAIN(TstReplies)
#include "tst_replies.moc"
