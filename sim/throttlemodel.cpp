#include "throttlemodel.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace valvora::sim
{

namespace
{

// Below this effective duty (per cent, at 13 V) the spring's preload wins.
constexpr double breakawayPercent = 12.0;
constexpr double fullOpenPercent = 87.0;
constexpr double nominalVolts = 13.0;
// Sensor line: TPS raw = offset + slope * degrees (0.3 mV and 0.0066 deg per step).
constexpr double tpsOffset = 1700.0;
constexpr double tpsSlope = 140.0;
// The second track reads a little high, as real pairs do: far enough apart
// (36 mV) that a pair shorted together can be told from a sound one.
constexpr double tps2Offset = 120.0;
constexpr double millivoltsPerStep = 0.3;
// Pedal: a driver's foot resting lightly, wandering slowly around 18 %.
constexpr double pedalPercent = 18.0;
constexpr double pedalSwing = 4.0;
constexpr double pedalPeriodMs = 23000.0;
constexpr double pi = 3.14159265358979323846;

void putBe16(QByteArray &out, int offset, int value)
{
    qToBigEndian(quint16(std::clamp(value, 0, 0xFFFF)), out.data() + offset);
}

} // namespace

double ThrottleModel::targetAngle(double supplyVolts) const
{
    if (duty_ <= 0 || faults_.motorOpen)
        return restAngle;
    const double effective = duty_ / 10.0 * supplyVolts / nominalVolts;
    const double open =
        std::clamp((effective - breakawayPercent) / (fullOpenPercent - breakawayPercent), 0.0, 1.0);
    return restAngle + (maxAngle - restAngle) * open;
}

double ThrottleModel::currentAmps(double supplyVolts) const
{
    return duty_ <= 0 || faults_.motorOpen ? 0.0 : duty_ / 1000.0 * supplyVolts / faults_.motorOhms;
}

void ThrottleModel::advance(qint64 ms, double supplyVolts)
{
    if (ms <= 0)
        return;
    const double target = targetAngle(supplyVolts);
    if (faults_.stickyDegrees > 0) {
        // Static friction holds the plate until the drive overcomes it; then it slips at once.
        if (std::abs(target - angle_) > faults_.stickyDegrees)
            angle_ = target;
        return;
    }
    const double tau = target < angle_ ? timeConstantMs * faults_.springSlowdown : timeConstantMs;
    angle_ += (target - angle_) * (1.0 - std::exp(-double(ms) / tau));
}

double ThrottleModel::sensedAngle(ThrottleFaults::Sensor sensor) const
{
    const bool dead = faults_.deadSpotSensor == sensor && angle_ > faults_.deadSpotFrom &&
                      angle_ < faults_.deadSpotTo;
    return dead ? faults_.deadSpotFrom : angle_;
}

int ThrottleModel::tps1Output() const
{
    const int own = tps1Raw(sensedAngle(ThrottleFaults::Sensor::Tps1));
    return faults_.sensorsShorted ? (own + tps2Output()) / 2 : own;
}

int ThrottleModel::tps2Output() const
{
    return tps2Raw(sensedAngle(ThrottleFaults::Sensor::Tps2)) +
           int(std::lround(faults_.tps2DriftMillivolts / millivoltsPerStep));
}

int ThrottleModel::tps1Raw(double angle)
{
    return int(std::lround(tpsOffset + tpsSlope * angle));
}

int ThrottleModel::tps2Raw(double angle)
{
    return int(std::lround(tpsOffset + tps2Offset + tpsSlope * angle));
}

int ThrottleModel::angleRaw(double angle)
{
    // Shown as (2 * raw - 1500) / 100 degrees.
    return int(std::lround(750.0 + 50.0 * angle));
}

int ThrottleModel::jitter(int amplitude)
{
    return int(random_.bounded(2 * amplitude + 1)) - amplitude;
}

QByteArray ThrottleModel::liveData(double supplyVolts, qint64 nowMs)
{
    const double amps = currentAmps(supplyVolts);
    QByteArray out(16, '\0');
    putBe16(out, 0, int(std::lround(amps / 0.0008)) + (duty_ > 0 ? jitter(8) : 0));
    putBe16(out, 2, 128 + jitter(1)); // 5 V reference on the analog input
    putBe16(out, 4, int(std::lround((supplyVolts - 0.04 * amps) * 19.0)));
    const int tps1 = tps1Output() + jitter(3);
    // Shorted tracks carry one signal, noise included.
    const int tps2 = faults_.sensorsShorted ? tps1 : tps2Output() + jitter(3);
    putBe16(out, 6, tps1);
    putBe16(out, 8, tps2);
    putBe16(out, 10, angleRaw(targetAngle(supplyVolts)));
    putBe16(out, 12, angleRaw(angle_));
    const double pedal =
        pedalPercent + pedalSwing * std::sin(2.0 * pi * double(nowMs) / pedalPeriodMs);
    out[14] = char(std::lround(pedal * 2.55));
    return out;
}

} // namespace valvora::sim
