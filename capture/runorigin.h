#pragma once

#include <QDateTime>
#include <QString>

namespace valvora
{

// Where a run's data came from: what recordings, throttle reports and the
// support log say about the program, the cable and the module.
struct RunOrigin {
    QString programVersion;
    QString cableSerial; // hex, as the status bar shows it
    QString etmParts;    // the part numbers as the Info tab shows them
    QString etmSerial;
    QDateTime start;

    // The module in one line: its part numbers, then its serial.
    QString etmIdentification() const
    {
        if (etmSerial.isEmpty())
            return etmParts.simplified();
        return (etmParts + QStringLiteral(" serial ") + etmSerial).simplified();
    }
};

} // namespace valvora
