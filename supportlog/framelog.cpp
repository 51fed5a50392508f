#include "framelog.h"

namespace valvora {

FrameLog::FrameLog(int capacity) : ring(std::size_t(qMax(1, capacity))) {}

void FrameLog::add(Direction direction, const QByteArray &frame, qint64 when)
{
    Entry &e = ring[std::size_t(next)];
    e.when = when;
    e.direction = direction;
    e.frame = frame;
    next = (next + 1) % int(ring.size());
    count = qMin(count + 1, int(ring.size()));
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
