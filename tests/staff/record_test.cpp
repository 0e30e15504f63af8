// The record side of the staff window: add, edit, update and delete through its
// buttons, with every refusal, the defaults, the pay from the scale, the one
// head per office and the audit row; all of a save or nothing.
#include "window_fixture.h"

#include "staff/paysummary.h"

#include "calendar/bscalendar.h"
#include "frame/kit/entrymode.h"
#include "frame/kit/wholeread.h"
#include "frame/rights.h"
#include "frame/windowopeners.h"
#include "schema/table.h"

#include <QApplication>
#include <QMenu>

namespace {

using namespace hv::test;
using namespace hv::staff;
using hv::intOr;
using hv::textOr;

class StaffRecordTest : public StaffWindowTest {};

TEST_P(StaffRecordTest, NewPermanentStaffMemberWithDefaults)
{
    open();
    EXPECT_EQ(buttons(), (QStringList{"&Add/on", "&Edit/on", "&Delete/on"}));
    EXPECT_EQ(label("LblTID")->text(), "0");
    EXPECT_EQ(box("TxtApDate")->displayText(), UntouchedDate);
    EXPECT_TRUE(box("TxtName")->isReadOnly());
    EXPECT_FALSE(combo("TxtType")->isEnabled());

    button("CmdAdd")->click();
    EXPECT_EQ(buttons(), (QStringList{"&Cancel/on", "&Edit/off", "&Save/on"}));
    EXPECT_FALSE(child<QTreeView>("ListView1")->isEnabled());
    EXPECT_FALSE(box("TxtName")->isReadOnly());
    EXPECT_EQ(label("LblTID")->text(), "1"); // a display only

    box("TxtName")->setText("Ram Bahadur");
    fill(box("TxtSchool"), "alp");
    EXPECT_EQ(box("TxtSchool")->text(), "Alpha school");
    EXPECT_EQ(label("LblSID")->text(), "1");
    EXPECT_FALSE(tick("ChLocal")->isHidden()); // a remote office
    combo("TxtSex")->setEditText(SexMale);
    fill(box("TxtApDate"), "2075÷04÷01");
    EXPECT_EQ(box("TxtEDate")->displayText(), "2075÷04÷01");
    fill(box("TxtGrade"), "1000");
    EXPECT_EQ(box("TxtGrade")->text(), "1000.00");
    pick(combo("TxtLevel"), "001 Primary teacher");
    fill(box("TxtRDate"), ""); // entered and left blank: the empty date
    EXPECT_EQ(box("TxtRDate")->displayText(), EmptyDate);
    fill(box("TxtDOB"), "2030÷01÷15");
    EXPECT_EQ(box("TxtRDate")->displayText(), hv::AddBSDays("2030÷01÷15", RetirementAfterDays));
    fill(box("TxtPAN"), "000123");
    EXPECT_EQ(box("TxtPAN")->text(), "123");
    fill(box("TxtBankNo"), "");
    EXPECT_EQ(box("TxtBankNo")->text(), "...");
    pick(combo("TxtBank"), "Rastra");
    EXPECT_EQ(label("LblBID")->text(), "2");
    pick(combo("TxtDistrict"), "Kathmandu");

    // Another clerk saves a staff member meanwhile: the key is taken again at the save.
    addStaff({.tid = 1, .name = "Other"});
    button("CmdDelete")->click();
    EXPECT_TRUE(prompts.empty()) << prompts.messages().value(0).text.toStdString();

    const auto row = hv::firstRow(db(), "SELECT * FROM TeacherInfo WHERE TID = 2");
    ASSERT_TRUE(row);
    const auto v = [&](const char *c) { return row->value(QString::fromLatin1(c).toLower()); };
    EXPECT_EQ(textOr(v("Name")), "Ram Bahadur");
    EXPECT_EQ(intOr(v("SID")), 1);
    EXPECT_EQ(textOr(v("Status")), StatusPermanent); // status left empty
    EXPECT_EQ(textOr(v("TCode")), "0");
    EXPECT_EQ(textOr(v("Remarks")), "===");
    EXPECT_EQ(textOr(v("Sex")), SexMale);
    EXPECT_EQ(textOr(v("Adate")), "2075÷04÷01");
    EXPECT_EQ(textOr(v("EDate")), "2075÷04÷01");
    EXPECT_EQ(textOr(v("FaDate")), EmptyDate); // untouched date boxes
    EXPECT_EQ(textOr(v("FaDate3")), EmptyDate);
    EXPECT_EQ(textOr(v("Rdate")), hv::AddBSDays("2030÷01÷15", RetirementAfterDays));
    EXPECT_EQ(intOr(v("Level")), Primary);
    EXPECT_DOUBLE_EQ(hv::doubleOr(v("Salary")), 20000);
    EXPECT_DOUBLE_EQ(hv::doubleOr(v("Grade")), 1000);
    EXPECT_DOUBLE_EQ(hv::doubleOr(v("PF")), 2100);
    EXPECT_DOUBLE_EQ(hv::doubleOr(v("Ins")), 400);
    EXPECT_DOUBLE_EQ(hv::doubleOr(v("A1")), 1000);
    EXPECT_DOUBLE_EQ(hv::doubleOr(v("PerGrade")), 500);
    EXPECT_DOUBLE_EQ(hv::doubleOr(v("Gtotal")), 24500);
    EXPECT_DOUBLE_EQ(hv::doubleOr(v("Poshak")), 0);
    EXPECT_TRUE(v("A2").isNull());
    EXPECT_TRUE(v("Festival").isNull());
    EXPECT_EQ(intOr(v("Checked")), 1);
    EXPECT_EQ(intOr(v("UID")), Clerk);
    EXPECT_EQ(intOr(v("PreLevel")), 0);
    EXPECT_EQ(intOr(v("DNO")), 1);
    EXPECT_EQ(intOr(v("BID")), 2);
    EXPECT_EQ(textOr(v("PAN")), "123");
    EXPECT_EQ(textOr(v("AcNo")), "...");
    EXPECT_EQ(textOr(v("LFund")), "===");
    EXPECT_EQ(textOr(v("Cno")), "0");
    EXPECT_EQ(textOr(v("Phone")), "0");
    EXPECT_EQ(textOr(v("PolicyNo")), "0");
    EXPECT_EQ(textOr(v("Quali")), "===");
    EXPECT_EQ(textOr(v("MStatus")), Married);
    EXPECT_EQ(textOr(v("Subject")), "0");
    EXPECT_EQ(intOr(v("IsLocal")), 0);

    EXPECT_EQ(auditRows(), QStringList{"Teacher Info|2|&Save|" + Today + "|2"});
    EXPECT_EQ(label("LblTID")->text(), "2");
    EXPECT_EQ(buttons(), (QStringList{"&Add/on", "&Edit/off", "&Delete/off"}));
    EXPECT_TRUE(child<QTreeView>("ListView1")->isEnabled());
    EXPECT_EQ(listedKeys(), (QList<int>{1, 2}));
    EXPECT_EQ(label("LblCount")->text(), "2 Record(s).");
    EXPECT_EQ(hv::ctx().profileTID, 0);
}

TEST_P(StaffRecordTest, RefusalsOfAddAndSave)
{
    open();
    // The data-correction role may not add.
    loginAs(Fixer);
    button("CmdAdd")->click();
    EXPECT_EQ(texts(Kind::Critical), QStringList{hv::CommonUserRefusal});
    EXPECT_EQ(button("CmdAdd")->text(), "&Add");
    prompts.clear();
    loginAs(Clerk);

    // An office that matches no office, no name, the appointment box never entered.
    button("CmdAdd")->click();
    box("TxtName")->setText("Sita");
    fill(box("TxtSchool"), "Nowhere");
    EXPECT_EQ(label("LblSID")->text(), "");
    button("CmdDelete")->click();
    fill(box("TxtSchool"), "Beta");
    box("TxtName")->setText("   ");
    button("CmdDelete")->click();
    box("TxtName")->setText("Sita");
    button("CmdDelete")->click();
    EXPECT_EQ(texts(Kind::Critical), (QStringList{MsgSelectSchool, MsgEnterName, MsgEnterAppointment}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM TeacherInfo"), 0);
    EXPECT_EQ(buttons(), (QStringList{"&Cancel/on", "&Edit/off", "&Save/on"}));

    // An appointment box entered and left blank is the empty date, and is accepted.
    fill(box("TxtApDate"), "");
    EXPECT_EQ(box("TxtApDate")->displayText(), EmptyDate);
    button("CmdDelete")->click();
    EXPECT_EQ(texts(Kind::Critical).size(), 3);
    EXPECT_EQ(textOr(value("Adate", 1)), EmptyDate);
    EXPECT_EQ(textOr(value("EDate", 1)), EmptyDate);

    // Without a staff key in hand nothing is saved.
    StaffForm f;
    f.tid = "0";
    f.sid = "1";
    f.name = "x";
    EXPECT_FALSE(window->logic().act(f, hv::CaptionSave).saved);
    EXPECT_EQ(texts(Kind::Critical).last(), MsgSelectTeacher);
}

TEST_P(StaffRecordTest, TextBoxesFitTheirColumnsAndWhatStillDoesNotIsRefusedByName)
{
    open();
    // Every text box of a staff column takes no more than its column holds, on both engines.
    const std::pair<const char *, const char *> boxes[] = {
        {"TxtName", "Name"},       {"TxtTCode", "TCode"},   {"TxtLicense", "License"},   {"TxtPAN", "PAN"},
        {"TxtBankNo", "AcNo"},     {"TxtPhone", "Phone"},   {"TxtPolicyNo", "PolicyNo"}, {"TxtLFund", "LFund"},
        {"TxtPFund", "PFund"},     {"TxtRemarks", "Remarks"}, {"TxtCitizen", "Cno"},     {"TxtQuali", "Quali"},
        {"TxtFather", "Father"},   {"TxtAddress", "Address"},
    };
    int columnBoxes = 0;
    for (QLineEdit *b : window->findChildren<QLineEdit *>())
        if (!b->property("column").toString().isEmpty())
            ++columnBoxes;
    EXPECT_EQ(columnBoxes, int(std::size(boxes)));
    for (const auto &[name, column] : boxes) {
        SCOPED_TRACE(name);
        const int width = hv::schema::textWidth("TeacherInfo", column);
        ASSERT_GT(width, 0);
        EXPECT_GT(box(name)->maxLength(), 0);
        EXPECT_LE(box(name)->maxLength(), width);
        EXPECT_EQ(box(name)->property("column").toString(), column);
    }
    EXPECT_EQ(box("TxtName")->maxLength(), 60);
    EXPECT_EQ(box("TxtPAN")->maxLength(), 9);
    EXPECT_EQ(box("TxtRemarks")->maxLength(), 40);

    button("CmdAdd")->click();
    // A pasted text is cut as typing would cut it.
    box("TxtName")->insert(QString(80, QLatin1Char('x')));
    EXPECT_EQ(box("TxtName")->text(), QString(60, QLatin1Char('x')));
    box("TxtRemarks")->insert(QString(50, QLatin1Char('r')));
    EXPECT_EQ(box("TxtRemarks")->text().size(), 40);
    fill(box("TxtSchool"), "alp");
    combo("TxtSex")->setEditText(SexMale);
    fill(box("TxtApDate"), "2075÷04÷01");
    pick(combo("TxtLevel"), "001 Primary teacher");
    const int before = count("SELECT COUNT(*) FROM TeacherInfo");

    // A grade beyond 12 digits is refused by the box's name; nothing is written.
    fill(box("TxtGrade"), "12345678901234");
    EXPECT_EQ(box("TxtGrade")->text(), "12345678901234");
    prompts.clear();
    button("CmdDelete")->click();
    EXPECT_EQ(texts(Kind::Critical), QStringList{"Grade: type an amount of at most 12 digits before the point."});
    EXPECT_EQ(count("SELECT COUNT(*) FROM TeacherInfo"), before);
    fill(box("TxtGrade"), "1000");

    // A value that still does not fit its column (one made by code, not typed) is
    // refused by the field's name on either engine, never by the driver.
    {
        RecordLogic logic;
        logic.loadLists();
        StaffForm f;
        f.tid = "77";
        f.sid = "1";
        f.name = "Hari";
        f.apDate = "2075÷04÷01";
        f.level = "001 Primary teacher";
        f.status = StatusPermanent;
        f.pan = QString(21, QLatin1Char('1'));
        prompts.clear();
        const RecordLogic::SaveResult r = logic.act(f, hv::CaptionSave);
        EXPECT_FALSE(r.saved);
        EXPECT_EQ(r.refusal, RecordLogic::Refusal::Length);
        EXPECT_EQ(r.field, "PAN");
        EXPECT_EQ(texts(Kind::Critical), QStringList{"PAN takes at most 9 characters."});
        EXPECT_EQ(count("SELECT COUNT(*) FROM TeacherInfo"), before);
    }

    fill(box("TxtPAN"), "123456789");
    prompts.clear();
    button("CmdDelete")->click();
    EXPECT_TRUE(prompts.empty()) << prompts.messages().value(0).text.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TeacherInfo"), before + 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TeacherInfo WHERE Name = ?", {QString(60, QLatin1Char('x'))}), 1);
}

TEST_P(StaffRecordTest, ShowingARecordAndUpdatingIt)
{
    addStaff({.tid = 5, .name = "Hari", .sid = Beta, .level = Secondary, .status = StatusTemporary});
    hv::exec(db(), "UPDATE TeacherInfo SET A2 = 250, Poshak = 75, Subject = '7,1', DNO = 0 WHERE TID = 5");
    open();
    showStaff(5);
    EXPECT_EQ(box("TxtName")->text(), "Hari");
    EXPECT_EQ(box("TxtSchool")->text(), "Beta school");
    EXPECT_EQ(label("LblSID")->text(), "2");
    EXPECT_EQ(combo("TxtType")->currentText(), StatusTemporary);
    EXPECT_EQ(combo("TxtLevel")->currentText(), "002 Secondary teacher");
    EXPECT_FALSE(combo("TxtLowLevel")->isEnabled());
    EXPECT_EQ(box("TxtPhone")->text(), "===");
    EXPECT_EQ(box("TxtPAN")->text(), "===");
    EXPECT_EQ(box("TxtTCode")->text(), "0");
    EXPECT_EQ(box("TxtBankNo")->text(), "ac");
    EXPECT_EQ(combo("TxtMStatus")->currentText(), Married);
    EXPECT_EQ(box("TxtGrade")->text(), "0.00");
    EXPECT_EQ(box("TxtDOB")->displayText(), EmptyDate);
    EXPECT_EQ(combo("TxtDistrict")->currentText(), NoDistrict);
    EXPECT_EQ(combo("TxtBank")->currentText(), NoneItem);
    EXPECT_EQ(label("LblBank")->text(), "Rastra");
    EXPECT_EQ(label("LblClass")->text(), "...");
    EXPECT_TRUE(tick("ChLocal")->isHidden());
    EXPECT_EQ(box("TxtSelSub")->text(), "7,1");
    const auto *selected = child<QListWidget>("LstSubjectSelected");
    ASSERT_EQ(selected->count(), 2);
    EXPECT_EQ(selected->item(0)->text(), "001 Math");
    EXPECT_EQ(buttons(), (QStringList{"&Add/on", "&Edit/on", "&Delete/on"}));

    button("CmdEdit")->click();
    EXPECT_EQ(buttons(), (QStringList{"&Add/off", "&Cancel/on", "&Update/on"}));
    box("TxtQuali")->setText("M.Ed");
    fill(box("TxtGrade"), "2000");
    pick(combo("TxtType"), StatusPermanent);
    // The subject list double-clicked: English removed.
    auto *chosen = child<QListWidget>("LstSubjectSelected");
    emit chosen->itemDoubleClicked(chosen->item(1));
    EXPECT_EQ(box("TxtSelSub")->text(), "1");
    button("CmdDelete")->click();
    EXPECT_TRUE(prompts.empty());

    EXPECT_EQ(textOr(value("Quali", 5)), "M.Ed");
    EXPECT_DOUBLE_EQ(hv::doubleOr(value("Grade", 5)), 2000);
    EXPECT_DOUBLE_EQ(hv::doubleOr(value("PF", 5)), 2700);
    EXPECT_DOUBLE_EQ(hv::doubleOr(value("Ins", 5)), 500);
    // Salary, grade, fund, insurance, head allowance and the allowances A1, A2 as stored.
    EXPECT_DOUBLE_EQ(hv::doubleOr(value("Gtotal", 5)), 25000 + 2000 + 2700 + 500 + 0 + 1000 + 250);
    EXPECT_DOUBLE_EQ(hv::doubleOr(value("Poshak", 5)), 75); // untouched by an update
    EXPECT_EQ(textOr(value("Phone", 5)), "===");             // what was shown is stored
    EXPECT_EQ(textOr(value("Subject", 5)), "1");
    EXPECT_EQ(intOr(value("DNO", 5)), 0);
    EXPECT_EQ(auditRows(), QStringList{"Teacher Info|5|&Update|" + Today + "|2"});
    EXPECT_EQ(buttons(), (QStringList{"&Add/on", "&Edit/on", "&Delete/off"}));

    // Showing another record replaces the chosen subjects; no subject leaves "0".
    addStaff({.tid = 6, .name = "Gita"});
    showStaff(6);
    EXPECT_EQ(child<QListWidget>("LstSubjectSelected")->count(), 0);
    EXPECT_EQ(box("TxtSelSub")->text(), "0");
}

TEST_P(StaffRecordTest, AnUpdateAfterAnotherClerksSaveWritesNothingAndShowsTheRecordAgain)
{
    addStaff({.tid = 5, .name = "Hari", .sid = Beta, .level = Secondary, .status = StatusTemporary});
    open();
    showStaff(5);
    const QString remarks = textOr(value("Remarks", 5));
    // Clerk A starts editing; clerk B saves a new phone meanwhile.
    button("CmdEdit")->click();
    hv::exec(db(), "UPDATE TeacherInfo SET Phone = '9841000000' WHERE TID = 5");
    box("TxtRemarks")->setText("moved");
    button("CmdDelete")->click();
    EXPECT_EQ(texts(Kind::Critical), QStringList{hv::MsgChangedByOther});
    EXPECT_EQ(textOr(value("Phone", 5)), "9841000000");
    EXPECT_EQ(textOr(value("Remarks", 5)), remarks);
    EXPECT_TRUE(auditRows().isEmpty());
    // Shown again as stored, browsing.
    EXPECT_EQ(box("TxtPhone")->text(), "9841000000");
    EXPECT_NE(box("TxtRemarks")->text(), "moved");
    EXPECT_EQ(buttons(), (QStringList{"&Add/on", "&Edit/on", "&Delete/on"}));
    EXPECT_TRUE(box("TxtName")->isReadOnly());

    // Edited again from what is stored now, the update keeps clerk B's phone;
    // a second update from the same window needs no new showing.
    prompts.clear();
    button("CmdEdit")->click();
    box("TxtRemarks")->setText("moved");
    button("CmdDelete")->click();
    EXPECT_TRUE(prompts.empty()) << prompts.messages().value(0).text.toStdString();
    button("CmdEdit")->click();
    box("TxtQuali")->setText("M.Ed");
    button("CmdDelete")->click();
    EXPECT_TRUE(prompts.empty()) << prompts.messages().value(0).text.toStdString();
    EXPECT_EQ(textOr(value("Phone", 5)), "9841000000");
    EXPECT_EQ(textOr(value("Remarks", 5)), "moved");
    EXPECT_EQ(textOr(value("Quali", 5)), "M.Ed");
    EXPECT_EQ(auditRows().size(), 2);
}

TEST_P(StaffRecordTest, NullsAndFractionsAsStoredAreNoChangeByAnotherUser)
{
    // Columns left Null and amounts with fractions of a paisa, as old data holds them.
    addStaff({.tid = 5, .name = "Hari", .sid = Beta, .level = Secondary, .status = StatusTemporary,
              .salary = 25000.123456789, .grade = 0.1 + 0.2, .pf = 1.0 / 3});
    hv::exec(db(), "UPDATE TeacherInfo SET Phone = NULL, Remarks = NULL, DOB = NULL, BID = NULL, Gtotal = 2.0 / 3, "
                   "InsAmt = 1e-9, Cno = NULL WHERE TID = 5");
    open();
    showStaff(5);
    button("CmdEdit")->click();
    box("TxtQuali")->setText("B.Ed");
    button("CmdDelete")->click();
    EXPECT_TRUE(prompts.empty()) << prompts.messages().value(0).text.toStdString();
    EXPECT_EQ(textOr(value("Quali", 5)), "B.Ed");

    // A change of a few paisa by another user is a change.
    showStaff(5);
    button("CmdEdit")->click();
    hv::exec(db(), "UPDATE TeacherInfo SET InsAmt = InsAmt + 0.01 WHERE TID = 5");
    box("TxtQuali")->setText("M.Ed");
    button("CmdDelete")->click();
    EXPECT_EQ(texts(Kind::Critical), QStringList{hv::MsgChangedByOther});
    EXPECT_EQ(textOr(value("Quali", 5)), "B.Ed");
}

TEST_P(StaffRecordTest, CancelAndTheDataCorrectionRole)
{
    addStaff({.tid = 3, .name = "Mina", .sid = Alpha});
    open();
    showStaff(3);
    button("CmdAdd")->click();
    button("CmdAdd")->click(); // "&Cancel"
    EXPECT_EQ(buttons(), (QStringList{"&Add/on", "&Edit/off", "&Delete/off"}));
    EXPECT_TRUE(box("TxtName")->isReadOnly());

    loginAs(Fixer);
    showStaff(3);
    button("CmdEdit")->click();
    EXPECT_FALSE(box("TxtName")->isReadOnly());
    for (const char *name : {"TxtSchool", "TxtGrade", "TxtHM"})
        EXPECT_TRUE(box(name)->isReadOnly()) << name;
    EXPECT_FALSE(combo("TxtLevel")->isEnabled());
    EXPECT_FALSE(combo("TxtType")->isEnabled());
    EXPECT_FALSE(tick("ChHM")->isEnabled());
    EXPECT_TRUE(tick("ChRetire")->isEnabled());
    button("CmdEdit")->click(); // cancel, then edit again: still locked
    showStaff(3);
    button("CmdEdit")->click();
    EXPECT_TRUE(box("TxtGrade")->isReadOnly());
    box("TxtName")->setText("Mina K");
    button("CmdDelete")->click();
    EXPECT_EQ(textOr(value("Name", 3)), "Mina K");

    showStaff(3);
    button("CmdDelete")->click();
    EXPECT_EQ(texts(Kind::Critical), QStringList{MsgCommonDelete});
    EXPECT_EQ(count("SELECT COUNT(*) FROM TeacherInfo"), 1);
}

TEST_P(StaffRecordTest, DeleteChecksAndQuestion)
{
    addStaff({.tid = 1, .name = "Paid"});
    addStaff({.tid = 2, .name = "Unpaid"});
    hv::exec(db(), "INSERT INTO SalaryProfile (SN, TID, TrID, GTotal) VALUES (1, 1, 1, 0), (2, 1, 1, 150.5), "
                   "(3, 2, 1, 0), (4, 2, 1, NULL)");
    open();

    loginAs(NoDelete);
    showStaff(2);
    button("CmdDelete")->click();
    EXPECT_EQ(texts(Kind::Critical), QStringList{hv::NoDeleteAuthority});
    loginAs(Clerk);
    prompts.clear();

    // Any saved salary row above 0 keeps the person, whichever row comes first.
    showStaff(1);
    button("CmdDelete")->click();
    EXPECT_EQ(texts(Kind::Critical), QStringList{MsgTransactionFound});
    EXPECT_EQ(texts(Kind::Ask), QStringList{});

    // Rows of 0 or Null allow it, after the question; No keeps the row.
    showStaff(2);
    prompts.queueAnswer(false);
    button("CmdDelete")->click();
    EXPECT_EQ(texts(Kind::Ask), QStringList{AskDelete});
    EXPECT_EQ(count("SELECT COUNT(*) FROM TeacherInfo WHERE TID = 2"), 1);
    prompts.queueAnswer(true);
    button("CmdDelete")->click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TeacherInfo WHERE TID = 2"), 0);
    EXPECT_EQ(listedKeys(), QList<int>{1});
    EXPECT_EQ(buttons(), (QStringList{"&Add/on", "&Edit/on", "&Delete/off"}));
    EXPECT_EQ(box("TxtName")->text(), "Unpaid"); // the frame keeps the deleted record
    EXPECT_EQ(auditRows(), QStringList{});       // a delete appends no audit row
}

// A record that cannot be shown leaves the boxes of the one shown before:
// neither Update nor Delete takes them, whatever another clerk did meanwhile.
TEST_P(StaffRecordTest, AFailedShowingLeavesNothingToUpdateOrDelete)
{
    addStaff({.tid = 5, .name = "Hari"});
    addStaff({.tid = 6, .name = "Gita", .grade = 1e300});
    open();
    showStaff(5);
    showStaff(6);
    EXPECT_EQ(texts(Kind::Error), QStringList{"6: Overflow"});
    EXPECT_EQ(box("TxtName")->text(), "Hari");
    hv::exec(db(), "UPDATE TeacherInfo SET Phone = '9841000000' WHERE TID = 5");

    prompts.clear();
    prompts.queueAnswer(true);
    button("CmdDelete")->click(); // "&Delete"
    EXPECT_EQ(texts(Kind::Critical), QStringList{hv::NotReadWholeMsg});
    EXPECT_EQ(count("SELECT COUNT(*) FROM TeacherInfo WHERE TID = 5"), 1);

    prompts.clear();
    button("CmdEdit")->click();
    box("TxtRemarks")->setText("moved");
    button("CmdDelete")->click(); // "&Update"
    EXPECT_EQ(texts(Kind::Critical), QStringList{hv::NotReadWholeMsg});
    EXPECT_EQ(textOr(value("Phone", 5)), "9841000000");
    EXPECT_NE(textOr(value("Remarks", 5)), "moved");
    EXPECT_EQ(auditRows(), QStringList{});
    button("CmdEdit")->click(); // "&Cancel"

    // Shown again whole, the record updates.
    prompts.clear();
    showStaff(5);
    button("CmdEdit")->click();
    box("TxtRemarks")->setText("moved");
    button("CmdDelete")->click();
    EXPECT_TRUE(prompts.empty()) << prompts.messages().value(0).text.toStdString();
    EXPECT_EQ(textOr(value("Remarks", 5)), "moved");
    EXPECT_EQ(textOr(value("Phone", 5)), "9841000000");
}

TEST_P(StaffRecordTest, OneHeadPerOffice)
{
    addStaff({.tid = 1, .name = "Old head", .sid = Alpha, .hm = 1, .hmValue = 200});
    addStaff({.tid = 2, .name = "Other office head", .sid = Beta, .hm = 1, .hmValue = 500});
    open();

    // A head with allowance 0 clears nobody.
    startNewStaff("New head", "Alpha", "2080÷01÷01");
    tick("ChHM")->setChecked(true);
    box("TxtHM")->setText("0");
    button("CmdDelete")->click();
    ASSERT_TRUE(prompts.empty());
    EXPECT_EQ(intOr(value("HM", 1)), 1);
    EXPECT_DOUBLE_EQ(hv::doubleOr(value("HMValue", 1)), 200);

    // The allowance proposed from the office's class when the tick is left at 0.
    showStaff(3);
    button("CmdEdit")->click();
    leave(tick("ChHM"));
    EXPECT_EQ(box("TxtHM")->text(), "200.00");
    button("CmdDelete")->click();
    EXPECT_EQ(intOr(value("HM", 1)), 0);
    EXPECT_DOUBLE_EQ(hv::doubleOr(value("HMValue", 1)), 0);
    EXPECT_EQ(intOr(value("HM", 3)), 1);
    EXPECT_DOUBLE_EQ(hv::doubleOr(value("HMValue", 3)), 200);
    EXPECT_EQ(intOr(value("HM", 2)), 1); // another office
}

TEST_P(StaffRecordTest, AFailureAfterTheRowLeavesNothingChanged)
{
    addStaff({.tid = 1, .name = "Head", .sid = Alpha, .hm = 1, .hmValue = 200});
    open();
    injectFailure("UserRecord", "INSERT");

    startNewStaff("New", "Alpha", "2080÷01÷01");
    tick("ChHM")->setChecked(true);
    box("TxtHM")->setText("300");
    button("CmdDelete")->click();
    EXPECT_EQ(prompts.texts(Kind::Error).size(), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TeacherInfo"), 1);
    EXPECT_EQ(intOr(value("HM", 1)), 1);
    EXPECT_DOUBLE_EQ(hv::doubleOr(value("HMValue", 1)), 200);
    EXPECT_EQ(buttons(), (QStringList{"&Cancel/on", "&Edit/off", "&Save/on"}));

    // The same for an update.
    button("CmdAdd")->click();
    showStaff(1);
    button("CmdEdit")->click();
    box("TxtName")->setText("Renamed");
    button("CmdDelete")->click();
    EXPECT_EQ(prompts.texts(Kind::Error).size(), 2);
    EXPECT_EQ(textOr(value("Name", 1)), "Head");
}

TEST_P(StaffRecordTest, PayOfOtherPostsAndStatuses)
{
    open();
    // A permanent helper (a post without automatic grade) on the primary post's base.
    startNewStaff("Helper", "Alpha", "2080÷01÷01");
    pick(combo("TxtType"), StatusPermanent);
    pick(combo("TxtLevel"), "003 Office helper");
    EXPECT_TRUE(combo("TxtLowLevel")->isEnabled());
    pick(combo("TxtLowLevel"), "001 Primary teacher");
    fill(box("TxtGrade"), "100");
    button("CmdDelete")->click();
    ASSERT_TRUE(prompts.empty());
    EXPECT_EQ(intOr(value("PreLevel", 1)), Primary);
    EXPECT_DOUBLE_EQ(hv::doubleOr(value("Salary", 1)), 15000);
    EXPECT_DOUBLE_EQ(hv::doubleOr(value("PF", 1)), 2010); // (20000 + 100) x 10 %
    EXPECT_DOUBLE_EQ(hv::doubleOr(value("Ins", 1)), 300);
    EXPECT_DOUBLE_EQ(GetPrePF(Primary, 100), 2010);
    EXPECT_DOUBLE_EQ(GetPrePF(Unscaled, 100), 0);
    EXPECT_TRUE(IsOther(Helper));
    EXPECT_FALSE(IsOther(Primary));
    EXPECT_FALSE(IsOther(99));

    // Temporary: the lower-post list closes and keeps its text; nothing of it is stored.
    showStaff(1);
    button("CmdEdit")->click();
    pick(combo("TxtType"), StatusTemporary);
    EXPECT_FALSE(combo("TxtLowLevel")->isEnabled());
    EXPECT_EQ(combo("TxtLowLevel")->currentText(), "001 Primary teacher");
    button("CmdDelete")->click();
    EXPECT_EQ(intOr(value("PreLevel", 1)), 0);
    EXPECT_DOUBLE_EQ(hv::doubleOr(value("PF", 1)), 0);
    EXPECT_DOUBLE_EQ(hv::doubleOr(value("Ins", 1)), 0);
    EXPECT_DOUBLE_EQ(hv::doubleOr(value("Grade", 1)), 100);

    // A post without scale row pays nothing from the scale.
    showStaff(1);
    button("CmdEdit")->click();
    pick(combo("TxtType"), StatusPermanent);
    pick(combo("TxtLevel"), "005 Unscaled post");
    EXPECT_FALSE(combo("TxtLowLevel")->isEnabled());
    button("CmdDelete")->click();
    for (const char *c : {"Salary", "PF", "Ins", "A1", "PerGrade"})
        EXPECT_DOUBLE_EQ(hv::doubleOr(value(c, 1)), 0) << c;
    EXPECT_DOUBLE_EQ(hv::doubleOr(value("Gtotal", 1)), 100);
}

TEST_P(StaffRecordTest, FieldRulesWhileEntering)
{
    open();
    startNewStaff("Rules", "Gamma", "2080÷05÷01");
    // A pay-from date before the appointment moves up to it.
    fill(box("TxtEDate"), "2080÷01÷01");
    leave(box("TxtApDate"));
    EXPECT_EQ(box("TxtEDate")->displayText(), "2080÷05÷01");
    // The retirement date is proposed only into an empty box: not into one never
    // entered, nor over a date.
    fill(box("TxtDOB"), "2040÷02÷02");
    EXPECT_EQ(box("TxtRDate")->displayText(), UntouchedDate);
    fill(box("TxtRDate"), "2099÷01÷01");
    fill(box("TxtDOB"), "2040÷02÷02");
    EXPECT_EQ(box("TxtRDate")->displayText(), "2099÷01÷01");
    // The head-teacher default by the office's class: none for this class.
    tick("ChHM")->setChecked(true);
    box("TxtHM")->setText("");
    leave(tick("ChHM"));
    EXPECT_EQ(box("TxtHM")->text(), "0.00");
    // A sex that is not one of the codes is a warning only.
    combo("TxtSex")->setEditText("x");
    leave(combo("TxtSex"));
    EXPECT_EQ(texts(Kind::Critical), QStringList{MsgSelectSex});
    fill(box("TxtRemarks"), "");
    EXPECT_EQ(box("TxtRemarks")->text(), "===");
    fill(box("TxtLFund"), "");
    EXPECT_EQ(box("TxtLFund")->text(), "...");
    button("CmdDelete")->click();
    EXPECT_EQ(textOr(value("Rdate", 1)), "2099÷01÷01");
    EXPECT_EQ(textOr(value("Sex", 1)), "x");
    EXPECT_EQ(textOr(value("LFund", 1)), "...");
}

TEST_P(StaffRecordTest, CheckedButtonAndMark)
{
    addStaff({.tid = 1, .name = "Ram", .sid = Beta});
    open();
    EXPECT_FALSE(button("CmdChecked")->isEnabled());
    showStaff(1);
    EXPECT_EQ(button("CmdChecked")->text(), CapChecked);
    EXPECT_EQ(action("mnuchecked")->text(), MnuCheck);
    button("CmdChecked")->click();
    EXPECT_EQ(count("SELECT Checked FROM School WHERE SID = 2"), 1);
    EXPECT_FALSE(button("CmdChecked")->isEnabled());
    showStaff(1);
    EXPECT_EQ(button("CmdChecked")->text(), CapUnchecked);
    button("CmdChecked")->click();
    EXPECT_EQ(count("SELECT Checked FROM School WHERE SID = 2"), 0);

    // The menu mark: "Check" twice without a row click sets the flag both times.
    action("mnuchecked")->trigger();
    EXPECT_EQ(intOr(value("Checked", 1)), 1);
    action("mnuchecked")->trigger();
    EXPECT_EQ(intOr(value("Checked", 1)), 1);
    showStaff(1);
    EXPECT_EQ(action("mnuchecked")->text(), MnuUncheck);
    action("mnuchecked")->trigger();
    EXPECT_EQ(intOr(value("Checked", 1)), 0);
    EXPECT_EQ(auditRows(), QStringList{});
}

TEST_P(StaffRecordTest, RecordWithoutOfficeAndPhotoBox)
{
    addStaff({.tid = 1, .name = "Lost", .sid = 99});
    addStaff({.tid = 2, .name = "Found"});
    open();
    showStaff(2);
    window->loadValue(1);
    EXPECT_EQ(box("TxtName")->text(), "Found");
    EXPECT_FALSE(button("CmdEdit")->isEnabled());
    EXPECT_FALSE(button("CmdDelete")->isEnabled());

    // The photo box shows a chosen picture only while a record is entered; nothing is stored.
    int asked = 0;
    window->setPhotoChooser([&] {
        ++asked;
        return QStringLiteral("/no/such/file.jpg");
    });
    auto *photo = child<QLabel>("Image4");
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QCoreApplication::sendEvent(photo, &dbl);
    EXPECT_EQ(asked, 0);
    button("CmdAdd")->click();
    QCoreApplication::sendEvent(photo, &dbl);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(prompts.empty());
}

TEST_P(StaffRecordTest, MenuHandsTheStaffMemberOn)
{
    addStaff({.tid = 4, .name = "Ram"});
    QStringList ran;
    int handedOver = -1;
    hv::setActionRunner([&](const QString &action, QWidget *) {
        ran << action;
        handedOver = hv::ctx().profileTID;
        return true;
    });
    bool built = false;
    hv::setActionProbe([&](const QString &) { return built; });
    open();
    // Until their windows are built both items stay disabled.
    EXPECT_FALSE(action("MnuProfile")->isEnabled());
    EXPECT_FALSE(action("MnuTeacherReports")->isEnabled());
    window->createProfile();
    EXPECT_EQ(texts(Kind::Critical), QStringList{MsgSelectTeacherRecord});
    EXPECT_TRUE(ran.isEmpty());

    built = true;
    emit child<QMenu>("MnuData")->aboutToShow();
    EXPECT_TRUE(action("MnuTeacherReports")->isEnabled());
    EXPECT_FALSE(action("MnuProfile")->isEnabled()); // no row shown yet
    showStaff(4);
    EXPECT_TRUE(action("MnuProfile")->isEnabled());
    action("MnuProfile")->trigger();
    action("MnuTeacherReports")->trigger();
    EXPECT_EQ(ran, (QStringList{ServiceEventAction, StaffReportsAction}));
    EXPECT_EQ(handedOver, 4);
    // A refill of the list hands nobody over.
    window->loadSchool();
    EXPECT_EQ(hv::ctx().profileTID, 0);
    hv::setActionRunner(nullptr);
    hv::setActionProbe(nullptr);
}

// A window closed or torn down with the focus in a box runs no leave step on its
// half-destroyed form.
TEST_P(StaffRecordTest, GoingAwayWithTheFocusInABox)
{
    for (const char *name : {"TxtSchool", "TxtSchoolS", "TxtGrade"}) {
        for (const bool destroy : {false, true}) {
            open();
            window->show();
            QApplication::setActiveWindow(window.get());
            QCoreApplication::processEvents();
            button("CmdAdd")->click();
            type(box(name), "a");
            box(name)->setFocus();
            QCoreApplication::processEvents();
            if (!destroy) {
                window->close();
                QCoreApplication::processEvents();
            }
            window.reset();
            EXPECT_TRUE(prompts.empty()) << name;
        }
    }
}

TEST_P(StaffRecordTest, OpensFromTheMenuOnce)
{
    QWidget frame;
    QWidget *first = openTeacher(&frame);
    QWidget *second = openTeacher(&frame);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->windowTitle(), TeacherCaption);
    EXPECT_FALSE(first->findChild<QAction *>("MnuProfile")->isEnabled());
    EXPECT_FALSE(first->findChild<QAction *>("MnuTeacherReports")->isEnabled());
    delete first;
}

HV_DB_TEST_SUITE(StaffRecordTest);

} // namespace
