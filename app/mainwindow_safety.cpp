/*
 * Guards and aids around flashing and support: a supply check before a flash write, a label for
 * port problems, time-left labels on two progress bars, and a support log behind Ctrl+Shift+L.
 * setUpSafety creates the widgets and the shortcut once. supplyAllowsWrite is asked by the write
 * paths before they go on. offerSupportLog shows what the log will hold and only then calls
 * saveSupportLog, which gathers the session's state and logs into a SupportInfo, writes it without
 * overwriting an existing file and reports the name it was saved under. After each modal dialog, a
 * QPointer checks that the window still exists.
 */
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "commands.h"
#include "jobrecorder.h"
#include "linksession.h"
#include "supplyguard.h"
#include "supportlog.h"
#include "timeleftlabel.h"
#include "updatedialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QShortcut>
#include <QSysInfo>
#include <QTimer>

namespace valvora
{

namespace
{
// Under the indicator group, over the rule that divides it from the tabs:
// room for two lines.
const QRect portProblemGeometry(10, 121, 781, 34);
// Pixels between the WRITE button and the time label, and between that label and the progress bar.
constexpr int timeLeftGap = 8;
} // namespace

void MainWindow::setUpSafety()
{
    // The Programming tab's bar spans its page; the free column under the
    // READ and WRITE buttons, just above the bar, holds its time.
    const QRect write = ui->WriteFlash_pushButton->geometry();
    // The label fills the column from 8 pixels under WRITE to 8 pixels above the bar. With WRITE's
    // bottom at 200 and the bar at y 240, it starts at y 208 with height 240 - 8 - 208 = 24.
    const int top = write.bottom() + timeLeftGap;
    new TimeLeftLabel(
        ui->progressBar, QStringLiteral("timeLeft_label"),
        QRect(write.x(), top, write.width(), ui->progressBar->y() - timeLeftGap - top));
    // The update dialog's bar is found by its object name, and its label is given no rectangle.
    new TimeLeftLabel(updateDialog->findChild<QProgressBar *>(QStringLiteral("update_progressBar")),
                      QStringLiteral("update_timeLeft_label"));

    // Parented to the central widget outside any layout, it overlays the area at a fixed place and
    // stays hidden until a problem is reported.
    portProblemLabel = new QLabel(ui->centralWidget);
    portProblemLabel->setObjectName(QStringLiteral("portProblem_label"));
    portProblemLabel->setGeometry(portProblemGeometry);
    portProblemLabel->setStyleSheet(
        QStringLiteral("color: rgb(255, 70, 0); background: palette(window)"));
    // Selectable, so the problem text can be copied.
    portProblemLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    portProblemLabel->setWordWrap(true);
    portProblemLabel->hide();

    auto *shortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+L")), this);
    shortcut->setObjectName(QStringLiteral("supportLog_shortcut"));
    connect(shortcut, &QShortcut::activated, this, &MainWindow::offerSupportLog);
}

// Before the write's usual warning: a write that loses power half-way leaves
// a module that does not start.
bool MainWindow::supplyAllowsWrite()
{
    const std::optional<quint16> batteryReading = session_->state().battery;
    // Only Fine passes without a dialog; Refuse gives a critical box, and any other verdict a
    // warning.
    const supply::Verdict verdict = supply::verdict(batteryReading);
    if (verdict == supply::Verdict::Fine)
        return true;
    const bool refuse = verdict == supply::Verdict::Refuse;
    QMessageBox box(refuse ? QMessageBox::Critical : QMessageBox::Warning,
                    refuse ? tr("Flash write not started") : tr("Low supply voltage"),
                    refuse ? supply::refusalText(batteryReading).shown()
                           : supply::lowSupplyText(*batteryReading).shown(),
                    refuse ? QMessageBox::Ok : QMessageBox::Cancel | QMessageBox::Ok, this);
    box.setObjectName(refuse ? QStringLiteral("supplyRefused_messageBox")
                             : QStringLiteral("supplyLow_messageBox"));
    // A refusal offers only OK and stops the write whatever is pressed. The warning defaults to
    // Cancel, so Enter or Escape does not start a write.
    if (!refuse) {
        box.setDefaultButton(QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
    }
    QPointer<MainWindow> self(this);
    const int answer = box.exec();
    // The write goes on only if the window survived the dialog, the verdict was a warning and the
    // user chose OK.
    return self && !refuse && answer == QMessageBox::Ok;
}

void MainWindow::showPortProblem(const QString &text)
{
    portProblemLabel->setText(text);
    portProblemLabel->setToolTip(text);
    portProblemLabel->show();
    // raise keeps the label above the widgets it overlaps.
    portProblemLabel->raise();
}

void MainWindow::clearPortProblem()
{
    portProblemLabel->clear();
    portProblemLabel->hide();
}

// What the log holds (serials, part numbers, names) is said before anything
// is saved, for the shortcut and the About box alike; only Save goes on.
void MainWindow::offerSupportLog()
{
    // The box takes any modal dialog already open as its parent, the About box for example, so it
    // appears over that dialog.
    QMessageBox box(QMessageBox::Information, tr("Save support log"), supportLogContents(),
                    QMessageBox::Save | QMessageBox::Cancel,
                    QApplication::activeModalWidget() ? QApplication::activeModalWidget() : this);
    box.setObjectName(QStringLiteral("supportLogContents_messageBox"));
    box.setDefaultButton(QMessageBox::Save);
    QPointer<MainWindow> self(this);
    // Saving goes on only if Save was chosen and the window still exists.
    if (box.exec() == QMessageBox::Save && self)
        saveSupportLog();
}

void MainWindow::saveSupportLog()
{
    const QDateTime now = QDateTime::currentDateTime();
    // The chooser does not ask about overwriting; writeWithoutOverwriting decides what happens to
    // an existing name.
    const QString wanted = QFileDialog::getSaveFileName(
        QApplication::activeModalWidget() ? QApplication::activeModalWidget() : this,
        tr("Save support log"), QDir::home().filePath(defaultSupportLogName(now)),
        tr("Text files (*.txt)"), nullptr, QFileDialog::DontConfirmOverwrite);
    // An empty name means the chooser was cancelled.
    if (wanted.isEmpty())
        return;

    SupportInfo info;
    info.program = QStringLiteral("Valvora ") + session_->origin().programVersion;
    info.qtVersion = QStringLiteral("%1 (built with %2)")
                         .arg(QLatin1String(qVersion()), QLatin1String(QT_VERSION_STR));
    info.system =
        QStringLiteral("%1, kernel %2 %3")
            .arg(QSysInfo::prettyProductName(), QSysInfo::kernelType(), QSysInfo::kernelVersion());
    const LinkState &s = session_->state();
    info.ports = session_->portLines();
    const RunOrigin origin = session_->origin();
    // The cable serial is logged only while the link is connected; otherwise it keeps its default.
    if (s.connected)
        info.cableSerial = origin.cableSerial;
    // The status and battery lines use the English source text only while their field shows
    // something. An empty ETM field gives "Status: " with nothing after it.
    info.etmIdentification = QStringList{
        QStringLiteral("Hardware part number: ") + s.hwPartText,
        QStringLiteral("Diagnostic software number: ") + s.diagSwPartText,
        QStringLiteral("Software 1 part number, start address: ") + s.swPart1Text,
        QStringLiteral("Software 2 part number, start address: ") + s.swPart2Text,
        QStringLiteral("Serial number: ") + origin.etmSerial,
        // In English, as the status byte gave it, whatever the language shown.
        QStringLiteral("Status: ") + (ui->etm_lineEdit->text().isEmpty()
                                          ? QString()
                                          : ui->etm_lineEdit->property("sourceText").toString()),
        // The line names its value itself ("Battery voltage: ..."), in English.
        ui->battery_lineEdit->text().isEmpty()
            ? QStringLiteral("Battery voltage: (no reading)")
            : ui->battery_lineEdit->property("sourceText").toString(),
    };
    info.infoLines = session_->messageLog().lines();
    info.connections = session_->connectionLog().lines();
    info.frames = session_->frameLog().lines();

    QString error;
    // Stamped now: the user may have spent a while in the chooser.
    const QString written =
        writeWithoutOverwriting(wanted, supportLogText(info, QDateTime::currentDateTime()), &error);
    // An empty result means the write failed, and error holds the reason shown.
    QMessageBox box(written.isEmpty() ? QMessageBox::Critical : QMessageBox::Information,
                    tr("Support log"),
                    written.isEmpty() ? tr("The support log could not be saved: %1").arg(error)
                                      : tr("Support log saved as\n%1").arg(written),
                    QMessageBox::Ok,
                    QApplication::activeModalWidget() ? QApplication::activeModalWidget() : this);
    box.setObjectName(QStringLiteral("supportLogSaved_messageBox"));
    // Only a saved log is recorded in the history, before the result box is shown.
    if (!written.isEmpty())
        historyRecorder->supportLogSaved(written);
    box.exec();
}

} // namespace valvora
