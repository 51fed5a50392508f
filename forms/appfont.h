#pragma once

#include <QString>

namespace valvora
{

// The program's display font, compiled into the resources.

// Adds the font to the application's font database once and returns the
// family name the database reports for it; empty if it could not be added.
QString registerAppFont();

// The display font's family, registering the font first if needed.
QString appFontFamily();

} // namespace valvora
