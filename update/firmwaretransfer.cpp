#include "firmwaretransfer.h"

#include "commands.h"

#include <QIODevice>

#include <algorithm>
#include <utility>

namespace {
const QString sizeErrorText = QStringLiteral("Update error ! (0x02)");
const QString headerErrorText = QStringLiteral("Update error ! (0x03)");
const QString successText = QStringLiteral("Update Successful !");
} // namespace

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
    closeWatch = QObject::connect(file, &QIODevice::aboutToClose, [this] { detach(); });
    file->seek(0);
    state_ = askFactors;
}

void FirmwareTransfer::detach()
{
    QObject::disconnect(closeWatch);
    file = nullptr;
    state_ = finished;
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
            act.showMessage(sizeErrorText);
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
            state_ = finished;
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
            act.showMessage(headerErrorText);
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
        break;

    case layOutBlock:
        prepareBlock();
        break;

    case sendBlock:
        in.blockStatus = noAnswer;
        act.sendRequest(Cmd::updateBlockRequest,
                        QByteArray(reinterpret_cast<const char *>(block.data()), blockSize));
        state_ = awaitBlockAnswer;
        break;

    case awaitBlockAnswer:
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
        break;

    default:
        break;
    }
}

// The next block: the next 64 body bytes, or, once the body is used up inside
// an open page, the last block's body again under the next block index until
// the cable closes the page. A used-up body with no page open is the end.
void FirmwareTransfer::prepareBlock()
{
    // Only the bytes whose size was checked go out. A file cut short since
    // then has ended early: what went out is no whole firmware, so no success.
    const qint64 unread = std::min(file->bytesAvailable(), qint64(updateFileSize_) - file->pos());
    if (unread <= 0 && file->pos() < updateFileSize_) {
        state_ = finished;
        return;
    }
    if (unread <= 0 && updateBlockIndex_ == 0) {
        act.enableUpdateButton(false);
        act.showMessage(successText);
        act.setInterval(checkInterval);
        state_ = finished;
        return;
    }
    if (unread > 0) {
        quint8 *body = block.data() + 3;
        const qint64 got = file->read(reinterpret_cast<char *>(body), blockBodySize);
        if (got <= 0) {
            // Never send made-up body bytes in place of the file's.
            state_ = finished;
            return;
        }
        // A short last block is zero-filled rather than carrying older bytes.
        std::fill(body + got, body + blockBodySize, quint8(0));
    }
    block[0] = quint8(updatePageIndex_ & 0xFF);
    block[1] = quint8(updatePageIndex_ >> 8);
    block[2] = quint8(updateBlockIndex_ & 0xFF);
    state_ = sendBlock;
}
