/*
 * Selection arithmetic for the cable's image files, plus a decoder for their file-info records.
 * The selection helpers take 1-based indexes and return the index unchanged when a move would pass
 * either end. decode picks its layout from the record's first byte.
 */
#include "filebrowser.h"

#include "replies.h"

namespace valvora
{
namespace filebrowser
{

quint16 nextFile(quint16 index, quint16 count)
{
    // With count 5, index 3 gives 4 and 5 stays 5; index 0 gives 1, and count 0 keeps 0.
    return index < count ? quint16(index + 1) : index;
}

quint16 previousFile(quint16 index)
{
    // Index 1 stays at the first file, and 0 stays unselected.
    return index >= 2 ? quint16(index - 1) : index;
}

quint16 selectionAfterCount(quint16 index, quint16 count)
{
    // With nothing selected and count 0, the result is still 0.
    return index == 0 ? count : index;
}

} // namespace filebrowser

namespace
{
// Bytes as characters, one per byte, up to the first zero byte.
QString textUpToZero(const quint8 *bytes, int count)
{
    QString text;
    for (int i = 0; i < count && bytes[i] != 0; ++i)
        text += QChar::fromLatin1(char(bytes[i]));
    return text;
}

// Part number, three spaces, start address: the record's software line.
QString softwareLine(const char *prefix, const quint8 *data)
{
    return QLatin1String(prefix) + partNumberText(data + 1) + QLatin1String("   ") +
           hexText(data + 8, 4);
}
} // namespace

// Reads at most bytes 0 to 16: the part number at offset 1 and a second field at offset 8. Records
// 2 and 3 show that field as a four-byte hex start address.
FileInfoRecord FileInfoRecord::decode(const quint8 *data)
{
    FileInfoRecord record;
    switch (data[0]) {
    case 1:
        record.clearsBox = true;
        record.hardware = partNumberText(data + 1);
        record.diagSoftware = partNumberText(data + 8);
        record.lines << QLatin1String("Hardware part #:        ") + partNumberText(data + 1)
                     << QLatin1String("Diag.software part #:  ") + partNumberText(data + 8);
        break;
    case 2:
        record.lines << softwareLine("Software1 part #:       ", data);
        record.software = partNumberWithAddressText(data + 1, data + 8);
        break;
    case 3:
        record.lines << softwareLine("Software2 part #:       ", data);
        record.software = partNumberWithAddressText(data + 1, data + 8);
        break;
    case 4:
        // The date is up to 16 characters and ends early at a zero byte; a blank line goes before
        // it.
        record.readingDate = textUpToZero(data + 1, 16);
        record.lines << QStringLiteral(" ")
                     << QLatin1String("Reading Date:             ") + record.readingDate;
        break;
    default:
        break;
    }
    return record;
}

} // namespace valvora
