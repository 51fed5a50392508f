#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace valvora {
namespace flash {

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

// Follows the information of the selected image file. The request for a new
// selection can go unanswered (a reply lost on the line, a busy card): it is
// asked again every few view passes, a few times, and then the box says the
// information could not be read. A new selection starts it over.
class FileInfoWatch
{
public:
    static constexpr int passesPerAsk = 4;
    static constexpr int maxAsks = 4;
    enum class Pass { Wait, AskAgain, GiveUp };

    static const QString unreadableText;

    // The records of file `index` (from 1) have been asked for.
    void asked(quint16 index);
    // A record of the file asked for has come.
    void recordArrived() { shown_ = true; }
    // One view pass with the selection unchanged.
    Pass pass();
    // True once a record of file `index` has been shown.
    bool recordsShown(quint16 index) const { return index != 0 && index == index_ && shown_; }

private:
    quint16 index_ = 0;
    bool shown_ = false;
    bool gaveUp_ = false;
    int asks_ = 0;
    int passes_ = 0;
};

} // namespace flash
} // namespace valvora
