#include "frame.h"

#include <algorithm>
#include <cstring>

namespace valvora
{

quint8 frameChecksum(const char *bytes, int count)
{
    quint8 sum = 0;
    for (int i = 0; i < count; ++i)
        sum = quint8(sum + quint8(bytes[i]));
    return quint8(-sum);
}

QByteArray encodeFrame(quint8 lead, quint8 cmd, const quint8 *data, int len)
{
    len = std::clamp(len, 0, maxFrameData);
    QByteArray frame;
    frame.reserve(len + frameOverhead);
    frame.append(char(lead));
    frame.append(char(cmd));
    frame.append(char(len));
    frame.append(reinterpret_cast<const char *>(data), len);
    frame.append(char(frameChecksum(frame.constData(), frame.size())));
    return frame;
}

void FrameReader::feed(const QByteArray &bytes, Packet &packet,
                       const std::function<void()> &onFrame)
{
    buffer_.append(bytes);
    // Consumed bytes are cut off once at the end: removing them from the
    // front frame by frame would make a long burst quadratic.
    int pos = 0;
    const int size = buffer_.size();
    const char *buf = buffer_.constData();
    while (pos < size) {
        const char *lead = static_cast<const char *>(memchr(buf + pos, char(lead_), size - pos));
        if (!lead) {
            pos = size;
            break;
        }
        pos = int(lead - buf);
        if (size - pos < 3)
            break;
        const quint8 len = quint8(buf[pos + 2]);
        if (len > maxFrameData) {
            // Cannot be a frame of ours: skip the lead byte and look again.
            ++pos;
            continue;
        }
        packet.cmd = quint8(buf[pos + 1]);
        packet.len = len;
        const int frameSize = len + frameOverhead;
        if (size - pos < frameSize)
            break;
        std::copy_n(reinterpret_cast<const quint8 *>(buf + pos + 3), len, packet.data.begin());
        const bool good =
            frameChecksum(buf + pos, frameSize - 1) == quint8(buf[pos + frameSize - 1]);
        if (!good) {
            // A lead byte in noise or in a damaged frame: look again from the
            // next byte, or the good frame that follows would be swallowed.
            ++pos;
            continue;
        }
        onFrame();
        // onFrame must not feed this reader again, so buf and size stay valid.
        pos += frameSize;
    }
    buffer_.remove(0, pos);
}

} // namespace valvora
