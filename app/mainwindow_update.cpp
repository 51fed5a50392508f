#include "mainwindow.h"
#include "ui_mainwindow.h"

// TODO(update): placeholder bodies, replaced by the subsystem's developer.
void MainWindow::on_update_Button_clicked() {}
void MainWindow::on_Update_File_Opened() {}
void MainWindow::on_Update_Dialog_Closed() {}
void MainWindow::on_update_clicked() {}
void MainWindow::UpdateFlow() {}
void MainWindow::handleUpdateModeReply() {}
void MainWindow::handleUpdateSizeReply() {}
void MainWindow::handleUpdateHeaderReply() {}
void MainWindow::handleUpdateBlockReply() {}
