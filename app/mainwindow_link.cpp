#include "mainwindow.h"
#include "ui_mainwindow.h"

// TODO(link): placeholder bodies, replaced by the subsystem's developer.
void MainWindow::DeviceDetect() {}
void MainWindow::onPortAddedOrRemoved() {}
void MainWindow::DevDetectFlow() {}
