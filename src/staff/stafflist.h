#pragma once
// The register side of the staff window, free of widgets: the thirteen list
// columns, the name search (simple and advanced), the account search, the post
// list of the advanced frame, the verified mark of one staff member and the
// export text. Every search is one statement, whatever the number of rows.
#include "frame/kit/listcolumns.h"
#include "staff/legacy_strings.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace hv::staff {

// The thirteen columns of ListView1 (MakeListColumn).
const QList<ListColumn> &staffListColumns();
// The columns shown right-aligned (grade, head-teacher allowance).
bool isAmountColumn(int column);

// One listed staff member: the values behind the thirteen columns.
struct StaffListRow {
    int tid = 0;
    QString name;
    QString office;  // "===" when missing
    QString account; // the office's account number
    QString adate;
    QString post;
    double grade = 0;
    QString status;
    QString sex;     // " " when missing
    double hmValue = 0;
    bool stopped = false;
    QString license; // "0" when missing
    QString pan;     // "0" when missing

    // The thirteen cell texts, as the list shows and the export writes them.
    QString cell(int column) const;
    QStringList cells() const;
};

} // namespace hv::staff

// A district's list grows by moving its block, not each row.
Q_DECLARE_TYPEINFO(hv::staff::StaffListRow, Q_RELOCATABLE_TYPE);

namespace hv::staff {

// The level-class options of the search row.
enum class ClassOption { All, BL, SL, HL };
QString optionCaption(ClassOption option);
// The class list of an option for the register's searches; empty for All.
QStringList listClasses(ClassOption option);
// The class list of an option for the pay summary, which groups "SL" wider.
QStringList summaryClasses(ClassOption option);

// The filters of the name search (LoadSchool).
struct NameSearch {
    int rid = 0;          // local level (advanced only), 0: none
    int sid = 0;          // office, 0: none
    QList<int> levelKeys; // posts (advanced only), parsed from LevelKeys
    bool retire = false, stop = false, tech = false, leave = false, hm = false; // advanced only
    bool dateSwitch = false; // advanced only
    QString comparison = QStringLiteral(">="); // one of Comparisons
    QString date;
    QString namePrefix;
    ClassOption option = ClassOption::All; // simple mode only
    bool advanced = false;
    QString orderBy = QStringLiteral("Name"); // one of OrderColumns (advanced only)
};

// One statement with its bound values.
struct SearchStatement {
    QString sql;
    QVariantList params;
};

// The statement of the name search; a comparison or order column outside the
// fixed lists throws AppError.
SearchStatement nameSearchStatement(const NameSearch &search);

// LoadSchool: the name search.
QList<StaffListRow> LoadSchool(const NameSearch &search);
// LoadSchoolBy: the staff of the offices whose account number is exactly acNo.
QList<StaffListRow> LoadSchoolBy(const QString &acNo, int sid, ClassOption option);

// LevelKeys text ("3,7,12") as keys; items that are not numbers read as 0.
QList<int> parseLevelKeys(const QString &text);
// The posts of a class for the advanced frame (empty or "===;a}===": every
// post), each "007 Name"; the class "cGo" lists the posts stored as "cGo=".
QStringList LoadLevelList(const QString &levelClass);
// LevelKeys of the ticked items, in list order, joined by ",".
QString levelKeysOf(const QStringList &tickedItems);

// Enter in the name box runs the account search when "By A/C No" is marked or
// the text begins with a number above 0.
bool runsAccountSearch(bool byAccountMarked, const QString &text);

// "Check" / "Uncheck": the staff member's verified flag.
void setTeacherChecked(int tid, bool checked);

// "<n> Record(s).".
QString countText(qsizetype rows);

} // namespace hv::staff
