#include "framelog.h"

#include "commandcodes.h"
#include "frame.h"

#include <QCryptographicHash>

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

namespace
{
// Lead byte, code, length, page (two bytes) and block number come before an
// update block's body.
constexpr int updateBlockBodyAt = 6;
constexpr int updateBlockBodySize = CmdLen::updateBlock - 3;

// A firmware update block's body is the firmware itself: the log that a
// workshop mails on is no place for it, and 2000 of them would fill the log.
// Its size and SHA-256 still tell which firmware went over the line.
QString frameText(FrameLog::Direction direction, const QByteArray &frame)
{
    if (direction == FrameLog::Direction::Sent &&
        frame.size() == CmdLen::updateBlock + frameOverhead && quint8(frame[0]) == requestLead &&
        quint8(frame[1]) == Cmd::updateBlockRequest) {
        const QByteArray body = frame.mid(updateBlockBodyAt, updateBlockBodySize);
        return QStringLiteral("%1 (%2 body bytes, SHA-256 %3) %4")
            .arg(QString::fromLatin1(frame.left(updateBlockBodyAt).toHex(' ')))
            .arg(body.size())
            .arg(QString::fromLatin1(
                QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex()))
            .arg(QString::fromLatin1(frame.right(1).toHex()));
    }
    return QString::fromLatin1(frame.toHex(' '));
}
} // namespace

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
                        frameText(e.direction, e.frame));
    }
    return out;
}

TimedLog::TimedLog(int capacity) : capacity_(qMax(1, capacity)) {}

void TimedLog::add(const QString &text, qint64 when)
{
    if (int(entries_.size()) == capacity_)
        entries_.pop_front();
    entries_.push_back({when, text});
}

QStringList TimedLog::lines() const
{
    QStringList out;
    for (const auto &[when, text] : entries_) {
        const QString time = QDateTime::fromMSecsSinceEpoch(when).toString(
            QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
        // A text of several lines: the later ones under the first, so that
        // every line at the margin starts with a time.
        out << time + QLatin1Char(' ') +
                   text.split(QLatin1Char('\n'))
                       .join(QLatin1Char('\n') + QString(time.size() + 1, QLatin1Char(' ')));
    }
    return out;
}

} // namespace valvora
