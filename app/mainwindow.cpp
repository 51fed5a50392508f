#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "throttletestlauncher.h"

#include "aboutdialog.h"
#include "appfont.h"
#include "portenumerator.h"
#include "searchtrigger.h"
#include "serialport.h"
#include "updatedialog.h"
#include "updatesession.h"

#include <QPixmapCache>
#include <QTimer>

#include <chrono>

using namespace std::chrono_literals;

namespace {
constexpr auto detectInterval = 100ms;
constexpr int programNamePixelSize = 40;
constexpr int pixmapCacheKiB = 2048;
} // namespace

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent), ui(new Ui::MainWindow)
{
    ui->setupUi(this);
    // Every indicator style sheet set anew brings a new icon, and Qt caches
    // the icon's scaled pixmap under that icon's own key: with the 10 MB
    // default, pictures no longer shown piled up over a long session of
    // cable and ETM changes. What the window shows at once needs far less.
    QPixmapCache::setCacheLimit(pixmapCacheKiB);

    QFont nameFont(registerAppFont());
    nameFont.setPixelSize(programNamePixelSize);
    ui->progName_label->setFont(nameFont);

    enumerator = new PortEnumerator(this);
    enumerator->setUpNotifications();

    detectTimer = new QTimer(this);
    detectTimer->setInterval(detectInterval);
    updateDialog = new UpdateDialog(this);
    commTimer = new QTimer(this);
    updateTimer = new QTimer(this);
    connect(detectTimer, &QTimer::timeout, this, &MainWindow::DevDetectFlow);
    connect(commTimer, &QTimer::timeout, this, &MainWindow::main_comm_flow);
    connect(updateTimer, &QTimer::timeout, this, &MainWindow::UpdateFlow);
    updateSession = std::make_unique<UpdateSession>(
        updateDialog, updateTimer,
        TransferInputs{updateFactor1, updateFactor2, updateHeaderStatus, updateBlockStatus,
                       updateStartRequested},
        [this](quint8 cmd, const QByteArray &data) { sendRequest(valvora::Request{cmd, data}); },
        this);
    uptime.start();
    linkLossTimer = new QTimer(this);
    linkLossTimer->setInterval(detectInterval);
    connect(linkLossTimer, &QTimer::timeout, this, &MainWindow::followLinkLoss);
    connect(new SearchTrigger(this), &SearchTrigger::searchRequested, this,
            &MainWindow::onSearchRequested);

    ui->diag_tabWidget->setEnabled(false);
    ui->diag_tabWidget->setCurrentIndex(0);
    setUpSafety();
    setUpCapture();

    DeviceDetect();

    // Joined only after the first discovery has started, so notices raised
    // while the enumerator was being set up do not start a second run.
    connect(enumerator, &PortEnumerator::deviceDiscovered, this,
            &MainWindow::onPortAddedOrRemoved);
    connect(enumerator, &PortEnumerator::deviceRemoved, this, &MainWindow::onPortAddedOrRemoved);
    connect(updateDialog, &UpdateDialog::FileOpened, this, &MainWindow::on_Update_File_Opened);
    connect(updateDialog, &UpdateDialog::UpdateDialogClosed, this,
            &MainWindow::on_Update_Dialog_Closed);
    connect(updateDialog, &UpdateDialog::UpdateButtonClicked, this, &MainWindow::on_update_clicked);
}

// Exit, the title bar and the end of the session all end here. Only a drive
// the program switched on is switched off; nothing else is sent on the way out.
MainWindow::~MainWindow()
{
    // A test still running switches its drive off while the port is there.
    delete throttleTest;
    switchDriveOffOnExit();
    delete ui;
    ui = nullptr;
    port.reset();
}

void MainWindow::EnableDiagTabs(bool on)
{
    for (int tab = 0; tab < 3; ++tab)
        ui->diag_tabWidget->setTabEnabled(tab, on);
    ui->diag_tabWidget->setTabEnabled(3, true);
}

void MainWindow::reset_icons()
{
    ui->cable_widget->setStyleSheet("image: url(:/images/images/data-cable-empty.bmp)");
    ui->battery_widget->setStyleSheet("image: url(:/images/images/battery-grey.bmp)");
    ui->etm_widget->setStyleSheet("image: url(:/images/images/throttle.bmp)");
    ui->SDC_widget->setStyleSheet("image: url(:/images/images/SD_ERR.png);");
    ui->battery_lineEdit->clear();
    batteryReading.reset();
    ui->cable_lineEdit->clear();
    ui->etm_lineEdit->clear();
    clearEtmValues();
}

void MainWindow::on_exit_pushButton_clicked()
{
    close();
}

void MainWindow::on_pushButton_clicked()
{
    AboutDialog about;
    connect(&about, &AboutDialog::supportLogRequested, this, &MainWindow::saveSupportLog);
    about.exec();
}

bool MainWindow::packet_tx()
{
    if (port && port->isOpen()) {
        const QByteArray frame = valvora::encodeFrame(valvora::requestLead, packet);
        port->write(frame);
        noteFrame(FrameLog::Direction::Sent, frame);
    }
    return false;
}

void MainWindow::new_packet_rx()
{
    const QByteArray bytes = (port && port->isOpen()) ? port->readAll() : QByteArray();
    rxBuffer.feed(bytes, packet, [this] {
        noteFrame(FrameLog::Direction::Received, valvora::encodeFrame(valvora::replyLead, packet));
        process_rx_data();
    });
}

void MainWindow::sendRequest(quint8 cmd, quint8 len)
{
    packet.cmd = cmd;
    packet.len = len;
    packet_tx();
}

void MainWindow::appendInfo(const QString &line)
{
    ui->info_plainTextEdit->appendPlainText(line);
}
