/*
 * Checks the list of staff by retirement date: which date pairs are refused, who falls within the
 * range, how the rows are sorted and what the exported text looks like. The fixture writes seven
 * staff members who each differ in one respect that matters to the selection, such as a missing
 * date or a cleared retired flag. The tests reach the list through show() or names(), both of
 * which default to retired staff of all statuses.
 */
#include "reports/staff/liststest.h"

#include "reports/common/reportexport.h"
#include "reports/staff/retirement.h"

using namespace hv;
using namespace hv::staffreports;
using namespace hv::test;

namespace {

using Result = RetirementOutcome::Result;

// Lets the tests write dates with slashes and turns 2081/01/15 into 2081÷01÷15, the separator the
// stored dates use.
QString date(const char *ymd)
{
    return QString::fromLatin1(ymd).replace(QLatin1Char('/'), QStringLiteral("\u00F7"));
}

class RetirementTest : public StaffListsTest {
protected:
    void SetUp() override
    {
        StaffListsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Accounts 300 and 100 and one office without any: sorting by account number gives Gamma,
        // Bal, Adarsha, the reverse of the id order.
        office(1, QStringLiteral("Adarsha"), 1, {{"BNum", 300}});
        office(2, QStringLiteral("Bal"), 1, {{"BNum", 100}});
        office(3, QStringLiteral("Gamma"), 1);
        post(1, QStringLiteral("PT"));
        const auto retired = [&](int tid, int sid, const QVariant &rdate, QVariantMap extra = {}) {
            QVariantMap v{{"Rdate", rdate}, {"Retire", 1}, {"DOB", date("2021/01/01")}, {"Adate", date("2050/01/01")}};
            // The extra values go in last and replace defaults of the same name, which is how
            // staff member 3 gets Retire 0.
            v.insert(extra);
            staff(tid, sid, 1, v);
        };
        retired(1, 1, date("2081/01/15"));
        retired(2, 2, date("2081/06/30"), {{"Status", StatusTemporary}, {"Stop", 1}});
        retired(3, 1, date("2081/03/01"), {{"Retire", 0}, {"Leave", 1}});
        // Staff 4 and 5 carry the retired flag but no usable date, one as the empty date text and
        // one as null; neither may show up in a range.
        retired(4, 2, EmptyDate);
        retired(5, 3, Null);
        retired(6, 3, date("2081/02/02"), {{"Status", StatusOther}, {"DOB", Null}});
        retired(7, 1, date("2082/01/01"));
    }

    RetirementOutcome show(const QString &from, const QString &to, bool isRetired = true,
                           const QString &status = ChoiceAll)
    {
        return retirementList(db(), {from, to, isRetired, status});
    }

    // Keeps only the third cell, the name with its post, which is enough to tell who was selected.
    QStringList names(const QString &from, const QString &to, bool isRetired = true, const QString &status = ChoiceAll)
    {
        QStringList out;
        for (const reports::ReportLine &l : show(from, to, isRetired, status).list.lines)
            out << l.cells.at(2);
        return out;
    }
};

} // namespace

TEST_P(RetirementTest, RefusesMissingOrReversedDatesInOrder)
{
    const QString a = date("2081/01/01"), b = date("2081/12/30");
    // With both dates untouched only the initial date is asked for. The order of the dates is
    // compared once both are given.
    struct Case {
        QString from, to;
        Result result;
        QString message;
    } cases[] = {{UntouchedDate, UntouchedDate, Result::NoInitialDate, SelectInitialDate},
                 {EmptyDate, b, Result::NoInitialDate, SelectInitialDate},
                 {a, UntouchedDate, Result::NoEndingDate, SelectEndingDate},
                 {a, EmptyDate, Result::NoEndingDate, SelectEndingDate},
                 {b, a, Result::EndBeforeStart, EndingBeforeInitial}};
    for (const Case &c : cases) {
        // Messages pile up from one case to the next, so they are cleared to prove that each
        // refusal gives exactly one.
        say->clear();
        const RetirementOutcome out = show(c.from, c.to);
        EXPECT_EQ(out.result, c.result) << c.from.toStdString() << " " << c.to.toStdString();
        EXPECT_EQ(say->texts(PromptKind::Critical), QStringList{c.message});
        EXPECT_TRUE(out.list.lines.isEmpty());
    }
}

TEST_P(RetirementTest, ListsTheRangeByAccountNumberForEitherOptionAndStatus)
{
    const QString from = date("2081/01/01"), to = date("2081/12/30");
    const RetirementOutcome out = show(from, to);
    ASSERT_EQ(out.result, Result::Shown);
    EXPECT_TRUE(say->texts().isEmpty());
    EXPECT_EQ(out.list.columnCount(), 9);
    QStringList rows;
    for (const reports::ReportLine &l : out.list.lines)
        rows << l.cells.join(QLatin1Char('|'));
    // The office without an account number first; no retirement date, or "0000÷00÷00", never.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("001|6|T6 -PT_|cGo|Gamma| | |") + date("2050/01/01") + "|" +
                                     date("2081/02/02"),
                                 QStringLiteral("002|2|T2 -PT_|c:yfoL|Bal|100|") + date("2021/01/01") + "|" +
                                     date("2050/01/01") + "|" + date("2081/06/30"),
                                 QStringLiteral("003|1|T1 -PT_|:yfoL|Adarsha|300|") + date("2021/01/01") + "|" +
                                     date("2050/01/01") + "|" + date("2081/01/15")}));
    // Staff 6, 2 and 1 remain: 3 is not retired, 4 and 5 have no date, and 7 retired in 2082.
    EXPECT_EQ(retirementCount(int(out.list.lines.size())), QStringLiteral("3 hgf"));

    EXPECT_EQ(names(from, to, false), QStringList{QStringLiteral("T3 -PT_")});
    EXPECT_EQ(names(from, to, true, StatusOther), QStringList{QStringLiteral("T6 -PT_")});
    // The status is compared as one whole value, so quote marks inside it select nobody.
    EXPECT_EQ(names(from, to, true, QStringLiteral("cGo' OR '1'='1")), QStringList{});
    // Both ends belong to the range: a single day still finds the person who retired on it.
    EXPECT_EQ(names(date("2081/06/30"), date("2081/06/30")), QStringList{QStringLiteral("T2 -PT_")});
    // No match is still a shown list with its nine headings, not a refusal.
    const RetirementOutcome none = show(date("2070/01/01"), date("2070/12/30"));
    EXPECT_EQ(none.result, Result::Shown);
    EXPECT_TRUE(none.list.lines.isEmpty());
    EXPECT_EQ(none.list.columnCount(), 9);
    EXPECT_EQ(retirementCount(0), QStringLiteral("0 hgf"));
}

TEST_P(RetirementTest, ExportIsOfficeDistrictCaptionsAndRows)
{
    // June 2081 holds just staff member 2, so the text has a single row.
    const RetirementOutcome out = show(date("2081/06/01"), date("2081/06/30"));
    const QStringList captions = out.list.captions();
    EXPECT_EQ(reports::listText(out.list), QStringLiteral("Jilla Shiksha Karyalaya\r\nKaski\r\n") +
                                               captions.join(QLatin1Char('\t')) + QStringLiteral("\r\n") +
                                               out.list.lines.at(0).cells.join(QLatin1Char('\t')));
    EXPECT_EQ(captions.at(0), SerialHeading);
    EXPECT_EQ(captions.at(8), QStringLiteral("cjsf; ldlt"));
    const RetirementOutcome none = show(date("2070/01/01"), date("2070/12/30"));
    // Without rows the text stops after the captions, with no line break at the end.
    EXPECT_EQ(reports::listText(none.list),
              QStringLiteral("Jilla Shiksha Karyalaya\r\nKaski\r\n") + captions.join(QLatin1Char('\t')));
}

HV_DB_TEST_SUITE(RetirementTest);
