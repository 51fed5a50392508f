#pragma once

#include "frame.h"

#include <QByteArray>
#include <QStringList>
#include <QVector>

namespace valvora::sim
{

// Every good request the cable has received, with the time it arrived, so
// that tests can check what went over the wire and when.
class RequestLog
{
  public:
    struct Entry {
        qint64 ms = 0;
        quint8 code = 0;
        QByteArray data;
    };

    void append(qint64 ms, const Packet &request);
    void clear() { entries_.clear(); }
    const QVector<Entry> &entries() const { return entries_; }

    // One line per request: "<ms> <code hex> <len> <data hex>"; the data
    // field is left out when the request carries none.
    QStringList lines() const;

  private:
    QVector<Entry> entries_;
};

} // namespace valvora::sim
