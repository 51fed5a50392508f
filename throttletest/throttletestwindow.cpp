/*
 * Shows one throttle test and asks for its job details. A session attached to the window drives
 * it: progress signals switch it into the running state and clear the last result, and finished
 * fills the verdict, diagnoses, check table and three plots. The run's owner hands over the saved
 * PDF path and a drawer for printing through setReport. Cancel, Start and closing the window are
 * passed on as signals; the window never drives the run itself.
 */
#include "throttletestwindow.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace valvora
{

namespace
{

// Resolution of the progress bar: a progress of 0.375 shows as 375 of 1000.
constexpr int progressSteps = 1000;

// A line edit under `parent` with an object name and a maximum length, so that every job field is
// built the same way.
QLineEdit *field(QWidget *parent, const char *name, int maxLength)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(maxLength);
    return edit;
}

} // namespace

// White background filled by Qt, so the plot never draws over the parent's colour.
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
    // Leaves a 4-pixel margin on each side of the widget for the plot.
    drawPlot(painter, QRectF(rect()).adjusted(4, 4, -4, -4), plot_);
}

ThrottleTestWindow::ThrottleTestWindow(QWidget *parent)
    : QWidget(parent, Qt::Window), phase_(new QLabel(this)), progress_(new QProgressBar(this)),
      cancel_(new QPushButton(tr("Cancel"), this)), verdict_(new QLabel(this)),
      diagnosis_(new QLabel(this)), checks_(new QTableWidget(0, 4, this)),
      report_(new QLabel(this)), job_(new QWidget(this)),
      jobNumber_(field(job_, "throttleTestJobNumber_lineEdit", 40)),
      customer_(field(job_, "throttleTestCustomer_lineEdit", 120)),
      vin_(field(job_, "throttleTestVin_lineEdit", 17)),
      technician_(field(job_, "throttleTestTechnician_lineEdit", 80)),
      workshopName_(field(job_, "throttleTestWorkshopName_lineEdit", 120)),
      workshopAddress_(new QPlainTextEdit(job_)),
      workshopLogo_(field(job_, "throttleTestWorkshopLogo_lineEdit", 4096)),
      start_(new QPushButton(tr("Start"), this)),
      openReport_(new QPushButton(tr("Open report"), this)),
      print_(new QPushButton(tr("Print..."), this))
{
    setObjectName(QStringLiteral("throttleTest_window"));
    setWindowTitle(tr("Throttle test"));
    phase_->setObjectName(QStringLiteral("throttleTestPhase_label"));
    progress_->setObjectName(QStringLiteral("throttleTest_progressBar"));
    progress_->setRange(0, progressSteps);
    cancel_->setObjectName(QStringLiteral("throttleTestCancel_pushButton"));
    cancel_->setEnabled(false);
    verdict_->setObjectName(QStringLiteral("throttleTestVerdict_label"));
    QFont big = verdict_->font();
    // The verdict is three times the normal point size, in bold, so that it reads from a distance.
    big.setPointSize(big.pointSize() * 3);
    big.setBold(true);
    verdict_->setFont(big);
    verdict_->setWordWrap(true);
    diagnosis_->setObjectName(QStringLiteral("throttleTestDiagnosis_label"));
    QFont bold = diagnosis_->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    diagnosis_->setFont(bold);
    diagnosis_->setWordWrap(true);
    // Stays hidden until a result has diagnoses to show.
    diagnosis_->hide();
    diagnosis_->setTextInteractionFlags(Qt::TextSelectableByMouse);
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
    // Only Measured and Limit stretch. Check and Result keep their content width after
    // resizeColumnsToContents.
    checks_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    checks_->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);

    // The job, asked before the run; the workshop's part is remembered.
    job_->setObjectName(QStringLiteral("throttleTestJob_widget"));
    workshopAddress_->setObjectName(QStringLiteral("throttleTestWorkshopAddress_plainTextEdit"));
    workshopAddress_->setTabChangesFocus(true);
    // Room for three lines of the address, plus 10 pixels for the frame and margins.
    workshopAddress_->setFixedHeight(workshopAddress_->fontMetrics().lineSpacing() * 3 + 10);
    auto *browse = new QPushButton(tr("Browse..."), job_);
    browse->setObjectName(QStringLiteral("throttleTestWorkshopLogo_pushButton"));
    auto *jobForm = new QFormLayout;
    jobForm->addRow(tr("Job number"), jobNumber_);
    jobForm->addRow(tr("Customer"), customer_);
    jobForm->addRow(tr("Vehicle (VIN)"), vin_);
    jobForm->addRow(tr("Technician"), technician_);
    auto *logo = new QHBoxLayout;
    logo->addWidget(workshopLogo_, 1);
    logo->addWidget(browse);
    auto *workshopForm = new QFormLayout;
    workshopForm->addRow(tr("Workshop"), workshopName_);
    workshopForm->addRow(tr("Address"), workshopAddress_);
    workshopForm->addRow(tr("Logo"), logo);
    auto *jobLayout = new QHBoxLayout(job_);
    jobLayout->setContentsMargins(0, 0, 0, 0);
    jobLayout->addLayout(jobForm, 1);
    jobLayout->addLayout(workshopForm, 1);

    auto *top = new QHBoxLayout;
    top->addWidget(phase_);
    top->addWidget(progress_, 1);
    top->addWidget(cancel_);
    top->addWidget(next_);
    auto *plots = new QGridLayout;
    // plots_ keeps this order, and showResult fills view i with plot i from throttlePlots.
    const char *names[] = {"throttleTestAngle_plot", "throttleTestSensors_plot",
                           "throttleTestSteps_plot"};
    for (int i = 0; i < 3; ++i) {
        auto *view = new ThrottlePlotView(this);
        view->setObjectName(QLatin1String(names[i]));
        view->setMinimumSize(220, 150);
        plots->addWidget(view, 0, i);
        plots_.append(view);
    }
    // One row of buttons, so that more can join them.
    auto *buttons = new QDialogButtonBox(this);
    buttons->setObjectName(QStringLiteral("throttleTest_buttonBox"));
    start_->setObjectName(QStringLiteral("throttleTestStart_pushButton"));
    openReport_->setObjectName(QStringLiteral("throttleTestOpenReport_pushButton"));
    print_->setObjectName(QStringLiteral("throttleTestPrint_pushButton"));
    buttons->addButton(start_, QDialogButtonBox::AcceptRole);
    buttons->addButton(openReport_, QDialogButtonBox::ActionRole);
    buttons->addButton(print_, QDialogButtonBox::ActionRole);
    QPushButton *close = buttons->addButton(QDialogButtonBox::Close);
    close->setObjectName(QStringLiteral("throttleTestClose_pushButton"));
    openReport_->setEnabled(false);
    print_->setEnabled(false);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(job_);
    layout->addWidget(verdict_);
    layout->addWidget(diagnosis_);
    layout->addWidget(checks_, 1);
    layout->addLayout(plots, 1);
    layout->addWidget(report_);
    layout->addWidget(buttons);

    connect(cancel_, &QPushButton::clicked, this, &ThrottleTestWindow::cancelRequested);
    connect(start_, &QPushButton::clicked, this, &ThrottleTestWindow::startRequested);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // Enabled only once setReport has given a non-empty path.
    connect(openReport_, &QPushButton::clicked, this,
            [this] { QDesktopServices::openUrl(QUrl::fromLocalFile(pdf_)); });
    connect(print_, &QPushButton::clicked, this, &ThrottleTestWindow::print);
    // The dialog opens at the current logo text, and a cancelled dialog leaves the field as it
    // was.
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString file =
            QFileDialog::getOpenFileName(this, tr("Workshop logo"), workshopLogo_->text(),
                                         tr("Images (*.png *.jpg *.jpeg *.bmp *.svg)"));
        if (!file.isEmpty())
            workshopLogo_->setText(file);
    });
    // Within a laptop's 1366 x 768 screen, task bar and title bar included.
    QSize size(1000, 680);
    // Shrinks the default size to the available screen area, less 20 by 60 pixels. On a 1366 x 728
    // area this gives 1000 x 668.
    if (const QScreen *screen = this->screen())
        size = size.boundedTo(screen->availableGeometry().size() - QSize(20, 60));
    resize(size);
}

// Fields in JobDetails' declaration order. Every field is trimmed, and the VIN is also
// upper-cased.
JobDetails ThrottleTestWindow::jobDetails() const
{
    return {workshopName_->text().trimmed(), workshopAddress_->toPlainText().trimmed(),
            workshopLogo_->text().trimmed(), jobNumber_->text().trimmed(),
            customer_->text().trimmed(),     vin_->text().trimmed().toUpper(),
            technician_->text().trimmed()};
}

// Fills the fields as given, with no trimming. Trimming happens when the details are read back.
void ThrottleTestWindow::setJobDetails(const JobDetails &job)
{
    workshopName_->setText(job.workshopName);
    workshopAddress_->setPlainText(job.workshopAddress);
    workshopLogo_->setText(job.workshopLogo);
    jobNumber_->setText(job.jobNumber);
    customer_->setText(job.customer);
    vin_->setText(job.vin);
    technician_->setText(job.technician);
}

// An empty path disables Open report, and an empty drawer disables Print, so each button works on
// its own.
void ThrottleTestWindow::setReport(const QString &pdf, ReportDrawer draw)
{
    pdf_ = pdf;
    drawReport_ = std::move(draw);
    openReport_->setEnabled(!pdf_.isEmpty());
    print_->setEnabled(bool(drawReport_));
}

// A failed print replaces the saved-report message in the same label. A cancelled dialog changes
// nothing.
void ThrottleTestWindow::print()
{
    if (!drawReport_)
        return;
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("throttleTestPrint_dialog"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString error = drawReport_(printer);
    if (!error.isEmpty())
        report_->setText(tr("Not printed: %1").arg(error));
}

// Entering the running state drops the last run's report and drawer, so its file cannot be opened
// or printed as if it were the new one. Leaving that state re-enables nothing; setReport does
// that.
void ThrottleTestWindow::setRunning(bool running)
{
    cancel_->setEnabled(running);
    start_->setEnabled(!running);
    job_->setEnabled(!running);
    if (running) {
        openReport_->setEnabled(false);
        print_->setEnabled(false);
        pdf_.clear();
        drawReport_ = nullptr;
    }
}

// The finished handler reads the record from the session when the signal arrives, so the session
// must outlive this window's connections to it.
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

// Called on every progress signal. The first one clears the last result; later ones repeat the
// clearing harmlessly.
void ThrottleTestWindow::showRunning(ThrottlePhase phase, double progress)
{
    phase_->setText(phaseName(phase));
    // Truncates: a progress of 0.9999 shows as 999, and only showResult sets the full 1000.
    progress_->setValue(int(progress * progressSteps));
    setRunning(true);
    verdict_->clear();
    diagnosis_->clear();
    diagnosis_->hide();
    report_->clear();
}

void ThrottleTestWindow::showResult(const ThrottleRecord &run, const QVector<CheckResult> &checks,
                                    Verdict verdict, const QString &note)
{
    setRunning(false);
    phase_->setText(tr("Done"));
    progress_->setValue(progressSteps);
    const QString shown = shownCheckText(verdictText(verdict));
    // An early stop shows its reason after the verdict, for example "verdict (no live data from
    // the ETM)".
    verdict_->setText(note.isEmpty() ? shown : QStringLiteral("%1 (%2)").arg(shown, note));
    verdict_->setStyleSheet(QStringLiteral("color: %1;").arg(verdictColor(verdict).name()));
    diagnosis_->setText(shownDiagnoses(checks).join(QLatin1Char('\n')));
    // Hidden when no check has a diagnosis, so no empty space is left above the table.
    diagnosis_->setVisible(!diagnosis_->text().isEmpty());
    checks_->setRowCount(checks.size());
    for (int r = 0; r < checks.size(); ++r) {
        const CheckResult &c = checks[r];
        // Measured and Limit go through their own shown() text, while names and verdicts pass
        // through shownCheckText.
        const QString cells[] = {shownCheckText(c.name), shownCheckText(verdictText(c.verdict)),
                                 c.measured.shown(), c.limit.shown()};
        for (int col = 0; col < 4; ++col) {
            // The whole text where the cell has to cut it short.
            auto *item = new QTableWidgetItem(cells[col]);
            item->setToolTip(cells[col]);
            checks_->setItem(r, col, item);
        }
        // Only the Result column is coloured by the check's verdict.
        checks_->item(r, 1)->setForeground(verdictColor(c.verdict));
    }
    checks_->resizeColumnsToContents();
    checks_->resizeRowsToContents();
    // Indexed by view, so throttlePlots must return at least as many plots as there are views,
    // three here.
    const QVector<Plot> all = throttlePlots(run);
    for (int i = 0; i < plots_.size(); ++i)
        plots_[i]->setPlot(all[i]);
}

} // namespace valvora
