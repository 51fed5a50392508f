/*
 * Opens the pseudo-terminal on construction and accumulates everything read from it since.
 */
#include "silentport.h"

using namespace valvora;

SilentPort::SilentPort(const QString &linkPath) : linkPath_(linkPath)
{
    pty_.open(linkPath, &error_);
}

QByteArray SilentPort::received()
{
    received_ += pty_.readAvailable();
    return received_;
}
