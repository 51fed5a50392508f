#pragma once

#include "port.h"

class QSerialPort;

namespace valvora
{

// One serial port at the cable's line settings (57600 baud, 8N1, no flow
// control), owned rather than inherited so the rest of the program sees only
// what it uses. The name it reports is exactly the path it was created with.
// A fatal error while open (device unplugged, far end of a pty hung up, a
// read or write failing) closes the port at once and emits failed().
class SerialPort : public Port
{
    Q_OBJECT

  public:
    explicit SerialPort(const QString &path, QObject *parent = nullptr);
    ~SerialPort() override;

    // On Linux also asks the adapter's driver for low-latency mode; see
    // latency() for what it gave. A refusal leaves the port open as it is.
    bool open() override;
    bool isOpen() const override;
    QString portName() const override;
    qint64 write(const QByteArray &bytes) override;
    QByteArray readAll() override;
    bool flush(int msecs) override;
    void close() override;
    const PortLatency &latency() const override { return latency_; }

  private:
    void onError(int error);
    void shutDown();

    QString path_;
    QSerialPort *serial_;
    bool failed_ = false;
    bool closing_ = false;
    PortLatency latency_;
};

} // namespace valvora
