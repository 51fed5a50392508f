#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "capturepanel.h"
#include "commands.h"
#include "portenumerator.h"
#include "serialport.h"
#include "throttletestlauncher.h"
#include "updatedialog.h"
#include "updatesession.h"

#include <QFileInfo>
#include <QStatusBar>
#include <QTimer>

// The discovery machine acting on this window.
struct MainWindow::DiscoveryShell final : DiscoveryHost {
    explicit DiscoveryShell(MainWindow &window) : w(window) {}

    bool cableAnswered() const override { return w.connected == 1; }
    void clearConnected() override { w.connected = 0; }
    std::array<quint8, 8> cableSerialNumber() const override { return w.serialNumber; }
    bool openPort(const QString &path) override { return w.openPort(path); }
    void releasePort() override { w.releasePort(); }
    void sendRequest(quint8 cmd) override { w.sendRequest(cmd); }
    void setStatusStyle(const QString &styleSheet) override { w.statusBar()->setStyleSheet(styleSheet); }
    void showStatus(const QString &text) override { w.statusBar()->showMessage(text); }
    void startCommCycle(std::chrono::milliseconds interval) override { w.commTimer->start(interval); }
    void stopDetection() override { w.detectTimer->stop(); }
    void disableDiagTabs() override { w.ui->diag_tabWidget->setEnabled(false); }
    void resetIndicators() override { w.reset_icons(); }

    MainWindow &w;
};

void MainWindow::DeviceDetect()
{
    portList.clear();
    updateSession->linkLost();
    if (updateDialog->isActiveWindow())
        updateDialog->close();
    if (updateTimer->isActive())
        updateTimer->stop();
    portList = enumerator->ports();
    followCardAndLink(true);
    discovery.restart();
    detectTimer->start(Discovery::tickInterval);
}

void MainWindow::DevDetectFlow()
{
    DiscoveryShell shell(*this);
    discovery.step(shell, portList);
    // A step may wait for an answer to what it just sent, so the next tick
    // counts from now. Left alone, a slow open eats into the wait, and after
    // a late tick Qt fires the next one early to keep its schedule: the probe
    // could then be checked a few milliseconds after it went out.
    if (detectTimer->isActive())
        detectTimer->start();
}

void MainWindow::onPortAddedOrRemoved()
{
    const bool listed = connected && enumerator->ports().contains(connectedPortName);
    actOnLinkLoss(linkLoss.portsChanged(connected, connectedPortName, listed, linkNow()));
}

LinkLossPolicy::Clock MainWindow::linkNow() const
{
    return LinkLossPolicy::Clock(uptime.elapsed());
}

void MainWindow::actOnLinkLoss(LinkLossPolicy::Action action)
{
    switch (action) {
    case LinkLossPolicy::Action::Restart:
        DeviceDetect();
        break;
    case LinkLossPolicy::Action::ShowRemoved:
        connected = 0;
        statusBar()->showMessage(QStringLiteral("device removed"));
        updateSession->linkLost();
        // Closed, not dropped: this may run inside the port's own signal.
        if (port)
            port->close();
        updateSamplerLink();
        capturePanel->cableLost();
        throttleTest->linkLost(QStringLiteral("the cable was unplugged"));
        followCardAndLink(true);
        actOnFlashJob(flashJob.cableLost());
        break;
    case LinkLossPolicy::Action::None:
        break;
    }
    if (linkLoss.watching() && !linkLossTimer->isActive())
        linkLossTimer->start();
}

void MainWindow::followLinkLoss()
{
    const bool exists = QFileInfo::exists(linkLoss.watchedPath());
    actOnLinkLoss(linkLoss.tick(linkNow(), exists, connected, detectTimer->isActive()));
    if (!linkLoss.watching())
        linkLossTimer->stop();
}

void MainWindow::onSearchRequested()
{
    actOnLinkLoss(linkLoss.userAsked(connected, detectTimer->isActive()));
}

bool MainWindow::openPort(const QString &path)
{
    // The tail of a frame torn off by the last line's end must not swallow
    // the first answers on this one.
    rxBuffer = valvora::FrameReader(valvora::replyLead);
    port = std::make_unique<SerialPort>(path);
    const bool opened = port->open();
    notePortOpen(path, opened);
    if (!opened)
        return false;
    connect(port.get(), &SerialPort::readyRead, this, &MainWindow::new_packet_rx);
    connect(port.get(), &SerialPort::failed, this, &MainWindow::onPortFailed);
    return true;
}

// Only ever called from a discovery tick or the destructor, never from one of
// the port's own signals, so the object can go at once.
void MainWindow::releasePort()
{
    port.reset();
}

// The port has closed itself after a fatal error: the device vanished or the
// far end hung up. For the cable that is the cable going away. A probe that
// fails is left to discovery, which finds no answer and moves on.
void MainWindow::onPortFailed()
{
    actOnLinkLoss(linkLoss.portFailed(connected, connectedPortName, linkNow()));
}
