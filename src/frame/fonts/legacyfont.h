#pragma once
// The legacy Nepali font. Legacy-font texts are drawn with the family
// "FONTASY_HIMALI_TT"; a machine without it gets the one built with the program
// (Devanagari glyphs of a free font behind the legacy codes), so the texts stay
// readable while what is stored and compared stays the legacy codes.
#include <QString>

namespace hv {

inline const QString LegacyFontFamily = QStringLiteral("FONTASY_HIMALI_TT");

// Makes the family drawable: an installed font of that family is kept; otherwise
// the built one is registered with the application (once). False when neither is
// there, and the texts fall back to another font's Latin letters.
bool ensureLegacyFont();

// The folder holding the built font and its licence; empty when none is found.
QString legacyFontDir();

} // namespace hv
