#pragma once

#include "replies.h"

#include <QString>

// The Live Data tab's texts and the ETM control group's PWM text. The
// printf formats are minimum widths: large values are never cut.
namespace valvora
{

struct LiveDataTexts {
    QString current;     // LiveData_CURR_lineEdit
    QString analogInput; // LiveData_ANAIN_lineEdit
    QString supply;      // LiveData_SUPPVOLT_lineEdit
    QString tps1Degrees; // LiveData_TPS1DEG_lineEdit
    QString tps1Millivolts;
    QString tps2Degrees;
    QString tps2Millivolts;
    QString tpsDifference;
    QString targetAngle;
    QString actualAngle;
    QString app;
};

// The block in physical units.
struct LiveDataValues {
    double currentAmps = 0;
    double analogVolts = 0;
    double supplyVolts = 0;
    double tps1Degrees = 0;
    double tps1Millivolts = 0;
    double tps2Degrees = 0;
    double tps2Millivolts = 0;
    double tpsDifferenceDegrees = 0;
    double targetDegrees = 0;
    double actualDegrees = 0;
    double pedalPercent = 0;
};

// The block's values are big-endian, unlike the rest of the protocol.
LiveDataValues liveDataValues(const LiveDataBlock &block);
LiveDataTexts liveDataTexts(const LiveDataBlock &block);

// With the ETM6 cable no engine control module sets a target angle.
bool targetAngleDisabled(const QString &cableText);

// The slider counts tenths of a per cent; the text shows whole per cent.
QString pwmText(int sliderValue);
// The spin boxes count per cent, the slider tenths.
int sliderStep(int percent);

} // namespace valvora
