#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "commands.h"
#include "portdiagnosis.h"
#include "portenumerator.h"
#include "replies.h"
#include "serialport.h"
#include "statusbyte.h"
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

using namespace valvora;

namespace
{
// The drive-off notice is the last frame before the port closes.
constexpr int driveOffFlushMs = 200;
// Under the indicator group, over the rule that divides it from the tabs:
// room for two lines.
const QRect portProblemGeometry(10, 121, 781, 34);
constexpr int timeLeftGap = 8;
} // namespace

void MainWindow::setUpSafety()
{
    // The Programming tab's bar spans its page; the free column under the
    // READ and WRITE buttons, just above the bar, holds its time.
    const QRect write = ui->WriteFlash_pushButton->geometry();
    const int top = write.bottom() + timeLeftGap;
    new TimeLeftLabel(
        ui->progressBar, QStringLiteral("timeLeft_label"),
        QRect(write.x(), top, write.width(), ui->progressBar->y() - timeLeftGap - top));
    new TimeLeftLabel(updateDialog->findChild<QProgressBar *>(QStringLiteral("update_progressBar")),
                      QStringLiteral("update_timeLeft_label"));

    portProblemLabel = new QLabel(ui->centralWidget);
    portProblemLabel->setObjectName(QStringLiteral("portProblem_label"));
    portProblemLabel->setGeometry(portProblemGeometry);
    portProblemLabel->setStyleSheet(
        QStringLiteral("color: rgb(255, 70, 0); background: palette(window)"));
    portProblemLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    portProblemLabel->setWordWrap(true);
    portProblemLabel->hide();

    auto *shortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+L")), this);
    shortcut->setObjectName(QStringLiteral("supportLog_shortcut"));
    connect(shortcut, &QShortcut::activated, this, &MainWindow::saveSupportLog);
}

// Before the write's usual warning: a write that loses power half-way leaves
// a module that does not start.
bool MainWindow::supplyAllowsWrite()
{
    const supply::Verdict verdict = supply::verdict(batteryReading);
    if (verdict == supply::Verdict::Fine)
        return true;
    const bool refuse = verdict == supply::Verdict::Refuse;
    QMessageBox box(
        refuse ? QMessageBox::Critical : QMessageBox::Warning,
        refuse ? QStringLiteral("Flash write not started") : QStringLiteral("Low supply voltage"),
        refuse ? supply::refusalText(batteryReading) : supply::lowSupplyText(*batteryReading),
        refuse ? QMessageBox::Ok : QMessageBox::Cancel | QMessageBox::Ok, this);
    box.setObjectName(refuse ? QStringLiteral("supplyRefused_messageBox")
                             : QStringLiteral("supplyLow_messageBox"));
    if (!refuse) {
        box.setDefaultButton(QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
    }
    QPointer<MainWindow> self(this);
    const int answer = box.exec();
    return self && !refuse && answer == QMessageBox::Ok;
}

void MainWindow::noteBatteryReading(quint16 hundredthsOfVolt)
{
    batteryReading = hundredthsOfVolt;
    const bool writing = cableStatus & StatusBit::bootMode;
    if (const auto line = supplyWatch.reading(hundredthsOfVolt, writing))
        appendInfo(*line);
}

// Every frame on the line, both ways, for the support log; and whether the
// program has the throttle drive switched on.
void MainWindow::noteFrame(FrameLog::Direction direction, const QByteArray &frame)
{
    frameLog.add(direction, frame);
    if (direction == FrameLog::Direction::Sent && packet.cmd == Cmd::setPwmDuty)
        driveSwitchedOn = packet.len > 0;
}

void MainWindow::notePortOpen(const QString &path, bool opened)
{
    if (opened) {
        portResults[path] = QStringLiteral("opened");
        return;
    }
    const PortDiagnosis diagnosis = diagnosePort(path);
    const QString text = diagnosis.text();
    portResults[path] = text.isEmpty() ? QStringLiteral("could not be opened") : text;
    if (text.isEmpty())
        return;
    portProblemLabel->setText(text);
    portProblemLabel->setToolTip(text);
    portProblemLabel->show();
    portProblemLabel->raise();
}

void MainWindow::clearPortProblem()
{
    portProblemLabel->clear();
    portProblemLabel->hide();
}

// A plate left driven draws current after the program has gone and stands
// where the next start's control does not show it. Not during a flash write
// or a firmware update: the cable answers nothing else then, and a stray
// frame must not disturb them.
void MainWindow::switchDriveOffOnExit()
{
    const bool writing = (cableStatus & StatusBit::bootMode) || updateTimer->isActive();
    if (!driveSwitchedOn || !connected || writing || !port || !port->isOpen())
        return;
    sendRequest(pwmOffRequest());
    port->flush(driveOffFlushMs);
}

void MainWindow::saveSupportLog()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QString wanted = QFileDialog::getSaveFileName(
        QApplication::activeModalWidget() ? QApplication::activeModalWidget() : this,
        QStringLiteral("Save support log"), QDir::home().filePath(defaultSupportLogName(now)),
        QStringLiteral("Text files (*.txt)"), nullptr, QFileDialog::DontConfirmOverwrite);
    if (wanted.isEmpty())
        return;

    SupportInfo info;
    info.program = QStringLiteral("Valvora " VALVORA_VERSION);
    info.qtVersion = QStringLiteral("%1 (built with %2)")
                         .arg(QLatin1String(qVersion()), QLatin1String(QT_VERSION_STR));
    info.system =
        QStringLiteral("%1, kernel %2 %3")
            .arg(QSysInfo::prettyProductName(), QSysInfo::kernelType(), QSysInfo::kernelVersion());
    for (const QString &path : enumerator->ports()) {
        QString result = portResults.value(path, QStringLiteral("not tried"));
        if (connected && path == connectedPortName)
            result += QStringLiteral("; the cable answered here");
        info.ports << path + QStringLiteral(": ") + result;
    }
    if (connected)
        info.cableSerial = hexText(serialNumber.data(), int(serialNumber.size()));
    info.etmIdentification = QStringList{
        QStringLiteral("Hardware part number: ") + hwPartText,
        QStringLiteral("Diagnostic software number: ") + diagSwPartText,
        QStringLiteral("Software 1 part number, start address: ") + swPart1Text,
        QStringLiteral("Software 2 part number, start address: ") + swPart2Text,
        QStringLiteral("Serial number: ") + etmSerialText,
        QStringLiteral("Status: ") + ui->etm_lineEdit->text(),
        QStringLiteral("Battery: ") + ui->battery_lineEdit->text(),
    };
    const QString infoText = ui->info_plainTextEdit->toPlainText();
    info.infoLines = infoText.isEmpty() ? QStringList() : infoText.split(QLatin1Char('\n'));
    info.frames = frameLog.lines();

    QString error;
    const QString written = writeWithoutOverwriting(wanted, supportLogText(info, now), &error);
    QMessageBox box(written.isEmpty() ? QMessageBox::Critical : QMessageBox::Information,
                    QStringLiteral("Support log"),
                    written.isEmpty()
                        ? QStringLiteral("The support log could not be saved: %1").arg(error)
                        : QStringLiteral("Support log saved as\n%1").arg(written),
                    QMessageBox::Ok,
                    QApplication::activeModalWidget() ? QApplication::activeModalWidget() : this);
    box.setObjectName(QStringLiteral("supportLogSaved_messageBox"));
    box.exec();
}
