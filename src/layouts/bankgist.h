#pragma once
// The bank gists: one layout definition for up to 2, 5 or 8 heading columns,
// which gives BankGist (portrait), BankGist1 and BankGist2 (landscape) with
// their own control names. The record set carries SN, Code, Name, Chalani,
// F1 .. F<c>, Adv and Total (c the layout's number of heading columns);
// Text1 .. Text<c+6> show them in that order and Function1 .. Function<c+2>
// sum the amounts in the report footer.
#include "layouts/layout.h"

#include <QString>
#include <QStringList>

namespace hv::layouts {

// The heading columns of the gist for k headings: 2 for 1 or 2, 5 for 3 to 5,
// 8 for 6 to 8; 0 for none or more than 8 (no gist).
int bankGistCapacity(int headings);

// "BankGist", "BankGist1" or "BankGist2" for a capacity of 2, 5 or 8.
QString bankGistName(int capacity);

// The record set's fields for a capacity.
QStringList bankGistFields(int capacity);

// The layout of a capacity (2, 5 or 8); the heading captions Exp1 .. Exp<c>
// start blank, Exp<c+1> reads "s§L".
report::Layout BankGist(int capacity);

} // namespace hv::layouts
