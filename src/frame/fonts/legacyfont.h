#pragma once
// The program's fonts. Legacy-font texts are drawn with the family
// "FONTASY_HIMALI_TT"; a machine without it gets the one built with the program
// (Devanagari glyphs of a free font behind the legacy codes), so the texts stay
// readable while what is stored and compared stays the legacy codes. The Latin
// families the windows and layouts name ("Arial", "Arial Narrow" ...) are drawn
// with free faces of the same metrics shipped beside it, so a text wraps and fits
// alike on every machine, on screen and on paper.
#include <QString>

namespace hv {

inline const QString LegacyFontFamily = QStringLiteral("FONTASY_HIMALI_TT");

// Makes the family drawable: an installed font of that family is kept; otherwise
// the built one is registered with the application (once). False when neither is
// there, and the texts fall back to another font's Latin letters.
bool ensureLegacyFont();

// The shipped Latin faces registered where the machine lacks them, and every Latin
// family the program names mapped to the face with its metrics.
void ensureLatinFonts();

// What the program does at start: ensureLegacyFont() and ensureLatinFonts(); returns
// ensureLegacyFont()'s answer.
bool ensureProgramFonts();

// The face a family the program names is drawn with ("Arial" -> "Liberation Sans");
// the family itself when it is not one of them.
QString latinFaceFor(const QString &family);

// The folder holding the built font and its licence; empty when none is found.
QString legacyFontDir();

} // namespace hv
