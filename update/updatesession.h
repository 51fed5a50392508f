#pragma once

#include "firmwaretransfer.h"

#include <QString>

#include <functional>
#include <utility>

class QTimer;
class QWidget;

namespace valvora
{

class UpdateDialog;

// A short notice about the update in a box of its own, shown without
// blocking: the link and the timers keep running behind it.
void showUpdateNotice(QWidget *parent, const QString &objectName, const QString &text);

// The firmware transfer joined to the update dialog and the transfer timer:
// the main window hands it the cable's update-mode reply and block answers
// and the timer's ticks, and it does the rest.
class UpdateSession
{
  public:
    // A firmware update as a job, for whoever keeps a record of it: from the
    // body's first block (the user's Update) to its end.
    struct JobWatch {
        std::function<void(const QString &filePath)> started;
        std::function<void(bool succeeded, const QString &text)> ended;
    };

    // Name of the box that tells of an update ended while its dialog is gone.
    static inline const char *const interruptedBoxName = "updateInterruptedBox";

    UpdateSession(UpdateDialog *dialog, QTimer *updateTimer, TransferInputs inputs,
                  std::function<void(quint8 cmd, const QByteArray &data)> send,
                  QWidget *noticeParent);
    UpdateSession(const UpdateSession &) = delete;
    UpdateSession &operator=(const UpdateSession &) = delete;

    // The cable is in update mode (the link has stopped its communication
    // cycle): the transfer starts again with the file now open in the dialog.
    void cableInUpdateMode();
    void step() { transfer_.step(); }
    void blockAnswered() { transfer_.blockAnswered(); }
    // The cable is gone: a running transfer ends, and the user is told in a
    // box, since the dialog closes with the link.
    void linkLost();

    const FirmwareTransfer &transfer() const { return transfer_; }
    void watchJobs(JobWatch watch) { watch_ = std::move(watch); }

  private:
    TransferActions actions(std::function<void(quint8, const QByteArray &)> send);
    void report(const QString &text);

    UpdateDialog *dialog_;
    QTimer *updateTimer_;
    QWidget *noticeParent_;
    bool linkGone_ = false;
    JobWatch watch_;
    bool jobOpen_ = false;
    FirmwareTransfer transfer_;
};

} // namespace valvora
