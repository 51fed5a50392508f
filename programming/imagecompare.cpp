#include "imagecompare.h"

#include <QStringList>

namespace valvora
{
namespace flash
{

QList<ComparedField> imageFields(const ImageRecords &left)
{
    const auto field = [](const char *name, const QString &value) {
        return ComparedField{QLatin1String(name), value, {}, false};
    };
    return {field("Hardware", left.id.hardware), field("Diagnostic software", left.id.diagSoftware),
            field("Software 1", left.id.software1), field("Software 2", left.id.software2),
            field("Reading date", left.readingDate)};
}

QList<ComparedField> compareImages(const ImageRecords &left, const ImageRecords &right)
{
    const QStringList values{right.id.hardware, right.id.diagSoftware, right.id.software1,
                             right.id.software2, right.readingDate};
    QList<ComparedField> fields = imageFields(left);
    for (int i = 0; i < fields.size(); ++i) {
        fields[i].right = values.at(i);
        fields[i].differs = fields[i].left != fields[i].right;
    }
    return fields;
}

QString comparisonLine(quint16 leftFile, quint16 rightFile, const QList<ComparedField> &fields)
{
    QStringList differing;
    for (const ComparedField &f : fields)
        if (f.differs)
            differing << f.name.toLower();
    const QString files =
        QStringLiteral("Image file %1 compared with image file %2: ").arg(leftFile).arg(rightFile);
    if (differing.isEmpty())
        return files + QStringLiteral("their records are equal.");
    return files + QStringLiteral("they differ in ") + differing.join(QStringLiteral(", ")) +
           QLatin1Char('.');
}

} // namespace flash
} // namespace valvora
