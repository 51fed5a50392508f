/*
 * Builds the three plots of a throttle run from its record and draws any plot with QPainter.
 * seriesOf keeps the samples of one phase and turns each into a point through two accessors, and
 * it marks a break where sampling paused; each of the three plot builders combines two such
 * series. drawPlot finds the bounds of all points and rounds them with axisFor. It then draws
 * grid, frame, tick and axis labels, the lines and a legend, with every size following the area's
 * height. The painter's state is saved on entry and restored on exit, so the caller's pen, font
 * and clip survive.
 */
#include "throttleplots.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace valvora
{

namespace
{

// The up and down colours are shared by both sweep plots, so the same direction looks the same in
// each.
const QColor upColor(0, 102, 204);
const QColor downColor(214, 96, 0);
const QColor angleColor(0, 128, 64);
const QColor dutyColor(128, 128, 128);

// run.samples and run.phases are parallel, since ThrottleRecord::add appends to both, so index i
// gives a sample and its phase. The gap is measured only between samples kept for this series. A
// break is stored as the index of the point after the gap, so index 0 never gets one.
template <typename X, typename Y>
PlotSeries seriesOf(const ThrottleRecord &run, ThrottlePhase phase, const QString &name,
                    const QColor &color, X x, Y y)
{
    PlotSeries s{name, color, {}, {}};
    double last = 0;
    for (int i = 0; i < run.samples.size(); ++i) {
        if (run.phases[i] != phase)
            continue;
        const Sample &sample = run.samples[i];
        if (!s.points.isEmpty() && sample.time - last > sweepGapSeconds)
            s.breaksBefore.append(s.points.size());
        last = sample.time;
        s.points.append(QPointF(x(sample), y(sample)));
    }
    return s;
}

// Turns a Sample field into an accessor for seriesOf, so plots can pass fields and lambdas alike.
auto member(double Sample::*field)
{
    return [field](const Sample &s) { return s.*field; };
}

// Round axis ends and a tick step of 1, 2 or 5 times a power of ten.
struct Axis {
    // low and high are multiples of step, rounded outward so that every point lies inside.
    double low, high, step;
};

// The step is the smallest of 1, 2, 5 or 10 times a power of ten that is at least a fifth of the
// span. For 3 to 87, raw is 16.8 and power is 10, so the step is 20 and the axis runs from 0 to
// 100.
Axis axisFor(double low, double high)
{
    // A single value, or a NaN bound, would give no span to divide. It is widened by one each way,
    // so 5 to 5 becomes 4 to 6 with a step of 0.5.
    if (!(high > low)) {
        low -= 1;
        high += 1;
    }
    const double raw = (high - low) / 5;
    const double power = std::pow(10, std::floor(std::log10(raw)));
    double step = power;
    // The 10 entry catches a raw value just under the next power. If no entry matches, as with
    // NaN, the power itself stays the step.
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (raw <= m * power) {
            step = m * power;
            break;
        }
    return {std::floor(low / step) * step, std::ceil(high / step) * step, step};
}

} // namespace

// Up and down are separate series, so hysteresis shows as the space between two lines.
Plot angleAgainstDuty(const ThrottleRecord &run)
{
    return {
        QCoreApplication::translate("ThrottlePlots", "Angle against duty"),
        QCoreApplication::translate("ThrottlePlots", "duty [%]"),
        QCoreApplication::translate("ThrottlePlots", "angle [deg]"),
        {seriesOf(run, ThrottlePhase::SweepUp, QCoreApplication::translate("ThrottlePlots", "up"),
                  upColor, member(&Sample::duty), member(&Sample::actualDegrees)),
         seriesOf(run, ThrottlePhase::SweepDown,
                  QCoreApplication::translate("ThrottlePlots", "down"), downColor,
                  member(&Sample::duty), member(&Sample::actualDegrees))}};
}

Plot tps2AgainstTps1(const ThrottleRecord &run)
{
    // Computed once and captured by reference; the lambdas are used only inside the seriesOf calls
    // below, while angles still exists.
    const SensorAngles angles = sensorAngles(run);
    auto one = [&angles](const Sample &s) { return angles.tps1(s); };
    auto two = [&angles](const Sample &s) { return angles.tps2(s); };
    // TPS1 goes on the x axis and TPS2 on the y axis.
    return {QCoreApplication::translate("ThrottlePlots", "TPS1 against TPS2"),
            QCoreApplication::translate("ThrottlePlots", "TPS1 [deg]"),
            QCoreApplication::translate("ThrottlePlots", "TPS2 [deg]"),
            {seriesOf(run, ThrottlePhase::SweepUp,
                      QCoreApplication::translate("ThrottlePlots", "up"), upColor, one, two),
             seriesOf(run, ThrottlePhase::SweepDown,
                      QCoreApplication::translate("ThrottlePlots", "down"), downColor, one, two)}};
}

Plot stepsOverTime(const ThrottleRecord &run)
{
    // Time is counted from the first Steps sample, so the axis starts at 0. Without any Steps
    // sample, both series are empty and drawPlot shows "no data".
    const int first = run.phases.indexOf(ThrottlePhase::Steps);
    const double start = first < 0 ? 0 : run.samples[first].time;
    auto time = [start](const Sample &s) { return s.time - start; };
    const PlotSeries duty = seriesOf(run, ThrottlePhase::Steps,
                                     QCoreApplication::translate("ThrottlePlots", "duty [%]"),
                                     dutyColor, time, member(&Sample::duty));
    // Duty and angle share one y axis, hence the "deg, %" label.
    const PlotSeries angle = seriesOf(run, ThrottlePhase::Steps,
                                      QCoreApplication::translate("ThrottlePlots", "angle [deg]"),
                                      angleColor, time, member(&Sample::actualDegrees));
    return {QCoreApplication::translate("ThrottlePlots", "Steps"),
            QCoreApplication::translate("ThrottlePlots", "time [s]"),
            QCoreApplication::translate("ThrottlePlots", "deg, %"),
            {duty, angle}};
}

// NotTested, and any value outside the switch, fall through to amber.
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
    // Every size is a multiple of text, which is a sixth of the area's height divided by three and
    // never below 6 px. An area 360 px high gives 20 px text and a frame 276 px high, inset 70 px
    // from the left.
    const double text = std::max(6.0, area.height() / 18);
    QFont font = painter.font();
    font.setPixelSize(int(text));
    painter.setFont(font);
    const QRectF frame(area.left() + 3.5 * text, area.top() + 1.6 * text, area.width() - 4.5 * text,
                       area.height() - 4.2 * text);

    painter.setPen(Qt::black);
    painter.drawText(QRectF(area.left(), area.top(), area.width(), 1.4 * text),
                     Qt::AlignHCenter | Qt::AlignTop, plot.title);

    // The bounds span all series, so every series in a plot shares one pair of axes.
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
    // With no points there are no bounds to scale by, so only the empty frame is drawn.
    if (!any) {
        painter.drawRect(frame);
        painter.drawText(frame, Qt::AlignCenter, QStringLiteral("no data"));
        painter.restore();
        return;
    }
    const Axis x = axisFor(xl, xh), y = axisFor(yl, yh);
    // Screen y grows downward, so y is subtracted from the frame's bottom to put larger values
    // higher.
    auto toScreen = [&](const QPointF &p) {
        return QPointF(frame.left() + (p.x() - x.low) / (x.high - x.low) * frame.width(),
                       frame.bottom() - (p.y() - y.low) / (y.high - y.low) * frame.height());
    };

    const double thin = std::max(1.0, text / 12);
    painter.setPen(QPen(QColor(220, 220, 220), thin));
    // The half-step slack lets the tick at x.high be drawn even after the repeated additions drift
    // slightly past it.
    for (double v = x.low; v <= x.high + x.step / 2; v += x.step) {
        const double sx = toScreen({v, y.low}).x();
        painter.drawLine(QPointF(sx, frame.top()), QPointF(sx, frame.bottom()));
    }
    for (double v = y.low; v <= y.high + y.step / 2; v += y.step) {
        const double sy = toScreen({x.low, v}).y();
        painter.drawLine(QPointF(frame.left(), sy), QPointF(frame.right(), sy));
    }
    // The grid is drawn first so that the frame and the data lines cover it.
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
    // The origin moves to the left edge at the frame's middle; after the turn, the label's
    // rectangle is centred on that point and reads from bottom to top.
    painter.translate(area.left(), frame.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-frame.height() / 2, 0, frame.height(), 1.2 * text),
                     Qt::AlignHCenter | Qt::AlignTop, plot.yLabel);
    painter.restore();

    // The clip keeps the thick data lines inside the frame. It also covers the legend, and the
    // outer restore lifts it.
    painter.setClipRect(frame);
    double legendY = frame.top() + 0.3 * text;
    for (const PlotSeries &s : plot.series) {
        painter.setPen(QPen(s.color, 2 * thin));
        QPolygonF line;
        for (int i = 0; i < s.points.size(); ++i) {
            // At a break, the line so far is drawn and a new one begins. A step across the gap
            // would join two points that nothing was measured between.
            if (s.breaksBefore.contains(i)) {
                painter.drawPolyline(line);
                line.clear();
            }
            line.append(toScreen(s.points[i]));
        }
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
