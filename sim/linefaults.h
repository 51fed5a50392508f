#pragma once

#include "frame.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QString>
#include <QVector>

namespace valvora::sim
{

// What the line does to the replies on their way to the program: real line
// rate, and the faults a test injects.
struct LineSettings {
    bool pacing = true;     // 57600 baud 8N1
    int noiseBytes = 0;     // random bytes before every reply
    int corruptPercent = 0; // replies sent with a wrong checksum
    int dropPercent = 0;    // replies not sent at all
    // Replies (of one code, when it is not -1) with two data bytes changed by
    // amounts that cancel: the additive checksum still matches.
    int cancelPercent = 0;
    int cancelCode = -1;
    // The next this many replies of this code are not sent.
    int dropNextCode = -1;
    int dropNextCount = 0;
    int delayMs = 0;       // extra time before a reply starts
    bool bytewise = false; // every byte a write of its own
    int byteGapMs = 2;     // pause between those writes
    // A USB-serial adapter's latency timer between the line and the program
    // (0: none). Not a fault: "fault off" keeps it.
    int latencyTimerMs = 0;
};

// 10 bits per byte at 57600 baud.
constexpr double lineBytesPerMs = 57600.0 / 10.0 / 1000.0;

// One piece of output: its first byte starts no earlier than `atMs` (the
// line's own pace still applies). Times are fractional milliseconds: a byte
// takes 0.17 ms on the line.
struct OutputChunk {
    double atMs = 0;
    QByteArray bytes;
};

// Turns the reply packets of one request into the chunks put on the line,
// one chunk per reply (with its noise) so each reply can arrive as soon as
// its own last byte is due. Pure apart from its own seeded random generator,
// so a seed replays a run.
class LineShaper
{
  public:
    explicit LineShaper(quint32 seed = 1) : random_(seed) {}

    LineSettings &settings() { return settings_; }
    const LineSettings &settings() const { return settings_; }

    QVector<OutputChunk> shape(const QVector<Packet> &replies, double requestDoneMs);

    // "noise=0 corrupt=0 ..." for the control channel.
    QString describe() const;

  private:
    bool chance(int percent);
    bool dropped(const Packet &reply);
    void cancellingErrors(QByteArray &frame);

    LineSettings settings_;
    QRandomGenerator random_;
};

} // namespace valvora::sim
