#pragma once

#include "etmidentity.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace valvora::sim
{

// One image file of the SD card: the ETM's identification, the date of the
// reading and the flash content (layout in docs/image-format.md).
struct EtmImage {
    EtmIdentity identity;
    QByteArray date; // "dd.MM.yyyy hh:mm", 16 characters
    QByteArray flash;

    // File-info record 1 to 4 as the 0x31 replies carry it (16 bytes).
    QByteArray record(int number) const;

    QByteArray serialize() const;
    // The size of the file of an image with `flashSize` bytes of flash.
    static qint64 fileSize(qint64 flashSize);
    // Nullopt with `why` set when the bytes are not a whole, intact image.
    static std::optional<EtmImage> parse(const QByteArray &bytes, QString *why = nullptr);
};

// CRC-32 as zlib and PNG compute it.
quint32 crc32(const QByteArray &bytes);

// Flash content that looks like an ETM's: the part numbers near the start,
// code-like bytes after, erased (0xFF) tail. Deterministic for an identity.
QByteArray makeFlash(const EtmIdentity &identity, int size);

// The three images a fresh virtual SD card holds.
QVector<EtmImage> sampleImages(int flashSize);

} // namespace valvora::sim
