#pragma once

#include <QString>
#include <QtGlobal>

class QFile;

namespace valvora
{

// Files larger than this are refused before anything is sent.
constexpr qint64 maxUpdateFileSize = 0x20000;

// Opens `file` (its name already set to the user's choice) for the transfer
// to read, and checks it before anything is sent. Empty when it may go to the
// cable; otherwise the message to show, and the file is left closed.
QString openUpdateFile(QFile &file);

// What the user is about to send, to check before pressing Update: the
// file's name, then its size and when it was last changed ("fw.update\n
// 40968 bytes, 2026-11-02 09:41"); the name alone when it is no file.
QString describeUpdateFile(const QString &fileName);

} // namespace valvora
