#include "jobrecord.h"

#include <QCoreApplication>
#include <QSysInfo>
#include <QUuid>

#include <pwd.h>
#include <unistd.h>

namespace valvora
{
namespace history
{

namespace
{
QString operatingSystemUser()
{
    // The account that runs the program, not what the environment claims.
    if (const passwd *entry = getpwuid(getuid()))
        return QString::fromLocal8Bit(entry->pw_name);
    return QString::number(getuid());
}
} // namespace

JobRecord newRecord(const QString &kind, const Module &module)
{
    JobRecord record;
    record.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    record.kind = kind;
    record.started = QDateTime::currentDateTimeUtc();
    record.workstation = QSysInfo::machineHostName();
    record.osUser = operatingSystemUser();
    record.programVersion = QCoreApplication::applicationVersion();
    record.module = module;
    return record;
}

QString seenBeforeText(const Summary &summary)
{
    if (summary.jobs == 0)
        return {};
    QString text = QStringLiteral("Seen before: %1 %2, last %3")
                       .arg(summary.jobs)
                       .arg(summary.jobs == 1 ? QStringLiteral("job") : QStringLiteral("jobs"))
                       .arg(summary.last.toUTC().date().toString(Qt::ISODate));
    if (!summary.lastThrottleVerdict.isEmpty())
        text += QStringLiteral(", throttle test ") + summary.lastThrottleVerdict;
    return text;
}

} // namespace history
} // namespace valvora
