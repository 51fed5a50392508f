#include "throttletestwindow.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace valvora
{

namespace
{

constexpr int progressSteps = 1000;

} // namespace

ThrottlePlotView::ThrottlePlotView(QWidget *parent) : QWidget(parent)
{
    setMinimumSize(260, 200);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void ThrottlePlotView::setPlot(const Plot &plot)
{
    plot_ = plot;
    update();
}

void ThrottlePlotView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawPlot(painter, QRectF(rect()).adjusted(4, 4, -4, -4), plot_);
}

ThrottleTestWindow::ThrottleTestWindow(QWidget *parent)
    : QWidget(parent, Qt::Window), phase_(new QLabel(this)), progress_(new QProgressBar(this)),
      cancel_(new QPushButton(tr("Cancel"), this)), verdict_(new QLabel(this)),
      checks_(new QTableWidget(0, 4, this)), report_(new QLabel(this))
{
    setObjectName(QStringLiteral("throttleTest_window"));
    setWindowTitle(tr("Throttle test"));
    phase_->setObjectName(QStringLiteral("throttleTestPhase_label"));
    progress_->setObjectName(QStringLiteral("throttleTest_progressBar"));
    progress_->setRange(0, progressSteps);
    cancel_->setObjectName(QStringLiteral("throttleTestCancel_pushButton"));
    verdict_->setObjectName(QStringLiteral("throttleTestVerdict_label"));
    QFont big = verdict_->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    verdict_->setFont(big);
    checks_->setObjectName(QStringLiteral("throttleTestChecks_tableWidget"));
    report_->setObjectName(QStringLiteral("throttleTestReport_label"));
    next_ = new QPushButton(tr("Test next module"), this);
    next_->setObjectName(QStringLiteral("throttleTestNext_pushButton"));
    next_->hide();
    report_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    checks_->setHorizontalHeaderLabels({tr("Check"), tr("Result"), tr("Measured"), tr("Limit")});
    checks_->verticalHeader()->hide();
    checks_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    checks_->setWordWrap(true);
    checks_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    checks_->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);

    auto *top = new QHBoxLayout;
    top->addWidget(phase_);
    top->addWidget(progress_, 1);
    top->addWidget(cancel_);
    top->addWidget(next_);
    auto *plots = new QGridLayout;
    const char *names[] = {"throttleTestAngle_plot", "throttleTestSensors_plot",
                           "throttleTestSteps_plot"};
    for (int i = 0; i < 3; ++i) {
        auto *view = new ThrottlePlotView(this);
        view->setObjectName(QLatin1String(names[i]));
        plots->addWidget(view, 0, i);
        plots_.append(view);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(verdict_);
    layout->addWidget(checks_, 1);
    layout->addLayout(plots, 1);
    layout->addWidget(report_);

    connect(cancel_, &QPushButton::clicked, this, &ThrottleTestWindow::cancelRequested);
    resize(1100, 760);
}

void ThrottleTestWindow::attach(ThrottleTestSession *session)
{
    connect(session, &ThrottleTestSession::progressed, this, &ThrottleTestWindow::showRunning);
    connect(
        session, &ThrottleTestSession::finished, this,
        [this, session](const QVector<CheckResult> &checks, Verdict verdict, const QString &note) {
            showResult(session->record(), checks, verdict, note);
        });
    connect(this, &ThrottleTestWindow::cancelRequested, session, &ThrottleTestSession::cancel);
}

void ThrottleTestWindow::closeEvent(QCloseEvent *event)
{
    // The plate is never left driven behind a closed window.
    if (cancel_->isEnabled())
        emit cancelRequested();
    QWidget::closeEvent(event);
}

void ThrottleTestWindow::showReportSaved(const QString &message)
{
    report_->setText(message);
}

void ThrottleTestWindow::showRunning(ThrottlePhase phase, double progress)
{
    phase_->setText(phaseName(phase));
    progress_->setValue(int(progress * progressSteps));
    cancel_->setEnabled(true);
    verdict_->clear();
    report_->clear();
}

void ThrottleTestWindow::showResult(const ThrottleRecord &run, const QVector<CheckResult> &checks,
                                    Verdict verdict, const QString &note)
{
    cancel_->setEnabled(false);
    phase_->setText(tr("Done"));
    progress_->setValue(progressSteps);
    verdict_->setText(note.isEmpty() ? verdictText(verdict)
                                     : QStringLiteral("%1 (%2)").arg(verdictText(verdict), note));
    verdict_->setStyleSheet(QStringLiteral("color: %1;").arg(verdictColor(verdict).name()));
    checks_->setRowCount(checks.size());
    for (int r = 0; r < checks.size(); ++r) {
        const CheckResult &c = checks[r];
        const QString cells[] = {c.name, verdictText(c.verdict), c.measured, c.limit};
        for (int col = 0; col < 4; ++col)
            checks_->setItem(r, col, new QTableWidgetItem(cells[col]));
        checks_->item(r, 1)->setForeground(verdictColor(c.verdict));
    }
    checks_->resizeColumnsToContents();
    checks_->resizeRowsToContents();
    const QVector<Plot> all = throttlePlots(run);
    for (int i = 0; i < plots_.size(); ++i)
        plots_[i]->setPlot(all[i]);
}

} // namespace valvora
