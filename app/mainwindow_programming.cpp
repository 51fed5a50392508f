#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "commands.h"
#include "filebrowser.h"
#include "flashprogramming.h"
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
    ui->progressBar->setMaximum(flash::writeProgressMaximum);
    sendRequest(flash::programModeRequest(ui->WriteFlash_pushButton->isEnabled()));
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

// Only a two-byte reply carries progress, but any reply ends the write once
// the bar stands at its end value.
void MainWindow::handleWriteProgressReply()
{
    if (packet.len == CmdLen::progressReply)
        ui->progressBar->setValue(littleEndian16(packet, 0));
    if (ui->progressBar->value() == flash::writeProgressDone) {
        ui->progressBar->setValue(0);
        appendInfo(QStringLiteral("Flash write successful !"));
        writeDone = 1;
    }
}
