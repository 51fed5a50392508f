/*
 * Builds a history store at schema version 1 and checks it after an upgrade. make() runs the table
 * statements in their listed order, stores version 1, then writes one finished flash-write job and
 * puts its id in outbox. storedVersion() reads back the highest stored version. checkUpgraded() is
 * meant for after the upgrade: it reads that job through the current Database and writes a new
 * record that fills the columns and fields the upgrade added. The two share recordId, so make()
 * must run on an empty database before the upgrade and checkUpgraded() after it.
 */
#pragma once

// A history store as the first program that kept one left it: its tables,
// word for word, and one finished record queued for the shared store. The
// upgrade tests start from it on SQLite and on PostgreSQL.

#include "historydatabase.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QtTest>

namespace historyv1
{

// The two indexes name columns of jobs, so they must follow its CREATE TABLE in this list;
// boot_loader and chip_id already exist here but the stored row leaves them NULL.
inline const QStringList tables = {
    QStringLiteral("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)"),
    QStringLiteral("CREATE TABLE IF NOT EXISTS jobs ("
                   "id TEXT PRIMARY KEY, kind TEXT NOT NULL, started TEXT NOT NULL, ended TEXT, "
                   "workstation TEXT, os_user TEXT, program_version TEXT, cable_serial TEXT, "
                   "etm_serial TEXT, hardware TEXT, diagnostic TEXT, software1 TEXT, "
                   "software2 TEXT, boot_loader TEXT, chip_id TEXT, outcome TEXT NOT NULL, "
                   "message TEXT, details TEXT)"),
    QStringLiteral("CREATE INDEX IF NOT EXISTS jobs_by_serial ON jobs (etm_serial, started)"),
    QStringLiteral("CREATE INDEX IF NOT EXISTS jobs_by_start ON jobs (started)"),
    QStringLiteral("CREATE TABLE IF NOT EXISTS outbox (id TEXT PRIMARY KEY)"),
};

// The jobs row, the outbox row and checkUpgraded's lookup all use this one id.
inline const QString recordId = QStringLiteral("5b0c4f5e-2f1d-4c8e-9a57-0d7c3e1f9a10");

// Empty on success, otherwise the statement's error.
inline QString make(QSqlDatabase db)
{
    // One query object serves every statement; the first failing one ends make() and leaves the
    // tables made so far in place.
    QSqlQuery q(db);
    for (const QString &statement : tables)
        if (!q.exec(statement))
            return q.lastError().text();
    if (!q.exec(QStringLiteral("INSERT INTO schema_version (version) VALUES (1)")))
        return q.lastError().text();
    // Only the id is bound and every other value is a literal; details holds a JSON object whose
    // lowestSupply value checkUpgraded expects to read as 12.1.
    q.prepare(QStringLiteral(
        "INSERT INTO jobs (id, kind, started, ended, workstation, os_user, program_version, "
        "cable_serial, etm_serial, hardware, diagnostic, software1, software2, boot_loader, "
        "chip_id, outcome, message, details) VALUES (?, 'flash write', "
        "'2026-11-02T09:30:00.000Z', '2026-11-02T09:41:12.500Z', 'bench-3', 'anna', '1.0.0', "
        "'0a0b0c', 'E-77', 'HW 7', 'D1', 'S1', 'S2', NULL, NULL, 'done', "
        "'Flash write successful !', '{\"lowestSupply\":12.1}')"));
    q.addBindValue(recordId);
    if (!q.exec())
        return q.lastError().text();
    // The same id goes into outbox, standing for the finished record still queued for the shared
    // store.
    q.prepare(QStringLiteral("INSERT INTO outbox (id) VALUES (?)"));
    q.addBindValue(recordId);
    return q.exec() ? QString() : q.lastError().text();
}

inline int storedVersion(QSqlDatabase db)
{
    QSqlQuery q(db);
    // A missing table or failed query gives -1, while an empty schema_version still yields one
    // NULL row, which toInt turns into 0.
    return q.exec(QStringLiteral("SELECT max(version) FROM schema_version")) && q.next()
               ? q.value(0).toInt()
               : -1;
}

// The version-1 record reads as it was written, and the fields the upgrade added take new records.
inline void checkUpgraded(valvora::history::Database &db)
{
    using namespace valvora::history;
    const auto old = db.record(recordId);
    // An empty lookup stops the test with the store's error text.
    QVERIFY2(old, qPrintable(db.error()));
    QCOMPARE(old->kind, Kind::flashWrite);
    // The stored text ends in Z, so it must come back as a UTC time.
    QCOMPARE(old->started, QDateTime(QDate(2026, 11, 2), QTime(9, 30), Qt::UTC));
    QCOMPARE(old->module.etmSerial, QStringLiteral("E-77"));
    QCOMPARE(old->outcome, Outcome::done);
    QCOMPARE(old->message, QStringLiteral("Flash write successful !"));
    QCOMPARE(old->details.value(QStringLiteral("lowestSupply")).toDouble(), 12.1);
    // Version 1 had no image file column, so the upgraded read must give 0.
    QCOMPARE(old->imageFile, 0);

    // The new record copies the old module, so it carries the same etm serial E-77.
    JobRecord read = newRecord(Kind::flashRead, old->module);
    read.module.bootLoader = QStringLiteral("010203040506");
    read.module.chipId = QStringLiteral("0020e3ff");
    read.imageFile = 7;
    read.outcome = Outcome::done;
    QVERIFY2(db.write(read), qPrintable(db.error()));
    const auto back = db.record(read.id);
    QVERIFY(back);
    QCOMPARE(back->imageFile, 7);
    QCOMPARE(back->module.bootLoader, read.module.bootLoader);
    QCOMPARE(back->module.chipId, read.module.chipId);
    // Searching by that shared serial must find exactly 2: the version-1 job and the read just
    // written.
    QCOMPARE(db.search({QStringLiteral("E-77"), {}, {}, {}, 0}).size(), 2);
}

} // namespace historyv1
