#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "commands.h"
#include "replies.h"
#include "serialport.h"
#include "updatedialog.h"
#include "updateguard.h"
#include "updatesession.h"

#include <QStatusBar>
#include <QTimer>

namespace {
// The exit notice is the last frame before the port closes; give the queue
// this long to drain, since a close drops what is still queued.
constexpr int exitNoticeFlushMs = 200;
} // namespace

void MainWindow::on_update_Button_clicked()
{
    const QString refusal = updateRefusal(connected, cableStatus, flashWriteUnfinished());
    if (!refusal.isEmpty()) {
        showUpdateNotice(this, QStringLiteral("updateRefusedBox"), refusal);
        return;
    }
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
    updateSession->step();
}

void MainWindow::handleUpdateModeReply()
{
    statusBar()->showMessage(QStringLiteral("UPDATE MODE !"));
    updateSession->cableInUpdateMode(commTimer);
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
    updateSession->blockAnswered();
}
