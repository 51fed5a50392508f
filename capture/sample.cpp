/*
 * Converts between a live-data block and a Sample, going through the block's LiveDataValues and
 * one shared field copier.
 */
#include "sample.h"

#include "liveview.h"

namespace valvora
{

namespace
{
// The fields a sample and a block's values share, in one list for both ways.
template <typename From, typename To> void copyReadings(const From &from, To &to)
{
    // The copier is used in both directions, so a reading added to one struct needs a line here
    // for both conversions.
    to.tps1Millivolts = from.tps1Millivolts;
    to.tps1Degrees = from.tps1Degrees;
    to.tps2Millivolts = from.tps2Millivolts;
    to.tps2Degrees = from.tps2Degrees;
    to.pedalPercent = from.pedalPercent;
    to.actualDegrees = from.actualDegrees;
    to.targetDegrees = from.targetDegrees;
    to.analogVolts = from.analogVolts;
    to.supplyVolts = from.supplyVolts;
    to.currentAmps = from.currentAmps;
    to.tpsDifferenceDegrees = from.tpsDifferenceDegrees;
}
} // namespace

Sample sampleFromLiveData(const LiveDataBlock &block, double time, double duty)
{
    Sample s;
    s.time = time;
    s.duty = duty;
    copyReadings(liveDataValues(block), s);
    return s;
}

LiveDataValues liveDataValues(const Sample &s)
{
    LiveDataValues v;
    // Time, timeSpread, duty and gapBefore have no counterpart and are dropped.
    copyReadings(s, v);
    return v;
}

} // namespace valvora
