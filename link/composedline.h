#pragma once

#include <QMetaType>
#include <QString>
#include <QVariantList>

namespace valvora
{

// A line composed below the window from a fixed English template, marked
// with QT_TRANSLATE_NOOP("Message", ...), and the values that fill it. The
// support log and the files keep english(); the window shows shown(), the
// template in the user's language with the numbers in its form (%L1).
struct ComposedLine {
    const char *source = "";
    // QString values go in as they are; integers and doubles are numbers,
    // doubles with `decimals` places; a ComposedLine is a part composed alike.
    QVariantList values;
    int decimals = 2;

    QString english() const;
    QString shown() const;
};

} // namespace valvora

Q_DECLARE_METATYPE(valvora::ComposedLine)
