#pragma once

#include "throttleprocedure.h"

#include <QString>

// A throttle test run on the virtual module's plate, without link or clock:
// the real procedure drives the model sample by sample at the fast
// sampler's pace. `fault` is in the words of the virtual cable's throttle
// command ("" for a sound module).
valvora::ThrottleRecord runOnTheVirtualModule(const QString &fault, double batteryVolts);
