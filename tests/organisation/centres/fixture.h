/*
 * Gives the centre and staff tests one starting state and two ways to reach the tables. The add
 * helpers and the row readers use plain SQL, so a test can plant a state and check the result
 * without relying on the logic under test. The entry builders return input that passes every
 * check, and a test then spoils or changes single fields. Entries saved through the logic take the
 * user from the shared context that SetUp() fills.
 */
#pragma once
// Shared set-up of the centre tests: four offices, two local bodies, a logged-in
// user, helpers that add centres and staff, and readers of the two tables.
#include "frame/context.h"
#include "frame/sql.h"
#include "organisation/centres/centrelogic.h"
#include "organisation/centres/stafflogic.h"
#include "support/dbtest.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <optional>

namespace centres_test {

using Kind = hv::test::RecordingPrompter::Kind;

// An inline variable is one object shared by the source files that include this header. The sign
// lies outside ASCII, so it is written as an escape.
inline const QString Sep = QStringLiteral("\u00F7");
inline QString bs(const char *ymd) // "2080-01-15" -> "2080÷01÷15"
{
    // Only the hyphens are replaced, so parts that are out of range, such as month 13, pass
    // through for the date checks to find.
    return QString::fromLatin1(ymd).replace(QLatin1Char('-'), Sep);
}

// Offices: 1 Alpha (account 1111), 2 Bhairab (2222), 3 Chandra (3333), 4 Alpine (no account).
// Local bodies: 1 "Zeta", 2 "Aaru" (listed Aaru first).
class CentresTest : public hv::test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure in the base returns from the base only, so it has to be asked for before
        // the context and tables are filled.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The add helpers write user 1. A 7 in the uid column therefore shows that the logic saved
        // the row.
        hv::ctx().currentUID = 7;
        hv::ctx().office.officeName = QStringLiteral("District Education Office");
        hv::ctx().office.districtName = QStringLiteral("Kaski");
        const struct {
            int sid;
            const char *name;
            QVariant bnum;
        } offices[] = {{1, "Alpha School", 1111.0},
                       {2, "Bhairab School", 2222.0},
                       {3, "Chandra School", 3333.0},
                       {4, "Alpine School", QVariant()}};
        // Both account columns come from one value: 1111.0 is stored as the number and as the text
        // "1111". For office 4 both are null, which is the case of an office without an account.
        for (const auto &o : offices)
            hv::exec(db(), "INSERT INTO School (SID, Name, BNum, AcNo) VALUES (?, ?, ?, ?)",
                     QVariantList{o.sid, QString::fromLatin1(o.name), o.bnum,
                                  o.bnum.isNull() ? QVariant() : QVariant(QString::number(o.bnum.toLongLong()))});
        // Key order and name order are opposite on purpose, so a list sorted by the wrong one is
        // noticed.
        hv::exec(db(), "INSERT INTO VDC (SN, Name) VALUES (1, 'Zeta'), (2, 'Aaru')");
    }

    // Makes no checks, so it can also plant what the logic would meet only in old data, such as a
    // local body that no longer exists.
    void addCentre(int sid, int vdc, int ward, const QString &type, int male, int female, bool held = false,
                   const QString &estd = bs("2070-01-01"))
    {
        hv::exec(db(),
                 "INSERT INTO BalBikash_Centre (SID, VDC, WardNo, tType, Estd, Male, Female, uid, Rokka) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, 1, ?)",
                 sid, vdc, ward, type, estd, male, female, held);
    }

    // The columns without a parameter are fixed: local body 1, ward 3, 10 male and 12 female, user
    // 1. The expected rows of the staff tests rely on them.
    void addStaff(int tid, int sid, const QString &name, bool held = false, double salary = 1000)
    {
        hv::exec(db(),
                 "INSERT INTO BalBikash_Teacher (TID, SID, Name, Adate, Qualification, Training, Sex, Salary, VDC, "
                 "WardNo, tType, Estd, Male, Female, uid, Rokka) "
                 "VALUES (?, ?, ?, ?, '===', '===', ?, ?, 1, 3, ?, ?, 10, 12, 1, ?)",
                 QVariantList{tid, sid, name, bs("2075-04-01"), hv::SexFemale, salary, hv::CentrePPC,
                              bs("2070-01-01"), held ? 1 : 0});
    }

    int count(const QString &table)
    {
        // The table name is joined into the statement because a name can't be bound as a
        // parameter. Pass only fixed names.
        return hv::intOr(hv::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM ") + table));
    }

    // Every column of a centre as text, in table order; nothing when there is no row.
    std::optional<QStringList> centreRow(int sid)
    {
        // Tests pick columns by position, for example 4 for Estd and 5 for Male, so the order of
        // this SELECT must not change.
        const auto r = hv::firstRow(db(),
                                    "SELECT SID, VDC, WardNo, tType, Estd, Male, Female, uid, Rokka "
                                    "FROM BalBikash_Centre WHERE SID = ?",
                                    sid);
        if (!r)
            return std::nullopt;
        QStringList out;
        for (int i = 0; i < r->count(); ++i)
            out << hv::textOr(r->value(i));
        return out;
    }

    // The same for a staff row, with sixteen columns: 2 is the name and 3 the appointment date.
    std::optional<QStringList> staffRow(int tid)
    {
        const auto r = hv::firstRow(db(),
                                    "SELECT TID, SID, Name, Adate, Qualification, Training, Sex, Salary, VDC, WardNo, "
                                    "tType, Estd, Male, Female, uid, Rokka FROM BalBikash_Teacher WHERE TID = ?",
                                    tid);
        if (!r)
            return std::nullopt;
        QStringList out;
        for (int i = 0; i < r->count(); ++i)
            out << hv::textOr(r->value(i));
        return out;
    }

    // A complete, valid centre entry for an office.
    static hv::CentreEntry centreEntry(int sid)
    {
        // The values differ from those the tests plant, so a row shows whether it was saved or
        // left alone.
        hv::CentreEntry e;
        e.sidText = QString::number(sid);
        e.vdc = 1;
        e.ward = QStringLiteral("5");
        e.type = hv::CentreECD;
        e.estd = bs("2075-02-10");
        e.male = QStringLiteral("12");
        e.female = QStringLiteral("15");
        e.held = false;
        return e;
    }

    static hv::StaffEntry staffEntry(int sid)
    {
        hv::StaffEntry e;
        // Key 0 stands for no row on show. Tests that update or delete put the key of a planted
        // row here.
        e.tidText = QStringLiteral("0");
        e.name = QStringLiteral("Sita Sharma");
        e.adate = bs("2078-04-01");
        e.qualification = QStringLiteral("SLC");
        e.training = QStringLiteral("ECD");
        e.sex = hv::SexFemale;
        e.salary = QStringLiteral("1500.00");
        e.sidText = QString::number(sid);
        // Local body 2 and ward 4 differ from the 1 and 3 of addStaff(), so an update that skips
        // them is seen.
        e.vdc = 2;
        e.ward = QStringLiteral("4");
        e.type = hv::CentrePPC;
        e.estd = bs("2070-01-01");
        e.male = QStringLiteral("10");
        e.female = QStringLiteral("11");
        return e;
    }
};

} // namespace centres_test
