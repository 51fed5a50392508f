#pragma once

#include <QByteArray>
#include <QMetaObject>
#include <QString>
#include <QtGlobal>

#include <array>
#include <chrono>
#include <functional>

class QIODevice;

namespace valvora
{

// What the transfer does to the world. The main window fills these in; tests
// record them.
struct TransferActions {
    std::function<void(quint8 cmd, const QByteArray &data)> sendRequest;
    std::function<void(std::chrono::milliseconds)> setInterval;
    std::function<void(int)> setProgressMax;
    std::function<void(int)> setProgress;
    std::function<void(const QString &)> showMessage;
    std::function<void(bool)> enableUpdateButton;
    // The body is on its way (true) or no longer (false): the dialog keeps
    // the file and the user's Exit guarded meanwhile.
    std::function<void(bool)> sendingBody;
    // The transfer ended other than by success and other than by one of the
    // cable's own error codes: the text says so, why, and what to do.
    std::function<void(const QString &)> interrupted;
    // The body's transfer ended, by success or as interrupted, with the text
    // the user was told. Optional.
    std::function<void(bool succeeded, const QString &text)> bodyEnded;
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
// the next is sent. One state step per call of step(); the caller's timer
// runs at the interval the transfer asks for. During the body the next block
// is read ahead, and blockAnswered() lets it leave as soon as the answer that
// allows it is in, rather than on later ticks.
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

    // Why a transfer ended early.
    enum class Stop { fileClosed, fileChanged, fileUnreadable, linkLost };
    static QString interruptionText(Stop why);

    FirmwareTransfer(TransferInputs inputs, TransferActions actions);
    ~FirmwareTransfer();
    FirmwareTransfer(const FirmwareTransfer &) = delete;
    FirmwareTransfer &operator=(const FirmwareTransfer &) = delete;

    // Starts over at askFactors with `file`, read from its beginning. The
    // transfer stops for good (finished, nothing more sent) when the file is
    // closed under it, and says so: a half-sent body must never end as a
    // success.
    void restart(QIODevice *file);
    void step();
    // The block answer has just been stored: acts on it at once, and sends
    // the next block (or the same one again) without waiting for a tick.
    void blockAnswered();
    // Ends a running transfer for `why` and says so; nothing when none runs.
    void stop(Stop why);

    bool running() const { return state_ != finished; }
    bool sendingBody() const;

    int state() const { return state_; }
    qint32 updateFileSize() const { return updateFileSize_; }
    quint16 updatePageIndex() const { return updatePageIndex_; }
    quint16 updateBlockIndex() const { return updateBlockIndex_; }

  private:
    void detach();
    void end(Stop why);
    void prepareBlock();
    void sendCurrentBlock();
    void takeBlockAnswer();
    void readAhead();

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
    // The body bytes of the block after the one on the line, read while the
    // cable takes that one.
    enum class Ahead { empty, body, used, shrunk, unreadable };
    Ahead ahead = Ahead::empty;
    std::array<quint8, blockBodySize> aheadBody{};
    int aheadSize = 0;
};

} // namespace valvora
