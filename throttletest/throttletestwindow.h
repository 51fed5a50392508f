#pragma once

#include "throttlechecks.h"
#include "throttleplots.h"
#include "throttleprocedure.h"
#include "throttlereport.h"
#include "throttletestsession.h"

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPagedPaintDevice;
class QPlainTextEdit;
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

// The throttle test's window: the job's details and Start before a run, the
// phases' progress and Cancel while it runs, the verdict with its causes,
// the checks and the plots once it has ended, with the report to open or
// print. It shows what it is given and asks nothing of the link.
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
    // The report written for the run shown, and how to draw it on paper.
    using ReportDrawer = std::function<QString(QPagedPaintDevice &)>;
    void setReport(const QString &pdf, ReportDrawer draw);

    // Who the next report is for; the workshop's part as remembered.
    JobDetails jobDetails() const;
    void setJobDetails(const JobDetails &job);

  signals:
    void cancelRequested();
    void startRequested();

  protected:
    void closeEvent(QCloseEvent *event) override;

  private:
    void setRunning(bool running);
    void print();

    QLabel *phase_;
    QProgressBar *progress_;
    QPushButton *cancel_;
    QPushButton *next_;
    QLabel *verdict_;
    QLabel *diagnosis_;
    QTableWidget *checks_;
    QLabel *report_;
    QVector<ThrottlePlotView *> plots_;
    QWidget *job_;
    QLineEdit *jobNumber_;
    QLineEdit *customer_;
    QLineEdit *vin_;
    QLineEdit *technician_;
    QLineEdit *workshopName_;
    QPlainTextEdit *workshopAddress_;
    QLineEdit *workshopLogo_;
    QPushButton *start_;
    QPushButton *openReport_;
    QPushButton *print_;
    QString pdf_;
    ReportDrawer drawReport_;
};

} // namespace valvora
