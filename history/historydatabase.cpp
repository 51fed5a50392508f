/*
 * Keeps job records in an SQLite file or a PostgreSQL database through Qt SQL, under one named
 * connection per Database object. openFile or openServer first closes any earlier connection, then
 * opens the new one and runs prepareSchema, which creates or upgrades the tables inside one
 * transaction. Later calls look the connection up by name_ rather than holding it. Writes go
 * through begin and upsert, which inserts a row by id or updates it. Reads use whereClause and
 * recordFrom, and times are stored as UTC ISO text so both kinds of store sort them alike. Any
 * failure sets error_ through fail.
 */
#include "historydatabase.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUrlQuery>
#include <QVariant>

namespace valvora
{
namespace history
{

namespace
{
// Passed as QSQLITE_BUSY_TIMEOUT in openFile, so a statement on the SQLite file waits up to 10
// seconds for another writer's lock before it fails; the server store does not use it.
constexpr int busyTimeoutMs = 10000;
// Benches that start together may both make the schema: one waits for the other.
constexpr qint64 schemaLockKey = 0x56616c76;

// The order here is the order of the indexes recordFrom reads (0 is id, 18 is image_file) and of
// the 19 values upsert binds, so a new column must go in the same place in all three.
const char *const columns = "id, kind, started, ended, workstation, os_user, program_version, "
                            "cable_serial, etm_serial, hardware, diagnostic, software1, "
                            "software2, boot_loader, chip_id, outcome, message, details, "
                            "image_file";

// Every statement uses IF NOT EXISTS, so prepareSchema runs them all on each open, on new and
// existing stores alike; the jobs table here is the newest shape, and older stores get new columns
// from upgrades before these run.
const QStringList schema = {
    QStringLiteral("CREATE TABLE IF NOT EXISTS jobs ("
                   "id TEXT PRIMARY KEY, kind TEXT NOT NULL, started TEXT NOT NULL, ended TEXT, "
                   "workstation TEXT, os_user TEXT, program_version TEXT, cable_serial TEXT, "
                   "etm_serial TEXT, hardware TEXT, diagnostic TEXT, software1 TEXT, "
                   "software2 TEXT, boot_loader TEXT, chip_id TEXT, outcome TEXT NOT NULL, "
                   "message TEXT, details TEXT, image_file INTEGER)"),
    QStringLiteral("CREATE INDEX IF NOT EXISTS jobs_by_serial ON jobs (etm_serial, started)"),
    QStringLiteral("CREATE INDEX IF NOT EXISTS jobs_by_start ON jobs (started)"),
    QStringLiteral("CREATE TABLE IF NOT EXISTS outbox (id TEXT PRIMARY KEY)"),
};

// What takes a store of each older version to the next one, in the order
// they shipped: upgrades[0] turns version 1 into 2.
const QList<QStringList> upgrades = {
    {QStringLiteral("ALTER TABLE jobs ADD COLUMN image_file INTEGER")},
};

// Sortable text, the same on both kinds of store.
QString timeText(const QDateTime &time)
{
    // An invalid time, such as a job that has not ended, gives a null QString, which textValue
    // binds as NULL.
    return time.isValid() ? time.toUTC().toString(Qt::ISODateWithMs) : QString();
}

QDateTime timeFrom(const QVariant &value)
{
    // NULL or unparsable text gives an invalid QDateTime; setTimeSpec makes the result UTC even if
    // the text carries no zone.
    QDateTime time = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    time.setTimeSpec(Qt::UTC);
    return time;
}

// A NULL for an empty text, so that an empty field is not a value.
QVariant textValue(const QString &text)
{
    // Only a null QString, as timeText gives for an invalid time, becomes a typed NULL; an empty
    // non-null string is stored as ''.
    return text.isNull() ? QVariant(QVariant::String) : QVariant(text);
}

QString firstLine(const QString &text)
{
    const QString trimmed = text.trimmed();
    // With no newline, indexOf gives -1 and left(-1) keeps the whole text; "  ERROR: x\nDETAIL: y
    // " becomes "ERROR: x".
    return trimmed.left(trimmed.indexOf(QLatin1Char('\n'))).trimmed();
}

// Reads by position, so the query must select `columns` in that order; a NULL ended gives an
// invalid time, NULL or non-JSON details an empty object, and a NULL image_file 0.
JobRecord recordFrom(const QSqlQuery &q)
{
    JobRecord r;
    r.id = q.value(0).toString();
    r.kind = q.value(1).toString();
    r.started = timeFrom(q.value(2));
    r.ended = q.value(3).isNull() ? QDateTime() : timeFrom(q.value(3));
    r.workstation = q.value(4).toString();
    r.osUser = q.value(5).toString();
    r.programVersion = q.value(6).toString();
    r.module = {q.value(7).toString(),  q.value(8).toString(),  q.value(9).toString(),
                q.value(10).toString(), q.value(11).toString(), q.value(12).toString(),
                q.value(13).toString(), q.value(14).toString()};
    r.outcome = q.value(15).toString();
    r.message = q.value(16).toString();
    r.details = QJsonDocument::fromJson(q.value(17).toString().toUtf8()).object();
    r.imageFile = q.value(18).toInt();
    return r;
}
} // namespace

ServerAddress parseServerUrl(const QString &url, QString *error)
{
    ServerAddress address;
    const QUrl parsed(url, QUrl::StrictMode);
    const QString scheme = parsed.scheme();
    if (!parsed.isValid() ||
        (scheme != QLatin1String("postgresql") && scheme != QLatin1String("postgres"))) {
        *error = QStringLiteral("%1 is not a postgresql:// address").arg(url);
        return address;
    }
    if (!parsed.password().isEmpty()) {
        *error = QStringLiteral("the address holds a password: keep it in ~/.pgpass or a libpq "
                                "service file instead");
        return address;
    }
    address.user = parsed.userName();
    address.host = QUrlQuery(parsed).queryItemValue(QStringLiteral("host"));
    if (address.host.isEmpty())
        address.host = parsed.host();
    address.port = parsed.port();
    // The path "/history" loses its leading slash to give the name "history".
    address.database = parsed.path().mid(1);
    if (address.database.isEmpty()) {
        *error = QStringLiteral("%1 names no database").arg(url);
        return address;
    }
    // Built from the URL host, not the query item, so the socket example above reads as just
    // "history".
    address.text = parsed.host().isEmpty() ? address.database
                                           : parsed.host() + QLatin1Char('/') + address.database;
    error->clear();
    return address;
}

Database::Database(const QString &connectionName) : name_(connectionName) {}

Database::~Database()
{
    // Removes the connection from Qt's registry so the name can be used again.
    close();
}

bool Database::isOpen() const
{
    // contains is checked first so that an unopened object asks Qt for no connection by an unknown
    // name.
    return QSqlDatabase::contains(name_) && QSqlDatabase::database(name_, false).isOpen();
}

void Database::close()
{
    if (!QSqlDatabase::contains(name_))
        return;
    {
        // The local handle lives in its own block so it is gone before removeDatabase, which warns
        // about a connection still in use.
        QSqlDatabase db = QSqlDatabase::database(name_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name_);
}

bool Database::fail(const QString &what, const QString &why)
{
    // Always returns false, so callers write `return fail(...)` or `ok || fail(...)`; an empty
    // `why`, as in write, leaves "not open: ".
    error_ = what + QStringLiteral(": ") + firstLine(why);
    return false;
}

bool Database::openFile(const QString &path)
{
    // Frees name_ for addDatabase; server_ is set before prepareSchema because begin and
    // prepareSchema branch on it.
    close();
    server_ = false;
    const QFileInfo info(path);
    // A directory or device at the path is refused, while a missing path is allowed and SQLite
    // makes the file.
    if (info.exists() && !info.isFile())
        return fail(path, QStringLiteral("not a regular file"));
    // SQLite opens a file it cannot write read-only and fails only later. A
    // file that no one may write is read-only for root too.
    constexpr QFile::Permissions anyWrite =
        QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    if (info.exists() && (!info.isWritable() || !(info.permissions() & anyWrite)))
        return fail(path, QStringLiteral("the file is read-only"));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs));
    // On failure the connection stays registered under name_ until the next close or the
    // destructor.
    if (!db.open())
        return fail(path, db.lastError().text());
    if (!prepareSchema()) {
        // Prefixes the store, giving for example "/data/h.db: the schema cannot be read or made:
        // …".
        error_ = path + QStringLiteral(": ") + error_;
        return false;
    }
    return true;
}

bool Database::openServer(const ServerAddress &address)
{
    close();
    server_ = true;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name_);
    db.setUserName(address.user);
    db.setHostName(address.host);
    db.setPort(address.port);
    db.setDatabaseName(address.database);
    // A libpq option: give up after 5 seconds if the server does not answer.
    db.setConnectOptions(QStringLiteral("connect_timeout=5"));
    if (!db.open())
        return fail(address.text, db.lastError().text());
    if (!prepareSchema()) {
        error_ = address.text + QStringLiteral(": ") + error_;
        return false;
    }
    return true;
}

bool Database::begin()
{
    QSqlDatabase db = QSqlDatabase::database(name_, false);
    if (server_) {
        // On PostgreSQL a plain transaction; benches making the schema together are kept apart by
        // the advisory lock in prepareSchema.
        if (db.transaction())
            return true;
        return fail(QStringLiteral("cannot start a transaction"), db.lastError().text());
    }
    // Another program writing the same file: wait for its lock at the start
    // (the busy timeout) rather than fail on upgrading a read lock later.
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return true;
    return fail(QStringLiteral("cannot start a transaction"), q.lastError().text());
}

bool Database::prepareSchema()
{
    QSqlDatabase db = QSqlDatabase::database(name_, false);
    QSqlQuery q(db);
    if (!begin())
        return false;
    // Returns fail's false, so each failed step rolls back and leaves the store as it was.
    auto rollBack = [&](const QSqlError &error) {
        db.rollback();
        return fail(QStringLiteral("the schema cannot be read or made"), error.text());
    };
    if (server_) {
        // Blocks while another session holds the same key and releases at commit or rollback, so a
        // second bench waits until the first has made the schema and then finds the current
        // version.
        q.prepare(QStringLiteral("SELECT pg_advisory_xact_lock(?)"));
        q.addBindValue(schemaLockKey);
        if (!q.exec())
            return rollBack(q.lastError());
    }
    // The version is read before anything is made: a store of an older
    // version keeps its tables, which its upgrades then change.
    if (!q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS schema_version "
                               "(version INTEGER NOT NULL)")) ||
        !q.exec(QStringLiteral("SELECT max(version) FROM schema_version")))
        return rollBack(q.lastError());
    // An empty schema_version table gives a NULL max, read as 0, the mark of a new store.
    const int found = q.next() && !q.value(0).isNull() ? q.value(0).toInt() : 0;
    // A store from a newer program is rolled back untouched rather than changed.
    if (found > schemaVersion) {
        db.rollback();
        error_ = QStringLiteral("it comes from a newer Valvora (history version %1, this program "
                                "reads up to %2)")
                     .arg(found)
                     .arg(schemaVersion);
        return false;
    }
    if (found > 0) {
        // Runs upgrades[found-1] up to upgrades[schemaVersion-2], so upgrades must hold
        // schemaVersion-1 entries. For a store at 1, upgrades[0] adds image_file and schema's
        // CREATE TABLE then leaves jobs as it is; a new store at 0 skips this and gets the newest
        // table from schema.
        for (int version = found; version < schemaVersion; ++version)
            for (const QString &statement : upgrades.at(version - 1))
                if (!q.exec(statement))
                    return rollBack(q.lastError());
    }
    for (const QString &statement : schema)
        if (!q.exec(statement))
            return rollBack(q.lastError());
    if (found < schemaVersion) {
        // Leaves at most one row; a failure here is caught by the insert that follows, which rolls
        // everything back.
        q.exec(QStringLiteral("DELETE FROM schema_version"));
        q.prepare(QStringLiteral("INSERT INTO schema_version (version) VALUES (?)"));
        q.addBindValue(schemaVersion);
        if (!q.exec())
            return rollBack(q.lastError());
    }
    if (!db.commit())
        return rollBack(db.lastError());
    return true;
}

namespace
{
// Prepared again on each call and binds 19 values in `columns` order. On a known id, kind,
// started, workstation, os_user and program_version keep the values first written and the rest are
// replaced, so a record written at its start and again at its end stays one row.
bool upsert(QSqlQuery &q, const JobRecord &r)
{
    q.prepare(QStringLiteral("INSERT INTO jobs (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                             "?, ?, ?, ?, ?, ?, ?) ON CONFLICT (id) DO UPDATE SET "
                             "ended = excluded.ended, cable_serial = excluded.cable_serial, "
                             "etm_serial = excluded.etm_serial, hardware = excluded.hardware, "
                             "diagnostic = excluded.diagnostic, software1 = excluded.software1, "
                             "software2 = excluded.software2, boot_loader = excluded.boot_loader, "
                             "chip_id = excluded.chip_id, outcome = excluded.outcome, "
                             "message = excluded.message, details = excluded.details, "
                             "image_file = excluded.image_file")
                  .arg(QLatin1String(columns)));
    const Module &m = r.module;
    for (const QVariant &value :
         {QVariant(r.id), QVariant(r.kind), QVariant(timeText(r.started)),
          textValue(timeText(r.ended)), textValue(r.workstation), textValue(r.osUser),
          textValue(r.programVersion), textValue(m.cableSerial), textValue(m.etmSerial),
          textValue(m.hardware), textValue(m.diagnostic), textValue(m.software1),
          textValue(m.software2), textValue(m.bootLoader), textValue(m.chipId), QVariant(r.outcome),
          textValue(r.message),
          QVariant(QString::fromUtf8(QJsonDocument(r.details).toJson(QJsonDocument::Compact))),
          r.imageFile > 0 ? QVariant(r.imageFile) : QVariant(QVariant::Int)})
        q.addBindValue(value);
    return q.exec();
}
} // namespace

bool Database::write(const JobRecord &record, bool outbox)
{
    QSqlDatabase db = QSqlDatabase::database(name_, false);
    // Only write checks for an open store; the other methods use whatever connection the name
    // finds.
    if (!db.isOpen())
        return fail(QStringLiteral("not open"), QString());
    if (!begin())
        return false;
    QSqlQuery q(db);
    bool ok = upsert(q, record);
    // The queue entry is made in the same transaction as the row, so both exist or neither does;
    // DO NOTHING keeps an id queued once, in its first place, however often it is written.
    if (ok && outbox) {
        q.prepare(QStringLiteral("INSERT INTO outbox (id) VALUES (?) ON CONFLICT (id) DO NOTHING"));
        q.addBindValue(record.id);
        ok = q.exec();
    }
    if (ok && db.commit())
        return true;
    // The reason is read before rollback, so the rollback's own error cannot replace it.
    const QString why = ok ? db.lastError().text() : q.lastError().text();
    db.rollback();
    return fail(QStringLiteral("a record could not be written"), why);
}

// All or nothing: one failing record rolls back the ones before it. An empty list commits an empty
// transaction, and the outbox is not touched.
bool Database::writeAll(const QList<JobRecord> &records)
{
    QSqlDatabase db = QSqlDatabase::database(name_, false);
    if (!begin())
        return false;
    QSqlQuery q(db);
    for (const JobRecord &record : records) {
        if (!upsert(q, record)) {
            const QString why = q.lastError().text();
            db.rollback();
            return fail(QStringLiteral("records could not be written"), why);
        }
    }
    return db.commit() ||
           fail(QStringLiteral("records could not be written"), db.lastError().text());
}

namespace
{
// The filter as a WHERE clause and the values it binds.
QString whereClause(const Filter &filter, QVariantList &values)
{
    // "1 = 1" lets each filter add " AND …" without tracking the first, and each value is appended
    // in the order of its placeholder.
    QString sql = QStringLiteral(" WHERE 1 = 1");
    if (!filter.etmSerial.isEmpty()) {
        sql += QStringLiteral(" AND etm_serial = ?");
        values << filter.etmSerial;
    }
    if (!filter.kind.isEmpty()) {
        sql += QStringLiteral(" AND kind = ?");
        values << filter.kind;
    }
    if (filter.from.isValid()) {
        sql += QStringLiteral(" AND started >= ?");
        values << timeText(QDateTime(filter.from, QTime(0, 0), Qt::UTC));
    }
    if (filter.to.isValid()) {
        sql += QStringLiteral(" AND started < ?");
        // `to` is inclusive: from = to = D gives started >= D 00:00:00.000Z and started < (D+1)
        // 00:00:00.000Z, both in UTC.
        values << timeText(QDateTime(filter.to.addDays(1), QTime(0, 0), Qt::UTC));
    }
    return sql;
}
} // namespace

// Newest first. The limit's placeholder comes after the WHERE values, matching the order of the
// bound values; the result is an empty list both when nothing matches and on failure, and only
// failure sets error().
QList<JobRecord> Database::search(const Filter &filter)
{
    QVariantList values;
    QString sql = QStringLiteral("SELECT %1 FROM jobs").arg(QLatin1String(columns)) +
                  whereClause(filter, values) + QStringLiteral(" ORDER BY started DESC");
    if (filter.limit > 0) {
        sql += QStringLiteral(" LIMIT ?");
        values << filter.limit;
    }
    QSqlQuery q(QSqlDatabase::database(name_, false));
    // Rows are read once in order, so Qt need not keep them for going back.
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant &value : values)
        q.addBindValue(value);
    QList<JobRecord> found;
    if (!q.exec()) {
        fail(QStringLiteral("the search failed"), q.lastError().text());
        return found;
    }
    while (q.next())
        found.append(recordFrom(q));
    return found;
}

int Database::count(const Filter &filter)
{
    QVariantList values;
    QSqlQuery q(QSqlDatabase::database(name_, false));
    // Uses only the WHERE clause, so filter.limit is ignored; failure returns 0 with error() set.
    q.prepare(QStringLiteral("SELECT count(*) FROM jobs") + whereClause(filter, values));
    for (const QVariant &value : values)
        q.addBindValue(value);
    if (q.exec() && q.next())
        return q.value(0).toInt();
    fail(QStringLiteral("the search failed"), q.lastError().text());
    return 0;
}

// A failing first query returns the default Summary. With no matching rows max is NULL and `last`
// becomes an invalid time. The verdict is the "verdict" string in the details of the newest done
// throttle test, empty if there is none or it lacks one.
Summary Database::summary(const QString &etmSerial)
{
    Summary summary;
    QSqlQuery q(QSqlDatabase::database(name_, false));
    q.prepare(QStringLiteral("SELECT count(*), max(started) FROM jobs WHERE etm_serial = ?"));
    q.addBindValue(etmSerial);
    if (!q.exec() || !q.next())
        return summary;
    summary.jobs = q.value(0).toInt();
    summary.last = timeFrom(q.value(1));
    q.prepare(QStringLiteral("SELECT details FROM jobs WHERE etm_serial = ? AND kind = ? AND "
                             "outcome = ? ORDER BY started DESC LIMIT 1"));
    q.addBindValue(etmSerial);
    q.addBindValue(Kind::throttleTest);
    q.addBindValue(Outcome::done);
    if (q.exec() && q.next())
        summary.lastThrottleVerdict = QJsonDocument::fromJson(q.value(0).toString().toUtf8())
                                          .object()
                                          .value(QStringLiteral("verdict"))
                                          .toString();
    return summary;
}

// No row and a failing query both give nullopt, and neither sets error().
std::optional<JobRecord> Database::record(const QString &id)
{
    QSqlQuery q(QSqlDatabase::database(name_, false));
    q.prepare(QStringLiteral("SELECT %1 FROM jobs WHERE id = ?").arg(QLatin1String(columns)));
    q.addBindValue(id);
    if (q.exec() && q.next())
        return recordFrom(q);
    return std::nullopt;
}

QStringList Database::outbox(int limit)
{
    QSqlQuery q(QSqlDatabase::database(name_, false));
    // rowid is SQLite's implicit row number, which gives the oldest-first order; a failing query
    // gives an empty list without setting error().
    q.prepare(QStringLiteral("SELECT id FROM outbox ORDER BY rowid LIMIT ?"));
    q.addBindValue(limit);
    QStringList ids;
    if (q.exec())
        while (q.next())
            ids.append(q.value(0).toString());
    return ids;
}

// Deleting an id that is not queued succeeds with no effect, so marking the same id sent twice
// does no harm.
bool Database::sent(const QString &id)
{
    QSqlQuery q(QSqlDatabase::database(name_, false));
    q.prepare(QStringLiteral("DELETE FROM outbox WHERE id = ?"));
    q.addBindValue(id);
    return q.exec() ||
           fail(QStringLiteral("the send queue could not be updated"), q.lastError().text());
}

} // namespace history
} // namespace valvora
