#include "framelog.h"

namespace valvora
{

FrameLog::FrameLog(int capacity) : capacity_(qMax(1, capacity)) {}

void FrameLog::add(Direction direction, const QByteArray &frame, qint64 when)
{
    // The ring grows to its capacity as frames come, so a session that ends
    // after a few frames (a fuzz run, a short test) makes no thousands of slots.
    if (int(ring.size()) < capacity_) {
        ring.push_back({when, direction, frame});
    } else {
        Entry &e = ring[std::size_t(next)];
        e.when = when;
        e.direction = direction;
        e.frame = frame;
    }
    next = (next + 1) % capacity_;
    count = qMin(count + 1, capacity_);
}

QStringList FrameLog::lines() const
{
    QStringList out;
    const int n = int(ring.size());
    for (int i = 0; i < count; ++i) {
        const Entry &e = ring[std::size_t((next - count + i + n) % n)];
        out << QStringLiteral("%1 %2 %3")
                   .arg(QDateTime::fromMSecsSinceEpoch(e.when).toString(
                            QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")),
                        e.direction == Direction::Sent ? QStringLiteral(">") : QStringLiteral("<"),
                        QString::fromLatin1(e.frame.toHex(' ')));
    }
    return out;
}

} // namespace valvora
