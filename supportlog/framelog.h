#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QStringList>

#include <deque>
#include <utility>
#include <vector>

namespace valvora
{

// The last frames sent to and received from the cable, with the time each
// went by, kept all the time for the support log. A ring of fixed capacity:
// memory stays bounded however long the program runs (2000 frames of at most
// 132 bytes each, a few hundred kilobytes).
class FrameLog
{
  public:
    enum class Direction { Sent, Received };

    static constexpr int defaultCapacity = 2000;

    explicit FrameLog(int capacity = defaultCapacity);

    // `msSinceEpoch` is taken as it is and made a local time only when the
    // lines are written: the conversion costs microseconds, a frame must not.
    void add(Direction direction, const QByteArray &frame,
             qint64 msSinceEpoch = QDateTime::currentMSecsSinceEpoch());
    int size() const { return count; }
    // Oldest first: "2026-12-13 04:10:02.125 > e0 10 00 10"; a firmware
    // update block shows its body's size and SHA-256 in place of the body.
    QStringList lines() const;

  private:
    struct Entry {
        qint64 when = 0;
        Direction direction = Direction::Sent;
        QByteArray frame;
    };
    int capacity_;
    std::vector<Entry> ring; // grows up to capacity_, then wraps
    int next = 0;
    int count = 0;
};

// Lines of text with the time each came, for the support log: the messages
// the program showed, the cable and ETM coming and going. Bounded like the
// frame log.
class TimedLog
{
  public:
    static constexpr int defaultCapacity = 2000;

    explicit TimedLog(int capacity = defaultCapacity);
    void add(const QString &text, qint64 msSinceEpoch = QDateTime::currentMSecsSinceEpoch());
    // Oldest first: "2026-12-13 04:10:02.125 text".
    QStringList lines() const;

  private:
    int capacity_;
    std::deque<std::pair<qint64, QString>> entries_;
};

} // namespace valvora
