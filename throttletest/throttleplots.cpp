#include "throttleplots.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace valvora
{

namespace
{

const QColor upColor(0, 102, 204);
const QColor downColor(214, 96, 0);
const QColor angleColor(0, 128, 64);
const QColor dutyColor(128, 128, 128);

PlotSeries seriesOf(const ThrottleRecord &run, ThrottlePhase phase, const QString &name,
                    const QColor &color, double Sample::*x, double Sample::*y)
{
    PlotSeries s{name, color, {}};
    for (int i = 0; i < run.samples.size(); ++i)
        if (run.phases[i] == phase)
            s.points.append(QPointF(run.samples[i].*x, run.samples[i].*y));
    return s;
}

// Round axis ends and a tick step of 1, 2 or 5 times a power of ten.
struct Axis {
    double low, high, step;
};

Axis axisFor(double low, double high)
{
    if (!(high > low)) {
        low -= 1;
        high += 1;
    }
    const double raw = (high - low) / 5;
    const double power = std::pow(10, std::floor(std::log10(raw)));
    double step = power;
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (raw <= m * power) {
            step = m * power;
            break;
        }
    return {std::floor(low / step) * step, std::ceil(high / step) * step, step};
}

} // namespace

Plot angleAgainstDuty(const ThrottleRecord &run)
{
    return {QStringLiteral("Angle against duty"),
            QStringLiteral("duty [%]"),
            QStringLiteral("angle [deg]"),
            {seriesOf(run, ThrottlePhase::SweepUp, QStringLiteral("up"), upColor, &Sample::duty,
                      &Sample::actualDegrees),
             seriesOf(run, ThrottlePhase::SweepDown, QStringLiteral("down"), downColor,
                      &Sample::duty, &Sample::actualDegrees)}};
}

Plot tps2AgainstTps1(const ThrottleRecord &run)
{
    return {QStringLiteral("TPS1 against TPS2"),
            QStringLiteral("TPS1 [deg]"),
            QStringLiteral("TPS2 [deg]"),
            {seriesOf(run, ThrottlePhase::SweepUp, QStringLiteral("up"), upColor,
                      &Sample::tps1Degrees, &Sample::tps2Degrees),
             seriesOf(run, ThrottlePhase::SweepDown, QStringLiteral("down"), downColor,
                      &Sample::tps1Degrees, &Sample::tps2Degrees)}};
}

Plot stepsOverTime(const ThrottleRecord &run)
{
    PlotSeries duty{QStringLiteral("duty [%]"), dutyColor, {}};
    PlotSeries angle{QStringLiteral("angle [deg]"), angleColor, {}};
    double start = -1;
    for (int i = 0; i < run.samples.size(); ++i) {
        if (run.phases[i] != ThrottlePhase::Steps)
            continue;
        const Sample &s = run.samples[i];
        if (start < 0)
            start = s.time;
        duty.points.append(QPointF(s.time - start, s.duty));
        angle.points.append(QPointF(s.time - start, s.actualDegrees));
    }
    return {QStringLiteral("Steps"),
            QStringLiteral("time [s]"),
            QStringLiteral("deg, %"),
            {duty, angle}};
}

QColor verdictColor(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Pass:
        return QColor(0, 130, 0);
    case Verdict::Fail:
        return QColor(200, 0, 0);
    case Verdict::NotTested:
        break;
    }
    return QColor(200, 120, 0);
}

QVector<Plot> throttlePlots(const ThrottleRecord &run)
{
    return {angleAgainstDuty(run), tps2AgainstTps1(run), stepsOverTime(run)};
}

void drawPlot(QPainter &painter, const QRectF &area, const Plot &plot)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double text = std::max(6.0, area.height() / 18);
    QFont font = painter.font();
    font.setPixelSize(int(text));
    painter.setFont(font);
    const QRectF frame(area.left() + 3.5 * text, area.top() + 1.6 * text, area.width() - 4.5 * text,
                       area.height() - 4.2 * text);

    painter.setPen(Qt::black);
    painter.drawText(QRectF(area.left(), area.top(), area.width(), 1.4 * text),
                     Qt::AlignHCenter | Qt::AlignTop, plot.title);

    double xl = 0, xh = 0, yl = 0, yh = 0;
    bool any = false;
    for (const PlotSeries &s : plot.series)
        for (const QPointF &p : s.points) {
            xl = any ? std::min(xl, p.x()) : p.x();
            xh = any ? std::max(xh, p.x()) : p.x();
            yl = any ? std::min(yl, p.y()) : p.y();
            yh = any ? std::max(yh, p.y()) : p.y();
            any = true;
        }
    if (!any) {
        painter.drawRect(frame);
        painter.drawText(frame, Qt::AlignCenter, QStringLiteral("no data"));
        painter.restore();
        return;
    }
    const Axis x = axisFor(xl, xh), y = axisFor(yl, yh);
    auto toScreen = [&](const QPointF &p) {
        return QPointF(frame.left() + (p.x() - x.low) / (x.high - x.low) * frame.width(),
                       frame.bottom() - (p.y() - y.low) / (y.high - y.low) * frame.height());
    };

    const double thin = std::max(1.0, text / 12);
    painter.setPen(QPen(QColor(220, 220, 220), thin));
    for (double v = x.low; v <= x.high + x.step / 2; v += x.step) {
        const double sx = toScreen({v, y.low}).x();
        painter.drawLine(QPointF(sx, frame.top()), QPointF(sx, frame.bottom()));
    }
    for (double v = y.low; v <= y.high + y.step / 2; v += y.step) {
        const double sy = toScreen({x.low, v}).y();
        painter.drawLine(QPointF(frame.left(), sy), QPointF(frame.right(), sy));
    }
    painter.setPen(QPen(Qt::black, thin));
    painter.drawRect(frame);
    for (double v = x.low; v <= x.high + x.step / 2; v += x.step) {
        const double sx = toScreen({v, y.low}).x();
        painter.drawText(QRectF(sx - 3 * text, frame.bottom() + 0.2 * text, 6 * text, text),
                         Qt::AlignHCenter | Qt::AlignTop, QString::number(v, 'g', 4));
    }
    for (double v = y.low; v <= y.high + y.step / 2; v += y.step) {
        const double sy = toScreen({x.low, v}).y();
        painter.drawText(QRectF(area.left(), sy - text / 2, 3.2 * text, text),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(v, 'g', 4));
    }
    painter.drawText(QRectF(frame.left(), frame.bottom() + 1.3 * text, frame.width(), 1.2 * text),
                     Qt::AlignHCenter | Qt::AlignTop, plot.xLabel);
    painter.save();
    painter.translate(area.left(), frame.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-frame.height() / 2, 0, frame.height(), 1.2 * text),
                     Qt::AlignHCenter | Qt::AlignTop, plot.yLabel);
    painter.restore();

    painter.setClipRect(frame);
    double legendY = frame.top() + 0.3 * text;
    for (const PlotSeries &s : plot.series) {
        QPolygonF line;
        line.reserve(s.points.size());
        for (const QPointF &p : s.points)
            line.append(toScreen(p));
        painter.setPen(QPen(s.color, 2 * thin));
        painter.drawPolyline(line);
    }
    // The legend over the lines, on white so that it stays readable.
    for (const PlotSeries &s : plot.series) {
        const QRectF box(frame.left() + 0.3 * text, legendY,
                         painter.fontMetrics().horizontalAdvance(s.name) + 0.4 * text, 1.1 * text);
        painter.fillRect(box, Qt::white);
        painter.setPen(s.color);
        painter.drawText(box, Qt::AlignCenter, s.name);
        legendY += 1.1 * text;
    }
    painter.restore();
}

} // namespace valvora
