#pragma once
// The key rules of every window, free of widgets: the quote filter of free-text
// boxes, the number filter of number boxes, and the list arithmetic of the
// type-ahead boxes. The widget installers are in inputhelpers.h.
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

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

// Index of the first item whose first characters (as many as text has) equal
// text without regard to letter case; -1 for an empty text or no match.
int FindListItem(const QString &text, const QStringList &items);

// The selection after Up (Qt::Key_Up) or Down (Qt::Key_Down) in a list of count
// items whose selected index is selected (-1: none). Other keys keep it.
int MoveListSelection(int qtKey, int selected, int count);

// Top-left that centres a window of size window in an area of size inner.
QPoint centredPosition(QSize inner, QSize window);

} // namespace hv
