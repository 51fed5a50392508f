#pragma once

#include "liveview.h"

#include <optional>

// What a throttle module can report. The frame's 8-bit additive checksum
// cannot see two byte errors that cancel, so a live-data reply can pass it
// and still carry values no module measures. Those are refused here, once,
// before anything shows, records or judges them.
namespace valvora
{

namespace plausibility
{

// No module the program tests runs on more: it is also the highest supply
// limit a limits file may set.
constexpr double maxSupplyVolts = 30.0;
// The sensors and the analog input are fed from the module's 5 V reference.
constexpr double sensorReferenceVolts = 5.0;
// A sensor shorted to the battery reads the battery, which stands above the
// module's own supply reading by the drop in its wiring while the motor draws.
constexpr double wiringDropVolts = 1.0;

// The sensor line: offset + steps per degree of plate angle, 0.3 mV a step.
constexpr double sensorOffsetSteps = 1700.0;
constexpr double sensorStepsPerDegree = 140.0;
constexpr double millivoltsPerStep = 0.3;
constexpr double sensorMillivoltsPerDegree = sensorStepsPerDegree * millivoltsPerStep;
// Where the sensor line reaches its reference (about 107 degrees): no angle
// of the plate, measured or asked for, lies beyond what its sensor can tell.
constexpr double maxPlateDegrees =
    (sensorReferenceVolts * 1000.0 / millivoltsPerStep - sensorOffsetSteps) / sensorStepsPerDegree;

// A plate driven at full duty against its spring crosses its travel in tens
// of milliseconds at best (the virtual cable's in about 150 ms); 5000 degrees
// a second is a whole 90 degrees in 18 ms. What moves faster between two
// replies is no movement of a plate.
constexpr double maxPlateDegreesPerSecond = 5000.0;
// Two replies were measured at least one reply's time on the line apart
// (20 bytes at 57600 baud), even when an adapter hands them on together.
constexpr double minReplySpacingSeconds = 20 * 10 / 57600.0;
// The sensors jitter by a few steps, the angle by its last digit.
constexpr double jitterDegrees = 1.0;

} // namespace plausibility

// The block's values lie within what the hardware can report: the supply,
// the sensor voltages against the higher of the supply and the reference,
// and the angles against the sensor's range.
bool liveDataPlausible(const LiveDataValues &v);

// The plate could have gone from `from` to `to` in `seconds`, as both
// sensors and the module's own angle tell.
bool withinPlateReach(const LiveDataValues &from, const LiveDataValues &to, double seconds);

// What one live-data reply did, as the screen judged it.
struct ScreenOutcome {
    enum class Block { Taken, Held, Refused };
    // The block held back before this one, confirmed by it: it comes first.
    bool heldTaken = false;
    // Or contradicted by it: it went out and came straight back.
    bool heldRefused = false;
    Block block = Block::Taken;

    int refused() const { return int(heldRefused) + int(block == Block::Refused); }
};

// Screens the live-data replies one by one. A block the hardware cannot
// report is refused. A block that jumps further than the plate can move
// since the last one taken is held back: a module that really steps at once
// (a sticking plate that slips, a sensor leaving a dead spot) stays where it
// went, and the next reply confirms the jump; a corrupted value is gone
// again at the next reply, and the held block is refused then.
class LiveDataScreen
{
  public:
    // `seconds` on any clock that only runs forwards.
    ScreenOutcome screen(const LiveDataBlock &block, double seconds);
    // The module or the link was away: the next block stands on its own.
    void reset();

  private:
    struct Reading {
        LiveDataValues values;
        double seconds = 0;
    };
    bool reaches(const std::optional<Reading> &from, const Reading &to) const;

    std::optional<Reading> last_;
    std::optional<Reading> held_;
};

} // namespace valvora
