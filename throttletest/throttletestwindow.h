#pragma once

#include "throttlechecks.h"
#include "throttleplots.h"
#include "throttleprocedure.h"
#include "throttletestsession.h"

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace valvora
{

// One plot of a run, redrawn at the widget's size.
class ThrottlePlotView : public QWidget
{
    Q_OBJECT
  public:
    explicit ThrottlePlotView(QWidget *parent = nullptr);
    void setPlot(const Plot &plot);

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    Plot plot_;
};

// The throttle test's window: the phases' progress and Cancel while it runs,
// the checks and the plots once it has ended. It shows what it is given and
// asks nothing of the link.
class ThrottleTestWindow : public QWidget
{
    Q_OBJECT
  public:
    explicit ThrottleTestWindow(QWidget *parent = nullptr);

    // Follows the session: its progress, its result; Cancel and closing the
    // window while it runs cancel it.
    void attach(ThrottleTestSession *session);

    void showRunning(ThrottlePhase phase, double progress);
    void showResult(const ThrottleRecord &run, const QVector<CheckResult> &checks, Verdict verdict,
                    const QString &note);
    // Where the report went, or why it could not be written.
    void showReportSaved(const QString &message);
    // "Test next module": hidden until whoever runs the tests shows it.
    QPushButton *nextButton() const { return next_; }

  signals:
    void cancelRequested();

  protected:
    void closeEvent(QCloseEvent *event) override;

  private:
    QLabel *phase_;
    QProgressBar *progress_;
    QPushButton *cancel_;
    QPushButton *next_;
    QLabel *verdict_;
    QTableWidget *checks_;
    QLabel *report_;
    QVector<ThrottlePlotView *> plots_;
};

} // namespace valvora
