#pragma once

#include "composedline.h"

#include <QString>

namespace valvora
{

// Why a serial port would not open, told apart where the system says so.
// Qt reports a port without permission, one held by another program and one
// that vanished alike; errno, the device's owner and the lock files do not.
// Widget-free; the platform code sits behind Q_OS_LINUX with a plain answer
// elsewhere.
struct PortDiagnosis {
    enum class Cause { None, NoPermission, Busy, Gone, Unknown };

    Cause cause = Cause::Unknown;
    QString port;
    QString group;  // NoPermission: the device's group
    QString holder; // Busy: "name (pid N)" of the program holding it, when known
    QString detail; // the system's own words, for the rest

    // One paragraph for the user: the port, the cause and what to do.
    ComposedLine line() const;
    QString text() const;
    bool operator==(const PortDiagnosis &o) const
    {
        return cause == o.cause && port == o.port && group == o.group && holder == o.holder;
    }
};

// Looks at `path` after the serial-port layer failed to open it. Opens the
// device once without waiting for carrier and closes it at once: no byte is
// sent and no line is changed.
PortDiagnosis diagnosePort(const QString &path);

} // namespace valvora
