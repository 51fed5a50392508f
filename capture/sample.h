#pragma once

#include "liveview.h"
#include "replies.h"

#include <QMetaType>

// One live-data reading in physical units, with the drive the cable had and
// the time it measured them. The chart, the recordings and the throttle test
// all work on these.
namespace valvora
{

struct Sample {
    // Seconds since sampling started, when the cable measured the block: as
    // its request was sent (the reply's handling may be late, the request's
    // sending is what the program knows).
    double time = 0;
    // How much later than `time` the cable may have measured it: its reply
    // was handled this long after the line could have brought it (a cable
    // or a program held up). Jumps are judged only where time is known.
    double timeSpread = 0;
    // Sampling stood still before this sample (the ETM or the line away): a
    // line drawn from the one before would show movement nobody measured.
    bool gapBefore = false;
    double duty = 0; // PWM duty the cable had, per cent (0 when the drive is off)
    double tps1Millivolts = 0;
    double tps1Degrees = 0;
    double tps2Millivolts = 0;
    double tps2Degrees = 0;
    double pedalPercent = 0;
    double actualDegrees = 0;
    double targetDegrees = 0;
    double analogVolts = 0;
    double supplyVolts = 0;
    double currentAmps = 0;
    double tpsDifferenceDegrees = 0; // |TPS1 - TPS2|, as the Live Data tab shows it
};

// The same scales as the Live Data tab's texts.
Sample sampleFromLiveData(const LiveDataBlock &block, double time, double duty);
// And back: the sample's readings, as the rules on live data take them.
LiveDataValues liveDataValues(const Sample &s);

} // namespace valvora

Q_DECLARE_METATYPE(valvora::Sample)
