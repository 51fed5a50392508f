#pragma once

#include "updatefile.h"

#include <QDialog>
#include <QFile>
#include <QString>

class QLabel;

namespace Ui
{
class UpdateDialog;
}

namespace valvora
{

// The modal window in which the user picks a cable firmware update file,
// starts the transfer and follows it. It keeps the chosen file open for the
// transfer to read; the main window's update flow drives its progress,
// message and Update button through the public slots.
class UpdateDialog : public QDialog
{
    Q_OBJECT

  public:
    // Name of the box that asks before the dialog is left mid-transfer.
    static inline const char *const leaveBoxName = "leaveUpdateBox";

    // Files larger than this are refused before anything is sent.
    static constexpr qint64 maxFileSize = maxUpdateFileSize;

    explicit UpdateDialog(QWidget *parent = nullptr);
    ~UpdateDialog() override;

    // The chosen file, open for reading from a successful choice until the
    // dialog is left, a size test fails or another file is chosen.
    QFile &file() { return updateFile; }

    // Takes `fileName` as the user's choice, as the file chooser's answer
    // would be: an empty name is a cancelled choice.
    void openFile(const QString &fileName);

  signals:
    void FileOpened();
    void UpdateDialogClosed();
    void UpdateButtonClicked();

  public slots:
    void Init();
    void SetProgressMax(int max);
    void SetProgress(int value);
    void ShowMessage(const QString &text);
    void EnableUpdateButton(bool on);
    // While the body is sent the file stays as it is (Open File disabled)
    // and leaving asks first.
    void SetSending(bool on);

    // Leaving by Exit, the title bar or Escape all end the update alike.
    void reject() override;

  private slots:
    void on_openFile_pushButton_clicked();
    void on_update_pushButton_clicked();
    void on_exit_pushButton_clicked();

  private:
    bool confirmLeave();

    Ui::UpdateDialog *ui = nullptr;
    QFile updateFile;
    QLabel *fileLabel = nullptr; // the chosen file's name, size and date
    bool leaving = false;
    bool sending = false;
};

} // namespace valvora
