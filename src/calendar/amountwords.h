#pragma once
// Amounts of money written in Nepali words for the legacy font, as release
// and bank letters print them beside the figures.
#include <QString>

namespace hv {

// Word for a whole number 1-99; empty for anything else.
QString GetNumberWord(long long number);

// "?= <rupee words>[ k};f <paisa word>] dfq" for 0 to 999,999,999 rupees; the
// fixed over-limit text above that (whatever the sign). A negative amount gives the text of its
// absolute value with "-" in front, so a letter never shows a wrong positive sum.
// Rupees are whole; a fraction is dropped.
QString GetAmountInWords(double rupees, int paisa);

} // namespace hv
