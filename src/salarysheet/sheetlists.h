#pragma once
// What the sheet window reads besides the sheet itself: the items of its post
// and office lists, the posts and offices of a saved sheet to preselect, the
// saved period, the local level's name, and the choice of the sheet to load.
// Free of widgets; every query binds its values.
#include "salarysheet/rule.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace hv::salarysheet {

// One item of the post or office list: its key and its text.
struct ListItem {
    int key = 0;
    QString text;
};

// The post classes a release's level group lists for a new sheet.
QStringList postClassesOfGroup(const QString &levelGroup);

// "007 Name": a post list item.
QString postItemText(int sn, const QString &name);
// "12 MName": an office list item (every "_" of the name removed).
QString officeItemText(int sid, const QString &name);
// The key at the start of an item (0 when there is none).
int itemKey(const QString &text);

// LoadLevel: the posts of the group's classes (a new sheet) or every post, by SN.
QList<ListItem> postItems(bool isNew, const QString &levelGroup);
// LoadSchool: the offices of the local levels in ridList, else of rid (not 0),
// else all; by name.
QList<ListItem> officeItems(int rid, const QList<int> &ridList);
// "3,5" -> {3, 5}; parts that are no number are left out.
QList<int> parseKeyList(const QString &commaList);

// GetStrLevel: the posts the staff of a saved sheet hold now, as list items.
QList<ListItem> GetStrLevel(int tranId);
// GetStrSID: the offices with rows in a saved sheet, as list items.
QList<ListItem> GetStrSID(int tranId);

// The saved staff rows of a release.
int savedRowCount(int tranId);
// ProfileSalaryFound: the release number has saved staff rows.
bool ProfileSalaryFound(int tranId);

// The period and months of a saved sheet (its first row).
struct SavedPeriod {
    QString from, to;
    int months = 0;
};
std::optional<SavedPeriod> savedPeriod(int tranId);
// ShowDate: the first period of a saved sheet's rows.
std::optional<SavedPeriod> savedDates(int tranId);

// The local level box: its name and a blank ("%}g " when there is none).
QString localLevelText(int rid);
// getRNameFromSchool for every office at once: office SID -> the name of its
// local level (an office without one is missing; the export writes " ").
QHash<int, QString> getRNameFromSchool();

// The sheets Show can load.
enum class SheetKind { Main, Saved, PromotionArrears, ProvidentFundOnly, IncreasedGradeOnly, AllowancesOnly };

// The window's ticks that choose a sheet for a new release.
struct SheetTicks {
    bool increasedSalaryOnly = false; // "Increased Salary only"
    bool providentFundOnly = false;   // "Provident Fund Only"
    bool increasedGradeOnly = false;  // "Increased Grade only"
    bool optionOnly = false;          // "Option Only"
};

// The sheet Show loads: for a new release (tranId 0 or less) the first ticked
// variant, else the main sheet; for a saved release its saved sheet, or nothing
// when it has no rows.
std::optional<SheetKind> chooseSheet(int tranId, bool profileFound, const SheetTicks &ticks);

// The rule of a sheet; nullptr while that sheet is not built.
const SheetRule *sheetRule(SheetKind kind);

} // namespace hv::salarysheet
