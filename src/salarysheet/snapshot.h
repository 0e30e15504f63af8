#pragma once
// Everything one Show of the sheet reads, in a fixed number of queries whatever
// the number of staff: the allowance headings, the staff rows with their office
// and post, the posts, the scale's grade steps, the global rates, the last
// grade-increase batch, the promotion events of the listed staff and the staff
// promoted in the fiscal year. The rows are then filled from memory. The small
// tables (offices, posts, scale, rates, the last batch, the year's promotions)
// are read whole, so that only the staff query carries the sheet's conditions.
#include "calendar/money.h"
#include "payrules/rates.h"
#include "salarysheet/layout.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <memory>
#include <optional>

namespace hv::salarysheet {

// Which staff a sheet lists and in what order: conditions over School s,
// TeacherInfo t and TLevel l (joined on t.SID = s.SID and l.SN = t.Level) with
// their bound values, and the order of the rows.
// With savedRelease above 0 the rows are that release's saved rows
// (SalaryProfile p) left joined with the staff member's present record, their
// saved office (s on p.SID) and the post (l): t, s and l are Null where the
// record is gone.
struct StaffSelection {
    QString where;
    QVariantList params;
    QString orderBy;
    int savedRelease = 0;
    // What the rows are filled from besides the staff rows: the main sheet's
    // grade batch and promotions, and every service event after From (arrears).
    bool mainSheetEvents = true;
    bool serviceEvents = false;
};

// A saved SalaryProfile row's amounts; Null reads 0.
struct SavedAmounts {
    double salary = 0, grade = 0, pf = 0, ins = 0, hmValue = 0;
    std::array<double, MaxAllowances> allowances{};
    double festival = 0, poshak = 0;
    double gross = 0;  // Total
    double total = 0;  // GTotal
    double signedDeduction = 0; // MP
    double net = 0;    // NTotal
};

// One staff member as the staff query returns them; Null amounts read 0, Null
// dates the empty date.
struct StaffRecord {
    int tid = 0;
    int sid = 0;
    int post = 0; // TeacherInfo.Level
    QString name;
    QString status;
    double salary = 0, grade = 0, pf = 0, ins = 0;
    bool hm = false;
    double hmValue = 0;
    std::array<double, MaxAllowances> allowances{};
    double festival = 0, poshak = 0;
    QString adate, edate, rdate;
    double perGrade = 0;
    // A saved release's row; apart, so that a sheet of present records carries no room for it.
    std::shared_ptr<const SavedAmounts> saved;
};

} // namespace hv::salarysheet

// A district's list grows by moving its block, not each record.
Q_DECLARE_TYPEINFO(hv::salarysheet::StaffRecord, Q_RELOCATABLE_TYPE);

namespace hv::salarysheet {

struct Office {
    int rid = 0;
    QString name;
    QString number; // School.AcNo, as typed, as the subtotal row shows it
};

struct PostInfo {
    QString name;
    QString levelClass; // TLevel.Level
    bool autoC = false;
};

// A promotion event: its date and the monthly pay it added.
struct PromotionEvent {
    QString adate;
    Money rise; // (CSalary + CGrade) - (PSalary + PGrade)
};

struct Snapshot {
    SheetLayout layout;
    QStringList allowanceNames;
    QList<StaffRecord> staff;
    QHash<int, Office> offices;
    QHash<int, PostInfo> posts;
    QHash<int, double> gradeSteps;          // post -> SalarySheet.Grade
    std::optional<payrules::GlobalRates> rates;
    QHash<int, double> gradePlus;           // TID -> GradeTemp.GradePlus
    QHash<int, PromotionEvent> promotions;  // TID -> the event dated on its Adate
    QSet<int> promotedInYear;               // promoted (Level1 > Level2) in the fiscal year
    // TID -> the service events of every kind dated after From, by Adate then SN.
    QHash<int, QList<PromotionEvent>> serviceEvents;
    // Set by a rule's prepare from the whole snapshot (the reload: the kind of sheet saved).
    int sheetVariant = 0;

    // The provident fund of a base by the global rate (GetPF); 0 without OtherSetting.
    double pf(double base) const;
    bool autoC(int post) const
    {
        const auto it = posts.constFind(post);
        return it != posts.cend() && it->autoC;
    }
    double gradeStep(int post) const { return gradeSteps.value(post); }
    double tempGradePlus(int tid) const { return gradePlus.value(tid); }
    bool isBadhuwaInFY(int tid) const { return promotedInYear.contains(tid); }
    // The pay a promotion dated `date` adds for the days from `date` to `from`
    // (IsBadhuwa); 0 without an event on that date or for a date that is no real day.
    ExactMoney isBadhuwa(int tid, const QString &date, const QString &from) const;
};

// The staff query of a selection for n allowance headings (bound values: selection.params).
QString staffQuery(const StaffSelection &selection, int n);

// Reads the snapshot of a selection; promotions need only be known for staff
// whose Adate lies after `from`. staffHint: about how many staff rows to expect
// (the last read's count), room made for them at once. Throws AppError on a
// database error or more than eight allowance headings.
Snapshot readSnapshot(const StaffSelection &selection, const QString &from, const QString &fiscalYearLabel,
                      qsizetype staffHint = 0);

// Days from the earlier to the later of two dates (GetDaysBetween on copies).
int daysBetween(const QString &a, const QString &b);

} // namespace hv::salarysheet
