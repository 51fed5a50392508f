#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "commands.h"
#include "replies.h"
#include "serialport.h"
#include "updatedialog.h"

#include <QStatusBar>
#include <QTimer>

namespace {
// The exit notice is the last frame before the port closes; give the queue
// this long to drain, since a close drops what is still queued.
constexpr int exitNoticeFlushMs = 200;
} // namespace

void MainWindow::on_update_Button_clicked()
{
    if (!connected)
        return;
    updateDialog->Init();
    updateDialog->exec();
}

void MainWindow::on_Update_File_Opened()
{
    if (connected)
        sendRequest(Cmd::updateModeRequest);
}

void MainWindow::on_update_clicked()
{
    updateStartRequested = 1;
}

void MainWindow::on_Update_Dialog_Closed()
{
    updateTimer->stop();
    if (connected) {
        sendRequest(Cmd::updateExitNotice);
        if (port && port->isOpen()) {
            port->flush(exitNoticeFlushMs);
            port->close();
        }
    }
    DeviceDetect();
}

void MainWindow::UpdateFlow()
{
    if (firmwareTransfer)
        firmwareTransfer->step();
}

// The cable is in update mode: the transfer takes the link over from the
// communication cycle and starts again with the file now open in the dialog.
void MainWindow::handleUpdateModeReply()
{
    statusBar()->showMessage(QStringLiteral("UPDATE MODE !"));
    if (!firmwareTransfer) {
        TransferActions actions;
        actions.sendRequest = [this](quint8 cmd, const QByteArray &data) {
            sendRequest(valvora::Request{cmd, data});
        };
        actions.setInterval = [this](std::chrono::milliseconds interval) {
            updateTimer->setInterval(interval);
        };
        actions.setProgressMax = [this](int max) { updateDialog->SetProgressMax(max); };
        actions.setProgress = [this](int value) { updateDialog->SetProgress(value); };
        actions.showMessage = [this](const QString &text) { updateDialog->ShowMessage(text); };
        actions.enableUpdateButton = [this](bool on) { updateDialog->EnableUpdateButton(on); };
        firmwareTransfer = std::make_unique<FirmwareTransfer>(
            TransferInputs{updateFactor1, updateFactor2, updateHeaderStatus, updateBlockStatus,
                           updateStartRequested},
            std::move(actions));
    }
    firmwareTransfer->restart(&updateDialog->file());
    commTimer->stop();
    updateTimer->start(FirmwareTransfer::checkInterval);
}

void MainWindow::handleUpdateSizeReply()
{
    updateFactor1 = valvora::littleEndian16(packet, 0);
    updateFactor2 = valvora::littleEndian16(packet, 2);
}

void MainWindow::handleUpdateHeaderReply()
{
    updateHeaderStatus = valvora::decodeStatusByte(packet.data[0]);
}

void MainWindow::handleUpdateBlockReply()
{
    updateBlockStatus = valvora::decodeStatusByte(packet.data[0]);
}
