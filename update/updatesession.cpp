/*
 * Joins a FirmwareTransfer to the update dialog, the transfer timer and a notice box. The
 * transfer's actions are lambdas that forward to the dialog and timer; cableInUpdateMode restarts
 * the transfer on the dialog's file and linkLost stops it. The watchers hear of a job once per
 * body: jobOpen_ opens on the first sendingBody(true) and closes on bodyEnded, so repeated calls
 * notify only once. Interruptions go to the dialog and, when the link is gone or the dialog is
 * hidden, also to a non-blocking box.
 */
#include "updatesession.h"

#include "updatedialog.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QTimer>

#include <utility>

namespace valvora
{

void showUpdateNotice(QWidget *parent, const QString &objectName, const QString &text)
{
    // One notice of a kind at a time: a newer one replaces the text of a box
    // still open, so boxes never pile up behind an absent user.
    if (auto *open = parent ? parent->findChild<QMessageBox *>(objectName) : nullptr) {
        open->setText(text);
        open->raise();
        return;
    }
    auto *box = new QMessageBox(QMessageBox::Warning,
                                QCoreApplication::translate("UpdateSession", "Firmware Update"),
                                text, QMessageBox::Ok, parent);
    box->setObjectName(objectName);
    // Deleted once closed, so the next notice of this name builds a fresh box.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

UpdateSession::UpdateSession(UpdateDialog *dialog, QTimer *updateTimer, TransferInputs inputs,
                             std::function<void(quint8, const QByteArray &)> send,
                             QWidget *noticeParent)
    : dialog_(dialog), updateTimer_(updateTimer), noticeParent_(noticeParent),
      transfer_(inputs, actions(std::move(send)))
{
}

TransferActions UpdateSession::actions(std::function<void(quint8, const QByteArray &)> send)
{
    TransferActions a;
    a.sendRequest = std::move(send);
    a.setInterval = [this](std::chrono::milliseconds interval) {
        updateTimer_->setInterval(interval);
    };
    a.setProgressMax = [this](int max) { dialog_->SetProgressMax(max); };
    a.setProgress = [this](int value) { dialog_->SetProgress(value); };
    a.showMessage = [this](const QString &text) { dialog_->ShowMessage(text); };
    a.enableUpdateButton = [this](bool on) { dialog_->EnableUpdateButton(on); };
    a.sendingBody = [this](bool on) {
        dialog_->SetSending(on);
        if (on && !jobOpen_) {
            jobOpen_ = true;
            if (watch_.started)
                watch_.started(dialog_->file().fileName());
        }
    };
    a.interrupted = [this](const QString &text) { report(text); };
    a.bodyEnded = [this](bool succeeded, const QString &text) {
        // std::exchange clears jobOpen_ and reports whether it was set, so an end without a
        // started job notifies nobody.
        if (!std::exchange(jobOpen_, false))
            return;
        if (watch_.ended)
            watch_.ended(succeeded, text);
    };
    return a;
}

void UpdateSession::cableInUpdateMode()
{
    // Cleared here so a past link loss does not send later interruptions to a box.
    linkGone_ = false;
    transfer_.restart(&dialog_->file());
    updateTimer_->start(FirmwareTransfer::checkInterval);
}

void UpdateSession::linkLost()
{
    if (!transfer_.running())
        return;
    // Set before stop, so any report made during it also goes to a box.
    linkGone_ = true;
    transfer_.stop(FirmwareTransfer::Stop::linkLost);
}

void UpdateSession::report(const QString &text)
{
    dialog_->ShowMessage(text);
    if (linkGone_ || !dialog_->isVisible())
        showUpdateNotice(noticeParent_, QLatin1String(interruptedBoxName), text);
}

} // namespace valvora
