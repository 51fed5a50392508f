/*
 * Cuts a sorted series down to what a plot of `columns` slices can show. Two binary searches find
 * the points inside [from, to], which are then widened by one neighbour on each side. A series
 * with at most two points per column comes back untouched. Otherwise each column keeps its lowest
 * and highest point in x order, and the outside neighbours pass through unchanged.
 */
#include "decimate.h"

#include <algorithm>
#include <cmath>

namespace valvora
{

QVector<QPointF> decimate(const QVector<QPointF> &points, double from, double to, int columns)
{
    auto byX = [](const QPointF &p, double x) { return p.x() < x; };
    auto first = std::lower_bound(points.begin(), points.end(), from, byX);
    // The <= comparator steps past every point whose x equals `to`, so `last` is the first point
    // beyond the range.
    auto last = std::lower_bound(first, points.end(), to,
                                 [](const QPointF &p, double x) { return p.x() <= x; });
    if (first != points.begin())
        --first;
    if (last != points.end())
        ++last;
    const int count = int(last - first);
    if (columns < 1 || to <= from || count <= 2 * columns)
        return QVector<QPointF>(first, last);

    QVector<QPointF> out;
    out.reserve(2 * columns + 4);
    const double width = (to - from) / columns;
    // The points beyond the edges stay as they are: the line runs to them.
    auto it = first;
    if (it->x() < from)
        out.append(*it++);
    auto edge = last;
    if ((edge - 1)->x() > to)
        --edge;
    while (it != edge) {
        const int column = int(std::floor((it->x() - from) / width));
        auto end = it;
        auto low = it;
        auto high = it;
        while (end != edge && int(std::floor((end->x() - from) / width)) == column) {
            if (end->y() < low->y())
                low = end;
            if (end->y() > high->y())
                high = end;
            ++end;
        }
        // In x order, a flat column as one point.
        out.append(*std::min(low, high));
        if (low != high)
            out.append(*std::max(low, high));
        it = end;
    }
    if (edge != last)
        out.append(*edge);
    return out;
}

} // namespace valvora
