#include "mainwindow.h"
#include "ui_mainwindow.h"

// TODO(diagnostics): placeholder bodies, replaced by the subsystem's developer.
void MainWindow::process_rx_data() {}
void MainWindow::main_comm_flow() {}
void MainWindow::process_statusbyte() {}
void MainWindow::on_diag_tabWidget_tabBarClicked(int) {}
void MainWindow::on_verticalSlider_valueChanged(int) {}
void MainWindow::on_pwm_off_pushButton_clicked() {}
void MainWindow::refreshStatusView() {}
void MainWindow::refreshLiveDataView() {}
void MainWindow::refreshControlView() {}
