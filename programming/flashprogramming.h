#pragma once

#include "commands.h"
#include "composedline.h"

#include <QDateTime>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

namespace valvora
{

// The cable reads and writes the ETM's flash on its own; the PC starts an
// operation, follows its progress and shows what the cable reports.
namespace flash
{

// The progress bar's range for each operation, as the cable counts it.
constexpr int readProgressMaximum = 256;
constexpr int writeProgressMaximum = 224;
// A write has ended when its progress reaches the maximum.
constexpr int writeProgressDone = writeProgressMaximum;

// Data of the request that starts (or cancels) a reading: the start byte and
// the PC's local time as "dd.MM.yyyy hh:mm", which the cable stores with the
// new image file.
Request readFlashRequest(bool start, const QDateTime &now);

// Enters the ETM's programming (boot) mode, or leaves it after a write.
Request programModeRequest(bool enter);

// "Flash Chip ID.: " with the four code bytes, then the manufacturer's and
// the device's names where the chip is one the ETM is built with.
QVector<ComposedLine> chipIdLines(const quint8 *data);

// The boot loader's six version bytes.
ComposedLine bootVersionLine(const quint8 *data);

} // namespace flash
} // namespace valvora
