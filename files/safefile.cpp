#include "safefile.h"

#include <QDir>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace valvora
{

namespace
{
#ifdef Q_OS_UNIX
QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}
#endif
} // namespace

QString openRegularFile(QFile &file)
{
    // Checked before the open: opening a FIFO with no writer would not return.
    const QFileInfo info(file.fileName());
    if (info.exists() && !info.isFile())
        return QStringLiteral("not a regular file");
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
#ifdef Q_OS_UNIX
    // And what was opened, in case the name changed hands in between.
    struct stat st = {};
    if (::fstat(file.handle(), &st) != 0 || !S_ISREG(st.st_mode)) {
        file.close();
        return QStringLiteral("not a regular file");
    }
#endif
    return {};
}

bool writeAll(QFileDevice &file, const QByteArray &bytes, QString *error)
{
    // A short write is followed by another for the rest, which then reports
    // the real cause; Qt reports the short one with an empty error text.
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) {
            *error = file.errorString();
            if (error->isEmpty())
                *error = QStringLiteral("Unknown error");
            return false;
        }
        done += n;
    }
    return true;
}

bool nameTaken(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

NewFile writeNewFile(const QString &path, const QByteArray &bytes, QString *error)
{
    QFile file(path);
    // NewOnly is an exclusive create: it fails on any existing name, a link
    // included, with no window between a check and the open.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
        if (nameTaken(path))
            return NewFile::Taken;
        *error = file.errorString();
        return NewFile::Failed;
    }
    if (!writeAll(file, bytes, error)) {
        file.close();
        file.remove();
        return NewFile::Failed;
    }
    return NewFile::Written;
}

QString privateFolderProblem(const QString &path)
{
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return QStringLiteral("%1: cannot create its parent folder").arg(path);
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return QStringLiteral("%1: %2").arg(path, systemError());
    struct stat st = {};
    if (::lstat(name.constData(), &st) != 0)
        return QStringLiteral("%1: %2").arg(path, systemError());
    if (!S_ISDIR(st.st_mode))
        return QStringLiteral("%1: not a folder").arg(path);
    if (st.st_uid != ::getuid())
        return QStringLiteral("%1: owned by another user").arg(path);
    if (st.st_mode & (S_IWGRP | S_IWOTH))
        return QStringLiteral("%1: other users may write in it").arg(path);
    return {};
#else
    return QDir().mkpath(path) ? QString() : QStringLiteral("%1: cannot create it").arg(path);
#endif
}

} // namespace valvora
