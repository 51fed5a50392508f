#pragma once

#include <QPointF>
#include <QVector>

namespace valvora
{

// What a screen can show of a series: the points with x in [from, to] (and
// one on each side, so the line reaches the edges), reduced to the lowest
// and the highest point of each of `columns` equal slices of x. Spikes
// survive; a series already short enough is returned as it is.
// `points` must be sorted by x.
QVector<QPointF> decimate(const QVector<QPointF> &points, double from, double to, int columns);

} // namespace valvora
