#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "appsettings.h"
#include "language.h"

#include <QActionGroup>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

namespace valvora
{

namespace
{
const char *const nextStartText =
    QT_TRANSLATE_NOOP("valvora::MainWindow", "The language changes at the next start.");
} // namespace

// The language is chosen once at start, so a choice here is stored and
// takes effect the next time; the status line says so in that language.
void MainWindow::setUpLanguageMenu()
{
    QMenu *menu = ui->menuBar->addMenu(tr("&Language"));
    menu->setObjectName(QStringLiteral("language_menu"));
    auto *group = new QActionGroup(menu);
    const QString stored = AppSettings::language();
    const auto add = [&](const QString &code, const QString &text) {
        QAction *action = menu->addAction(text);
        action->setObjectName(QStringLiteral("language_%1_action")
                                  .arg(code.isEmpty() ? QStringLiteral("system") : code));
        action->setCheckable(true);
        action->setChecked(code == stored ||
                           (code.isEmpty() && !Language::available().contains(stored)));
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, code] {
            AppSettings::setLanguage(code);
            const QString next =
                code.isEmpty() ? Language::pick(QLocale::system().uiLanguages()) : code;
            statusBar()->showMessage(
                Language::translated(next, "valvora::MainWindow", nextStartText));
        });
    };
    //: The menu entry that follows the desktop's language
    add(QString(), tr("System", "language"));
    for (const QString &code : Language::available())
        add(code, Language::nativeName(code));
}

} // namespace valvora
