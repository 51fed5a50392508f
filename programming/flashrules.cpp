#include "flashrules.h"

#include "flashprogramming.h"

namespace valvora {
namespace flash {

WriteProgress writeProgressReply(int length, quint16 reported)
{
    if (length != CmdLen::progressReply)
        return {};
    return {int(reported), reported == writeProgressDone};
}

const QString writeNeedsFileInfoText =
    QStringLiteral("The selected image file's information has not been read yet: "
                   "no write was started.");

const QString FileInfoWatch::unreadableText =
    QStringLiteral("The information of this image file could not be read.");

void FileInfoWatch::asked(quint16 index)
{
    index_ = index;
    shown_ = false;
    gaveUp_ = false;
    asks_ = 1;
    passes_ = 0;
}

FileInfoWatch::Pass FileInfoWatch::pass()
{
    if (index_ == 0 || shown_ || gaveUp_)
        return Pass::Wait;
    if (++passes_ < passesPerAsk)
        return Pass::Wait;
    passes_ = 0;
    if (asks_ < maxAsks) {
        ++asks_;
        return Pass::AskAgain;
    }
    gaveUp_ = true;
    return Pass::GiveUp;
}

} // namespace flash
} // namespace valvora
