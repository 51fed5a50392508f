/*
 * Connects the link session's and its flash coordinator's signals to the main window's display:
 * status-bar messages, cable and ETM fields, the info log, the file label, the progress bar and
 * the programming dialogs. connectSession does all the wiring once, and the show methods then turn
 * each report into text and colour. A restarted search or an unplugged cable is also passed on to
 * the update session, and an unplugged cable to the capture panel and the throttle test.
 * DeviceDetect only asks the session to search again.
 */
#include "language.h"
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "capturepanel.h"
#include "discovery.h"
#include "flashcoordinator.h"
#include "imagecompareview.h"
#include "linksession.h"
#include "throttletestlauncher.h"
#include "updatedialog.h"
#include "updatesession.h"

#include <QStatusBar>
#include <QTimer>

namespace valvora
{

namespace
{
// Status-bar text colours: green once a cable is found, orange-red when none is.
const QString connectedStyle = QStringLiteral("color: rgb(85, 170, 0)");
const QString notConnectedStyle = QStringLiteral("color: rgb(255, 70, 0)");
} // namespace

// One connect per thing the link reports; each shows it and nothing more.
void MainWindow::connectSession()
{
    LinkSession *s = session_;
    // A restarted search ends any firmware update. The update session is told the link is lost,
    // its dialog is closed if it is the active window, and its timer is stopped.
    connect(s, &LinkSession::discoveryRestarting, this, [this] {
        updateSession->linkLost();
        if (updateDialog->isActiveWindow())
            updateDialog->close();
        if (updateTimer->isActive())
            updateTimer->stop();
    });
    // While searching, the status bar shows nothing but the number the session reports.
    connect(s, &LinkSession::searchStarted, this,
            [this](int count) { statusBar()->showMessage(QString::number(count)); });
    connect(s, &LinkSession::cableFound, this, &MainWindow::showCableFound);
    // Both signals rebuild the status line from the session's connectedLine, so the line is
    // refreshed when the serial arrives after the cable.
    connect(s, &LinkSession::cableSerialFound, this, &MainWindow::showCableFound);
    connect(s, &LinkSession::noCableFound, this, &MainWindow::showNoCable);
    connect(s, &LinkSession::cableRemoved, this, &MainWindow::showCableRemoved);
    connect(s, &LinkSession::portProblem, this,
            [this](const ComposedLine &text) { showPortProblem(text.shown()); });
    connect(s, &LinkSession::portProblemCleared, this, &MainWindow::clearPortProblem);
    connect(s, &LinkSession::cableStatusReceived, this, &MainWindow::showCableStatus);
    connect(s, &LinkSession::etmLost, this, &MainWindow::showEtmLost);
    connect(s, &LinkSession::statusApplied, this, &MainWindow::process_statusbyte);
    connect(s, &LinkSession::identificationReceived, this, &MainWindow::showIdentification);
    connect(s, &LinkSession::infoLine, this, &MainWindow::appendInfo);
    connect(s, &LinkSession::composedInfoLine, this, [this](const ComposedLine &line) {
        ui->info_plainTextEdit->appendPlainText(line.shown());
    });
    connect(s, &LinkSession::statusViewDue, this, &MainWindow::refreshStatusView);
    connect(s, &LinkSession::liveDataViewDue, this, &MainWindow::refreshLiveDataView);
    connect(s, &LinkSession::fileLabelChanged, this,
            [this](const ComposedLine &text) { ui->file_count_label->setText(text.shown()); });
    // Update mode is shown in the status bar and handed to the update session; each answered block
    // is passed on the same way.
    connect(s, &LinkSession::updateModeEntered, this, [this] {
        statusBar()->showMessage(tr("UPDATE MODE !"));
        updateSession->cableInUpdateMode();
    });
    connect(s, &LinkSession::updateBlockAnswered, this, [this] { updateSession->blockAnswered(); });

    // The coordinator's signals drive the Programming tab: its progress bar, the file info text,
    // the boot-mode and mismatch dialogs, and the compare view.
    FlashCoordinator *f = s->flash();
    connect(f, &FlashCoordinator::progressChanged, this, &MainWindow::showProgress);
    connect(f, &FlashCoordinator::fileInfoChanged, ui->File_info_textEdit,
            &QPlainTextEdit::setPlainText);
    connect(f, &FlashCoordinator::bootModeQuestion, this,
            [this](const ComposedLine &text) { askAboutBootMode(text.shown()); });
    connect(f, &FlashCoordinator::writeMismatch, this,
            [this](const ComposedLine &text) { showWriteMismatch(text.shown()); });
    connect(f, &FlashCoordinator::comparisonChanged, compareView,
            &ImageCompareView::showComparison);
}

void MainWindow::DeviceDetect()
{
    session_->restartDiscovery();
}

void MainWindow::showCableFound()
{
    statusBar()->setStyleSheet(connectedStyle);
    statusBar()->showMessage(session_->connectedLine().shown());
}

// Without a cable the diagnostic tabs are disabled and the indicators reset; process_statusbyte
// enables the tabs again on the next status reply.
void MainWindow::showNoCable()
{
    statusBar()->setStyleSheet(notConnectedStyle);
    statusBar()->showMessage(Language::shown(Discovery::notConnectedText));
    ui->diag_tabWidget->setEnabled(false);
    reset_icons();
}

// Unplugging clears the ETM's values and tells the update session, the capture panel and the
// throttle test that the link is gone. Unlike showNoCable, it leaves the tabs enabled and the
// status bar's colour unchanged.
void MainWindow::showCableRemoved()
{
    statusBar()->showMessage(tr("device removed"));
    clearEtmValues();
    updateSession->linkLost();
    capturePanel->cableLost();
    throttleTest->linkLost(tr("the cable was unplugged"));
}

} // namespace valvora
