#pragma once

#include <QString>
#include <QtGlobal>

namespace valvora
{

// Whether the cable may be put into update mode now. Update mode takes the
// cable away from whatever it is doing, so a flash read or write under way
// (the status byte's reading bit or boot mode, or a write this program has
// started and not yet seen end) would be abandoned half done. Empty when the
// update may go ahead; otherwise the text that tells the user why not.
QString updateRefusal(bool cableConnected, qint16 cableStatus, bool writeUnfinished);

} // namespace valvora
