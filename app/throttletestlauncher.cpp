/*
 * Owns the Live Data tab's button, the throttle test window it opens and at most one running
 * ThrottleRun. open builds the window once and fills it with the saved workshop details. The
 * window's start request then creates a run over the sampler, and the run's ended signal updates
 * the window and the series counts. For "Test next module", next_ moves from AwaitingRemoval to
 * AwaitingModule when the module goes, and back to Off with a new start once an identified module
 * answers.
 */
#include "throttletestlauncher.h"

#include "appsettings.h"
#include "capturepanel.h"
#include "throttlerun.h"
#include "throttletestwindow.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>

namespace valvora
{

ThrottleTestLauncher::ThrottleTestLauncher(Sampler *sampler, QWidget *tab, Sources sources)
    : QObject(tab), sampler_(sampler), sources_(std::move(sources)),
      button_(new QPushButton(tr("Throttle test"), tab))
{
    button_->setObjectName(QStringLiteral("throttleTest_pushButton"));
    connect(button_, &QPushButton::clicked, this, &ThrottleTestLauncher::open);
}

ThrottleTestLauncher::~ThrottleTestLauncher()
{
    // Both are QPointers, so a window deleted on close or a run already gone leaves null, and
    // deleting null does nothing.
    delete run_;
    delete window_;
}

QString ThrottleTestLauncher::reportsFolder()
{
    const QString last = AppSettings::lastFolder(AppSettings::Folder::Reports);
    return last.isEmpty() ? CapturePanel::recordingsFolder() : last;
}

void ThrottleTestLauncher::linkLost(const QString &why)
{
    if (run_ && run_->running())
        run_->linkLost(why);
}

void ThrottleTestLauncher::moduleGone()
{
    if (next_ == Next::AwaitingRemoval)
        next_ = Next::AwaitingModule;
}

void ThrottleTestLauncher::moduleMayBeReady()
{
    // Acts only while waiting for a module and once sources_ reports it identified; any other call
    // does nothing.
    if (next_ != Next::AwaitingModule || !sources_.identified())
        return;
    next_ = Next::Off;
    // The window was closed while it waited: the series is over.
    if (window_)
        start();
}

void ThrottleTestLauncher::testNext()
{
    series_ = true;
    showNextWaiting(true);
    // A module still identified must be removed first, through moduleGone, before moduleMayBeReady
    // can start the next run.
    next_ = sources_.identified() ? Next::AwaitingRemoval : Next::AwaitingModule;
}

void ThrottleTestLauncher::showNextWaiting(bool waiting)
{
    QPushButton *next = window_->nextButton();
    next->setText(waiting ? tr("Waiting for the next module...") : tr("Test next module"));
    // Stays disabled until the run's ended signal enables it again.
    next->setEnabled(false);
}

void ThrottleTestLauncher::open()
{
    if (!window_) {
        // A window of its own, beside the main window and closed with it.
        window_ = new ThrottleTestWindow(button_->window());
        // Deleted on close, which nulls window_; the next open builds a new window and resets the
        // series and its counts.
        window_->setAttribute(Qt::WA_DeleteOnClose);
        const AppSettings::Workshop workshop = AppSettings::workshop();
        JobDetails job;
        job.workshopName = workshop.name;
        job.workshopAddress = workshop.address;
        job.workshopLogo = workshop.logo;
        job.technician = workshop.technician;
        window_->setJobDetails(job);
        connect(window_, &ThrottleTestWindow::startRequested, this, &ThrottleTestLauncher::start);
        connect(window_->nextButton(), &QPushButton::clicked, this,
                &ThrottleTestLauncher::testNext);
        next_ = Next::Off;
        series_ = false;
        tested_ = passed_ = failed_ = 0;
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void ThrottleTestLauncher::start()
{
    // One run at a time.
    if (!window_ || (run_ && run_->running()))
        return;
    // The previous run, already finished, is deleted before a new one replaces it.
    delete run_;
    showNextWaiting(false);
    ReportHeader header = sources_.header();
    header.job = window_->jobDetails();
    // The job's workshop details are saved back, so the next new window starts with them.
    AppSettings::setWorkshop({header.job.workshopName, header.job.workshopAddress,
                              header.job.workshopLogo, header.job.technician});
    ThrottleRun *run = new ThrottleRun(sampler_, ThrottleLimits(), this);
    run_ = run;
    run->saveInFolder(reportsFolder());
    window_->attach(run->session());
    connect(run, &ThrottleRun::ended, this,
            [this, run](const QStringList &, int status, const QString &, const QString &pdf,
                        const QString &csv, const QString &error) {
                // The window may have been closed during the run; then the result is neither shown
                // nor counted.
                if (!window_)
                    return;
                ++tested_;
                // The status is compared with each verdict's exit status, so a run that neither
                // passed nor failed counts only as tested.
                passed_ += status == exitStatus(Verdict::Pass);
                failed_ += status == exitStatus(Verdict::Fail);
                // The folder on a line of its own keeps the window narrow.
                const QFileInfo report(pdf);
                QString message = error.isEmpty()
                                      ? tr("Saved in %1:\n%2 (report), %3 (samples)")
                                            .arg(QDir::toNativeSeparators(report.path()),
                                                 report.fileName(), QFileInfo(csv).fileName())
                                      : tr("Report not saved: %1").arg(error);
                if (series_)
                    message += tr("\nThis series: %1 modules tested, %2 passed, %3 "
                                  "failed")
                                   .arg(tested_)
                                   .arg(passed_)
                                   .arg(failed_);
                window_->showReportSaved(message);
                window_->setReport(error.isEmpty() ? pdf : QString(), run->reportDrawer());
                window_->nextButton()->show();
                window_->nextButton()->setEnabled(true);
            });
    emit runStarted(run);
    run->start(header, sources_.battery());
}

} // namespace valvora
