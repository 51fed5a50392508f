/*
 * Front end of the history. Each call is queued to a Worker that runs on a thread of its own, so
 * the caller never waits for the database. Queued calls run in the order they were made, beginning
 * with `open`. The worker's signals are forwarded as this object's own signals and reach it on its
 * thread. `holding_` keeps the last holding line so it can be read at any time.
 */
#include "historystore.h"
#include "historyworker.h"

#include "appsettings.h"

#include <QStandardPaths>

namespace valvora
{
namespace history
{

namespace
{
// Set by setServerFromCommandLine; while empty, the settings choose the shared store.
QString commandLineServer;
} // namespace

void setServerFromCommandLine(const QString &url)
{
    commandLineServer = url;
}

Location configuredLocation()
{
    return {defaultFilePath(),
            commandLineServer.isEmpty() ? AppSettings::historyServer() : commandLineServer};
}

QString defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/valvora/history.sqlite");
}

Store::Store(const Location &location, QObject *parent) : QObject(parent)
{
    // Registration lets these types travel in queued calls and cross-thread signals.
    qRegisterMetaType<JobRecord>();
    qRegisterMetaType<Filter>();
    qRegisterMetaType<Summary>();
    qRegisterMetaType<QList<JobRecord>>();
    // The worker has no parent, so it can be moved to the thread; it is deleted here only after
    // that thread has stopped.
    worker_ = new Worker(location);
    worker_->moveToThread(&thread_);
    connect(worker_, &Worker::unavailable, this, &Store::unavailable);
    connect(worker_, &Worker::holdingChanged, this, [this](const QString &line) {
        holding_ = line;
        emit holdingChanged(line);
    });
    connect(worker_, &Worker::found, this, &Store::found);
    connect(worker_, &Worker::seen, this, &Store::seen);
    connect(worker_, &Worker::flushed, this, &Store::flushed);
    thread_.setObjectName(QStringLiteral("history"));
    thread_.start();
    // Queued before any other call, so `open` runs first on the worker's thread.
    QMetaObject::invokeMethod(worker_, &Worker::open, Qt::QueuedConnection);
}

// What was asked before is written first: the queue runs out, then the thread ends.
Store::~Store()
{
    QMetaObject::invokeMethod(worker_, &Worker::shutDown, Qt::QueuedConnection);
    thread_.wait();
    delete worker_;
}

void Store::begin(const JobRecord &record)
{
    // The record is captured by value, so the worker's thread gets its own copy; `worker_` as
    // context runs the lambda on that thread.
    QMetaObject::invokeMethod(
        worker_, [w = worker_, record] { w->begin(record); }, Qt::QueuedConnection);
}

void Store::finish(const JobRecord &record)
{
    QMetaObject::invokeMethod(
        worker_, [w = worker_, record] { w->finish(record); }, Qt::QueuedConnection);
}

void Store::search(const Filter &filter, int ticket)
{
    QMetaObject::invokeMethod(
        worker_, [w = worker_, filter, ticket] { w->search(filter, ticket); },
        Qt::QueuedConnection);
}

void Store::lookUp(const QString &etmSerial)
{
    QMetaObject::invokeMethod(
        worker_, [w = worker_, etmSerial] { w->lookUp(etmSerial); }, Qt::QueuedConnection);
}

void Store::flush()
{
    QMetaObject::invokeMethod(worker_, &Worker::flush, Qt::QueuedConnection);
}

} // namespace history
} // namespace valvora
