#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace valvora
{

// The one text file a workshop can mail to whoever helps it: what ran, on
// what, against which cable and ETM, what the program said and the last
// frames on the line. Only what the program itself knows; nothing from the
// user's other files.
struct SupportInfo {
    QString program;   // name and version
    QString qtVersion; // the Qt the program runs on
    QString system;    // the operating system and kernel
    QStringList ports; // "path: result of opening it"
    QString cableSerial;
    QStringList etmIdentification; // "label: value"
    QStringList infoLines;         // the messages shown, TimedLog::lines()
    QStringList connections;       // the cable and the ETM coming and going, TimedLog::lines()
    QStringList frames;            // FrameLog::lines()
};

// What a support log holds that a workshop may not want to pass on, said
// where the log is saved, before it is.
QString supportLogContents();

QString supportLogText(const SupportInfo &info, const QDateTime &written);

// "valvora-support-20261213-041502.txt"
QString defaultSupportLogName(const QDateTime &now);

// Writes `text` to `wantedPath`, or when a file of that name exists already,
// to the first free "name-2.txt", "name-3.txt", ...: an existing file is never
// replaced. Returns the path written, or an empty string with `error` set.
QString writeWithoutOverwriting(const QString &wantedPath, const QString &text, QString *error);

} // namespace valvora
