/*
 * Checks the release history of a single office: which headings get a column, which releases get a
 * row, and how rows, totals and the text export are written. Each test seeds its own headings,
 * offices and releases, calls releaseHistory() and compares captions and joined rows. The columns
 * depend on the data, since a heading whose amounts net to 0 for the office drops out.
 */
#include "reports/releasetest.h"

#include "reports/common/reportexport.h"
#include "reports/disbursement/releasehistory.h"
#include "reports/disbursement/texts.h"

using namespace hv;
using namespace hv::disbursement;
using namespace hv::test;

namespace {

class ReleaseHistoryTest : public ReleaseTest {
protected:
    static QStringList joined(const reports::ReportList &l)
    {
        QStringList out;
        for (const reports::ReportLine &line : l.lines)
            out << line.cells.join(QLatin1Char('|'));
        return out;
    }
};

} // namespace

TEST_P(ReleaseHistoryTest, OneLinePerReleaseRowUnderTheHeadingsTheOfficeReceivedMoneyUnder)
{
    addHeadings(4);
    // Leaves heading 4 without a name; its caption then carries the same text that stands in for
    // an unknown office below.
    exec(db(), "UPDATE Remarks SET Expenses = NULL WHERE RemID = 4");
    addOffice(1, QStringLiteral("Adarsha"));
    addOffice(2, QStringLiteral("Bal Kalyan"));
    // Heading 2 nets 0 although single rows hold amounts under it; heading 3 has none.
    addRelease({1, 1, 1, D2, First, {100, 50, 0, 1.005}});
    // Takes back the 50 of release 1, so heading 2 sums to 0 and loses its column. Its single
    // amounts stay out of the row totals too: this row shows 200.00, not 150.00.
    addRelease({2, 2, 1, D1, Second, {200, -50, 0, 0}});
    addRelease({3, 3, 1, D1, Monthly, {300, 0, 0, 0}});
    // A row whose stored Total is 0 is not listed.
    addRelease({4, 4, 1, D1, Monthly, {999, 0, 0, 0}, Primary, 0, 0, 0, 0.0});
    // Belongs to the other office, so its 7 must not turn up in the sums.
    addRelease({5, 5, 2, D1, First, {7, 0, 0, 0}});

    // The amount 1.005 has to come out as 1.01, although its nearest binary value lies just below
    // the half; the row total 101.005 likewise gives 101.01.
    const ReleaseHistory h = releaseHistory(db(), 1);
    EXPECT_EQ(h.officeName, QStringLiteral("Adarsha"));
    EXPECT_EQ(h.headings, (QList<int>{1, 4}));
    // The number in a caption is the position of the column, not the heading's id: heading 4 comes
    // second and reads "2M".
    EXPECT_EQ(h.list.captions(),
              (QStringList{DetailsSerial, DetailsDate, QStringLiteral("1M H1"), QStringLiteral("2M %}g"), DetailsTotal}));
    // By date; two rows of one date listed apart, each with its own serial.
    EXPECT_EQ(joined(h.list),
              (QStringList{QStringLiteral("1|") + D1 + QStringLiteral("|200.00|0.00|200.00"),
                           QStringLiteral("2|") + D1 + QStringLiteral("|300.00|0.00|300.00"),
                           QStringLiteral("3|") + D2 + QStringLiteral("|100.00|1.01|101.01"),
                           QStringLiteral("=====|===================|=============================|"
                                          "=============================|======================"),
                           QStringLiteral(" |hDdf /sd ?=|600.00|1.01|601.01"),
                           QStringLiteral("=====|===================|=============================|"
                                          "=============================|======================")}));
    // Separators and the total row do not count as data.
    EXPECT_EQ(h.list.dataCount(), 3);

    // The export: office name, district, the captions and every row.
    const QStringList lines = reports::listText(h.list).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.at(0), ctx().office.officeName);
    EXPECT_EQ(lines.at(1), ctx().office.districtName);
    EXPECT_EQ(lines.at(2), QStringLiteral("qm=;+=\tldlt\t1M H1\t2M %}g\thDdf /sd"));
    EXPECT_EQ(lines.at(7), QStringLiteral(" \thDdf /sd ?=\t600.00\t1.01\t601.01"));
}

TEST_P(ReleaseHistoryTest, NoOfficeOrNoAmountGivesTheFixedColumnsOnly)
{
    addHeadings(2);
    addOffice(1, QStringLiteral("Adarsha"));
    // With the next release, each heading nets 100 - 100 = 0, so no heading column is left and no
    // row is listed.
    addRelease({1, 1, 1, D1, First, {100, -100}});
    addRelease({2, 2, 1, D2, First, {-100, 100}});
    // Ids 0 and 9 belong to no stored office and get the substitute name.
    struct Case {
        int sid;
        QString name;
    } cases[] = {{1, QStringLiteral("Adarsha")}, {0, QStringLiteral("%}g")}, {9, QStringLiteral("%}g")}};
    for (const Case &c : cases) {
        const ReleaseHistory h = releaseHistory(db(), c.sid);
        EXPECT_EQ(h.officeName, c.name);
        EXPECT_EQ(h.list.captions(), (QStringList{DetailsSerial, DetailsDate, DetailsTotal}));
        EXPECT_TRUE(h.list.lines.isEmpty()) << c.sid;
    }
}

HV_DB_TEST_SUITE(ReleaseHistoryTest);
