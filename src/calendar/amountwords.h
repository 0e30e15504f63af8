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

// An amount in words as every letter writes it: the amount is written with
// FormatMoney, the text without its last three characters gives the rupees and
// its last two digits the paisa. A negative amount keeps its sign. An amount that
// is not a number (or infinite) throws AppError(ErrInvalidArgument).
QString AmountInWords(double amount);

} // namespace hv
