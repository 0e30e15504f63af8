/*
 * Checks DepositReport from its filters to the printed schedules. show() lists staff with their
 * deductions over a range of dates, and paper() then picks from that list the rows that have an
 * amount for the chosen kind. So a test seeds staff and salaries, sets the boxes, shows, sets the
 * kind and asks for the paper. A schedule is made for one office only, and its rows keep the
 * serial numbers of the list.
 */
#include "letters/staffseed.h"

#include "calendar/amountwords.h"
#include "calendar/bscalendar.h"
#include "layouts/pdf_util.h"
#include "letters/deposit.h"
#include "letters/texts.h"

#include <QRegularExpression>
#include <QTemporaryDir>

using namespace hv;
using namespace hv::letters;
using namespace hv::test;

namespace {

// Lies after the range D1 to D2 used by the fixture, so a salary on this date must be left out.
const QString D3 = QStringLiteral("2081\u00F706\u00F701");

class DepositTest : public StaffTest {
protected:
    void SetUp() override
    {
        StaffTest::SetUp();
        // Without this check the seeding below would go on after the base class had skipped the
        // test.
        if (IsSkipped() || HasFatalFailure())
            return;
        addOffice(1, QStringLiteral("Adarsha"));
        addOffice(2, QStringLiteral("Bal Kalyan"));
        // Every number of the office is different, so a schedule that prints the wrong one is
        // noticed. The current office's code, set below, is different again.
        exec(db(), "UPDATE School SET SchoolCode = 'SC1', PFNo = 'PF-9', InsNo = 'INS-9', LaganiNo = 'LG-9', "
                   "Email = 'a@school.np', Phone = '061-1' WHERE SID = 1");
        ctx().office.currentOfficeCode = QStringLiteral("OFF-7");
        r = std::make_unique<DepositReport>(db());
        r->boxes.from = D1;
        r->boxes.to = D2;
        r->boxes.sid = 1;
    }

    // Collects one column from the data lines and passes over the totals, so its size is also the
    // number of persons listed.
    QStringList column(int c) const
    {
        QStringList out;
        for (const reports::ReportLine &l : r->list().lines)
            if (l.kind == reports::LineKind::Data)
                out << l.cells.at(c);
        return out;
    }

    std::unique_ptr<DepositReport> r;
};

} // namespace

TEST_P(DepositTest, StatusAndOfficeFilters)
{
    const char *statuses[] = {":yfoL", "c:yfoL", "/fxt", "s/f/", "cGo", "other"};
    int tid = 0;
    for (const char *st : statuses) {
        ++tid;
        // Offices alternate, and account numbers fall as ids rise (AC9 down to AC4), so sorting by
        // account gives the reverse of the order of entry.
        addStaff({tid, tid % 2 + 1, QStringLiteral("S%1").arg(tid), 1, QStringLiteral("AC%1").arg(10 - tid),
                  Unmarried, QString::fromUtf8(st)});
        addSalary({tid, tid % 2 + 1, D1, 1000});
    }
    // An id of 0 stands for all offices.
    r->boxes.sid = 0;
    struct Case {
        QString status;
        int count;
    };
    // Permanent matches one of the six statuses and Temporary four. An empty text, or one that is
    // not a known choice, filters nothing.
    for (const Case &c : {Case{Permanent, 1}, Case{Temporary, 4}, Case{AllTypes, 6}, Case{QString(), 6},
                          Case{QStringLiteral("typed"), 6}}) {
        SCOPED_TRACE(c.status.toStdString());
        r->boxes.status = c.status;
        ASSERT_TRUE(r->show());
        EXPECT_EQ(column(0).size(), c.count);
    }
    // every office: by office, then account number
    EXPECT_EQ(column(4), (QStringList{QStringLiteral("S6"), QStringLiteral("S4"), QStringLiteral("S2"),
                                      QStringLiteral("S5"), QStringLiteral("S3"), QStringLiteral("S1")}));
    r->kind = depositKindNames().at(0);
    // The list was shown for all offices, so the schedule is refused with a message and no paper
    // is returned.
    EXPECT_FALSE(r->paper().has_value());
    EXPECT_EQ(shown(), QStringList{QStringLiteral("C:Dakhila Report for Individual School only.")});
    r->boxes.sid = 1;
    ASSERT_TRUE(r->show());
    EXPECT_EQ(column(4), (QStringList{QStringLiteral("S6"), QStringLiteral("S4"), QStringLiteral("S2")}));
    // an empty first date is refused; an empty last one lists nobody
    r->boxes.to.clear();
    // Unlike a missing first date, a missing last date is accepted, and the old rows must give way
    // to an empty list.
    ASSERT_TRUE(r->show());
    EXPECT_TRUE(column(0).isEmpty());
    r->boxes.from.clear();
    EXPECT_FALSE(r->show());
}

TEST_P(DepositTest, RangeAveragesAndOnePersonPaidByTwoOffices)
{
    addStaff({1, 1, QStringLiteral("Ram"), 1, QStringLiteral("AC1"), Unmarried, Permanent, 1, 12000});
    addSalary({1, 1, D1, 30000, 2000, 200});
    // Insurance is missing in this month, so it counts for one month while the provident fund
    // counts for two.
    addSalary({1, 2, D2, 30000, 2000, 0});  // the other office paid him, no insurance
    addSalary({1, 1, D3, 99999, 2000, 200}); // outside the range
    ASSERT_TRUE(r->show());
    // Salaries from two offices make one row for the person, under his own office and not the one
    // that paid.
    ASSERT_EQ(column(0).size(), 1);
    const QStringList row = r->list().lines.at(0).cells;
    EXPECT_EQ(row.at(2), QStringLiteral("Adarsha"));
    EXPECT_EQ(row.at(3), QStringLiteral("SC1"));
    // 2 months: PF 2 x 2000 x 2, insurance 2 x 200 x 1, fund 2000
    EXPECT_EQ(row.mid(11, 8), (QStringList{QStringLiteral("60000.00"), QStringLiteral("8000.00"), QStringLiteral("400.00"),
                                           QStringLiteral("2000.00"), QStringLiteral("496.00"), QStringLiteral("49600.00"),
                                           QStringLiteral("0.00"), QStringLiteral("49104.00")}));
    EXPECT_DOUBLE_EQ(r->netTotal(), 49104);
    EXPECT_TRUE(r->actionsEnabled());
}

TEST_P(DepositTest, SchedulesOfEveryKind)
{
    addStaff({1, 1, QStringLiteral("Ram"), 1, QStringLiteral("AC1"), Unmarried, Permanent, 1, 12000, 0, QStringLiteral("PAN1"),
              QStringLiteral("PF1"), QStringLiteral("LF1"), QStringLiteral("POL1")});
    // She has no provident fund and no koshAmt, so she drops out of the first two schedules. Hers
    // is the name expected in LblPerson.
    addStaff({2, 1, QStringLiteral("Sita"), 1, QStringLiteral("AC2"), Unmarried, Permanent, 2, 0, 0, {}, QStringLiteral("PF2"),
              QStringLiteral("LF2"), {}, 0, 0, 1});
    addStaff({3, 1, QStringLiteral("Hari"), 1, QStringLiteral("AC3"), Unmarried, Permanent, 1, 6000});
    addSalary({1, 1, D1, 30000, 2000, 200});
    addSalary({2, 1, D1, 20000, 0, 100});
    // Twice 1500.005 is 3000.01, so the sum of the first schedule depends on paisa being kept.
    addSalary({3, 1, D1, 25000, 1500.005, 0});
    ASSERT_TRUE(r->show());
    // The bank and the letter text are set after Show and still reach the paper, which reads them
    // when it is made.
    r->bankName = QStringLiteral("Nabil Bank");
    r->letterBody = QStringLiteral("Deposit body");
    struct Case {
        int kind;
        const char *layout;
        QStringList serials;
        const char *code;
        const char *person;
    };
    // Ram has an amount in the first four kinds, Sita in insurance and kind 3, Hari in all of
    // those but insurance. Nobody earns enough for kind 4, so that schedule is empty.
    for (const Case &c : {Case{0, "PFReports", {QStringLiteral("1"), QStringLiteral("3")}, "PF-9", "Sita"},
                          Case{1, "LaganiKosh", {QStringLiteral("1"), QStringLiteral("3")}, "LG-9", "Sita"},
                          Case{2, "LaganiKosh", {QStringLiteral("1"), QStringLiteral("2")}, "INS-9", "Sita"},
                          Case{3, "LaganiKosh", {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, "OFF-7", " "},
                          Case{4, "LaganiKosh", {}, "OFF-7", "Sita"}}) {
        SCOPED_TRACE(c.kind);
        r->kind = depositKindNames().at(c.kind);
        const std::optional<DepositReport::Paper> p = r->paper();
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(p->layout.name, QString::fromLatin1(c.layout));
        QStringList serials;
        qint64 sum = 0;
        for (int i = 0; i < p->records.rowCount(); ++i) {
            // The total row is recognised by its caption. It has to be the last record, and it is
            // kept out of the serials and the sum.
            if (p->records.value(i, QStringLiteral("Fld5")).toString() == QStringLiteral("hDdf /sd")) {
                EXPECT_EQ(i, p->records.rowCount() - 1);
                EXPECT_EQ(reports::paisaOf(p->records.value(i, QStringLiteral("Fld7")).toString()), sum);
                continue;
            }
            serials << p->records.value(i, QStringLiteral("Fld1")).toString();
            sum += reports::paisaOf(p->records.value(i, QStringLiteral("Fld7")).toString());
        }
        EXPECT_EQ(serials, c.serials); // the list's serials, with gaps
        // The total row is added only when there are persons; an empty schedule has no records at
        // all.
        EXPECT_EQ(p->records.rowCount(), c.serials.isEmpty() ? 0 : c.serials.size() + 1);
        EXPECT_EQ(reports::paisaOf(p->layout.item(QStringLiteral("LblAmount"))->caption), sum);
        EXPECT_EQ(p->layout.item(QStringLiteral("LblSchoolCode"))->caption, QString::fromLatin1(c.code));
        EXPECT_EQ(p->layout.item(QStringLiteral("LblPerson"))->caption, QString::fromLatin1(c.person));
        EXPECT_EQ(p->layout.item(QStringLiteral("LblBank"))->caption, QStringLiteral("Nabil Bank"));
        EXPECT_EQ(p->layout.item(QStringLiteral("LblLetter"))->caption, QStringLiteral("Deposit body"));
        // Only the schedule's captioned columns print: no box for the office code.
        EXPECT_EQ(p->layout.item(QStringLiteral("Text6")), nullptr);
        EXPECT_NE(p->layout.item(QStringLiteral("Text7")), nullptr);
        // The range runs to D2, but the salaries are all on D1. The period comes from the salaries
        // found, so both ends name month 4.
        EXPECT_EQ(p->layout.item(QStringLiteral("LblMonth"))->caption,
                  GetMonthNameNp(4) + QStringLiteral(" b]lv ") + GetMonthNameNp(4) + QStringLiteral(" ;Dd"));
    }
    // the income-tax kind deposits nothing
    r->kind = depositKindNames().at(4);
    EXPECT_EQ(r->paper()->layout.item(QStringLiteral("LblAmount"))->caption, QStringLiteral("0.00"));
    // no kind: nothing
    r->kind.clear();
    EXPECT_FALSE(r->paper().has_value());
    // a range with no salary rows has no period: the error box
    r->kind = depositKindNames().at(0);
    r->boxes = {D3, D3, {}, 1};
    ASSERT_TRUE(r->show());
    // Show accepts the empty range, and the failure comes when the paper needs its period. It is
    // thrown as an error, not returned as an empty result.
    EXPECT_THROW(r->paper(), AppError);
}

TEST_P(DepositTest, PrintedScheduleAddsUp)
{
    QTemporaryDir dir;
    capturePdfs(dir.path());
    for (int i = 1; i <= 45; ++i) {
        // The number is padded to three digits so that sorting the accounts as text keeps them in
        // numeric order.
        addStaff({i, 1, QStringLiteral("Staff%1").arg(i), 1, QStringLiteral("AC%1").arg(i, 3, 10, QLatin1Char('0'))});
        // Every fourth person has no provident fund, which leaves 34 of 45 rows in the first
        // schedule; the second has all 45. The thirds bring in fractions of a paisa.
        addSalary({i, 1, D1, 30000, i % 4 == 0 ? 0 : 1000.0 / 3 + i, 0});
    }
    ASSERT_TRUE(r->show());
    r->kind = depositKindNames().at(0);
    ASSERT_TRUE(r->preview(nullptr));
    r->kind = depositKindNames().at(3);
    ASSERT_TRUE(r->preview(nullptr));
    ASSERT_EQ(pdfs.size(), 2);
    for (const QString &pdf : pdfs) {
        SCOPED_TRACE(pdf.toStdString());
        QString text;
        for (int p = 1; p <= pdfPages(pdf); ++p)
            text += pdfText(pdf, p) + QLatin1Char('\n');
        // Takes the last amount on the line, the one at its end, and ignores any figures between
        // the office name and it.
        const QRegularExpression row(QStringLiteral("^\\s*(\\d+)\\s+.*Staff\\d+\\s+Adarsha\\s+.*?(\\d+\\.\\d\\d)\\s*$"),
                                     QRegularExpression::MultilineOption);
        qint64 sum = 0;
        int rows = 0;
        for (auto it = row.globalMatch(text); it.hasNext();) {
            sum += reports::paisaOf(it.next().captured(2));
            ++rows;
        }
        // Both schedules have more than 30 rows, so a pattern that misses most lines fails here
        // instead of comparing a partial sum.
        EXPECT_GT(rows, 30);
        const QRegularExpressionMatch total = QRegularExpression(QStringLiteral("hDdf /sd\\s+(\\d+\\.\\d\\d)")).match(text);
        ASSERT_TRUE(total.hasMatch()) << qPrintable(text);
        // The printed total must equal the printed rows to the paisa, and the words further down
        // are made from the same sum.
        EXPECT_EQ(reports::paisaOf(total.captured(1)), sum);
        EXPECT_TRUE(squeezed(text).contains(squeezed(AmountInWords(double(sum) / 100)))) << qPrintable(text);
        // the school's own particulars, not the office heading
        EXPECT_TRUE(text.contains(QStringLiteral("Adarsha Tole")));
        EXPECT_TRUE(text.contains(QStringLiteral("061-1")));
        EXPECT_FALSE(text.contains(QStringLiteral("Jilla Shiksha Karyalaya")));
    }
}

HV_DB_TEST_SUITE(DepositTest);
