#pragma once

#include <QMetaType>
#include <QString>
#include <QVariantList>

namespace valvora
{

// A number that keeps its own count of decimals where one line shows
// values to different precisions.
struct FixedNumber {
    double value = 0;
    int decimals = 0;
};

// A line composed below the window from a fixed English template, marked
// with QT_TRANSLATE_NOOP(context, ...), and the values that fill it. The
// support log and the files keep english(); the window shows shown(), the
// template in the user's language with the numbers in its form (%L1).
struct ComposedLine {
    const char *source = "";
    // QString values go in as they are; integers, doubles and FixedNumbers
    // are numbers, doubles with `decimals` places; a ComposedLine is a part
    // composed alike.
    QVariantList values;
    int decimals = 2;
    const char *context = "Message";

    QString english() const;
    QString shown() const;
    // No template: nothing to say.
    bool isEmpty() const { return !*source; }
};

} // namespace valvora

Q_DECLARE_METATYPE(valvora::ComposedLine)
Q_DECLARE_METATYPE(valvora::FixedNumber)
