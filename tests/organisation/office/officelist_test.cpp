// The office list: filters, search, red marks, review marks, the print record
// set and the export; and the list of a whole district at a fixed statement count.
#include "office_fixture.h"

#include "district/district.h"
#include "district/statementcounter.h"
#include "organisation/office/officelist.h"

#include "frame/connections.h"

namespace {

using hv::office::CheckedFilter;
using hv::office::OfficeListFilter;
using hv::office::SearchField;
using namespace hv::test;

// Nine offices are seeded so that each filter has a row it must keep and a near miss it must drop.
// Offices 4, 5 and 6 lack a known bank, a known local level and a level, which leaves 1, 2, 3, 7,
// 8 and 9 in the list under a default filter.
class OfficeListTest : public OfficeTest {
protected:
    void SetUp() override
    {
        OfficeTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        using namespace hv::office;
        // sid, rid, bid, level, name, account, remote, checked, held, local body
        addOffice(1, 1, 1, LevelPrimary, "Alpha", "100-1", 1, 1);
        addOffice(2, 2, 2, LevelSecondary, "Beta", "200-5", 0, 0);
        // The review mark is Null here, not 0, so this office belongs to neither the checked nor
        // the unchecked list.
        addOffice(3, 1, 1, LevelOther, "Gamma", "300-1", 0, QVariant());
        addOffice(4, 1, 9, LevelPrimary, "Delta no bank");
        addOffice(5, 9, 1, LevelPrimary, "Epsilon no local level");
        addOffice(6, 2, 1, QVariant(), "Zeta no level");
        // This name holds a real "%" and "_", and the next two are its near misses: read as
        // wildcards, "50%" would also find "50abc" and "50%_" would also find "50%Xoff". It is
        // also the only office whose local body exists, since the fixture seeds VDC 1 alone.
        addOffice(7, 1, 1, LevelBasic, "50%_off", "0012-345", 0, 0, 0, 1);
        addOffice(8, 1, 1, LevelBasic, "50abc", "700-1", 0, 0, 0, 0);
        addOffice(9, 2, 1, LevelHigherSecondary, "50%Xoff", "800-1", 0, 0, 0, 7);
    }

    static QList<int> sids(const OfficeListFilter &f) { return hv::office::loadOfficeList(f).keys; }
};

TEST_P(OfficeListTest, FiltersAndSearch)
{
    const auto search = [](SearchField field, const QString &text) {
        OfficeListFilter f;
        f.searchField = field;
        f.searchText = text;
        return f;
    };
    // Each lambda sets only the fields it is about and leaves the rest at their defaults, so a
    // case shows the effect of one kind of filter.
    const auto groups = [](bool basic, bool secondary, bool other) {
        OfficeListFilter f;
        f.basic = basic;
        f.secondary = secondary;
        f.other = other;
        return f;
    };
    const auto checked = [](CheckedFilter c) {
        OfficeListFilter f;
        f.checked = c;
        return f;
    };
    OfficeListFilter remote;
    remote.remoteOnly = true;

    // Turning all three groups off removes the level condition, so office 6 with its Null level
    // appears, while 4 and 5 stay out for want of a bank or local level. The text of each case
    // names it in a failure message.
    const struct {
        const char *what;
        OfficeListFilter filter;
        QList<int> expected;
    } cases[] = {
        {"at opening: six codes, with bank and local level", {}, {1, 2, 3, 7, 8, 9}},
        {"basic group", groups(true, false, false), {1, 7, 8}},
        {"secondary group", groups(false, true, false), {2, 9}},
        {"other group", groups(false, false, true), {3}},
        {"no group: every level, Null included", groups(false, false, false), {1, 2, 3, 6, 7, 8, 9}},
        {"remote only", remote, {1}},
        {"<All>", checked(CheckedFilter::All), {1, 2, 3, 7, 8, 9}},
        {"Checked", checked(CheckedFilter::Checked), {1}},
        {"Unchecked: a Null mark is neither", checked(CheckedFilter::Unchecked), {2, 7, 8, 9}},
        {"name typed with % and _ matches them literally", search(SearchField::Name, "50%_"), {7}},
        {"name typed with %", search(SearchField::Name, "50%"), {7, 9}},
        {"no field chosen searches the name, letter case ignored", search(SearchField::None, "ALP"), {1}},
        {"local level", search(SearchField::LocalLevel, "bg"), {2, 9}},
        {"bank", search(SearchField::Bank, "Ras"), {2}},
        {"level code", search(SearchField::Level, "df"), {2}},
        {"address", search(SearchField::Address, "addr"), {1, 2, 3, 7, 8, 9}},
        {"local body drops offices without one", search(SearchField::LocalBody, ""), {7}},
        {"account number", search(SearchField::AccountNo, "00"), {7}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(sids(c.filter), c.expected);
    }
}

TEST_P(OfficeListTest, RowsShowTheStoredColumnsAndRedMarks)
{
    // No staff at all: nothing is marked.
    hv::office::OfficeList list = hv::office::loadOfficeList({});
    for (const auto &row : list.rows)
        EXPECT_FALSE(row.noStaff);

    // Office 1 gets two staff rows to show that staff do not multiply the offices: the list must
    // still have six rows. With office 7 staffed as well, 2, 3, 8 and 9 remain to be marked.
    addStaff(1, 1);
    addStaff(2, 1);
    addStaff(3, 7);
    list = hv::office::loadOfficeList({});
    ASSERT_EQ(list.rows.size(), 6);
    EXPECT_EQ(list.keysText(), "1,2,3,7,8,9");
    EXPECT_EQ(list.countText(), "6 Record(s).");
    QList<int> red;
    for (const auto &row : list.rows)
        if (row.noStaff)
            red << row.sid;
    EXPECT_EQ(red, (QList<int>{2, 3, 8, 9}));

    using namespace hv::office;
    EXPECT_EQ(list.rows[0].texts, (QStringList{"1", "Alpha", "bc", "100-1", "1", "1", LevelPrimary, RemoteMark,
                                               CheckedMark, "1", "2", "3", "4"}));
    // Office 2 is neither remote nor checked, and both columns show a single space, not an empty
    // string.
    EXPECT_EQ(list.rows[1].texts[7], " ");
    EXPECT_EQ(list.rows[1].texts[8], " ");

    // Nulls show their placeholders.
    hv::exec(db(), "UPDATE School SET BCode = NULL, AcNo = NULL, PD = NULL WHERE SID = 2");
    list = hv::office::loadOfficeList({});
    EXPECT_EQ(list.rows[1].texts[2], "0");
    EXPECT_EQ(list.rows[1].texts[3], "0");
    EXPECT_EQ(list.rows[1].texts[9], "0");

    // An empty list.
    OfficeListFilter none;
    none.searchText = "no such office";
    list = hv::office::loadOfficeList(none);
    EXPECT_TRUE(list.keys.isEmpty());
    EXPECT_EQ(list.keysText(), "");
    EXPECT_EQ(list.countText(), "0 Record(s).");
}

TEST_P(OfficeListTest, ReviewMarks)
{
    // The mark is read from the table itself, so the test does not depend on how the list displays
    // it.
    const auto mark = [&](int sid) { return hv::scalar(db(), "SELECT Checked FROM School WHERE SID = ?", sid); };
    hv::office::setOfficeChecked(2, true);
    EXPECT_EQ(mark(2).toInt(), 1);
    // Office 1 was seeded as checked, so this really clears a mark. Office 2 is then the only one
    // marked, which the counts of 1 below rely on.
    hv::office::setOfficeChecked(1, false);
    EXPECT_EQ(mark(1).toInt(), 0);
    // No office selected: nothing changes.
    hv::office::setOfficeChecked(0, true);
    EXPECT_EQ(count("SELECT COUNT(*) FROM School WHERE Checked = 1"), 1);

    // The answer must be queued before the call that asks. Refusing leaves the marks as they were
    // and returns false.
    prompts.queueAnswer(false);
    EXPECT_FALSE(hv::office::resetOfficeChecks());
    EXPECT_EQ(count("SELECT COUNT(*) FROM School WHERE Checked = 1"), 1);
    prompts.queueAnswer(true);
    EXPECT_TRUE(hv::office::resetOfficeChecks());
    // The question is put on both calls, the refused one included.
    EXPECT_EQ(prompts.texts(Kind::Ask), QStringList(2, hv::office::MsgResetChecks));
    // The reset covers all nine seeded offices, including 4, 5 and 6, which the default list does
    // not show.
    EXPECT_EQ(count("SELECT COUNT(*) FROM School WHERE Checked = 0"), 9); // Null marks too
    // Neither marking nor resetting adds a row to UserRecord.
    EXPECT_EQ(count("SELECT COUNT(*) FROM UserRecord"), 0);
}

TEST_P(OfficeListTest, PrintRecordsGroupByLocalLevelName)
{
    // A third local level named like the first prints in its group.
    hv::exec(db(), "INSERT INTO RCentre (RID, Name, Address, UID) VALUES (3, 'Kmf', 'c', 1)");
    // Beth belongs to RID 3 but must come between Alpha and Gamma of RID 1, which shows that
    // grouping goes by the name of the local level and not by its key.
    addOffice(10, 3, 2, hv::office::LevelPrimary, "Beth", "0099-1", 1);

    // The keys say which offices to print, not in what order: 9 and 2 come out first because Bgr
    // sorts before Kmf.
    const hv::report::RecordSet rs = hv::office::officeListRecords({1, 2, 3, 7, 9, 10});
    ASSERT_EQ(rs.fields(), (QStringList{"SN", "Name", "Level", "Bank", "AcNo", "Remarks"}));
    QList<QStringList> got;
    for (int r = 0; r < rs.rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < rs.fieldCount(); ++c)
            row << rs.value(r, c).toString();
        got << row;
    }
    using namespace hv::office;
    const QString heading = QString(QChar(169));
    // There is one run of "=" for each of the six fields, in field order, each with its own
    // length.
    const QStringList rule{QString(17, '='), QString(52, '='), QString(15, '='),
                           QString(26, '='), QString(25, '='), QString(16, '=')};
    // Each group opens with an empty record, a heading and a rule, and numbers its offices from 1.
    // Two groups with 2 and 4 offices make 2 * 3 + 6 = 12 records.
    const QList<QStringList> expected = {
        {"", "", "", "", "", ""},
        {heading, "Bgr, ;|f]ts]Gb|", " ", " ", " ", " "},
        rule,
        {"1", "50%Xoff", LevelHigherSecondary, "Nabil", "800-1", " "},
        {"2", "Beta", LevelSecondary, "Rastra", "200-5", " "},
        {"", "", "", "", "", ""},
        {heading, "Kmf, ;|f]ts]Gb|", " ", " ", " ", " "},
        rule,
        // The account number prints as stored, leading zeros and all.
        {"1", "50%_off", LevelBasic, "Nabil", "0012-345", " "},
        {"2", "Alpha", LevelPrimary, "Nabil", "100-1", RemoteMark},
        {"3", "Beth", LevelPrimary, "Rastra", "0099-1", RemoteMark},
        {"4", "Gamma", LevelOther, "Nabil", "300-1", " "},
    };
    EXPECT_EQ(got, expected);

    // Only the offices listed at that moment; an empty list prints nothing.
    EXPECT_EQ(hv::office::officeListRecords({2}).rowCount(), 4);
    // Without offices there are no groups, so not even the three opening records are made.
    EXPECT_EQ(hv::office::officeListRecords({}).rowCount(), 0);
}

TEST_P(OfficeListTest, ExportOfTheList)
{
    hv::ctx().office.officeName = "District Education Office";
    hv::ctx().office.districtName = "Kavre";
    // The captions come from the column definitions, so a reworded caption does not break the
    // test; only their number is fixed.
    QStringList captions;
    for (const auto &c : hv::office::officeListColumns())
        captions << c.caption;
    ASSERT_EQ(captions.size(), 13);

    OfficeListFilter none;
    none.searchText = "nothing";
    const QString empty = hv::listExportText(hv::office::officeListData(hv::office::loadOfficeList(none)),
                                             hv::ctx().office);
    // With no rows the export still has the office name, the district and the caption line, which
    // ends in a line break.
    EXPECT_EQ(empty, "District Education Office\r\nKavre\r\n" + captions.join('\t') + "\r\n");

    OfficeListFilter other;
    // With the other two groups off, only office 3 is left. Its Null review mark is exported as a
    // single space, like its unset remote mark.
    other.basic = other.secondary = false;
    const QString one = hv::listExportText(hv::office::officeListData(hv::office::loadOfficeList(other)),
                                           hv::ctx().office);
    // The text must end right after the last value: no line break follows the final row.
    EXPECT_TRUE(one.endsWith("\r\n3\tGamma\tbc\t300-1\t1\t1\tcGo\t \t \t1\t2\t3\t4")) << one.toStdString();
}

HV_DB_TEST_SUITE(OfficeListTest);

// A whole district, made by the seeded generator.
class DistrictListTest : public DbTest {};

TEST_P(DistrictListTest, ListOfADistrictCostsAFixedNumberOfStatements)
{
    hv::district::DistrictPlan plan;
    plan.offices = 300;
    plan.staff = 2000;
    plan.withoutStaffPercent = 10;
    const hv::district::District d = hv::district::generateDistrict(db(), plan);
    // Without this, a plan that left no office unstaffed would make the comparison of red marks
    // below pass with two empty lists.
    ASSERT_FALSE(d.officesWithoutStaff.isEmpty());

    OfficeListFilter all;
    // With no group chosen there is no condition on the level, so all 300 offices must come back
    // whatever levels the generator gave them.
    all.basic = all.secondary = all.other = false;
    // The counter starts after the district is generated, so the inserts are not counted.
    hv::district::SqliteStatementCounter counter(db());
    const hv::office::OfficeList list = hv::office::loadOfficeList(all);
    ASSERT_EQ(list.rows.size(), 300);
    QList<int> red;
    for (const auto &row : list.rows)
        if (row.noStaff)
            red << row.sid;
    EXPECT_EQ(red, d.officesWithoutStaff);
    // The count is checked only where the counter can work. It must stay at 2 for 300 offices, so
    // a query made per row would show at once.
    if (counter.available()) {
        EXPECT_EQ(counter.count(), 2) << "one statement for the offices, one for the staff keys";
    }
}

// Every office and staff row of a database, as text.
QString fingerprint(const QSqlDatabase &db)
{
    // Both queries sort by key, so the text depends on the stored values and not on the order in
    // which a database returns its rows.
    QStringList lines;
    for (const QSqlRecord &r : hv::rows(db, "SELECT SID, RID, BID, Name, AcNo, BNum, VDC, RemoteSchool, Checked, Rokka "
                                           "FROM School ORDER BY SID"))
        for (int i = 0; i < r.count(); ++i)
            lines << r.value(i).toString();
    for (const QSqlRecord &r : hv::rows(db, "SELECT TID, SID, Name, Status, Salary, HM FROM TeacherInfo ORDER BY TID"))
        for (int i = 0; i < r.count(); ++i)
            lines << r.value(i).toString();
    return lines.join('|');
}

TEST_P(DistrictListTest, SameSeedSameDistrict)
{
    hv::district::DistrictPlan plan;
    plan.offices = 60;
    plan.staff = 400;
    hv::district::generateDistrict(db(), plan);
    // Each further district needs its own database and its own connection name, because the
    // generator writes to the same tables with the same plan.
    const QString other = createScratchYearDatabase("hvd");
    QSqlDatabase second = dbServer()->open("district_second", other);
    hv::district::generateDistrict(second, plan);
    EXPECT_EQ(fingerprint(db()), fingerprint(second));
    // A different seed must give different data; otherwise the equality above would also hold for
    // a generator that ignores its seed.
    plan.seed += 1;
    const QString third = createScratchYearDatabase("hvd");
    QSqlDatabase another = dbServer()->open("district_third", third);
    hv::district::generateDistrict(another, plan);
    EXPECT_NE(fingerprint(db()), fingerprint(another));
    EXPECT_EQ(hv::intOr(hv::scalar(db(), "SELECT COUNT(*) FROM TeacherInfo")), 400);
    second.close();
    another.close();
    // Qt keeps a connection in use while a QSqlDatabase copy of it exists, so both handles are
    // replaced with empty ones before the connections are removed by name.
    second = another = QSqlDatabase();
    hv::removeConnection("district_second");
    hv::removeConnection("district_third");
}

HV_DB_TEST_SUITE(DistrictListTest);

} // namespace
