#pragma once
// The rights window's logic (SetOptions): per account other than the
// Administrator, the three rights to add, edit and delete. A ZELO user's
// rights are ZeAdd, ZeEdit, ZeDelete; every other account's GAdd, GEdit,
// GDelete. The other group is never touched here.
#include "frame/kit/wholeread.h"

#include <QString>
#include <QStringList>

namespace hv {

inline const QString RightsCaption = QStringLiteral("User & Authority");

// The account id at the start of a list item ("007 Ram" -> 7); 0 when none.
int accountIdOfItem(const QString &item);

class RightsAssignment {
public:
    // Opening: fills the list (never the Administrator), "007 Name" per account.
    void open();

    const QStringList &items() const { return items_; }
    int selected() const { return selected_; }

    // A click on the list item at index: shows the chosen account's rights.
    void choose(int index);

    // The three tick boxes.
    bool add = false, edit = false, remove = false;

    // "&Save": false when no account is chosen (after its message; the focus
    // goes to the list). Writes the ticks into the chosen account's group;
    // InputRefused (nothing written) when that account's rights could not be read.
    bool save();

private:
    QStringList items_;
    int selected_ = -1;
    WholeRead whole_;
};

// True when the account's ZELO flag is set (no row or Null: false).
bool isZeloAccount(int uid);

} // namespace hv
