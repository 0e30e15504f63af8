// The register pattern shared by the local-level, local-body and bank windows,
// driven through its logic on both engines.
#include "orgtest.h"

#include "frame/lookups.h"
#include "organisation/register.h"
#include "organisation/windows.h"

#include <QStringList>

namespace {

using namespace hv;
using namespace hv::test;

struct Window {
    const char *name;
    const RegisterSpec &(*spec)();
};

const Window Windows[] = {{"RCentre", rcentreSpec}, {"VDC", vdcSpec}, {"Bank", bankSpec}};

class RegisterLogicTest : public OrgTest {
protected:
    // A stored record with its texts (Null where the list holds a null QVariant).
    void store(const RegisterSpec &spec, int key, const QVariantList &values)
    {
        QStringList cols{spec.key.columnName()};
        for (const RegisterField &f : spec.fields)
            cols << f.column.columnName();
        exec(db(),
             QStringLiteral("INSERT INTO %1 (%2) VALUES (?%3)")
                 .arg(spec.key.tableName(), cols.join(", "), QStringLiteral(", ?").repeated(int(spec.fields.size()))),
             QVariantList{key} + values);
    }

    QVariantList sample(const RegisterSpec &spec, const QString &stem) const
    {
        QVariantList v;
        for (size_t i = 0; i < spec.fields.size(); ++i)
            v << QStringLiteral("%1 %2").arg(stem).arg(i);
        return v;
    }

    static QStringList texts(const QVariantList &v)
    {
        QStringList out;
        for (const QVariant &x : v)
            out << x.toString();
        return out;
    }

    // The stored texts and UID of a record, or nothing.
    QStringList stored(const RegisterSpec &spec, int key)
    {
        QStringList cols;
        for (const RegisterField &f : spec.fields)
            cols << f.column.columnName();
        cols << "UID";
        const auto r = firstRow(db(),
                                QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                    .arg(cols.join(", "), spec.key.tableName(), spec.key.columnName()),
                                key);
        QStringList out;
        if (r)
            for (int i = 0; i < r->count(); ++i)
                out << textOr(r->value(i));
        return out;
    }
};

TEST_P(RegisterLogicTest, ListsEveryRowInKeyOrderWithTheCount)
{
    for (const Window &w : Windows) {
        SCOPED_TRACE(w.name);
        const RegisterSpec &spec = w.spec();
        RegisterLogic logic(spec);
        EXPECT_TRUE(logic.rows().isEmpty());
        EXPECT_EQ(RegisterLogic::countText(0), "0 Record(s).");

        QVariantList withNull = sample(spec, "b");
        withNull.last() = QVariant();
        store(spec, 7, sample(spec, "c"));
        store(spec, 2, withNull);
        const QList<RegisterLogic::Row> rows = logic.rows();
        ASSERT_EQ(rows.size(), 2);
        EXPECT_EQ(rows[0].key, 2);
        EXPECT_EQ(rows[0].texts, QStringList{"2"} + texts(withNull));
        EXPECT_EQ(rows[0].texts.last(), "");
        EXPECT_EQ(rows[1].key, 7);
        EXPECT_EQ(rows[1].texts, QStringList{"7"} + texts(sample(spec, "c")));
        EXPECT_EQ(RegisterLogic::countText(rows.size()), "2 Record(s).");
    }
}

// Role first, then the window's own flag; Common users edit wherever they hold the flag.
TEST_P(RegisterLogicTest, AddEditAndDeleteAskTheRoleAndTheRight)
{
    const QString common = CommonUserRefusal, noAdd = NoAddAuthority, noEdit = NoEditAuthority,
                  noDel = NoDeleteAuthority;
    struct Case {
        const char *window;
        User user;
        QString add, edit, del; // refusal, "" when allowed
    } cases[] = {
        {"RCentre", Admin, "", "", ""},
        {"RCentre", Clerk, "", "", ""},
        {"RCentre", Fixer, common, "", common},
        {"RCentre", Viewer, noAdd, noEdit, noDel},
        {"RCentre", StaffDesk, "", "", ""},
        {"VDC", Fixer, "", "", ""},
        {"VDC", Viewer, noAdd, noEdit, noDel},
        {"VDC", StaffDesk, "", "", ""},
        {"Bank", Admin, "", "", ""},
        {"Bank", Clerk, "", "", ""},
        {"Bank", Fixer, common, "", common},
        {"Bank", StaffDesk, noAdd, noEdit, noDel},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 user %2").arg(c.window).arg(c.user).toStdString());
        const Window *w = std::find_if(std::begin(Windows), std::end(Windows),
                                       [&](const Window &x) { return QLatin1String(x.name) == c.window; });
        const RegisterSpec &spec = w->spec();
        exec(db(), QStringLiteral("DELETE FROM %1").arg(spec.key.tableName()));
        store(spec, 1, sample(spec, "x"));
        login(c.user);
        RegisterLogic logic(spec);

        say->clear();
        EXPECT_EQ(logic.mayAdd(), c.add.isEmpty());
        EXPECT_EQ(logic.mayEdit(), c.edit.isEmpty());
        logic.select(1);
        say->answer(false); // an allowed delete stops at its question
        EXPECT_FALSE(logic.remove());
        QStringList expected;
        for (const QString &refusal : {c.add, c.edit, c.del})
            if (!refusal.isEmpty())
                expected << "C:" + refusal;
        if (c.del.isEmpty())
            expected << "Q:" + DeleteQuestion;
        EXPECT_EQ(shown(), expected);
        EXPECT_EQ(count(spec.key.tableName()), 1);
    }
}

TEST_P(RegisterLogicTest, SavesANewRecordUnderAKeyTakenAtTheSave)
{
    int uid = Clerk;
    for (const Window &w : Windows) {
        SCOPED_TRACE(w.name);
        const RegisterSpec &spec = w.spec();
        login(User(uid));
        RegisterLogic logic(spec);
        EXPECT_EQ(logic.code(), "0");
        EXPECT_EQ(logic.proposeKey(), 1);
        EXPECT_EQ(logic.code(), "1");
        store(spec, 1, sample(spec, "meanwhile")); // another user took the proposed key

        QStringList values = texts(sample(spec, "new"));
        values.first() = "..."; // "none" is stored as typed
        const RegisterLogic::SaveResult r = logic.save(values, "&Save");
        EXPECT_TRUE(r.saved);
        EXPECT_EQ(stored(spec, 2), values + QStringList{QString::number(uid)});
        EXPECT_EQ(stored(spec, 1).first(), "meanwhile 0");
        EXPECT_EQ(logic.code(), "");
        EXPECT_EQ(logic.selectedKey(), 0);
        ASSERT_FALSE(audit().isEmpty());
        const AuditRow a = audit().last();
        EXPECT_EQ(a.uid, uid);
        EXPECT_EQ(a.record, spec.caption);
        EXPECT_EQ(a.code, 2);
        EXPECT_EQ(a.action, "&Save");
        EXPECT_EQ(a.date, TodayBS);
        EXPECT_FALSE(a.time.isEmpty());
        EXPECT_TRUE(shown().isEmpty()) << shown().join('|').toStdString();
        uid = uid == Clerk ? Admin : Clerk;
    }
    EXPECT_EQ(audit().size(), 3);
}

TEST_P(RegisterLogicTest, UpdatesTheRecordInHand)
{
    for (const Window &w : Windows) {
        SCOPED_TRACE(w.name);
        const RegisterSpec &spec = w.spec();
        store(spec, 4, sample(spec, "old"));
        store(spec, 5, sample(spec, "other"));
        login(Admin);
        RegisterLogic logic(spec);
        logic.select(4);
        logic.startEditing();
        EXPECT_EQ(logic.code(), "4");
        const QStringList values = texts(sample(spec, "renamed"));
        EXPECT_TRUE(logic.save(values, "&Update").saved);
        EXPECT_EQ(stored(spec, 4), values + QStringList{QString::number(Admin)});
        EXPECT_EQ(stored(spec, 5).first(), "other 0");
        EXPECT_EQ(audit().last().action, "&Update");
        EXPECT_EQ(audit().last().code, 4);
        EXPECT_EQ(audit().last().record, spec.caption);
    }
}

TEST_P(RegisterLogicTest, SaveRefusesEmptyBoxesAndAMissingKey)
{
    for (const Window &w : Windows) {
        SCOPED_TRACE(w.name);
        const RegisterSpec &spec = w.spec();
        RegisterLogic logic(spec);
        const QStringList full = texts(sample(spec, "v"));
        for (int empty = 0; empty < int(spec.fields.size()); ++empty) {
            say->clear();
            logic.proposeKey();
            QStringList values = full;
            for (int i = empty; i < values.size(); ++i)
                values[i].clear(); // the first empty box is the one reported
            const RegisterLogic::SaveResult r = logic.save(values, "&Save");
            EXPECT_FALSE(r.saved);
            EXPECT_EQ(r.focusField, empty);
            EXPECT_EQ(shown(), QStringList{"I:" + spec.fields[size_t(empty)].emptyMessage});
        }
        // No key in hand: at opening, and after a save.
        RegisterLogic fresh(spec);
        for (const QString &caption : {QStringLiteral("&Save"), QStringLiteral("&Update")}) {
            say->clear();
            const RegisterLogic::SaveResult r = fresh.save(full, caption);
            EXPECT_FALSE(r.saved);
            EXPECT_EQ(r.focusField, -1);
            EXPECT_EQ(shown(), QStringList{"P:Click New Button or Press F6."});
        }
        EXPECT_EQ(count(spec.key.tableName()), 0);
    }
    EXPECT_TRUE(audit().isEmpty());
}

TEST_P(RegisterLogicTest, DeleteIsRefusedWhileAnotherTableNamesTheRecord)
{
    struct Case {
        const char *window;
        const char *refer;   // a row naming key 3
        const char *unrefer; // and its removal
        QString message;
    } cases[] = {
        {"RCentre", "INSERT INTO School (SID, RID) VALUES (1, 3)", "DELETE FROM School",
         "School found in the selected centre."},
        {"VDC", "INSERT INTO School (SID, VDC) VALUES (1, 3)", "DELETE FROM School",
         "School found in the selected VDC."},
        {"VDC", "INSERT INTO BalBikash_Centre (SID, VDC) VALUES (1, 3)", "DELETE FROM BalBikash_Centre",
         "School found in the selected VDC."},
        {"Bank", "INSERT INTO School (SID, BID) VALUES (1, 3)", "DELETE FROM School",
         "Use of Bank found in the School."},
        {"Bank", "INSERT INTO TeacherInfo (TID, BID) VALUES (1, 3)", "DELETE FROM TeacherInfo",
         "Use of Bank found in the School."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1: %2").arg(c.window, c.refer).toStdString());
        const Window *w = std::find_if(std::begin(Windows), std::end(Windows),
                                       [&](const Window &x) { return QLatin1String(x.name) == c.window; });
        const RegisterSpec &spec = w->spec();
        store(spec, 3, sample(spec, "used"));
        exec(db(), c.refer);
        exec(db(), "INSERT INTO School (SID, RID, BID, VDC) VALUES (2, 9, 9, 9)"); // names another record
        RegisterLogic logic(spec);
        logic.select(3);
        say->clear();
        EXPECT_FALSE(logic.remove());
        EXPECT_EQ(shown(), QStringList{"C:" + c.message});
        EXPECT_EQ(count(spec.key.tableName()), 1);

        // Once nothing names it, it goes, with its audit row.
        exec(db(), c.unrefer);
        exec(db(), "DELETE FROM School");
        say->clear();
        say->answer(true);
        EXPECT_TRUE(logic.remove());
        EXPECT_EQ(shown(), QStringList{"Q:" + DeleteQuestion});
        EXPECT_EQ(count(spec.key.tableName()), 0);
        EXPECT_EQ(audit().last().action, "Delete");
        EXPECT_EQ(audit().last().code, 3);
        EXPECT_EQ(audit().last().record, spec.caption);
        EXPECT_EQ(logic.code(), "");
        EXPECT_EQ(logic.selectedKey(), spec.selectionClearedByDelete ? 0 : 3);
    }
    EXPECT_EQ(audit().size(), 5);
}

TEST_P(RegisterLogicTest, DeleteStopsSilentlyWithoutAStoredRecordInHand)
{
    for (const Window &w : Windows) {
        SCOPED_TRACE(w.name);
        const RegisterSpec &spec = w.spec();
        store(spec, 1, sample(spec, "kept"));
        RegisterLogic logic(spec);
        EXPECT_FALSE(logic.remove()); // "0" at opening
        // Adding: the proposed key is no stored record, even when another user has
        // meanwhile stored a row under it.
        EXPECT_EQ(logic.proposeKey(), 2);
        store(spec, 2, sample(spec, "theirs"));
        EXPECT_FALSE(logic.remove());
        // Declined.
        logic.select(1);
        say->answer(false);
        EXPECT_FALSE(logic.remove());
        EXPECT_EQ(shown(), QStringList{"Q:" + DeleteQuestion});
        EXPECT_EQ(count(spec.key.tableName()), 2);
        say->clear();
    }
    EXPECT_TRUE(audit().isEmpty());
}

// The row and its audit row stand or fall together.
TEST_P(RegisterLogicTest, ARecordIsNotKeptWithoutItsAuditRow)
{
    const RegisterSpec &spec = bankSpec();
    store(spec, 1, sample(spec, "kept"));
    exec(db(), "DROP TABLE UserRecord");
    RegisterLogic logic(spec);

    logic.proposeKey();
    EXPECT_THROW(logic.save(texts(sample(spec, "new")), "&Save"), AppError);
    EXPECT_EQ(count("Bank"), 1);

    logic.select(1);
    logic.startEditing();
    EXPECT_THROW(logic.save(texts(sample(spec, "changed")), "&Update"), AppError);
    EXPECT_EQ(stored(spec, 1).first(), "kept 0");

    say->answer(true);
    EXPECT_THROW(logic.remove(), AppError);
    EXPECT_EQ(count("Bank"), 1);
}

TEST_P(RegisterLogicTest, AVanishedRecordIsNotReportedAsSaved)
{
    const RegisterSpec &spec = rcentreSpec();
    store(spec, 1, sample(spec, "gone soon"));
    RegisterLogic logic(spec);
    logic.select(1);
    exec(db(), "DELETE FROM RCentre");
    EXPECT_THROW(logic.save(texts(sample(spec, "changed")), "&Update"), AppError);
    say->answer(true);
    EXPECT_THROW(logic.remove(), AppError);
    EXPECT_EQ(count("RCentre"), 0);
    EXPECT_TRUE(audit().isEmpty());
}

// Local levels and bodies show a record when its row is clicked; banks when editing starts.
TEST_P(RegisterLogicTest, TheBoxesAreFilledOnSelectingOrOnEditing)
{
    for (const Window &w : Windows) {
        SCOPED_TRACE(w.name);
        const RegisterSpec &spec = w.spec();
        QVariantList values = sample(spec, "shown");
        values.last() = QVariant();
        store(spec, 6, values);
        QStringList expected = texts(values);
        expected.last() = NoneMarker;

        RegisterLogic logic(spec);
        const auto onSelect = logic.select(6);
        EXPECT_EQ(logic.selectedKey(), 6);
        EXPECT_EQ(logic.code(), "6");
        const auto onEdit = logic.startEditing();
        if (spec.fillOnSelect) {
            ASSERT_TRUE(onSelect);
            EXPECT_EQ(*onSelect, expected);
            EXPECT_FALSE(onEdit);
        } else {
            EXPECT_FALSE(onSelect);
            ASSERT_TRUE(onEdit);
            EXPECT_EQ(*onEdit, expected);
            EXPECT_EQ(logic.code(), "6");
        }
        EXPECT_FALSE(logic.select(0)); // no row: nothing to show
    }
}

HV_DB_TEST_SUITE(RegisterLogicTest);

} // namespace
