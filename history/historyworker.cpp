#include "historyworker.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

namespace valvora
{
namespace history
{

namespace
{
// How soon a shared store that did not answer is tried again.
constexpr int retryMs = 2000;
// Records sent in one pass before the thread looks at its queue again.
constexpr int sendBatch = 200;

QString connectionName(const void *owner, const char *which)
{
    return QStringLiteral("valvora-history-%1-%2")
        .arg(quintptr(owner), 0, 16)
        .arg(QLatin1String(which));
}
} // namespace

Worker::Worker(const Location &location) : location_(location) {}

void Worker::sayUnavailable(const QString &why)
{
    // One line for the session: the jobs go on without it.
    if (said_)
        return;
    said_ = true;
    emit unavailable(QStringLiteral("History not available: %1").arg(why));
}

void Worker::open()
{
    retry_ = new QTimer(this);
    retry_->setSingleShot(true);
    retry_->setInterval(retryMs);
    connect(retry_, &QTimer::timeout, this, &Worker::send);

    const QString path = location_.filePath.isEmpty() ? defaultFilePath() : location_.filePath;
    QDir().mkpath(QFileInfo(path).absolutePath());
    local_ = std::make_unique<Database>(connectionName(this, "local"));
    localOk_ = local_->openFile(path);
    if (!localOk_)
        sayUnavailable(local_->error());

    if (location_.serverUrl.isEmpty())
        return;
    QString error;
    address_ = parseServerUrl(location_.serverUrl, &error);
    if (!error.isEmpty()) {
        sayUnavailable(QStringLiteral("the shared store cannot be used: %1").arg(error));
        return;
    }
    server_ = std::make_unique<Database>(connectionName(this, "server"));
    send();
}

void Worker::hold(const QString &why)
{
    server_->close();
    retry_->start();
    if (!holding_.isEmpty())
        return;
    holding_ = QStringLiteral("History records are held on this workstation until the shared "
                              "store answers (%1).")
                   .arg(why);
    emit holdingChanged(holding_);
}

bool Worker::reachServer()
{
    if (server_->isOpen())
        return true;
    if (server_->openServer(address_))
        return true;
    hold(server_->error());
    return false;
}

void Worker::write(const JobRecord &record)
{
    const bool shared = server_ != nullptr;
    if (localOk_) {
        if (!local_->write(record, shared))
            sayUnavailable(local_->error());
        else if (shared)
            send();
        return;
    }
    // Without the local file nothing can be held: the shared store or nothing.
    if (shared && reachServer() && !server_->write(record))
        hold(server_->error());
}

void Worker::send()
{
    if (!server_ || !localOk_ || retry_->isActive() || !reachServer())
        return;
    for (;;) {
        const QStringList ids = local_->outbox(sendBatch);
        if (ids.isEmpty())
            break;
        for (const QString &id : ids) {
            const std::optional<JobRecord> record = local_->record(id);
            // An upsert by id: a record sent twice (the answer lost) stays one.
            if (record && !server_->write(*record)) {
                hold(server_->error());
                return;
            }
            local_->sent(id);
        }
    }
    if (!holding_.isEmpty()) {
        holding_.clear();
        emit holdingChanged(holding_);
    }
}

void Worker::begin(const JobRecord &record)
{
    write(record);
}

void Worker::finish(const JobRecord &record)
{
    write(record);
}

Database *Worker::reader()
{
    if (server_ && !retry_->isActive() && reachServer())
        return server_.get();
    return localOk_ ? local_.get() : nullptr;
}

void Worker::search(const Filter &filter, int ticket)
{
    Database *db = reader();
    if (!db) {
        emit found(ticket, {}, 0);
        return;
    }
    const QList<JobRecord> records = db->search(filter);
    // Only a limited search needs the count: otherwise it is the rows found.
    const bool cut = filter.limit > 0 && records.size() == filter.limit;
    emit found(ticket, records, cut ? db->count(filter) : records.size());
}

void Worker::lookUp(const QString &etmSerial)
{
    Database *db = reader();
    emit seen(etmSerial, db ? db->summary(etmSerial) : Summary());
}

void Worker::flush()
{
    send();
    emit flushed(localOk_ && server_ ? local_->outbox(sendBatch).size() : 0);
}

void Worker::shutDown()
{
    server_.reset();
    local_.reset();
    QThread::currentThread()->quit();
}

} // namespace history
} // namespace valvora
