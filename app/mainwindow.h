#pragma once

#include "replies.h"

#include <QMainWindow>
#include <QString>

#include <memory>

class QLabel;
class QMessageBox;
class QTimer;
class QToolButton;

namespace Ui
{
class MainWindow;
}
struct MainWindowProbe; // tests reach the window's state through it

namespace valvora
{

class UpdateDialog;
class UpdateSession;
class CapturePanel;
class ThrottleTestLauncher;
class ImageCompareView;
class LinkSession;
class HistoryWindow;
class StatusNoteLabel;
namespace history
{
class Store;
class JobRecorder;
} // namespace history

// The shell: owns the form, the dialogs and the link session, shows what the
// session reports and hands it the user's actions. Slots keep the names by
// which the form joins them and by which the rest of the program knows them.
class MainWindow : public QMainWindow
{
    Q_OBJECT

  public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    valvora::LinkSession *session() const { return session_; }

  private slots:
    // --- shell -------------------------------------------------------------
    void EnableDiagTabs(bool on);
    void reset_icons();
    void on_exit_pushButton_clicked();
    void on_pushButton_clicked();

    // --- link ----------------------------------------------------------------
    void DeviceDetect();

    // --- diagnostics: status byte, control ---------------------------------------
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

    // --- cable firmware update ----------------------------------------------
    void on_update_Button_clicked();
    void UpdateFlow();

  private:
    // Named like the form's joins but joined by hand: as plain members they
    // stay out of the form's search for slots to join by name.
    void on_Warning_Accepted();
    void on_Update_File_Opened();
    void on_Update_Dialog_Closed();
    void on_update_clicked();

    void connectSession();
    // What the session reports, shown.
    void showCableStatus(const valvora::CableStatusReply &reply);
    void showIdentification(quint8 cmd);
    void showCableFound();
    void showNoCable();
    void showCableRemoved();
    void showEtmLost();
    void showProgress(int value, int maximum);
    void askAboutBootMode(const QString &text);
    // Views refreshed by the cycle's view step.
    void refreshStatusView();
    void refreshLiveDataView();
    void refreshControlView();
    // Values of an ETM that is gone are not shown as if they were live.
    void clearEtmValues();
    void showDriveOff();
    void appendInfo(const QString &line);

    // --- shell ---------------------------------------------------------------
    Ui::MainWindow *ui = nullptr;
    QTimer *updateTimer = nullptr;
    UpdateDialog *updateDialog = nullptr;
    QMessageBox *warningBox = nullptr;
    valvora::LinkSession *session_ = nullptr;

    // --- fast sampling, chart, recordings ---------------------------------------
    CapturePanel *capturePanel = nullptr;
    ThrottleTestLauncher *throttleTest = nullptr;
    void setUpCapture();

    // --- programming -----------------------------------------------------------
    QString warningText;
    ImageCompareView *compareView = nullptr;
    void setUpImageCompare();

    // --- firmware update -------------------------------------------------------
    // The transfer with the dialog and updateTimer; started over by every
    // update-mode reply.
    std::unique_ptr<UpdateSession> updateSession;

    // --- workshop safety: supply guard, time left, port trouble, support log ----
    void setUpSafety();
    bool supplyAllowsWrite();
    bool foreignImageAccepted();
    void showWriteMismatch(const QString &text);
    void showPortProblem(const QString &text);
    void clearPortProblem();
    void offerSupportLog();
    void saveSupportLog();
    QLabel *portProblemLabel = nullptr;

    // --- module history ----------------------------------------------------------
    void setUpHistory();
    void setUpLanguageMenu();
    void showHistory();
    history::Store *historyStore = nullptr;
    history::JobRecorder *historyRecorder = nullptr;
    HistoryWindow *historyWindow = nullptr;
    QToolButton *historyButton = nullptr;
    StatusNoteLabel *seenBeforeLabel = nullptr;

    friend struct ::MainWindowProbe;
};

} // namespace valvora
