#pragma once

#include <QByteArray>
#include <QVector>

namespace valvora::sim
{

// The receive side of a USB-serial adapter between the cable's line and the
// program. Chips of the FTDI kind hand the host what they received in USB
// packets of at most 62 bytes: a packet leaves when it is full, or when the
// latency timer has run out since the first byte it holds. With no timer
// (0) every byte passes at once, as through CDC-ACM adapters or a bare pty.
// Pure: times are passed in, in fractional milliseconds.
class AdapterBuffer
{
  public:
    static constexpr int packetBytes = 62;
    static constexpr int maxTimerMs = 255; // the chips' own limit

    void setTimerMs(int ms) { timerMs_ = ms; }
    int timerMs() const { return timerMs_; }

    // `bytes` came off the line, the first complete at `firstMs` and each
    // next one `byteMs` later.
    void receive(const QByteArray &bytes, double firstMs, double byteMs);
    // What the host holds by `nowMs`, oldest first.
    QByteArray release(double nowMs);
    // When the next held byte leaves, or a negative value when none is held.
    double nextReleaseMs() const;
    bool isEmpty() const { return held_.isEmpty(); }
    void clear();

  private:
    QByteArray take(int count);

    int timerMs_ = 0;
    QByteArray held_;
    QVector<double> arrivedMs_; // per held byte
};

} // namespace valvora::sim
