#pragma once

#include "commcycle.h"
#include "discovery.h"
#include "flashjob.h"
#include "flashrules.h"
#include "frame.h"
#include "linkloss.h"
#include "framelog.h"
#include "supplyguard.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QMap>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

class QLabel;
class QMessageBox;
class QTimer;
class AboutDialog;
class UpdateDialog;
class UpdateSession;
class PortEnumerator;
class SerialPort;
class CapturePanel;
class ThrottleTestLauncher;
namespace valvora {
class Sampler;
}

namespace Ui {
class MainWindow;
}

// The shell: owns the form, the timers, the port and the dialogs, and wires
// them to the widget-free step machines. Slots keep the names by which the
// form joins them and by which the rest of the program knows them.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

private slots:
    // --- shell -------------------------------------------------------------
    void EnableDiagTabs(bool on);
    void reset_icons();
    void on_exit_pushButton_clicked();
    void on_pushButton_clicked();

    // --- link: frames and discovery -----------------------------------------
    bool packet_tx();
    void new_packet_rx();
    void DeviceDetect();
    void onPortAddedOrRemoved();
    void DevDetectFlow();

    // --- diagnostics: cycle, replies, status byte, control ------------------
    void process_rx_data();
    void main_comm_flow();
    void process_statusbyte();
    void on_diag_tabWidget_tabBarClicked(int index);
    void on_verticalSlider_valueChanged(int value);
    void on_pwm_off_pushButton_clicked();

    // --- programming: file browser, flash read and write --------------------
    void on_fileup_toolButton_clicked();
    void on_filedown_toolButton_clicked();
    void GetFileInfo(ushort idx);
    void on_ReadFlash_pushButton_clicked();
    void on_WriteFlash_pushButton_clicked();
    void StartETMWrite();
    void on_Warning_Accepted();

    // --- cable firmware update ----------------------------------------------
    void on_update_Button_clicked();
    void on_Update_File_Opened();
    void on_Update_Dialog_Closed();
    void on_update_clicked();
    void UpdateFlow();

private:
    // Views refreshed by the cycle's view step.
    void refreshStatusView();
    void refreshLiveDataView();
    void refreshControlView();
    // Values of an ETM that is gone are not shown as if they were live.
    void clearEtmValues();

    // Reply handlers reached through process_rx_data.
    void handleFileCountReply();
    void handleFileInfoReply();
    void handleReadProgressReply();
    void handleBootVersionReply();
    void handleChipIdReply();
    void handleWriteProgressReply();
    void handleUpdateModeReply();
    void handleUpdateSizeReply();
    void handleUpdateHeaderReply();
    void handleUpdateBlockReply();

    // Sends what `packet` holds after setting its code and length.
    void sendRequest(quint8 cmd, quint8 len = 0);
    void appendInfo(const QString &line);

    // --- shell ---------------------------------------------------------------
    Ui::MainWindow *ui = nullptr;
    QTimer *detectTimer = nullptr;
    QTimer *commTimer = nullptr;
    QTimer *updateTimer = nullptr;
    UpdateDialog *updateDialog = nullptr;
    QMessageBox *warningBox = nullptr;

    // --- link ----------------------------------------------------------------
    PortEnumerator *enumerator = nullptr;
    std::unique_ptr<SerialPort> port;
    QStringList portList;
    QString connectedPortName;
    valvora::FrameReader rxBuffer{valvora::replyLead};
    valvora::Packet packet;
    int connected = 0;
    std::array<quint8, 8> serialNumber{};
    Discovery discovery; // detectState, portIndex, portCount
    struct DiscoveryShell; // applies the discovery machine's actions here
    bool openPort(const QString &path);
    void releasePort();
    void onPortFailed();
    LinkLossPolicy linkLoss;
    QTimer *linkLossTimer = nullptr;
    QElapsedTimer uptime; // the link's and the flash jobs' clock
    LinkLossPolicy::Clock linkNow() const;
    void actOnLinkLoss(LinkLossPolicy::Action action);
    void followLinkLoss();
    void onSearchRequested();

    // --- diagnostics -----------------------------------------------------------
    valvora::CommCycle commCycle; // commStep, lastMode, shownFileIndex: never reset
    class CycleHost;              // the cycle's view of this window
    void sendRequest(const valvora::Request &request);
    void handleCableStatusReply();
    void handleEtmIdentReply();
    quint8 etmConnected = 0;
    quint16 etmStatus = 0;
    qint16 cableStatus = 0;
    QString hwPartText;
    QString diagSwPartText;
    QString swPart1Text;
    QString swPart2Text;
    QString etmSerialText;
    std::array<quint8, 16> liveData{};
    bool etmStatusFresh = true; // false from the ETM's loss to its next status
    bool liveDataFresh = true;  // false from the ETM's loss to its next live data

    // --- fast sampling, chart, recordings ---------------------------------------
    valvora::Sampler *sampler = nullptr;
    CapturePanel *capturePanel = nullptr;
    ThrottleTestLauncher *throttleTest = nullptr;
    void setUpCapture();
    void updateSamplerLink();

    // --- programming -----------------------------------------------------------
    quint16 fileCount = 0;
    quint16 fileIndex = 0;
    QString warningText;
    quint8 chipIdReceived = 0;
    quint8 writeDone = 0;
    valvora::flash::FileInfoWatch fileInfoWatch;
    void followFileInfo(quint16 index);
    valvora::flash::FlashJob flashJob;
    valvora::flash::BootImageWait bootImageWait;
    void followBootImage();
    void giveUpBootImage(const QString &line);
    void forgetFileInfo();
    void followCardAndLink(bool linkChanged);
    void actOnFlashJob(const valvora::flash::FlashJob::Outcome &outcome);
    void askAboutBootMode();

    // --- firmware update -------------------------------------------------------
    quint16 updateFactor1 = 0;
    quint16 updateFactor2 = 0;
    qint16 updateHeaderStatus = 0;
    qint16 updateBlockStatus = 0;
    quint8 updateStartRequested = 0;
    // The transfer (updateState, updateFileSize, updatePageIndex,
    // updateBlockIndex) with the dialog and updateTimer; started over by
    // every update-mode reply.
    std::unique_ptr<UpdateSession> updateSession;
    bool flashWriteUnfinished() const;

    // --- workshop safety: supply guard, time left, port trouble, support log ----
    void setUpSafety();
    bool supplyAllowsWrite();
    void noteBatteryReading(quint16 hundredthsOfVolt);
    void noteFrame(FrameLog::Direction direction, const QByteArray &frame);
    void notePortOpen(const QString &path, bool opened);
    void clearPortProblem();
    void switchDriveOffOnExit();
    void saveSupportLog();
    std::optional<quint16> batteryReading; // hundredths of a volt; none since the cable came
    valvora::supply::WriteWatch supplyWatch;
    bool driveSwitchedOn = false; // a duty was sent since the last drive-off
    FrameLog frameLog;
    QMap<QString, QString> portResults; // path -> what the last open of it gave
    QLabel *portProblemLabel = nullptr;

    friend struct MainWindowProbe; // tests reach the window's state through it
};
