#pragma once

#include "timeleft.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QRect>
#include <QTimer>

class QProgressBar;

namespace valvora
{

// The elapsed time and the time left of the job a progress bar follows,
// shown beside the bar. It only watches the bar's value, so the bar's value,
// range and text stay exactly as the job sets them. Empty while the bar is
// at 0.
class TimeLeftLabel : public QLabel
{
    Q_OBJECT

  public:
    // Placed at `place` in the bar's parent, or without one right under the
    // bar in the parent's layout.
    TimeLeftLabel(QProgressBar *bar, const QString &objectName, const QRect &place = {});

  private:
    void onValue(int value);
    void refresh();

    QProgressBar *bar;
    QElapsedTimer clock;
    QTimer tick; // the elapsed time moves on while no progress comes
    valvora::TimeLeft estimate;
};

} // namespace valvora
