/*
 * Makes the flash-write decisions that need no widgets: whether a progress reply ends a write, and
 * whether an image's hardware, or a finished write's identification, matches the ETM. It also
 * holds the texts for each outcome. Retries counts view passes for a request that may go
 * unanswered. FileInfoWatch and BootImageWait each own one. FileInfoWatch also keeps the last card
 * state and file count, so that a change of either discards the records shown.
 */
#include "flashrules.h"

#include "flashprogramming.h"
#include "statusbyte.h"

namespace valvora
{
namespace flash
{

WriteProgress writeProgressReply(int length, quint16 reported)
{
    // A reply of another length gives no value and does not end the write. With a two-byte reply,
    // 224 gives value 224 with ended true, and 223 gives ended false.
    if (length != CmdLen::progressReply)
        return {};
    return {int(reported), reported == writeProgressDone};
}

const QString writeNeedsFileInfoText =
    QStringLiteral("The selected image file's information has not been read yet: "
                   "no write was started.");

std::optional<ComposedLine> imageMismatchText(const QString &imageHardware,
                                              const QString &etmHardware)
{
    // An empty string counts as unknown, so no box is asked. The strings are compared exactly, so
    // two numbers that differ only in their suffix still raise the box.
    if (imageHardware.isEmpty() || etmHardware.isEmpty() || imageHardware == etmHardware)
        return std::nullopt;
    return ComposedLine{
        QT_TRANSLATE_NOOP("Message",
                          "The selected image was read from an ETM of hardware part number %1, "
                          "but this ETM is hardware part number %2.\n\n"
                          "Software made for other hardware can leave the ETM unable to start, "
                          "or make it drive the throttle plate wrongly; the module may then have "
                          "to be replaced.\n\n"
                          "OK writes this image all the same. Cancel writes nothing."),
        {imageHardware, etmHardware}};
}

namespace
{
// The part number and suffix, without the start address.
QString partOnly(const QString &software)
{
    // Keeps everything before the first run of four spaces. A string without such a run is
    // returned whole.
    return software.section(QStringLiteral("    "), 0, 0);
}

QVariant identificationLines(const Identification &id)
{
    return QVariant::fromValue(ComposedLine{
        QT_TRANSLATE_NOOP("Message",
                          "Hardware: %1\nDiagnostic software: %2\nSoftware 1: %3\nSoftware 2: %4"),
        {id.hardware, id.diagSoftware, id.software1, id.software2}});
}
} // namespace

std::optional<ComposedLine> writeVerifiedLine(const Identification &etm,
                                              const Identification &image)
{
    // All four fields are compared, so a differing hardware or diagnostic part also gives no line,
    // even though the line names only SW1 and SW2.
    if (!(etm == image))
        return std::nullopt;
    return ComposedLine{QT_TRANSLATE_NOOP("Message", "Write verified: the ETM reports the image's "
                                                     "software (SW1 %1, SW2 %2)."),
                        {partOnly(image.software1), partOnly(image.software2)}};
}

ComposedLine writeMismatchText(const Identification &etm, const Identification &image)
{
    return {QT_TRANSLATE_NOOP("Message",
                              "The write has ended, but the ETM does not report the image's "
                              "software.\n\nThe ETM reports:\n%1\n\nThe image holds:\n%2\n\n"
                              "Write the image again. If this persists, the SD card or the image "
                              "file may be damaged."),
            {identificationLines(etm), identificationLines(image)}};
}

const QString writeUnverifiedLine = QStringLiteral(
    QT_TRANSLATE_NOOP("Message", "The write could not be verified: the ETM did not answer in "
                                 "normal mode within 20 s of the write's end."));

const QString writeRecordsMissingLine = QStringLiteral(QT_TRANSLATE_NOOP(
    "Message", "The write could not be verified: not all of the image's records were read."));

const QString FileInfoWatch::unreadableText = QStringLiteral(
    QT_TRANSLATE_NOOP("Message", "The information of this image file could not be read."));

void Retries::asked()
{
    // The first send counts as one ask, so maxAsks includes it.
    running_ = true;
    asks_ = 1;
    passes_ = 0;
}

// With four passes per ask and four asks, passes 4, 8 and 12 return AskAgain and pass 16 returns
// GiveUp. After that, or after stop, every pass returns Wait until asked() is called again.
Retries::Pass Retries::pass()
{
    if (!running_)
        return Pass::Wait;
    if (++passes_ < passesPerAsk_)
        return Pass::Wait;
    passes_ = 0;
    if (asks_ < maxAsks_) {
        ++asks_;
        return Pass::AskAgain;
    }
    running_ = false;
    return Pass::GiveUp;
}

void FileInfoWatch::asked(quint16 index)
{
    // Index 0 means no file is selected, so nothing is retried. Clearing shown_ keeps recordsShown
    // false until a record of the new request arrives.
    index_ = index;
    shown_ = false;
    if (index != 0)
        retries_.asked();
    else
        retries_.stop();
}

void FileInfoWatch::recordArrived()
{
    if (index_ == 0)
        return; // a late answer to a request made before the card changed
    shown_ = true;
    retries_.stop();
}

bool FileInfoWatch::statusSeen(qint16 cableStatus)
{
    // Only the SD-card bits are kept, so a change in any other status bit is not a change of card.
    const int state = cableStatus & StatusBit::sdCardMask;
    // With no stored state, the status is only recorded and reports no change.
    const bool changed = cardState_ && *cardState_ != state;
    cardState_ = state;
    if (changed)
        forget();
    return changed;
}

bool FileInfoWatch::countSeen(quint16 count)
{
    // As with the status, the first count after construction or a link change only sets the
    // baseline.
    const bool changed = count_ && *count_ != count;
    count_ = count;
    if (changed)
        forget();
    return changed;
}

void FileInfoWatch::linkChanged()
{
    // Resetting both optionals makes the next status and count a new baseline rather than a
    // change.
    forget();
    cardState_.reset();
    count_.reset();
}

void FileInfoWatch::forget()
{
    // The card state and count are left as they are, so the value that caused the change becomes
    // the new reference.
    index_ = 0;
    shown_ = false;
    retries_.stop();
}

const QString BootImageWait::unreadableLine =
    QStringLiteral("The ETM is in programming mode with an incomplete image, and the information "
                   "of the image file to write could not be read: nothing was written. Check the "
                   "SD card and the cable, then choose the image and press WRITE Flash.");
const QString BootImageWait::noImageLine =
    QStringLiteral("The ETM is in programming mode with an incomplete image, and the SD card holds "
                   "no image file: nothing was written. Put the image on the card, then choose "
                   "it and press WRITE Flash.");

} // namespace flash
} // namespace valvora
