#include "language.h"
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "commands.h"
#include "flashcoordinator.h"
#include "imagecompareview.h"
#include "linksession.h"
#include "statusbyte.h"

#include <QCheckBox>
#include <QIcon>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace valvora
{

namespace
{
constexpr int warningFontPixelSize = 15;
} // namespace

void MainWindow::on_fileup_toolButton_clicked()
{
    session_->flash()->selectNextFile();
}

void MainWindow::on_filedown_toolButton_clicked()
{
    session_->flash()->selectPreviousFile();
}

void MainWindow::GetFileInfo(ushort idx)
{
    session_->flash()->askFileInfo(idx);
}

// The button's text tells whether a reading runs: the status byte turns it
// into "CANCEL" while the cable reads.
void MainWindow::on_ReadFlash_pushButton_clicked()
{
    session_->flash()->readPressed(ui->ReadFlash_pushButton->text() !=
                                   Language::shown(QLatin1String(cancelButtonText)));
}

void MainWindow::on_WriteFlash_pushButton_clicked()
{
    if (!session_->flash()->writeMayBeAsked())
        return;
    if (!supplyAllowsWrite())
        return;
    warningText = tr("Please do not disconnect ETM during programming proccess.\n"
                     "ETM can be damaged permanentely if programming process is interupted !\n\n");

    QMessageBox box(QMessageBox::Warning, tr("   Warning !!!"), warningText,
                    QMessageBox::Cancel | QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    QFont font = box.font();
    font.setPixelSize(warningFontPixelSize);
    box.setFont(font);
    box.setWindowIcon(QIcon(QStringLiteral(":/images/images/icon-firmware.png")));
    auto *backup = new QCheckBox(tr("Read the ETM into a new image file first (backup)"), &box);
    backup->setObjectName(QStringLiteral("backupFirst_checkBox"));
    backup->setChecked(session_->flash()->backupAdvised());
    box.setCheckBox(backup);

    // The box runs its own event loop; the window may be gone when it returns.
    QPointer<MainWindow> self(this);
    warningBox = &box;
    const int answer = box.exec();
    if (!self)
        return;
    warningBox = nullptr;
    if (answer != QMessageBox::Ok || !foreignImageAccepted())
        return;
    if (backup->isChecked())
        session_->flash()->backupThenWrite();
    else
        on_Warning_Accepted();
}

// After the warning, before programming mode: an image read from other
// hardware than the ETM's is written only when the user says so.
bool MainWindow::foreignImageAccepted()
{
    const std::optional<ComposedLine> text = session_->flash()->imageMismatchText();
    if (!text)
        return true;
    QMessageBox box(QMessageBox::Warning, tr("Image for other hardware"), text->shown(),
                    QMessageBox::Ok | QMessageBox::Cancel, this);
    box.setObjectName(QStringLiteral("imageMismatch_messageBox"));
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    QPointer<MainWindow> self(this);
    const bool write = box.exec() == QMessageBox::Ok;
    if (!self)
        return false;
    session_->flash()->imageMismatchAnswered(write);
    return write;
}

// The compare button keeps the shown file; the arrows then choose the file
// compared with it while the view stays open.
void MainWindow::setUpImageCompare()
{
    compareView = new ImageCompareView(this);
    //: Button: compares the records of two image files on the SD card
    auto *button = new QPushButton(tr("Compare..."), ui->programming);
    button->setObjectName(QStringLiteral("compare_pushButton"));
    button->setGeometry(365, 235, 110, 32);
    button->setToolTip(tr("Keep the shown image file's records and compare the "
                          "files chosen next with them"));
    connect(button, &QPushButton::clicked, this, [this] { session_->flash()->comparePressed(); });
    connect(compareView, &QDialog::finished, this, [this] { session_->flash()->compareClosed(); });
}

void MainWindow::on_Warning_Accepted()
{
    session_->flash()->warningAccepted();
}

void MainWindow::StartETMWrite()
{
    session_->send(writeStartRequest());
}

void MainWindow::showProgress(int value, int maximum)
{
    ui->progressBar->setMaximum(maximum);
    ui->progressBar->setValue(value);
}

// The ETM does not report the software just written.
void MainWindow::showWriteMismatch(const QString &text)
{
    QMessageBox box(QMessageBox::Critical, tr("Write not verified"), text, QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("writeMismatch_messageBox"));
    box.exec();
}

// An ETM waits in its boot loader; OK leads into a write like WRITE Flash
// does, past the same supply guard.
void MainWindow::askAboutBootMode(const QString &text)
{
    QMessageBox box(QMessageBox::Warning, tr("ETM in programming mode"), text,
                    QMessageBox::Ok | QMessageBox::Cancel);
    box.setObjectName(QStringLiteral("bootMode_messageBox"));
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    QPointer<MainWindow> self(this);
    const bool write = box.exec() == QMessageBox::Ok && self && supplyAllowsWrite();
    if (!self)
        return;
    session_->flash()->answerBootMode(write);
}

} // namespace valvora
