/*
 * Restores a saved window geometry. When no screen's available area overlaps the result, the
 * window is centred on the primary screen instead.
 */
#include "windowplacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace valvora
{

void restoreWindowPlacement(QWidget &window, const QByteArray &saved)
{
    window.restoreGeometry(saved);
    const QRect placed = window.geometry();
    for (const QScreen *screen : QGuiApplication::screens())
        if (screen->availableGeometry().intersects(placed))
            return;
    const QScreen *primary = QGuiApplication::primaryScreen();
    if (!primary)
        return;
    const QRect room = primary->availableGeometry();
    // The size is capped to the primary screen's free area before centring. For example, 2000×900
    // on 1920×1040 of room becomes 1920×900.
    QRect onScreen(QPoint(), placed.size().boundedTo(room.size()));
    onScreen.moveCenter(room.center());
    window.setGeometry(onScreen);
}

} // namespace valvora
