#pragma once

#include "composedline.h"

#include <QString>
#include <QtGlobal>

#include <chrono>
#include <optional>

namespace valvora
{
namespace flash
{

// Follows one flash read or write from the user's start to its end, so that
// every end is told: the cable's status and progress are the only signs, and
// a job that stops showing them has failed. It also keeps the ETM from being
// written unasked: a write is started only when the user confirmed one in
// this run, and an ETM found in the boot loader otherwise is reported.
class FlashJob
{
  public:
    using Clock = std::chrono::milliseconds; // a monotonic time, from any origin

    // Longer than any healthy step of a read or write.
    static constexpr Clock stallLimit{20000};

    enum class Kind { None, Read, Write };
    enum class Event {
        None,
        BootModeFound, // the ETM is in its boot loader, no write of ours runs
        Failed,        // `line` says why; the bar goes back to 0
    };
    struct Outcome {
        Event event = Event::None;
        QString line;
        // Leave programming mode (0x40 with 0): the ETM is left in its boot
        // loader with an incomplete image, and should run again.
        bool leaveProgramming = false;
    };

    static const QString noEtmLine;
    static const QString bootModeCancelledLine;
    // The text of the box that reports an ETM found in boot mode; `file`
    // names the image that OK writes, `records` its lines. `interruptedHere`:
    // it is the image of a write this run started and lost; otherwise the
    // program cannot know which image was being written, and says so.
    // In English as it stands, and in the user's language as shown().
    static ComposedLine bootModeText(const ComposedLine &file, const QString &records,
                                     bool interruptedHere);

    // The user started a read or a write; `etmAnswers` as the status shows
    // it. Returns a line to show, or an empty one.
    QString readStarted(Clock now, bool etmAnswers);
    void readCancelled() { kind_ = Kind::None; }
    QString writeConfirmed(Clock now, bool etmAnswers, quint16 fileIndex);
    // The user's answer to the boot-mode box.
    void bootModeAnswered(bool write, Clock now, quint16 fileIndex);

    // No writeStart without a write that the user confirmed in this run.
    bool writeStartAllowed() const { return confirmed_; }

    Outcome statusSeen(qint16 status, Clock now);
    void progressSeen(int value, Clock now);
    void writeSucceeded();
    Outcome cableLost();
    // The stall rule, at any time.
    Outcome tick(Clock now);

    // The image of an interrupted write, to select again once the file count
    // is known; given once.
    std::optional<quint16> takeKeptSelection(quint16 fileCount);

    // The image file of a write this run started that did not end, until
    // a write succeeds or another is confirmed.
    std::optional<quint16> interruptedWrite() const { return interrupted_; }

    Kind kind() const { return kind_; }

  private:
    void start(Kind kind, Clock now);
    Outcome fail(const QString &cause, bool leaveProgramming);

    Kind kind_ = Kind::None;
    bool confirmed_ = false;
    bool bootAsked_ = false;
    bool active_ = false; // the cable has shown the job running
    int lastProgress_ = -1;
    Clock lastChange_{0};
    quint16 writeIndex_ = 0;
    std::optional<quint16> kept_;
    std::optional<quint16> interrupted_;
};

} // namespace flash
} // namespace valvora
