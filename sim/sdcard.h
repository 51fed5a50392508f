#pragma once

#include "etmimage.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace valvora::sim
{

// The cable's SD card: a folder of image files img0001.etmimg, img0002.etmimg,
// ... numbered in the order they were written. File number n (from 0) is the
// n-th of them by that number.
class SdCard
{
  public:
    explicit SdCard(const QString &directory = {}) : dir_(directory) {}

    QString directory() const { return dir_; }
    QStringList files() const; // full paths, in file-number order
    int count() const { return files().size(); }

    std::optional<EtmImage> load(const QString &path, QString *why = nullptr) const;
    // Writes the image as the next file, atomically: a reader never sees a
    // partial file. Returns the new file's path, or an empty string.
    QString add(const EtmImage &image, QString *why = nullptr);

  private:
    QString dir_;
};

} // namespace valvora::sim
