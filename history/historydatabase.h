#pragma once

#include "jobrecord.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace valvora
{
namespace history
{

// Where a shared PostgreSQL store is, from "postgresql://user@host:port/db"
// (a "host" query item names a socket folder). No password: libpq finds it
// in ~/.pgpass or a service file itself.
struct ServerAddress {
    QString user;
    QString host;
    int port = -1;
    QString database;
    QString text; // host/db, for the lines the user reads
};
// Empty `error` when `url` names a server the store can use.
ServerAddress parseServerUrl(const QString &url, QString *error);

// One store, on the thread that made it: an SQLite file or a PostgreSQL
// database, with the same schema. Every value from outside is bound.
class Database
{
  public:
    // The schema version this program writes; the one it reads and upgrades.
    static constexpr int schemaVersion = 2;

    // `connectionName` must be unique in the process.
    explicit Database(const QString &connectionName);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Opens (or makes) the file and its schema; false with error() saying why.
    bool openFile(const QString &path);
    bool openServer(const ServerAddress &address);
    void close();
    bool isOpen() const;
    const QString &error() const { return error_; }

    // The whole record, started or ended, in one transaction. With
    // `outbox`, its id is also queued to be sent to a shared store.
    bool write(const JobRecord &record, bool outbox = false);
    // Many records in one transaction.
    bool writeAll(const QList<JobRecord> &records);
    QList<JobRecord> search(const Filter &filter);
    // How many records the filter finds, whatever its limit.
    int count(const Filter &filter);
    Summary summary(const QString &etmSerial);
    std::optional<JobRecord> record(const QString &id);

    // The ids waiting to be sent, oldest first, and the one sent.
    QStringList outbox(int limit);
    bool sent(const QString &id);

  private:
    bool begin();
    bool prepareSchema();
    bool fail(const QString &what, const QString &why);

    QString name_;
    QString error_;
    bool server_ = false;
};

} // namespace history
} // namespace valvora
