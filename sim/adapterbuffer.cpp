/*
 * Models an adapter that holds incoming bytes and passes them on in bursts. receive stamps each
 * byte with its arrival time, release hands out the bytes due by nowMs, and nextReleaseMs tells
 * when the next burst falls due. With no timer, bytes pass as soon as they arrive; otherwise a
 * full packet leaves once its last byte is in, and a shorter remainder waits for the timer counted
 * from its first byte.
 */
#include "adapterbuffer.h"

#include <algorithm>

namespace valvora::sim
{

void AdapterBuffer::receive(const QByteArray &bytes, double firstMs, double byteMs)
{
    held_.append(bytes);
    // Bytes are spaced evenly: firstMs 10 and byteMs 0.5 give 10, 10.5, 11.
    for (int i = 0; i < bytes.size(); ++i)
        arrivedMs_.append(firstMs + i * byteMs);
}

QByteArray AdapterBuffer::release(double nowMs)
{
    if (timerMs_ <= 0)
        return take(int(std::upper_bound(arrivedMs_.cbegin(), arrivedMs_.cend(), nowMs) -
                        arrivedMs_.cbegin()));
    QByteArray out;
    while (!held_.isEmpty()) {
        if (held_.size() >= packetBytes && arrivedMs_[packetBytes - 1] <= nowMs) {
            out.append(take(packetBytes));
            continue;
        }
        const double timeoutMs = arrivedMs_.first() + timerMs_;
        if (timeoutMs > nowMs)
            break;
        // The timer sends what had come by its end, up to a full packet.
        const int upTo = int(std::upper_bound(arrivedMs_.cbegin(), arrivedMs_.cend(), timeoutMs) -
                             arrivedMs_.cbegin());
        out.append(take(std::min(upTo, int(packetBytes))));
    }
    return out;
}

double AdapterBuffer::nextReleaseMs() const
{
    if (held_.isEmpty())
        return -1;
    if (timerMs_ <= 0)
        return arrivedMs_.first();
    const double timeoutMs = arrivedMs_.first() + timerMs_;
    if (held_.size() >= packetBytes)
        return std::min(timeoutMs, arrivedMs_[packetBytes - 1]);
    return timeoutMs;
}

void AdapterBuffer::clear()
{
    held_.clear();
    arrivedMs_.clear();
}

QByteArray AdapterBuffer::take(int count)
{
    const QByteArray out = held_.left(count);
    // held_ and arrivedMs_ are trimmed together so that each stamp stays paired with its byte.
    held_.remove(0, count);
    arrivedMs_.remove(0, count);
    return out;
}

} // namespace valvora::sim
