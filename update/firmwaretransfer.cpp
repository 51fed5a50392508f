#include "firmwaretransfer.h"

#include "commands.h"

#include <QCoreApplication>
#include <QIODevice>

#include <algorithm>
#include <utility>

namespace valvora
{

namespace
{
const char *const sizeErrorText = QT_TRANSLATE_NOOP("FirmwareTransfer", "Update error ! (0x02)");
const char *const headerErrorText = QT_TRANSLATE_NOOP("FirmwareTransfer", "Update error ! (0x03)");
const char *const successText = QT_TRANSLATE_NOOP("FirmwareTransfer", "Update Successful !");
} // namespace

QString FirmwareTransfer::interruptionText(Stop why)
{
    QString reason;
    switch (why) {
    case Stop::fileClosed:
        reason = QCoreApplication::translate("FirmwareTransfer", "the update file was closed");
        break;
    case Stop::fileChanged:
        reason = QCoreApplication::translate("FirmwareTransfer", "the update file changed");
        break;
    case Stop::fileUnreadable:
        reason =
            QCoreApplication::translate("FirmwareTransfer", "the update file could not be read");
        break;
    case Stop::linkLost:
        reason =
            QCoreApplication::translate("FirmwareTransfer", "the connection to the cable was lost");
        break;
    }
    // Three short lines: the dialog is 320 pixels wide and its label does
    // not wrap.
    return QCoreApplication::translate(
               "FirmwareTransfer",
               "The firmware update did not finish:\n%1.\nRun the update again.")
        .arg(reason);
}

FirmwareTransfer::FirmwareTransfer(TransferInputs inputs, TransferActions actions)
    : in(inputs), act(std::move(actions))
{
}

FirmwareTransfer::~FirmwareTransfer()
{
    QObject::disconnect(closeWatch);
}

void FirmwareTransfer::restart(QIODevice *newFile)
{
    detach();
    if (!newFile || !newFile->isOpen())
        return;
    file = newFile;
    closeWatch =
        QObject::connect(file, &QIODevice::aboutToClose, [this] { stop(Stop::fileClosed); });
    file->seek(0);
    ahead = Ahead::empty;
    state_ = askFactors;
}

void FirmwareTransfer::detach()
{
    QObject::disconnect(closeWatch);
    file = nullptr;
    const bool wasSending = sendingBody();
    state_ = finished;
    if (wasSending)
        act.sendingBody(false);
}

bool FirmwareTransfer::sendingBody() const
{
    return state_ >= beginBody && state_ <= awaitBlockAnswer;
}

void FirmwareTransfer::stop(Stop why)
{
    if (running())
        end(why);
}

// An end that is neither success nor one of the cable's error codes. What
// went out is no whole firmware, so it must never look like success.
void FirmwareTransfer::end(Stop why)
{
    const bool bodyStarted = sendingBody();
    detach();
    const QString text = interruptionText(why);
    act.interrupted(text);
    if (bodyStarted && act.bodyEnded)
        act.bodyEnded(false, text);
}

void FirmwareTransfer::step()
{
    switch (state_) {
    case askFactors:
        updateFileSize_ = qint32(std::min<qint64>(file->bytesAvailable(), INT32_MAX));
        in.factor1 = 0;
        in.factor2 = 0;
        act.sendRequest(Cmd::updateSizeRequest, {});
        state_ = checkSize;
        break;

    case checkSize:
        if (in.factor1 == 0 || in.factor2 == 0)
            break;
        // 64-bit: two 16-bit factors overflow an int.
        if (file->size() > qint64(in.factor1) * in.factor2 + headerSize) {
            act.showMessage(QCoreApplication::translate("FirmwareTransfer", sizeErrorText));
            state_ = finished;
        } else {
            state_ = sendHeader;
        }
        break;

    case sendHeader: {
        in.headerStatus = noAnswer;
        // A file shorter than the header leaves the missing bytes zero; the
        // cable judges the header.
        QByteArray header(headerSize, '\0');
        const qint64 got = file->read(header.data(), headerSize);
        if (got < 0) {
            end(Stop::fileUnreadable);
            break;
        }
        act.sendRequest(Cmd::updateHeaderRequest, header);
        state_ = awaitHeaderAnswer;
        break;
    }

    case awaitHeaderAnswer:
        if (in.headerStatus == noAnswer)
            break;
        if (in.headerStatus == headerRejected) {
            act.showMessage(QCoreApplication::translate("FirmwareTransfer", headerErrorText));
            state_ = finished;
            break;
        }
        act.enableUpdateButton(true);
        act.setProgressMax((updateFileSize_ - headerSize) / pageSize);
        in.startRequested = 0;
        state_ = awaitStart;
        break;

    case awaitStart:
        if (!in.startRequested)
            break;
        in.startRequested = 0;
        state_ = beginBody;
        break;

    case beginBody:
        updatePageIndex_ = 0;
        updateBlockIndex_ = 0;
        act.setInterval(blockInterval);
        state_ = layOutBlock;
        act.sendingBody(true);
        break;

    case layOutBlock:
        prepareBlock();
        break;

    case sendBlock:
        sendCurrentBlock();
        break;

    case awaitBlockAnswer:
        takeBlockAnswer();
        break;

    default:
        break;
    }
}

void FirmwareTransfer::blockAnswered()
{
    if (state_ != awaitBlockAnswer)
        return;
    takeBlockAnswer();
    if (state_ == layOutBlock)
        prepareBlock();
    if (state_ == sendBlock)
        sendCurrentBlock();
}

void FirmwareTransfer::sendCurrentBlock()
{
    in.blockStatus = noAnswer;
    act.sendRequest(Cmd::updateBlockRequest,
                    QByteArray(reinterpret_cast<const char *>(block.data()), blockSize));
    state_ = awaitBlockAnswer;
    // The next block's bytes are read while the cable takes this one.
    if (ahead == Ahead::empty)
        readAhead();
}

void FirmwareTransfer::takeBlockAnswer()
{
    switch (in.blockStatus) {
    case blockTaken:
        ++updateBlockIndex_;
        state_ = layOutBlock;
        break;
    case pageComplete:
        updateBlockIndex_ = 0;
        ++updatePageIndex_;
        act.setProgress(updatePageIndex_);
        state_ = layOutBlock;
        break;
    case blockAgain:
        state_ = sendBlock;
        break;
    default: // no answer yet, or a status the transfer does not know
        break;
    }
}

// The next block: the next 64 body bytes, or, once the body is used up inside
// an open page, the last block's body again under the next block index until
// the cable closes the page. A used-up body with no page open is the end.
void FirmwareTransfer::prepareBlock()
{
    if (ahead == Ahead::empty)
        readAhead();
    const Ahead next = ahead;
    ahead = Ahead::empty;
    switch (next) {
    case Ahead::shrunk:
        end(Stop::fileChanged);
        return;
    case Ahead::unreadable:
        end(Stop::fileUnreadable);
        return;
    case Ahead::used:
        if (updateBlockIndex_ == 0) {
            act.enableUpdateButton(false);
            act.showMessage(QCoreApplication::translate("FirmwareTransfer", successText));
            act.setInterval(checkInterval);
            detach();
            if (act.bodyEnded)
                act.bodyEnded(true, successText);
            return;
        }
        break; // a padding frame: the last block's body again
    case Ahead::body:
    case Ahead::empty: {
        quint8 *body = block.data() + 3;
        std::copy_n(aheadBody.data(), aheadSize, body);
        // A short last block is zero-filled rather than carrying older bytes.
        std::fill(body + aheadSize, body + blockBodySize, quint8(0));
        break;
    }
    }
    block[0] = quint8(updatePageIndex_ & 0xFF);
    block[1] = quint8(updatePageIndex_ >> 8);
    block[2] = quint8(updateBlockIndex_ & 0xFF);
    state_ = sendBlock;
}

void FirmwareTransfer::readAhead()
{
    // Only the bytes whose size was checked go out. A file cut short since
    // then has ended early: what went out is no whole firmware, so no success.
    const qint64 unread = std::min(file->bytesAvailable(), qint64(updateFileSize_) - file->pos());
    if (unread <= 0) {
        ahead = file->pos() < updateFileSize_ ? Ahead::shrunk : Ahead::used;
        return;
    }
    const qint64 got = file->read(reinterpret_cast<char *>(aheadBody.data()),
                                  std::min<qint64>(unread, blockBodySize));
    // Never send made-up body bytes in place of the file's.
    if (got <= 0) {
        ahead = Ahead::unreadable;
        return;
    }
    aheadSize = int(got);
    ahead = Ahead::body;
}

} // namespace valvora
