/*
 * Decides whether the cable may be put into update mode now. A missing cable is reported before
 * any flash activity. Otherwise it returns an empty string to allow the update, or the translated
 * reason why not.
 */
#include "updateguard.h"

#include "statusbyte.h"

#include <QCoreApplication>

namespace valvora
{

QString updateRefusal(bool cableConnected, qint16 cableStatus, bool writeUnfinished)
{
    if (!cableConnected)
        return QCoreApplication::translate(
            "UpdateGuard", "No interface cable is connected.\n"
                           "Connect the cable and wait until it is found, then update it.");
    // Either status bit, or a write the caller still has unfinished, refuses the update.
    if (writeUnfinished || (cableStatus & (StatusBit::readingFlash | StatusBit::bootMode)))
        return QCoreApplication::translate(
            "UpdateGuard", "A flash read or write is running.\n"
                           "Update the cable once it has finished: updating now would "
                           "stop it half done.");
    return {};
}

} // namespace valvora
