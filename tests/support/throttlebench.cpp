/*
 * Bench turns the procedure's duty percentages into the model's duty in tenths and records the
 * last duty it set. Each loop step reads the model's live data, hands the procedure a sample,
 * ticks it and then advances the model by one sample period.
 */
#include "throttlebench.h"

#include "throttlemodel.h"

#include <algorithm>
#include <cmath>

using namespace valvora;

namespace
{

// 5 ms per sample, so the cap of 10000 samples bounds a run to 50 s of model time.
constexpr double sampleSeconds = 0.005;
constexpr int sampleLimit = 10000;

struct Bench : ThrottleDrive {
    sim::ThrottleModel plate;
    double duty = 0;
    void setDuty(double percent) override
    {
        duty = percent;
        // Percent to tenths, rounded: 37.46% becomes 375.
        plate.setDuty(int(std::lround(percent * 10)));
    }
    void driveOff() override
    {
        duty = 0;
        plate.setDuty(0);
    }
};

} // namespace

ThrottleRecord runOnTheVirtualModule(const QString &fault, double batteryVolts)
{
    Bench bench;
    if (!fault.isEmpty())
        bench.plate.faults().apply(fault.split(QLatin1Char(' ')));
    ThrottleProcedure procedure(bench, ThrottleLimits());
    procedure.start();
    // Ends early once the procedure stops running.
    for (int n = 0; n < sampleLimit && procedure.running(); ++n) {
        const double t = n * sampleSeconds;
        const QByteArray reply = bench.plate.liveData(batteryVolts, qint64(t * 1000));
        LiveDataBlock block;
        std::copy(reply.begin(), reply.end(), block.begin());
        // Passes the duty the procedure last asked for, so each reading is paired with the drive
        // that produced it.
        procedure.onSample(sampleFromLiveData(block, t, bench.duty));
        procedure.tick(t);
        // Advances after the tick, so the next sample sees the plate 5 ms later.
        bench.plate.advance(qint64(sampleSeconds * 1000), batteryVolts);
    }
    return procedure.record();
}
