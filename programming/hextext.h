#pragma once

#include <QString>
#include <QtGlobal>

namespace valvora {

// Lower-case hex, two digits per byte, first byte first.
QString hexText(const quint8 *bytes, int count);

// Four packed-BCD bytes as hex, then up to three suffix characters; a zero
// byte ends the suffix.
QString partNumberText(const quint8 *bytes);

// Bytes as characters, one per byte, up to the first zero byte.
QString textUpToZero(const quint8 *bytes, int count);

} // namespace valvora
