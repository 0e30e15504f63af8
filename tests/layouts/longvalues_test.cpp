// Long office names and addresses in the printed requisition, the staff statement, the
// release letters and a bank list: every word prints, in the PDF's text.
#include "frame/context.h"
#include "frame/kit/prompts.h"
#include "layouts/bankreports.h"
#include "layouts/demandreport.h"
#include "layouts/nikasaletters.h"
#include "layouts/printing.h"
#include "layouts/rptstatement.h"
#include "pdf_util.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using namespace hv::report;
using hv::test::pdfPages;
using hv::test::pdfText;
using hv::test::squeezed;

namespace {

// Legacy codes of a long office name and address (no letter the font joins, so every
// code reads back from the PDF).
const QString LongOffice = QStringLiteral(">L hgtf pRr dfWolds ljBfno nj+u 3fn]n ufpFkflnsf j*f g+= ^");
const QString LongAddress = QStringLiteral("nj+u 3fn]n ufpFkflnsf j*f g+= ^ sf:sL u)*sL");

QStringList fieldList(const QString &prefix, int count)
{
    QStringList f;
    for (int i = 1; i <= count; ++i)
        f << prefix + QString::number(i);
    return f;
}

// Prints a job to PDF (kept under HV_KEEP_PDFS when set) and returns its pages' text.
QStringList printed(const hv::ReportJob &job, const QString &name)
{
    static QTemporaryDir dir;
    const QString keep = qEnvironmentVariable("HV_KEEP_PDFS");
    const QString pdf = QDir(keep.isEmpty() ? dir.path() : keep).filePath(name + QStringLiteral(".pdf"));
    const int pages = job.savePdf(pdf);
    EXPECT_EQ(pdfPages(pdf), pages);
    QStringList out;
    for (int p = 1; p <= pages; ++p)
        out << squeezed(pdfText(pdf, p));
    return out;
}

void expectEveryWord(const QString &text, const QString &value)
{
    for (const QString &word : value.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        EXPECT_TRUE(text.contains(word)) << qPrintable(word) << "\n" << qPrintable(text);
}

void officeContext()
{
    hv::resetContext();
    auto &office = hv::ctx().office;
    office.officeName = QStringLiteral("Zilla Shiksha Karyalaya");
    office.officeAddressLine = QStringLiteral("Pokhara, Kaski");
    office.fYearLabel = QStringLiteral("2080\u00F781");
}

} // namespace

// An office heading row of the requisition runs to several lines in its name column: the
// row grows, the account after the name prints, the staff row follows below it.
TEST(LongValues, TheRequisitionsOfficeHeadingGrowsItsRow)
{
    hv::ScriptedPrompter prompts;
    officeContext();
    RecordSet rs(fieldList(QStringLiteral("F"), 19));
    const QString heading = LongOffice + QStringLiteral(" -0101-55501_");
    rs.append({QString(), heading});
    QVariantList staff{QStringLiteral("2"), QStringLiteral("Ram Bahadur"), QStringLiteral("lzIfs"), QStringLiteral(":yfoL")};
    rs.append(staff);
    hv::ReportJob job(hv::layouts::DemandReport(), rs);
    const QStringList pages = printed(job, QStringLiteral("DemandReport"));
    ASSERT_EQ(pages.size(), 1);
    expectEveryWord(pages.at(0), heading);
    EXPECT_GT(pages.at(0).indexOf(QStringLiteral("Ram Bahadur")), pages.at(0).indexOf(QStringLiteral("-0101-55501_")));
}

// The statement with the office column: a three-word office name and a long one print whole.
TEST(LongValues, TheStatementsOfficeColumnGrowsItsRow)
{
    hv::ScriptedPrompter prompts;
    officeContext();
    RecordSet rs(fieldList(QStringLiteral("F"), 12));
    rs.append({QStringLiteral("1"), QStringLiteral("hgtf pRr dfWolds"), QStringLiteral("100.00")});
    rs.append({QStringLiteral("2"), LongOffice, QStringLiteral("200.00")});
    rs.append({QStringLiteral("3"), QStringLiteral("Last"), QStringLiteral("300.00")});
    hv::ReportJob job(hv::layouts::RptStatement(), rs);
    job.layout().setCaption(QStringLiteral("LblOffice"), LongOffice);
    job.layout().setCaption(QStringLiteral("Lbladdress"), LongAddress);
    job.layout().setCaption(QStringLiteral("LblSchool"), LongOffice);
    const QStringList pages = printed(job, QStringLiteral("RptStatement"));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages.at(0).contains(QStringLiteral("hgtf pRr dfWolds"))) << qPrintable(pages.at(0));
    expectEveryWord(pages.at(0), LongOffice);
    expectEveryWord(pages.at(0), LongAddress);
    EXPECT_GT(pages.at(0).indexOf(QStringLiteral("Last")), pages.at(0).lastIndexOf(QStringLiteral("^")));
}

// A release letter and a bank list with a long office name and address: nothing is cut.
TEST(LongValues, ReleaseLettersAndBankListsPrintLongNamesWhole)
{
    hv::ScriptedPrompter prompts;
    officeContext();
    RecordSet letters(hv::layouts::nikasaLetterFields());
    QVariantList page;
    for (const QString &f : letters.fields()) {
        if (f == QLatin1String("Name") || f == QLatin1String("Name1"))
            page << LongOffice;
        else if (f == QLatin1String("Remarks") || f == QLatin1String("Remarks1"))
            page << LongAddress + QLatin1Char(' ') + LongAddress + QLatin1Char(' ') + LongAddress;
        else if (f.startsWith(QLatin1String("AcNo")))
            page << QStringLiteral("vf=g+=M 12345678901234567");
        else
            page << QString();
    }
    letters.append(page);
    hv::ReportJob letter(hv::layouts::NikasaLetters(), letters);
    const QStringList lp = printed(letter, QStringLiteral("NikasaLetters"));
    ASSERT_EQ(lp.size(), 1);
    EXPECT_EQ(lp.at(0).count(QStringLiteral("12345678901234567")), 2);
    expectEveryWord(lp.at(0), LongOffice);
    expectEveryWord(lp.at(0), LongAddress);

    RecordSet bank({QStringLiteral("SN"), QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("AcNo"),
                    QStringLiteral("BCode"), QStringLiteral("Amount"), QStringLiteral("Remarks")});
    bank.append({1, 101, LongOffice, QStringLiteral("0101-55501"), QStringLiteral("B1"), QStringLiteral("1000.00"), QString()});
    bank.append({2, 102, QStringLiteral("Short"), QStringLiteral("ABC-9"), QStringLiteral("B2"), QStringLiteral("2.00"), QString()});
    hv::ReportJob list(hv::layouts::BankReportsNew(), bank);
    const QStringList bp = printed(list, QStringLiteral("BankReportsNew"));
    ASSERT_EQ(bp.size(), 1);
    expectEveryWord(bp.at(0), LongOffice);
    EXPECT_TRUE(bp.at(0).contains(QStringLiteral("0101-55501"))) << qPrintable(bp.at(0));
    EXPECT_TRUE(bp.at(0).contains(QStringLiteral("ABC-9")));
}
