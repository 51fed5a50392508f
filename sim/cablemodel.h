#pragma once

#include "frame.h"

#include <QByteArray>
#include <QString>
#include <QVector>

namespace valvora::sim {

enum class CableType : quint8 { None = 0, Etm6 = 1, Obd = 2 };
enum class SdState { Ready, Error, Fault };

struct CableConfig {
    QByteArray serial = QByteArray::fromHex("0123456789abcdef");
    CableType cableType = CableType::Etm6;
    quint16 battery = 1260;
    quint16 faultWord = 0;
    bool etmPlugged = true;
    SdState sd = SdState::Ready;
};

// The interface cable with the ETM behind it, as a pure model: a request
// packet goes in, the reply packets come out. Time only moves through
// advance(), so tests and the executable drive the same code.
class CableModel
{
public:
    explicit CableModel(const CableConfig &config = {});

    // Replies in the order a real cable sends them; none for requests it
    // does not answer (unknown codes, lengths out of range, no ETM, ...).
    QVector<Packet> handle(const Packet &request);

    void advance(qint64 ms);
    qint64 now() const { return now_; }

    void setBattery(quint16 centivolts) { battery_ = centivolts; }
    quint16 battery() const { return battery_; }
    void setFaultWord(quint16 word) { faultWord_ = word; }
    quint16 faultWord() const { return faultWord_; }
    void setEtmPlugged(bool plugged);
    bool etmPlugged() const { return etmPlugged_; }
    void setCableType(CableType type);
    CableType cableType() const { return cableType_; }
    void setSdState(SdState state);
    SdState sdState() const { return sd_; }
    void setSerial(const QByteArray &serial) { serial_ = serial; }
    QByteArray serial() const { return serial_; }

    // The ETM answers only through a cable that reaches it.
    bool etmReachable() const { return etmPlugged_ && cableType_ != CableType::None; }
    quint8 statusByte() const;
    QString summary() const;

private:
    static Packet reply(quint8 code, const QByteArray &data);
    QVector<Packet> cableStatus() const;

    qint64 now_ = 0;
    QByteArray serial_;
    CableType cableType_;
    quint16 battery_;
    quint16 faultWord_;
    bool etmPlugged_;
    SdState sd_;
};

} // namespace valvora::sim
