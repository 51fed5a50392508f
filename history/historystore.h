#pragma once

#include "jobrecord.h"

#include <QObject>
#include <QThread>

namespace valvora
{
namespace history
{

class Worker;

// Where the history lives: a local SQLite file and, for a plant, a shared
// PostgreSQL store that the local file holds records for while it cannot be
// reached.
struct Location {
    QString filePath;  // empty: the user's data folder
    QString serverUrl; // empty: none
};
QString defaultFilePath();
// The shared store given on the command line, which wins over the settings'.
void setServerFromCommandLine(const QString &url);
// The user's data folder's file, and the shared store asked for.
Location configuredLocation();

// The history as the program uses it: every call returns at once, the
// database work runs on a thread of its own, and a failing store never holds
// a job up. What it has to say comes back as signals on the caller's thread.
class Store : public QObject
{
    Q_OBJECT

  public:
    explicit Store(const Location &location, QObject *parent = nullptr);
    ~Store() override;

    // A job starts (its record says "did not finish" until it ends) and ends.
    void begin(const JobRecord &record);
    void finish(const JobRecord &record);
    // Answered by found() with the same ticket, and how many records the
    // filter finds without its limit.
    void search(const Filter &filter, int ticket);
    // Answered by seen() once the module's earlier jobs are counted.
    void lookUp(const QString &etmSerial);
    // Answered by flushed() once everything asked before has been handled
    // (and sent, when the shared store answers).
    void flush();
    // What holdingChanged said last: empty while records are sent.
    const QString &holdingLine() const { return holding_; }

  signals:
    // The history cannot be used; `line` says why, in one line.
    void unavailable(const QString &line);
    // Records are held locally because the shared store does not answer
    // (`line` says so), or they are sent again (`line` empty).
    void holdingChanged(const QString &line);
    void found(int ticket, const QList<valvora::history::JobRecord> &records, int total);
    void seen(const QString &etmSerial, const valvora::history::Summary &summary);
    void flushed(int held);

  private:
    QThread thread_;
    Worker *worker_ = nullptr;
    QString holding_;
};

} // namespace history
} // namespace valvora
