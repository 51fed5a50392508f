#include "mainwindow.h"
#include "ui_mainwindow.h"

// TODO(programming): placeholder bodies, replaced by the subsystem's developer.
void MainWindow::on_fileup_toolButton_clicked() {}
void MainWindow::on_filedown_toolButton_clicked() {}
void MainWindow::GetFileInfo(ushort) {}
void MainWindow::on_ReadFlash_pushButton_clicked() {}
void MainWindow::on_WriteFlash_pushButton_clicked() {}
void MainWindow::StartETMWrite() {}
void MainWindow::on_Warning_Accepted() {}
void MainWindow::handleFileCountReply() {}
void MainWindow::handleFileInfoReply() {}
void MainWindow::handleReadProgressReply() {}
void MainWindow::handleBootVersionReply() {}
void MainWindow::handleChipIdReply() {}
void MainWindow::handleWriteProgressReply() {}
