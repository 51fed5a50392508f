/*
 * Judges each live-data reply against hardware limits and against how far the plate can move since
 * the last accepted reply. LiveDataScreen keeps the last taken reading and at most one held
 * reading between screen calls.
 */
#include "plausibility.h"

#include <algorithm>
#include <cmath>

namespace valvora
{

using namespace plausibility;

bool liveDataPlausible(const LiveDataValues &v)
{
    // Supply 12 V gives 13000 mV, while supply 3 V still gives 6000 mV, since the reference sets
    // the floor.
    const double ceilingMillivolts =
        1000.0 * (std::max(v.supplyVolts, sensorReferenceVolts) + wiringDropVolts);
    return v.supplyVolts <= maxSupplyVolts && v.tps1Millivolts <= ceilingMillivolts &&
           v.tps2Millivolts <= ceilingMillivolts && 1000.0 * v.analogVolts <= ceilingMillivolts &&
           v.actualDegrees <= maxPlateDegrees && v.targetDegrees <= maxPlateDegrees;
}

bool withinPlateReach(const LiveDataValues &from, const LiveDataValues &to, double seconds)
{
    // At the minimum spacing of about 3.5 ms the reach is about 18.4 degrees, or 771 mV at 42 mV a
    // degree.
    const double reach =
        maxPlateDegreesPerSecond * std::max(seconds, minReplySpacingSeconds) + jitterDegrees;
    const double reachMillivolts = reach * sensorMillivoltsPerDegree;
    return std::abs(to.tps1Millivolts - from.tps1Millivolts) <= reachMillivolts &&
           std::abs(to.tps2Millivolts - from.tps2Millivolts) <= reachMillivolts &&
           std::abs(to.actualDegrees - from.actualDegrees) <= reach;
}

bool LiveDataScreen::reaches(const std::optional<Reading> &from, const Reading &to) const
{
    // Without a reading to start from there is nothing to reach, so this is false.
    return from && withinPlateReach(from->values, to.values, to.seconds - from->seconds);
}

ScreenOutcome LiveDataScreen::screen(const LiveDataBlock &block, double seconds)
{
    ScreenOutcome out;
    const Reading now{liveDataValues(block), seconds};
    // An implausible block changes neither reading, so a held block waits for the next one.
    if (!liveDataPlausible(now.values)) {
        out.block = ScreenOutcome::Block::Refused;
        return out;
    }
    if (held_) {
        if (reaches(held_, now)) {
            out.heldTaken = true;
            held_.reset();
            last_ = now;
            return out;
        }
        out.heldRefused = true;
        held_.reset();
    }
    if (!last_ || reaches(last_, now)) {
        last_ = now;
        return out;
    }
    held_ = now;
    out.block = ScreenOutcome::Block::Held;
    return out;
}

void LiveDataScreen::reset()
{
    last_.reset();
    held_.reset();
}

} // namespace valvora
