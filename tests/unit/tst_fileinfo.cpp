/*
 * Checks the pure helpers behind the file browser and the image comparison. They cover arrow-key
 * selection moves, the selection chosen after a file-count reply, decoding of 17-byte file info
 * records into display lines, and the field-by-field comparison of two images' records. Each
 * data-driven test has a _data function that builds rows with QTest::newRow, and its slot fetches
 * those columns and compares the helper's result. The record and bytes helpers build raw records
 * from a number and a byte list, so rows can spell out every byte.
 */
#include "filebrowser.h"
#include "imagecompare.h"

#include <QtTest>

#include <array>

using namespace valvora;

namespace
{
using Record = std::array<quint8, 17>;

// Builds a raw record in the layout decode is given: byte 0 holds the record number and bytes 1 to
// 16 the body. A body longer than 16 bytes is cut at 16. A shorter one leaves the rest zero
// because r{} value-initialises the array, so a 7-byte body fills bytes 1 to 7 and leaves 8 to 16
// at 0.
Record record(quint8 number, const QByteArray &body)
{
    Record r{};
    r[0] = number;
    std::copy(body.cbegin(), body.cbegin() + std::min(body.size(), 16), r.begin() + 1);
    return r;
}

// Turns ints into bytes, so rows can mix values such as 0x99 with characters and with zero bytes
// that would end a string literal. Each value is narrowed to char.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}
} // namespace

// Registers ImageRecords with the meta-type system so compareImages_data can use it as a column
// type. It must stand at global scope.
Q_DECLARE_METATYPE(flash::ImageRecords)

class tst_FileInfo : public QObject
{
    Q_OBJECT

  private slots:
    void arrows_data();
    void arrows();
    void countReply_data();
    void countReply();
    void records_data();
    void records();
    void prefixWidths();
    void compareImages_data();
    void compareImages();
};

// Rows give the selection and the file count, then the expected index after up (nextFile) and
// after down (previousFile). Up stops at the count and leaves an index above it unchanged, so 5 of
// 3 stays 5. Down stops at 1. An index of 0 means nothing is selected: down keeps it at 0, and up
// selects file 1 when there are files.
void tst_FileInfo::arrows_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("afterUp");
    QTest::addColumn<int>("afterDown");

    QTest::newRow("middle of seven") << 3 << 7 << 4 << 2;
    QTest::newRow("last of seven: up stops") << 7 << 7 << 7 << 6;
    QTest::newRow("first of seven: down stops") << 1 << 7 << 2 << 1;
    QTest::newRow("empty card, nothing selected") << 0 << 0 << 0 << 0;
    QTest::newRow("nothing selected, files present") << 0 << 4 << 1 << 0;
    QTest::newRow("count shrank below the selection") << 5 << 3 << 5 << 4;
    QTest::newRow("single file") << 1 << 1 << 1 << 1;
    // 65535 is the largest quint16, so up must neither wrap nor pass it.
    QTest::newRow("top of the 16-bit range") << 65535 << 65535 << 65535 << 65534;
}

void tst_FileInfo::arrows()
{
    QFETCH(int, index);
    QFETCH(int, count);
    QFETCH(int, afterUp);
    QFETCH(int, afterDown);
    QCOMPARE(int(filebrowser::nextFile(quint16(index), quint16(count))), afterUp);
    QCOMPARE(int(filebrowser::previousFile(quint16(index))), afterDown);
}

// An index of 0 is the state after a reset: the expected selection is then the count, which is the
// newest file, or 0 on an empty card. Any other index is kept, even when the count is 0 or smaller
// than it.
void tst_FileInfo::countReply_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("selected");

    QTest::newRow("after a reset the newest file") << 0 << 7 << 7;
    QTest::newRow("after a reset an empty card") << 0 << 0 << 0;
    QTest::newRow("refresh keeps the choice") << 3 << 9 << 3;
    QTest::newRow("refresh of an empty card keeps the choice") << 3 << 0 << 3;
    QTest::newRow("refresh with fewer files keeps the choice") << 5 << 3 << 5;
}

void tst_FileInfo::countReply()
{
    QFETCH(int, index);
    QFETCH(int, count);
    QFETCH(int, selected);
    QCOMPARE(int(filebrowser::selectionAfterCount(quint16(index), quint16(count))), selected);
}

// Part numbers are four bytes shown as eight hex digits, followed by a three-byte suffix read as
// text up to the first zero byte. Records 2 and 3 add a four-byte address after three spaces, in
// lower-case hex such as 0001a0ff.
void tst_FileInfo::records_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("clears");
    QTest::addColumn<QStringList>("lines");

    const QByteArray hw = bytes({0x30, 0x78, 0x58, 0x67, ' ', 'A', 'A'});
    const QByteArray diag = bytes({0x12, 0x34, 0x56, 0x78, 'X', 'Y', 'Z'});
    // Only record 1 clears the box. The trailing 0xEE bytes pad the body to 16 and appear in no
    // line.
    QTest::newRow("record 1") << hw + diag + bytes({0xEE, 0xEE}) << 1 << true
                              << QStringList{"Hardware part #:        30785867 AA",
                                             "Diag.software part #:  12345678XYZ"};
    // The hardware suffix begins with a zero byte, so nothing, not even a space, follows the
    // digits. The diagnostic suffix 'B', 0, 'C' stops at the zero and shows only B.
    QTest::newRow("record 1, suffixes ended by zero bytes")
        << bytes({0x30, 0x78, 0x58, 0x67, 0, 'A', 'A', 0x00, 0x00, 0x01, 0x99, 'B', 0, 'C'}) << 1
        << true
        << QStringList{"Hardware part #:        30785867", "Diag.software part #:  00000199B"};

    const QByteArray address = bytes({0x00, 0x00, 0x80, 0x00});
    QTest::newRow("record 2") << hw + address + bytes({1, 2, 3, 4, 5}) << 2 << false
                              << QStringList{"Software1 part #:       30785867 AA   00008000"};
    QTest::newRow("record 3") << bytes({0x30, 0x78, 0x58, 0x66, ' ', 'A', 'A', 0x00, 0x01, 0xA0,
                                        0xFF})
                              << 3 << false
                              << QStringList{"Software2 part #:       30785866 AA   0001a0ff"};
    // The zero ends the suffix after '%' and drops the 'A', yet the address is still read from its
    // fixed place after the suffix bytes.
    QTest::newRow("record 3, suffix ended early, address kept")
        << bytes({0x30, 0x78, 0x58, 0x66, '%', 0, 'A', 0x00, 0x00, 0x60, 0x00}) << 3 << false
        << QStringList{"Software2 part #:       30785866%   00006000"};

    // Record 4 gives a blank line, then the date text of up to 16 characters.
    QTest::newRow("record 4, full date")
        << QByteArray("05.03.2016 14:07") << 4 << false
        << QStringList{" ", "Reading Date:             05.03.2016 14:07"};
    // The zero after the date ends the text, so the time is not shown.
    QTest::newRow("record 4, date ended by a zero byte")
        << QByteArray("05.03.2016") + bytes({0}) + QByteArray("14:07") << 4 << false
        << QStringList{" ", "Reading Date:             05.03.2016"};
    QTest::newRow("record 4, empty date")
        << QByteArray(16, '\0') << 4 << false << QStringList{" ", "Reading Date:             "};

    // Numbers 0, 5 and 255 give no lines and leave the box as it is.
    QTest::newRow("record 0 ignored") << hw + diag << 0 << false << QStringList();
    QTest::newRow("record 5 ignored") << hw + diag << 5 << false << QStringList();
    QTest::newRow("record 255 ignored") << hw + diag << 255 << false << QStringList();
}

void tst_FileInfo::records()
{
    QFETCH(QByteArray, body);
    QFETCH(int, number);
    QFETCH(bool, clears);
    QFETCH(QStringList, lines);
    const Record r = record(quint8(number), body);
    const FileInfoRecord decoded = FileInfoRecord::decode(r.data());
    QCOMPARE(decoded.clearsBox, clears);
    QCOMPARE(decoded.lines, lines);
}

// The columns of the box line up only with these exact prefix widths.
void tst_FileInfo::prefixWidths()
{
    const Record empty1 = record(1, QByteArray(16, '\0'));
    const Record empty2 = record(2, QByteArray(16, '\0'));
    const Record empty3 = record(3, QByteArray(16, '\0'));
    const Record empty4 = record(4, QByteArray(16, '\0'));
    // Four zero part-number bytes show as eight zeros, an address as eight more.
    const QStringList r1 = FileInfoRecord::decode(empty1.data()).lines;
    // 24 and 23 are the prefix lengths. For example, "Hardware part #:" is 16 characters padded
    // with eight spaces.
    QCOMPARE(r1.at(0).size(), 24 + 8);
    QCOMPARE(r1.at(1).size(), 23 + 8);
    // Records 2 and 3 add an empty suffix, the three separating spaces and eight address digits:
    // 24 + 8 + 3 + 8 = 43.
    QCOMPARE(FileInfoRecord::decode(empty2.data()).lines.at(0).size(), 24 + 8 + 3 + 8);
    QCOMPARE(FileInfoRecord::decode(empty3.data()).lines.at(0).size(), 24 + 8 + 3 + 8);
    // With an all-zero date the line is just its 26-character prefix.
    QCOMPARE(FileInfoRecord::decode(empty4.data()).lines.at(1).size(), 26);
}

// Each row varies the right image against a left equal to base. differs lists which of the
// returned fields should be marked, in their order, and line names those same fields in that
// order.
void tst_FileInfo::compareImages_data()
{
    QTest::addColumn<flash::ImageRecords>("right");
    QTest::addColumn<QList<bool>>("differs"); // hardware, diag, SW1, SW2, date
    QTest::addColumn<QString>("line");

    const flash::ImageRecords base{
        {"30785420 AC", "30785421 AA", "30785865 AA    00006000", "30785867 AA    00008000"},
        "27.11.2016 15:02"};
    flash::ImageRecords sameSoftware = base;
    sameSoftware.readingDate = "13.12.2026 18:40";
    flash::ImageRecords suffixOnly = base;
    suffixOnly.id.software2 = "30785867 AB    00008000";
    flash::ImageRecords addressOnly = base;
    addressOnly.id.software1 = "30785865 AA    00006100";
    const flash::ImageRecords other{
        {"30786010 AA", "30786011 AA", "30786102 AB    00006000", "30786104 AB    00008000"},
        "04.06.2018 11:20"};
    // Cleared software strings still count as differing from the left's filled ones.
    flash::ImageRecords unread = base;
    unread.id.software1.clear();
    unread.id.software2.clear();

    // comparisonLine is called with images 2 and 4, which fixes this prefix.
    const QString files = "Image file 2 compared with image file 4: ";
    QTest::newRow("equal") << base << QList<bool>{false, false, false, false, false}
                           << files + "their records are equal.";
    QTest::newRow("read at another time")
        << sameSoftware << QList<bool>{false, false, false, false, true}
        << files + "they differ in reading date.";
    QTest::newRow("a suffix only") << suffixOnly << QList<bool>{false, false, false, true, false}
                                   << files + "they differ in software 2.";
    QTest::newRow("a start address only")
        << addressOnly << QList<bool>{false, false, true, false, false}
        << files + "they differ in software 1.";
    QTest::newRow("other hardware")
        << other << QList<bool>{true, true, true, true, true}
        << files + "they differ in hardware, diagnostic software, software 1, software 2, "
                   "reading date.";
    QTest::newRow("records missing on one side")
        << unread << QList<bool>{false, false, true, true, false}
        << files + "they differ in software 1, software 2.";
}

// Side by side, every field that differs is marked, down to a suffix or a
// start address, and nothing else is.
void tst_FileInfo::compareImages()
{
    QFETCH(flash::ImageRecords, right);
    QFETCH(QList<bool>, differs);
    QFETCH(QString, line);
    const flash::ImageRecords left{
        {"30785420 AC", "30785421 AA", "30785865 AA    00006000", "30785867 AA    00008000"},
        "27.11.2016 15:02"};
    const QList<flash::ComparedField> fields = flash::compareImages(left, right);
    QList<bool> marked;
    for (const flash::ComparedField &f : fields)
        marked << f.differs;
    QCOMPARE(marked, differs);
    // Each field carries both texts as given, so they can be shown side by side.
    QCOMPARE(fields.at(2).left, left.id.software1);
    QCOMPARE(fields.at(2).right, right.id.software1);
    QCOMPARE(fields.at(4).right, right.readingDate);
    QCOMPARE(flash::comparisonLine(2, 4, fields).english(), line);
}

QTEST_GUILESS_MAIN(tst_FileInfo)
#include "tst_fileinfo.moc"
