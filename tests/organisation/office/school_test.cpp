// The office register: adding, editing, deleting one office with its checks,
// rights, placeholders and audit rows.
#include "office_fixture.h"

#include "calendar/error.h"
#include "frame/kit/entrymode.h"
#include "frame/lookups.h"
#include "organisation/messages.h"

namespace {

using hv::office::FormBox;
using hv::office::OfficeForm;
using hv::office::SchoolLogic;
using namespace hv::test;

// Takes an office through adding, editing and deleting and compares what reached the School and
// UserRecord tables. An OfficeForm carries the box texts: startAdding proposes a key in it, while
// setSelectedKey followed by selectOffice fills it from a stored row. save then inserts or updates
// according to the caption it is given, and remove deletes. Refusals and questions land in the
// fixture's prompts, where an answer is queued before the call that asks. The number readers
// behind the boxes are checked at the end without a database.
class SchoolTest : public OfficeTest {
protected:
    // Adds an office through the entry steps and returns its key.
    int addThroughForm(OfficeForm f)
    {
        SchoolLogic logic;
        // startAdding empties the name, address, bank-number and account boxes, so it runs on a
        // copy and just the proposed key goes back into f.
        OfficeForm shown = f;
        logic.startAdding(shown);
        f.code = shown.code;
        const SchoolLogic::SaveResult r = logic.save(f, hv::CaptionSave);
        // A fatal assertion needs a function returning void, hence EXPECT; the info prompts
        // printed here hold the reason for a refusal.
        EXPECT_TRUE(r.saved) << prompts.texts(Kind::Info).join("|").toStdString();
        return r.sid;
    }

    QSqlRecord office(int sid) const
    {
        // A missing row fails the test here and gives an empty record, whose values are invalid
        // variants, so the caller's comparisons still run.
        const auto r = hv::firstRow(db(), "SELECT * FROM School WHERE SID = ?", sid);
        EXPECT_TRUE(r.has_value());
        return r.value_or(QSqlRecord());
    }

    QList<QSqlRecord> audit() const { return hv::rows(db(), "SELECT * FROM UserRecord ORDER BY SN"); }
};

TEST_P(SchoolTest, AddWritesEveryColumnAndOneAuditRow)
{
    SchoolLogic logic;
    OfficeForm f = validForm();
    f.head = "Hari"; // shown from the office before, never typed
    logic.startAdding(f);
    // Add empties only the name, address, bank-number and account boxes.
    EXPECT_EQ(f.code, "1");
    EXPECT_TRUE(f.name.isEmpty() && f.address.isEmpty() && f.bankCode.isEmpty() && f.acNo.isEmpty());
    EXPECT_EQ(f.phone, "011-66");
    EXPECT_EQ(f.head, "Hari");
    f.name = "Janata";
    f.address = "Banepa";
    f.bankCode = "BC-7";
    // The spaces and zeros in front must survive in AcNo, while BNum takes the number they lead
    // to, 12, which ends at the hyphen.
    f.acNo = "  0012-345";

    const SchoolLogic::SaveResult r = logic.save(f, hv::CaptionSave);
    ASSERT_TRUE(r.saved);
    EXPECT_EQ(r.sid, 1);
    EXPECT_TRUE(prompts.empty());

    const QSqlRecord s = office(1);
    const struct {
        const char *column;
        QVariant expected;
    } columns[] = {{"RID", 1},           {"BID", 2},           {"Level", hv::office::LevelSecondary},
                   {"Name", "Janata"},    {"Address", "Banepa"}, {"BCode", "BC-7"},
                   {"AcNo", "  0012-345"}, {"Head", "Hari"},    {"Phone", "011-66"},
                   {"BNum", 12.0},        {"VDC", 1},           {"SchoolCode", "4501"},
                   {"RemoteSchool", 1},   {"UID", Clerk},       {"WardNo", 7},
                   {"PD", 5},             {"PR", 1},            {"SD", 4},
                   {"SR", 0},             {"PFNo", "11"},       {"InsNo", "22"},
                   {"LaganiNo", "33"},    {"Email", "j@x.np"},  {"Class", "1-10"}};
    for (const auto &c : columns) {
        SCOPED_TRACE(c.column);
        // Compared as text, so one table can hold whole numbers, fractions and strings: 12.0 reads
        // "12" on both sides.
        EXPECT_EQ(s.value(QString(c.column).toLower()).toString(), c.expected.toString());
    }
    // The review mark is never written by the entry form; the held flag keeps its default.
    EXPECT_TRUE(s.value("checked").isNull());
    EXPECT_EQ(hv::intOr(s.value("rokka"), -1), 0);

    const QList<QSqlRecord> a = audit();
    ASSERT_EQ(a.size(), 1);
    EXPECT_EQ(a[0].value("record").toString(), "Office Records");
    EXPECT_EQ(a[0].value("code").toInt(), 1);
    // The action is the button caption with its ampersand, as passed to save; a query on the audit
    // rows has to spell it so. A deletion is recorded as plain 'Delete'.
    EXPECT_EQ(a[0].value("action").toString(), "&Save");
    EXPECT_EQ(a[0].value("date").toString(), hv::ctx().todayBS);
    EXPECT_EQ(a[0].value("uid").toInt(), Clerk);

    // Back to browsing: no key in hand, the four boxes emptied, the rest kept.
    EXPECT_TRUE(f.code.isEmpty());
    EXPECT_TRUE(f.name.isEmpty() && f.address.isEmpty() && f.bankCode.isEmpty() && f.acNo.isEmpty());
    EXPECT_EQ(f.source, "Kmf");
}

TEST_P(SchoolTest, KeyIsTakenAgainAtTheSave)
{
    SchoolLogic logic;
    OfficeForm f = validForm();
    logic.startAdding(f);
    EXPECT_EQ(f.code, "1");
    // Takes key 1 after the form was shown it. The save must move on to 2 instead of failing on
    // the duplicate or writing over this office.
    addOffice(1, 1, 1, hv::office::LevelOther, "meanwhile");
    f.name = "late";
    f.address = "...";
    ASSERT_TRUE(logic.save(f, hv::CaptionSave).saved);
    EXPECT_EQ(count("SELECT COUNT(*) FROM School WHERE SID = 2 AND Name = 'late' AND Address = '...'"), 1);
}

TEST_P(SchoolTest, PlaceholdersFillEmptyBoxes)
{
    OfficeForm f = validForm();
    f.pfNo.clear();
    f.insNo.clear();
    f.laganiNo.clear();
    f.email.clear();
    f.klass.clear();
    // The number is read from the start of the text, so the 44 after the letters is not found and
    // BNum becomes 0.
    f.acNo = "SBL-0044";
    const int sid = addThroughForm(f);
    const QSqlRecord s = office(sid);
    EXPECT_EQ(s.value("pfno").toString(), "0");
    EXPECT_EQ(s.value("insno").toString(), "0");
    EXPECT_EQ(s.value("laganino").toString(), "0");
    // Email and class get dots where the three numbers get 0; loading a Null class or leaving an
    // empty class box gives "===" instead.
    EXPECT_EQ(s.value("email").toString(), "...");
    EXPECT_EQ(s.value("class").toString(), "...");
    EXPECT_EQ(s.value("bnum").toDouble(), 0.0); // begins with letters
}

TEST_P(SchoolTest, SaveRefusesInOrderAndWritesNothing)
{
    // Two cases break a second box as well: the bank case also empties the name, and the name case
    // the address. The message expected is the one for the earlier check, which pins the order. A
    // rid of "0" and an empty rid both count as no local level.
    const struct Case {
        const char *what;
        void (*change)(OfficeForm &);
        Kind kind;
        QString message;
        FormBox focus;
    } cases[] = {
        {"no local level", [](OfficeForm &f) { f.rid = "0"; }, Kind::Info, hv::office::MsgSelectCentre, FormBox::Source},
        {"local level not found", [](OfficeForm &f) { f.rid.clear(); }, Kind::Info, hv::office::MsgSelectCentre,
         FormBox::Source},
        {"no bank (checked after the local level)", [](OfficeForm &f) { f.bid.clear(); f.name.clear(); }, Kind::Info,
         hv::office::MsgSelectBank, FormBox::Bank},
        {"no level", [](OfficeForm &f) { f.level.clear(); }, Kind::Info, hv::office::MsgSelectLevel, FormBox::Level},
        {"no name", [](OfficeForm &f) { f.name.clear(); f.address.clear(); }, Kind::Info, hv::office::MsgEnterName,
         FormBox::Name},
        {"no address", [](OfficeForm &f) { f.address.clear(); }, Kind::Info, hv::office::MsgEnterAddress,
         FormBox::Address},
        {"no key in hand", [](OfficeForm &f) { f.code.clear(); }, Kind::Info, "Click New Button or Press F6.",
         FormBox::None},
        {"level not a code", [](OfficeForm &f) { f.level = "df=lj"; }, Kind::Info, hv::office::MsgProperLevel,
         FormBox::Level},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        prompts.clear();
        SchoolLogic logic;
        OfficeForm f = validForm();
        // A key in hand is set before the change, so that the box broken by the case is what stops
        // the save.
        f.code = "1";
        c.change(f);
        const SchoolLogic::SaveResult r = logic.save(f, hv::CaptionSave);
        EXPECT_FALSE(r.saved);
        EXPECT_EQ(r.focus, c.focus);
        // Exactly one message of this kind: the first failed check ends the save.
        EXPECT_EQ(prompts.texts(c.kind), QStringList{c.message});
        EXPECT_EQ(count("SELECT COUNT(*) FROM School"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM UserRecord"), 0);
    }
}

// A text longer than its column is refused by the column's name on either
// engine, never by the driver, and nothing is written: on adding and editing.
TEST_P(SchoolTest, ATextLongerThanItsColumnIsRefusedByItsName)
{
    for (const QString &caption : {hv::CaptionSave, hv::CaptionUpdate}) {
        SCOPED_TRACE(caption.toStdString());
        // Updating needs a stored office to refuse; adding must find the table empty, or the
        // counts below would be off.
        if (caption == hv::CaptionUpdate)
            addOffice(1, 1, 2, hv::office::LevelSecondary, "Janata");
        prompts.clear();
        SchoolLogic logic;
        OfficeForm f = validForm();
        f.code = "1";
        f.klass = QString(31, QLatin1Char('k'));
        const SchoolLogic::SaveResult r = logic.save(f, caption);
        EXPECT_FALSE(r.saved);
        EXPECT_EQ(r.field, "Class");
        EXPECT_EQ(prompts.texts(Kind::Critical), QStringList{"Class takes at most 30 characters."});
        EXPECT_TRUE(prompts.texts(Kind::Error).isEmpty());
        // The old office must still be there after a refused update, and no office after a refused
        // add, hence 1 or 0.
        EXPECT_EQ(count("SELECT COUNT(*) FROM School WHERE Name = 'Janata' AND " + hv::qi("Level") + " = ?",
                        {hv::office::LevelSecondary}),
                  caption == hv::CaptionUpdate ? 1 : 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM School WHERE " + hv::qi("Class") + " = ?", {f.klass}), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM UserRecord"), 0);

        f.klass = QString(30, QLatin1Char('k'));
        EXPECT_TRUE(logic.save(f, caption).saved) << "a text of the column's width fits";
        // Both tables are emptied so that the next caption starts from the same counts and can use
        // key 1 again.
        hv::exec(db(), "DELETE FROM School");
        hv::exec(db(), "DELETE FROM UserRecord");
    }
}

TEST_P(SchoolTest, EditUpdatesTheRowInHand)
{
    const int sid = addThroughForm(validForm());
    addThroughForm(validForm()); // a second office that must stay as it is
    SchoolLogic logic;
    logic.setSelectedKey(sid);
    OfficeForm f;
    logic.selectOffice(f);
    EXPECT_EQ(f.code, QString::number(sid));
    f.name = "Renamed";
    f.acNo = "777-1";
    f.bid = "1";
    f.level = hv::office::LevelBasic;
    f.remote = false;
    ASSERT_TRUE(logic.save(f, hv::CaptionUpdate).saved);

    const QSqlRecord s = office(sid);
    EXPECT_EQ(s.value("name").toString(), "Renamed");
    EXPECT_EQ(s.value("acno").toString(), "777-1");
    // Worked out again from the new account text, 777-1, and not left at the 12 of the old one.
    EXPECT_EQ(s.value("bnum").toDouble(), 777.0);
    EXPECT_EQ(s.value("bid").toInt(), 1);
    EXPECT_EQ(s.value("remoteschool").toInt(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM School WHERE Name = 'Janata'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM UserRecord WHERE Action = '&Update' AND Code = ?", {sid}), 1);

    // An office deleted meanwhile is not reported as saved.
    hv::exec(db(), "DELETE FROM School WHERE SID = ?", sid);
    // A complete form again, so that the vanished row is the one thing wrong. The audit count
    // after it stays at 1 because the failed update leaves no row.
    f = validForm();
    f.code = QString::number(sid);
    EXPECT_THROW(logic.save(f, hv::CaptionUpdate), hv::AppError);
    EXPECT_EQ(count("SELECT COUNT(*) FROM UserRecord WHERE Action = '&Update'"), 1);
}

TEST_P(SchoolTest, AnUpdateAfterAnotherClerksSaveWritesNothingAndShowsTheOfficeAgain)
{
    const int sid = addThroughForm(validForm());
    // Nulls and fractions as old rows hold them are no change by anyone.
    hv::exec(db(), "UPDATE School SET Email = NULL, Head = NULL, PD = NULL, BNum = 12.3456789, VDC = NULL "
                   "WHERE SID = ?", sid);
    // Two logics stand for two clerks: each goes by what it read at its own selectOffice, and a
    // save is refused when the stored row has changed since.
    SchoolLogic a, b;
    a.setSelectedKey(sid);
    b.setSelectedKey(sid);
    OfficeForm fa, fb;
    a.selectOffice(fa);
    b.selectOffice(fb);
    fb.phone = "061-555555";
    // Passes although the row holds Nulls where the form has texts to show, so a placeholder shown
    // for a Null must not count as a difference.
    ASSERT_TRUE(b.save(fb, hv::CaptionUpdate).saved) << prompts.texts(Kind::Critical).join("|").toStdString();

    // Clerk A, who opened the office earlier, changes only the head.
    fa.head = "Sita";
    const SchoolLogic::SaveResult r = a.save(fa, hv::CaptionUpdate);
    EXPECT_FALSE(r.saved);
    EXPECT_TRUE(r.changedByOther);
    EXPECT_EQ(prompts.texts(Kind::Critical), QStringList{hv::MsgChangedByOther});
    EXPECT_EQ(office(sid).value("phone").toString(), "061-555555");
    EXPECT_NE(office(sid).value("head").toString(), "Sita");
    EXPECT_EQ(count("SELECT COUNT(*) FROM UserRecord WHERE Action = '&Update'"), 1);
    // The form shows the office as stored now.
    EXPECT_EQ(fa.phone, "061-555555");
    EXPECT_EQ(fa.code, QString::number(sid));

    // Saved again from what it shows now, the change goes through and keeps clerk B's.
    fa.head = "Sita";
    // The refusal also renewed what this logic compares with, so no new selectOffice is needed
    // before the save.
    ASSERT_TRUE(a.save(fa, hv::CaptionUpdate).saved);
    EXPECT_EQ(office(sid).value("phone").toString(), "061-555555");
    EXPECT_EQ(office(sid).value("head").toString(), "Sita");
}

TEST_P(SchoolTest, CommonUserCorrectsAnOfficeButNotItsBankParticulars)
{
    const int sid = addThroughForm(validForm());
    loginAs(Fixer);
    // Static, and answered from the user logged in at the moment, which is why loginAs comes
    // first.
    EXPECT_TRUE(SchoolLogic::bankFieldsLocked());
    SchoolLogic logic;
    logic.setSelectedKey(sid);
    OfficeForm f;
    logic.selectOffice(f);
    f.name = "Corrected";
    // The three bank values are changed in the form itself, past the locked boxes, so the save has
    // to drop them and keep the stored ones, BNum included.
    f.bid = "1";
    f.bankCode = "other";
    f.acNo = "999-9";
    ASSERT_TRUE(logic.mayEdit());
    ASSERT_TRUE(logic.save(f, hv::CaptionUpdate).saved);
    const QSqlRecord s = office(sid);
    EXPECT_EQ(s.value("name").toString(), "Corrected");
    EXPECT_EQ(s.value("bid").toInt(), 2);
    EXPECT_EQ(s.value("bcode").toString(), "BC-7");
    EXPECT_EQ(s.value("acno").toString(), "  0012-345");
    EXPECT_EQ(s.value("bnum").toDouble(), 12.0);
    // UID follows whoever saved last, not the clerk who added the office.
    EXPECT_EQ(s.value("uid").toInt(), Fixer);

    loginAs(Clerk);
    EXPECT_FALSE(SchoolLogic::bankFieldsLocked());
}

TEST_P(SchoolTest, AddAndEditRights)
{
    const struct {
        int user;
        bool mayAdd;
        QString addRefusal;
        bool mayEdit;
    } cases[] = {
        {Admin, true, {}, true},
        {Clerk, true, {}, true},
        {Fixer, false, hv::CommonUserRefusal, true},
        {NoRights, false, hv::NoAddAuthority, false},
        {FixerNoEdit, false, hv::CommonUserRefusal, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.user);
        loginAs(c.user);
        prompts.clear();
        SchoolLogic logic;
        // mayAdd and mayEdit raise the refusal themselves, so the prompts are cleared between
        // them; a granted right leaves none.
        EXPECT_EQ(logic.mayAdd(), c.mayAdd);
        EXPECT_EQ(prompts.texts(Kind::Critical), c.addRefusal.isEmpty() ? QStringList{} : QStringList{c.addRefusal});
        prompts.clear();
        EXPECT_EQ(logic.mayEdit(), c.mayEdit);
        EXPECT_EQ(prompts.texts(Kind::Critical),
                  c.mayEdit ? QStringList{} : QStringList{hv::NoEditAuthority});
    }
}

TEST_P(SchoolTest, DeleteRefusesWhileAnythingNamesTheOffice)
{
    const struct Case {
        const char *what;
        int user;
        const char *reference; // a statement naming office 1, or nullptr
        QString message;       // critical refusal; empty: none
    } cases[] = {
        {"release row", Clerk, "INSERT INTO Master (SN, TranID, SID) VALUES (1, 1, 1)",
         hv::office::MsgTransactionFound},
        {"staff", Clerk, "INSERT INTO TeacherInfo (TID, Name, SID) VALUES (1, 'x', 1)", hv::office::MsgStaffFound},
        {"child development centre", Clerk, "INSERT INTO BalBikash_Centre (SID, Male, Female) VALUES (1, 1, 1)",
         hv::office::MsgCentreFound},
        {"common user", Fixer, nullptr, hv::CommonUserRefusal},
        {"no delete right", NoRights, nullptr, hv::NoDeleteAuthority},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Rows left by the case before would give their own refusal, so each case starts from one
        // office and at most one reference.
        hv::exec(db(), "DELETE FROM Master");
        hv::exec(db(), "DELETE FROM TeacherInfo");
        hv::exec(db(), "DELETE FROM BalBikash_Centre");
        hv::exec(db(), "DELETE FROM School");
        addOffice(1, 1, 1, hv::office::LevelOther, "kept");
        if (c.reference)
            hv::exec(db(), c.reference);
        loginAs(c.user);
        prompts.clear();
        // A yes lies ready, so a check that wrongly let the case through to the question would
        // delete the office and fail the count.
        prompts.queueAnswer(true);
        SchoolLogic logic;
        logic.setSelectedKey(1);
        OfficeForm f;
        logic.selectOffice(f);
        EXPECT_FALSE(logic.remove(f));
        EXPECT_EQ(prompts.texts(Kind::Critical), QStringList{c.message});
        EXPECT_TRUE(prompts.texts(Kind::Ask).isEmpty());
        EXPECT_EQ(count("SELECT COUNT(*) FROM School WHERE SID = 1"), 1);
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM UserRecord"), 0);
}

TEST_P(SchoolTest, DeleteAsksThenRemovesTheOfficeAlone)
{
    addOffice(1, 1, 1, hv::office::LevelOther, "goes");
    addOffice(2, 1, 1, hv::office::LevelOther, "stays");
    // Staff of office 2, who must outlive the deletion of office 1 and do not stand in its way.
    addStaff(1, 2);
    SchoolLogic logic;
    OfficeForm f;

    // Nothing in hand: no question, nothing deleted.
    f.code = "0";
    EXPECT_FALSE(logic.remove(f));
    // A proposed key names no stored office.
    logic.startAdding(f);
    EXPECT_FALSE(logic.remove(f));
    EXPECT_TRUE(prompts.empty());

    logic.setSelectedKey(1);
    logic.selectOffice(f);
    prompts.queueAnswer(false);
    EXPECT_FALSE(logic.remove(f));
    EXPECT_EQ(prompts.texts(Kind::Ask), QStringList{"Are you sure to delete the record ?"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM School"), 2);

    prompts.queueAnswer(true);
    // The same form is used again: saying no leaves the office in hand.
    EXPECT_TRUE(logic.remove(f));
    EXPECT_EQ(count("SELECT COUNT(*) FROM School"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM School WHERE SID = 2"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TeacherInfo WHERE SID = 2"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM UserRecord WHERE Code = 1 AND Action = 'Delete' AND Record = ?",
                    {hv::office::SchoolCaption}),
              1);
    EXPECT_TRUE(f.code.isEmpty());
    EXPECT_TRUE(f.name.isEmpty());
    EXPECT_EQ(logic.selectedKey(), 0);
}

TEST_P(SchoolTest, LoadDetailsShowsPlaceholdersForNulls)
{
    hv::exec(db(), QStringLiteral("INSERT INTO School (SID, RID, BID, VDC, %1, Name) VALUES (5, 2, 1, 1, ?, 'Bare')")
                       .arg(hv::qi("Level")),
             QVariantList{hv::office::LevelPrimary});
    // Class gets its Null by a separate statement, whatever value the insert gave it.
    hv::exec(db(), QStringLiteral("UPDATE School SET %1 = NULL").arg(hv::qi("Class")));
    SchoolLogic logic;
    // Starts from a filled form so that a box that loadDetails skipped would still show its old
    // text.
    OfficeForm f = validForm();
    logic.loadDetails(5, f);
    EXPECT_EQ(f.code, "5");
    EXPECT_EQ(f.rid, "2");
    EXPECT_EQ(f.bid, "1");
    EXPECT_EQ(f.vid, "1");
    EXPECT_EQ(f.source, "Bgr");
    EXPECT_EQ(f.bank, "Nabil");
    EXPECT_EQ(f.vdc, "Dhulikhel");
    EXPECT_EQ(f.level, hv::office::LevelPrimary);
    EXPECT_EQ(f.name, "Bare");
    // Nulls come in two forms: "===" in these four boxes, "0" in the twelve below. Email is among
    // the latter, though saving it empty stores dots.
    for (const QString &three : {f.address, f.head, f.phone, f.klass})
        EXPECT_EQ(three, "===");
    for (const QString &zero : {f.bankCode, f.acNo, f.schoolCode, f.wardNo, f.pd, f.pr, f.sd, f.sr, f.pfNo, f.insNo,
                                f.laganiNo, f.email})
        EXPECT_EQ(zero, "0");
    EXPECT_FALSE(f.remote);

    // A key no row has: the labels read 0, most boxes are emptied, the
    // office code, local body, bank, level and quotas keep what they showed.
    OfficeForm g = validForm();
    logic.loadDetails(99, g);
    EXPECT_EQ(g.code, "0");
    EXPECT_EQ(g.rid, "0");
    EXPECT_EQ(g.bid, "0");
    EXPECT_EQ(g.vid, "0");
    EXPECT_TRUE(g.name.isEmpty() && g.source.isEmpty() && g.phone.isEmpty() && g.head.isEmpty());
    EXPECT_EQ(g.wardNo, "0");
    EXPECT_FALSE(g.remote);
    EXPECT_EQ(g.schoolCode, "4501");
    EXPECT_EQ(g.vdc, "Dhulikhel");
    // The text still names a bank while bid reads 0. A save goes by the keys, so it would be
    // refused at the local level, whose rid is 0 too.
    EXPECT_EQ(g.bank, "Rastra");
    EXPECT_EQ(g.level, hv::office::LevelSecondary);
    EXPECT_EQ(g.pd, "5");
}

HV_DB_TEST_SUITE(SchoolTest);

TEST(SchoolBoxes, NumbersReadFromTheBoxes)
{
    // Leading blanks are skipped and reading stops at the first character that cannot continue the
    // number, so "0012-345" gives 12. A minus in front belongs to the number.
    const struct {
        const char *text;
        double value;
    } accounts[] = {{"0012-345", 12}, {"  77abc", 77}, {"SBL-0044", 0}, {"", 0}, {"-5", -5}};
    for (const auto &a : accounts)
        EXPECT_EQ(hv::office::accountNumberValue(a.text), a.value) << a.text;

    // Fractions are rounded and trailing text is dropped; without a number in front the result is
    // 0.
    EXPECT_EQ(hv::office::wholeNumber("3.6"), 4);
    EXPECT_EQ(hv::office::wholeNumber("x12"), 0);
    EXPECT_EQ(hv::office::wholeNumber("12 posts"), 12);
    // A 32-bit int ends at 2147483647, so this text has no value to give: the reader throws and
    // does not wrap round.
    EXPECT_THROW(hv::office::wholeNumber("99999999999"), hv::AppError);

    EXPECT_EQ(hv::office::wardOnLeave(""), "0");
    EXPECT_EQ(hv::office::wardOnLeave("07"), "7");
    EXPECT_EQ(hv::office::zeroIfEmpty(""), "0");
    EXPECT_EQ(hv::office::zeroIfEmpty("12"), "12");
    EXPECT_EQ(hv::office::classOnLeave(""), "===");

    for (const QString &code : hv::office::LevelCodes)
        EXPECT_TRUE(hv::office::isLevelCode(code));
    EXPECT_FALSE(hv::office::isLevelCode("cGo="));
    EXPECT_FALSE(hv::office::isLevelCode(""));
}

} // namespace
