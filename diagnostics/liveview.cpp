#include "liveview.h"

#include <cstdlib>

namespace valvora {

namespace {
// Scales as the ETM reports them. The float ones are exact in both widths.
constexpr double amperesPerCount = 0.0008;
constexpr double countsPerVoltAnalog = 25.6;
constexpr float countsPerVoltSupply = 19.0f;
constexpr double degreesPerCount = 0.0066;
constexpr double millivoltsPerCount = 0.3;
constexpr float angleOffset = 1500.0f; // raw 750 is 0 degrees
constexpr float angleDivisor = 100.0f;
constexpr double countsPerPercentApp = 2.55;

enum Offset { current = 0, analogIn = 2, supply = 4, tps1 = 6, tps2 = 8, target = 10, actual = 12, app = 14 };

int bigEndian16(const LiveDataBlock &b, int pos)
{
    return (b[pos] << 8) | b[pos + 1];
}

QString degrees(double value)
{
    return QString::asprintf("%6.2f", value) + QStringLiteral("  deg.");
}

QString millivolts(int raw)
{
    return QString::asprintf("%d", int(raw * millivoltsPerCount)) + QStringLiteral("  mV");
}

QString angle(int raw)
{
    return degrees((2.0 * raw - double(angleOffset)) / double(angleDivisor));
}
} // namespace

LiveDataTexts liveDataTexts(const LiveDataBlock &b)
{
    const int tps1Raw = bigEndian16(b, tps1);
    const int tps2Raw = bigEndian16(b, tps2);
    LiveDataTexts t;
    t.current = QString::asprintf("%5.2f", bigEndian16(b, current) * amperesPerCount) + QStringLiteral("  A");
    t.analogInput = QString::asprintf("%5.2f", bigEndian16(b, analogIn) / countsPerVoltAnalog) + QStringLiteral("  V");
    t.supply = QString::asprintf("%5.2f", bigEndian16(b, supply) / double(countsPerVoltSupply)) + QStringLiteral("  V");
    t.tps1Degrees = degrees(tps1Raw * degreesPerCount);
    t.tps1Millivolts = millivolts(tps1Raw);
    t.tps2Degrees = degrees(tps2Raw * degreesPerCount);
    t.tps2Millivolts = millivolts(tps2Raw);
    t.tpsDifference = degrees(std::abs(tps1Raw - tps2Raw) * degreesPerCount);
    t.targetAngle = angle(bigEndian16(b, target));
    t.actualAngle = angle(bigEndian16(b, actual));
    t.app = QString::asprintf("%2.0f", b[app] / countsPerPercentApp) + QStringLiteral("  %");
    return t;
}

bool targetAngleDisabled(const QString &cableText)
{
    return cableText == etm6CableText;
}

QString pwmText(int sliderValue)
{
    return QString::asprintf("%2d", sliderValue / 10) + QStringLiteral("  %");
}

int sliderStep(int percent)
{
    return percent * 10;
}

} // namespace valvora
