#include "sdcard.h"

#include "cablemodel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>

namespace valvora::sim
{

namespace
{

const QRegularExpression fileName(QStringLiteral("^img(\\d{4,9})\\.etmimg$"));

qint64 numberOf(const QString &name)
{
    return fileName.match(name).captured(1).toLongLong();
}

} // namespace

QStringList SdCard::files() const
{
    if (dir_.isEmpty())
        return {};
    const QDir dir(dir_);
    QStringList names = dir.entryList({QStringLiteral("img*.etmimg")}, QDir::Files);
    names.erase(std::remove_if(names.begin(), names.end(),
                               [](const QString &n) { return !fileName.match(n).hasMatch(); }),
                names.end());
    // By number, so that img10000 follows img9999.
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return numberOf(a) < numberOf(b); });
    QStringList paths;
    for (const QString &n : qAsConst(names))
        paths.append(dir.filePath(n));
    return paths;
}

std::optional<EtmImage> SdCard::load(const QString &path, QString *why) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (why)
            *why = file.errorString();
        return std::nullopt;
    }
    // No chip holds more than the largest one, so neither does an image: a
    // larger file is not read whole, it is not an image.
    const qint64 largest = EtmImage::fileSize(
        std::max_element(flashChips().cbegin(), flashChips().cend(),
                         [](const FlashChip &a, const FlashChip &b) { return a.size < b.size; })
            ->size);
    const QByteArray bytes = file.read(largest + 1);
    if (bytes.size() > largest) {
        if (why)
            *why = QStringLiteral("larger than any image file");
        return std::nullopt;
    }
    return EtmImage::parse(bytes, why);
}

QString SdCard::add(const EtmImage &image, QString *why)
{
    // Without a folder the card is empty and stays so; a relative path would
    // write into whatever folder the cable runs in.
    if (dir_.isEmpty()) {
        if (why)
            *why = QStringLiteral("the SD card has no folder");
        return {};
    }
    const QStringList existing = files();
    const qint64 next =
        existing.isEmpty() ? 1 : numberOf(QFileInfo(existing.last()).fileName()) + 1;
    const QString path =
        QDir(dir_).filePath(QStringLiteral("img%1.etmimg").arg(next, 4, 10, QLatin1Char('0')));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(image.serialize()) < 0 || !file.commit()) {
        if (why)
            *why = file.errorString();
        return {};
    }
    return path;
}

} // namespace valvora::sim
