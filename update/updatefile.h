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

} // namespace valvora
