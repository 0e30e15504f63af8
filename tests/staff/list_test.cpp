// The register list of the staff window: the name search in its simple and
// advanced forms, the account search, the office box, the post list of the
// advanced frame, the export text, and the cost of a fill.
#include "window_fixture.h"

#include "staff/stafflist.h"

#include "district/statementcounter.h"
#include "frame/connections.h"
#include "frame/kit/export.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QUrl>

namespace {

using namespace hv::test;
using namespace hv::staff;

class StaffListTest : public StaffWindowTest {
protected:
    void SetUp() override
    {
        StaffWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addStaff({.tid = 1, .name = "Ram", .sid = Alpha, .level = Primary, .adate = "2070÷01÷01"});
        addStaff({.tid = 2, .name = "rama", .sid = Beta, .level = Secondary, .adate = "2072÷05÷05", .stop = 1});
        addStaff({.tid = 3, .name = "Sita", .sid = Alpha, .level = Helper, .adate = "2068÷02÷02", .retire = 1});
        addStaff({.tid = 4, .name = "Hari", .sid = Gamma, .level = Higher, .adate = "2075÷01÷01", .leave = 1});
        addStaff({.tid = 5, .name = "R%x", .sid = Beta, .level = Primary, .adate = "2071÷01÷01"});
        addStaff({.tid = 6, .name = "Gita", .sid = Alpha, .level = Unscaled, .adate = "2069÷01÷01", .hm = 1,
                  .hmValue = 200, .license = "L-6", .pan = "606"});
        addStaff({.tid = 7, .name = "Nir", .sid = Gamma, .level = Primary, .adate = "2073÷01÷01", .tech = 1,
                  .sex = QVariant()});
        previous_ = hv::setUrlOpener([this](const QUrl &) {
            ++opened_;
            return true;
        });
    }
    void TearDown() override
    {
        hv::setUrlOpener(previous_);
        StaffWindowTest::TearDown();
    }

    void searchFor(const QString &text)
    {
        box("TxtSearch")->setText(text);
        pressEnter(box("TxtSearch"));
    }

    hv::UrlOpener previous_;
    int opened_ = 0;
};

TEST_P(StaffListTest, SimpleNameSearch)
{
    open();
    EXPECT_EQ(label("LblCount")->text(), "0 Record(s)");
    EXPECT_FALSE(action("MnuExport")->isEnabled());

    // Any continuation, letter case ignored; retired and stopped staff included; by name.
    searchFor("ra");
    EXPECT_EQ(listedKeys(), (QList<int>{1, 2}));
    EXPECT_EQ(label("LblCount")->text(), "2 Record(s).");
    EXPECT_TRUE(action("MnuExport")->isEnabled());
    // The typed text is a value, never a pattern.
    searchFor("R%");
    EXPECT_EQ(listedKeys(), QList<int>{5});
    searchFor("R_m");
    EXPECT_EQ(listedKeys(), QList<int>{});
    EXPECT_EQ(label("LblCount")->text(), "0 Record(s).");
    EXPECT_FALSE(action("MnuExport")->isEnabled());

    // The class options filter the posts' classes.
    searchFor("");
    EXPECT_EQ(listedKeys().size(), 7);
    child<QRadioButton>("OpPS")->click(); // primary, basic and lower secondary posts
    EXPECT_EQ(listedKeys(), (QList<int>{6, 7, 5, 1}));
    child<QRadioButton>("OpLS")->click();
    EXPECT_EQ(listedKeys(), QList<int>{2});
    child<QRadioButton>("OpHL")->click();
    EXPECT_EQ(listedKeys(), QList<int>{4});
    child<QRadioButton>("OpAll")->click();
    EXPECT_EQ(listedKeys().size(), 7);

    // Every fill hands no staff member to the service-event window.
    hv::ctx().profileTID = 9;
    searchFor("");
    EXPECT_EQ(hv::ctx().profileTID, 0);
}

TEST_P(StaffListTest, CellsOfTheList)
{
    open();
    searchFor("Gi");
    ASSERT_EQ(list().rowCount(), 1);
    EXPECT_EQ(list().rows().first().cells(),
              (QStringList{"6", "Gita", "Alpha school", "100-1", "2069÷01÷01", "Unscaled post", "0.00",
                           StatusPermanent, SexFemale, "200.00", " ", "L-6", "606"}));
    searchFor("Ri");
    EXPECT_EQ(list().rowCount(), 0);
    searchFor("Nir");
    EXPECT_EQ(list().rows().first().cells(),
              (QStringList{"7", "Nir", "Gamma school", "100-1", "2073÷01÷01", "Primary teacher", "0.00",
                           StatusPermanent, " ", "0.00", " ", "0", "0"}));
    searchFor("rama");
    EXPECT_EQ(list().rows().first().cell(10), StoppedMark);
    const QModelIndex grade = list().index(0, 6);
    EXPECT_EQ(list().data(grade, Qt::TextAlignmentRole).toInt() & Qt::AlignRight, Qt::AlignRight);
}

TEST_P(StaffListTest, OfficeBoxListsTheWholeOffice)
{
    open();
    auto *office = box("TxtSchoolS");
    enter(office);
    type(office, "al");
    pressEnter(office);
    EXPECT_EQ(office->text(), "Alpha school");
    EXPECT_EQ(label("LBLSIDS")->text(), "1");
    // Retired and stopped included, by office name, then post name.
    EXPECT_EQ(listedKeys(), (QList<int>{3, 1, 6}));
    EXPECT_EQ(box("TxtSearch")->text(), "");

    // A name search keeps the office chosen in the list.
    searchFor("S");
    EXPECT_EQ(listedKeys(), QList<int>{3});
    // Leaving the box with a name no office bears drops the office filter.
    type(office, "zz");
    leave(office);
    EXPECT_EQ(label("LBLSIDS")->text(), "");
    EXPECT_EQ(listedKeys(), QList<int>{3});
}

TEST_P(StaffListTest, AdvancedSearch)
{
    open();
    action("MnuAdvance")->trigger();
    EXPECT_FALSE(child<QFrame>("Frame2")->isHidden());

    // With no tick only staff with all five flags clear are listed, by the order column.
    searchFor("");
    EXPECT_EQ(listedKeys(), (QList<int>{5, 1}));
    tick("ChLeaveOnly")->setChecked(true);
    searchFor("");
    EXPECT_EQ(listedKeys(), QList<int>{4});
    tick("ChLeaveOnly")->setChecked(false);
    tick("ChRetireOnly")->setChecked(true);
    searchFor("");
    EXPECT_EQ(listedKeys(), QList<int>{3});
    tick("ChRetireOnly")->setChecked(false);

    // The appointment date compared, ordered by another column.
    pick(combo("TxtGroup"), "ADate");
    searchFor("");
    EXPECT_EQ(listedKeys(), (QList<int>{1, 5}));
    tick("ChDOB")->setChecked(true);
    EXPECT_TRUE(combo("TxtOp")->isEnabled());
    pick(combo("TxtOp"), ">");
    fill(box("TxtDateOnly"), "2070÷01÷01");
    searchFor("");
    EXPECT_EQ(listedKeys(), QList<int>{5});
    pick(combo("TxtOp"), "<=");
    searchFor("");
    EXPECT_EQ(listedKeys(), QList<int>{1});
    tick("ChDOB")->setChecked(false);

    // Posts of a class; the class of other posts lists those stored as "cGo=".
    pick(combo("TxtLevel1"), ClassOffice);
    auto *posts = child<QListWidget>("LstLevel");
    ASSERT_EQ(posts->count(), 1);
    EXPECT_EQ(posts->item(0)->text(), "003 Office helper");
    tick("ChRetireOnly")->setChecked(true);
    searchFor("");
    EXPECT_EQ(listedKeys(), QList<int>{3});
    tick("ChRetireOnly")->setChecked(false);
    pick(combo("TxtLevel1"), AllItem);
    EXPECT_EQ(posts->count(), 5);
    pick(combo("TxtLevel1"), ClassSecondary);
    searchFor("");
    EXPECT_EQ(listedKeys(), QList<int>{});
    // Unticking every post removes the post filter.
    posts->item(0)->setCheckState(Qt::Unchecked);
    searchFor("");
    EXPECT_EQ(listedKeys(), (QList<int>{1, 5}));

    // The local level.
    auto *source = box("TxtSource");
    enter(source);
    type(source, "bg");
    leave(source);
    EXPECT_EQ(source->text(), "Bgr");
    EXPECT_EQ(label("LblRID")->text(), "2");
    searchFor("");
    EXPECT_EQ(listedKeys(), QList<int>{5});
    type(source, AllItem);
    leave(source);
    EXPECT_EQ(label("LblRID")->text(), "");

    // The class options change nothing here; "Close" keeps the mode, "Cancel" ends it.
    child<QRadioButton>("OpHL")->click();
    EXPECT_EQ(listedKeys(), (QList<int>{1, 5}));
    button("CmdClose")->click();
    EXPECT_TRUE(child<QFrame>("Frame2")->isHidden());
    searchFor("");
    EXPECT_EQ(listedKeys(), (QList<int>{1, 5}));
    action("MnuAdvance")->trigger();
    button("CmdCancel")->click();
    child<QRadioButton>("OpAll")->click();
    EXPECT_EQ(listedKeys().size(), 7);
}

TEST_P(StaffListTest, AccountSearch)
{
    open();
    // Digits run the account search with the whole text: the offices of that account.
    searchFor("100-1");
    EXPECT_EQ(listedKeys(), (QList<int>{4, 3, 1, 7, 6})); // by post name
    child<QRadioButton>("OpHL")->click();
    EXPECT_EQ(listedKeys(), QList<int>{4});
    child<QRadioButton>("OpAll")->click();
    // Zeros alone are no number: a name search.
    searchFor("00");
    EXPECT_EQ(listedKeys(), QList<int>{});
    // "By A/C No" takes a name as the account number.
    tick("ChSearch")->click();
    EXPECT_TRUE(action("MnuByAC")->isChecked());
    searchFor("Ram");
    EXPECT_EQ(listedKeys(), QList<int>{});
    searchFor("200-2");
    EXPECT_EQ(listedKeys(), (QList<int>{5, 2}));
    // Enter in the office box unticks it and lists the office by name again.
    auto *office = box("TxtSchoolS");
    enter(office);
    type(office, "Beta");
    pressEnter(office);
    EXPECT_FALSE(tick("ChSearch")->isChecked());
    EXPECT_FALSE(action("MnuByAC")->isChecked());
    EXPECT_EQ(listedKeys(), (QList<int>{5, 2}));
}

TEST_P(StaffListTest, LoadSchoolRefusesOperatorsOutsideItsLists)
{
    NameSearch s;
    s.advanced = true;
    s.dateSwitch = true;
    s.comparison = QStringLiteral("= '' OR 1=1 --");
    EXPECT_THROW(LoadSchool(s), hv::AppError);
    s.comparison = QStringLiteral(">=");
    s.orderBy = QStringLiteral("Name; DROP TABLE School");
    EXPECT_THROW(LoadSchool(s), hv::AppError);
    EXPECT_EQ(parseLevelKeys("3,x,12"), (QList<int>{3, 0, 12}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM School"), 3);
}

TEST_P(StaffListTest, ExportText)
{
    open();
    searchFor("Gi");
    window->exportList();
    EXPECT_EQ(texts(Kind::Info), QStringList{hv::PasteHint});
    const QString expected = QStringLiteral("District Office\r\nKavre\r\n")
                             + QStringList{ColCode, ColName, ColOffice, ColAccount, ColAppointed, ColPost, ColGrade,
                                           ColStatus, ColSex, ColHMValue, ColStop, ColLicense, ColPAN}
                                   .join(u'\t')
                             + QStringLiteral("\r\n6\tGita\tAlpha school\t100-1\t2069÷01÷01\tUnscaled post\t0.00\t")
                             + StatusPermanent + u'\t' + SexFemale + QStringLiteral("\t200.00\t \tL-6\t606");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
}

TEST_P(StaffListTest, AFillIsOneStatement)
{
    if (isPg())
        GTEST_SKIP() << "statements are counted on SQLite";
    open();
    hv::district::SqliteStatementCounter counter(hv::mainDb());
    ASSERT_TRUE(counter.available());
    window->loadSchool();
    EXPECT_EQ(counter.count(), 1);
    counter.reset();
    window->rowClicked(0);
    EXPECT_EQ(counter.count(), 2); // the verified mark and the record
    tick("ChSalary")->setChecked(true);
    counter.reset();
    window->rowClicked(0);
    EXPECT_EQ(counter.count(), 3); // and the pay summary
}

HV_DB_TEST_SUITE(StaffListTest);

} // namespace
