/*
 * Lays out an image's records as five named fields, marks the fields that differ from a second
 * image, and composes the sentence that names them. imageFields fixes the order of the fields.
 * compareImages' value list and comparisonLine's names table both depend on that order by
 * position.
 */
#include "imagecompare.h"

#include <QStringList>

#include <iterator>

namespace valvora
{
namespace flash
{

QList<ComparedField> imageFields(const ImageRecords &left)
{
    // A lone image has an empty right side and nothing marked.
    const auto field = [](const char *name, const QString &value) {
        return ComparedField{QLatin1String(name), value, {}, false};
    };
    // Marked for the window, which shows them translated.
    return {field(QT_TRANSLATE_NOOP("Message", "Hardware"), left.id.hardware),
            field(QT_TRANSLATE_NOOP("Message", "Diagnostic software"), left.id.diagSoftware),
            field(QT_TRANSLATE_NOOP("Message", "Software 1"), left.id.software1),
            field(QT_TRANSLATE_NOOP("Message", "Software 2"), left.id.software2),
            field(QT_TRANSLATE_NOOP("Message", "Reading date"), left.readingDate)};
}

QList<ComparedField> compareImages(const ImageRecords &left, const ImageRecords &right)
{
    // Paired with the fields by index, so adding a field means extending imageFields, this list
    // and the names table together.
    const QStringList values{right.id.hardware, right.id.diagSoftware, right.id.software1,
                             right.id.software2, right.readingDate};
    QList<ComparedField> fields = imageFields(left);
    for (int i = 0; i < fields.size(); ++i) {
        fields[i].right = values.at(i);
        // The comparison is exact, so two empty values count as equal.
        fields[i].differs = fields[i].left != fields[i].right;
    }
    return fields;
}

ComposedLine comparisonLine(quint16 leftFile, quint16 rightFile, const QList<ComparedField> &fields)
{
    // The fields' names as the line says them, in imageFields' order.
    static const char *const names[] = {QT_TRANSLATE_NOOP("Message", "hardware"),
                                        QT_TRANSLATE_NOOP("Message", "diagnostic software"),
                                        QT_TRANSLATE_NOOP("Message", "software 1"),
                                        QT_TRANSLATE_NOOP("Message", "software 2"),
                                        QT_TRANSLATE_NOOP("Message", "reading date")};
    ComposedLine differing;
    // Bounded by both sizes, so any field beyond the five names is never listed.
    for (int i = 0; i < fields.size() && i < int(std::size(names)); ++i) {
        if (!fields[i].differs)
            continue;
        const ComposedLine name{names[i], {}};
        // Each further name wraps the list so far. If hardware and software 2 differ, "hardware"
        // becomes "%1, %2" holding it and "software 2", giving "hardware, software 2".
        differing = differing.isEmpty()
                        ? name
                        //: A list of names: the list so far, then the next name.
                        : ComposedLine{QT_TRANSLATE_NOOP("Message", "%1, %2"),
                                       {QVariant::fromValue(differing), QVariant::fromValue(name)}};
    }
    const QVariantList files{int(leftFile), int(rightFile)};
    // No differing field, or an empty list, gives the "equal" sentence.
    if (differing.isEmpty())
        return {QT_TRANSLATE_NOOP("Message",
                                  "Image file %1 compared with image file %2: their records are "
                                  "equal."),
                files};
    return {QT_TRANSLATE_NOOP("Message",
                              "Image file %1 compared with image file %2: they differ in %3."),
            files + QVariantList{QVariant::fromValue(differing)}};
}

} // namespace flash
} // namespace valvora
