#pragma once
// The toolbar strip's whole menu tree as one table: every menu, item and
// separator in display order, with its caption, shortcut, gate, visibility and
// the id of the action it runs. The menu bar and its pop-ups are built from it.
#include <QList>
#include <QString>

namespace hv {

// What a menu item checks before it runs its action.
enum class Gate {
    None,
    View,           // CanViewRecords, else "No Authority to view records."
    Common,         // the data-correction role refused
    CommonThenView, // the role test first, then the view gate
    AdminOnly,      // enabled for the Administrator alone
    AdminTransfer,  // as AdminOnly, and anybody else is refused "No Authority to transfer record(s)."
    Disabled,       // never enabled
};

struct MenuEntry {
    enum Kind { Menu, Item, Separator };

    Kind kind = Item;
    int depth = 0;         // 0: a menu of the menu bar; a Menu's entries follow it one deeper
    QString caption;       // "&&" shows one "&"
    QString shortcut;      // portable text ("Ctrl+R"); empty: none
    Gate gate = Gate::None;
    bool hidden = false;
    QString action;        // the action id (a window's name, or one of the frame's own)
    QString objectName;    // the action's object name, unique in the tree
    bool ignoreErrors = false;     // errors while opening are not shown
    bool fixAdvanceFirst = false;  // Master.Advance Null to 0 before the gate, on every use
};

// The frame's own actions (the rest are windows' names).
namespace act {
inline const QString Refresh = QStringLiteral("Refresh");
inline const QString LogOff = QStringLiteral("LogOff");
inline const QString Exit = QStringLiteral("ExitProgram");
inline const QString ServerSetting = QStringLiteral("ServerSetting");
inline const QString DatabaseSwitch = QStringLiteral("DatabaseSwitch");
inline const QString Lock = QStringLiteral("FrmLock");
inline const QString CompactRepair = QStringLiteral("CompactRepair");
inline const QString RetireDate = QStringLiteral("RetireDateSetting");
inline const QString About = QStringLiteral("About");
inline const QString Calculator = QStringLiteral("ExpCalc");
inline const QString HelpFile = QStringLiteral("HelpFile");
inline const QString WebPage = QStringLiteral("WebPage");
inline const QString Remarks = QStringLiteral("Remarks");
inline const QString MsgShow = QStringLiteral("MsgShow");
} // namespace act

// The table, in display order.
const QList<MenuEntry> &menuTree();

// The entry with that object name; nullptr when none.
const MenuEntry *findMenuEntry(const QString &objectName);

// The path of captions from the menu bar down to the entry at index i,
// joined by " > " (captions as written, "&&" kept).
QString menuPath(int index);

// Applies a gate as a menu handler does: shows the refusal (critical icon) and
// returns false, or returns true. AdminOnly passes only the Administrator.
bool passGate(Gate gate);

} // namespace hv
