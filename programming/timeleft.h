#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace valvora
{

// Elapsed time and an estimate of the time left for a job that reports its
// progress as a value out of a maximum. Fed the bar's values with the time
// they arrived; widget-free so that series can be replayed in tests.
class TimeLeft
{
  public:
    // No estimate before this share of the job is done: the first steps
    // (opening files, erasing) say little about the pace of the rest.
    static constexpr double estimateFrom = 0.03;

    // A value at `ms` (any monotonic clock). 0 means idle: the job ended or
    // has not begun. A value below the last one starts a new job.
    void sample(qint64 ms, int value, int maximum);

    bool running() const { return startMs.has_value(); }
    qint64 elapsedMs(qint64 nowMs) const;
    // Nothing until the estimate can be made. The pace is the progress since
    // the first sample over the time since then, measured up to `nowMs`, so a
    // stall makes the estimate grow instead of freezing it.
    std::optional<qint64> leftMs(qint64 nowMs) const;
    // "0:12 elapsed, about 0:40 left", "0:01 elapsed" before the estimate,
    // empty when idle.
    QString text(qint64 nowMs) const;

    static QString clockText(qint64 ms);

  private:
    std::optional<qint64> startMs;
    int startValue = 0;
    int lastValue = 0;
    int max = 0;
};

} // namespace valvora
