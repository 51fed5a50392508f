#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <array>
#include <functional>

namespace valvora
{

// Lead bytes: the PC's requests start with 0xE0, the cable's replies with 0x06.
constexpr quint8 requestLead = 0xE0;
constexpr quint8 replyLead = 0x06;
// A frame never carries more data bytes than the packet buffer holds.
constexpr int maxFrameData = 128;
// Lead byte, code and length before the data, checksum after it.
constexpr int frameOverhead = 4;

// The one buffer through which requests are built and replies are read.
struct Packet {
    quint8 cmd = 0;
    quint8 len = 0;
    std::array<quint8, maxFrameData> data{};
};

// Two's complement of the 8-bit sum, so that a whole frame sums to 0.
quint8 frameChecksum(const char *bytes, int count);

// Builds a complete frame; `len` is clamped to maxFrameData.
QByteArray encodeFrame(quint8 lead, quint8 cmd, const quint8 *data, int len);
inline QByteArray encodeFrame(quint8 lead, const Packet &p)
{
    return encodeFrame(lead, p.cmd, p.data.data(), p.len);
}

// Cuts frames with one lead byte out of a byte stream. Bytes before a lead
// byte are noise; an unfinished frame waits at the head for the next feed. A
// candidate whose checksum fails gives up only its lead byte, so a lead byte
// in noise cannot swallow the good frame after it.
class FrameReader
{
  public:
    explicit FrameReader(quint8 lead = replyLead) : lead_(lead) {}

    // Appends `bytes` and, for each good frame, fills `packet` with it and
    // calls `onFrame` before the next frame is cut. As soon as a candidate
    // frame's code and length are buffered they are in `packet`, also when
    // the frame later proves incomplete or bad.
    void feed(const QByteArray &bytes, Packet &packet, const std::function<void()> &onFrame);

    const QByteArray &pending() const { return buffer_; }
    bool isEmpty() const { return buffer_.isEmpty(); }

  private:
    quint8 lead_;
    QByteArray buffer_;
};

} // namespace valvora
