#include "appfont.h"

#include <QFontDatabase>
#include <QStringList>

// Outside any namespace, as Q_INIT_RESOURCE requires. Referring to the
// resource's init function also makes the linker keep the resource object
// when this code reaches the program through a static library.
static void initResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace valvora
{

namespace
{
const QString fontResource = QStringLiteral(":/fonts/fonts/Comfortaa-Bold.ttf");
QString registeredFamily;
} // namespace

QString registerAppFont()
{
    // A failed attempt is not remembered: it fails only without a
    // QGuiApplication, and a later call with one should still succeed.
    if (registeredFamily.isEmpty()) {
        initResources();
        const int id = QFontDatabase::addApplicationFont(fontResource);
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty())
            registeredFamily = families.first();
    }
    return registeredFamily;
}

QString appFontFamily()
{
    return registerAppFont();
}

} // namespace valvora
