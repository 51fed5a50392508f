/*
 * Reads and writes what the program remembers through a fresh default QSettings on each call, so
 * the functions share nothing but the settings store and its string keys. Folder kinds map to
 * their keys in folderKey, and lastFolder narrows chosenFolder to folders that still exist.
 * avoidIrregularFile redirects the user-scope native settings path to a temporary folder when the
 * settings file is present but not a regular file, so it has to run before any other call opens
 * the settings.
 */
#include "appsettings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace valvora
{

namespace
{

QString folderKey(AppSettings::Folder kind)
{
    switch (kind) {
    case AppSettings::Folder::UpdateFiles:
        return QStringLiteral("folders/updateFiles");
    case AppSettings::Folder::Recordings:
        return QStringLiteral("folders/recordings");
    case AppSettings::Folder::Reports:
        return QStringLiteral("folders/reports");
    }
    // Reached only for a value outside the three enumerators, which gives an empty key.
    return QString();
}

const QString geometryKey = QStringLiteral("window/geometry");

} // namespace

QString AppSettings::lastFolder(Folder kind)
{
    const QString folder = chosenFolder(kind);
    // A remembered folder that was removed or is now a file gives an empty result, so the dialog
    // starts from its usual place.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

void AppSettings::rememberFolder(Folder kind, const QString &filePath)
{
    if (filePath.isEmpty())
        return;
    // Stores the containing directory, not the file: "/data/fw/v2.bin" keeps "/data/fw".
    QSettings().setValue(folderKey(kind), QFileInfo(filePath).absolutePath());
}

QString AppSettings::chosenFolder(Folder kind)
{
    return QSettings().value(folderKey(kind)).toString();
}

void AppSettings::setFolder(Folder kind, const QString &folder)
{
    QSettings().setValue(folderKey(kind), folder);
}

QByteArray AppSettings::windowGeometry()
{
    return QSettings().value(geometryKey).toByteArray();
}

void AppSettings::setWindowGeometry(const QByteArray &geometry)
{
    QSettings().setValue(geometryKey, geometry);
}

AppSettings::Workshop AppSettings::workshop()
{
    QSettings s;
    return {s.value(QStringLiteral("workshop/name")).toString(),
            s.value(QStringLiteral("workshop/address")).toString(),
            s.value(QStringLiteral("workshop/logo")).toString(),
            s.value(QStringLiteral("workshop/technician")).toString()};
}

void AppSettings::setWorkshop(const Workshop &workshop)
{
    QSettings s;
    s.setValue(QStringLiteral("workshop/name"), workshop.name);
    s.setValue(QStringLiteral("workshop/address"), workshop.address);
    s.setValue(QStringLiteral("workshop/logo"), workshop.logo);
    s.setValue(QStringLiteral("workshop/technician"), workshop.technician);
}

QString AppSettings::historyServer()
{
    return QSettings().value(QStringLiteral("history/server")).toString();
}

QString AppSettings::language()
{
    return QSettings().value(QStringLiteral("window/language")).toString();
}

void AppSettings::setLanguage(const QString &code)
{
    QSettings s;
    // Removing the key rather than storing an empty string leaves language() empty, which follows
    // the system's language.
    if (code.isEmpty())
        s.remove(QStringLiteral("window/language"));
    else
        s.setValue(QStringLiteral("window/language"), code);
}

void AppSettings::reset()
{
    // Removes every key of this application, including the window geometry and the workshop
    // details.
    QSettings().clear();
}

QString AppSettings::avoidIrregularFile()
{
    // Where QSettings keeps the application's user settings on this platform;
    // asking QSettings itself would open the file.
    const QString organization = QCoreApplication::organizationName().isEmpty()
                                     ? QStringLiteral("Unknown Organization")
                                     : QCoreApplication::organizationName();
    const QString file =
        QStringLiteral("%1/%2/%3.conf")
            .arg(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
                 organization, QCoreApplication::applicationName());
    const QFileInfo info(file);
    // No file yet, or an ordinary file, needs no redirect, and the empty result means there is
    // nothing to report.
    if (!info.exists() || info.isFile())
        return {};
    // Static, so the folder outlives this call and stays in place for the rest of the run.
    static QTemporaryDir standIn;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, standIn.path());
    return QStringLiteral("%1 is not a regular file: settings are neither read from it nor saved")
        .arg(file);
}

} // namespace valvora
