#pragma once
// The key rules of every window, free of widgets: the quote filter of free-text
// boxes, the number filter of number boxes, and the list arithmetic of the
// type-ahead boxes. The widget installers are in inputhelpers.h.
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <utility>

namespace hv {

inline constexpr int KeyBackspace = 8;

// 39 (apostrophe) -> 210, 34 (double quote) -> 218, '[' (91) -> 171; any other code unchanged.
int FilterQuoteKey(int code);
// The same for every character of a text (pasted or dropped text).
QString FilterQuoteText(QString text);
// True when the text holds one of the three characters the quote filter replaces.
bool needsQuoteFilter(const QString &text);

// Control characters other than tab and the line breaks: no text box keeps them
// (a NUL could not even be stored).
bool isDroppedControl(QChar c);
// True when text[i] is a dropped control character or half of a surrogate pair
// without its other half (no engine stores one as it is).
bool isDroppedAt(const QString &text, qsizetype i);
// The text without its dropped characters.
QString withoutDropped(const QString &text);
// What a free-text box keeps of an edit (typed or pasted): FilterQuoteText with
// the dropped characters (isDroppedAt) removed.
QString FilterBoxText(const QString &text);
bool needsBoxFilter(const QString &text);

// Sets code to 0 (the key is dropped) unless it is a digit, Backspace (8), or
// "." while allowDot is true and the box's whole current text holds no "." yet.
void FilterNumericKey(int &code, const QString &currentText, bool allowDot);

// The most digits an amount may have before the point: what the tables hold
// to the paisa and the grids and reports show.
inline constexpr int MaxAmountDigits = 12;
// What an amount box keeps of a pasted or dropped text, as typing would keep
// it: the digits and the first "." ("1,250" gives "1250", "abc" gives "").
QString FilterAmountText(const QString &text);
// Whether a box's text is an amount the program can store and show: blank (0),
// or an optional "-", digits with at most one "." and at most MaxAmountDigits
// digits before the point; blanks around it are allowed.
bool isStorableAmount(const QString &text);
// Whether the number a text begins with has at most MaxAmountDigits digits
// before the point (leading zeros and a "-" aside): what a grid cell can take
// of its editor, which reads "-" or "." alone as 0.
bool amountFits(const QString &text);
// The refusal of an amount box that holds anything else, naming the box.
QString amountRefusal(const QString &boxName);
// The face legacy-font texts are drawn with.
inline const QString LegacyCaptionFamily = QStringLiteral("FONTASY_HIMALI_TT");
// A caption drawn in the legacy face, for a message that names it: rich text
// with the caption in that family, so the box draws it as the window does
// (amountRefusal(legacyCaption(header))).
QString legacyCaption(const QString &caption);
// The refusal of a text longer than its field can hold, naming the field.
QString textTooLong(const QString &field, int width);
// Refuses the first (name, text) pair whose text is no storable amount with
// amountRefusal through the prompt service; true when every one is.
bool amountsStorable(std::initializer_list<std::pair<QString, QString>> boxes);

// Index of the first item whose first characters (as many as text has) equal
// text without regard to letter case; -1 for an empty text or no match.
int FindListItem(const QString &text, const QStringList &items);

// The selection after Up (Qt::Key_Up) or Down (Qt::Key_Down) in a list of count
// items whose selected index is selected (-1: none). Other keys keep it.
int MoveListSelection(int qtKey, int selected, int count);

// Top-left that centres a window of size window in an area of size inner.
QPoint centredPosition(QSize inner, QSize window);

} // namespace hv
