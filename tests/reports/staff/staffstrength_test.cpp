/*
 * Checks the report that counts the staff of each office by post class, with the offices grouped
 * by local level or by bank. SetUp fills the database, input() makes the request, staffStrength()
 * runs it, and the rows are compared as text with a bar between cells. After the account number
 * come six counts, regular staff and then relief staff, each split into primary, lower secondary
 * and secondary; the last cell is their sum. Messages raised on the way are read from say.
 */
#include "staffingtest.h"

#include "reports/staff/legacy_strings.h"
#include "reports/staff/staffstrength.h"

using namespace hv;
using namespace hv::staffreports;
using namespace hv::test;

namespace {

// Ten cells like the other rows: 5 signs, 35 signs, then eight cells of 16.
const QString Sep = QStringLiteral("=====|") + QString(35, QLatin1Char('=')) + QString(QStringLiteral("|") + QString(16, QLatin1Char('='))).repeated(8);

QString heading(const QString &word, const QString &name)
{
    return word + QLatin1Char('|') + name + QStringLiteral("| | | | | | | | ");
}

QString subtotal(const QString &figures)
{
    return QStringLiteral(" |hDdfM| |") + figures;
}

class StaffStrengthTest : public StaffingTest {
protected:
    void SetUp() override
    {
        StaffingTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be tested here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        addPost(1, QStringLiteral("PT1"), ClassPrimary);
        addPost(2, QStringLiteral("LS1"), ClassLowerSecondary);
        addPost(3, QStringLiteral("S1"), ClassSecondary);
        addPost(4, QStringLiteral("B1"), QStringLiteral("cf=lj="));
        addPost(5, QStringLiteral("HS1"), QStringLiteral("p=df=lj="));
        // After the name come the local level, the bank and the account number. Rows within a
        // group are expected by account number, so Bhanu with 100 stands before Adarsha with 200.
        addSchool(1, QStringLiteral("Adarsha"), 1, 1, 200.0);
        addSchool(2, QStringLiteral("Bhanu"), 1, 2, 100.0);
        addSchool(3, QStringLiteral("Chandra"), 2, 1, QVariant()); // no account number
        addSchool(4, QStringLiteral("Deurali"), 3, 9, 50.0);       // its bank is missing
        addSchool(5, QStringLiteral("Everest"), 3, 2, 300.0);
        // The values are staff id, office, post and status; further on, the seventh marks a
        // retired member and the eighth a stopped one. Of Adarsha's staff only 1, 2 and 3 count,
        // which gives 1|0|1|1|0|0|3.
        addStaff({1, 1, 1, StatusPermanent});
        addStaff({2, 1, 1, StatusRelief});
        addStaff({3, 1, 3, StatusTemporary});
        addStaff({4, 1, 1, StatusPermanent, 0.0, 0, 1}); // retired
        addStaff({5, 1, 4, StatusPermanent});            // basic-school post: not counted
        addStaff({6, 1, 1, QVariant()});                 // no status
        addStaff({7, 1, 99, StatusPermanent});           // post missing
        addStaff({15, 1, 5, StatusRelief});              // higher-secondary post
        addStaff({8, 2, 2, StatusRelief});
        addStaff({9, 2, 3, StatusOther}); // any status but relief is regular
        addStaff({10, 3, 4, StatusPermanent});
        addStaff({11, 4, 1, StatusPermanent, 0.0, 0, 0, 1}); // stopped: still counted
        addStaff({12, 5, 3, StatusPermanent});
    }

    StrengthInput input(bool byLocalLevel, QList<int> levels = {1, 2, 3}, const QString &search = {})
    {
        return StrengthInput{std::move(levels), search, byLocalLevel};
    }

    QStringList report(const StrengthInput &in) { return joined(staffStrength(db(), in).list); }
};

} // namespace

TEST_P(StaffStrengthTest, ByLocalLevelSkipsTheSubtotalOfAGroupCountingNobodyAndRunsItsSerialsOn)
{
    const StrengthOutcome out = staffStrength(db(), input(true));
    // Chandra's only member holds a basic-school post, so Annapurna counts 0 and gets no subtotal.
    // The serial starts again only after a subtotal: Chandra is 1, and Deurali and Everest go on
    // with 2 and 3 under the next heading. The closing row adds the groups, 5 + 0 + 2 = 7.
    EXPECT_EQ(joined(out.list),
              (QStringList{QString(), heading(StrengthLocalLevelWord, QStringLiteral("Pokhara")),
                           QStringLiteral("1|Bhanu|100|0|0|1|0|1|0|2"),
                           // The retired member is left out here too.
                           QStringLiteral("2|Adarsha|200|1|0|1|1|0|0|3"), Sep, subtotal(QStringLiteral("1|0|2|1|1|0|5")),
                           Sep, QString(), heading(StrengthLocalLevelWord, QStringLiteral("Annapurna")),
                           QStringLiteral("1|Chandra|0|0|0|0|0|0|0|0"), QString(),
                           heading(StrengthLocalLevelWord, QStringLiteral("Machhapuchchhre")),
                           QStringLiteral("2|Deurali|50|1|0|0|0|0|0|1"), QStringLiteral("3|Everest|300|0|0|1|0|0|0|1"),
                           Sep, subtotal(QStringLiteral("1|0|1|0|0|0|2")), Sep, QString(), Sep,
                           QStringLiteral(" |s\u00D2n hDdfM| |2|0|3|1|1|0|7"), Sep}));
    const reports::ReportLine &h = out.list.lines.at(1);
    EXPECT_TRUE(h.bold);
    EXPECT_EQ(h.colour, QColor(255, 0, 255));
    EXPECT_TRUE(out.list.lines.at(5).bold);
    EXPECT_EQ(out.list.columnCount(), 10);
    EXPECT_TRUE(say->texts().isEmpty());
}

TEST_P(StaffStrengthTest, ByBankLeavesOutAnOfficeWithoutItsBankAndShowsAMissingAccountAsZero)
{
    // Deurali's bank 9 does not exist, so its one member is missing from the closing total: 3 + 3
    // = 6, against 7 by local level. Chandra counts nobody but keeps its row, with its Null
    // account shown as 0 and sorted first.
    EXPECT_EQ(report(input(false)),
              (QStringList{QString(), heading(StrengthBankWord, QStringLiteral("Rastriya Banijya Bank")),
                           QStringLiteral("1|Chandra|0|0|0|0|0|0|0|0"), QStringLiteral("2|Adarsha|200|1|0|1|1|0|0|3"),
                           Sep, subtotal(QStringLiteral("1|0|1|1|0|0|3")), Sep, QString(),
                           heading(StrengthBankWord, QStringLiteral("Nabil Bank")),
                           QStringLiteral("1|Bhanu|100|0|0|1|0|1|0|2"), QStringLiteral("2|Everest|300|0|0|1|0|0|0|1"),
                           Sep, subtotal(QStringLiteral("0|0|2|0|1|0|3")), Sep, QString(), Sep,
                           QStringLiteral(" |s\u00D2n hDdfM| |1|0|3|1|1|0|6"), Sep}));
}

TEST_P(StaffStrengthTest, SearchNoMatchAndNothingPicked)
{
    // The search is a literal start of the name, in the picked local levels only.
    EXPECT_EQ(report(input(true, {1, 2}, QStringLiteral("Ad"))),
              (QStringList{QString(), heading(StrengthLocalLevelWord, QStringLiteral("Pokhara")),
                           QStringLiteral("1|Adarsha|200|1|0|1|1|0|0|3"), Sep, subtotal(QStringLiteral("1|0|1|1|0|0|3")),
                           Sep, QString(), Sep, QStringLiteral(" |s\u00D2n hDdfM| |1|0|1|1|0|0|3"), Sep}));
    // With no office found there is no heading and no closing total, just one subtotal of zeros
    // between separators.
    const QStringList none{Sep, subtotal(QStringLiteral("0|0|0|0|0|0|0")), Sep, QString()};
    for (bool byLevel : {false, true}) {
        // Read as a wildcard, "A%" would find Adarsha. The next line asks for Adarsha in local
        // level 3, though the office lies in level 1.
        EXPECT_EQ(report(input(byLevel, {1, 2, 3}, QStringLiteral("A%"))), none);
        EXPECT_EQ(report(input(byLevel, {3}, QStringLiteral("Adarsha"))), none);
    }

    // An empty pick is answered with a message and no rows, but the ten columns are still set up.
    const StrengthOutcome out = staffStrength(db(), input(false, {}));
    EXPECT_EQ(out.result, StrengthOutcome::Result::NoLocalLevel);
    EXPECT_TRUE(out.list.lines.isEmpty());
    EXPECT_EQ(out.list.columnCount(), 10);
    EXPECT_EQ(say->texts(PromptKind::Info), QStringList{QStringLiteral("Select Resource Centre from the list.")});
}

TEST_P(StaffStrengthTest, TwoStatementsWhateverTheOfficesAndTheProgressPerOffice)
{
    EXPECT_EQ(strengthSql(input(false)).size(), 2);
    QList<QPair<int, int>> steps;
    // Local level 1 holds two offices, so progress is reported once before the first and once
    // after each: 0, 1 and 2 of 2.
    staffStrength(db(), input(true, {1}), [&](int done, int total) { steps << qMakePair(done, total); });
    EXPECT_EQ(steps, (QList<QPair<int, int>>{{0, 2}, {1, 2}, {2, 2}}));
}

// A fill failing on its third office leaves the first two offices' rows with the error.
TEST_P(StaffStrengthTest, AFillFailingOnItsThirdOfficeKeepsTheFirstTwo)
{
    const StrengthOutcome whole = staffStrength(db(), input(false));
    ASSERT_GE(whole.list.dataCount(), 3);
    // The progress callback doubles as the place to fail: it throws when two offices are done. The
    // error comes back as a PartialList with the same description and the rows made so far.
    try {
        // Two offices done: the failure strikes before the third office's row.
        staffStrength(db(), input(false), [](int done, int) {
            if (done == 2)
                throw AppError(ErrDatabase, QStringLiteral("lost"));
        });
        FAIL() << "the failure went unreported";
    } catch (const reports::PartialList &e) {
        EXPECT_EQ(e.description(), QStringLiteral("lost"));
        EXPECT_EQ(e.list.dataCount(), 2);
        // Headings and separators are left aside, so the two data rows kept must have the keys of
        // the first two in the full run, in the same order.
        QList<qint64> keys, wholeKeys;
        for (const reports::ReportLine &l : e.list.lines)
            if (l.kind == reports::LineKind::Data)
                keys << l.key;
        for (const reports::ReportLine &l : whole.list.lines)
            if (l.kind == reports::LineKind::Data)
                wholeKeys << l.key;
        EXPECT_EQ(keys, wholeKeys.mid(0, 2));
    }
}

HV_DB_TEST_SUITE(StaffStrengthTest);
