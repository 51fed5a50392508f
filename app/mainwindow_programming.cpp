#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "commands.h"
#include "filebrowser.h"
#include "flashprogramming.h"
#include "flashrules.h"
#include "replies.h"
#include "statusbyte.h"

#include <QDateTime>
#include <QIcon>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

using namespace valvora;

namespace {
constexpr int warningFontPixelSize = 15;
} // namespace

// The arrows only move the selection; the cycle's next view step shows it and
// asks for the file's information.
void MainWindow::on_fileup_toolButton_clicked()
{
    fileIndex = filebrowser::nextFile(fileIndex, fileCount);
}

void MainWindow::on_filedown_toolButton_clicked()
{
    fileIndex = filebrowser::previousFile(fileIndex);
}

void MainWindow::GetFileInfo(ushort idx)
{
    sendRequest(fileInfoRequest(idx));
}

// The button's text tells whether a reading runs: the status byte turns it
// into "CANCEL" while the cable reads.
void MainWindow::on_ReadFlash_pushButton_clicked()
{
    const bool start = ui->ReadFlash_pushButton->text() != QLatin1String(cancelButtonText);
    ui->progressBar->setMaximum(flash::readProgressMaximum);
    appendInfo(start ? QStringLiteral("Flash read started.")
                     : QStringLiteral("Flash reading canceled !"));
    if (start) {
        const QString line = flashJob.readStarted(linkNow(), etmConnected);
        if (!line.isEmpty())
            appendInfo(line);
    } else {
        flashJob.readCancelled();
    }
    sendRequest(flash::readFlashRequest(start, QDateTime::currentDateTime()));
}

void MainWindow::on_WriteFlash_pushButton_clicked()
{
    // The cable writes the file last asked about: the user must have seen it.
    if (!fileInfoWatch.recordsShown(fileIndex)) {
        appendInfo(flash::writeNeedsFileInfoText);
        return;
    }
    if (!supplyAllowsWrite())
        return;
    warningText = QStringLiteral(
        "Please do not disconnect ETM during programming proccess.\n"
        "ETM can be damaged permanentely if programming process is interupted !\n\n");

    QMessageBox box(QMessageBox::Warning, QStringLiteral("   Warning !!!"), warningText,
                    QMessageBox::Cancel | QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    QFont font = box.font();
    font.setPixelSize(warningFontPixelSize);
    box.setFont(font);
    box.setWindowIcon(QIcon(QStringLiteral(":/images/images/icon-firmware.png")));

    // The box runs its own event loop; the window may be gone when it returns.
    QPointer<MainWindow> self(this);
    warningBox = &box;
    const int answer = box.exec();
    if (!self)
        return;
    warningBox = nullptr;
    if (answer == QMessageBox::Ok)
        on_Warning_Accepted();
}

// Enters programming mode after the warning, and leaves it once the write has
// ended: boot mode has disabled the write button by then.
void MainWindow::on_Warning_Accepted()
{
    const bool enter = ui->WriteFlash_pushButton->isEnabled();
    ui->progressBar->setMaximum(flash::writeProgressMaximum);
    // Only progress reported by this write may end it.
    if (enter) {
        ui->progressBar->setValue(0);
        const bool answers = cableStatus & (StatusBit::etmConnected | StatusBit::bootMode);
        const QString line = flashJob.writeConfirmed(linkNow(), answers, fileIndex);
        if (!line.isEmpty())
            appendInfo(line);
    }
    sendRequest(flash::programModeRequest(enter));
}

void MainWindow::StartETMWrite()
{
    sendRequest(writeStartRequest());
}

// The dispatcher has checked each reply's length against its layout, so the
// handlers read their fixed positions.
void MainWindow::handleFileCountReply()
{
    fileCount = littleEndian16(packet, 0);
    // Another count, another card content: the records shown no longer count
    // and are asked again; the choice of number stays, as on any count.
    if (fileInfoWatch.countSeen(fileCount))
        forgetFileInfo();
    fileIndex = filebrowser::selectionAfterCount(fileIndex, fileCount);
    // An interrupted write is tried again with the image it was writing.
    if (const auto kept = flashJob.takeKeptSelection(fileCount))
        fileIndex = *kept;
    if (bootImageWait.waiting()) {
        if (fileIndex == 0) {
            giveUpBootImage(flash::BootImageWait::noImageLine);
        } else {
            GetFileInfo(fileIndex);
            fileInfoWatch.asked(fileIndex);
        }
    }
}

void MainWindow::handleFileInfoReply()
{
    const FileInfoRecord record = FileInfoRecord::decode(packet.data.data());
    if (record.clearsBox)
        ui->File_info_textEdit->clear();
    for (const QString &line : record.lines)
        ui->File_info_textEdit->appendPlainText(line);
    // The first record starts the box afresh with the file asked for last.
    if (record.clearsBox)
        fileInfoWatch.recordArrived();
    // The box about an ETM found in boot mode names the image with all its
    // records; it opens outside this reply's handling.
    if (bootImageWait.waiting() && packet.data[0] == CmdLen::fileInfoRecordMarker &&
        fileInfoWatch.recordsShown(fileIndex))
        QMetaObject::invokeMethod(this, &MainWindow::askAboutBootMode, Qt::QueuedConnection);
}

void MainWindow::followFileInfo(quint16 index)
{
    switch (fileInfoWatch.pass()) {
    case flash::FileInfoWatch::Pass::AskAgain:
        GetFileInfo(index);
        break;
    case flash::FileInfoWatch::Pass::GiveUp:
        ui->File_info_textEdit->setPlainText(flash::FileInfoWatch::unreadableText);
        break;
    case flash::FileInfoWatch::Pass::Wait:
        break;
    }
}

// Records read before a change of the card or the link may be another card's,
// even under the same number: they go, and the next pass asks afresh.
void MainWindow::forgetFileInfo()
{
    ui->File_info_textEdit->clear();
    commCycle.forgetShownFile();
}

void MainWindow::followCardAndLink(bool linkChanged)
{
    if (linkChanged) {
        fileInfoWatch.linkChanged();
        forgetFileInfo();
        bootImageWait.stop();
        return;
    }
    if (!fileInfoWatch.statusSeen(cableStatus))
        return;
    forgetFileInfo();
    // A card put in may hold other files, and another number of them. The
    // identification asks for the count itself, after resetting the selection.
    if (connected && (cableStatus & StatusBit::sdCardMask) == StatusBit::sdCardReady &&
        !commCycle.identifying())
        sendRequest(plainRequest(Cmd::fileCountRequest));
}

// Ticks of the boot-mode schedule while the box about an ETM found in boot
// mode waits for the image's records.
void MainWindow::followBootImage()
{
    switch (bootImageWait.tick()) {
    case flash::BootImageWait::Tick::AskAgain:
        // The count reply asks for the selected file's records in turn.
        sendRequest(plainRequest(Cmd::fileCountRequest));
        break;
    case flash::BootImageWait::Tick::GiveUp:
        giveUpBootImage(flash::BootImageWait::unreadableLine);
        break;
    case flash::BootImageWait::Tick::Wait:
        break;
    }
}

// No box without the image OK would write: the user is told, and programming
// mode is left as on Cancel.
void MainWindow::giveUpBootImage(const QString &line)
{
    bootImageWait.stop();
    if (!connected || !(cableStatus & StatusBit::bootMode))
        return;
    flashJob.bootModeAnswered(false, linkNow(), fileIndex);
    sendRequest(flash::programModeRequest(false));
    appendInfo(line);
}

void MainWindow::handleReadProgressReply()
{
    ui->progressBar->setValue(littleEndian16(packet, 0));
    flashJob.progressSeen(littleEndian16(packet, 0), linkNow());
}

void MainWindow::actOnFlashJob(const flash::FlashJob::Outcome &outcome)
{
    switch (outcome.event) {
    case flash::FlashJob::Event::Failed:
        appendInfo(outcome.line);
        ui->progressBar->setValue(0);
        if (outcome.leaveProgramming)
            sendRequest(flash::programModeRequest(false));
        break;
    case flash::FlashJob::Event::BootModeFound:
        // Which image OK would write is asked for first: the count selects
        // the newest file, whose records the box then shows.
        bootImageWait.start();
        sendRequest(plainRequest(Cmd::fileCountRequest));
        break;
    case flash::FlashJob::Event::None:
        break;
    }
}

void MainWindow::askAboutBootMode()
{
    if (!bootImageWait.waiting())
        return;
    bootImageWait.stop();
    // The ETM may have left its boot loader, or the cable gone, meanwhile.
    if (!connected || !(cableStatus & StatusBit::bootMode))
        return;
    const QString file = QStringLiteral("image file %1 of %2").arg(fileIndex).arg(fileCount);
    QMessageBox box(QMessageBox::Warning, QStringLiteral("ETM in programming mode"),
                    flash::FlashJob::bootModeText(file, ui->File_info_textEdit->toPlainText()),
                    QMessageBox::Ok | QMessageBox::Cancel);
    box.setObjectName(QStringLiteral("bootMode_messageBox"));
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    QPointer<MainWindow> self(this);
    // OK leads into a write like WRITE Flash does, past the same supply guard.
    const bool write = box.exec() == QMessageBox::Ok && self && supplyAllowsWrite();
    if (!self)
        return;
    if (write) {
        ui->progressBar->setMaximum(flash::writeProgressMaximum);
        ui->progressBar->setValue(0);
        flashJob.bootModeAnswered(true, linkNow(), fileIndex);
    } else {
        flashJob.bootModeAnswered(false, linkNow(), fileIndex);
        sendRequest(flash::programModeRequest(false));
        appendInfo(flash::FlashJob::bootModeCancelledLine);
    }
}

void MainWindow::handleBootVersionReply()
{
    appendInfo(flash::bootVersionLine(packet.data.data()));
}

void MainWindow::handleChipIdReply()
{
    for (const QString &line : flash::chipIdLines(packet.data.data()))
        appendInfo(line);
    chipIdReceived = 1;
}

void MainWindow::handleWriteProgressReply()
{
    const flash::WriteProgress progress = flash::writeProgressReply(
        packet.len, packet.len == CmdLen::progressReply ? littleEndian16(packet, 0) : 0);
    if (progress.value) {
        ui->progressBar->setValue(*progress.value);
        flashJob.progressSeen(*progress.value, linkNow());
    }
    if (progress.ended) {
        flashJob.writeSucceeded();
        ui->progressBar->setValue(0);
        appendInfo(QStringLiteral("Flash write successful !"));
        writeDone = 1;
    }
}

// A write this program started shows its progress on the write scale until
// the bar goes back to 0 at its end.
bool MainWindow::flashWriteUnfinished() const
{
    const int value = ui->progressBar->value();
    return ui->progressBar->maximum() == flash::writeProgressMaximum && value > 0 &&
           value < flash::writeProgressDone;
}
