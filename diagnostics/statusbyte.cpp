#include "statusbyte.h"

namespace valvora
{

StatusByteView statusByteView(qint16 cableStatus)
{
    const int status = cableStatus & 0xFF;
    StatusByteView v;

    v.etmConnected = status & StatusBit::etmConnected;
    v.etmText = v.etmConnected ? QStringLiteral(QT_TRANSLATE_NOOP("Message", "ETM connected"))
                               : QStringLiteral(QT_TRANSLATE_NOOP("Message", "ETM not connected"));
    const QString throttleOk = QStringLiteral("image: url(:/images/images/throttle-ok.bmp)");
    v.etmPicture =
        v.etmConnected ? throttleOk : QStringLiteral("image: url(:/images/images/throttle.bmp)");

    // Boot mode shows the ETM as present whatever bit 0 says: it answers its
    // boot loader, not the diagnostics.
    const bool boot = status & StatusBit::bootMode;
    if (boot) {
        v.etmText = QStringLiteral(QT_TRANSLATE_NOOP("Message", "ETM Boot mode"));
        v.etmPicture = throttleOk;
    }
    v.readEnabled = !boot;

    // While the ETM is programmed or read, the selection and a write must
    // not change under the running operation.
    const bool busy = status & (StatusBit::bootMode | StatusBit::readingFlash);
    v.fileButtonsEnabled = !busy;
    v.writeEnabled = !busy;

    switch (status & StatusBit::sdCardMask) {
    case StatusBit::sdCardReady:
        v.sdCardPicture = QStringLiteral("image: url(:/images/images/SD_OK.png);");
        break;
    case StatusBit::sdCardFault:
        v.sdCardPicture = QStringLiteral("image: url(:/images/images/SD_fault.png);");
        v.readEnabled = v.writeEnabled = false;
        break;
    default:
        v.sdCardPicture = QStringLiteral("image: url(:/images/images/SD_ERR.png);");
        v.readEnabled = v.writeEnabled = false;
        break;
    }

    // A running read is cancelled by the same button.
    v.readText =
        QString::fromLatin1((status & StatusBit::readingFlash) ? cancelButtonText : readButtonText);
    return v;
}

} // namespace valvora
