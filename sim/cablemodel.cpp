#include "cablemodel.h"

#include <QtEndian>

namespace valvora::sim {

namespace {

// Request codes this cable understands.
enum Code : quint8 {
    identificationCode = 0x00,
    cableStatusCode = 0x10,
    cableSerialCode = 0xF0,
};

// Cable status byte.
constexpr quint8 etmPresentBit = 0x01;
constexpr quint8 sdReadyBits = 0x04;
constexpr quint8 sdFaultBits = 0x0C;

void appendLe16(QByteArray &out, quint16 value)
{
    out.append(char(value & 0xFF));
    out.append(char(value >> 8));
}

} // namespace

CableModel::CableModel(const CableConfig &config)
    : serial_(config.serial), cableType_(config.cableType), battery_(config.battery),
      faultWord_(config.faultWord), etmPlugged_(config.etmPlugged), sd_(config.sd)
{
}

Packet CableModel::reply(quint8 code, const QByteArray &data)
{
    Packet p;
    p.cmd = code;
    p.len = quint8(qMin(data.size(), maxFrameData));
    std::copy_n(reinterpret_cast<const quint8 *>(data.constData()), p.len, p.data.begin());
    return p;
}

QVector<Packet> CableModel::handle(const Packet &request)
{
    switch (request.cmd) {
    case identificationCode:
        if (request.len == 0)
            return {reply(identificationCode, {})};
        break;
    case cableSerialCode:
        if (request.len == 0)
            return {reply(cableSerialCode, serial_)};
        break;
    case cableStatusCode:
        if (request.len == 0)
            return cableStatus();
        break;
    default:
        break;
    }
    return {};
}

QVector<Packet> CableModel::cableStatus() const
{
    QByteArray data;
    data.append(char(cableType_));
    data.append(char(statusByte()));
    // The battery is sensed through the cable: without one there is nothing to measure.
    appendLe16(data, cableType_ == CableType::None ? 0 : battery_);
    appendLe16(data, etmReachable() ? faultWord_ : 0);
    return {reply(cableStatusCode, data)};
}

quint8 CableModel::statusByte() const
{
    quint8 status = 0;
    if (etmReachable())
        status |= etmPresentBit;
    switch (sd_) {
    case SdState::Ready:
        status |= sdReadyBits;
        break;
    case SdState::Fault:
        status |= sdFaultBits;
        break;
    case SdState::Error:
        break;
    }
    return status;
}

void CableModel::advance(qint64 ms)
{
    if (ms > 0)
        now_ += ms;
}

void CableModel::setEtmPlugged(bool plugged)
{
    etmPlugged_ = plugged;
}

void CableModel::setCableType(CableType type)
{
    cableType_ = type;
}

void CableModel::setSdState(SdState state)
{
    sd_ = state;
}

QString CableModel::summary() const
{
    static const char *const cableNames[] = {"none", "etm6", "obd"};
    static const char *const sdNames[] = {"ready", "error", "fault"};
    return QStringLiteral("cable=%1 etm=%2 status=%3 battery=%4 faults=%5 sd=%6 serial=%7")
        .arg(QLatin1String(cableNames[int(cableType_)]))
        .arg(etmPlugged_ ? QLatin1String("plugged") : QLatin1String("unplugged"))
        .arg(statusByte(), 2, 16, QLatin1Char('0'))
        .arg(battery_)
        .arg(faultWord_, 4, 16, QLatin1Char('0'))
        .arg(QLatin1String(sdNames[int(sd_)]))
        .arg(QString::fromLatin1(serial_.toHex()));
}

} // namespace valvora::sim
