#pragma once

#include "throttlechecks.h"
#include "throttleprocedure.h"

#include <QColor>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QVector>

class QPainter;

// The three plots of a throttle run, drawn with QPainter so that the result
// window and the PDF report show the same picture.
namespace valvora
{

struct PlotSeries {
    QString name;
    QColor color;
    QPolygonF points;
    // Where a gap in sampling lies before a point: the line stops there
    // rather than draw a step nobody measured.
    QVector<int> breaksBefore;
};

struct Plot {
    QString title;
    QString xLabel;
    QString yLabel;
    QVector<PlotSeries> series;
};

// Plate angle against duty, up and down the sweep: dead spots and hysteresis.
Plot angleAgainstDuty(const ThrottleRecord &run);
// TPS2 against TPS1 over the sweep, in degrees from their calibration: a
// straight line when they agree.
Plot tps2AgainstTps1(const ThrottleRecord &run);
// The steps over time: duty and plate angle.
Plot stepsOverTime(const ThrottleRecord &run);

QVector<Plot> throttlePlots(const ThrottleRecord &run);

// Green, red or amber, the same on screen and on paper.
QColor verdictColor(Verdict verdict);

// Draws into `area`; text sizes follow the area's height.
void drawPlot(QPainter &painter, const QRectF &area, const Plot &plot);

} // namespace valvora
