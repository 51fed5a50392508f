#pragma once

#include "throttlefaults.h"

#include <QByteArray>
#include <QRandomGenerator>

namespace valvora::sim
{

// The throttle plate of an ETM: the motor, driven by a PWM duty, opens the
// plate against its return spring; with the drive off the spring brings it
// back to its rest (limp-home) angle. First-order dynamics.
class ThrottleModel
{
  public:
    static constexpr double restAngle = 7.0; // degrees
    static constexpr double maxAngle = 88.0;
    static constexpr double timeConstantMs = 150.0;

    explicit ThrottleModel(quint32 seed = 1) : random_(seed) {}

    // Duty in tenths of a per cent (50..950); 0 switches the drive off.
    void setDuty(int tenths) { duty_ = tenths; }
    int duty() const { return duty_; }

    void setFaults(const ThrottleFaults &faults) { faults_ = faults; }
    const ThrottleFaults &faults() const { return faults_; }
    ThrottleFaults &faults() { return faults_; }

    void advance(qint64 ms, double supplyVolts);

    double angle() const { return angle_; }
    // Where the plate settles for the present duty and supply.
    double targetAngle(double supplyVolts) const;
    double currentAmps(double supplyVolts) const;

    // The 16-byte live-data block, big-endian: current, analog input,
    // supply, TPS1, TPS2, target angle, actual angle, pedal, unused.
    // `nowMs` moves the pedal, which drifts on its own.
    QByteArray liveData(double supplyVolts, qint64 nowMs);

    // The two sensors' raw values at the present angle, faults included,
    // without noise.
    int tps1Output() const;
    int tps2Output() const;

    // Raw sensor values of a sound module without noise, for tests and the
    // control channel.
    static int tps1Raw(double angle);
    static int tps2Raw(double angle);
    static int angleRaw(double angle);

  private:
    int jitter(int amplitude);
    // The angle a sensor reports: the plate's, but for a dead spot.
    double sensedAngle(ThrottleFaults::Sensor sensor) const;

    ThrottleFaults faults_;
    int duty_ = 0;
    double angle_ = restAngle;
    QRandomGenerator random_;
};

} // namespace valvora::sim
