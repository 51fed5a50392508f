#pragma once

#include "lowlatency.h"

#include <QByteArray>
#include <QObject>
#include <QString>

namespace valvora
{

// What the link needs of a port: the serial port to a real cable, or a
// scripted one that replays bytes without a device.
//
// A fatal error while open closes the port and emits failed() once, from
// inside the port's own notification, so a receiver must not destroy the
// object synchronously in its handler.
class Port : public QObject
{
    Q_OBJECT

  public:
    using QObject::QObject;

    virtual bool open() = 0;
    virtual bool isOpen() const = 0;
    // Exactly the path the port was created with.
    virtual QString portName() const = 0;
    virtual qint64 write(const QByteArray &bytes) = 0;
    virtual QByteArray readAll() = 0;
    // Waits at most `msecs` for queued bytes to leave; for the last frame
    // before a close, which would otherwise drop what is still queued.
    virtual bool flush(int msecs) = 0;
    virtual void close() = 0;
    // The adapter's low-latency mode and latency timer, from the last open.
    virtual const PortLatency &latency() const
    {
        static const PortLatency none;
        return none;
    }

  signals:
    void readyRead();
    void failed();
};

} // namespace valvora
