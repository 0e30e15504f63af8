#pragma once
// Small pieces the data windows share: the legacy font, the list with column
// headings, a type-ahead list that drops down under its box, a step run when a
// box loses the focus, the "Data" menu of a list window, and the way a window
// takes its place in the main frame.
#include "frame/kit/listcolumns.h"
#include "frame/windowopeners.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <functional>
#include <optional>

class QAction;
class QColor;
class QFont;
class QLabel;
class QLineEdit;
class QListWidget;
class QMainWindow;
class QMdiArea;
class QMenu;
class QMenuBar;
class QTreeView;
class QTreeWidget;
class QWidget;

namespace hv {

// The legacy Nepali font at the given point size (0: the default size).
QFont legacyFont(double pointSize = 0);

// Fills the widget's background with the colour (the lilac of the data windows).
void setWindowColour(QWidget *w, const QColor &colour);

// Whether a report list's last column fills the rest of the list's width.
enum class LastColumn { Stretched, AsSet };

// A list view in report form (legacy font, no root decoration, one whole row
// selected at a time); its columns are set with setListColumns.
QTreeWidget *makeReportList(QWidget *parent, const QString &objectName, LastColumn last = LastColumn::Stretched);
// The same settings on a list view of the caller's own (one over a model).
void setUpReportList(QTreeView *list, const QString &objectName, LastColumn last = LastColumn::Stretched);

// Clears the list's rows and columns and sets the columns anew.
void setListColumns(QTreeWidget *list, const QList<ListColumn> &columns);

// Keeps list under box whenever the list is shown, as wide as the box, over
// the other controls and as high as its names need, up to height pixels (0:
// eight times the box's height). While it is open, a press on one of its names
// is the list's; any other press (on the rest of the list, on another control)
// closes it and reaches what is under the pointer once the list is gone; a
// press on its own box leaves it open.
void dropDownUnder(QListWidget *list, QLineEdit *box, int height = 0);

// A hidden list in the box's font that drops down under box (dropDownUnder).
QListWidget *makeDropList(QWidget *form, QLineEdit *box, const QString &objectName, int height = 0);

// An entry box of a data window: its object name, at most maxLength characters
// (0: no limit), in the legacy font unless legacy is false.
QLineEdit *makeEntryBox(QWidget *parent, const QString &objectName, int maxLength, bool legacy = true);

// A caption in the legacy font; with a buddy, a doubled ampersand shows as one.
QLabel *makeCaption(QWidget *parent, const QString &text, QWidget *buddy = nullptr);

// Stored text made safe for a widget that reads "&" as a shortcut marker (a
// button, tick, menu item, tab, a label with a buddy, the strip's tip line):
// the legacy font writes a letter as "&", so every "&" is doubled.
QString escapeMnemonic(const QString &text);

// A hidden label that holds a working value of the window ("0" at first).
QLabel *makeHiddenLabel(QWidget *parent, const QString &objectName, const QString &text = QStringLiteral("0"));

// Which losses of the focus count as leaving a box.
enum class FocusLoss {
    Any,          // every one
    NotToPopup,   // not to a pop-up (a menu, a drop-down)
    WithinWindow, // nor to another window being activated
};

// Runs step whenever widget loses the focus in a way that counts.
void onLeave(QWidget *widget, std::function<void()> step, FocusLoss counted);
// Runs step whenever widget gets the focus, except back from its own drop-down.
void onEnter(QWidget *widget, std::function<void()> step);

// The "Data" menu of a list window (mnufile): Edit (mnuEdit), a separator and
// Delete (mnuDel); the window adds its own items after them.
struct DataMenu {
    QMenu *menu = nullptr;
    QAction *edit = nullptr;
    QAction *del = nullptr;
};
DataMenu addDataMenu(QMenuBar *menuBar);

// The Data menu as the list's pop-up at pos (in the list's viewport), Edit as
// its default item while it is open.
void popUpDataMenu(const DataMenu &data, QTreeWidget *list, const QPoint &pos);

// Shows form at its own size, fixed, without minimise and maximise buttons and
// deleted when closed: as an MDI child of frame's area (at pos when given, else
// centred), or without an area as a window of its own over frame, centred.
void showFixedChild(QWidget *form, QWidget *frame, std::optional<QPoint> pos = std::nullopt);

// The hourglass while it lives.
class BusyPointer {
public:
    BusyPointer();
    ~BusyPointer();
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;
};

// "<n> Record(s)."
QString recordCount(qsizetype n);

// The main window holding w (through its MDI area); nullptr when none.
QMainWindow *frameOf(QWidget *w);
// The frame's status panel (1 to 3) of the main window holding w; nothing
// when w is not inside the frame.
void setFramePanel(QWidget *w, int panel, const QString &text);
// "Connect to: " and the database name in the third panel.
void restoreConnectPanel(QWidget *w);

} // namespace hv
