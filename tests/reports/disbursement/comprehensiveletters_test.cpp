/*
 * Checks the letters that tell an office what it was released under each heading, less deductions.
 * ComprehensiveLetters reads the releases for the offices it is given; buildLetter writes one
 * office's lines to Temp2 in the scratch database and returns them as a record set for printing.
 * The single letter is captured as a PDF, while the print-all path goes through a print target
 * that the tests point at a file. The expected figures all grow from the releases booked in SetUp.
 */
#include "reports/releasetest.h"

#include "district/statementcounter.h"
#include "layouts/pdf_util.h"
#include "layouts/rptdisletters.h"
#include "reports/disbursement/comprehensiveletters.h"
#include "reports/disbursement/texts.h"

#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>

using namespace hv;
using namespace hv::disbursement;
using namespace hv::test;

namespace {

class ComprehensiveLettersTest : public ReleaseTest {
protected:
    void SetUp() override
    {
        ReleaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        scratch = openScratch();
        addHeadings(3);
        exec(db(), "INSERT INTO School (SID, RID, BID, Name, Address, AcNo, BNum, BCode, WardNo) "
                   "VALUES (1, 2, 1, 'Adarsha', 'Lwang Tole', '0101-55', 5001, 'B1', 3)");
        // Heading 1: first, second, sundry and monthly; the third's row holds no amount,
        // so its deduction does not count. Heading 2: second only. Heading 3: nets 0,
        // a deduction booked against it all the same.
        addRelease({1, 1, 1, D1, First, {1000, 0, 40}, Primary, 100, 0, 1});
        addRelease({2, 2, 1, D2, Second, {500, 300, -40}, Primary, 9, 20, 2});
        addRelease({3, 3, 1, D2, Sundry, {50, 0, 0}});
        addRelease({4, 4, 1, D2, Monthly, {25, 0, 0}, Primary, 5, 0, 1});
        addRelease({5, 5, 1, D2, Third, {0, 0, 0}, Primary, 7, 0, 1});
        // NULL, not 0, is what leaves the third instalment without an amount. Heading 3 has zeros
        // in its sundry and monthly rows, and the deduction of 4 booked there still counts.
        exec(db(), "UPDATE Master SET Exp1 = NULL WHERE SN = 5");
        // FldNo names the heading a deduction is booked against, so the 4 goes to heading 3
        // although this release pays heading 1.
        exec(db(), "UPDATE Master SET Beruju = 4, FldNo = 3 WHERE SN = 3");
    }

    void TearDown() override
    {
        // The print target outlives a test unless it is cleared, and later printing would go to
        // this test's file.
        reports::setPrintTarget({});
        // Qt warns when a connection is removed while a handle still refers to it, so the handle
        // is dropped before the base class cleans up.
        scratch = QSqlDatabase();
        ReleaseTest::TearDown();
    }

    // Temp2 as "SN|Exp|Ins1|Ins2|Ins3|Ins4|Ins5|Total" lines, in SN order.
    QStringList temp2() const
    {
        QStringList out;
        for (const QSqlRecord &r : rows(scratch, "SELECT SN, Exp, Ins1, Ins2, Ins3, Ins4, Ins5, Total FROM Temp2 "
                                                 "ORDER BY SN"))
            out << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                       .arg(intOr(r.value(0)))
                       .arg(textOr(r.value(1)))
                       .arg(doubleOr(r.value(2)))
                       .arg(doubleOr(r.value(3)))
                       .arg(doubleOr(r.value(4)))
                       .arg(doubleOr(r.value(5)))
                       .arg(doubleOr(r.value(6)))
                       .arg(doubleOr(r.value(7)));
        return out;
    }

    // "Print Letters All" prints into this PDF file in place of the printer.
    void printInto(const QString &path)
    {
        // The path is captured by value because the target is called later, after printInto has
        // returned.
        reports::setPrintTarget([path](QPrinter &printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
        });
    }

    QSqlDatabase scratch;
};

} // namespace

TEST_P(ComprehensiveLettersTest, LoadValueCountsTheDeductionsOfGroupsThatHoldAnAmount)
{
    const ComprehensiveLetters l(db(), {1});
    // loadValue takes the heading first and the office second, whereas kattiRs takes the office
    // first and the heading last. Mixing them up still compiles, as both are plain numbers.
    const LetterValues h1 = l.loadValue(1, 1);
    // The fourth figure joins sundry 50 and monthly 25. The net is 1000 + 500 + 75 - 105 = 1470.
    EXPECT_EQ(h1.ins, (std::array<double, 4>{1000, 500, 0, 75}));
    EXPECT_EQ(h1.deduction, 105); // 100 (first) + 5 (monthly); the third's 7 has no amount beside it
    EXPECT_EQ(h1.net(), 1470);
    const LetterValues h2 = l.loadValue(2, 1);
    EXPECT_EQ(h2.ins, (std::array<double, 4>{0, 300, 0, 0}));
    // Both deductions of the second release count: 9 + 20.
    EXPECT_EQ(h2.deduction, 29);
    const LetterValues h3 = l.loadValue(3, 1);
    EXPECT_EQ(h3.released(), 0);
    EXPECT_EQ(h3.deduction, 4);
    // kattiRs adds up deductions without looking at the amounts, so the third's 7 is included
    // here: 100 + 7.
    EXPECT_EQ(l.kattiRs(1, {First, Third}, 1), 107);
    EXPECT_EQ(l.kattiRs(1, {Sundry, Monthly}, 3), 4);
    // An office without releases, and one not in the register.
    EXPECT_EQ(l.loadValue(1, 9).released(), 0);
    EXPECT_EQ(l.office(9), nullptr);
}

TEST_P(ComprehensiveLettersTest, TheLetterWritesTemp2AndPrintsItsLinesAndSums)
{
    const ComprehensiveLetters l(db(), {1});
    const report::RecordSet lines = l.buildLetter(scratch, 1);
    // A heading netting 0 gets no line, its deduction with it; the closing row ends the table.
    EXPECT_EQ(temp2(), (QStringList{QStringLiteral("0||0|0|0|0|0|0"), QStringLiteral("1|H1|1000|500|0|75|105|1470"),
                                    QStringLiteral("2|H2|0|300|0|0|29|271")}));
    ASSERT_EQ(lines.rowCount(), 2);
    EXPECT_EQ(lines.value(0, QStringLiteral("SName")).toString(), QStringLiteral(">L Adarsha"));
    EXPECT_EQ(lines.value(0, QStringLiteral("SAddress")).toString(), QStringLiteral("Lwang Tole"));
    EXPECT_EQ(lines.value(0, QStringLiteral("CName")).toString(), QStringLiteral("3 g+= j*f sfof{no"));
    EXPECT_EQ(lines.value(0, QStringLiteral("CAddress")).toString(), QStringLiteral("Lwang"));
    EXPECT_EQ(lines.value(1, QStringLiteral("AcNo")).toString(), QStringLiteral("vf=g+=M 0101-55"));

    QTemporaryDir dir;
    // Capturing has to be set up before the letter is shown, since pdfs and orientations are
    // filled as it is produced.
    capturePdfs(dir.path());
    ASSERT_TRUE(showComprehensiveLetter(1, nullptr));
    ASSERT_EQ(pdfs.size(), 1);
    EXPECT_EQ(orientations.at(0), QPageLayout::Portrait);
    ASSERT_EQ(pdfPages(pdfs.at(0)), 1);
    // The text is squeezed so that the columns can be matched as words with single spaces. The
    // sums check the two lines together: 500 + 300 = 800, 105 + 29 = 134 and 1470 + 271 = 1741.
    const QString text = squeezed(pdfText(pdfs.at(0), 1));
    for (const QString &part :
         {QStringLiteral("Jilla Shiksha Karyalaya"), QStringLiteral("Pokhara, Kaski"), QStringLiteral(";Dks{ kmf]gM 061-520000"),
          QStringLiteral("cf=j=M 2081\u00F782"), QStringLiteral(">L Adarsha"), QStringLiteral("vf=g+=M 0101-55"),
          QStringLiteral("ljifoM jflif{s /sd lgsf;f ."), QStringLiteral("ldltM 2081\u00F705\u00F710"),
          QStringLiteral("pk/f]Qm ;DaGwdf To; ljBfnonfO{"), QStringLiteral("tk;Ln"),
          QStringLiteral("l;=g+= ljj/)F k|yd bf]>f] t]>f] dfl;s s\u00A7L hDdf /sd"),
          QStringLiteral("1 H1 1000.00 500.00 0.00 75.00 105.00 1470.00"),
          QStringLiteral("2 H2 0.00 300.00 0.00 0.00 29.00 271.00"),
          QStringLiteral("hDdf ?= 1000.00 800.00 0.00 75.00 134.00 1741.00"),
          QStringLiteral("af]wfy{M 3 g+= j*f sfof{no")})
        EXPECT_TRUE(text.contains(part)) << qPrintable(part) << "\n" << qPrintable(text);
    // The letter text wraps inside the page: its end is printed too.
    EXPECT_TRUE(text.contains(QStringLiteral("hfgsf/L u/fOG% ."))) << qPrintable(text);
    EXPECT_FALSE(text.contains(QStringLiteral("H3")));
}

TEST_P(ComprehensiveLettersTest, AnOfficeWithoutAccountOrWardAndAnOfficeNotSelected)
{
    // With no account number the letter prints === in its place, and with no ward it prints 0.
    addOffice(2, QStringLiteral("Bal Kalyan"), 1, 1, 0, QString());
    addRelease({6, 6, 2, D1, First, {10, 0, 0}});
    const ComprehensiveLetters l(db(), {2, 0});
    const report::RecordSet lines = l.buildLetter(scratch, 2);
    ASSERT_EQ(lines.rowCount(), 1);
    EXPECT_EQ(lines.value(0, QStringLiteral("AcNo")).toString(), QStringLiteral("vf=g+=M ==="));
    EXPECT_EQ(lines.value(0, QStringLiteral("CName")).toString(), QStringLiteral("0 g+= j*f sfof{no"));

    // No office selected: only the closing row is written, and nothing is shown.
    EXPECT_TRUE(l.buildLetter(scratch, 0).isEmpty());
    // Office 2's line from the call above is gone as well, so building a letter clears Temp2
    // before writing, even when there is nothing to write.
    EXPECT_EQ(temp2(), QStringList{QStringLiteral("0||0|0|0|0|0|0")});
    EXPECT_FALSE(showComprehensiveLetter(0, nullptr));
    EXPECT_EQ(shown(), QStringList{QStringLiteral("C:Record not found.")});
    EXPECT_EQ(temp2(), QStringList{QStringLiteral("0||0|0|0|0|0|0")});
}

TEST_P(ComprehensiveLettersTest, AScratchTableWithoutAcNoGetsTheColumnAndACompleteFirstLetter)
{
    // Temp2 is rebuilt without AcNo to stand for an older scratch table. buildLetter must add the
    // column before it writes, or the first letter would lack its account number.
    exec(scratch, "DROP TABLE Temp2");
    exec(scratch, "CREATE TABLE Temp2 (SN INTEGER, CName TEXT, CAddress TEXT, SName TEXT, SAddress TEXT, Exp TEXT, "
                  "Ins1 REAL, Ins2 REAL, Ins3 REAL, Ins4 REAL, Ins5 REAL, Total REAL)");
    EXPECT_FALSE(schema::columnNames(scratch, QStringLiteral("Temp2")).contains(QStringLiteral("AcNo"), Qt::CaseInsensitive));
    const ComprehensiveLetters l(db(), {1});
    const report::RecordSet lines = l.buildLetter(scratch, 1);
    EXPECT_TRUE(schema::columnNames(scratch, QStringLiteral("Temp2")).contains(QStringLiteral("AcNo"), Qt::CaseInsensitive));
    ASSERT_EQ(lines.rowCount(), 2);
    EXPECT_EQ(lines.value(0, QStringLiteral("AcNo")).toString(), QStringLiteral("vf=g+=M 0101-55"));
    EXPECT_EQ(temp2().size(), 3);
    // The second time the column is there already.
    QSqlDatabase s = scratch;
    // The return value tells whether a column was added, so false means it was found. s is a
    // second handle to the same connection, as copies of QSqlDatabase share it.
    EXPECT_FALSE(ensureLetterAccountColumn(s));
}

TEST_P(ComprehensiveLettersTest, PrintLettersAllPrintsOneLetterPerOfficeEachNumberedFromOne)
{
    addOffice(2, QStringLiteral("Bal Kalyan"));
    addOffice(3, QStringLiteral("Chandra Jyoti"));
    addRelease({6, 6, 2, D1, First, {10, 20, 0}});
    addRelease({7, 7, 3, D1, Monthly, {0, 0, 30.5}});
    addRelease({8, 8, 3, D2, Sundry, {0, 0, 2}});
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("all.pdf"));
    printInto(pdf);
    // The offices are given out of number order on purpose: the pages must follow the list, 3, 1,
    // 2. The result is the number of letters printed.
    EXPECT_EQ(printAllComprehensiveLetters({3, 1, 2}), 3);
    EXPECT_TRUE(shown().isEmpty()) << qPrintable(shown().join(QLatin1Char('\n')));
    // One letter a page, in the grid's order, each numbering its lines from 1.
    ASSERT_EQ(pdfPages(pdf), 3);
    const QString first = squeezed(pdfText(pdf, 1));
    const QString second = squeezed(pdfText(pdf, 2));
    const QString third = squeezed(pdfText(pdf, 3));
    // The fourth column holds sundry and monthly.
    EXPECT_TRUE(first.contains(QStringLiteral(">L Chandra Jyoti"))) << qPrintable(first);
    // The line is numbered 1 although its heading is the third, because headings without money
    // take no number. The amount is 30.5 + 2 = 32.50.
    EXPECT_TRUE(first.contains(QStringLiteral("1 H3 0.00 0.00 0.00 32.50 0.00 32.50"))) << qPrintable(first);
    EXPECT_TRUE(second.contains(QStringLiteral("1 H1 1000.00"))) << qPrintable(second);
    EXPECT_TRUE(second.contains(QStringLiteral("hDdf ?= 1000.00 800.00 0.00 75.00 134.00 1741.00"))) << qPrintable(second);
    EXPECT_TRUE(third.contains(QStringLiteral(">L Bal Kalyan")));
    EXPECT_TRUE(third.contains(QStringLiteral("1 H1 10.00 0.00 0.00 0.00 0.00 10.00"))) << qPrintable(third);
    EXPECT_TRUE(third.contains(QStringLiteral("2 H2 20.00 0.00 0.00 0.00 0.00 20.00"))) << qPrintable(third);
    EXPECT_TRUE(third.contains(QStringLiteral("hDdf ?= 30.00 0.00 0.00 0.00 0.00 30.00"))) << qPrintable(third);
    // Lines of the letter printed before must not run on into this one.
    EXPECT_FALSE(third.contains(QStringLiteral("Adarsha")));
    // Each letter carries the letterhead and its own date line.
    for (const QString &page : {first, second, third}) {
        EXPECT_TRUE(page.contains(QStringLiteral("Jilla Shiksha Karyalaya")));
        EXPECT_TRUE(page.contains(QStringLiteral("ldltM 2081\u00F705\u00F710")));
    }
    // Temp2 holds the last letter built.
    EXPECT_EQ(temp2().size(), 3);
}

TEST_P(ComprehensiveLettersTest, PrintLettersAllReadsTheReleasesInAFixedNumberOfQueries)
{
    for (int sid = 2; sid <= 9; ++sid) {
        addOffice(sid, QStringLiteral("Office %1").arg(sid));
        addRelease({sid * 10, sid, sid, D1, First, {1, 2, 3}, Primary, 1, 0, 2});
    }
    QTemporaryDir dir;
    printInto(dir.filePath(QStringLiteral("all.pdf")));
    // Created after the offices and releases are in, so that their inserts are not counted.
    district::SqliteStatementCounter counter(db());
    EXPECT_EQ(printAllComprehensiveLetters({1, 2, 3, 4, 5, 6, 7, 8, 9}), 9);
    // The headings, the offices, the release sums and the deductions.
    if (counter.available()) {
        // Nine letters cost the same four statements as one would, because the data is read for
        // all offices at once. A query inside the loop over offices would show up here.
        EXPECT_EQ(counter.count(), 4);
    }
}

TEST_P(ComprehensiveLettersTest, WithoutAPrinterPrintLettersAllSaysSoOnce)
{
    setPrinterProbe([] { return false; });
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("all.pdf"));
    printInto(pdf);
    // Two letters are asked for, yet the printer is checked once for the whole run: one message, a
    // result of 0 and no file.
    EXPECT_EQ(printAllComprehensiveLetters({1, 1}), 0);
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_EQ(shown(), QStringList{QStringLiteral("I:Printer may not be installed.")});
}

HV_DB_TEST_SUITE(ComprehensiveLettersTest);
