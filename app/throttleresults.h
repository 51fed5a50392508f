#pragma once

#include "headlessthrottletest.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVector>

// What a bench of headless throttle tests hands on when it ends: its exit
// status and its results as JSON (docs/throttle-results.md), from the
// modules' results alone.
namespace valvora
{

// A port given to the bench on which no module was tested, and why.
struct UntestedPort {
    QString port;
    QString why;
};

// A report lost counts above a FAIL, a FAIL above NOT TESTED, NOT TESTED
// above PASS; a port given without a module tested on it is NOT TESTED.
// 3 (nothing found) only when no module was tested at all.
int benchExitStatus(const QVector<ModuleResult> &modules, const QVector<UntestedPort> &untested);
// `status` raised to `other` when that one counts above it.
int worseStatus(int status, int other);

struct BenchRun {
    QDateTime started;
    QDateTime ended;
    int exitStatus = 0;
    QVector<ModuleResult> modules;
    QVector<UntestedPort> untested;
};

// Times in UTC (ISO 8601 with milliseconds), texts as the report shows them.
QByteArray resultsJson(const BenchRun &run);

} // namespace valvora
