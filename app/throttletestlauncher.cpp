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
      button_(new QPushButton(QStringLiteral("Throttle test"), tab))
{
    button_->setObjectName(QStringLiteral("throttleTest_pushButton"));
    connect(button_, &QPushButton::clicked, this, &ThrottleTestLauncher::start);
}

ThrottleTestLauncher::~ThrottleTestLauncher()
{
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

void ThrottleTestLauncher::start()
{
    // One run at a time; its window comes to the front.
    if (run_ && run_->running() && window_) {
        window_->raise();
        window_->activateWindow();
        return;
    }
    delete run_;
    if (!window_) {
        // A window of its own, beside the main window and closed with it.
        window_ = new ThrottleTestWindow(button_->window());
        window_->setAttribute(Qt::WA_DeleteOnClose);
    }
    ThrottleRun *run = new ThrottleRun(sampler_, ThrottleLimits(), this);
    run_ = run;
    run->saveInFolder(reportsFolder());
    window_->attach(run->session());
    connect(run, &ThrottleRun::ended, this,
            [this](const QStringList &, int, const QString &, const QString &pdf,
                   const QString &csv, const QString &error) {
                if (!window_)
                    return;
                // The folder on a line of its own keeps the window narrow.
                const QFileInfo report(pdf);
                window_->showReportSaved(
                    error.isEmpty() ? QStringLiteral("Saved in %1:\n%2 (report), %3 (samples)")
                                          .arg(QDir::toNativeSeparators(report.path()),
                                               report.fileName(), QFileInfo(csv).fileName())
                                    : QStringLiteral("Report not saved: %1").arg(error));
            });
    emit runStarted(run);
    window_->show();
    window_->raise();
    run->start(sources_.header(), sources_.battery());
}

} // namespace valvora
