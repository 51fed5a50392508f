#pragma once

#include "commands.h"
#include "composedline.h"
#include "frame.h"

#include <QString>

#include <array>
#include <optional>

// Decoding of the cable's replies into values and the texts the window shows.
// Every decoder reads fixed positions of the packet buffer; the dispatch has
// already dropped replies too short for them (replyAccepted).
namespace valvora
{

// The cable-type text that the Status and Live Data views look for.
inline const QString etm6CableText =
    QStringLiteral(QT_TRANSLATE_NOOP("Message", "ETM6 cable connected"));

// Lower-case hex, two digits per byte, first byte first.
QString hexText(const quint8 *bytes, int count);
// Four packed-BCD bytes as hex, then three suffix characters; a zero byte
// ends the suffix early.
QString partNumberText(const quint8 *sevenBytes);
// How recordings and reports name the ETM: its hardware and software parts.
QString etmPartsText(const QString &hwPart, const QString &swPart1, const QString &swPart2);
// A part number, four spaces and the four-byte start address (MSB first).
QString partNumberWithAddressText(const quint8 *partBytes, const quint8 *addressBytes);

// A status byte of the cable taken as signed and widened, so that 0xFF reads
// as -1 and can never equal a "no answer yet" mark of 255. Serves the cable
// status byte of 0x10 and the status bytes of the 0x0E and 0x0F replies.
qint16 decodeStatusByte(quint8 byte);

quint16 littleEndian16(const Packet &p, int pos);

struct CableStatusReply {
    quint8 cableType = 0;
    qint16 cableStatus = 0; // the status byte, sign-extended
    quint16 battery = 0;    // hundredths of a volt
    quint16 etmStatus = 0;
};
CableStatusReply decodeCableStatusReply(const Packet &p);

// None for cable types the cable does not define: the text then stays.
std::optional<QString> cableTypeText(quint8 type);
QString cablePicture(quint8 type);

ComposedLine batteryLine(quint16 hundredthsOfVolt);
QString batteryText(quint16 hundredthsOfVolt);
enum class BatteryBand { Red, Yellow, Green };
BatteryBand batteryBand(quint16 hundredthsOfVolt);
QString batteryPicture(quint16 hundredthsOfVolt);

QString statusWordText(quint16 etmStatus);

struct EtmIdent1 {
    QString hwPartText;
    QString diagSwPartText;
};
EtmIdent1 decodeEtmIdent1(const Packet &p);

struct EtmIdent2 {
    QString swPart1Text;
    QString swPart2Text;
};
EtmIdent2 decodeEtmIdent2(const Packet &p);

QString decodeEtmSerial(const Packet &p);

using LiveDataBlock = std::array<quint8, CmdLen::liveDataReply>;
using CableSerial = std::array<quint8, CmdLen::cableSerialReply>;
LiveDataBlock decodeLiveData(const Packet &p);
CableSerial decodeCableSerial(const Packet &p);

} // namespace valvora
