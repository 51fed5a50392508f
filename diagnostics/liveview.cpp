/*
 * Converts the live-data block into physical values and formatted texts. liveDataTexts first calls
 * liveDataValues, which reads big-endian words at fixed offsets and scales them; it then formats
 * each value through shown, so the language's decimal separator applies. The PWM helpers convert
 * between slider tenths and whole per cent.
 */
#include "liveview.h"

#include <QLocale>

#include <cstdlib>

namespace valvora
{

namespace
{
// Scales as the ETM reports them. The float ones are exact in both widths.
constexpr double amperesPerCount = 0.0008;
constexpr double countsPerVoltAnalog = 25.6;
constexpr float countsPerVoltSupply = 19.0f;
constexpr double degreesPerCount = 0.0066;
constexpr double millivoltsPerCount = 0.3;
constexpr float angleOffset = 1500.0f; // raw 750 is 0 degrees
constexpr float angleDivisor = 100.0f;
constexpr double countsPerPercentApp = 2.55;

// Byte positions of each value in the block: all but app start a two-byte word, and app is read as
// a single byte.
enum Offset {
    current = 0,
    analogIn = 2,
    supply = 4,
    tps1 = 6,
    tps2 = 8,
    target = 10,
    actual = 12,
    app = 14
};

int bigEndian16(const LiveDataBlock &b, int pos)
{
    // High byte first: bytes 01 2C give 300, which as current is 0.24 A.
    return (b[pos] << 8) | b[pos + 1];
}

// `value` with `decimals` places, right-aligned in `width` characters, with
// the decimal separator of the language shown (a comma in German). printf
// makes the digits, so English shows exactly what it always has.
QString shown(double value, int width, int decimals)
{
    // Width and precision come from the arguments; with width 0 the text is only as long as the
    // digits need.
    QString text = QString::asprintf("%*.*f", width, decimals, value);
    const QChar point = QLocale().decimalPoint();
    if (point != QLatin1Char('.'))
        text.replace(QLatin1Char('.'), point);
    return text;
}

QString degrees(double value)
{
    return shown(value, 6, 2) + QStringLiteral("  deg.");
}

QString millivolts(double value)
{
    // The value is cut to whole millivolts before formatting, so 510.9 shows as 510.
    return shown(int(value), 0, 0) + QStringLiteral("  mV");
}

double angle(int raw)
{
    // Raw 800 gives (1600 - 1500) / 100 = 1.00 degrees, and raw below 750 gives a negative angle.
    return (2.0 * raw - double(angleOffset)) / double(angleDivisor);
}
} // namespace

LiveDataValues liveDataValues(const LiveDataBlock &b)
{
    const int tps1Raw = bigEndian16(b, tps1);
    const int tps2Raw = bigEndian16(b, tps2);
    LiveDataValues v;
    v.currentAmps = bigEndian16(b, current) * amperesPerCount;
    v.analogVolts = bigEndian16(b, analogIn) / countsPerVoltAnalog;
    v.supplyVolts = bigEndian16(b, supply) / double(countsPerVoltSupply);
    v.tps1Degrees = tps1Raw * degreesPerCount;
    v.tps1Millivolts = tps1Raw * millivoltsPerCount;
    v.tps2Degrees = tps2Raw * degreesPerCount;
    v.tps2Millivolts = tps2Raw * millivoltsPerCount;
    // The difference is taken on raw counts before scaling, and std::abs keeps it non-negative.
    v.tpsDifferenceDegrees = std::abs(tps1Raw - tps2Raw) * degreesPerCount;
    v.targetDegrees = angle(bigEndian16(b, target));
    v.actualDegrees = angle(bigEndian16(b, actual));
    // One byte only: 255 gives 100 per cent.
    v.pedalPercent = b[app] / countsPerPercentApp;
    return v;
}

LiveDataTexts liveDataTexts(const LiveDataBlock &b)
{
    const LiveDataValues v = liveDataValues(b);
    LiveDataTexts t;
    t.current = shown(v.currentAmps, 5, 2) + QStringLiteral("  A");
    t.analogInput = shown(v.analogVolts, 5, 2) + QStringLiteral("  V");
    t.supply = shown(v.supplyVolts, 5, 2) + QStringLiteral("  V");
    t.tps1Degrees = degrees(v.tps1Degrees);
    t.tps1Millivolts = millivolts(v.tps1Millivolts);
    t.tps2Degrees = degrees(v.tps2Degrees);
    t.tps2Millivolts = millivolts(v.tps2Millivolts);
    t.tpsDifference = degrees(v.tpsDifferenceDegrees);
    t.targetAngle = degrees(v.targetDegrees);
    t.actualAngle = degrees(v.actualDegrees);
    t.app = shown(v.pedalPercent, 2, 0) + QStringLiteral("  %");
    return t;
}

bool targetAngleDisabled(const QString &cableText)
{
    return cableText == etm6CableText;
}

QString pwmText(int sliderValue)
{
    // Integer division drops the tenths: 457 shows as 45  %.
    return shown(sliderValue / 10, 2, 0) + QStringLiteral("  %");
}

int sliderStep(int percent)
{
    return percent * 10;
}

} // namespace valvora
