#pragma once

#include <QStringList>
#include <QtGlobal>

namespace valvora
{

// The image files on the cable's SD card, chosen by number: counted from 1
// here (0 = none selected yet) and from 0 on the wire.
namespace filebrowser
{

// The arrow buttons stop at either end; there is no wrap-around.
quint16 nextFile(quint16 index, quint16 count);
quint16 previousFile(quint16 index);

// A count reply selects the newest file only when nothing is selected, so a
// refresh keeps the user's choice while a reset picks the file just written.
quint16 selectionAfterCount(quint16 index, quint16 count);

} // namespace filebrowser

// What one 17-byte file-info reply adds to the information box.
struct FileInfoRecord {
    bool clearsBox = false; // the first record of a file starts the box afresh
    QStringList lines;
    // As the ETM's identification shows them: record 1 the hardware and the
    // diagnostic software, records 2 and 3 a software with its start address.
    QString hardware;
    QString diagSoftware;
    QString software;
    QString readingDate; // record 4

    // `data[0]` is the record number (1 to 4); any other number yields nothing.
    static FileInfoRecord decode(const quint8 *data);
};

} // namespace valvora
