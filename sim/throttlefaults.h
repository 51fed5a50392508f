#pragma once

#include <QString>
#include <QStringList>

namespace valvora::sim
{

// Faults of the throttle module that a workshop's bench test must find.
// The command-line option and the control socket take the same words, so a
// fault reads the same in a test script whichever way it is set.
struct ThrottleFaults {
    enum class Sensor { None, Tps1, Tps2 };

    // A worn track: between the two angles the sensor keeps the value of the
    // lower one, then jumps.
    Sensor deadSpotSensor = Sensor::None;
    double deadSpotFrom = 0; // degrees of plate angle
    double deadSpotTo = 0;
    double tps2DriftMillivolts = 0;
    bool sensorsShorted = false; // both signals read the same (their mean)
    // Stick-slip: the plate holds until the drive would move it by more than
    // this many degrees, then jumps there. 0: moves freely.
    double stickyDegrees = 0;
    // The spring pulls the plate back this many times slower than it should.
    double springSlowdown = 1;
    bool motorOpen = false; // no current, the plate stays at rest
    // Motor winding resistance: about 2.4 A at half duty on 12.6 V. Lower: a
    // motor that draws too much current.
    static constexpr double soundMotorOhms = 2.6;
    double motorOhms = soundMotorOhms;

    // Applies one command, e.g. {"dead-spot", "tps1", "30", "33"}; returns an
    // empty string, or why the words were refused (nothing changes then).
    QString apply(const QStringList &words);
    QString describe() const;

    static QString usage();
};

} // namespace valvora::sim
