#include "flashcoordinator.h"

#include "commands.h"
#include "filebrowser.h"
#include "flashprogramming.h"
#include "linksession.h"
#include "replies.h"
#include "statusbyte.h"

#include <QDateTime>

#include <algorithm>

namespace valvora
{

namespace
{
// The selected image as the lines about it name it.
ComposedLine selectedFile(const LinkState &s)
{
    return {QT_TRANSLATE_NOOP("Message", "image file %1 of %2"),
            {int(s.fileIndex), int(s.fileCount)}};
}
} // namespace

FlashCoordinator::FlashCoordinator(LinkSession &session) : session_(session) {}

bool FlashCoordinator::selectionShown() const
{
    return fileInfoWatch_.recordsShown(session_.state_.fileIndex);
}

bool FlashCoordinator::writeUnfinished() const
{
    const int value = progress_.value();
    return progress_.maximum() == flash::writeProgressMaximum && value > 0 &&
           value < flash::writeProgressDone;
}

void FlashCoordinator::info(const QString &line)
{
    emit session_.infoLine(line);
}

void FlashCoordinator::info(const ComposedLine &line)
{
    emit session_.composedInfoLine(line);
}

void FlashCoordinator::setProgressValue(int value)
{
    progress_.setValue(value);
    emit progressChanged(progress_.value(), progress_.maximum());
}

void FlashCoordinator::setProgressMaximum(int maximum)
{
    progress_.setMaximum(maximum);
    emit progressChanged(progress_.value(), progress_.maximum());
}

void FlashCoordinator::setFileInfo(const QString &text)
{
    fileInfoText_ = text;
    emit fileInfoChanged(fileInfoText_);
}

void FlashCoordinator::appendFileInfo(const QString &line)
{
    setFileInfo(fileInfoText_.isEmpty() ? line : fileInfoText_ + QLatin1Char('\n') + line);
}

// The arrows only move the selection; the cycle's next view step shows it and
// asks for the file's information.
void FlashCoordinator::selectNextFile()
{
    LinkState &s = session_.state_;
    s.fileIndex = filebrowser::nextFile(s.fileIndex, s.fileCount);
}

void FlashCoordinator::selectPreviousFile()
{
    LinkState &s = session_.state_;
    s.fileIndex = filebrowser::previousFile(s.fileIndex);
}

void FlashCoordinator::askFileInfo(quint16 index)
{
    session_.send(fileInfoRequest(index));
}

void FlashCoordinator::readPressed(bool start)
{
    setProgressMaximum(flash::readProgressMaximum);
    info(start ? QStringLiteral(QT_TRANSLATE_NOOP("Message", "Flash read started."))
               : QStringLiteral(QT_TRANSLATE_NOOP("Message", "Flash reading canceled !")));
    if (start) {
        const QString line = job_.readStarted(session_.now(), session_.state_.etmConnected);
        startJob(flash::FlashJob::Kind::Read);
        if (!line.isEmpty())
            info(line);
    } else {
        job_.readCancelled();
        endJob(JobEnd::Canceled,
               QStringLiteral(QT_TRANSLATE_NOOP("Message", "Flash reading canceled !")));
        if (backup_.step == BackupStep::Reading)
            backupFailed(
                {QT_TRANSLATE_NOOP("Message", "Nothing written: the backup read was canceled."),
                 {}});
    }
    session_.send(flash::readFlashRequest(start, QDateTime::currentDateTime()));
}

bool FlashCoordinator::writeMayBeAsked()
{
    // The cable writes the file last asked about: the user must have seen it.
    if (backupRunning()) {
        info(QStringLiteral(
            QT_TRANSLATE_NOOP("Message", "The backup is still being made: the write follows it.")));
        return false;
    }
    if (selectionShown())
        return true;
    info(flash::writeNeedsFileInfoText);
    return false;
}

std::optional<ComposedLine> FlashCoordinator::imageMismatchText() const
{
    return flash::imageMismatchText(shown_.id.hardware, session_.state_.hwPartText);
}

void FlashCoordinator::imageMismatchAnswered(bool write)
{
    info(ComposedLine{write ? QT_TRANSLATE_NOOP("Message",
                                                "Writing an image made for other hardware, as "
                                                "confirmed: the image is for hardware %1, the ETM "
                                                "is %2.")
                            : QT_TRANSLATE_NOOP("Message", "Nothing written: the image is for "
                                                           "hardware %1, the ETM is %2."),
                      {shown_.id.hardware, session_.state_.hwPartText}});
}

// Enters programming mode after the warning, and leaves it once the write has
// ended: boot mode has disabled writing by then.
void FlashCoordinator::warningAccepted()
{
    const bool enter = writeEnabled_;
    setProgressMaximum(flash::writeProgressMaximum);
    // Only progress reported by this write may end it.
    if (enter) {
        setProgressValue(0);
        const LinkState &s = session_.state_;
        const bool answers = s.cableStatus & (StatusBit::etmConnected | StatusBit::bootMode);
        const QString line = job_.writeConfirmed(session_.now(), answers, s.fileIndex);
        startJob(flash::FlashJob::Kind::Write);
        writtenImage_ = shown_.id;
        verifyUntil_.reset();
        if (!line.isEmpty())
            info(line);
    }
    session_.send(flash::programModeRequest(enter));
}

flash::Identification FlashCoordinator::etmIdentification() const
{
    const LinkState &s = session_.state_;
    return {s.hwPartText, s.diagSwPartText, s.swPart1Text, s.swPart2Text};
}

bool FlashCoordinator::backupAdvised() const
{
    // An ETM that does not answer cannot be read.
    if (!session_.state_.etmConnected)
        return false;
    const flash::Identification etm = etmIdentification();
    return std::none_of(cardImages_.cbegin(), cardImages_.cend(),
                        [&](const flash::Identification &image) { return image == etm; });
}

void FlashCoordinator::backupThenWrite()
{
    const LinkState &s = session_.state_;
    backup_ = {BackupStep::Reading, s.fileIndex, shown_.id, s.fileCount, 0, {}};
    info(ComposedLine{QT_TRANSLATE_NOOP("Message", "Backup first: the ETM is read into a new image "
                                                   "file before image file %1 is written."),
                      {int(s.fileIndex)}});
    readPressed(true);
}

// Nothing is written after a backup that is not sure; the chosen file is
// selected again as it was.
void FlashCoordinator::backupFailed(const ComposedLine &line)
{
    const quint16 chosen = backup_.chosen;
    backup_ = {};
    info(line);
    LinkState &s = session_.state_;
    if (chosen != 0 && chosen <= s.fileCount)
        s.fileIndex = chosen;
}

void FlashCoordinator::followBackup()
{
    LinkState &s = session_.state_;
    if (backup_.step == BackupStep::Checking && s.fileIndex == backup_.file) {
        const QVariant file = QVariant::fromValue(selectedFile(s));
        if (!(shown_.id == etmIdentification())) {
            backupFailed(
                {QT_TRANSLATE_NOOP("Message", "Nothing written: the backup in %1 does not hold the "
                                              "ETM's identification. Read the ETM again before "
                                              "writing."),
                 {file}});
            return;
        }
        info(ComposedLine{QT_TRANSLATE_NOOP("Message", "Backup made: %1 holds the ETM's image "
                                                       "(hardware %2, SW1 %3, SW2 %4)."),
                          {file, shown_.id.hardware, shown_.id.software1.section("    ", 0, 0),
                           shown_.id.software2.section("    ", 0, 0)}});
        // The cable writes the file last asked about: the chosen one is asked
        // for again, by the cycle's next view step.
        backup_.step = BackupStep::Reselecting;
        backup_.until = session_.now() + flash::FlashJob::stallLimit;
        s.fileIndex = backup_.chosen;
    } else if (backup_.step == BackupStep::Reselecting && s.fileIndex == backup_.chosen) {
        if (!(shown_.id == backup_.chosenImage)) {
            backupFailed({QT_TRANSLATE_NOOP("Message", "Nothing written: image file %1 no "
                                                       "longer holds the image chosen. Choose "
                                                       "the image again."),
                          {int(s.fileIndex)}});
            return;
        }
        backup_ = {};
        warningAccepted();
    }
}

bool FlashCoordinator::comparePressed()
{
    const quint16 index = session_.state_.fileIndex;
    if (!selectionShown() || shown_.readingDate.isEmpty()) {
        info(QStringLiteral("The selected image file's information has not been read yet: "
                            "choose a file and wait for it before comparing."));
        return false;
    }
    comparePinned_ = std::make_pair(index, shown_);
    emit comparisonChanged(index, 0, flash::imageFields(comparePinned_->second));
    return true;
}

// A file shown whole while another is kept is compared with it.
void FlashCoordinator::compareShown()
{
    const quint16 index = session_.state_.fileIndex;
    if (!comparePinned_ || index == comparePinned_->first)
        return;
    const auto fields = flash::compareImages(comparePinned_->second, shown_);
    info(flash::comparisonLine(comparePinned_->first, index, fields));
    emit comparisonChanged(comparePinned_->first, index, fields);
}

// All four records of the selected file are in.
void FlashCoordinator::recordsComplete()
{
    cardImages_.insert(session_.state_.fileIndex, shown_.id);
    compareShown();
    if (backupRunning())
        followBackup();
}

void FlashCoordinator::answerBootMode(bool write)
{
    const quint16 index = session_.state_.fileIndex;
    if (write) {
        setProgressMaximum(flash::writeProgressMaximum);
        setProgressValue(0);
        job_.bootModeAnswered(true, session_.now(), index);
        startJob(flash::FlashJob::Kind::Write);
        writtenImage_ = shown_.id;
        verifyUntil_.reset();
    } else {
        job_.bootModeAnswered(false, session_.now(), index);
        session_.send(flash::programModeRequest(false));
        info(flash::FlashJob::bootModeCancelledLine);
    }
}

// The dispatcher has checked each reply's length against its layout, so the
// handlers read their fixed positions.
void FlashCoordinator::fileCountReply(const Packet &packet)
{
    LinkState &s = session_.state_;
    s.fileCount = littleEndian16(packet, 0);
    // Another count, another card content: the records shown no longer count
    // and are asked again; the choice of number stays, as on any count.
    if (fileInfoWatch_.countSeen(s.fileCount))
        forgetFileInfo();
    // The backup read has ended well: its file is the newest, selected below.
    const bool backupRead = backup_.step == BackupStep::Reading &&
                            job_.kind() == flash::FlashJob::Kind::None && s.fileIndex == 0;
    s.fileIndex = filebrowser::selectionAfterCount(s.fileIndex, s.fileCount);
    // An interrupted write is tried again with the image it was writing.
    if (const auto kept = job_.takeKeptSelection(s.fileCount))
        s.fileIndex = *kept;
    if (backupRead) {
        if (s.fileCount <= backup_.countBefore) {
            backupFailed({QT_TRANSLATE_NOOP("Message", "Nothing written: the backup read "
                                                       "ended, but no new image file is on the "
                                                       "SD card."),
                          {}});
        } else {
            backup_.step = BackupStep::Checking;
            backup_.file = s.fileIndex;
            backup_.until = session_.now() + flash::FlashJob::stallLimit;
        }
    }
    if (bootImageWait_.waiting()) {
        if (s.fileIndex == 0) {
            giveUpBootImage(flash::BootImageWait::noImageLine);
        } else {
            askFileInfo(s.fileIndex);
            fileInfoWatch_.asked(s.fileIndex);
        }
    }
}

void FlashCoordinator::fileInfoReply(const Packet &packet)
{
    const FileInfoRecord record = FileInfoRecord::decode(packet.data.data());
    if (record.clearsBox) {
        setFileInfo(QString());
        shown_ = {{record.hardware, record.diagSoftware, {}, {}}, {}};
    } else if (packet.data[0] == 2) {
        shown_.id.software1 = record.software;
    } else if (packet.data[0] == 3) {
        shown_.id.software2 = record.software;
    } else if (packet.data[0] == CmdLen::fileInfoRecordMarker) {
        shown_.readingDate = record.readingDate;
    }
    for (const QString &line : record.lines)
        appendFileInfo(line);
    // The first record starts the box afresh with the file asked for last.
    if (record.clearsBox)
        fileInfoWatch_.recordArrived();
    if (packet.data[0] == CmdLen::fileInfoRecordMarker &&
        fileInfoWatch_.recordsShown(session_.state_.fileIndex))
        recordsComplete();
    // The box about an ETM found in boot mode names the image with all its
    // records; it opens outside this reply's handling.
    if (bootImageWait_.waiting() && packet.data[0] == CmdLen::fileInfoRecordMarker &&
        fileInfoWatch_.recordsShown(session_.state_.fileIndex))
        QMetaObject::invokeMethod(this, &FlashCoordinator::askAboutBootMode, Qt::QueuedConnection);
}

void FlashCoordinator::fileInfoPass(quint16 index)
{
    switch (fileInfoWatch_.pass()) {
    case flash::FileInfoWatch::Pass::AskAgain:
        askFileInfo(index);
        break;
    case flash::FileInfoWatch::Pass::GiveUp:
        setFileInfo(flash::FileInfoWatch::unreadableText);
        break;
    case flash::FileInfoWatch::Pass::Wait:
        break;
    }
}

// Records read before a change of the card or the link may be another card's,
// even under the same number: they go, and the next pass asks afresh.
void FlashCoordinator::forgetFileInfo()
{
    setFileInfo(QString());
    shown_ = {};
    cardImages_.clear();
    session_.cycle_.forgetShownFile();
}

void FlashCoordinator::linkChanged()
{
    fileInfoWatch_.linkChanged();
    forgetFileInfo();
    bootImageWait_.stop();
}

void FlashCoordinator::statusSeen()
{
    const LinkState &s = session_.state_;
    writeEnabled_ = statusByteView(s.cableStatus).writeEnabled;
    if (fileInfoWatch_.statusSeen(s.cableStatus)) {
        forgetFileInfo();
        // A card put in may hold other files, and another number of them. The
        // identification asks for the count itself, after resetting the selection.
        if (s.connected && (s.cableStatus & StatusBit::sdCardMask) == StatusBit::sdCardReady &&
            !session_.cycle_.identifying())
            session_.send(Cmd::fileCountRequest);
    }
    act(job_.statusSeen(s.cableStatus, session_.now()));
}

void FlashCoordinator::cableLost()
{
    linkChanged();
    act(job_.cableLost());
    if (backupRunning())
        backupFailed({QT_TRANSLATE_NOOP("Message", "Nothing written: the cable was disconnected "
                                                   "before the backup was checked."),
                      {}});
}

void FlashCoordinator::tick()
{
    act(job_.tick(session_.now()));
    if (backup_.until && session_.now() > *backup_.until)
        backupFailed({QT_TRANSLATE_NOOP("Message", "Nothing written: the information of image "
                                                   "file %1 could not be read to check the "
                                                   "backup."),
                      {int(session_.state_.fileIndex)}});
    if (verifyUntil_ && session_.now() > *verifyUntil_) {
        verifyUntil_.reset();
        info(flash::writeUnverifiedLine);
    }
    if (bootImageWait_.waiting())
        followBootImage();
}

// Ticks of the boot-mode schedule while the box about an ETM found in boot
// mode waits for the image's records.
void FlashCoordinator::followBootImage()
{
    switch (bootImageWait_.tick()) {
    case flash::BootImageWait::Tick::AskAgain:
        // The count reply asks for the selected file's records in turn.
        session_.send(Cmd::fileCountRequest);
        break;
    case flash::BootImageWait::Tick::GiveUp:
        giveUpBootImage(flash::BootImageWait::unreadableLine);
        break;
    case flash::BootImageWait::Tick::Wait:
        break;
    }
}

// No box without the image OK would write: the user is told, and programming
// mode is left as on Cancel.
void FlashCoordinator::giveUpBootImage(const QString &line)
{
    bootImageWait_.stop();
    const LinkState &s = session_.state_;
    if (!s.connected || !(s.cableStatus & StatusBit::bootMode))
        return;
    job_.bootModeAnswered(false, session_.now(), s.fileIndex);
    session_.send(flash::programModeRequest(false));
    info(line);
}

void FlashCoordinator::askAboutBootMode()
{
    if (!bootImageWait_.waiting())
        return;
    bootImageWait_.stop();
    const LinkState &s = session_.state_;
    // The ETM may have left its boot loader, or the cable gone, meanwhile.
    if (!s.connected || !(s.cableStatus & StatusBit::bootMode))
        return;
    emit bootModeQuestion(flash::FlashJob::bootModeText(selectedFile(s), fileInfoText_,
                                                        job_.interruptedWrite() == s.fileIndex));
}

void FlashCoordinator::readProgressReply(const Packet &packet)
{
    setProgressValue(littleEndian16(packet, 0));
    job_.progressSeen(littleEndian16(packet, 0), session_.now());
}

void FlashCoordinator::writeProgressReply(const Packet &packet)
{
    const flash::WriteProgress progress = flash::writeProgressReply(
        packet.len, packet.len == CmdLen::progressReply ? littleEndian16(packet, 0) : 0);
    if (progress.value) {
        setProgressValue(*progress.value);
        job_.progressSeen(*progress.value, session_.now());
    }
    // Only a write this run started ends here: the progress of one found
    // running or finished in the cable tells nothing about what the ETM holds.
    if (progress.ended && job_.kind() == flash::FlashJob::Kind::Write) {
        job_.writeSucceeded();
        endJob(JobEnd::Done,
               QStringLiteral(QT_TRANSLATE_NOOP("Message", "Flash write successful !")));
        setProgressValue(0);
        info(QStringLiteral(QT_TRANSLATE_NOOP("Message", "Flash write successful !")));
        session_.state_.writeDone = 1;
        verifyUntil_ = session_.now() + flash::FlashJob::stallLimit;
    }
}

void FlashCoordinator::bootVersionReply(const Packet &packet)
{
    info(flash::bootVersionLine(packet.data.data()));
    session_.state_.bootLoaderText = hexText(packet.data.data(), 6);
}

void FlashCoordinator::chipIdReply(const Packet &packet)
{
    for (const ComposedLine &line : flash::chipIdLines(packet.data.data()))
        info(line);
    session_.state_.chipIdText = hexText(packet.data.data(), 4);
    session_.state_.chipIdReceived = 1;
}

// The first identification after a finished write proves it, or not.
void FlashCoordinator::identificationSeen()
{
    if (!verifyUntil_)
        return;
    verifyUntil_.reset();
    const LinkState &s = session_.state_;
    const flash::Identification etm{s.hwPartText, s.diagSwPartText, s.swPart1Text, s.swPart2Text};
    if (writtenImage_.software1.isEmpty() || writtenImage_.software2.isEmpty()) {
        info(flash::writeRecordsMissingLine);
        return;
    }
    if (const auto verified = flash::writeVerifiedLine(etm, writtenImage_)) {
        info(*verified);
        return;
    }
    info(QStringLiteral(QT_TRANSLATE_NOOP(
        "Message", "The ETM does not report the image's software after the write.")));
    const ComposedLine text = flash::writeMismatchText(etm, writtenImage_);
    // The box opens outside this reply's handling.
    QMetaObject::invokeMethod(
        this, [this, text] { emit writeMismatch(text); }, Qt::QueuedConnection);
}

void FlashCoordinator::batteryReading(quint16 hundredthsOfVolt)
{
    const bool writing = session_.state_.cableStatus & StatusBit::bootMode;
    if (const auto line = supplyWatch_.reading(hundredthsOfVolt, writing))
        info(*line);
}

void FlashCoordinator::act(const flash::FlashJob::Outcome &outcome)
{
    switch (outcome.event) {
    case flash::FlashJob::Event::Failed:
        endJob(JobEnd::Failed, outcome.line);
        info(outcome.line);
        setProgressValue(0);
        if (outcome.leaveProgramming)
            session_.send(flash::programModeRequest(false));
        if (backup_.step == BackupStep::Reading)
            backupFailed({QT_TRANSLATE_NOOP("Message", "Nothing written: without a backup of "
                                                       "the ETM, image file %1 was not written."),
                          {int(backup_.chosen)}});
        break;
    case flash::FlashJob::Event::BootModeFound:
        // Which image OK would write is asked for first: the count selects
        // the newest file, whose records the box then shows.
        bootImageWait_.start();
        session_.send(Cmd::fileCountRequest);
        break;
    case flash::FlashJob::Event::None:
        // A read ends well when the job lets go of it without a failure.
        if (reported_ == flash::FlashJob::Kind::Read && job_.kind() == flash::FlashJob::Kind::None)
            endJob(JobEnd::Done,
                   QStringLiteral(QT_TRANSLATE_NOOP("Message", "ETM Flash read successful")));
        break;
    }
}

void FlashCoordinator::startJob(flash::FlashJob::Kind kind)
{
    reported_ = kind;
    emit jobStarted(kind == flash::FlashJob::Kind::Write);
}

void FlashCoordinator::endJob(JobEnd end, const QString &line)
{
    if (reported_ == flash::FlashJob::Kind::None)
        return;
    const bool write = reported_ == flash::FlashJob::Kind::Write;
    reported_ = flash::FlashJob::Kind::None;
    emit jobEnded(write, end, line);
}

} // namespace valvora
