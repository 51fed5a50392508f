#pragma once

#include <QString>
#include <QStringList>

namespace valvora
{

// The languages the program speaks. English is the source language: its
// texts are those in the code, with numbers in the C locale's form.
namespace Language
{

// The codes the program has texts for, English first: "en", "de", "fr", "es".
QStringList available();

// The language's own name ("Deutsch"), as a menu lists it.
QString nativeName(const QString &code);

// The first of `uiLanguages` (most wanted first, "de-DE" or "de_DE") that the
// program speaks; English when none is.
QString pick(const QStringList &uiLanguages);

// The language this run uses: the one stored in the settings, or the
// system's (QLocale::system().uiLanguages(), which follows LANGUAGE, LC_ALL
// and LANG) when none is stored or the stored one is unknown.
QString chosen();

// The built-in file of the program's texts in `code` (a resource path).
QString fileOf(const QString &code);

// `source` of `context` translated into `code` without installing that
// language: what is said about a choice before it takes effect.
QString translated(const QString &code, const char *context, const char *source,
                   const char *disambiguation = nullptr);

// Installs the program's and Qt's own translators for `code` on the running
// application and makes that language's number form the default locale;
// English keeps the C locale's. Call once, before the first window. Returns
// false when a file of the language could not be loaded (its texts then stay
// English).
bool install(const QString &code);

// A line that a widget-free part composed in English, as the user reads it:
// its translation when the line is one of the fixed texts marked with
// QT_TRANSLATE_NOOP("Message", ...), else the line itself. The support log
// keeps the English line.
QString shown(const QString &english);

} // namespace Language

} // namespace valvora
