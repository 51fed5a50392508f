#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace valvora::sim
{

// The 8-byte header of a cable firmware update file (docs/update-format.md).
struct UpdateHeader {
    static constexpr int size = 8;
    static constexpr quint8 magic = 0x56; // 'V'
    // Largest body whose length the header can state.
    static constexpr quint32 maxBodyLength = 0xFFFFFF;

    quint8 major = 1;
    quint8 minor = 0;
    quint32 bodyLength = 0;
    quint16 crc = 0; // over header bytes 0..5 and the body

    QByteArray bytes() const;
    QString version() const { return QStringLiteral("%1.%2").arg(major).arg(minor); }
    static std::optional<UpdateHeader> parse(const QByteArray &bytes);
};

// CRC-16/CCITT-FALSE: polynomial 0x1021, start 0xFFFF, no reflection.
quint16 crc16(const QByteArray &bytes, quint16 start = 0xFFFF);

// A complete update file for `payload`, version major.minor.
QByteArray makeUpdateFile(const QByteArray &payload, quint8 major, quint8 minor);
// The header of a whole, intact update file; nullopt for anything else.
std::optional<UpdateHeader> checkUpdateFile(const QByteArray &file);

// The cable's side of a firmware transfer: the header, then 64-byte blocks
// by page (4 blocks) and block index, in order. Pure; the caller keeps the
// finished firmware.
class FirmwareReceiver
{
  public:
    static constexpr int blockSize = 64;
    static constexpr int blocksPerPage = 4;
    static constexpr int blockRequestSize = 3 + blockSize;
    // Block answers.
    static constexpr quint8 sendAgain = 0x00;
    static constexpr quint8 pageComplete = 0x01;
    static constexpr quint8 blockTaken = 0x10;

    enum class State { Idle, WaitingHeader, Receiving, Done, Failed };

    // Test faults: ask again for every Nth block (0: never); reject every header.
    int reaskEvery = 0;
    bool rejectHeaders = false;

    void start(quint32 maxBodyLength);
    void stop() { t_ = {}; }

    // True when the header is accepted.
    bool takeHeader(const QByteArray &header);
    // The answer to a block request, or nothing for a block that was not
    // expected (wrong page or index, no transfer running).
    std::optional<quint8> takeBlock(const QByteArray &request);

    State state() const { return t_.state; }
    const UpdateHeader &header() const { return t_.header; }
    // The checked firmware once state() is Done.
    const QByteArray &firmware() const { return t_.body; }
    QString failure() const { return t_.failure; }
    quint32 received() const { return t_.received; }
    int reasked() const { return t_.reasked; }
    int mismatches() const { return t_.mismatches; }
    int unexpected() const { return t_.unexpected; }
    QString describe() const;

  private:
    void finish();

    struct Transfer {
        State state = State::Idle;
        quint32 maxBodyLength = 0;
        UpdateHeader header;
        QByteArray body;
        quint32 received = 0;
        int page = 0; // the block expected next
        int block = 0;
        int blocksSeen = 0;
        QByteArray askedAgain; // the block as first sent, while its repetition is due
        int lastPage = -1;
        int lastBlock = -1;
        quint8 lastAnswer = 0;
        int reasked = 0;
        int mismatches = 0;
        int unexpected = 0;
        QString failure;
    };
    Transfer t_;
};

} // namespace valvora::sim
