#include "updatedialog.h"
#include "ui_updatedialog.h"

#include "appsettings.h"

#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>

namespace valvora
{

UpdateDialog::UpdateDialog(QWidget *parent) : QDialog(parent), ui(new Ui::UpdateDialog)
{
    ui->setupUi(this);
    // Under Open File: which file Update would send, before it is pressed.
    fileLabel = new QLabel(this);
    fileLabel->setObjectName(QStringLiteral("updateFile_label"));
    fileLabel->setAlignment(Qt::AlignCenter);
    fileLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ui->verticalLayout->insertWidget(1, fileLabel);
}

UpdateDialog::~UpdateDialog()
{
    delete ui;
}

void UpdateDialog::Init()
{
    ui->update_progressBar->setValue(0);
    ui->message_label->clear();
    ui->update_pushButton->setEnabled(false);
    fileLabel->clear();
}

void UpdateDialog::SetProgressMax(int max)
{
    ui->update_progressBar->setMaximum(max);
}

void UpdateDialog::SetProgress(int value)
{
    ui->update_progressBar->setValue(value);
}

void UpdateDialog::ShowMessage(const QString &text)
{
    ui->message_label->setText(text);
}

void UpdateDialog::EnableUpdateButton(bool on)
{
    ui->update_pushButton->setEnabled(on);
}

void UpdateDialog::SetSending(bool on)
{
    sending = on;
    ui->openFile_pushButton->setEnabled(!on);
}

void UpdateDialog::on_openFile_pushButton_clicked()
{
    EnableUpdateButton(false);
    // Both kinds of update file at first; each kind alone stays a choice.
    const QString filter = tr("Update Files (*.etm *.update);;"
                              "Update Files (*.etm);;Update Files (*.update)");
    const QString fileName = QFileDialog::getOpenFileName(
        this, tr("Open Firmware Update File"),
        AppSettings::lastFolder(AppSettings::Folder::UpdateFiles), filter);
    AppSettings::rememberFolder(AppSettings::Folder::UpdateFiles, fileName);
    openFile(fileName);
}

void UpdateDialog::openFile(const QString &fileName)
{
    updateFile.close();
    updateFile.setFileName(fileName);
    fileLabel->setText(fileName.isEmpty() ? QString() : describeUpdateFile(fileName));
    if (fileName.isEmpty())
        return;

    const QString message = openUpdateFile(updateFile);
    if (message.isEmpty())
        emit FileOpened();
    ShowMessage(message);
}

void UpdateDialog::on_update_pushButton_clicked()
{
    emit UpdateButtonClicked();
}

void UpdateDialog::on_exit_pushButton_clicked()
{
    reject();
}

// Leaving mid-transfer leaves the cable with part of a firmware; the user
// must mean it. No is the default.
bool UpdateDialog::confirmLeave()
{
    QMessageBox box(QMessageBox::Warning, windowTitle(),
                    tr("The cable's firmware is being updated.\n"
                       "Leaving now stops the update and leaves the cable's "
                       "firmware incomplete until the update is run again.\n\n"
                       "Leave anyway?"),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setObjectName(QLatin1String(leaveBoxName));
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

// Exit, the title bar's close and Escape all arrive here. The listener may
// close this dialog again while it handles the notice (discovery closes the
// update dialog when it is the active window); that inner close must not
// notify a second time.
void UpdateDialog::reject()
{
    if (leaving)
        return;
    if (sending && !confirmLeave())
        return;
    leaving = true;
    updateFile.close();
    emit UpdateDialogClosed();
    QDialog::reject();
    leaving = false;
}

} // namespace valvora
