/*
 * Implements FlashJob's state machine. start sets the kind and resets progress and the stall
 * clock. statusSeen reads each status word by job kind, progressSeen restarts the stall clock on a
 * new value, and tick fails a job that has shown no change for stallLimit. fail ends the job; for
 * a write, it keeps the file index for reselection and for the boot-mode box. confirmed_ gates
 * writeStart, and bootAsked_ keeps the boot-mode question to once per stay in the boot loader.
 */
#include "flashjob.h"

#include "commcycle.h"
#include "statusbyte.h"

namespace valvora
{
namespace flash
{

const QString FlashJob::noEtmLine = QStringLiteral(QT_TRANSLATE_NOOP(
    "Message", "The ETM does not answer: if nothing follows, the job is ended after 20 s."));
const QString FlashJob::bootModeCancelledLine = QStringLiteral(QT_TRANSLATE_NOOP(
    "Message", "The ETM holds an incomplete image and must be written before it can run."));

// Only picks the source text; %1 receives `file` and %2 `records` when the line is composed.
ComposedLine FlashJob::bootModeText(const ComposedLine &file, const QString &records,
                                    bool interruptedHere)
{
    const char *text =
        interruptedHere
            ? QT_TRANSLATE_NOOP("Message",
                                "The ETM is in programming mode: the write started here did not "
                                "finish, and the ETM holds an incomplete image.\n\n"
                                "OK writes the image that write was writing, %1:\n%2\n\n"
                                "The image could not be checked against the ETM's hardware: in "
                                "programming mode the ETM cannot identify itself.\n\n"
                                "Cancel leaves programming mode without writing. Nothing is sent "
                                "to the ETM before you answer.")
            : QT_TRANSLATE_NOOP("Message",
                                "The ETM is in programming mode: an earlier write did not finish, "
                                "and the ETM holds an incomplete image.\n\n"
                                "Valvora cannot know which image was being written: it was not "
                                "started in this run of the program. OK writes the image selected "
                                "now, %1; write it only if it is the right image for this ETM:\n"
                                "%2\n\n"
                                "The image could not be checked against the ETM's hardware: in "
                                "programming mode the ETM cannot identify itself.\n\n"
                                "Cancel leaves programming mode without writing. Nothing is sent "
                                "to the ETM before you answer.");
    return {text, {QVariant::fromValue(file), records}};
}

QString FlashJob::readStarted(Clock now, bool etmAnswers)
{
    start(Kind::Read, now);
    return etmAnswers ? QString() : noEtmLine;
}

QString FlashJob::writeConfirmed(Clock now, bool etmAnswers, quint16 fileIndex)
{
    start(Kind::Write, now);
    confirmed_ = true;
    writeIndex_ = fileIndex;
    // A new confirmation replaces any earlier lost write.
    interrupted_.reset();
    return etmAnswers ? QString() : noEtmLine;
}

void FlashJob::bootModeAnswered(bool write, Clock now, quint16 fileIndex)
{
    // Cancel changes nothing here, and bootAsked_ stays set, so the box is not raised again while
    // the ETM stays in the boot loader.
    if (!write)
        return;
    writeConfirmed(now, true, fileIndex);
    // Because the job is marked active, a later status without the boot bit counts as leaving
    // programming mode, not as a write that has not started yet.
    active_ = true; // already in the boot loader
}

void FlashJob::start(Kind kind, Clock now)
{
    kind_ = kind;
    active_ = false;
    // Starting at -1 makes the first progress value, even 0, count as a change.
    lastProgress_ = -1;
    lastChange_ = now;
}

FlashJob::Outcome FlashJob::statusSeen(qint16 status, Clock now)
{
    Q_UNUSED(now)
    const bool boot = status & StatusBit::bootMode;
    const bool etm = status & StatusBit::etmConnected;
    const bool sdReady = (status & StatusBit::sdCardMask) == StatusBit::sdCardReady;
    const bool reading = status & StatusBit::readingFlash;

    switch (kind_) {
    case Kind::None:
        // With no job: once the ETM leaves the boot loader, both flags clear. A boot-mode status
        // without a confirmed write is reported once, so the statuses boot, boot, run, boot give
        // BootModeFound on the first and fourth.
        if (!boot) {
            // A finished write is over once the ETM runs again.
            confirmed_ = false;
            bootAsked_ = false;
        } else if (!confirmed_ && !bootAsked_) {
            bootAsked_ = true;
            return {Event::BootModeFound, {}, false};
        }
        return {};
    case Kind::Read:
        if (reading) {
            active_ = true;
            return {};
        }
        if (!active_)
            return {}; // not started yet; the stall rule ends a read that never starts
        // Completion is checked before the failure causes, so a read that reached the end succeeds
        // even when the SD or ETM bits have changed since.
        if (lastProgress_ >= CommCycle::readCompleteProgress) {
            kind_ = Kind::None; // the cycle tells the success
            return {};
        }
        if (!sdReady)
            return fail(QStringLiteral("Flash read failed: SD card error. "
                                       "Read again once the card is ready."),
                        false);
        if (!etm)
            return fail(QStringLiteral("Flash read failed: the ETM was disconnected. "
                                       "Read again once it is connected."),
                        false);
        return fail(QStringLiteral("Flash read failed: the cable stopped it before the end. "
                                   "Read again."),
                    false);
    case Kind::Write:
        // An SD error ends a write even before the ETM has entered the boot loader, and it asks to
        // leave programming mode.
        if (!sdReady)
            return fail(QStringLiteral("Flash write failed: SD card error. The ETM holds an "
                                       "incomplete image: write it again once the card is ready."),
                        true);
        if (boot) {
            active_ = true;
            return {};
        }
        if (!active_)
            return {};
        if (!etm)
            return fail(QStringLiteral("Flash write failed: the ETM was disconnected. The ETM "
                                       "holds an incomplete image: write it again once it is "
                                       "connected."),
                        true);
        // The ETM has left programming mode by itself, so leaving it is not requested.
        return fail(QStringLiteral("Flash write failed: the ETM left programming mode before "
                                   "the end. It holds an incomplete image: write it again."),
                    false);
    }
    return {};
}

void FlashJob::progressSeen(int value, Clock now)
{
    // A repeated value keeps the old time, so progress stuck on one value for 20 s still trips the
    // stall rule.
    if (value != lastProgress_) {
        lastProgress_ = value;
        lastChange_ = now;
    }
}

void FlashJob::writeSucceeded()
{
    // confirmed_ stays set until a status shows the ETM out of the boot loader, so the boot mode
    // that remains after the write is not reported.
    kind_ = Kind::None;
    kept_.reset();
    interrupted_.reset();
}

FlashJob::Outcome FlashJob::cableLost()
{
    // Clearing the flag lets a boot loader found after reconnection be reported again.
    bootAsked_ = false;
    switch (kind_) {
    case Kind::Read:
        return fail(QStringLiteral("Flash read failed: the cable was disconnected. "
                                   "Read again once it is connected."),
                    false);
    case Kind::Write:
        confirmed_ = false;
        return fail(QStringLiteral("Flash write failed: the cable was disconnected. The ETM "
                                   "holds an incomplete image: write it again once the cable "
                                   "is connected."),
                    false);
    case Kind::None:
        break;
    }
    return {};
}

FlashJob::Outcome FlashJob::tick(Clock now)
{
    // Example: a job started at 1000 ms with no progress change fails at the tick at 21000 ms,
    // because 20000 is not below stallLimit.
    if (kind_ == Kind::None || now - lastChange_ < stallLimit)
        return {};
    if (kind_ == Kind::Read)
        return fail(QStringLiteral(QT_TRANSLATE_NOOP(
                        "Message", "Flash read failed: no progress for 20 s. Read again.")),
                    false);
    return fail(QStringLiteral("Flash write failed: no progress for 20 s. The ETM may hold an "
                               "incomplete image: write it again."),
                true);
}

std::optional<quint16> FlashJob::takeKeptSelection(quint16 fileCount)
{
    // An index of 0 or one above the count returns nothing and stays kept for a later call: kept 7
    // with 5 files gives nothing.
    if (!kept_ || *kept_ == 0 || *kept_ > fileCount)
        return std::nullopt;
    const quint16 index = *kept_;
    kept_.reset();
    return index;
}

FlashJob::Outcome FlashJob::fail(const QString &cause, bool leaveProgramming)
{
    // The index of a failed write is kept both for reselection and for bootModeText's choice of
    // text.
    if (kind_ == Kind::Write) {
        kept_ = writeIndex_;
        interrupted_ = writeIndex_;
        // Once it has left programming mode, the ETM must not be written
        // without a new confirmation.
        confirmed_ = false;
    }
    kind_ = Kind::None;
    // Programming mode is being left: the boot loader still shown until then
    // is no write to ask about.
    if (leaveProgramming)
        bootAsked_ = true;
    return {Event::Failed, cause, leaveProgramming};
}

} // namespace flash
} // namespace valvora
