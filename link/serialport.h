#pragma once

#include "lowlatency.h"

#include <QByteArray>
#include <QObject>
#include <QString>

class QSerialPort;

// One serial port at the cable's line settings (57600 baud, 8N1, no flow
// control), owned rather than inherited so the rest of the program sees only
// what it uses. The name it reports is exactly the path it was created with.
//
// A fatal error while open (device unplugged, far end of a pty hung up, a
// read or write failing) closes the port at once and emits failed() once.
// failed() is emitted from inside the port's own notification, so a receiver
// must not destroy this object synchronously in its handler.
class SerialPort : public QObject
{
    Q_OBJECT

public:
    explicit SerialPort(const QString &path, QObject *parent = nullptr);
    ~SerialPort() override;

    // On Linux also asks the adapter's driver for low-latency mode; see
    // latency() for what it gave. A refusal leaves the port open as it is.
    bool open();
    bool isOpen() const;
    QString portName() const;
    qint64 write(const QByteArray &bytes);
    QByteArray readAll();
    // Waits at most `msecs` for queued bytes to leave; for the last frame
    // before a close, which would otherwise drop what is still queued.
    bool flush(int msecs);
    void close();
    // The adapter's low-latency mode and latency timer, from the last open.
    const PortLatency &latency() const { return latency_; }

signals:
    void readyRead();
    void failed();

private:
    void onError(int error);
    void shutDown();

    QString path_;
    QSerialPort *serial_;
    bool failed_ = false;
    bool closing_ = false;
    PortLatency latency_;
};
