// Feeds arbitrary bytes to the limits file reader: it must refuse or accept
// without crashing, and what it accepts must be in range and read back the
// same once written out.
#include "fuzzinput.h"
#include "throttlelimits.h"

#include <cstdio>
#include <cstdlib>

using namespace valvora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const LimitsReading r =
        parseLimits(QByteArray(reinterpret_cast<const char *>(data), int(size)));
    if (!r.error.isEmpty())
        return 0;
    for (const LimitEntry &e : limitEntries()) {
        const double v = r.limits.*(e.value);
        if (!(v >= e.min && v <= e.max))
            fail("accepted a limit out of its range");
    }
    if (r.limits.supplyMinVolts >= r.limits.supplyMaxVolts ||
        r.limits.signalMinMillivolts >= r.limits.signalMaxMillivolts ||
        r.limits.restMinDegrees >= r.limits.restMaxDegrees)
        fail("accepted crossed limits");
    const LimitsReading again = parseLimits(formatLimits(r.limits).toUtf8());
    if (!again.error.isEmpty())
        fail("refused its own output");
    for (const LimitEntry &e : limitEntries())
        if (again.limits.*(e.value) != r.limits.*(e.value))
            fail("a limit changed on the way back");
    return 0;
}
