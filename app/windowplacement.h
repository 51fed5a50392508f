#pragma once

#include <QByteArray>

class QWidget;

namespace valvora
{

// Puts `window` where `saved` (QWidget::saveGeometry) had it; a place that
// no screen shows (a screen unplugged since, a damaged or edited settings
// file) is moved onto the primary screen, so the window can always be seen.
void restoreWindowPlacement(QWidget &window, const QByteArray &saved);

} // namespace valvora
