#pragma once

#include <QString>
#include <QtGlobal>

#include <chrono>

namespace valvora
{

// What the program does when the link to the cable is lost, and when it looks
// for the cable again. The port list is compared about once a second, so a
// cable pulled and plugged in again between two comparisons changes nothing
// there: after the open port fails, discovery is started again by itself
// while the port's path exists, for a while. Ports are never probed in an
// endless loop (other devices may sit on the user's serial ports): beyond
// that while, only a change of the port list or the user starts a search.
class LinkLossPolicy
{
  public:
    using Clock = std::chrono::milliseconds; // a monotonic time, from any origin

    static constexpr Clock firstRetry{500};
    static constexpr Clock retryInterval{1000};
    static constexpr Clock watchPeriod{10000};

    enum class Action {
        None,
        Restart,     // start discovery afresh
        ShowRemoved, // the cable is gone: say so, drop the link
    };

    // The port list changed. While connected only the loss of the cable's own
    // port matters; otherwise every change is worth a new search, and that
    // search takes over from the retries.
    Action portsChanged(bool connected, const QString &connectedPort, bool connectedPortListed,
                        Clock now);
    // The open port failed (the device vanished or hung up).
    Action portFailed(bool connected, const QString &path, Clock now);
    // A periodic tick while watching(): `pathExists` of watchedPath().
    Action tick(Clock now, bool pathExists, bool connected, bool discovering);
    // F5 or a click on the status bar.
    Action userAsked(bool connected, bool discovering) const;

    bool watching() const { return watching_; }
    const QString &watchedPath() const { return path_; }

  private:
    void watch(const QString &path, Clock now);

    bool watching_ = false;
    QString path_;
    Clock lostAt_{0};
    Clock lastRestart_{0};
    bool restarted_ = false;
};

} // namespace valvora
