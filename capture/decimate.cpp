#include "decimate.h"

#include <algorithm>

namespace valvora {

QVector<QPointF> decimate(const QVector<QPointF> &points, double from, double to, int columns)
{
    auto byX = [](const QPointF &p, double x) { return p.x() < x; };
    auto first = std::lower_bound(points.begin(), points.end(), from, byX);
    auto last = std::lower_bound(first, points.end(), to, [](const QPointF &p, double x) {
        return p.x() <= x;
    });
    if (first != points.begin())
        --first;
    if (last != points.end())
        ++last;
    const int count = int(last - first);
    if (columns < 1 || to <= from || count <= 4 * columns)
        return QVector<QPointF>(first, last);

    QVector<QPointF> out;
    out.reserve(4 * columns + 2);
    const double width = (to - from) / columns;
    auto it = first;
    while (it != last) {
        const int column = int((it->x() - from) / width);
        auto end = it;
        const QPointF *low = &*it;
        const QPointF *high = &*it;
        while (end != last && int((end->x() - from) / width) == column) {
            if (end->y() < low->y())
                low = &*end;
            if (end->y() > high->y())
                high = &*end;
            ++end;
        }
        const QPointF *firstInColumn = &*it;
        const QPointF *lastInColumn = &*(end - 1);
        // In x order, without repeating a point.
        const QPointF *picks[] = {firstInColumn, low < high ? low : high, low < high ? high : low,
                                  lastInColumn};
        const QPointF *previous = nullptr;
        for (const QPointF *p : picks) {
            if (p != previous && (previous == nullptr || p > previous)) {
                out.append(*p);
                previous = p;
            }
        }
        it = end;
    }
    return out;
}

} // namespace valvora
