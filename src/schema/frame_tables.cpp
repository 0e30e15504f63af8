// Tables of the application frame: users, audit, office identity, print margins and
// the carried-over legacy tables of the fiscal-year database; the settings file; the
// scratch file.
#include "schema/columns_p.h"

namespace hv::schema {

using namespace col;

std::vector<Table> frameTables()
{
    std::vector<Table> t;

    // Pwd holds a password hash (crypto_pwhash_str), hence its width.
    t.push_back({QStringLiteral("UserProfile"),
                 {key(QStringLiteral("UID")), text(QStringLiteral("UName"), 30),
                  text(QStringLiteral("Pwd"), 255), flag(QStringLiteral("Admin")),
                  flag(QStringLiteral("General")), flag(QStringLiteral("ZELO")),
                  flag(QStringLiteral("GAdd")), flag(QStringLiteral("GEdit")),
                  flag(QStringLiteral("GDelete")), flag(QStringLiteral("ZeAdd")),
                  flag(QStringLiteral("ZeEdit")), flag(QStringLiteral("ZeDelete")),
                  flag(QStringLiteral("Common"))},
                 {QStringLiteral("UID")}});

    // One row per key column drawn (PostgreSQL): a save locks its keys' rows
    // while it draws them. Only a login that may write here can hold one.
    t.push_back({QStringLiteral("NextKey"), {Column{QStringLiteral("KeyName"), Type::Text, 63, {}, true}},
                 {QStringLiteral("KeyName")}});

    t.push_back({QStringLiteral("UserRecord"),
                 {key(QStringLiteral("SN")), integer(QStringLiteral("UID")),
                  text(QStringLiteral("Record")), integer(QStringLiteral("Code")),
                  text(QStringLiteral("Action")), date(QStringLiteral("Date")),
                  text(QStringLiteral("Time"))},
                 {QStringLiteral("SN")}});
    t.back().index({QStringLiteral("Date")});   // the audit trail of a period

    // The columns after PostBox are the ones older databases lack; their defaults are
    // what the start-up upgrades write into existing rows.
    t.push_back({QStringLiteral("Company"),
                 {integer(QStringLiteral("CID")), text(QStringLiteral("Name")),
                  text(QStringLiteral("Address")), text(QStringLiteral("PhoneNo")),
                  text(QStringLiteral("PostBox")), text(QStringLiteral("Pan")),
                  text(QStringLiteral("Dbase"), 200, QStringLiteral("' '")),
                  flag(QStringLiteral("Using"), QStringLiteral("0")),
                  text(QStringLiteral("ServerName"), 50, QStringLiteral("'.'")),
                  text(QStringLiteral("UserName"), 50, QStringLiteral("' '")),
                  text(QStringLiteral("Password"), 50, QStringLiteral("' '")),
                  text(QStringLiteral("Fyear"), 7, emptyYearLiteral()),
                  text(QStringLiteral("OfficeCode"), 15, QStringLiteral("'0'")),
                  text(QStringLiteral("Email"), 60, QStringLiteral("' '"))},
                 {}});

    t.push_back({QStringLiteral("District"),
                 {key(QStringLiteral("SN")), text(QStringLiteral("District")),
                  text(QStringLiteral("Zone")), text(QStringLiteral("Region"))},
                 {QStringLiteral("SN")}});

    t.push_back({QStringLiteral("PrintSetup"),
                 {integer(QStringLiteral("TopM")), integer(QStringLiteral("ButtomM")),
                  integer(QStringLiteral("LeftM")), integer(QStringLiteral("RightM"))},
                 {}});

    t.push_back({QStringLiteral("Password"),
                 {integer(QStringLiteral("uid")), text(QStringLiteral("uname")),
                  text(QStringLiteral("Password")), flag(QStringLiteral("Super"))},
                 {}});

    // Only the year-end carry-forward touches these two; it needs them in both databases.
    t.push_back({QStringLiteral("STopic"),
                 {integer(QStringLiteral("SN")), text(QStringLiteral("Topic"))},
                 {}});
    t.push_back({QStringLiteral("TeacherTrans"),
                 {integer(QStringLiteral("SN")), integer(QStringLiteral("TID")),
                  text(QStringLiteral("Remarks"))},
                 {}});

    t.push_back({QStringLiteral("GradeTemp"),
                 {integer(QStringLiteral("TID")), date(QStringLiteral("Date")),
                  real(QStringLiteral("GradePlus"))},
                 {}});

    return t;
}

std::vector<std::pair<QString, QString>> secretColumns()
{
    // The login's hash, the server password a legacy profile kept, the legacy user table's passwords.
    return {{QStringLiteral("UserProfile"), QStringLiteral("Pwd")},
            {QStringLiteral("Company"), QStringLiteral("Password")},
            {QStringLiteral("Password"), QStringLiteral("Password")}};
}

std::vector<Table> configTables()
{
    std::vector<Table> t;

    t.push_back({QStringLiteral("Settings"),
                 {key(QStringLiteral("CID")), text(QStringLiteral("Name")),
                  text(QStringLiteral("Address")), text(QStringLiteral("PhoneNo")),
                  text(QStringLiteral("PostBox")), text(QStringLiteral("ServerName")),
                  text(QStringLiteral("UserName")), text(QStringLiteral("Password")),
                  text(QStringLiteral("Dbase")), flag(QStringLiteral("Using")),
                  integer(QStringLiteral("DID"), QStringLiteral("0")),
                  text(QStringLiteral("Fyear"), 7, emptyYearLiteral()),
                  text(QStringLiteral("OfficeCode"), 15, QStringLiteral("'0'")),
                  text(QStringLiteral("Email"), 60, QStringLiteral("' '")),
                  blob(QStringLiteral("Logo"))},
                 {QStringLiteral("CID")}});

    t.push_back({QStringLiteral("District"),
                 {key(QStringLiteral("SN")), text(QStringLiteral("District")),
                  blob(QStringLiteral("Desktop"))},
                 {QStringLiteral("SN")}});

    // The script sits in Data; the row counts only when its second column is not empty.
    t.push_back({QStringLiteral("tblScript"),
                 {integer(QStringLiteral("SN")), text(QStringLiteral("Data"))},
                 {}});

    return t;
}

std::vector<Table> scratchTables()
{
    std::vector<Table> t;

    // One release letter: a row per heading line, then a closing row with SN 0.
    t.push_back({QStringLiteral("Temp"),
                 {integer(QStringLiteral("SN")), text(QStringLiteral("LetterNo")),
                  text(QStringLiteral("LetterCount")), integer(QStringLiteral("Sid")),
                  text(QStringLiteral("Date")), text(QStringLiteral("RCentre")),
                  text(QStringLiteral("RAddress")), text(QStringLiteral("School")),
                  text(QStringLiteral("Address")), text(QStringLiteral("Bank")),
                  text(QStringLiteral("Exp")), real(QStringLiteral("Total")),
                  text(QStringLiteral("Remarks")), text(QStringLiteral("Inwords"))},
                 {}});

    // One disbursement letter: a row per heading, then a closing row with SN 0.
    t.push_back({QStringLiteral("Temp2"),
                 {integer(QStringLiteral("SN")), text(QStringLiteral("CName")),
                  text(QStringLiteral("CAddress")), text(QStringLiteral("SName")),
                  text(QStringLiteral("SAddress")), text(QStringLiteral("Exp")),
                  text(QStringLiteral("AcNo"), 50), real(QStringLiteral("Ins1")),
                  real(QStringLiteral("Ins2")), real(QStringLiteral("Ins3")),
                  real(QStringLiteral("Ins4")), real(QStringLiteral("Ins5")),
                  real(QStringLiteral("Total"))},
                 {}});

    return t;
}

} // namespace hv::schema
