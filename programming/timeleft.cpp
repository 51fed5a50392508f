#include "timeleft.h"

#include <cmath>

namespace valvora
{

void TimeLeft::sample(qint64 ms, int value, int maximum)
{
    if (value <= 0 || maximum <= 0) {
        startMs.reset();
        lastValue = 0;
        return;
    }
    if (!startMs || value < lastValue || maximum != max) {
        // The first value of a job is the origin; the time before it (the
        // request on its way, the cable preparing) is not part of the pace.
        startMs = ms;
        startValue = value;
        max = maximum;
    }
    lastValue = value;
}

qint64 TimeLeft::elapsedMs(qint64 nowMs) const
{
    return startMs ? std::max<qint64>(0, nowMs - *startMs) : 0;
}

std::optional<qint64> TimeLeft::leftMs(qint64 nowMs) const
{
    if (!startMs || lastValue >= max)
        return std::nullopt;
    const int done = lastValue - startValue;
    const qint64 spent = elapsedMs(nowMs);
    if (done <= 0 || spent <= 0 || double(lastValue) / max < estimateFrom)
        return std::nullopt;
    return qint64(std::llround(double(spent) * (max - lastValue) / done));
}

QString TimeLeft::text(qint64 nowMs) const
{
    if (!startMs)
        return {};
    QString t = clockText(elapsedMs(nowMs)) + QStringLiteral(" elapsed");
    if (const auto left = leftMs(nowMs))
        t += QStringLiteral(", about ") + clockText(*left) + QStringLiteral(" left");
    return t;
}

QString TimeLeft::clockText(qint64 ms)
{
    const qint64 s = (ms + 500) / 1000;
    return QString::asprintf("%lld:%02lld", s / 60, s % 60);
}

} // namespace valvora
