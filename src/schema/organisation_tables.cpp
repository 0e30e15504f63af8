// Tables of the organisation register: offices, local levels, local bodies, banks,
// subjects, letter texts, child development centres and their staff.
#include "schema/columns_p.h"

namespace hv::schema {

using namespace col;

// The list becomes part of yearTables(), and ensureTables() compares it with the database. A
// column added here therefore reaches an existing database through ALTER TABLE, while a changed
// type, width or default has no effect on a column that is already there. The order of the tables
// is free, since the generated SQL declares no foreign keys.
std::vector<Table> organisationTables()
{
    std::vector<Table> t;

    // RID, BID and VDC are plain integers to the database, so it accepts a number that has no
    // matching row. Defaults are SQL text, which is why the one of Class carries its own quotes:
    // on PostgreSQL the column reads "class" varchar(30) DEFAULT '===', its name quoted because
    // qi() finds it among the reserved words.
    t.push_back({QStringLiteral("School"),
                 {key(QStringLiteral("SID")), integer(QStringLiteral("RID")),
                  integer(QStringLiteral("BID")), text(QStringLiteral("Level")),
                  text(QStringLiteral("Name")), text(QStringLiteral("Address")),
                  text(QStringLiteral("BCode")), text(QStringLiteral("AcNo")),
                  text(QStringLiteral("Head")), text(QStringLiteral("Phone")),
                  real(QStringLiteral("BNum")), integer(QStringLiteral("VDC")),
                  text(QStringLiteral("SchoolCode")), flag(QStringLiteral("RemoteSchool")),
                  integer(QStringLiteral("UID")), integer(QStringLiteral("WardNo")),
                  integer(QStringLiteral("PD")), integer(QStringLiteral("PR")),
                  integer(QStringLiteral("SD")), integer(QStringLiteral("SR")),
                  text(QStringLiteral("PFNo")), text(QStringLiteral("InsNo")),
                  text(QStringLiteral("LaganiNo")), text(QStringLiteral("Email")),
                  text(QStringLiteral("Class"), 30, QStringLiteral("'==='")),
                  flag(QStringLiteral("Checked")),
                  // the office window never writes it; held offices are 1
                  flag(QStringLiteral("Rokka"), QStringLiteral("0"))},
                 {QStringLiteral("SID")}});
    // index() works on the table pushed last, so this call has to stay directly behind School. The
    // index is named IX_School_RID.
    t.back().index({QStringLiteral("RID")});    // the offices of a local level (releases join through it)

    t.push_back({QStringLiteral("RCentre"),
                 {key(QStringLiteral("RID")), text(QStringLiteral("Name")),
                  text(QStringLiteral("Address")), integer(QStringLiteral("UID"))},
                 {QStringLiteral("RID")}});

    t.push_back({QStringLiteral("VDC"),
                 {key(QStringLiteral("SN")), text(QStringLiteral("Name")),
                  integer(QStringLiteral("UID"))},
                 {QStringLiteral("SN")}});

    t.push_back({QStringLiteral("Bank"),
                 {key(QStringLiteral("BID")), text(QStringLiteral("Name")),
                  text(QStringLiteral("AcNo")), integer(QStringLiteral("UID"))},
                 {QStringLiteral("BID")}});

    t.push_back({QStringLiteral("Subjects"),
                 {key(QStringLiteral("SN")), text(QStringLiteral("SName"))},
                 {QStringLiteral("SN")}});

    t.push_back({QStringLiteral("Letters"),
                 {key(QStringLiteral("LID")), text(QStringLiteral("Remarks")),
                  integer(QStringLiteral("UID"))},
                 {QStringLiteral("LID")}});

    t.push_back({QStringLiteral("BLetters"),
                 {key(QStringLiteral("LID")), text(QStringLiteral("Remarks"))},
                 {QStringLiteral("LID")}});

    // At most one centre per office: the office's SID identifies the row.
    t.push_back({QStringLiteral("BalBikash_Centre"),
                 {key(QStringLiteral("SID")), integer(QStringLiteral("VDC")),
                  integer(QStringLiteral("WardNo")), text(QStringLiteral("tType")),
                  date(QStringLiteral("Estd")), integer(QStringLiteral("Male")),
                  integer(QStringLiteral("Female")), integer(QStringLiteral("uid")),
                  flag(QStringLiteral("Rokka"))},
                 {QStringLiteral("SID")}});

    // SID is an ordinary column here, so several staff rows can share one office. VDC, WardNo,
    // tType, Estd, Male, Female, uid and Rokka also exist in BalBikash_Centre under the same
    // names, so a query that joins the two has to qualify them.
    t.push_back({QStringLiteral("BalBikash_Teacher"),
                 {key(QStringLiteral("TID")), integer(QStringLiteral("SID")),
                  text(QStringLiteral("Name"), 80), date(QStringLiteral("Adate")),
                  text(QStringLiteral("Qualification"), 30),
                  text(QStringLiteral("Training"), 30), text(QStringLiteral("Sex")),
                  real(QStringLiteral("Salary")), integer(QStringLiteral("VDC")),
                  integer(QStringLiteral("WardNo")), text(QStringLiteral("tType")),
                  date(QStringLiteral("Estd")), integer(QStringLiteral("Male")),
                  integer(QStringLiteral("Female")), integer(QStringLiteral("uid")),
                  flag(QStringLiteral("Rokka"))},
                 {QStringLiteral("TID")}});
    // Named IX_BalBikash_Teacher_SID. BalBikash_Centre needs no such index, because SID is its
    // primary key and can be looked up through that.
    t.back().index({QStringLiteral("SID")});    // a centre's staff

    return t;
}

} // namespace hv::schema
