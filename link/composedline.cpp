#include "composedline.h"

#include <QCoreApplication>
#include <QLocale>

namespace valvora
{

namespace
{
QString filled(const ComposedLine &line, bool inTheLanguage);

// `localized` where the template asks for the language's number form (%L1);
// plain %1 takes the C locale's, as QString::arg does.
QString valueText(const ComposedLine &line, const QVariant &value, bool inTheLanguage,
                  bool localized)
{
    const QLocale locale;
    const int type = value.userType();
    double number = 0;
    int decimals = line.decimals;
    if (type == qMetaTypeId<ComposedLine>()) {
        return filled(value.value<ComposedLine>(), inTheLanguage);
    } else if (type == qMetaTypeId<FixedNumber>()) {
        number = value.value<FixedNumber>().value;
        decimals = value.value<FixedNumber>().decimals;
    } else if (type == QMetaType::Double) {
        number = value.toDouble();
    } else if (type == QMetaType::Int || type == QMetaType::UInt || type == QMetaType::LongLong ||
               type == QMetaType::ULongLong) {
        return localized ? locale.toString(value.toLongLong())
                         : QString::number(value.toLongLong());
    } else {
        return value.toString();
    }
    return localized ? locale.toString(number, 'f', decimals)
                     : QString::number(number, 'f', decimals);
}

// Each place-holder (%1, %L1) takes its value in one pass, so that a value
// that holds a '%' (a part number, a program's name) is never filled itself.
QString filled(const ComposedLine &line, bool inTheLanguage)
{
    const QString text = inTheLanguage ? QCoreApplication::translate(line.context, line.source)
                                       : QString::fromUtf8(line.source);
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        int at = i + 1;
        const bool localized = at < text.size() && text[at] == QLatin1Char('L');
        at += localized;
        int n = 0;
        for (const int digitsFrom = at;
             at < text.size() && at - digitsFrom < 2 && text[at].isDigit(); ++at)
            n = 10 * n + text[at].digitValue();
        if (text[i] == QLatin1Char('%') && n >= 1 && n <= line.values.size()) {
            out += valueText(line, line.values[n - 1], inTheLanguage, localized);
            i = at - 1;
        } else {
            out += text[i];
        }
    }
    return out;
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
