/*
 * Checks the salary list for a bank, from seeded staff and salary rows to the printed list and the
 * letter. show() builds the lines for the chosen date and bank; the staff count, net total and
 * papers rest on them, so it runs first. Cells 8 to 15 hold pay, PF, Ins, the KoshAmt share, SST,
 * taxable amount, tax and net.
 */
#include "letters/staffseed.h"

#include "calendar/amountwords.h"
#include "layouts/pdf_util.h"
#include "letters/staffbank.h"
#include "letters/texts.h"

#include <QRegularExpression>
#include <QTemporaryDir>

using namespace hv;
using namespace hv::letters;
using namespace hv::test;

namespace {

// The report starts with D1 and bank 1 chosen, and Staff defaults to the same bank, so a test can
// add rows and call show() straight away.
class StaffBankTest : public StaffTest {
protected:
    void SetUp() override
    {
        StaffTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addOffice(1, QStringLiteral("Adarsha"));
        addOffice(2, QStringLiteral("Bal Kalyan"));
        r = std::make_unique<StaffBankReport>(db());
        r->date = D1;
        r->chooseBank(QStringLiteral("01 Rastriya Banijya Bank"));
    }

    QStringList cells(int line, int from, int n) const { return r->list().lines.at(line).cells.mid(from, n); }

    std::unique_ptr<StaffBankReport> r;
};

QStringList texts(std::initializer_list<const char *> l)
{
    QStringList out;
    for (const char *s : l)
        out << QString::fromUtf8(s);
    return out;
}

} // namespace

// Ram's row by hand: PF and Ins count twice, 4000 and 400, and a twelfth of KoshAmt 12000 is 1000.
// Taxable is 30000 - 4000 - 400 - 1000 = 24600, SST is 1 % of that, 246, and the net is 24354.
TEST_P(StaffBankTest, TheWorkedRowAndTheTotalRow)
{
    addStaff({1, 1, QStringLiteral("Ram"), 1, QStringLiteral("AC2"), Unmarried, QStringLiteral(":yfoL"), 1, 12000});
    addStaff({2, 2, QStringLiteral("Sita"), 1, QStringLiteral("AC1"), QStringLiteral("ljjflxt"), QStringLiteral(":yfoL"),
              9, 0, 0, QStringLiteral("123")});
    // Bank 2 keeps this person off the list; the D2 salary below drops out by its date.
    addStaff({3, 1, QStringLiteral("Other bank"), 2});
    addSalary({1, 1, D1, 30000, 2000, 200});
    addSalary({2, 2, D1, 10000.005, 1000.333, 0});
    addSalary({3, 1, D1, 5000});
    addSalary({1, 1, D2, 99999});
    ASSERT_TRUE(r->show());
    ASSERT_EQ(r->list().lines.size(), 5);
    EXPECT_EQ(r->staffCount(), 2);
    // ordered by account number; Sita's post is unknown
    EXPECT_EQ(cells(0, 0, 8), texts({"0002", "1", "Sita", "tx", "AC1", "123", "PF1", "LF1"}));
    // Ram has no PAN; it is stored as NULL and listed as 0.
    EXPECT_EQ(cells(1, 0, 8), texts({"0001", "2", "Ram", "lzIfs", "AC2", "0", "PF1", "LF1"}));
    EXPECT_EQ(cells(1, 8, 8), texts({"30000.00", "4000.00", "400.00", "1000.00", "246.00", "24600.00", "0.00", "24354.00"}));
    // 10000.005 -> 10000.01 (rounded once), PF 2000.67 (2 x 1000.333), taxable 7999.34, SST 79.99
    EXPECT_EQ(cells(0, 8, 8), texts({"10000.01", "2000.67", "0.00", "0.00", "79.99", "7999.34", "0.00", "7919.35"}));
    EXPECT_EQ(r->list().lines.at(2).cells.at(0), QStringLiteral("========"));
    EXPECT_EQ(r->list().lines.at(3).cells.at(2), QStringLiteral("hDdf /sd"));
    // Each total is the sum of the cells above it, for the net 24354.00 + 7919.35 = 32273.35.
    EXPECT_EQ(cells(3, 8, 8), texts({"40000.01", "6000.67", "400.00", "1000.00", "325.99", "32599.34", "0.00", "32273.35"}));
    EXPECT_EQ(r->list().lines.at(4).cells.at(0), QStringLiteral("========"));
    EXPECT_DOUBLE_EQ(r->netTotal(), 32273.35);
    EXPECT_TRUE(r->letterEnabled());
}

// The social-security tax over the year and back: 1 % of 20000.50 x 12 / 5,
// for 5 months, is 200.005 exactly, which is 200.01.
TEST_P(StaffBankTest, TheSocialSecurityTaxOfAPeriodRoundsOnce)
{
    // The yearly tax is 480.012. Rounding it to 480.01 first would bring five months to 200.00,
    // one paisa short.
    addStaff({1, 1, QStringLiteral("Ram"), 1, QStringLiteral("AC1"), Unmarried});
    addSalary({1, 1, D1, 20000.50, 0, 0, 5});
    ASSERT_TRUE(r->show());
    EXPECT_EQ(cells(0, 8, 8),
              texts({"20000.50", "0.00", "0.00", "0.00", "200.01", "20000.50", "0.00", "19800.49"}));
}

// The expected taxes fit these yearly bands: nothing on the first 400000, 10 % on the next 100000,
// 20 % on the next 200000 and 30 % above. So 600000 gives 10000 + 20000 = 30000.
TEST_P(StaffBankTest, TaxModes)
{
    // 12 x 50000 = 600000 a year, single: 30000 a year, 2500 a month
    addStaff({1, 1, QStringLiteral("Ram"), 1, {}, Unmarried});
    addStaff({2, 1, QStringLiteral("Stopped"), 1, {}, Unmarried, QStringLiteral(":yfoL"), 1, 0, 0, {}, {}, {}, {}, 1});
    addSalary({1, 1, D1, 50000});
    // 100000 over two months is still 600000 a year, so its monthly-mode tax is 2 x 2500 = 5000.
    addSalary({1, 1, D1, 100000, 0, 0, 2}); // a second month count on the same date: a second row
    addSalary({1, 1, D2, 50000});
    addSalary({2, 1, D1, 50000});
    struct Case {
        TaxMode mode;
        QStringList taxes; // Ram's two rows, Stopped's row
    };
    // Annual: the whole year's 200000 is below the first band.
    exec(db(), "UPDATE SalaryProfile SET NTotal = 600000 WHERE Tdate = ?", {D2});
    // The stopped person still pays 2500 in monthly mode but nothing in annual mode.
    for (const Case &c : {Case{TaxMode::None, texts({"0.00", "0.00", "0.00"})},
                          Case{TaxMode::Monthly, texts({"2500.00", "5000.00", "2500.00"})},
                          // 50000 + 100000 + 600000 = 750000: 10000 + 40000 + 15000; withheld once
                          Case{TaxMode::Annual, texts({"65000.00", "0.00", "0.00"})}}) {
        SCOPED_TRACE(int(c.mode));
        r->taxMode = c.mode;
        ASSERT_TRUE(r->show());
        QStringList taxes;
        double nets = 0;
        for (const reports::ReportLine &l : r->list().lines)
            if (l.kind == reports::LineKind::Data) {
                taxes << l.cells.at(14);
                nets += l.cells.at(15).toDouble();
                // Compared in whole paisa to keep floating-point error out. Cell 13, the taxable
                // amount, is no deduction and is left out. The net can go negative: Ram's first
                // row in annual mode is 50000 - 500 - 65000 = -15500.
                EXPECT_EQ(reports::paisaOf(l.cells.at(15)),
                          reports::paisaOf(l.cells.at(8)) - reports::paisaOf(l.cells.at(9)) - reports::paisaOf(l.cells.at(10))
                              - reports::paisaOf(l.cells.at(11)) - reports::paisaOf(l.cells.at(12))
                              - reports::paisaOf(l.cells.at(14)));
            }
        EXPECT_EQ(taxes, c.taxes);
        EXPECT_DOUBLE_EQ(r->netTotal(), RoundPaisa(nets));
    }
    EXPECT_DOUBLE_EQ(CalcAnnualTax(db(), 1), 65000);
    EXPECT_DOUBLE_EQ(CalcAnnualTax(db(), 2), 0); // stopped
    EXPECT_DOUBLE_EQ(CalcAnnualTax(db(), 99), 0); // no salary rows
    // Ram is now retired and not stopped, and retirement alone brings his annual tax to 0.
    exec(db(), "UPDATE TeacherInfo SET Retire = 1, Stop = 0");
    EXPECT_DOUBLE_EQ(CalcAnnualTax(db(), 1), 0);
    // the exclusive ticks
    r->tickMonthly(true);
    r->tickAnnual(true);
    EXPECT_EQ(r->taxMode, TaxMode::Annual);
    r->tickMonthly(true);
    EXPECT_EQ(r->taxMode, TaxMode::Monthly);
    // Unticking annual while monthly is active must leave monthly in place.
    r->tickAnnual(false);
    EXPECT_EQ(r->taxMode, TaxMode::Monthly);
}

TEST_P(StaffBankTest, ErrorsStopTheList)
{
    addStaff({1, 1, QStringLiteral("A"), 1, QStringLiteral("AC1")});
    addStaff({2, 1, QStringLiteral("B"), 1, QStringLiteral("AC2")});
    addSalary({1, 1, D1, 1000});
    // A month count of 0 cannot be scaled to a year, so this row raises the error.
    addSalary({2, 1, D1, 1000, 0, 0, 0});
    try {
        (void)r->show();
        FAIL() << "no error";
    } catch (const AppError &e) {
        EXPECT_EQ(e.number(), 11);
    }
    EXPECT_EQ(r->list().lines.size(), 1); // the row before stays, no total rows
    exec(db(), "UPDATE SalaryProfile SET MC = 1");
    // TDS2LimitS is NULL, and a missing limit must raise an error rather than count as 0.
    exec(db(), "INSERT INTO TaxRate (SN, SST, TDS1, TDS2, TDS3, SSTLimitS, TDS1LimitS, TDS2LimitS, SSTLimitC, "
               "TDS1LimitC, TDS2LimitC) VALUES (1, 1, 10, 20, 30, 400000, 100000, NULL, 450000, 100000, 200000)");
    EXPECT_THROW(r->show(), AppError);
    // The same report object picks up the new rates on its next show(): SST is now 2 % of 1000.
    exec(db(), "UPDATE TaxRate SET TDS2LimitS = 200000, SST = 2");
    ASSERT_TRUE(r->show());
    EXPECT_EQ(r->list().lines.at(0).cells.at(12), QStringLiteral("20.00"));
}

TEST_P(StaffBankTest, EmptyDateRefusalsAndLetters)
{
    r->date.clear();
    EXPECT_FALSE(r->show());
    r->date = D1;
    r->bankId = 0;
    EXPECT_FALSE(r->show());
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("I:Select date from the list."),
                                    QStringLiteral("I:Select bank name from the list.")}));
    r->chooseBank(QStringLiteral("01 Rastriya Banijya Bank"));
    // A bank without staff is no error: the total row and its two rules still come, but the letter
    // stays disabled.
    ASSERT_TRUE(r->show());
    ASSERT_EQ(r->list().lines.size(), 3);
    EXPECT_EQ(r->list().lines.at(1).cells.at(15), QStringLiteral("0.00"));
    EXPECT_EQ(r->staffCount(), 0);
    EXPECT_FALSE(r->letterEnabled());
    const StaffBankReport::Paper p = r->previewPaper();
    ASSERT_EQ(p.records.rowCount(), 1); // the total row only
    EXPECT_EQ(p.records.value(0, QStringLiteral("Name")).toString(), QStringLiteral("hDdf /sd"));

    // letter bodies
    exec(db(), "INSERT INTO BLetters (LID, Remarks) VALUES (4, 'Custom body')");
    r->letterNo = QStringLiteral("4");
    EXPECT_EQ(r->letterBody(), QStringLiteral("Custom body"));
    // No letter 7 exists, so a fixed short text is returned, whereas an empty number gives the
    // standard body.
    r->letterNo = QStringLiteral("7");
    EXPECT_EQ(r->letterBody(), QStringLiteral("%}g"));
    r->letterNo = QString();
    EXPECT_EQ(r->letterBody(), StaffLetterBody);
}

// Thirds in pay and PF force rounding, so a total taken from unrounded values could drift from the
// sum of the printed rows.
TEST_P(StaffBankTest, AMillionAndThePrintedPapers)
{
    QTemporaryDir dir;
    capturePdfs(dir.path());
    for (int i = 1; i <= 40; ++i) {
        // Padding to three digits makes the text order of the accounts follow the numbers, AC002
        // before AC010.
        addStaff({i, 1, QStringLiteral("Staff%1").arg(i), 1, QStringLiteral("AC%1").arg(i, 3, 10, QLatin1Char('0'))});
        addSalary({i, 1, D1, 30000.0 + i / 3.0, 1000.0 / 3, 0});
    }
    r->taxMode = TaxMode::Monthly;
    r->cheque = QStringLiteral("CH-9");
    ASSERT_TRUE(r->show());
    EXPECT_GT(r->netTotal(), 1000000);
    // the total row prints the net with no separators; the letter with them
    const QString net = r->list().lines.at(r->list().lines.size() - 2).cells.at(15);
    EXPECT_FALSE(net.contains(QLatin1Char(',')));
    ASSERT_TRUE(r->preview(nullptr));
    ASSERT_TRUE(r->letter(nullptr));
    ASSERT_EQ(pdfs.size(), 2);
    QString text;
    // The list may run over several pages; the added line break lets a page's first row match at a
    // line start.
    for (int p = 1; p <= pdfPages(pdfs.at(0)); ++p)
        text += pdfText(pdfs.at(0), p) + QLatin1Char('\n');
    // Nothing may follow the net on the line, and the account must start with AC, so the total row
    // does not match.
    const QRegularExpression row(QStringLiteral("^\\s*(\\d+)\\s+Staff\\d+\\s+AC\\d+\\s+(\\d+\\.\\d\\d)\\s*$"),
                                 QRegularExpression::MultilineOption);
    qint64 sum = 0;
    int rows = 0;
    for (auto it = row.globalMatch(text); it.hasNext();) {
        sum += reports::paisaOf(it.next().captured(2));
        ++rows;
    }
    EXPECT_EQ(rows, 40);
    const QRegularExpressionMatch total =
        QRegularExpression(QStringLiteral("hDdf /sd\\s+(\\d+\\.\\d\\d)")).match(text);
    ASSERT_TRUE(total.hasMatch()) << qPrintable(text);
    EXPECT_EQ(reports::paisaOf(total.captured(1)), sum);
    EXPECT_TRUE(squeezed(text).contains(squeezed(AmountInWords(double(sum) / 100))));
    const QString letter = squeezed(pdfText(pdfs.at(1), 1));
    EXPECT_TRUE(letter.contains(QStringLiteral("1= r]s g+= M CH-9")));
    EXPECT_TRUE(letter.contains(QStringLiteral("2= hDdf /sd ?= M ") + FormatMoneyGrouped(double(sum) / 100)))
        << qPrintable(letter);
    EXPECT_TRUE(letter.contains(StaffLetterBody.simplified().left(30)));
}

HV_DB_TEST_SUITE(StaffBankTest);
