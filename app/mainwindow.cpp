#include "mainwindow.h"
#include "language.h"
#include "ui_mainwindow.h"

#include "throttletestlauncher.h"

#include "aboutdialog.h"
#include "appfont.h"
#include "flashcoordinator.h"
#include "jobrecorder.h"
#include "linksession.h"
#include "searchtrigger.h"
#include "updatedialog.h"
#include "updatesession.h"

#include <QPixmapCache>
#include <QTimer>

namespace valvora
{

namespace
{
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

    session_ = new LinkSession(this);
    updateDialog = new UpdateDialog(this);
    updateTimer = new QTimer(this);
    connect(updateTimer, &QTimer::timeout, this, &MainWindow::UpdateFlow);
    updateSession = std::make_unique<UpdateSession>(
        updateDialog, updateTimer, session_->transferInputs(),
        [this](quint8 cmd, const QByteArray &data) {
            session_->send(Request{cmd, data});
        },
        this);
    connect(new SearchTrigger(this), &SearchTrigger::searchRequested, session_,
            &LinkSession::searchRequested);

    ui->diag_tabWidget->setEnabled(false);
    ui->diag_tabWidget->setCurrentIndex(0);
    connect(ui->diag_tabWidget, &QTabWidget::currentChanged, session_, &LinkSession::setShownTab);
    setUpSafety();
    setUpCapture();
    setUpImageCompare();
    setUpHistory();
    setUpLanguageMenu();
    connectSession();

    DeviceDetect();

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
    // Nothing more is recorded of a session being taken down.
    delete historyRecorder;
    session_->switchDriveOffOnExit(updateTimer->isActive());
    // Nothing the link says from here on has a form to show it in.
    session_->disconnect(this);
    session_->flash()->disconnect(this);
    delete ui;
    ui = nullptr;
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
    connect(&about, &AboutDialog::supportLogRequested, this, &MainWindow::offerSupportLog);
    about.exec();
}

void MainWindow::appendInfo(const QString &line)
{
    ui->info_plainTextEdit->appendPlainText(Language::shown(line));
}

} // namespace valvora
