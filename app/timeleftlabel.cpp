#include "timeleftlabel.h"

#include <QBoxLayout>
#include <QProgressBar>

#include <chrono>

using namespace std::chrono_literals;

namespace {
constexpr auto tickInterval = 1s;
constexpr int gapBelowBar = 2;
} // namespace

TimeLeftLabel::TimeLeftLabel(QProgressBar *progressBar, const QString &objectName)
    : QLabel(progressBar->parentWidget()), bar(progressBar)
{
    setObjectName(objectName);
    clock.start();
    tick.setInterval(tickInterval);
    connect(&tick, &QTimer::timeout, this, &TimeLeftLabel::refresh);
    connect(bar, &QProgressBar::valueChanged, this, &TimeLeftLabel::onValue);

    QWidget *parent = bar->parentWidget();
    auto *box = parent && parent->layout() ? qobject_cast<QBoxLayout *>(parent->layout()) : nullptr;
    const int at = box ? box->indexOf(bar) : -1;
    if (at >= 0) {
        setAlignment(Qt::AlignCenter);
        box->insertWidget(at + 1, this);
    } else {
        const QRect g = bar->geometry();
        setGeometry(g.x(), g.bottom() + 1 + gapBelowBar, g.width(), fontMetrics().height() + 2);
    }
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
    refresh();
}

void TimeLeftLabel::refresh()
{
    setText(estimate.text(clock.elapsed()));
}
