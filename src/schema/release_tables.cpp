// Tables of the fund releases: release rows, expense headings and the staff rows that a
// release's salary sheet saves.
#include "schema/columns_p.h"

namespace hv::schema {

using namespace col;

std::vector<Table> releaseTables()
{
    std::vector<Table> t;

    // The money column of each expense heading (Exp1, Exp2 ...) is not part of the base
    // table: it comes and goes with its heading.
    t.push_back({QStringLiteral("Master"),
                 {key(QStringLiteral("SN")), integer(QStringLiteral("TranID")),
                  integer(QStringLiteral("SID")), integer(QStringLiteral("LID")),
                  date(QStringLiteral("tDate")), text(QStringLiteral("Level")),
                  text(QStringLiteral("Status")), integer(QStringLiteral("Month")),
                  text(QStringLiteral("User")), integer(QStringLiteral("UID")),
                  real(QStringLiteral("Total")),
                  real(QStringLiteral("Advance"), QStringLiteral("0")),
                  real(QStringLiteral("Beruju"), QStringLiteral("0")),
                  real(QStringLiteral("Tax"), QStringLiteral("0")),
                  integer(QStringLiteral("FldNo"), QStringLiteral("0")),
                  // a row saved before any dispatch reads as "no dispatch"
                  text(QStringLiteral("ChNo"), 0, QStringLiteral("'==='")),
                  date(QStringLiteral("ChDate"), emptyDateLiteral())},
                 {QStringLiteral("SN")}});
    t.back().index({QStringLiteral("SID")});    // an office's releases
    t.back().index({QStringLiteral("TranID")}); // the rows of one release
    t.back().index({QStringLiteral("tDate")});  // releases of a date or period

    t.push_back({QStringLiteral("Remarks"),
                 {key(QStringLiteral("RemID")), text(QStringLiteral("Remarks"), 60),
                  text(QStringLiteral("Expenses"), 60), text(QStringLiteral("Level")),
                  flag(QStringLiteral("IsSalary")), flag(QStringLiteral("SRelated")),
                  text(QStringLiteral("BN"), 60), integer(QStringLiteral("UID"))},
                 {QStringLiteral("RemID")}});

    std::vector<Column> p{key(QStringLiteral("SN")),         integer(QStringLiteral("SID")),
                          integer(QStringLiteral("TID")),    integer(QStringLiteral("TrID")),
                          date(QStringLiteral("Tdate")),     date(QStringLiteral("tFrom")),
                          date(QStringLiteral("tTo")),       real(QStringLiteral("Salary")),
                          real(QStringLiteral("Grade")),     real(QStringLiteral("PF")),
                          real(QStringLiteral("Ins")),       real(QStringLiteral("HMValue")),
                          real(QStringLiteral("Festival")),  real(QStringLiteral("Poshak"))};
    appendAmounts(p, QStringLiteral("A"), 1, 8);
    p.push_back(real(QStringLiteral("Total")));
    p.push_back(integer(QStringLiteral("MC")));
    p.push_back(real(QStringLiteral("GTotal")));
    p.push_back(real(QStringLiteral("MP")));
    p.push_back(real(QStringLiteral("NTotal")));
    p.push_back(text(QStringLiteral("Status")));
    p.push_back(integer(QStringLiteral("UID")));
    t.push_back({QStringLiteral("SalaryProfile"), std::move(p), {QStringLiteral("SN")}});
    t.back().index({QStringLiteral("TrID")});   // the staff rows of one release
    t.back().index({QStringLiteral("TID")});    // a staff member's pay history
    t.back().index({QStringLiteral("SID")});    // an office's staff rows
    t.back().index({QStringLiteral("Tdate")});  // the staff rows released on a date (bank lists)

    return t;
}

} // namespace hv::schema
