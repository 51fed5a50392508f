/*
 * Builds job records and derives what the program shows or exports from them. It produces the
 * status-line text for a module seen before, picks a job's files out of its details by kind, lists
 * identification changes across a module's visits, and writes records as CSV.
 */
#include "jobrecord.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QLocale>
#include <QStringList>
#include <QSysInfo>
#include <QUuid>
#include <QVector>

#include <iterator>

#include <pwd.h>
#include <unistd.h>

namespace valvora
{
namespace history
{

namespace
{
// Looked up through the password database by the real user id.
QString operatingSystemUser()
{
    // The account that runs the program, not what the environment claims.
    if (const passwd *entry = getpwuid(getuid()))
        return QString::fromLocal8Bit(entry->pw_name);
    // Without a password entry, the numeric user id stands in as the name.
    return QString::number(getuid());
}
} // namespace

JobRecord newRecord(const QString &kind, const Module &module)
{
    JobRecord record;
    // A fresh UUID without braces, so two records never share an id.
    record.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    record.kind = kind;
    record.started = QDateTime::currentDateTimeUtc();
    record.workstation = QSysInfo::machineHostName();
    record.osUser = operatingSystemUser();
    record.programVersion = QCoreApplication::applicationVersion();
    record.module = module;
    return record;
}

namespace
{
// The verdicts as they are stored, for the translation of the line below.
[[maybe_unused]] const char *const storedVerdicts[] = {
    QT_TRANSLATE_NOOP("history", "PASS"),
    QT_TRANSLATE_NOOP("history", "FAIL"),
    QT_TRANSLATE_NOOP("history", "NOT TESTED"),
};
} // namespace

QString seenBeforeText(const Summary &summary)
{
    // A module never seen gives no text at all, so nothing is shown.
    if (summary.jobs == 0)
        return {};
    // Shown on the status line only, so in the user's language; the verdict
    // is stored in English and translated here.
    const QString last = summary.last.toUTC().date().toString(Qt::ISODate);
    // Singular and plural are separate strings; the count goes through the user's locale, so 1234
    // jobs may read "1,234".
    QString text =
        summary.jobs == 1
            ? QCoreApplication::translate("history", "Seen before: 1 job, last %1").arg(last)
            : QCoreApplication::translate("history", "Seen before: %1 jobs, last %2")
                  .arg(QLocale().toString(summary.jobs), last);
    if (!summary.lastThrottleVerdict.isEmpty())
        text +=
            QCoreApplication::translate("history", ", throttle test %1")
                .arg(QCoreApplication::translate("history", summary.lastThrottleVerdict.toUtf8()));
    return text;
}

QString reportPath(const JobRecord &record)
{
    return record.kind == Kind::throttleTest
               ? record.details.value(QStringLiteral("report")).toString()
               : QString();
}

QString recordingPath(const JobRecord &record)
{
    if (record.kind == Kind::recording)
        return record.details.value(QStringLiteral("path")).toString();
    // A throttle test's saved samples count as its recording.
    if (record.kind == Kind::throttleTest)
        return record.details.value(QStringLiteral("samples")).toString();
    return {};
}

QString supportLogPath(const JobRecord &record)
{
    return record.kind == Kind::supportLog ? record.details.value(QStringLiteral("path")).toString()
                                           : QString();
}

QStringList identificationChanges(const QList<JobRecord> &newestFirst)
{
    // Index-aligned with the fields below: names[f] labels fields(m)[f].
    const char *const names[] = {"HW", "Diag", "SW 1", "SW 2", "Boot loader", "Chip ID"};
    const auto fields = [](const Module &m) {
        return QStringList{m.hardware,  m.diagnostic, m.software1,
                           m.software2, m.bootLoader, m.chipId};
    };
    // From the oldest on, each field's last value seen: a job that did not
    // see a field (the boot loader is read only during a write) changes nothing.
    QVector<QString> known(int(std::size(names)));
    QVector<QString> changes(newestFirst.size());
    // Walks from the oldest record (the last index) to the newest. Example, newest first: [SW 1
    // S3], [SW 1 S1], [SW 1 S1]. Index 2 gives "first seen", index 1 gives "", and index 0 gives
    // "SW 1 S1 -> S3". An empty list gives an empty result.
    for (int i = newestFirst.size() - 1; i >= 0; --i) {
        const QStringList now = fields(newestFirst.at(i).module);
        QStringList changed;
        for (int f = 0; f < now.size(); ++f) {
            if (now[f].isEmpty())
                continue;
            if (!known[f].isEmpty() && known[f] != now[f])
                changed
                    << QStringLiteral("%1 %2 -> %3").arg(QLatin1String(names[f]), known[f], now[f]);
            known[f] = now[f];
        }
        // The oldest record is always "first seen"; it could list no change anyway, since nothing
        // is known before it.
        changes[i] = i == newestFirst.size() - 1 ? QStringLiteral("first seen")
                                                 : changed.join(QStringLiteral(", "));
    }
    return QStringList::fromVector(changes);
}

namespace
{
// Quotes only fields that need it and doubles inner quotes, so a"b becomes "a""b".
QString csvField(const QString &text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}
} // namespace

QByteArray csvText(const QList<JobRecord> &records)
{
    // The column order must match the field list below one for one.
    QStringList lines{QStringLiteral(
        "id,kind,started,ended,etm_serial,hardware,diagnostic,software1,software2,cable_serial,"
        "outcome,message,workstation,os_user,program_version,details,boot_loader,chip_id,image_"
        "file")};
    for (const JobRecord &r : records) {
        // Times are UTC ISO. An unended job leaves `ended` empty and an imageFile of 0 leaves
        // `image_file` empty. The details are compact JSON, which contains commas and quotes and
        // so is always quoted.
        const QStringList fields = {
            r.id,
            r.kind,
            r.started.toUTC().toString(Qt::ISODate),
            r.ended.isValid() ? r.ended.toUTC().toString(Qt::ISODate) : QString(),
            r.module.etmSerial,
            r.module.hardware,
            r.module.diagnostic,
            r.module.software1,
            r.module.software2,
            r.module.cableSerial,
            r.outcome,
            r.message,
            r.workstation,
            r.osUser,
            r.programVersion,
            QString::fromUtf8(QJsonDocument(r.details).toJson(QJsonDocument::Compact)),
            r.module.bootLoader,
            r.module.chipId,
            r.imageFile > 0 ? QString::number(r.imageFile) : QString(),
        };
        QStringList quoted;
        for (const QString &field : fields)
            quoted << csvField(field);
        lines << quoted.join(QLatin1Char(','));
    }
    // CRLF after every line, the last included; an empty list gives the header alone.
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

} // namespace history
} // namespace valvora
