/*
 * Chooses, installs and looks up the program's languages. available() is the fixed set of codes;
 * pick() matches the system's UI languages against it by their first subtag, and chosen() prefers
 * the stored setting over that match. install() loads the program's texts from the built-in
 * resource and Qt's own from Qt's translations folder, then sets the default locale. translated()
 * loads a translator for a single lookup without installing it, while shown() uses whatever
 * translators install() put on the application.
 */
#include "language.h"

#include "appsettings.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

// Q_INIT_RESOURCE cannot be used inside a namespace, so it is called from this function outside
// valvora.
static void initTranslationResources()
{
    // The .qm files live in a static library; naming its resource keeps the
    // linker from dropping it.
    Q_INIT_RESOURCE(translations);
}

namespace valvora
{

namespace
{
// The language with no .qm file: translated() and install() skip loading for it, and pick() falls
// back to it.
const QString english = QStringLiteral("en");
}

QStringList Language::available()
{
    return {english, QStringLiteral("de"), QStringLiteral("fr"), QStringLiteral("es")};
}

// An unknown or empty code yields "English".
QString Language::nativeName(const QString &code)
{
    if (code == QLatin1String("de"))
        return QStringLiteral("Deutsch");
    if (code == QLatin1String("fr"))
        return QStringLiteral("Fran\u00e7ais");
    if (code == QLatin1String("es"))
        return QStringLiteral("Espa\u00f1ol");
    return QStringLiteral("English");
}

// The first subtag is cut at '-' and then at '_', then lowered: "de_AT" gives "de" and "fr-CA"
// gives "fr". "PT-BR" gives "pt", which is unknown, so the next entry is tried. An empty list
// gives "en".
QString Language::pick(const QStringList &uiLanguages)
{
    const QStringList known = available();
    for (const QString &wanted : uiLanguages) {
        const QString code =
            wanted.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
        if (known.contains(code))
            return code;
    }
    return english;
}

QString Language::chosen()
{
    // An empty or unknown stored value falls through to the system's languages.
    const QString stored = AppSettings::language();
    if (available().contains(stored))
        return stored;
    return pick(QLocale::system().uiLanguages());
}

QString Language::shown(const QString &english)
{
    return QCoreApplication::translate("Message", english.toUtf8().constData());
}

QString Language::fileOf(const QString &code)
{
    initTranslationResources();
    return QStringLiteral(":/translations/valvora_%1.qm").arg(code);
}

// The translator lives only for this call, so the running application's texts are untouched.
// English, a failed load or an empty translation all return `source` unchanged.
QString Language::translated(const QString &code, const char *context, const char *source,
                             const char *disambiguation)
{
    QTranslator translator;
    if (code != english && translator.load(fileOf(code))) {
        const QString text = translator.translate(context, source, disambiguation);
        if (!text.isEmpty())
            return text;
    }
    return QString::fromUtf8(source);
}

bool Language::install(const QString &code)
{
    // English and unknown codes install no translator and always return true.
    if (code == english || !available().contains(code)) {
        QLocale::setDefault(QLocale::c());
        return true;
    }
    QCoreApplication *app = QCoreApplication::instance();
    // Both translators are owned by the application. One that fails to load is not installed, yet
    // stays owned until the application ends.
    auto *own = new QTranslator(app);
    auto *qt = new QTranslator(app);
    const bool ownLoaded = own->load(fileOf(code));
    const bool qtLoaded = qt->load(QStringLiteral("qtbase_") + code,
                                   QLibraryInfo::location(QLibraryInfo::TranslationsPath));
    if (ownLoaded)
        QCoreApplication::installTranslator(own);
    if (qtLoaded)
        QCoreApplication::installTranslator(qt);
    // The locale is set even when a file failed to load.
    QLocale::setDefault(QLocale(code));
    return ownLoaded && qtLoaded;
}

} // namespace valvora
