#pragma once

#include <QString>

#include <array>
#include <optional>

// The Status tab: the ETM's fault word as ten rows of text and colour.
namespace valvora
{

enum class StatusField {
    pwmControl,  // status_pwm_lineEdit
    pot1,        // status_pot1_lineEdit
    pot2,        // status_pot2_lineEdit
    tps1OrTps2,  // status_TPS1orTPS2_lineEdit
    actuator,    // status_actuator_lineEdit
    current,     // status_current_lineEdit
    spring,      // status_spring_lineEdit
    friction,    // status_friction_lineEdit
    canBusError, // status_CANerr_lineEdit
    canComm,     // status_CAN_lineEdit
};

inline const QString redField = QStringLiteral("background-color: rgb(255, 120, 120)");
inline const QString greenField = QStringLiteral("background-color: rgb(120, 255, 120)");

struct StatusRow {
    StatusField field;
    QString text;
    std::optional<QString> styleSheet; // none: the field keeps its colour
};

constexpr int statusRowCount = 10;
using StatusRows = std::array<StatusRow, statusRowCount>;

// `cableText` is what the cable indicator shows: with the ETM6 cable the
// engine control module is not on the bus, so a missing CAN link is no fault.
StatusRows statusRows(quint16 etmStatus, const QString &swPart2Text, const QString &cableText);

} // namespace valvora
