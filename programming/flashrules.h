#pragma once

#include "composedline.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace valvora
{
namespace flash
{

// What one write-progress reply (0x43) does to the write the bar follows.
struct WriteProgress {
    std::optional<int> value; // the bar's new value, when the reply carries one
    bool ended = false;       // the write has ended with success
};

// Only a two-byte reply carries progress, and only progress reported at the
// end value ends the write: a bar left at that value by an earlier job, or a
// reply of another length, ends nothing.
WriteProgress writeProgressReply(int length, quint16 reported);

// Said in the information box when WRITE Flash is pressed before the selected
// file's records are shown: the cable writes the file last asked about, and
// the user must see which one that is.
extern const QString writeNeedsFileInfoText;

// What an ETM reports about its software, or an image's records hold, in
// the identification's words: part numbers with their suffixes, each
// software with its start address.
struct Identification {
    QString hardware;
    QString diagSoftware;
    QString software1;
    QString software2;
    bool operator==(const Identification &o) const
    {
        return hardware == o.hardware && diagSoftware == o.diagSoftware &&
               software1 == o.software1 && software2 == o.software2;
    }
};

// After a finished write the ETM identifies again: the line that proves the
// write when it reports the image's records, else nothing.
std::optional<ComposedLine> writeVerifiedLine(const Identification &etm,
                                              const Identification &image);
// The box when it reports other ones.
ComposedLine writeMismatchText(const Identification &etm, const Identification &image);
extern const QString writeUnverifiedLine;
// Records of the image lost on the line leave nothing to compare with.
extern const QString writeRecordsMissingLine;

// The text of the box asked before writing an image read from other
// hardware than the ETM's; nothing when the hardware part numbers (with their
// suffixes) are equal, or when either is not known.
std::optional<ComposedLine> imageMismatchText(const QString &imageHardware,
                                              const QString &etmHardware);

// A request that may go unanswered, asked again every few passes, a few
// times, and then given up.
class Retries
{
  public:
    enum class Pass { Wait, AskAgain, GiveUp };
    Retries(int passesPerAsk, int maxAsks) : passesPerAsk_(passesPerAsk), maxAsks_(maxAsks) {}

    // The request has gone out for the first time.
    void asked();
    // Stop asking: answered, or no longer wanted.
    void stop() { running_ = false; }
    // One pass without the answer.
    Pass pass();
    // Asked, and neither answered nor given up yet.
    bool running() const { return running_; }

  private:
    int passesPerAsk_;
    int maxAsks_;
    bool running_ = false;
    int asks_ = 0;
    int passes_ = 0;
};

// Follows the information of the selected image file. The request for a new
// selection can go unanswered (a reply lost on the line, a busy card): it is
// asked again every few view passes, a few times, and then the box says the
// information could not be read. A new selection starts it over, and so does
// a change of the card or the link: records read before it may belong to
// another card, even under the same file number.
class FileInfoWatch
{
  public:
    static constexpr int passesPerAsk = 4;
    static constexpr int maxAsks = 4;
    using Pass = Retries::Pass;

    static const QString unreadableText;

    // The records of file `index` (from 1) have been asked for.
    void asked(quint16 index);
    // A record of the file asked for has come.
    void recordArrived();
    // One view pass with the selection unchanged.
    Pass pass() { return retries_.pass(); }
    // True once a record of file `index` has been shown.
    bool recordsShown(quint16 index) const { return index != 0 && index == index_ && shown_; }

    // Each returns true when the card has changed: nothing shown counts any
    // more, and the records must be asked for afresh. The first status or
    // count after a change of the link is no change of the card.
    bool statusSeen(qint16 cableStatus);
    bool countSeen(quint16 count);
    // The cable was lost or is being searched for again.
    void linkChanged();

  private:
    void forget();

    quint16 index_ = 0;
    bool shown_ = false;
    Retries retries_{passesPerAsk, maxAsks};
    std::optional<int> cardState_;
    std::optional<quint16> count_;
};

// While an ETM found in boot mode waits for the box that names the image OK
// would write: the count and then the image's records are asked again every
// few boot-mode ticks, a few times, and then given up. The box never opens
// without them, since OK writes that image.
class BootImageWait
{
  public:
    static constexpr int ticksPerAsk = 4;
    static constexpr int maxAsks = 4;
    using Tick = Retries::Pass;

    void start() { retries_.asked(); }
    void stop() { retries_.stop(); }
    Tick tick() { return retries_.pass(); }
    // The box waits for the image's records.
    bool waiting() const { return retries_.running(); }

    // The user is told in the information box and programming mode is left.
    static const QString unreadableLine;
    static const QString noImageLine;

  private:
    Retries retries_{ticksPerAsk, maxAsks};
};

} // namespace flash
} // namespace valvora
