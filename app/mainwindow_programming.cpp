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
    sendRequest(flash::readFlashRequest(start, QDateTime::currentDateTime()));
}

void MainWindow::on_WriteFlash_pushButton_clicked()
{
    // The cable writes the file last asked about: the user must have seen it.
    if (!fileInfoWatch.recordsShown(fileIndex)) {
        appendInfo(flash::writeNeedsFileInfoText);
        return;
    }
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
    if (enter)
        ui->progressBar->setValue(0);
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
    fileIndex = filebrowser::selectionAfterCount(fileIndex, fileCount);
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

void MainWindow::handleReadProgressReply()
{
    ui->progressBar->setValue(littleEndian16(packet, 0));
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
    if (progress.value)
        ui->progressBar->setValue(*progress.value);
    if (progress.ended) {
        ui->progressBar->setValue(0);
        appendInfo(QStringLiteral("Flash write successful !"));
        writeDone = 1;
    }
}
