#include "serialport.h"

#include <QSerialPort>

namespace valvora
{

namespace
{
constexpr qint32 cableBaudRate = 57600;

// Errors after which the device is gone or unusable. Qt 5.15 reports a hung-up
// tty as an endless stream of ReadError (and only sometimes ResourceError), so
// the first one must close the port.
bool isFatal(QSerialPort::SerialPortError error)
{
    switch (error) {
    case QSerialPort::ResourceError:
    case QSerialPort::ReadError:
    case QSerialPort::WriteError:
        return true;
    default:
        return false;
    }
}
} // namespace

SerialPort::SerialPort(const QString &path, QObject *parent)
    : Port(parent), path_(path), serial_(new QSerialPort(this))
{
    // A full path is used as it stands; Windows device paths keep their prefix.
    serial_->setPortName(path);
    serial_->setBaudRate(cableBaudRate);
    serial_->setDataBits(QSerialPort::Data8);
    serial_->setParity(QSerialPort::NoParity);
    serial_->setStopBits(QSerialPort::OneStop);
    serial_->setFlowControl(QSerialPort::NoFlowControl);
    connect(serial_, &QSerialPort::readyRead, this, &SerialPort::readyRead);
    connect(serial_, &QSerialPort::errorOccurred, this,
            [this](QSerialPort::SerialPortError error) { onError(error); });
}

SerialPort::~SerialPort()
{
    // Closing here, before the members go, keeps the error handler from
    // running on a half-destroyed object.
    serial_->disconnect(this);
    shutDown();
}

bool SerialPort::open()
{
    if (serial_->isOpen())
        return true;
    failed_ = false;
    if (!serial_->open(QIODevice::ReadWrite))
        return false;
    // Short replies would otherwise wait for the adapter's latency timer.
    latency_ = lowerLatency(serial_->handle(), path_);
    return true;
}

bool SerialPort::isOpen() const
{
    return serial_->isOpen();
}

QString SerialPort::portName() const
{
    return path_;
}

qint64 SerialPort::write(const QByteArray &bytes)
{
    return serial_->isOpen() ? serial_->write(bytes) : -1;
}

QByteArray SerialPort::readAll()
{
    return serial_->isOpen() ? serial_->readAll() : QByteArray();
}

bool SerialPort::flush(int msecs)
{
    if (!serial_->isOpen())
        return false;
    return serial_->bytesToWrite() == 0 || serial_->waitForBytesWritten(msecs);
}

void SerialPort::close()
{
    shutDown();
}

void SerialPort::shutDown()
{
    if (!serial_->isOpen())
        return;
    // Closing a vanished device can itself raise an error (restoring its
    // settings fails); that one must not re-enter the close.
    closing_ = true;
    serial_->close();
    serial_->clearError();
    closing_ = false;
}

void SerialPort::onError(int error)
{
    const auto code = static_cast<QSerialPort::SerialPortError>(error);
    // Errors raised while opening are reported by open()'s result instead.
    if (closing_ || !serial_->isOpen() || !isFatal(code))
        return;
    shutDown();
    if (failed_)
        return;
    failed_ = true;
    emit failed();
}

} // namespace valvora
