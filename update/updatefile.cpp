#include "updatefile.h"

#include "safefile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace valvora
{

QString openUpdateFile(QFile &file)
{
    // Only a regular file: opening a FIFO would block the whole program until
    // something writes to it, and a device has no size to check.
    if (!openRegularFile(file).isEmpty())
        return QCoreApplication::translate("UpdateFile", "Unable to open file !!!");
    if (file.size() > maxUpdateFileSize) {
        file.close();
        return QCoreApplication::translate("UpdateFile", "Update error ! (0x01)");
    }
    return {};
}

QString describeUpdateFile(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (!info.isFile())
        return info.fileName();
    return QCoreApplication::translate("UpdateFile", "%1\n%2 bytes, %3")
        .arg(info.fileName())
        .arg(info.size())
        .arg(info.lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm")));
}

} // namespace valvora
