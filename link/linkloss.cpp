#include "linkloss.h"

namespace valvora
{

LinkLossPolicy::Action LinkLossPolicy::portsChanged(bool connected, const QString &connectedPort,
                                                    bool connectedPortListed, Clock now)
{
    if (!connected) {
        watching_ = false;
        return Action::Restart;
    }
    // A notice about some other port changes nothing while the cable is there.
    if (connectedPortListed)
        return Action::None;
    // The port list's next notice, when the port comes back, searches again;
    // until then the path is watched, in case it comes back unnoticed.
    watch(connectedPort, now);
    return Action::ShowRemoved;
}

LinkLossPolicy::Action LinkLossPolicy::portFailed(bool connected, const QString &path, Clock now)
{
    // A probe that fails during discovery is discovery's own business.
    if (!connected)
        return Action::None;
    watch(path, now);
    return Action::ShowRemoved;
}

LinkLossPolicy::Action LinkLossPolicy::tick(Clock now, bool pathExists, bool connected,
                                            bool discovering)
{
    if (!watching_)
        return Action::None;
    if (connected || now - lostAt_ > watchPeriod) {
        watching_ = false;
        return Action::None;
    }
    if (discovering || !pathExists || now - lostAt_ < firstRetry)
        return Action::None;
    if (restarted_ && now - lastRestart_ < retryInterval)
        return Action::None;
    restarted_ = true;
    lastRestart_ = now;
    return Action::Restart;
}

LinkLossPolicy::Action LinkLossPolicy::userAsked(bool connected, bool discovering) const
{
    return connected || discovering ? Action::None : Action::Restart;
}

void LinkLossPolicy::watch(const QString &path, Clock now)
{
    watching_ = true;
    if (!path.isEmpty())
        path_ = path;
    lostAt_ = now;
    restarted_ = false;
}

} // namespace valvora
