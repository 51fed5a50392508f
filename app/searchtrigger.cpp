/*
 * Emits searchRequested on F5 anywhere in the window and on any mouse button release over its
 * status bar. The event filter passes the base class's result on, so the release still reaches the
 * status bar.
 */
#include "searchtrigger.h"

#include <QEvent>
#include <QMainWindow>
#include <QShortcut>
#include <QStatusBar>

namespace valvora
{

SearchTrigger::SearchTrigger(QMainWindow *window) : QObject(window)
{
    auto *f5 = new QShortcut(QKeySequence(Qt::Key_F5), window);
    f5->setObjectName(QStringLiteral("search_shortcut"));
    connect(f5, &QShortcut::activated, this, &SearchTrigger::searchRequested);
    window->statusBar()->installEventFilter(this);
}

bool SearchTrigger::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease)
        emit searchRequested();
    return QObject::eventFilter(watched, event);
}

} // namespace valvora
