/*
 * Reads and writes three rights columns of a user account, choosing between two column groups by
 * the account's ZELO flag. open() builds the list, choose() loads the ticks for one entry, and
 * save() writes them back to the account picked last. The list text itself carries the account id,
 * which is parsed out again when needed.
 */
#include "frame/admin/rightsassignment.h"

#include "frame/connections.h"
#include "frame/prompter.h"
#include "frame/sql.h"

namespace hv {

namespace {

// The columns of the group an account's rights live in; code-chosen names only.
struct Group {
    const char *add, *edit, *remove;
};
constexpr Group ZeGroup{"ZeAdd", "ZeEdit", "ZeDelete"};
constexpr Group GGroup{"GAdd", "GEdit", "GDelete"};

// Queries the ZELO flag on each call, so save() writes to the group that applies at that moment.
const Group &groupOf(int uid)
{
    return isZeloAccount(uid) ? ZeGroup : GGroup;
}

} // namespace

int accountIdOfItem(const QString &item)
{
    int n = 0;
    // isDigit() also accepts digits of other scripts; the limit of 128 keeps the scan to 0-9.
    while (n < item.size() && item.at(n).isDigit() && item.at(n).unicode() < 128)
        ++n;
    return n == 0 ? 0 : item.left(n).toInt();
}

bool isZeloAccount(int uid)
{
    return flag(scalar(mainDb(), QStringLiteral("SELECT ZELO FROM UserProfile WHERE UID = ?"), uid));
}

void RightsAssignment::open()
{
    items_.clear();
    // An index into the old list means nothing in the new one.
    selected_ = -1;
    const auto found = rows(mainDb(), QStringLiteral("SELECT UID, UName FROM UserProfile "
                                                     "WHERE lower(UName) <> 'administrator' ORDER BY UID"));
    for (const QSqlRecord &r : found)
        items_.append(QStringLiteral("%1 %2").arg(intOr(r.value(0)), 3, 10, QLatin1Char('0')).arg(textOr(r.value(1))));
}

void RightsAssignment::choose(int index)
{
    if (items_.isEmpty() || index < 0 || index >= items_.size())
        return;
    // Set before the read, so after a failed read save() still aims at this account and
    // whole_.require() can refuse it.
    selected_ = index;
    // The ticks still show another account's rights until this read succeeds.
    whole_.run([&] {
        const int uid = accountIdOfItem(items_.at(index));
        const Group &g = groupOf(uid);
        // Column names cannot be bound as SQL parameters, so they are put into the text; the id is
        // bound.
        const auto row = firstRow(mainDb(),
                                  QStringLiteral("SELECT %1, %2, %3 FROM UserProfile WHERE UID = ?")
                                      .arg(QLatin1String(g.add), QLatin1String(g.edit), QLatin1String(g.remove)),
                                  uid);
        if (!row)
            return;
        add = flag(row->value(0));
        edit = flag(row->value(1));
        remove = flag(row->value(2));
    });
}

bool RightsAssignment::save()
{
    if (selected_ < 0 || selected_ >= items_.size()) {
        prompter().info(QStringLiteral("Select User Account from the list."));
        return false;
    }
    whole_.require();
    const int uid = accountIdOfItem(items_.at(selected_));
    const Group &g = groupOf(uid);
    exec(mainDb(),
         QStringLiteral("UPDATE UserProfile SET %1 = ?, %2 = ?, %3 = ? WHERE UID = ?")
             .arg(QLatin1String(g.add), QLatin1String(g.edit), QLatin1String(g.remove)),
         QVariantList{add ? 1 : 0, edit ? 1 : 0, remove ? 1 : 0, uid});
    return true;
}

} // namespace hv
