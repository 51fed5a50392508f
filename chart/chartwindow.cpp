/*
 * Charts either the sampler's live samples or a recording read from a CSV file, one of the two at
 * a time. Live samples collect in live_, trimmed to the last two minutes. A recording is read on
 * its own thread and handed back to the window's thread as review_. Any change only marks the
 * chart dirty. The frame timer or a control then calls redraw, which splits each shown channel at
 * gaps, thins it to the plot's width and widens the axes of its unit when values leave their fixed
 * range.
 */
#include "chartwindow.h"

#include "capturepanel.h"
#include "decimate.h"
#include "recording.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace valvora
{

using namespace QtCharts;
using valvora::Sample;

namespace
{
// 20 frames a second: smooth enough to the eye, and each frame costs the
// chart a layout and a stroke of every line.
constexpr std::chrono::milliseconds frameInterval{50};
// Live samples older than the longest window are dropped.
constexpr double keepSeconds = 120;
// Drawn columns of the plot, each its lowest and highest point.
constexpr double pixelsPerColumn = 4;
// The scroll bar counts tenths of a second.
constexpr int scrollSteps = 10;

// An axis per unit: its title, the range it shows unless a value leaves it, and the side it sits
// on.
struct Unit {
    const char *title;
    double low;
    double high;
    Qt::Alignment side;
};
// Indexes units[] in this order; the loops over units count 0 to 3 on that order.
enum UnitIndex { degreesUnit, percentUnit, voltsUnit, ampsUnit };
// Ranges with the same number of ticks, so that one grid serves all.
const Unit units[] = {
    {"deg", 0, 100, Qt::AlignLeft},
    {"%", 0, 100, Qt::AlignLeft},
    {"V", 0, 20, Qt::AlignRight},
    {"A", 0, 5, Qt::AlignRight},
};
// Six ticks give five steps on every axis (20 deg, 20 %, 4 V, 1 A), so the grid lines fall at the
// same heights for all four.
constexpr int ticks = 6;

// field picks which value of a Sample this channel draws; unit picks its axis and range.
struct ChannelLook {
    const char *key; // objectName: chart_<key>_checkBox
    const char *label;
    double Sample::*field;
    UnitIndex unit;
    QRgb colour; // eight that tell apart; the theme repeats after five
};
// The order here is the order of the check boxes; labels are only marked here and are translated
// where they are used, through tr.
const ChannelLook channelLooks[] = {
    {"tps1", QT_TRANSLATE_NOOP("valvora::ChartWindow", "TPS1 [deg]"), &Sample::tps1Degrees,
     degreesUnit, 0x1f77b4},
    {"tps2", QT_TRANSLATE_NOOP("valvora::ChartWindow", "TPS2 [deg]"), &Sample::tps2Degrees,
     degreesUnit, 0x17becf},
    {"actual", QT_TRANSLATE_NOOP("valvora::ChartWindow", "actual [deg]"), &Sample::actualDegrees,
     degreesUnit, 0xd62728},
    {"target", QT_TRANSLATE_NOOP("valvora::ChartWindow", "target [deg]"), &Sample::targetDegrees,
     degreesUnit, 0xff7f0e},
    {"pedal", QT_TRANSLATE_NOOP("valvora::ChartWindow", "pedal [%]"), &Sample::pedalPercent,
     percentUnit, 0x8c564b},
    {"duty", QT_TRANSLATE_NOOP("valvora::ChartWindow", "duty [%]"), &Sample::duty, percentUnit,
     0x7f7f7f},
    {"current", QT_TRANSLATE_NOOP("valvora::ChartWindow", "current [A]"), &Sample::currentAmps,
     ampsUnit, 0x9467bd},
    {"supply", QT_TRANSLATE_NOOP("valvora::ChartWindow", "supply [V]"), &Sample::supplyVolts,
     voltsUnit, 0x2ca02c},
};

// 1, 2, 3 ... 10, 20, 30 ...: a round upper end for a widened axis.
double niceCeiling(double v)
{
    // step is the power of ten at or below v, with v kept above zero for the logarithm. For 23.4
    // the step is 10 and the result is 30; for 5.2 the step is 1 and the result is 6.
    const double step = std::pow(10.0, std::floor(std::log10(std::max(v, 1e-9))));
    return std::ceil(v / step) * step;
}
} // namespace

// One line for each stretch of samples without a gap; lines beyond the
// stretches shown stay empty for the next frame.
struct ChartWindow::Channel {
    const ChannelLook *look;
    // Grows as more stretches are shown and never shrinks, so a stretch's index names the same
    // series from frame to frame.
    QVector<QLineSeries *> lines;
    QCheckBox *box;
    // Shared by every channel of the same unit.
    QValueAxis *axis;
};

ChartWindow::ChartWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("chart_window"));
    setWindowTitle(tr("Live data chart"));
    resize(900, 560);

    chart_ = new QChart;
    chart_->setAnimationOptions(QChart::NoAnimation);
    chart_->legend()->hide();
    timeAxis_ = new QValueAxis;
    //: Axis title; s = seconds
    timeAxis_->setTitleText(tr("time [s]"));
    timeAxis_->setLabelFormat(QStringLiteral("%.1f"));
    chart_->addAxis(timeAxis_, Qt::AlignBottom);
    QValueAxis *axes[4];
    for (int u = 0; u < 4; ++u) {
        axes[u] = new QValueAxis;
        axes[u]->setTitleText(QLatin1String(units[u].title));
        axes[u]->setRange(units[u].low, units[u].high);
        axes[u]->setTickCount(ticks);
        axes[u]->setLabelFormat(QStringLiteral("%g"));
        // Only the degrees axis draws grid lines; with equal tick counts they serve the other
        // three.
        axes[u]->setGridLineVisible(u == degreesUnit);
        chart_->addAxis(axes[u], units[u].side);
    }

    auto *boxes = new QHBoxLayout;
    for (const ChannelLook &look : channelLooks) {
        auto *box = new QCheckBox(tr(look.label));
        box->setObjectName(QStringLiteral("chart_%1_checkBox").arg(QLatin1String(look.key)));
        box->setChecked(true);
        // The boxes are the legend.
        box->setStyleSheet(
            QStringLiteral("QCheckBox { color: %1; }").arg(QColor(look.colour).name()));
        // Owned through channels_ and deleted in the destructor. The first series is made at once,
        // so each channel is on the chart from the start.
        auto *channel = new Channel{&look, {}, box, axes[look.unit]};
        channels_.append(channel);
        line(channel, 0);
        // Hides or shows every stretch of the channel. redraw skips unchecked channels, so their
        // series keep their last points, hidden.
        connect(box, &QCheckBox::toggled, this, [this, channel](bool on) {
            for (QLineSeries *series : qAsConst(channel->lines))
                series->setVisible(on);
            dirty_ = true;
            redraw();
        });
        boxes->addWidget(box);
    }
    boxes->addStretch();

    view_ = new QChartView(chart_);
    view_->setObjectName(QStringLiteral("chart_view"));
    view_->setRenderHint(QPainter::Antialiasing, false);

    windowBox_ = new QComboBox;
    windowBox_->setObjectName(QStringLiteral("chart_window_comboBox"));
    // The item's data is the window in seconds, read by windowSeconds.
    windowBox_->addItem(QStringLiteral("10 s"), 10);
    windowBox_->addItem(QStringLiteral("60 s"), 60);
    connect(windowBox_, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ChartWindow::windowChanged);
    pauseButton_ = new QPushButton(tr("Pause"));
    pauseButton_->setObjectName(QStringLiteral("chart_pause_pushButton"));
    connect(pauseButton_, &QPushButton::clicked, this, [this] { setPaused(!paused_); });
    liveButton_ = new QPushButton(tr("Live data"));
    liveButton_->setObjectName(QStringLiteral("chart_live_pushButton"));
    // Enabled only while a recording is shown.
    liveButton_->setEnabled(false);
    connect(liveButton_, &QPushButton::clicked, this, &ChartWindow::showLive);
    openButton_ = new QPushButton(tr("Open recording..."));
    openButton_->setObjectName(QStringLiteral("chart_open_pushButton"));
    connect(openButton_, &QPushButton::clicked, this, &ChartWindow::chooseRecording);
    message_ = new QLabel;
    message_->setObjectName(QStringLiteral("chart_message_label"));
    scroll_ = new QScrollBar(Qt::Horizontal);
    scroll_->setObjectName(QStringLiteral("chart_time_scrollBar"));
    // Disabled while live and not paused; redraw then puts the window's end at the newest sample.
    scroll_->setEnabled(false);
    connect(scroll_, &QScrollBar::valueChanged, this, [this] {
        dirty_ = true;
        redraw();
    });

    auto *controls = new QHBoxLayout;
    //: How many seconds of data the chart shows at once
    controls->addWidget(new QLabel(tr("Window:")));
    controls->addWidget(windowBox_);
    controls->addWidget(pauseButton_);
    controls->addWidget(liveButton_);
    controls->addWidget(openButton_);
    controls->addWidget(message_, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addLayout(boxes);
    layout->addWidget(view_, 1);
    layout->addWidget(scroll_);

    // Runs only while the window is shown, and each tick redraws only when something marked the
    // chart dirty.
    frameTimer_ = new QTimer(this);
    frameTimer_->setInterval(frameInterval);
    connect(frameTimer_, &QTimer::timeout, this, &ChartWindow::redraw);
}

ChartWindow::~ChartWindow()
{
    if (reader_) {
        // The read's progress callback returns false from here on, so the file reading is asked to
        // stop; the thread is waited for before it is deleted.
        stopReading_ = true;
        reader_->wait();
        delete reader_;
    }
    qDeleteAll(channels_);
}

QLineSeries *ChartWindow::line(Channel *c, int index)
{
    // Makes series on demand up to index, each on the time axis and its channel's axis.
    while (c->lines.size() <= index) {
        auto *series = new QLineSeries;
        series->setName(tr(c->look->label));
        chart_->addSeries(series);
        // A thin line is cheaper to stroke, and the chart strokes every
        // line again on each frame.
        QPen pen(QColor(c->look->colour));
        pen.setWidthF(1);
        series->setPen(pen);
        series->attachAxis(timeAxis_);
        series->attachAxis(c->axis);
        // A new series follows the channel's check box.
        series->setVisible(c->box->isChecked());
        c->lines.append(series);
    }
    return c->lines[index];
}

// The points of each series of the channel with this key that holds any; empty series are
// leftovers from an earlier frame.
QVector<QVector<QPointF>> ChartWindow::drawnLines(const QString &key) const
{
    QVector<QVector<QPointF>> drawn;
    for (const Channel *c : channels_)
        if (QLatin1String(c->look->key) == key)
            for (const QLineSeries *series : c->lines)
                if (series->count() > 0)
                    drawn.append(series->pointsVector());
    return drawn;
}

QString ChartWindow::message() const
{
    return message_->text();
}

// Shown again, it starts afresh: the sampler's times may have started over.
void ChartWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Samples from a previous run are dropped, as the sampler's times may start again from zero.
    live_.clear();
    dirty_ = true;
    frameTimer_->start();
    emit visibilityChanged(true);
}

void ChartWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    frameTimer_->stop();
    emit visibilityChanged(false);
}

void ChartWindow::addSample(const Sample &sample)
{
    live_.append(sample);
    // Assumes times never decrease, as lower_bound needs. With the newest at 130 s, everything
    // before 10 s is erased.
    if (live_.first().time < sample.time - keepSeconds) {
        const auto old = std::lower_bound(live_.begin(), live_.end(), sample.time - keepSeconds,
                                          [](const Sample &s, double t) { return s.time < t; });
        live_.erase(live_.begin(), old);
    }
    // A recording shown or a pause holds the drawing still while live_ keeps filling.
    if (!reviewing_ && !paused_)
        dirty_ = true;
}

void ChartWindow::chooseRecording()
{
    const QString path =
        QFileDialog::getOpenFileName(this, tr("Open recording"), CapturePanel::recordingsFolder(),
                                     tr("Recordings (*.csv);;All files (*)"));
    if (!path.isEmpty())
        openRecording(path);
}

bool ChartWindow::openRecording(const QString &path)
{
    // Only one recording is read at a time; a second request is refused with false.
    if (reader_)
        return false;
    // A long recording takes seconds to read: the window keeps answering and
    // the link keeps being served meanwhile.
    const QString name = QFileInfo(path).fileName();
    openButton_->setEnabled(false);
    message_->setText(tr("Reading %1...").arg(name));
    stopReading_ = false;
    // The reader touches no widget itself: progress and result are posted to the window's thread
    // with invokeMethod.
    reader_ = QThread::create([this, path, name] {
        int shownPercent = 0;
        QString error;
        const valvora::Recording r =
            valvora::readRecordingFile(path, &error, [&](qint64 done, qint64 total) {
                // A total of zero shows 0 %. Only a changed percent is posted, so at most about a
                // hundred updates are queued.
                const int percent = total > 0 ? int(done * 100 / total) : 0;
                if (percent != shownPercent) {
                    shownPercent = percent;
                    QMetaObject::invokeMethod(this, [this, name, percent] {
                        message_->setText(tr("Reading %1... %2 %").arg(name).arg(percent));
                    });
                }
                return !stopReading_;
            });
        // The recording and error are captured by value and travel to showRecording.
        QMetaObject::invokeMethod(this, [this, name, r, error] { showRecording(name, r, error); });
    });
    reader_->start();
    return true;
}

void ChartWindow::showRecording(const QString &name, valvora::Recording r, const QString &error)
{
    // The thread may still be returning from its function after posting; waiting makes the delete
    // follow its end.
    reader_->wait();
    delete reader_;
    reader_ = nullptr;
    openButton_->setEnabled(true);
    if (!error.isEmpty()) {
        message_->setText(tr("%1 not opened: %2").arg(name, error));
        emit recordingOpened(false);
        return;
    }
    // Times must grow for the window and the drawing to make sense.
    for (int i = 1; i < r.samples.size(); ++i) {
        if (r.samples[i].time < r.samples[i - 1].time) {
            r.samples.resize(i);
            r.problem = tr("Row %1 goes back in time.").arg(i + 1);
            break;
        }
    }
    // Copied, so the recording stays shown whatever arrives live; live_ goes on filling behind it.
    review_ = r.samples;
    reviewing_ = true;
    liveButton_->setEnabled(true);
    setWindowTitle(tr("Recording %1").arg(name));
    message_->setText(r.problem.isEmpty() ? tr("%1: %2 samples").arg(name).arg(review_.size())
                                          : tr("%1: shown up to its last good row (%2 samples). %3")
                                                .arg(name)
                                                .arg(review_.size())
                                                .arg(r.problem));
    updateScrollBar();
    // A recording opens at its beginning.
    scroll_->setValue(scroll_->minimum());
    dirty_ = true;
    redraw();
    emit recordingOpened(true);
}

void ChartWindow::showLive()
{
    reviewing_ = false;
    review_.clear();
    liveButton_->setEnabled(false);
    setWindowTitle(tr("Live data chart"));
    message_->clear();
    // Unpausing also disables the scroll bar and redraws from the newest live sample.
    setPaused(false);
}

void ChartWindow::setPaused(bool paused)
{
    paused_ = paused;
    pauseButton_->setText(paused ? tr("Resume") : tr("Pause"));
    updateScrollBar();
    if (paused)
        scroll_->setValue(scroll_->maximum());
    dirty_ = true;
    redraw();
}

double ChartWindow::windowSeconds() const
{
    return windowBox_->currentData().toDouble();
}

void ChartWindow::windowChanged()
{
    updateScrollBar();
    dirty_ = true;
    redraw();
}

// The scroll bar moves the window over what is held: a recording, or the
// live samples while paused. Live and running, the window follows the newest.
void ChartWindow::updateScrollBar()
{
    const QVector<Sample> &data = reviewing_ ? review_ : live_;
    const bool scrollable = (reviewing_ || paused_) && !data.isEmpty();
    scroll_->setEnabled(scrollable);
    if (!scrollable)
        return;
    // The scroll bar sets the window's start, in tenths of a second. Data from 3.0 s to 75.0 s
    // with a 10 s window gives the range 30 to 650 and a page of 100; data shorter than the window
    // gives a single position.
    const double start = data.first().time;
    const double end = std::max(start, data.last().time - windowSeconds());
    scroll_->setRange(int(start * scrollSteps), int(std::ceil(end * scrollSteps)));
    scroll_->setPageStep(int(windowSeconds() * scrollSteps));
}

void ChartWindow::redraw()
{
    if (!dirty_)
        return;
    dirty_ = false;
    const QVector<Sample> &data = reviewing_ ? review_ : live_;
    const double span = windowSeconds();
    double from = 0;
    // Scrolled, the start is the bar's value. Live, it is the newest time minus the window, but
    // not before the first sample: data to 42 s in a 10 s window shows 32 to 42 s. Empty data
    // shows 0 to the window.
    if (scroll_->isEnabled())
        from = double(scroll_->value()) / scrollSteps;
    else if (!data.isEmpty())
        from = std::max(data.first().time, data.last().time - span);
    const double to = from + span;
    timeAxis_->setRange(from, to);

    // A low and a high point every other pixel is what a line can show.
    const int columns = std::max(1, int(chart_->plotArea().width() / pixelsPerColumn));
    // Start at each unit's fixed range, so that the axes only ever widen beyond it.
    double low[4], high[4];
    for (int u = 0; u < 4; ++u) {
        low[u] = units[u].low;
        high[u] = units[u].high;
    }
    // Only the samples in the window, and one on each side.
    auto byTime = [](const Sample &s, double t) { return s.time < t; };
    auto first = std::lower_bound(data.begin(), data.end(), from, byTime);
    auto last = std::lower_bound(first, data.end(), to, byTime);
    // The neighbours outside the window let a line run to both edges instead of stopping at the
    // first and last sample inside.
    if (first != data.begin())
        --first;
    if (last != data.end())
        ++last;
    QVector<QPointF> points;
    points.reserve(int(last - first));
    auto gap = [](const Sample &s) { return s.gapBefore; };
    for (Channel *c : qAsConst(channels_)) {
        if (!c->box->isChecked())
            continue;
        // A stretch without samples is a gap in the line, not a slope.
        int drawn = 0;
        for (auto begin = first; begin != last; ++drawn) {
            // A stretch ends before the next sample marked gapBefore; searching from the one after
            // begin lets that sample open the following stretch.
            const auto end = std::find_if(std::next(begin), last, gap);
            points.resize(0);
            for (auto s = begin; s != end; ++s)
                points.append(QPointF(s->time, (*s).*(c->look->field)));
            // Only the thinned points reach the series, and they also set the unit's low and high.
            const QVector<QPointF> shown = valvora::decimate(points, from, to, columns);
            for (const QPointF &p : shown) {
                low[c->look->unit] = std::min(low[c->look->unit], p.y());
                high[c->look->unit] = std::max(high[c->look->unit], p.y());
            }
            line(c, drawn)->replace(shown);
            begin = end;
        }
        // Series beyond this frame's stretches are emptied, and only those holding points, to
        // spare updates.
        for (; drawn < c->lines.size(); ++drawn)
            if (c->lines[drawn]->count() > 0)
                c->lines[drawn]->clear();
    }
    // Fixed ranges that suit each unit, widened when a value leaves them.
    for (Channel *c : qAsConst(channels_)) {
        const int u = c->look->unit;
        // A value below the range widens downwards, mirrored: a low of -3.2 gives -4. A value
        // above widens upwards: 123 gives 200.
        const double bottom = low[u] < units[u].low ? -niceCeiling(-low[u]) : units[u].low;
        const double top = high[u] > units[u].high ? niceCeiling(high[u]) : units[u].high;
        // Setting an unchanged range still lays the chart out again.
        if (c->axis->min() != bottom || c->axis->max() != top)
            c->axis->setRange(bottom, top);
    }
}

} // namespace valvora
