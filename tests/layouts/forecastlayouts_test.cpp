/*
 * Prints two wide landscape forms, DemandReport and AnnualR, to PDF and checks the text that comes
 * back. Each test fills the office context, builds a record set with fields F1, F2 and so on,
 * hands it to a ReportJob and sets the remaining captions on the job's layout before printing. The
 * first fits on one page; the second is made long enough to tell the first page from the last.
 */
#include "layouts/annualr.h"
#include "layouts/demandreport.h"

#include "frame/context.h"
#include "frame/kit/prompts.h"
#include "layouts/printing.h"
#include "pdf_util.h"

#include <gtest/gtest.h>

#include <QPrintPreviewDialog>
#include <QTemporaryDir>

using namespace hv::report;
using hv::test::pdfPages;
using hv::test::pdfPageSize;
using hv::test::pdfText;
using hv::test::printedLegacy;
using hv::test::squeezed;

namespace {

// Names count from 1, so numbered(3) gives F1, F2, F3. The count has to match the number of
// columns a full row fills in the layout under test.
QStringList numbered(int count)
{
    QStringList f;
    for (int i = 1; i <= count; ++i)
        f << QStringLiteral("F%1").arg(i);
    return f;
}

// The context is shared by the tests in this program, so it is reset first; otherwise values set
// by an earlier test could show up in this one's heading.
void officeContext()
{
    hv::resetContext();
    auto &office = hv::ctx().office;
    office.officeName = QStringLiteral("Zilla Shiksha Karyalaya");
    office.officeAddressLine = QStringLiteral("Pokhara, Kaski");
    office.fYearLabel = QStringLiteral("2080\u00F781");
}

} // namespace

TEST(ForecastLayouts, TheRequisitionPrintsItsRuledTableInLandscape)
{
    hv::ScriptedPrompter prompts;
    officeContext();
    RecordSet rs(numbered(19));
    // A heading row gives only its first two values and leaves the other 17 fields out; the text
    // still has to print beside a full row.
    rs.append({QString(), QStringLiteral("Remote school -AC1_")});
    QVariantList staff{QStringLiteral("2"), QStringLiteral("Ram Bahadur"), QStringLiteral("lzIfs"),
                       QStringLiteral(":yfoL"), QStringLiteral("2079/04/01")};
    // These 14 amounts follow the five staff values and fill all 19 fields. They are ready-made
    // text, yet consistent: 72.00 x 4 = 288.00, and 288.00 + 50.00 = 338.00.
    for (const char *a : {"50.00", "5.00", "55.00", "5.00", "2.00", "62.00", "4.00", "2.00", "4.00", "6.00", "72.00",
                          "288.00", "50.00", "338.00"})
        staff << QString::fromLatin1(a);
    rs.append(staff);
    hv::ReportJob job(hv::layouts::DemandReport(), rs);
    // Captions that vary by run are set on the job's own layout, after the job is built and before
    // the preview or PDF is made from it.
    job.layout().setCaption(QStringLiteral("LblCentre"), QStringLiteral(">L Pokhara, ;|f]ts]Gb|"));
    job.layout().setCaption(QStringLiteral("LblDate"), QStringLiteral("ldltM 2080\u00F704\u00F701"));
    EXPECT_EQ(job.printer().pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(job.makePreview()->windowTitle(), QStringLiteral("School Requisition Form"));

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("DemandReport.pdf"));
    ASSERT_EQ(job.savePdf(pdf), 1);
    // The printer setting was checked above; this measures the page in the finished file, which
    // must also be wider than it is high.
    const QSizeF size = pdfPageSize(pdf);
    EXPECT_GT(size.width(), size.height());
    const QString page = squeezed(pdfText(pdf, 1));
    // The column titles and the staff row are each matched as one long string, so a missing,
    // swapped or cut column fails the test even when each value is printed somewhere.
    for (const QString &t : {QStringLiteral("ljBfno cg\"bfg dfu kmf/d"), QStringLiteral(">L Pokhara, ;|f]ts]Gb|"),
                             QStringLiteral("ljBfnosf] gfd"), QStringLiteral("cf=j=M 2080\u00F781"),
                             QStringLiteral("ldltM 2080\u00F704\u00F701"), QStringLiteral("Remote school -AC1_"),
                             QStringLiteral("gfd tx k|sf/ ldlt tna u|]* hDdf ;=sf]if aLdf hDdf d=eQf k|ce "
                                            "b'=e= hDdf dfl;s rf}dfl;s kj{ vr{ hDdf"),
                             QStringLiteral("2 Ram Bahadur lzIfs :yfoL 2079/04/01 50.00 5.00 55.00 5.00 2.00 62.00 4.00 "
                                            "2.00 4.00 6.00 72.00 288.00 50.00 338.00")})
        EXPECT_TRUE(page.contains(printedLegacy(t))) << qPrintable(t) << "\n" << qPrintable(page);
}

TEST(ForecastLayouts, TheBudgetPrintsPageNumbersAndTheTwoFootnotes)
{
    hv::ScriptedPrompter prompts;
    officeContext();
    RecordSet rs(numbered(14));
    rs.append({QStringLiteral("\u00A9\u00A9"), QStringLiteral("k|f=lj= txM")});
    // Forty rows push the table past one page. Each fills the 14 fields, and the last amount is
    // the sum of the ten before it: 1200 + 120 + 120 + 48 + 48 + 96 + 48 + 0 + 100 - 109 = 1671.
    for (int i = 1; i <= 40; ++i)
        rs.append({QString::number(i), QStringLiteral("Post %1 -:yfoL_").arg(i), QStringLiteral("2"),
                   QStringLiteral("1200.00"), QStringLiteral("120.00"), QStringLiteral("120.00"), QStringLiteral("48.00"),
                   QStringLiteral("48.00"), QStringLiteral("96.00"), QStringLiteral("48.00"), QStringLiteral("0.00"),
                   QStringLiteral("100.00"), QStringLiteral("-109.00"), QStringLiteral("1671.00")});
    hv::ReportJob job(hv::layouts::AnnualR(), rs);
    job.layout().setCaption(QStringLiteral("LblSchool"), QStringLiteral(";+lIfKt jflif{s lzIfs tnj ljj/)F"));
    EXPECT_EQ(job.printer().pageLayout().orientation(), QPageLayout::Landscape);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("AnnualR.pdf"));
    const int pages = job.savePdf(pdf);
    ASSERT_EQ(pdfPages(pdf), pages);
    // The footnote checks need separate first and last pages; on a single page the absence and the
    // presence asked for below would contradict each other.
    ASSERT_GE(pages, 2);
    const QString first = squeezed(pdfText(pdf, 1));
    const QString last = squeezed(pdfText(pdf, pages));
    // The last entry takes the total from savePdf, so the printed "1 of" text is checked against
    // the real page count, whatever it is.
    for (const QString &t : {QStringLiteral("Zilla Shiksha Karyalaya"), QStringLiteral("cf=j=M 2080\u00F781"),
                             QStringLiteral(";+lIfKt jflif{s lzIfs tnj ljj/)F"),
                             QStringLiteral("lzIfs ljj/)F ;+Vof tna u|]* ;=sf]if aLdf k|=c=eQf dx+uL eQf "
                                            "b\"u{d eQf kf]zfs eQf kj{ vr{ Grade(+/-) hDdf /sd"),
                             QStringLiteral("\u00A9\u00A9 k|f=lj= txM"),
                             QStringLiteral("1 Post 1 -:yfoL_ 2 1200.00 120.00 120.00 48.00 48.00 96.00 48.00 0.00 "
                                            "100.00 -109.00 1671.00"),
                             QStringLiteral("k]h g+= 1 of %1").arg(pages)})
        EXPECT_TRUE(first.contains(printedLegacy(t))) << qPrintable(t) << "\n" << qPrintable(first);
    // Footnotes belong to the end of the report, so page 1 must not have them. They are compared
    // as plain text, without printedLegacy.
    EXPECT_FALSE(first.contains(QStringLiteral("* Grade (+)")));
    EXPECT_TRUE(last.contains(QStringLiteral(
        "* Grade (+) = (Grade+Grade x 10%) x 3 [Grade Effect in Salary & PF for next 3 months]")))
        << qPrintable(last);
    EXPECT_TRUE(last.contains(QStringLiteral(
        "* Grade (-) = (Grade + Grade x 10%) x 9 + Grade [Grade Effect in Salary, PF & Festival in 9 months back]")));
}
