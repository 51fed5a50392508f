/*
 * Turns the ETM's 16-bit fault word into the Status tab's ten rows, each a text plus an optional
 * stylesheet. Most rows show "FAULT" in red or "NO" in green for their bit. The TPS row is cleared
 * for two known software versions. The CAN link row shows "NO" without a colour change when the
 * ETM6 cable is connected.
 */
#include "statusview.h"

#include "replies.h"

namespace valvora
{

namespace
{
// Bit masks of the fault word. Bits 0x0010, 0x0200–0x1000 and 0x8000 are not shown.
constexpr quint16 pwmNotFromEcm = 0x0001;
constexpr quint16 pot1Fault = 0x0002;
constexpr quint16 pot2Fault = 0x0004;
constexpr quint16 tpsFault = 0x0008;
constexpr quint16 actuatorOpen = 0x0020;
constexpr quint16 currentFault = 0x0040;
constexpr quint16 springFault = 0x0080;
constexpr quint16 frictionFault = 0x0100;
constexpr quint16 canBusFault = 0x2000;
constexpr quint16 noCanComm = 0x4000;

// ETM software that raises the TPS flag together with the PWM flag without a
// sensor fault; for it the flag is not shown as one.
bool knownSoftware(const QString &swPart2Text)
{
    // These are compared with the whole text as `partNumberWithAddressText` builds it: the part
    // number, four spaces and the address.
    return swPart2Text == QLatin1String("30785867 AA    00008000") ||
           swPart2Text == QLatin1String("30785866 AA    00008000");
}

StatusRow faultRow(StatusField field, bool set)
{
    return set ? StatusRow{field, QStringLiteral(QT_TRANSLATE_NOOP("Message", "FAULT")), redField}
               : StatusRow{field, QStringLiteral(QT_TRANSLATE_NOOP("Message", "NO")), greenField};
}
} // namespace

StatusRows statusRows(quint16 s, const QString &swPart2Text, const QString &cableText)
{
    StatusRow tps = faultRow(StatusField::tps1OrTps2, s & tpsFault);
    // Either bit suffices. For example, s = 0x0008 with a known `swPart2Text` shows "NO" in green.
    if ((s & (pwmNotFromEcm | tpsFault)) && knownSoftware(swPart2Text))
        tps = faultRow(StatusField::tps1OrTps2, false);

    StatusRow can{StatusField::canComm, QStringLiteral(QT_TRANSLATE_NOOP("Message", "YES")),
                  greenField};
    if (s & noCanComm) {
        can.text = QStringLiteral(QT_TRANSLATE_NOOP("Message", "NO"));
        // For the ETM6 cable, `nullopt` leaves the field's current colour unchanged.
        can.styleSheet = cableText == etm6CableText ? std::nullopt : std::optional(redField);
    }

    // The order must match `StatusField`, because each row's index equals its field's value.
    return {{
        (s & pwmNotFromEcm)
            ? StatusRow{StatusField::pwmControl, QStringLiteral(QT_TRANSLATE_NOOP("Message", "NO")),
                        redField}
            : StatusRow{StatusField::pwmControl,
                        QStringLiteral(QT_TRANSLATE_NOOP("Message", "YES")), greenField},
        faultRow(StatusField::pot1, s & pot1Fault),
        faultRow(StatusField::pot2, s & pot2Fault),
        tps,
        faultRow(StatusField::actuator, s & actuatorOpen),
        faultRow(StatusField::current, s & currentFault),
        faultRow(StatusField::spring, s & springFault),
        faultRow(StatusField::friction, s & frictionFault),
        faultRow(StatusField::canBusError, s & canBusFault),
        can,
    }};
}

} // namespace valvora
