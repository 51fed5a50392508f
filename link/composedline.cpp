#include "composedline.h"

#include <QCoreApplication>

namespace valvora
{

namespace
{
QString filled(const ComposedLine &line, bool inTheLanguage)
{
    QString text = inTheLanguage ? QCoreApplication::translate(line.context, line.source)
                                 : QString::fromUtf8(line.source);
    for (const QVariant &value : line.values) {
        const int type = value.userType();
        if (type == qMetaTypeId<ComposedLine>()) {
            const auto part = value.value<ComposedLine>();
            text = text.arg(inTheLanguage ? part.shown() : part.english());
        } else if (type == qMetaTypeId<FixedNumber>()) {
            const auto number = value.value<FixedNumber>();
            text = text.arg(number.value, 0, 'f', number.decimals);
        } else if (type == QMetaType::Double) {
            text = text.arg(value.toDouble(), 0, 'f', line.decimals);
        } else if (type == QMetaType::Int || type == QMetaType::UInt ||
                   type == QMetaType::LongLong || type == QMetaType::ULongLong) {
            text = text.arg(value.toLongLong());
        } else {
            text = text.arg(value.toString());
        }
    }
    return text;
}
} // namespace

// The English templates use plain %1: numbers in the C locale's form.
QString ComposedLine::english() const
{
    return filled(*this, false);
}

QString ComposedLine::shown() const
{
    return filled(*this, true);
}

} // namespace valvora
