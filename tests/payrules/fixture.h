/*
 * Prepares a test database with one logged-in user and reads back what a tab did to it. Rights
 * live in UserProfile rows, while login() changes just the user and day in the global context, so
 * a test can alter rights in the middle of a session. A test puts its rows in, drives the tab
 * object, then compares table counts, audit rows and the prompts recorded by the base class.
 */
#pragma once
// Shared set-up of the pay-rules tests: users with chosen rights, a logged-in
// user, injected statement failures and small readers of the tables.
#include "frame/context.h"
#include "frame/sql.h"
#include "support/dbtest.h"

#include <QSqlQuery>
#include <QString>
#include <QStringList>

namespace payrules_test {

using Kind = hv::test::RecordingPrompter::Kind;

inline const QString Today = QStringLiteral("2081\u00F705\u00F715");

class PayRulesTest : public hv::test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or fatal failure in the base SetUp() returns from that function alone, so it is
        // checked here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        addUser(1, QStringLiteral("Administrator"), false, false, false);
        login(1);
    }

    // A general user with the chosen G rights.
    void addUser(int uid, const QString &name, bool gAdd, bool gEdit, bool gDelete)
    {
        // The Ze rights are all granted, so a refusal can be traced to the G flags passed in.
        hv::exec(db(),
                 "INSERT INTO UserProfile (UID, UName, General, ZELO, Common, GAdd, GEdit, GDelete, ZeAdd, ZeEdit, "
                 "ZeDelete) VALUES (?, ?, 1, 0, 0, ?, ?, ?, 1, 1, 1)",
                 uid, name, gAdd, gEdit, gDelete);
    }

    void setRights(int uid, bool gAdd, bool gEdit, bool gDelete)
    {
        hv::exec(db(), "UPDATE UserProfile SET GAdd = ?, GEdit = ?, GDelete = ? WHERE UID = ?", gAdd, gEdit,
                 gDelete, uid);
    }

    void login(int uid)
    {
        hv::ctx().currentUID = uid;
        hv::ctx().todayBS = Today;
    }

    // The one row of global rates.
    void setRates(double grade, const QString &gtype, double pf, const QString &pfType)
    {
        // Emptying the table first keeps it to one row however often a test sets rates.
        hv::exec(db(), "DELETE FROM OtherSetting");
        hv::exec(db(), "INSERT INTO OtherSetting (Grade, Gtype, PF, PFType) VALUES (?, ?, ?, ?)", grade, gtype, pf,
                 pfType);
    }

    // Allowance headings 1..n named "h1".."hn".
    void addHeadings(int n)
    {
        for (int i = 1; i <= n; ++i)
            hv::exec(db(), "INSERT INTO Allowance (SN, Name) VALUES (?, ?)", i, QStringLiteral("h%1").arg(i));
    }

    int count(const QString &table, const QString &where = QStringLiteral("1 = 1"), const QVariantList &params = {})
    {
        // The table name and condition become part of the statement text; values belong in params,
        // one for each placeholder in the condition.
        return hv::intOr(hv::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where), params));
    }

    // The audit rows as "Record|Code|Action|Date|UID", in SN order.
    QStringList auditRows()
    {
        QStringList out;
        for (const QSqlRecord &r :
             hv::rows(db(), "SELECT Record, Code, Action, \"date\", UID FROM UserRecord ORDER BY SN"))
            out << QStringLiteral("%1|%2|%3|%4|%5")
                       .arg(r.value(0).toString(), r.value(1).toString(), r.value(2).toString(), r.value(3).toString(),
                            r.value(4).toString());
        return out;
    }

    QStringList criticals() const { return prompts.texts(Kind::Critical); }
    QStringList questions() const { return prompts.texts(Kind::Ask); }
};

} // namespace payrules_test
