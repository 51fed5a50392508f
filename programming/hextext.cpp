/*
 * Turns raw reply bytes into text: hex digits, a part number, or characters up to a zero byte.
 */
#include "hextext.h"

namespace valvora {

QString hexText(const quint8 *bytes, int count)
{
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(bytes), count).toHex());
}

QString partNumberText(const quint8 *bytes)
{
    // Reads seven bytes: four shown as hex, then up to three suffix characters.
    return hexText(bytes, 4) + textUpToZero(bytes + 4, 3);
}

QString textUpToZero(const quint8 *bytes, int count)
{
    QString text;
    for (int i = 0; i < count && bytes[i] != 0; ++i)
        text += QChar(bytes[i]);
    return text;
}

} // namespace valvora
