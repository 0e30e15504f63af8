#pragma once
// Widget helpers the two centre windows share.
#include "organisation/centres/centrecommon.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTreeWidget;
class QWidget;

namespace hv {

// A caption in the legacy font.
QLabel *legacyLabel(const QString &text, QWidget *parent);

// The list with column headings (ListView1), one row selected at a time.
QTreeWidget *makeListView(QWidget *parent);

// Rebuilds the columns, then fills one row per entry; the row's key is kept in
// the first column's user data.
void fillListView(QTreeWidget *list, const QList<ListColumn> &columns, const QList<QPair<int, QStringList>> &rows);

// The key of a list row (0 when none).
int listRowKey(const QTreeWidget *list, int index);

// The type-ahead list drops down under its box, over the other controls.
void dropDownUnder(QListWidget *list, QLineEdit *box);

// Rewrites the box's text with rewrite(text) each time it loses the focus.
void rewriteOnLeave(QLineEdit *box, std::function<QString(const QString &)> rewrite);

// The local-body list: the none marker (key 0) first, then every local body by
// name; nothing chosen.
void fillLocalBodies(QComboBox *box);
// Shows the local body of key sn (the none marker when the list lacks it).
void showLocalBody(QComboBox *box, int sn);
// The chosen local body's key; nothing when the box shows nothing.
std::optional<int> chosenLocalBody(const QComboBox *box);

// Shows text when the list holds it, else nothing.
void showChoice(QComboBox *box, const QString &text);

// Focuses the named box of form and selects the part a refused save asks for.
void focusEntry(QWidget *form, const EntryFocus &focus);

// Shows form as a child of the frame: an MDI sub-window when parent is (or
// holds) the MDI area, else a window of its own over parent; maximised. The
// form is deleted when closed.
void showMaximisedChild(QWidget *form, QWidget *parent);

} // namespace hv
