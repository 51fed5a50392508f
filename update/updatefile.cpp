#include "updatefile.h"

#include <QFile>
#include <QFileInfo>

namespace valvora
{

QString openUpdateFile(QFile &file)
{
    // Only a regular file: opening a FIFO would block the whole program until
    // something writes to it, and a device has no size to check.
    if (!QFileInfo(file.fileName()).isFile() || !file.open(QIODevice::ReadOnly))
        return QStringLiteral("Unable to open file !!!");
    if (file.size() > maxUpdateFileSize) {
        file.close();
        return QStringLiteral("Update error ! (0x01)");
    }
    return {};
}

} // namespace valvora
