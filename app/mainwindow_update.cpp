/*
 * The main window's side of an update. The button shows a notice when updateRefusal gives a reason
 * from the link state, the cable status or an unfinished flash write, and otherwise opens the
 * update dialog modally. The dialog's file opening, start and closing go on to the link session,
 * and UpdateFlow steps the update session.
 */
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "flashcoordinator.h"
#include "linksession.h"
#include "updatedialog.h"
#include "updateguard.h"
#include "updatesession.h"

#include <QTimer>

namespace valvora
{

void MainWindow::on_update_Button_clicked()
{
    const LinkState &s = session_->state();
    const QString refusal =
        updateRefusal(s.connected, s.cableStatus, session_->flash()->writeUnfinished());
    if (!refusal.isEmpty()) {
        showUpdateNotice(this, QStringLiteral("updateRefusedBox"), refusal);
        return;
    }
    updateDialog->Init();
    updateDialog->exec();
}

void MainWindow::on_Update_File_Opened()
{
    session_->requestUpdateMode();
}

void MainWindow::on_update_clicked()
{
    session_->requestUpdateStart();
}

void MainWindow::on_Update_Dialog_Closed()
{
    updateTimer->stop();
    session_->leaveUpdateMode();
}

void MainWindow::UpdateFlow()
{
    updateSession->step();
}

} // namespace valvora
