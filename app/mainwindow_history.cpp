// The module history: the store and what records the session's jobs, the
// button beside the ETM's identification, the Tools menu's entry and the
// "Seen before" line.
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "capturepanel.h"
#include "historystore.h"
#include "historywindow.h"
#include "jobrecorder.h"
#include "linksession.h"
#include "statusnotelabel.h"
#include "throttlerun.h"
#include "throttletestlauncher.h"
#include "updatesession.h"

#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QToolButton>

namespace valvora
{

namespace
{
constexpr int buttonGap = 8;
} // namespace

// Wires the history store and job recorder to the session, the throttle launcher, the capture
// panel's recorder and the update session, then adds the menu entry, the button and the status-bar
// note. It dereferences throttleTest, capturePanel and updateSession, so those must exist before
// it runs.
void MainWindow::setUpHistory()
{
    historyStore = new history::Store(history::configuredLocation(), this);
    historyRecorder = new history::JobRecorder(*session_, *historyStore, this);
    connect(historyStore, &history::Store::unavailable, this, &MainWindow::appendInfo);
    // Each throttle test run is handed to the recorder as it starts.
    connect(throttleTest, &ThrottleTestLauncher::runStarted, historyRecorder,
            &history::JobRecorder::followThrottleRun);
    historyRecorder->followRecorder(capturePanel->recorder());
    // The recorder goes before the update session on the way out.
    const QPointer<history::JobRecorder> recorder = historyRecorder;
    // The callbacks hold only a QPointer, so once the recorder is destroyed, an update that starts
    // or ends later is dropped instead of reaching a deleted object.
    updateSession->watchJobs({[recorder](const QString &path) {
                                  if (recorder)
                                      recorder->updateStarted(path);
                              },
                              [recorder](bool succeeded, const QString &text) {
                                  if (recorder)
                                      recorder->updateEnded(succeeded, text);
                              }});

    QMenu *tools = menuBar()->addMenu(tr("&Tools"));
    tools->setObjectName(QStringLiteral("toolsMenu"));
    QAction *historyAction = tools->addAction(tr("&History..."));
    historyAction->setObjectName(QStringLiteral("historyAction"));
    connect(historyAction, &QAction::triggered, this, &MainWindow::showHistory);

    // Beside the serial number, outside the identification's own layout, so
    // that its fields keep their width.
    historyButton = new QToolButton(ui->info);
    historyButton->setObjectName(QStringLiteral("historyButton"));
    historyButton->setText(tr("History..."));
    historyButton->setToolTip(tr("The jobs done on this module, and on others"));
    // activate makes the form layout place its fields now, so the serial field's geometry read
    // next is its laid-out one.
    ui->formLayout->activate();
    // The field's geometry is relative to the form's widget. Translating it by that widget's
    // top-left gives info-page coordinates: a field at (100, 90) in a form at (10, 20) lands at
    // (110, 110).
    const QRect serial =
        ui->serialNumberLineEdit->geometry().translated(ui->formLayoutWidget->geometry().topLeft());
    // The button sits buttonGap pixels right of the whole form, level with the serial field and as
    // tall as it, at its preferred width.
    historyButton->move(ui->formLayoutWidget->geometry().right() + buttonGap, serial.top());
    historyButton->resize(historyButton->sizeHint().width(), serial.height());
    connect(historyButton, &QToolButton::clicked, this, &MainWindow::showHistory);

    seenBeforeLabel = new StatusNoteLabel(statusBar());
    seenBeforeLabel->setObjectName(QStringLiteral("seenBeforeLabel"));
    // Notes from the recorder show in the status bar and are hidden when the ETM is lost or the
    // cable removed.
    connect(historyRecorder, &history::JobRecorder::seenBefore, seenBeforeLabel,
            &StatusNoteLabel::showNote);
    connect(session_, &LinkSession::etmLost, seenBeforeLabel, &QLabel::hide);
    connect(session_, &LinkSession::cableRemoved, seenBeforeLabel, &QLabel::hide);
}

void MainWindow::showHistory()
{
    // The window is made on first use and kept; later calls reuse it. showModule gets whatever the
    // serial field holds at that moment, which is empty before identification.
    if (!historyWindow)
        historyWindow = new HistoryWindow(*historyStore, this);
    historyWindow->showModule(ui->serialNumberLineEdit->text());
    historyWindow->show();
    historyWindow->raise();
}

} // namespace valvora
