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

// Pairs the short name used in failure traces and case tables with the function that returns the
// window's settings. Holding the function rather than a reference means no settings are fetched
// until a test calls it.
struct Window {
    const char *name;
    const RegisterSettings &(*settings)();
};

// The tests that compare a case's window name with these entries use the match directly, so a case
// must spell one of these names exactly. The test of saving new records also expects one audit row
// per entry, three in all, so another window here changes that count.
const Window Windows[] = {{"RCentre", rcentreSettings}, {"VDC", vdcSettings}, {"Bank", bankSettings}};

// Helpers that write and read the register tables with plain SQL, bypassing RegisterLogic, so an
// expectation does not depend on the code it checks. Table and column names come from the
// settings, which lets one test body serve windows with different numbers of fields.
class RegisterLogicTest : public OrgTest {
protected:
    // A stored record with its texts (Null where the list holds a null QVariant).
    void store(const RegisterSettings &settings, int key, const QVariantList &values)
    {
        // The key column comes first and the fields follow in settings order, so the values must
        // have that same order and number. The UID column is not set here.
        QStringList cols{settings.key.columnName()};
        for (const RegisterField &f : settings.fields)
            cols << f.column.columnName();
        // The literal "?" is the key's placeholder and the repeat adds one for each field: two
        // fields give "VALUES (?, ?, ?)".
        exec(db(),
             QStringLiteral("INSERT INTO %1 (%2) VALUES (?%3)")
                 .arg(settings.key.tableName(), cols.join(", "), QStringLiteral(", ?").repeated(int(settings.fields.size()))),
             QVariantList{key} + values);
    }

    // Gives each field its own text, so swapped columns would show up in a comparison. The stem
    // "b" with two fields gives "b 0" and "b 1".
    QVariantList sample(const RegisterSettings &settings, const QString &stem) const
    {
        QVariantList v;
        for (size_t i = 0; i < settings.fields.size(); ++i)
            v << QStringLiteral("%1 %2").arg(stem).arg(i);
        return v;
    }

    // A null QVariant becomes an empty string, which is also how the list is expected to show a
    // Null column.
    static QStringList texts(const QVariantList &v)
    {
        QStringList out;
        for (const QVariant &x : v)
            out << x.toString();
        return out;
    }

    // The stored texts and UID of a record, or nothing.
    QStringList stored(const RegisterSettings &settings, int key)
    {
        // The UID is read after the fields, so a whole record compares as its values followed by
        // the user's number as text. A missing record gives an empty list, so a caller that takes
        // first() must know the row exists.
        QStringList cols;
        for (const RegisterField &f : settings.fields)
            cols << f.column.columnName();
        cols << "UID";
        const auto r = firstRow(db(),
                                QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                    .arg(cols.join(", "), settings.key.tableName(), settings.key.columnName()),
                                key);
        QStringList out;
        if (r)
            for (int i = 0; i < r->count(); ++i)
                out << textOr(r->value(i));
        return out;
    }
};

// Key 7 is stored before key 2, so the expected order cannot come from the order of insertion. The
// key is itself the first cell of each row, ahead of the field texts.
TEST_P(RegisterLogicTest, ListsEveryRowInKeyOrderWithTheCount)
{
    for (const Window &w : Windows) {
        SCOPED_TRACE(w.name);
        const RegisterSettings &settings = w.settings();
        RegisterLogic logic(settings);
        EXPECT_TRUE(logic.rows().isEmpty());
        EXPECT_EQ(RegisterLogic::countText(0), "0 Record(s).");

        QVariantList withNull = sample(settings, "b");
        // Only the last field is Null. In a window with a single field that is its only text.
        withNull.last() = QVariant();
        store(settings, 7, sample(settings, "c"));
        store(settings, 2, withNull);
        const QList<RegisterLogic::Row> rows = logic.rows();
        ASSERT_EQ(rows.size(), 2);
        EXPECT_EQ(rows[0].key, 2);
        EXPECT_EQ(rows[0].texts, QStringList{"2"} + texts(withNull));
        EXPECT_EQ(rows[0].texts.last(), "");
        EXPECT_EQ(rows[1].key, 7);
        EXPECT_EQ(rows[1].texts, QStringList{"7"} + texts(sample(settings, "c")));
        EXPECT_EQ(RegisterLogic::countText(rows.size()), "2 Record(s).");
    }
}

// Role first, then the window's own flag; Common users edit wherever they hold the flag.
TEST_P(RegisterLogicTest, AddEditAndDeleteAskTheRoleAndTheRight)
{
    const QString common = CommonUserRefusal, noAdd = NoAddAuthority, noEdit = NoEditAuthority,
                  noDel = NoDeleteAuthority;
    // The expectations tell the windows' rights apart. StaffDesk holds only the three Ze flags and
    // passes for RCentre and VDC but not for Bank, so Bank asks for the other set. Fixer holds all
    // six flags, yet the Common role bars adding and deleting in RCentre and Bank, while VDC lets
    // it do everything.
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
        const RegisterSettings &settings = w->settings();
        // Several cases share a table and each one stores key 1, so the table is emptied first.
        // This also keeps the final count at 1.
        exec(db(), QStringLiteral("DELETE FROM %1").arg(settings.key.tableName()));
        store(settings, 1, sample(settings, "x"));
        login(c.user);
        RegisterLogic logic(settings);

        // One prompter serves all the cases, so what earlier ones showed must go before the
        // messages are compared.
        say->clear();
        EXPECT_EQ(logic.mayAdd(), c.add.isEmpty());
        EXPECT_EQ(logic.mayEdit(), c.edit.isEmpty());
        logic.select(1);
        say->answer(false); // an allowed delete stops at its question
        EXPECT_FALSE(logic.remove());
        QStringList expected;
        // Follows the order of the calls above: add, edit, delete. Fixer in RCentre gives the
        // Common refusal twice, for add and delete, and no question; Clerk gives the question
        // alone.
        for (const QString &refusal : {c.add, c.edit, c.del})
            if (!refusal.isEmpty())
                expected << "C:" + refusal;
        if (c.del.isEmpty())
            expected << "Q:" + DeleteQuestion;
        EXPECT_EQ(shown(), expected);
        // The row survives in all cases, because the delete was either refused or declined.
        EXPECT_EQ(count(settings.key.tableName()), 1);
    }
}

// The user alternates Clerk, Admin, Clerk over the three windows, so the UID in the record and in
// the audit row must come from the login and cannot be a constant.
TEST_P(RegisterLogicTest, SavesANewRecordUnderAKeyTakenAtTheSave)
{
    int uid = Clerk;
    for (const Window &w : Windows) {
        SCOPED_TRACE(w.name);
        const RegisterSettings &settings = w.settings();
        login(User(uid));
        RegisterLogic logic(settings);
        EXPECT_EQ(logic.code(), "0");
        EXPECT_EQ(logic.proposeKey(), 1);
        EXPECT_EQ(logic.code(), "1");
        // The table was empty, so key 1 was proposed. With 1 now taken, the save has to pick a key
        // afresh and lands on 2, leaving the other user's row as it was.
        store(settings, 1, sample(settings, "meanwhile")); // another user took the proposed key

        QStringList values = texts(sample(settings, "new"));
        values.first() = "..."; // "none" is stored as typed
        const RegisterLogic::SaveResult r = logic.save(values, "&Save");
        EXPECT_TRUE(r.saved);
        EXPECT_EQ(stored(settings, 2), values + QStringList{QString::number(uid)});
        EXPECT_EQ(stored(settings, 1).first(), "meanwhile 0");
        // After a save the code is empty, unlike the "0" at opening, and no row is selected.
        EXPECT_EQ(logic.code(), "");
        EXPECT_EQ(logic.selectedKey(), 0);
        ASSERT_FALSE(audit().isEmpty());
        const AuditRow a = audit().last();
        EXPECT_EQ(a.uid, uid);
        EXPECT_EQ(a.record, settings.caption);
        EXPECT_EQ(a.code, 2);
        EXPECT_EQ(a.action, "&Save");
        EXPECT_EQ(a.date, TodayBS);
        EXPECT_FALSE(a.time.isEmpty());
        EXPECT_TRUE(shown().isEmpty()) << shown().join('|').toStdString();
        uid = uid == Clerk ? Admin : Clerk;
    }
    // One audit row for each window. The rows put in by store() leave none, since they bypass the
    // logic.
    EXPECT_EQ(audit().size(), 3);
}

// Record 5 is a bystander: it must keep its text, which shows that the update is limited to the
// selected key. The UID column is expected to name the user who made the change.
TEST_P(RegisterLogicTest, UpdatesTheRecordInHand)
{
    for (const Window &w : Windows) {
        SCOPED_TRACE(w.name);
        const RegisterSettings &settings = w.settings();
        store(settings, 4, sample(settings, "old"));
        store(settings, 5, sample(settings, "other"));
        login(Admin);
        RegisterLogic logic(settings);
        logic.select(4);
        logic.startEditing();
        EXPECT_EQ(logic.code(), "4");
        const QStringList values = texts(sample(settings, "renamed"));
        EXPECT_TRUE(logic.save(values, "&Update").saved);
        EXPECT_EQ(stored(settings, 4), values + QStringList{QString::number(Admin)});
        EXPECT_EQ(stored(settings, 5).first(), "other 0");
        EXPECT_EQ(audit().last().action, "&Update");
        EXPECT_EQ(audit().last().code, 4);
        EXPECT_EQ(audit().last().record, settings.caption);
    }
}

// Covers two refusals that differ in kind and in focus: an empty box gives an information message
// and that field's index, a missing key gives a plain message and -1, as no box is to blame.
TEST_P(RegisterLogicTest, SaveRefusesEmptyBoxesAndAMissingKey)
{
    for (const Window &w : Windows) {
        SCOPED_TRACE(w.name);
        const RegisterSettings &settings = w.settings();
        RegisterLogic logic(settings);
        const QStringList full = texts(sample(settings, "v"));
        for (int empty = 0; empty < int(settings.fields.size()); ++empty) {
            say->clear();
            // Puts a key in hand before each attempt, so that the empty box is the only thing left
            // to refuse.
            logic.proposeKey();
            QStringList values = full;
            // Empties this box and those after it. With two fields the first pass leaves both
            // empty and expects index 0; the second leaves only the last empty and expects 1.
            for (int i = empty; i < values.size(); ++i)
                values[i].clear(); // the first empty box is the one reported
            const RegisterLogic::SaveResult r = logic.save(values, "&Save");
            EXPECT_FALSE(r.saved);
            EXPECT_EQ(r.focusField, empty);
            EXPECT_EQ(shown(), QStringList{"I:" + settings.fields[size_t(empty)].emptyMessage});
        }
        // No key in hand: at opening, and after a save.
        RegisterLogic fresh(settings);
        for (const QString &caption : {QStringLiteral("&Save"), QStringLiteral("&Update")}) {
            say->clear();
            const RegisterLogic::SaveResult r = fresh.save(full, caption);
            EXPECT_FALSE(r.saved);
            EXPECT_EQ(r.focusField, -1);
            EXPECT_EQ(shown(), QStringList{"P:Click New Button or Press F6."});
        }
        EXPECT_EQ(count(settings.key.tableName()), 0);
    }
    EXPECT_TRUE(audit().isEmpty());
}

// Each case runs the same selection twice: the delete is refused while a row names key 3, then
// succeeds once that row is gone. The selection must survive the refusal, because select() is not
// called again.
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
         "Child development centre found in the selected VDC."},
        {"Bank", "INSERT INTO School (SID, BID) VALUES (1, 3)", "DELETE FROM School",
         "Use of Bank found in the School."},
        {"Bank", "INSERT INTO TeacherInfo (TID, BID) VALUES (1, 3)", "DELETE FROM TeacherInfo",
         "Use of Bank found in the staff records."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1: %2").arg(c.window, c.refer).toStdString());
        const Window *w = std::find_if(std::begin(Windows), std::end(Windows),
                                       [&](const Window &x) { return QLatin1String(x.name) == c.window; });
        const RegisterSettings &settings = w->settings();
        store(settings, 3, sample(settings, "used"));
        exec(db(), c.refer);
        // Matters to the BalBikash_Centre and TeacherInfo cases, where this is the only School
        // row. A School check that ignored the key would bring up the School message instead of
        // the expected one.
        exec(db(), "INSERT INTO School (SID, RID, BID, VDC) VALUES (2, 9, 9, 9)"); // names another record
        RegisterLogic logic(settings);
        logic.select(3);
        say->clear();
        EXPECT_FALSE(logic.remove());
        EXPECT_EQ(shown(), QStringList{"C:" + c.message});
        EXPECT_EQ(count(settings.key.tableName()), 1);

        // Once nothing names it, it goes, with its audit row.
        exec(db(), c.unrefer);
        // In the two cases whose removal touches another table, the School row with SID 2 is still
        // there. It has to go before the next case inserts the same SID.
        exec(db(), "DELETE FROM School");
        say->clear();
        say->answer(true);
        EXPECT_TRUE(logic.remove());
        EXPECT_EQ(shown(), QStringList{"Q:" + DeleteQuestion});
        EXPECT_EQ(count(settings.key.tableName()), 0);
        EXPECT_EQ(audit().last().action, "Delete");
        EXPECT_EQ(audit().last().code, 3);
        EXPECT_EQ(audit().last().record, settings.caption);
        EXPECT_EQ(logic.code(), "");
        // The code is emptied after a delete in all windows, but whether the selected key is also
        // reset depends on the window's settings.
        EXPECT_EQ(logic.selectedKey(), settings.selectionClearedByDelete ? 0 : 3);
    }
    // One row for each of the five successful deletes; the refused attempts left none.
    EXPECT_EQ(audit().size(), 5);
}

// Three attempts are made for each window and a single question is expected, so the first two must
// have ended without showing anything.
TEST_P(RegisterLogicTest, DeleteStopsSilentlyWithoutAStoredRecordInHand)
{
    for (const Window &w : Windows) {
        SCOPED_TRACE(w.name);
        const RegisterSettings &settings = w.settings();
        store(settings, 1, sample(settings, "kept"));
        RegisterLogic logic(settings);
        EXPECT_FALSE(logic.remove()); // "0" at opening
        // Adding: the proposed key is no stored record, even when another user has
        // meanwhile stored a row under it.
        EXPECT_EQ(logic.proposeKey(), 2);
        store(settings, 2, sample(settings, "theirs"));
        EXPECT_FALSE(logic.remove());
        // Declined.
        logic.select(1);
        say->answer(false);
        EXPECT_FALSE(logic.remove());
        EXPECT_EQ(shown(), QStringList{"Q:" + DeleteQuestion});
        EXPECT_EQ(count(settings.key.tableName()), 2);
        // The prompter is shared by the windows, and the next pass again expects exactly one
        // question.
        say->clear();
    }
    EXPECT_TRUE(audit().isEmpty());
}

// The row and its audit row stand or fall together.
TEST_P(RegisterLogicTest, ARecordIsNotKeptWithoutItsAuditRow)
{
    const RegisterSettings &settings = bankSettings();
    store(settings, 1, sample(settings, "kept"));
    // With the audit table gone, writing the audit row fails. Each operation below must then throw
    // and leave the Bank table as it was, so the change to the record has to be undone as well.
    exec(db(), "DROP TABLE UserRecord");
    RegisterLogic logic(settings);

    logic.proposeKey();
    EXPECT_THROW(logic.save(texts(sample(settings, "new")), "&Save"), AppError);
    EXPECT_EQ(count("Bank"), 1);

    logic.select(1);
    logic.startEditing();
    EXPECT_THROW(logic.save(texts(sample(settings, "changed")), "&Update"), AppError);
    EXPECT_EQ(stored(settings, 1).first(), "kept 0");

    // The delete asks its question first, so it needs a yes to get as far as the database.
    say->answer(true);
    EXPECT_THROW(logic.remove(), AppError);
    EXPECT_EQ(count("Bank"), 1);
}

// The row disappears after it was selected, as when another user deletes it. Update and delete
// then find nothing to change and must throw, with no audit row claiming otherwise.
TEST_P(RegisterLogicTest, AVanishedRecordIsNotReportedAsSaved)
{
    const RegisterSettings &settings = rcentreSettings();
    store(settings, 1, sample(settings, "gone soon"));
    RegisterLogic logic(settings);
    logic.select(1);
    exec(db(), "DELETE FROM RCentre");
    EXPECT_THROW(logic.save(texts(sample(settings, "changed")), "&Update"), AppError);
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
        const RegisterSettings &settings = w.settings();
        QVariantList values = sample(settings, "shown");
        // A Null is shown as NoneMarker in the boxes, whereas the list shows the same Null as an
        // empty cell.
        values.last() = QVariant();
        store(settings, 6, values);
        QStringList expected = texts(values);
        expected.last() = NoneMarker;

        RegisterLogic logic(settings);
        const auto onSelect = logic.select(6);
        EXPECT_EQ(logic.selectedKey(), 6);
        EXPECT_EQ(logic.code(), "6");
        const auto onEdit = logic.startEditing();
        // Exactly one of the two calls hands over the texts, as fillOnSelect decides. The other
        // returns nothing, which tells the window to leave its boxes alone.
        if (settings.fillOnSelect) {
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

// A record whose texts could not be read (the read failed, as a dropped
// connection would make it) is neither updated with the texts shown before
// nor deleted.
TEST_P(RegisterLogicTest, ARecordNotReadIsNeitherUpdatedNorDeleted)
{
    login(Admin);
    for (const Window &w : Windows) {
        SCOPED_TRACE(w.name);
        const RegisterSettings &settings = w.settings();
        store(settings, 4, sample(settings, "shown"));
        store(settings, 5, sample(settings, "kept"));
        RegisterLogic logic(settings);
        logic.select(4);
        logic.startEditing();
        const QString table = settings.key.tableName(), column = settings.fields.front().column.columnName();
        // Renaming the first field's column makes the read of the record fail. The name is put
        // back before the save and delete, so their refusals come from the logic and not from a
        // broken table.
        exec(db(), QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO Away").arg(table, column));
        // Both calls stand in the block because the read happens in select() for some windows and
        // in startEditing() for others.
        EXPECT_THROW(
            {
                logic.select(5);
                logic.startEditing();
            },
            AppError);
        exec(db(), QStringLiteral("ALTER TABLE %1 RENAME COLUMN Away TO %2").arg(table, column));
        // The key has moved on to 5 although its texts were not read, while the boxes would still
        // hold those of record 4. Saving now would write one record's texts over another's, hence
        // the refusal.
        EXPECT_EQ(logic.code(), "5");
        EXPECT_THROW(logic.save(texts(sample(settings, "shown")), "&Update"), InputRefused);
        say->answer(true);
        EXPECT_THROW(logic.remove(), InputRefused);
        EXPECT_EQ(stored(settings, 5).first(), "kept 0");
        EXPECT_TRUE(audit().isEmpty());
    }
}

HV_DB_TEST_SUITE(RegisterLogicTest);

} // namespace
