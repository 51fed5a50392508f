#pragma once

#include "historydatabase.h"
#include "historystore.h"

#include <QObject>
#include <QTimer>

#include <memory>

namespace valvora
{
namespace history
{

// The store's thread: it owns both connections, writes every record to the
// local file first and sends what the outbox holds to the shared store,
// each record once (by its id), retrying while it does not answer.
class Worker : public QObject
{
    Q_OBJECT

  public:
    explicit Worker(const Location &location);

  public slots:
    void open();
    void begin(const valvora::history::JobRecord &record);
    void finish(const valvora::history::JobRecord &record);
    void search(const valvora::history::Filter &filter, int ticket);
    void lookUp(const QString &etmSerial);
    void flush();
    void shutDown();

  signals:
    void unavailable(const QString &line);
    void holdingChanged(const QString &line);
    void found(int ticket, const QList<valvora::history::JobRecord> &records, int total);
    void seen(const QString &etmSerial, const valvora::history::Summary &summary);
    void flushed(int held);

  private:
    void write(const JobRecord &record);
    void send();
    bool reachServer();
    void hold(const QString &why);
    void sayUnavailable(const QString &why);
    Database *reader();

    Location location_;
    std::unique_ptr<Database> local_;
    std::unique_ptr<Database> server_;
    ServerAddress address_;
    bool localOk_ = false;
    bool said_ = false;
    QString holding_;
    QTimer *retry_ = nullptr;
};

} // namespace history
} // namespace valvora
