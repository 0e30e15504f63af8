#pragma once
// Fixture of the organisation tests: a fresh database on each engine, a
// scripted prompter, a set of users and today's date.
#include "support/dbtest.h"

#include "frame/context.h"
#include "frame/kit/prompts.h"
#include "frame/rights.h"
#include "frame/sql.h"
#include "schema/table.h"

#include <QSqlRecord>
#include <memory>
#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace hv::test {

inline const QString TodayBS = QStringLiteral("2081\u00F705\u00F710");

// The users every test can log in as.
enum User {
    Admin = 1,    // "Administrator": passes every right whatever the flags hold
    Clerk = 2,    // General role, all six rights
    Fixer = 3,    // Common (data-correction) role, all six rights
    Viewer = 4,   // General role, no rights
    StaffDesk = 5 // ZELO role, the three staff-side rights only
};

struct AuditRow {
    int uid;
    QString record;
    int code;
    QString action;
    QString date;
    QString time;
};

class OrgTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        say = std::make_unique<ScriptedPrompter>();
        addUser(Admin, QStringLiteral("Administrator"), 0, 0, 0, {0, 0, 0, 0, 0, 0});
        addUser(Clerk, QStringLiteral("clerk"), 1, 0, 0, {1, 1, 1, 1, 1, 1});
        addUser(Fixer, QStringLiteral("fixer"), 0, 0, 1, {1, 1, 1, 1, 1, 1});
        addUser(Viewer, QStringLiteral("viewer"), 1, 0, 0, {0, 0, 0, 0, 0, 0});
        addUser(StaffDesk, QStringLiteral("desk"), 0, 1, 0, {0, 0, 0, 1, 1, 1});
        ctx().todayBS = TodayBS;
        login(Clerk);
    }

    void TearDown() override
    {
        say.reset();
        DbTest::TearDown();
    }

    void login(User user)
    {
        ctx().currentUID = user;
        ctx().userRole = getUserRole(user);
    }

    // Rights in the order GAdd, GEdit, GDelete, ZeAdd, ZeEdit, ZeDelete.
    void addUser(int uid, const QString &name, int general, int zelo, int common, std::initializer_list<int> rights)
    {
        QVariantList v{uid, name, general, zelo, common};
        for (int r : rights)
            v << r;
        exec(db(),
             "INSERT INTO UserProfile (UID, UName, General, ZELO, Common, GAdd, GEdit, GDelete, ZeAdd, ZeEdit, ZeDelete)"
             " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             v);
    }

    QList<AuditRow> audit() const
    {
        QList<AuditRow> out;
        const QString sql = QStringLiteral("SELECT UID, %1, Code, %2, %3, %4 FROM UserRecord ORDER BY SN")
                                .arg(qi(QStringLiteral("Record")), qi(QStringLiteral("Action")),
                                     qi(QStringLiteral("Date")), qi(QStringLiteral("Time")));
        for (const QSqlRecord &r : rows(db(), sql))
            out << AuditRow{intOr(r.value(0)), textOr(r.value(1)), intOr(r.value(2)),
                            textOr(r.value(3)), textOr(r.value(4)), textOr(r.value(5))};
        return out;
    }

    int count(const QString &table) const
    {
        return intOr(scalar(db(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)));
    }

    // What the prompter showed, as "<kind>:<text>" (I info, C critical, P plain, Q question, E error).
    QStringList shown() const
    {
        QStringList out;
        for (const ScriptedPrompter::Shown &s : say->shown()) {
            const char *k = "";
            switch (s.kind) {
            case PromptKind::Info: k = "I:"; break;
            case PromptKind::Critical: k = "C:"; break;
            case PromptKind::Plain: k = "P:"; break;
            case PromptKind::Question: k = "Q:"; break;
            case PromptKind::Error: k = "E:"; break;
            }
            out << QString::fromLatin1(k) + s.text;
        }
        return out;
    }

    std::unique_ptr<ScriptedPrompter> say;
};

} // namespace hv::test
