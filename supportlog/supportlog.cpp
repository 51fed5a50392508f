/*
 * Builds the support log's text from a SupportInfo, one titled section per kind of fact, names its
 * default file and writes it without replacing an existing file. Formatting and writing are
 * separate: writeWithoutOverwriting tries the wanted name, then numbered variants, through
 * writeNewFile.
 */
#include "supportlog.h"

#include "safefile.h"

#include <QFileInfo>

namespace valvora
{

namespace
{
// Caps the names tried: the wanted one, then name-2 up to name-1000, then an error.
constexpr int maxNameVariants = 1000;

// An empty list still gets its heading followed by "(none)", so every section shows in the log.
void section(QString &out, const QString &title, const QStringList &lines)
{
    out += QStringLiteral("\n== %1 ==\n").arg(title);
    if (lines.isEmpty())
        out += QStringLiteral("(none)\n");
    for (const QString &line : lines)
        out += line + QLatin1Char('\n');
}
} // namespace

QString supportLogText(const SupportInfo &info, const QDateTime &written)
{
    QString out =
        QStringLiteral("Valvora support log\nWritten: %1\n").arg(written.toString(Qt::ISODate));
    section(out, QStringLiteral("Program"),
            {QStringLiteral("Program: %1").arg(info.program),
             QStringLiteral("Qt: %1").arg(info.qtVersion),
             QStringLiteral("System: %1").arg(info.system)});
    section(out, QStringLiteral("Serial ports"), info.ports);
    section(out, QStringLiteral("Interface cable"),
            {QStringLiteral("Serial number: %1")
                 .arg(info.cableSerial.isEmpty() ? QStringLiteral("(not connected)")
                                                 : info.cableSerial),
             QStringLiteral("Firmware: not reported by the cable over its link")});
    section(out, QStringLiteral("ETM identification"), info.etmIdentification);
    section(out, QStringLiteral("Messages"), info.infoLines);
    section(out, QStringLiteral("Connections"), info.connections);
    // The count in the heading is the number of frame lines passed in, not the frame log's
    // capacity.
    section(out, QStringLiteral("Last %1 frames (> sent, < received, hex)").arg(info.frames.size()),
            info.frames);
    return out;
}

QString supportLogContents()
{
    return QStringLiteral("The support log holds serial and part numbers, port names, the "
                          "messages and the last frames on the line; user and machine names can "
                          "appear in paths. It stays where you save it.");
}

QString defaultSupportLogName(const QDateTime &now)
{
    return QStringLiteral("valvora-support-%1.txt")
        .arg(now.toString(QStringLiteral("yyyyMMdd-hhmmss")));
}

QString writeWithoutOverwriting(const QString &wantedPath, const QString &text, QString *error)
{
    const QFileInfo wanted(wantedPath);
    // For "/tmp/log.txt" the stem is "/tmp/log" and the suffix ".txt", so try 3 is
    // "/tmp/log-3.txt"; completeBaseName keeps earlier dots, so "a.b.txt" gives "a.b-3.txt".
    const QString stem = wanted.path() + QLatin1Char('/') + wanted.completeBaseName();
    const QString suffix =
        wanted.suffix().isEmpty() ? QString() : QLatin1Char('.') + wanted.suffix();
    // Encoded once, since every try writes the same bytes.
    const QByteArray bytes = text.toUtf8();
    for (int n = 1; n <= maxNameVariants; ++n) {
        const QString path =
            n == 1 ? wantedPath : QStringLiteral("%1-%2%3").arg(stem).arg(n).arg(suffix);
        QString why;
        switch (writeNewFile(path, bytes, &why)) {
        // Only a taken name moves on to the next number; a failure stops at once with that path in
        // the error.
        case NewFile::Taken:
            continue;
        case NewFile::Failed:
            *error = QStringLiteral("%1: %2").arg(path, why);
            return {};
        case NewFile::Written:
            return path;
        }
    }
    *error = QStringLiteral("no free file name beside %1").arg(wantedPath);
    return {};
}

} // namespace valvora
