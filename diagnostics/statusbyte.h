#pragma once

#include <QString>

// What the cable status byte of a 0x10 reply means for the window: the ETM
// and SD card indicators and the Programming tab's buttons. Every reply
// applies the whole byte again; nothing depends on the previous one.
namespace valvora
{

namespace StatusBit
{
constexpr int etmConnected = 0x01;
constexpr int bootMode = 0x02;
constexpr int sdCardMask = 0x0C;
constexpr int sdCardReady = 0x04;
constexpr int sdCardFault = 0x0C;
constexpr int readingFlash = 0x80;
constexpr int modeMask = etmConnected | bootMode;
} // namespace StatusBit

// Texts of the read button: while the cable reads, a press cancels.
inline const char *const readButtonText = QT_TRANSLATE_NOOP("Message", "READ Flash");
inline const char *const cancelButtonText = QT_TRANSLATE_NOOP("Message", "CANCEL");

struct StatusByteView {
    bool etmConnected = false;
    QString etmText;
    QString etmPicture;
    QString sdCardPicture;
    bool readEnabled = false;
    bool writeEnabled = false;
    bool fileButtonsEnabled = false;
    QString readText;
};

// Only the low eight bits of `cableStatus` are looked at.
StatusByteView statusByteView(qint16 cableStatus);

} // namespace valvora
