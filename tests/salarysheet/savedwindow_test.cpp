// The sheet window's choice of loader: the saved release reloads its rows and
// Submit stays off unless every saved row is listed; the Data menu's ticks and
// "Option Only" choose a variant for a new release.
#include "window_fixture.h"

#include "salarysheet/legacy_strings.h"
#include "salarysheet/rules/variants.h"
#include "salarysheet/sheetlists.h"

#include "calendar/error.h"
#include "frame/kit/wholeread.h"

// Staff rows are written with designated initializers; the fields left out keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using namespace salarysheet_test;
using hv::salarysheet::GroupBasic;
using hv::salarysheet::SheetKind;

class SheetLoaderTest : public WindowTest {
protected:
    void addRegister()
    {
        addPost(1, Primary);
        addPost(2, Basic);
        addOffice(1, 1, Primary, QStringLiteral("Beta"));
        addOffice(2, 1, Primary, QStringLiteral("Alpha"));
        addStaff(Staff{.tid = 1, .sid = 1, .post = 1, .name = "Ram", .salary = 10000.0, .pf = 1000.0});
        addStaff(Staff{.tid = 2, .sid = 2, .post = 2, .name = "Sita", .status = StatusTemporary, .salary = 8000.0,
                       .hmValue = 400.0});
    }

    static QList<int> listed(const SalarySheet &sheet)
    {
        QList<int> tids;
        for (int r = 0; r < sheet.rowCount(); ++r)
            if (sheet.row(r).isStaff())
                tids << sheet.row(r).tid;
        return tids;
    }
};

TEST_P(SheetLoaderTest, ASavedReleaseReloadsItsRowsAndSubmitNeedsThemAll)
{
    addRegister();
    addProfile(1, 12, 1, 1);
    addProfile(2, 12, 2, 2);
    // Moved since the save: still listed under the office that was paid.
    hv::exec(db(), "UPDATE TeacherInfo SET SID = 2 WHERE TID = 1");

    RSalary *w = openSaved(12);
    EXPECT_TRUE(w->editingMode());
    EXPECT_EQ(listed(w->sheet()), (QList<int>{1, 2}));
    EXPECT_EQ(w->sheet().row(1 + 1).sid, 1);
    EXPECT_EQ(totalsDisagree(w->sheet()), "");
    EXPECT_EQ(w->TxtTotal->text(), "2000.00");
    EXPECT_TRUE(w->CmdUpdate->isEnabled());
    EXPECT_TRUE(prompts.empty()) << "no school level is asked for";

    // A narrower choice of offices would save the release without the rows it leaves out.
    w->LstSchool->item(0)->setSelected(false);
    w->CmdShow_Click();
    EXPECT_EQ(listed(w->sheet()).size(), 1);
    EXPECT_FALSE(w->CmdUpdate->isEnabled());
    w->LstSchool->item(0)->setSelected(true);
    w->CmdShow_Click();
    EXPECT_TRUE(w->CmdUpdate->isEnabled());

    // Whatever the ticks, Show reloads the saved rows.
    w->MnuPF->setChecked(true);
    w->ChOption->setChecked(true);
    w->CmdShow_Click();
    EXPECT_EQ(listed(w->sheet()), (QList<int>{1, 2}));
    EXPECT_EQ(w->TxtTotal->text(), "2000.00");
}

TEST_P(SheetLoaderTest, AnEditAfterANarrowedReloadLeavesSubmitOff)
{
    addRegister();
    addProfile(1, 12, 1, 1);
    addProfile(2, 12, 2, 2);
    RSalary *w = openSaved(12);
    ASSERT_TRUE(w->CmdUpdate->isEnabled());

    // One office left out: one row listed, Submit off.
    w->LstSchool->item(0)->setSelected(false);
    w->CmdShow_Click();
    settle();
    ASSERT_EQ(listed(w->sheet()).size(), 1);
    EXPECT_FALSE(w->CmdUpdate->isEnabled());

    // A salary typed and confirmed, then a click away from the editor: Submit stays off.
    const int staffRow = 3;
    makePostCurrent(w);
    goTo(w, staffRow, 3);
    press(w->MSFlexGrid1, Qt::Key_5, "5");
    ASSERT_TRUE(w->txtNumber->isOpen());
    type(w->txtNumber, "00");
    press(w->txtNumber, Qt::Key_Return);
    EXPECT_EQ(text(w, staffRow, 3), "500.00");
    EXPECT_FALSE(w->CmdUpdate->isEnabled());
    goTo(w, staffRow, 3);
    press(w->MSFlexGrid1, Qt::Key_F2);
    ASSERT_TRUE(w->txtNumber->isOpen());
    w->TxtSearch->setFocus(Qt::MouseFocusReason);
    settle();
    EXPECT_FALSE(w->txtNumber->isOpen());
    EXPECT_FALSE(w->CmdUpdate->isEnabled());
    EXPECT_FALSE(host.replaceEnabled);

    // Every office again: every saved row listed, and edits keep Submit on.
    w->LstSchool->item(0)->setSelected(true);
    w->CmdShow_Click();
    settle();
    ASSERT_EQ(listed(w->sheet()).size(), 2);
    EXPECT_TRUE(w->CmdUpdate->isEnabled());
    makePostCurrent(w);
    goTo(w, staffRow, 3);
    press(w->MSFlexGrid1, Qt::Key_6, "6");
    press(w->txtNumber, Qt::Key_Return);
    EXPECT_TRUE(w->CmdUpdate->isEnabled());
}

// The sheet of a saved release of one post reloads with that post chosen and
// current, so a cell takes typing at once; with two posts none is made current.
TEST_P(SheetLoaderTest, AReloadOfOnePostTakesTypingAtOnce)
{
    addRegister();
    addProfile(1, 12, 1, 1);
    RSalary *w = openSaved(12);
    settle();
    ASSERT_EQ(w->TxtLevel->selectedItems().size(), 1);
    EXPECT_EQ(w->TxtLevel->currentItem(), w->TxtLevel->selectedItems().first());
    const int staffRow = 3;
    const int addDeduct = int(w->sheet().headers().indexOf(hv::salarysheet::HeaderAddDeduct));
    ASSERT_GT(addDeduct, 0);
    goTo(w, staffRow, addDeduct);
    press(w->MSFlexGrid1, Qt::Key_5, "5");
    ASSERT_TRUE(w->txtNumber->isOpen());
    press(w->txtNumber, Qt::Key_Return);
    EXPECT_EQ(text(w, staffRow, addDeduct), "5.00");
    EXPECT_TRUE(prompts.empty()) << prompts.texts(Kind::Info).join(" / ").toStdString();

    addProfile(2, 13, 2, 2);
    addProfile(3, 13, 1, 1);
    RSalary *two = openSaved(13);
    settle();
    EXPECT_EQ(two->TxtLevel->selectedItems().size(), 2);
    EXPECT_EQ(two->TxtLevel->currentItem(), nullptr) << "which of the two is for the clerk to say";
}

TEST_P(SheetLoaderTest, TheReloadListsSavedRowsWhoseStaffOfficeOrPostIsGone)
{
    addRegister();
    addOffice(3, 1, Primary, QStringLiteral("Gamma"));
    addStaff(Staff{.tid = 3, .sid = 3, .post = 1, .name = "Hari", .salary = 9000.0});
    addStaff(Staff{.tid = 4, .sid = 1, .post = 1, .name = "Gita", .salary = 7000.0});
    addProfile(1, 12, 1, 1);
    addProfile(2, 12, 1, 4);
    addProfile(3, 12, 2, 2);
    addProfile(4, 12, 3, 3);
    // Since the save: Sita's post removed, office Gamma removed, Gita's record deleted.
    hv::exec(db(), "DELETE FROM TLevel WHERE SN = 2");
    hv::exec(db(), "DELETE FROM School WHERE SID = 3");
    hv::exec(db(), "DELETE FROM TeacherInfo WHERE TID = 4");

    RSalary *w = openSaved(12);
    EXPECT_EQ(listed(w->sheet()), (QList<int>{1, 4, 2, 3}));
    EXPECT_EQ(w->TxtTotal->text(), "4000.00") << "the saved amounts stand";
    EXPECT_EQ(totalsDisagree(w->sheet()), "");
    EXPECT_TRUE(w->CmdUpdate->isEnabled());
    for (int r = 0; r < w->sheet().rowCount(); ++r) {
        const hv::salarysheet::SheetRow &row = w->sheet().row(r);
        if (row.isStaff() && row.tid == 4) {
            EXPECT_EQ(row.name, QStringLiteral(" 4") + hv::salarysheet::NameSeparator);
        }
        if (row.isSubtotal() && row.sid == 3) {
            EXPECT_FALSE(row.name.contains(QStringLiteral("Gamma")));
        }
    }

    // Submitted and saved, the release keeps every row with its amounts.
    host.numbers = {{1, {12, false}}, {2, {12, false}}, {3, {12, false}}};
    w->CmdUpdate->click();
    settle();
    EXPECT_TRUE(host.replaceEnabled);
    w->CmdSave_Click();
    EXPECT_EQ(hv::intOr(hv::scalar(db(), "SELECT COUNT(*) FROM SalaryProfile WHERE TrID = 12")), 4);
    EXPECT_EQ(hv::doubleOr(hv::scalar(db(), "SELECT SUM(NTotal) FROM SalaryProfile WHERE TrID = 12")), 4000);
    EXPECT_EQ(hv::intOr(hv::scalar(db(), "SELECT COUNT(*) FROM SalaryProfile WHERE TrID = 12 AND SID = 3")), 1);
}

// A Show that fails part-way (a query failing as a dropped connection would
// make it) leaves the sheet as it was, and Submit hands nothing over.
TEST_P(SheetLoaderTest, ASheetNotReadWholeIsNeitherSubmittedNorSaved)
{
    addRegister();
    RSalary *w = openShown();
    const QList<int> shown = listed(w->sheet());
    ASSERT_FALSE(shown.isEmpty());
    ASSERT_TRUE(prompts.empty());
    hv::exec(db(), "ALTER TABLE GradeTemp RENAME TO GradeTempAway");
    w->CmdShow_Click();
    hv::exec(db(), "ALTER TABLE GradeTempAway RENAME TO GradeTemp");
    EXPECT_EQ(prompts.texts(Kind::Error).size(), 1);
    EXPECT_EQ(listed(w->sheet()), shown);
    w->CmdUpdate->click();
    EXPECT_EQ(prompts.texts(Kind::Critical), QStringList{hv::NotReadWholeMsg});
    EXPECT_FALSE(hv::ctx().salarySubmitted);
    EXPECT_TRUE(hv::ctx().submittedSIDs.isEmpty());

    // A saved release whose sheet was never read whole keeps its saved rows.
    addProfile(1, 12, 1, 1);
    addProfile(2, 12, 2, 2);
    prompts.clear();
    hv::exec(db(), "ALTER TABLE Allowance RENAME TO AllowanceAway");
    RSalary *saved = openSaved(12);
    hv::exec(db(), "ALTER TABLE AllowanceAway RENAME TO Allowance");
    EXPECT_FALSE(prompts.texts(Kind::Error).isEmpty());
    EXPECT_EQ(saved->sheet().staffCount(), 0);
    EXPECT_THROW(saved->CmdSave_Click(), hv::InputRefused);
    EXPECT_EQ(count("SalaryProfile", "TrID = 12"), 2);
}

TEST_P(SheetLoaderTest, TheTicksChooseTheVariantOfANewRelease)
{
    addRegister();
    addPromotion(2, bs(2080, 4, 12), 8000, 8450);
    RSalary *w = openNew(GroupBasic, 1);
    w->TxtLevel->item(0)->setSelected(true);
    w->TxtLevel->item(1)->setSelected(true);
    w->ChPSOnly->setChecked(true);
    w->TxtDate1->setText(From);
    w->TxtDate2->setText(To);

    w->CmdShow_Click();
    EXPECT_EQ(listed(w->sheet()), (QList<int>{1, 2})) << "the main sheet";

    w->ChOption->setChecked(true);
    w->ChHM->setChecked(true);
    w->TxtOMonth->setText(QStringLiteral("2"));
    w->CmdShow_Click();
    EXPECT_EQ(w->TxtTotal->text(), "800.00") << "allowances only";

    w->MnuIncreasePF->setChecked(true);
    w->CmdShow_Click();
    EXPECT_EQ(listed(w->sheet()), QList<int>{1}) << "increased grade only: permanent staff";

    w->MnuPF->setChecked(true);
    w->CmdShow_Click();
    EXPECT_EQ(w->TxtTotal->text(), "1000.00") << "provident fund only";

    w->MnuIncreaseOnly->setChecked(true);
    w->CmdShow_Click();
    EXPECT_EQ(listed(w->sheet()), QList<int>{2}) << "arrears: staff with a promotion";
    EXPECT_EQ(w->TxtTotal->text(), "330.00");
}

TEST(SheetRules, EveryKindOfSheetHasItsOwnRule)
{
    QSet<const hv::salarysheet::SheetRule *> rules;
    for (SheetKind k : {SheetKind::Main, SheetKind::Saved, SheetKind::PromotionArrears, SheetKind::ProvidentFundOnly,
                        SheetKind::IncreasedGradeOnly, SheetKind::AllowancesOnly}) {
        const auto *rule = hv::salarysheet::sheetRule(k);
        ASSERT_NE(rule, nullptr);
        rules.insert(rule);
    }
    EXPECT_EQ(rules.size(), 6);
}

} // namespace

HV_DB_TEST_SUITE(SheetLoaderTest);
