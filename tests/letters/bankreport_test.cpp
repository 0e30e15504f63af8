/*
 * Runs BankReport against a seeded database and checks the list it builds, the boxes it offers and
 * the papers it prints. A test seeds offices and releases, sets fields in the report's boxes,
 * calls show() and reads the resulting lines; previewPaper() and letterPaper() then work from what
 * was shown last. Show has to succeed before either paper is meaningful, and changing a box
 * usually needs another Show. The last test prints to PDF and adds the printed rows up again, so
 * rounding is checked on the figures a reader sees.
 */
#include "reports/releasetest.h"

#include "calendar/amountwords.h"
#include "layouts/pdf_util.h"
#include "letters/bankreport.h"
#include "letters/texts.h"

#include <QRegularExpression>
#include <QTemporaryDir>

using namespace hv;
using namespace hv::letters;
using namespace hv::test;

namespace {

// Starts each test with a report whose boxes are already filled, so a test changes just the box it
// is about and show() would otherwise succeed.
class BankReportTest : public ReleaseTest {
protected:
    void SetUp() override
    {
        ReleaseTest::SetUp();
        // A skip or fatal failure in the base SetUp returns here without stopping this function,
        // so it has to be checked before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        addHeadings(2);
        r = std::make_unique<BankReport>(db());
        r->boxes.date = D1;
        r->boxes.localLevels = {1};
        r->boxes.firstLocalLevelName = QStringLiteral("Pokhara");
        r->boxes.level = AllTypes;
        r->boxes.releaseNo = AllTypes;
        r->boxes.type = AllTypes;
        // The bank is chosen after the other boxes are filled. Reloading the bank list drops the
        // choice, and Show then refuses.
        r->chooseBank(QStringLiteral("01 Rastriya Banijya Bank"));
    }

    // n offices at bank 1, office i released 100 x i under heading 1.
    void offices(int n)
    {
        for (int i = 1; i <= n; ++i) {
            addOffice(i, QStringLiteral("School %1").arg(i), 1, 1, i);
            addRelease({i, 1, i, D1, First, {100.0 * i, 0}});
        }
    }

    // Reduces the list to its shape: "d" for a data line, and for a total line the caption found
    // in cell 1. Comparing this list checks the page breaks without looking at amounts.
    QStringList kinds() const
    {
        QStringList out;
        for (const reports::ReportLine &l : r->list().lines)
            out << (l.kind == reports::LineKind::Data ? QStringLiteral("d") : l.cells.at(1).trimmed());
        return out;
    }

    // Stays null when the base SetUp skips or fails; otherwise it is made anew for each test, so
    // no boxes or shown list carry over.
    std::unique_ptr<BankReport> r;
};

// The captions must match the list's text character for character, because kinds() returns them as
// they stand in the cell.
const QString PageTotal = QStringLiteral("k]h hDdf ?=");
const QString GrandTotal = QStringLiteral("s'n hDdf ?=");

} // namespace

TEST_P(BankReportTest, PageBreaks)
{
    struct Case {
        int offices;
        QList<int> pages; // offices per page
        bool grand;
    };
    // The cases sit around the limit of 26 offices. With 25 there is one page and no grand total;
    // 50 fills two pages exactly and must not open an empty third one; 60 leaves a last page of
    // 10.
    for (const Case &c : {Case{20, {20}, false}, Case{25, {25}, false}, Case{60, {25, 25, 10}, true},
                          Case{50, {25, 25}, true}}) {
        SCOPED_TRACE(c.offices);
        // offices() numbers its rows from 1 in each round, so the rows of the previous case have
        // to go first.
        exec(db(), "DELETE FROM Master");
        exec(db(), "DELETE FROM School");
        offices(c.offices);
        // Set again in each round, since a short list turns the break off and the box is expected
        // to read "0" afterwards.
        r->boxes.breakBy = QStringLiteral("25");
        ASSERT_TRUE(r->show());
        QStringList want;
        for (int n : c.pages) {
            for (int i = 0; i < n; ++i)
                want << QStringLiteral("d");
            want << PageTotal;
        }
        if (c.grand)
            want << GrandTotal;
        EXPECT_EQ(kinds(), want);
        EXPECT_EQ(r->breakBox, c.offices < 26 ? QStringLiteral("0") : QStringLiteral("25"));
        EXPECT_EQ(r->breakEnabled, c.offices >= 26);
        EXPECT_EQ(r->officeCount(), c.offices);
        // every total is the sum of the data cells of its page; the grand total of all
        const double all = 100.0 * c.offices * (c.offices + 1) / 2;
        // The last line is the grand total when there are several pages and otherwise the single
        // page total. In both cases it covers all offices: for 60 of them 100 x 60 x 61 / 2 =
        // 183000.
        const reports::ReportLine &last = r->list().lines.last();
        EXPECT_EQ(last.cells.at(4), reports::money(all));
        EXPECT_EQ(last.colour, c.grand ? QColor(255, 0, 0) : QColor(128, 64, 0));
        EXPECT_TRUE(last.bold);
        EXPECT_EQ(last.cells.at(6), QString()); // the plain list's serial column stays empty
        if (c.offices == 60) {
            EXPECT_EQ(r->list().lines.at(25).cells.at(4), reports::money(100.0 * 25 * 26 / 2));
        }
        EXPECT_DOUBLE_EQ(r->grandTotal(), all);
    }
}

TEST_P(BankReportTest, PercentageNetAndSeveralReleaseNumbers)
{
    addOffice(1, QStringLiteral("Adarsha"), 1, 1, 1, QStringLiteral("AC-1"));
    // The two releases net 1000 - 50 = 950.00 and 333.33 - 0.01 = 333.32, together 1283.32, which
    // is the base for the percentages below.
    addRelease({1, 1, 1, D1, First, {1000, 0}, Primary, 50, 0});
    addRelease({2, 2, 1, D1, Second, {333.33, 0}, Primary, 0, 0.01});
    struct Case {
        const char *percent;
        const char *net;
    };
    // A percentage above 100 counts as 100 and an empty one as 0. At 33 % the net is 423.4956,
    // which is rounded to 423.50.
    for (const Case c : {Case{"100", "1283.32"}, Case{"0", "0.00"}, Case{"", "0.00"}, Case{"150", "1283.32"},
                         Case{"50", "641.66"}, Case{"33", "423.50"}}) {
        SCOPED_TRACE(c.percent);
        r->boxes.percent = QString::fromLatin1(c.percent);
        ASSERT_TRUE(r->show());
        ASSERT_EQ(r->list().dataCount(), 1); // two release numbers, one office
        EXPECT_EQ(r->list().lines.at(0).cells.at(4), QString::fromLatin1(c.net));
        EXPECT_EQ(r->list().lines.at(0).cells.at(0), QStringLiteral("0001"));
        // The caption repeats the text as typed, so "150" is printed as 150 although the amount is
        // held at 100 %.
        EXPECT_EQ(r->previewPaper().layout.item(QStringLiteral("LblRatio"))->caption,
                  QString::fromLatin1(c.percent) + QStringLiteral(" k|ltzt"));
    }
    // one release number only
    r->boxes.percent = QStringLiteral("100");
    // Choosing number 2 leaves out the first release together with its deduction of 50, so 333.32
    // remains.
    r->boxes.releaseNo = QStringLiteral("2");
    ASSERT_TRUE(r->show());
    EXPECT_EQ(r->list().lines.at(0).cells.at(4), QStringLiteral("333.32"));
}

TEST_P(BankReportTest, AHalfPaisaNetRoundsUpAndTheLetterSaysSo)
{
    // 1355.08 less 123.45 at 50 % is 615.815 exactly: 615.82, on every line and in the letter.
    addOffice(1, QStringLiteral("Adarsha"), 1, 1, 1, QStringLiteral("AC-1"));
    addOffice(2, QStringLiteral("Bhanu"), 1, 1, 2, QStringLiteral("AC-2"));
    // Both offices lose 123.45 in all, one through a single deduction and the other through two.
    // The split must not change the rounded net.
    addRelease({1, 1, 1, D1, First, {1355.08, 0}, Primary, 123.45, 0});
    addRelease({2, 1, 2, D1, First, {1355.08, 0}, Primary, 100.00, 23.45});
    r->boxes.percent = QStringLiteral("50");
    ASSERT_TRUE(r->show());
    ASSERT_EQ(r->list().dataCount(), 2);
    EXPECT_EQ(r->list().lines.at(0).cells.at(4), QStringLiteral("615.82"));
    EXPECT_EQ(r->list().lines.at(1).cells.at(4), QStringLiteral("615.82"));
    // The total adds the rounded cells, 615.82 + 615.82. Rounding the unrounded sum would give
    // 1231.63 and disagree with the rows above it.
    EXPECT_EQ(r->list().lines.at(2).cells.at(4), QStringLiteral("1231.64"));
    EXPECT_DOUBLE_EQ(r->grandTotal(), 1231.64);
    // Calls the net function directly and compares exactly, so an error here can be told apart
    // from one in the list.
    EXPECT_EQ(bankNet(BankOffice{.total = 1355.08, .advance = 123.45}, 50), 615.82);

    // The tax list: 1 % of 615.82 is 6.1582, 6.16; the rest 609.66.
    r->boxes.tax = true;
    ASSERT_TRUE(r->show());
    EXPECT_EQ(r->list().lines.at(0).cells.mid(4, 3),
              (QStringList{QStringLiteral("615.82"), QStringLiteral("6.16"), QStringLiteral("609.66")}));
}

TEST_P(BankReportTest, RefusalsAndAReloadedBankList)
{
    offices(2);
    r->boxes.date.clear();
    EXPECT_FALSE(r->show());
    r->boxes.date = D1;
    // Reloading returns the banks on offer but drops the chosen one, even when it is still in the
    // list. The Show below is therefore refused.
    EXPECT_EQ(r->reloadBanks(), QStringList{QStringLiteral("01 Rastriya Banijya Bank")});
    EXPECT_FALSE(r->show());
    r->chooseBank(QStringLiteral("01 Rastriya Banijya Bank"));
    // Each refusal is repaired before the next box is emptied, so the three messages show which
    // box stopped each Show.
    r->boxes.localLevels.clear();
    EXPECT_FALSE(r->show());
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("I:Select date from the list."),
                                    QStringLiteral("C:Select Bank Name from the list."),
                                    QStringLiteral("C:Select name of resource.")}));
    // A refused Show must not leave the report looking as if it had a list.
    EXPECT_FALSE(r->hasShown());
    r->boxes.localLevels = {1};
    EXPECT_TRUE(r->show());
}

TEST_P(BankReportTest, TheCascadeOfLists)
{
    addOffice(1, QStringLiteral("Adarsha"), 1, 1);
    addOffice(2, QStringLiteral("Bal Kalyan"), 2, 2);
    // Each release differs from the others in number, and they vary in date, level and type, so a
    // filter that is ignored lets an extra entry into one of the lists below.
    addRelease({1, 7, 1, D1, First, {10, 0}, Primary});
    addRelease({2, 8, 2, D1, Second, {10, 0}, Secondary});
    addRelease({3, 9, 1, D2, First, {10, 0}, Primary});
    EXPECT_EQ(bankReleaseDates(db()), (QStringList{D1, D2}));
    // The local levels come in the order of their names, not of their codes: Annapurna (002)
    // stands before Pokhara (001).
    EXPECT_EQ(bankLocalLevels(db(), D1), (QStringList{QStringLiteral("002 Annapurna"), QStringLiteral("001 Pokhara")}));
    EXPECT_EQ(bankLevels(db(), D1, {1, 2}), (QStringList{Secondary, Primary, AllTypes}));
    BankBoxes b;
    b.date = D1;
    b.localLevels = {1, 2};
    b.level = Primary;
    // Number 8 falls out by its level and number 9 by its date. The entry for all stands first
    // here, while the list of levels has it last.
    EXPECT_EQ(bankReleaseNumbers(db(), b), (QStringList{AllTypes, QStringLiteral("7")}));
    b.level = AllTypes;
    b.releaseNo = AllTypes;
    EXPECT_EQ(bankReleaseTypes(db(), b), (QStringList{AllTypes, Second, First}));
    b.type = Second;
    // The release of type Second belongs to the office at bank 2, so the other bank is not
    // offered.
    EXPECT_EQ(bankBanks(db(), b), QStringList{QStringLiteral("02 Nabil Bank")});
}

TEST_P(BankReportTest, HeadingChoiceCountsDeductionsBookedAgainstItsClass)
{
    exec(db(), "UPDATE Remarks SET IsSalary = 1 WHERE RemID = 1");
    addOffice(1, QStringLiteral("Adarsha"), 1, 1, 1);
    addOffice(2, QStringLiteral("Other only"), 1, 1, 2);
    // Release 1 books 100 against heading 1, release 2 books 20 against heading 2, and release 3
    // books 30 against heading 2 for the other office.
    addRelease({1, 1, 1, D1, First, {1000, 500}, Primary, 100, 0, 1});  // advance on salary
    addRelease({2, 1, 1, D1, First, {0, 0}, Primary, 0, 20, 2, 0.0});  // beruju on the other heading
    addRelease({3, 1, 2, D1, First, {0, 300}, Primary, 30, 0, 2});
    struct Case {
        const QString &heading;
        QStringList nets;
    };
    // Office 1 nets 1500 - 120 = 1380 over all headings, 1000 - 100 = 900 on salary and 500 - 20 =
    // 480 on the rest. Office 2 has no salary amount but stays in the salary list with 0.00.
    for (const Case &c : {Case{AllHeadings, {QStringLiteral("1380.00"), QStringLiteral("270.00")}},
                          Case{SalaryHeadings, {QStringLiteral("900.00"), QStringLiteral("0.00")}},
                          Case{OtherHeadings, {QStringLiteral("480.00"), QStringLiteral("270.00")}}}) {
        SCOPED_TRACE(c.heading.toStdString());
        r->boxes.heading = c.heading;
        ASSERT_TRUE(r->show());
        QStringList nets;
        for (const reports::ReportLine &l : r->list().lines)
            if (l.kind == reports::LineKind::Data)
                nets << l.cells.at(4);
        EXPECT_EQ(nets, c.nets);
    }
    // With no salary heading the salary choice lists nothing and "other" is everything.
    exec(db(), "UPDATE Remarks SET IsSalary = 0");
    r->boxes.heading = SalaryHeadings;
    ASSERT_TRUE(r->show());
    // An empty list is a successful Show, not a refusal. This differs from the salary case above,
    // where a salary heading exists and an office without an amount is still listed.
    EXPECT_EQ(r->list().dataCount(), 0);
    r->boxes.heading = OtherHeadings;
    ASSERT_TRUE(r->show());
    EXPECT_EQ(r->list().lines.at(0).cells.at(4), QStringLiteral("1380.00"));
}

TEST_P(BankReportTest, TaxListSumsItsCells)
{
    for (int i = 1; i <= 3; ++i) {
        addOffice(i, QStringLiteral("S%1").arg(i), 1, 1, i);
        addRelease({i, 1, i, D1, First, {100.50, 0}});
    }
    r->boxes.tax = true;
    ASSERT_TRUE(r->show());
    // each row: 100.50, tax 1.01 (1.005 rounded once), net 99.49
    EXPECT_EQ(r->list().lines.at(0).cells.mid(4, 3),
              (QStringList{QStringLiteral("100.50"), QStringLiteral("1.01"), QStringLiteral("99.49")}));
    // The tax total is 3 x 1.01 = 3.03. One per cent of the total 301.50 would be 3.015 and round
    // to 3.02, which the rows would not add up to.
    const reports::ReportLine &total = r->list().lines.last();
    EXPECT_EQ(total.cells.mid(4, 4), (QStringList{QStringLiteral("301.50"), QStringLiteral("3.03"),
                                                  QStringLiteral("298.47"), reports::Blank}));
    // On the tax list the grand total is the net after tax, and the second line of the letter
    // prints the same figure.
    EXPECT_DOUBLE_EQ(r->grandTotal(), 298.47);
    EXPECT_EQ(r->letterPaper().records.value(1, QStringLiteral("Code")).toString(),
              QStringLiteral("2= hDdf /sd ?= M 298.47"));
    // Ticking the box after Show changes nothing until the next Show.
    r->boxes.tax = false;
    EXPECT_EQ(r->previewPaper().layout.name, QStringLiteral("BankReportsTax"));
    EXPECT_DOUBLE_EQ(r->grandTotal(), 298.47);
}

TEST_P(BankReportTest, CoveringLetterLines)
{
    addOffice(1, QStringLiteral("Adarsha"), 1, 1, 1);
    addRelease({1, 1, 1, D1, First, {500, 0}});
    addOffice(2, QStringLiteral("Zero"), 1, 1, 2);
    addRelease({2, 1, 2, D1, Second, {0, 0}, Primary, 0, 0, 0, 5.0});

    // Asks for a new letter on each call, so the lines reflect the report as it is at that moment.
    auto lines = [&] {
        QStringList out;
        const report::RecordSet rs = r->letterPaper().records;
        for (int i = 0; i < rs.rowCount(); ++i)
            out << rs.value(i, QStringLiteral("Code")).toString();
        return out;
    };
    // Type Second leaves just the office with a zero release, which together with 0 % gives the
    // letter for an amount of nothing.
    r->boxes.type = Second;
    r->boxes.percent = QStringLiteral("0");
    ASSERT_TRUE(r->show());
    QStringList l = lines();
    ASSERT_EQ(l.size(), 5);
    // With no cheque number the letter prints "===" in its place.
    EXPECT_EQ(l.at(0), QStringLiteral("1= r]s g+= M ==="));
    EXPECT_EQ(l.at(1), QStringLiteral("2= hDdf /sd ?= M .00"));
    EXPECT_EQ(l.at(2), QStringLiteral("3= cIf]/]kL M ") + AmountInWords(0) + QStringLiteral(" ."));
    EXPECT_EQ(l.at(3), QStringLiteral(" "));
    EXPECT_EQ(l.at(4), QStringLiteral(";xof]usf] nflu wGojfb ."));

    // Leaves the release of 500 as the only one. After 1 % tax of 5.00 the letter must say 495.00,
    // in figures and in words.
    exec(db(), "DELETE FROM Master WHERE SID = 2");
    r->boxes.type = AllTypes;
    r->boxes.percent = QStringLiteral("100");
    r->boxes.tax = true;
    r->boxes.cheque = QStringLiteral("12345");
    ASSERT_TRUE(r->show());
    l = lines();
    EXPECT_EQ(l.at(0), QStringLiteral("1= r]s g+= M 12345"));
    EXPECT_EQ(l.at(1), QStringLiteral("2= hDdf /sd ?= M 495.00"));
    EXPECT_EQ(l.at(2), QStringLiteral("3= cIf]/]kL M ") + AmountInWords(495) + QStringLiteral(" ."));
    const report::Layout lay = r->letterPaper().layout;
    EXPECT_EQ(lay.item(QStringLiteral("LblType"))->caption, QStringLiteral(" rf}dfl;s lgsf;f -===;a}=== tkm{_"));
    EXPECT_EQ(lay.item(QStringLiteral("LblDate"))->caption, QStringLiteral("ldltM ") + D1);
    // The bank is chosen as "01 Rastriya Banijya Bank", but the letter prints the name without the
    // leading code.
    EXPECT_EQ(lay.item(QStringLiteral("LblBank"))->caption, QStringLiteral(">L Rastriya Banijya Bank"));
    EXPECT_EQ(lay.item(QStringLiteral("LblLetter"))->caption, BankLetterBody);
    // Takes effect without another Show, unlike the tax box: the name in firstLocalLevelName is
    // added when the letter is made.
    r->boxes.showResourceCentre = true;
    EXPECT_EQ(r->letterPaper().layout.item(QStringLiteral("LblType"))->caption,
              QStringLiteral(" rf}dfl;s lgsf;f -===;a}=== tkm{_M Pokhara"));
}

TEST_P(BankReportTest, PrintedTotalsAreTheSumsOfThePrintedRows)
{
    QTemporaryDir dir;
    // Has to come before the previews, because the test reads the files collected in pdfs.
    capturePdfs(dir.path());
    for (int i = 1; i <= 30; ++i) {
        addOffice(i, QStringLiteral("School%1").arg(i), 1, 1, i);
        // Thirds give amounts with fractions below a paisa, so a total taken from unrounded values
        // can differ from the sum of the printed rows.
        addRelease({i, 1, i, D1, First, {100.0 + i / 3.0, 0}});
    }
    r->boxes.percent = QStringLiteral("50");
    // Thirty offices at 20 a page give pages of 20 and 10, hence two page totals and one grand
    // total.
    r->boxes.breakBy = QStringLiteral("20");
    for (bool tax : {false, true}) {
        SCOPED_TRACE(tax);
        r->boxes.tax = tax;
        ASSERT_TRUE(r->show());
        ASSERT_TRUE(r->preview(nullptr));
        ASSERT_TRUE(r->letter(nullptr));
    }
    ASSERT_EQ(pdfs.size(), 4);
    // Each round printed the list and then its letter, so lists are at 0 and 2 and the letter of
    // list k is at k + 1.
    for (int k : {0, 2}) {
        const bool tax = k == 2;
        QString text;
        // The newline keeps the last line of one page from running into the first line of the
        // next, since both patterns work line by line.
        for (int p = 1; p <= pdfPages(pdfs.at(k)); ++p)
            text += pdfText(pdfs.at(k), p) + QLatin1Char('\n');
        // Data rows: "<serial> <code> School<n> B1 <acno> <amount>[ <tax> <net>]"
        const QRegularExpression row(tax ? QStringLiteral("^\\s*\\d+\\s+\\d{4}\\s+School\\d+.*?(\\d+\\.\\d\\d)\\s+(\\d+\\.\\d\\d)\\s+(\\d+\\.\\d\\d)\\s*$")
                                         : QStringLiteral("^\\s*\\d+\\s+\\d{4}\\s+School\\d+.*?(\\d+\\.\\d\\d)\\s*$"),
                                     QRegularExpression::MultilineOption);
        const QRegularExpression totals(tax ? QStringLiteral("(k]h|s'n) hDdf \\?=\\s+(\\d+\\.\\d\\d)\\s+(\\d+\\.\\d\\d)\\s+(\\d+\\.\\d\\d)")
                                            : QStringLiteral("(k]h|s'n) hDdf \\?=\\s+(\\d+\\.\\d\\d)"));
        // Sums are kept as whole paisa, so they can be compared exactly. The plain list uses
        // column 0; the tax list uses amount, tax and net.
        QList<qint64> page(3, 0), all(3, 0);
        int rows = 0, pageTotals = 0, grand = 0;
        // Walk the text in order: rows add up, a page total must equal them.
        const QStringList textLines = text.split(QLatin1Char('\n'));
        for (const QString &line : textLines) {
            const QRegularExpressionMatch t = totals.match(line);
            if (t.hasMatch()) {
                const bool isGrand = t.captured(1) == QStringLiteral("s'n");
                // A page total is held against the rows since the previous page total, the grand
                // total against the rows of all pages.
                const QList<qint64> &want = isGrand ? all : page;
                for (int c = 0; c < (tax ? 3 : 1); ++c)
                    EXPECT_EQ(reports::paisaOf(t.captured(2 + c)), want.at(c)) << qPrintable(line);
                if (isGrand)
                    ++grand;
                else {
                    ++pageTotals;
                    // Starts the next page from zero; all keeps running for the grand total.
                    page = QList<qint64>(3, 0);
                }
                continue;
            }
            const QRegularExpressionMatch m = row.match(line);
            if (!m.hasMatch())
                continue;
            ++rows;
            for (int c = 0; c < (tax ? 3 : 1); ++c) {
                page[c] += reports::paisaOf(m.captured(1 + c));
                all[c] += reports::paisaOf(m.captured(1 + c));
            }
        }
        // Without these counts a pattern that matched no line at all would let the test pass.
        EXPECT_EQ(rows, 30);
        EXPECT_EQ(pageTotals, 2);
        EXPECT_EQ(grand, 1);
        // the words of the footer: the grand total, or the tax total on the tax list
        EXPECT_TRUE(squeezed(text).contains(squeezed(AmountInWords(double(all.at(tax ? 1 : 0)) / 100))))
            << qPrintable(text);
        // the letter prints the list's total
        const QString letter = squeezed(pdfText(pdfs.at(k + 1), 1));
        EXPECT_TRUE(letter.contains(QStringLiteral("2= hDdf /sd ?= M ") + FormatMoneyGrouped(double(all.at(tax ? 2 : 0)) / 100)))
            << qPrintable(letter);
    }
}

HV_DB_TEST_SUITE(BankReportTest);
