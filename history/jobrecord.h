#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>

namespace valvora
{
namespace history
{

// The kinds of job a record tells of, as stored and as shown.
namespace Kind
{
inline const QString moduleSeen = QStringLiteral("module seen");
inline const QString flashRead = QStringLiteral("flash read");
inline const QString flashWrite = QStringLiteral("flash write");
inline const QString firmwareUpdate = QStringLiteral("cable firmware update");
inline const QString throttleTest = QStringLiteral("throttle test");
inline const QString recording = QStringLiteral("recording");
inline const QString supportLog = QStringLiteral("support log");
} // namespace Kind

// How a job ended. A record is stored as unfinished when its job starts, so
// a job cut off by a crash or a power loss keeps saying so.
namespace Outcome
{
inline const QString unfinished = QStringLiteral("did not finish");
inline const QString done = QStringLiteral("done");
inline const QString failed = QStringLiteral("failed");
inline const QString canceled = QStringLiteral("canceled");
} // namespace Outcome

// The module and cable a job ran on, as far as they were seen.
struct Module {
    QString cableSerial;
    QString etmSerial;
    QString hardware;
    QString diagnostic;
    QString software1;
    QString software2;
    QString bootLoader;
    QString chipId;
};

// One job: written when it starts and again, in one transaction, when it
// ends. The id is a UUID, so a record moved between stores stays one record.
struct JobRecord {
    QString id;
    QString kind;
    QDateTime started; // UTC
    QDateTime ended;   // invalid while the job has not ended
    QString workstation;
    QString osUser;
    QString programVersion;
    Module module;
    QString outcome = Outcome::unfinished;
    QString message;     // the words the user was told at the end
    QJsonObject details; // what this kind of job adds (image, checks, paths)
    int imageFile = 0;   // the image a read made or a write wrote; 0: none
};

// A new record of `kind` starting now, with a fresh id and this
// workstation, user and program version.
JobRecord newRecord(const QString &kind, const Module &module);

// The rows the history window and the searches ask for; empty fields and
// invalid dates do not filter.
struct Filter {
    QString etmSerial;
    QString kind;
    QDate from;
    QDate to;      // inclusive
    int limit = 0; // 0: all
};

// What the store knows of a module when it is plugged in again.
struct Summary {
    int jobs = 0;
    QDateTime last;
    QString lastThrottleVerdict; // empty when it was never tested
};

// "Seen before: 3 jobs, last 2026-11-02, throttle test PASS"; empty for a
// module never seen.
QString seenBeforeText(const Summary &summary);

// The files a job left that the user may open: a throttle test's report, a
// recording (or the samples a throttle test saved). Empty when it left none.
QString reportPath(const JobRecord &record);
QString recordingPath(const JobRecord &record);
QString supportLogPath(const JobRecord &record);

// For records of one module, newest first: what its identification shows
// that differs from the visit before ("SW 1 S1 -> S3"), "first seen" for the
// oldest, empty where nothing changed.
QStringList identificationChanges(const QList<JobRecord> &newestFirst);

// The records as CSV (UTF-8, a header line, RFC 4180 quoting), in the C
// locale whatever the language, for a spreadsheet or a warranty desk.
QByteArray csvText(const QList<JobRecord> &records);

} // namespace history
} // namespace valvora

Q_DECLARE_METATYPE(valvora::history::JobRecord)
Q_DECLARE_METATYPE(valvora::history::Filter)
Q_DECLARE_METATYPE(valvora::history::Summary)
