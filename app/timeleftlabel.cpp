/*
 * Shows elapsed and remaining time beside a progress bar. Each change of the bar's value feeds the
 * estimate a sample stamped by a clock started in the constructor. A one-second timer refreshes
 * the text between changes, but only while the job runs and the bar is below its maximum.
 */
#include "timeleftlabel.h"

#include <QBoxLayout>
#include <QProgressBar>

#include <chrono>

namespace valvora
{

using namespace std::chrono_literals;

namespace
{
constexpr auto tickInterval = 1s;
} // namespace

TimeLeftLabel::TimeLeftLabel(QProgressBar *progressBar, const QString &objectName,
                             const QRect &place)
    : QLabel(progressBar->parentWidget()), bar(progressBar)
{
    setObjectName(objectName);
    clock.start();
    tick.setInterval(tickInterval);
    connect(&tick, &QTimer::timeout, this, &TimeLeftLabel::refresh);
    connect(bar, &QProgressBar::valueChanged, this, &TimeLeftLabel::onValue);

    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    // A valid rectangle places the label directly in the bar's parent. Otherwise it is added to
    // the parent's layout.
    if (place.isValid()) {
        setGeometry(place);
        return;
    }
    QWidget *parent = bar->parentWidget();
    // Only a box layout that holds the bar gets the label inserted right after it. Any other
    // layout, or none, leaves the label unplaced.
    auto *box = parent && parent->layout() ? qobject_cast<QBoxLayout *>(parent->layout()) : nullptr;
    if (box && box->indexOf(bar) >= 0)
        box->insertWidget(box->indexOf(bar) + 1, this);
}

void TimeLeftLabel::onValue(int value)
{
    estimate.sample(clock.elapsed(), value, bar->maximum());
    // A finished job keeps its last text still; an idle bar shows nothing.
    if (estimate.running() && value < bar->maximum()) {
        if (!tick.isActive())
            tick.start();
    } else {
        tick.stop();
    }
    // Refreshed at once even when the timer stops, so the final value's text is shown.
    refresh();
}

void TimeLeftLabel::refresh()
{
    setText(estimate.text(clock.elapsed()));
}

} // namespace valvora
