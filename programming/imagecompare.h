#pragma once

#include "composedline.h"
#include "flashrules.h"

#include <QList>
#include <QString>

namespace valvora
{
namespace flash
{

// The four records of one image file, as the browser reads them.
struct ImageRecords {
    Identification id;
    QString readingDate;
};

// One field of two images side by side.
struct ComparedField {
    QString name;
    QString left;
    QString right;
    bool differs = false;
};

// One image's records alone, before a second is chosen: nothing marked.
QList<ComparedField> imageFields(const ImageRecords &left);
// Both images' records field by field, in the order the browser shows them.
QList<ComparedField> compareImages(const ImageRecords &left, const ImageRecords &right);

// The line that tells the outcome, naming the files by their numbers.
ComposedLine comparisonLine(quint16 leftFile, quint16 rightFile,
                            const QList<ComparedField> &fields);

} // namespace flash
} // namespace valvora
