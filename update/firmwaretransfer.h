#pragma once

#include <QByteArray>
#include <QMetaObject>
#include <QString>
#include <QtGlobal>

#include <array>
#include <chrono>
#include <functional>

class QIODevice;

// What the transfer does to the world. The main window fills these in; tests
// record them.
struct TransferActions {
    std::function<void(quint8 cmd, const QByteArray &data)> sendRequest;
    std::function<void(std::chrono::milliseconds)> setInterval;
    std::function<void(int)> setProgressMax;
    std::function<void(int)> setProgress;
    std::function<void(const QString &)> showMessage;
    std::function<void(bool)> enableUpdateButton;
};

// The cable's answers and the user's Update press, where the reply handlers
// and the dialog's signal leave them. The transfer resets them before each
// question it asks.
struct TransferInputs {
    quint16 &factor1;
    quint16 &factor2;
    qint16 &headerStatus;
    qint16 &blockStatus;
    quint8 &startRequested;
};

// Hands an update file to the cable: size factors, the 8-byte header, then
// the body in 64-byte blocks grouped into pages, each block answered before
// the next is read. One state step per call of step(); the caller's timer
// runs at the interval the transfer asks for.
class FirmwareTransfer
{
public:
    enum State : int {
        askFactors = 0,
        checkSize = 1,
        sendHeader = 10,
        awaitHeaderAnswer = 11,
        awaitStart = 12,
        beginBody = 18,
        layOutBlock = 19,
        sendBlock = 20,
        awaitBlockAnswer = 21,
        finished = 100,
    };

    // Reply values the transfer looks for.
    static constexpr qint16 noAnswer = 255;
    static constexpr qint16 headerRejected = 0;
    static constexpr qint16 blockAgain = 0x00;
    static constexpr qint16 pageComplete = 0x01;
    static constexpr qint16 blockTaken = 0x10;

    static constexpr int headerSize = 8;
    static constexpr int blockBodySize = 64;
    static constexpr int blockSize = 3 + blockBodySize; // page LE, block, body
    static constexpr int pageSize = 256;                // as the progress bar counts

    static constexpr std::chrono::milliseconds checkInterval{100};
    static constexpr std::chrono::milliseconds blockInterval{5};

    FirmwareTransfer(TransferInputs inputs, TransferActions actions);
    ~FirmwareTransfer();
    FirmwareTransfer(const FirmwareTransfer &) = delete;
    FirmwareTransfer &operator=(const FirmwareTransfer &) = delete;

    // Starts over at askFactors with `file`, read from its beginning. The
    // transfer stops for good (finished, nothing more sent) when the file is
    // closed under it: a half-sent body must never end as a success.
    void restart(QIODevice *file);
    void step();

    int state() const { return state_; }
    qint32 updateFileSize() const { return updateFileSize_; }
    quint16 updatePageIndex() const { return updatePageIndex_; }
    quint16 updateBlockIndex() const { return updateBlockIndex_; }

private:
    void detach();
    void prepareBlock();

    TransferInputs in;
    TransferActions act;
    QIODevice *file = nullptr;
    QMetaObject::Connection closeWatch;
    int state_ = finished;
    qint32 updateFileSize_ = 0;
    quint16 updatePageIndex_ = 0;
    quint16 updateBlockIndex_ = 0;
    // The block as it goes out; kept whole so a block asked for again is
    // sent byte for byte as before, and padding frames reuse its body.
    std::array<quint8, blockSize> block{};
};
