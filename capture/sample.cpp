#include "sample.h"

#include "liveview.h"

namespace valvora
{

Sample sampleFromLiveData(const LiveDataBlock &block, double time, double duty)
{
    const LiveDataValues v = liveDataValues(block);
    Sample s;
    s.time = time;
    s.duty = duty;
    s.tps1Millivolts = v.tps1Millivolts;
    s.tps1Degrees = v.tps1Degrees;
    s.tps2Millivolts = v.tps2Millivolts;
    s.tps2Degrees = v.tps2Degrees;
    s.pedalPercent = v.pedalPercent;
    s.actualDegrees = v.actualDegrees;
    s.targetDegrees = v.targetDegrees;
    s.analogVolts = v.analogVolts;
    s.supplyVolts = v.supplyVolts;
    s.currentAmps = v.currentAmps;
    s.tpsDifferenceDegrees = v.tpsDifferenceDegrees;
    return s;
}

} // namespace valvora
