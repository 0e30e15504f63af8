// Tables of the staff records: the staff register, service events and the grade
// re-basing history.
#include "schema/columns_p.h"

namespace hv::schema {

using namespace col;

namespace {

// One row per staff member, keyed by TID. The widths matter in two places: PostgreSQL enforces
// them as varchar, and textWidth() hands them out for limits on input. SQLite gets plain TEXT, so
// there the database itself does not stop a longer value.
Table teacherInfo()
{
    std::vector<Column> c{
        key(QStringLiteral("TID")),
        // the appointment-date window accepts 45 characters, the staff window 20
        text(QStringLiteral("TCode"), 45), text(QStringLiteral("Name"), 60),
        text(QStringLiteral("Sex")), integer(QStringLiteral("SID")),
        integer(QStringLiteral("Level")), integer(QStringLiteral("PreLevel")),
        text(QStringLiteral("Status")), integer(QStringLiteral("DNO")),
        integer(QStringLiteral("UID")), date(QStringLiteral("Adate")),
        date(QStringLiteral("EDate")), date(QStringLiteral("DOB")), date(QStringLiteral("Rdate")),
        date(QStringLiteral("FaDate")), integer(QStringLiteral("FaLevel")),
        date(QStringLiteral("FaDate2")), integer(QStringLiteral("FaLevel2")),
        date(QStringLiteral("FaDate3")), integer(QStringLiteral("FaLevel3")),
        flag(QStringLiteral("Stop")), flag(QStringLiteral("Retire")),
        flag(QStringLiteral("Leave")), flag(QStringLiteral("Tech")), flag(QStringLiteral("HM")),
        flag(QStringLiteral("IsLocal")), flag(QStringLiteral("Checked")),
        real(QStringLiteral("Salary")), real(QStringLiteral("Grade")),
        real(QStringLiteral("PerGrade")), real(QStringLiteral("PF")), real(QStringLiteral("Ins")),
        real(QStringLiteral("HMValue"))};
    appendAmounts(c, QStringLiteral("A"), 1, 8);
    for (const char *n : {"Festival", "Poshak", "Gtotal", "InsAmt", "KoshAmt"})
        c.push_back(real(QString::fromLatin1(n)));
    c.push_back(text(QStringLiteral("Cno"), 15));
    c.push_back(text(QStringLiteral("License"), 20));
    // Nine characters at most: firstTooLong() names PAN for a string of ten, and PostgreSQL would
    // refuse ten digits.
    c.push_back(text(QStringLiteral("PAN"), 9));
    c.push_back(integer(QStringLiteral("BID")));
    // These four share the width 30, so a new number here changes all of them in newly created
    // tables. ensureTables() leaves a column that already exists at its old width.
    for (const char *n : {"AcNo", "LFund", "PFund", "PolicyNo"})
        c.push_back(text(QString::fromLatin1(n), 30));
    c.push_back(text(QStringLiteral("MStatus")));
    c.push_back(text(QStringLiteral("Phone"), 30));
    for (const char *n : {"Address", "Father", "Mother", "GFather"})
        c.push_back(text(QString::fromLatin1(n), 50));
    c.push_back(text(QStringLiteral("Quali"), 30));
    // a computed list of subject keys ("1,5,7"), so room beyond what a box accepts
    c.push_back(text(QStringLiteral("Subject"), 255));
    c.push_back(text(QStringLiteral("Remarks"), 40));
    // Becomes bytea on PostgreSQL and BLOB on SQLite; textWidth() answers 0 for it, as it records
    // text columns only.
    c.push_back(blob(QStringLiteral("Photo")));
    return {QStringLiteral("TeacherInfo"), std::move(c), {QStringLiteral("TID")}};
}

} // namespace

std::vector<Table> staffTables()
{
    std::vector<Table> t;

    t.push_back(teacherInfo());
    // The four calls make four separate indexes, each named after its column, as in
    // IX_TeacherInfo_SID. They must follow the push of teacherInfo() directly, since back() is
    // whatever table came last.
    t.back().index({QStringLiteral("SID")});    // an office's staff; offices with staff
    t.back().index({QStringLiteral("Level")});  // staff of a post level
    t.back().index({QStringLiteral("Name")});   // look-up and order by name
    t.back().index({QStringLiteral("BID")});    // a bank's staff (the bank lists)

    // Some column names here, such as Date and Action, are in the list of reserved words, so qi()
    // writes them quoted and in lower case: "date", "action". SQL written by hand for PostgreSQL
    // has to quote them the same way, as "Date" would name a different column.
    t.push_back({QStringLiteral("PIProfile"),
                 {key(QStringLiteral("SN")), integer(QStringLiteral("TID")),
                  date(QStringLiteral("Date")), text(QStringLiteral("Action")),
                  integer(QStringLiteral("Sid1")), integer(QStringLiteral("Sid2")),
                  date(QStringLiteral("FaDate")), date(QStringLiteral("Adate")),
                  date(QStringLiteral("Rdate")), integer(QStringLiteral("Level1")),
                  integer(QStringLiteral("Level2")), text(QStringLiteral("Status1")),
                  text(QStringLiteral("Status2")), text(QStringLiteral("Cause"), 199),
                  text(QStringLiteral("Remarks"), 199), integer(QStringLiteral("UID")),
                  flag(QStringLiteral("HM")), flag(QStringLiteral("Retire")),
                  flag(QStringLiteral("Rokka")), flag(QStringLiteral("Technical")),
                  flag(QStringLiteral("Leave")), flag(QStringLiteral("Edit")),
                  real(QStringLiteral("PSalary")), real(QStringLiteral("PGrade")),
                  real(QStringLiteral("CSalary")), real(QStringLiteral("CGrade"))},
                 {QStringLiteral("SN")}});
    t.back().index({QStringLiteral("TID")});    // a staff member's service events
    t.back().index({QStringLiteral("Date")});   // the events of a period (the log)

    // The spelling is the table's real name. Changing it here would make ensureTables() find no
    // such table and create an empty one beside the old rows. Without a primary key, one TID may
    // have several rows.
    t.push_back({QStringLiteral("GradeHistry"),
                 {integer(QStringLiteral("TID")), real(QStringLiteral("OldGrade")),
                  real(QStringLiteral("OldPerGrade")), real(QStringLiteral("NewPerGrade")),
                  real(QStringLiteral("NewGrade"))},
                 {}});

    return t;
}

} // namespace hv::schema
