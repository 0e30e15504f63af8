/*
 * Prints the staffing and disaster layouts to PDF and compares the text of the pages with the rows
 * that went in. Each test fills records named by position, builds a ReportJob, sets the captions
 * that change from print to print and passes the job to the fixture's print, which returns one
 * squeezed text per page. Expected legacy text goes through printedLegacy first, because letters
 * joined to one glyph cannot be read back; the page text is compared as it was read.
 */
#include "layouts/staffing.h"

#include "frame/context.h"
#include "frame/kit/prompts.h"
#include "layouts/printing.h"
#include "pdf_util.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace hv::report;
using hv::test::pdfPages;
using hv::test::pdfText;
using hv::test::printedLegacy;
using hv::test::squeezed;

namespace {

// Names the columns "F1" to "Fn", so a record's values go to the layout by position.
QStringList fieldNames(int n)
{
    QStringList out;
    for (int i = 1; i <= n; ++i)
        out << QStringLiteral("F%1").arg(i);
    return out;
}

class StaffingLayouts : public ::testing::Test {
protected:
    void SetUp() override
    {
        hv::resetContext();
        // A reference into the shared context. It has to be filled before a job is built, since
        // the job takes the office heading over when it is constructed.
        auto &office = hv::ctx().office;
        office.officeName = QStringLiteral("Jilla Shiksha Karyalaya");
        office.officeAddressLine = QStringLiteral("Pokhara, Kaski");
        office.officePhone = QStringLiteral("061-520000");
        office.fYearLabel = QStringLiteral("2081\u00F782");
        // A fatal failure in SetUp keeps the test body from running, so no job tries to save into
        // a directory that does not exist.
        ASSERT_TRUE(dir.isValid());
    }

    // The PDF's pages, blanks squeezed.
    QStringList print(hv::ReportJob &job, const QString &name)
    {
        // Checked before saving, for each job that goes through here: the layouts printed by these
        // tests are all portrait.
        EXPECT_EQ(job.printer().pageLayout().orientation(), QPageLayout::Portrait);
        const QString pdf = dir.filePath(name + QStringLiteral(".pdf"));
        const int pages = job.savePdf(pdf);
        // The job's own count has to agree with pdfinfo's; the loop below relies on it to ask for
        // pages that exist.
        EXPECT_EQ(pdfPages(pdf), pages);
        QStringList out;
        for (int p = 1; p <= pages; ++p)
            out << squeezed(pdfText(pdf, p));
        return out;
    }

    hv::ScriptedPrompter prompts;
    QTemporaryDir dir;
};

} // namespace

TEST_F(StaffingLayouts, DarbandiRPrintsTheStrengthRowsUnderItsHeadingOnEveryPage)
{
    RecordSet rs(fieldNames(10));
    // A record with a single null value for ten columns: missing values must neither stop the
    // print nor shift the rows after it.
    rs.append({QString()});
    // A heading row with text in the first two columns; the single blanks in the others vanish
    // when the page text is squeezed.
    rs.append({QStringLiteral(";|f]ts]Gb|"), QStringLiteral("Pokhara"), " ", " ", " ", " ", " ", " ", " ", " "});
    for (int i = 1; i <= 70; ++i)
        rs.append({QString::number(i), QStringLiteral("Office %1").arg(i), QString::number(1000 + i), "1", "0", "2",
                   "0", "1", "0", "4"});
    // The totals are worked out here and not by the layout: 70 offices with 1, 0, 2, 0, 1, 0 and 4
    // give 70, 0, 140, 0, 70, 0 and 280.
    rs.append({" ", QStringLiteral("hDdfM"), " ", "70", "0", "140", "0", "70", "0", "280"});

    hv::ReportJob job(hv::layouts::DarbandiR(), rs);
    job.layout().setCaption(QStringLiteral("LblDate"), QStringLiteral("ldltM 2081\u00F705\u00F710"));
    const QStringList pages = print(job, QStringLiteral("DarbandiR"));
    ASSERT_EQ(pages.size(), 2);
    // The letterhead, title, date and column headings belong to each page, not just to the first.
    for (const QString &page : pages) {
        EXPECT_TRUE(page.contains(printedLegacy(QStringLiteral("Jilla Shiksha Karyalaya")))) << qPrintable(page);
        EXPECT_TRUE(page.contains(printedLegacy(QStringLiteral("Pokhara, Kaski"))));
        EXPECT_TRUE(page.contains(printedLegacy(QStringLiteral("lzIfs b/aGbL ljj/)F"))));
        EXPECT_TRUE(page.contains(printedLegacy(QStringLiteral("cf=j=M 2081\u00F782"))));
        EXPECT_TRUE(page.contains(printedLegacy(QStringLiteral("ldltM 2081\u00F705\u00F710"))));
        // printedLegacy turns the joined pairs into gaps, so the expected text starts with "=;+=
        // f]ts]G" here, without "qm", ";|" and "b|".
        EXPECT_TRUE(page.contains(printedLegacy(QStringLiteral("qm=;+= ;|f]ts]Gb|\u00F7ljBfnosf] gfd vftf g+= k|f=lj= lgdflj df=lj="))))
            << qPrintable(page);
    }
    EXPECT_TRUE(pages.at(0).contains(printedLegacy(QStringLiteral("1 of 2"))));
    EXPECT_TRUE(pages.at(1).contains(printedLegacy(QStringLiteral("2 of 2"))));
    EXPECT_TRUE(pages.at(0).contains(printedLegacy(QStringLiteral(";|f]ts]Gb| Pokhara")))) << qPrintable(pages.at(0));
    const qsizetype first = pages.at(0).indexOf(QStringLiteral("1 Office 1 1001 1 0 2 0 1 0 4"));
    const qsizetype second = pages.at(0).indexOf(QStringLiteral("2 Office 2 1002 1 0 2 0 1 0 4"));
    EXPECT_GE(first, 0);
    // Checks the order, and also that the second row is there: a missing one gives -1, which is
    // not greater than first.
    EXPECT_GT(second, first);
    // The last office and the totals have to come on page 2, which shows that the rows go on after
    // the break.
    EXPECT_TRUE(pages.at(1).contains(printedLegacy(QStringLiteral("70 Office 70 1070 1 0 2 0 1 0 4"))));
    EXPECT_TRUE(pages.at(1).contains(printedLegacy(QStringLiteral("hDdfM 70 0 140 0 70 0 280"))));
}

TEST_F(StaffingLayouts, StatusLayoutsCarryThePickedStatusesInTheirTitle)
{
    const QString title = QStringLiteral("lzIfs b/aGbL ljj/)F -:yfoL,/fxt_");
    RecordSet details(fieldNames(5));
    details.append({"1", "Ram Thapa", "Adarsha", "PT1", ":yfoL"});
    // The empty fourth value leaves no mark in the squeezed text: "Bhanu" is followed directly by
    // the status.
    details.append({"2", "Sita Gurung", "Bhanu", "", "/fxt"});
    hv::ReportJob d(hv::layouts::DarbandiStatusR(), details);
    // The picked statuses reach the page through this caption, so it has to be set after the job
    // is built and before it is printed.
    d.layout().setCaption(QStringLiteral("LblStatus"), title);
    d.layout().setCaption(QStringLiteral("LblDate"), QStringLiteral("ldltM 2081\u00F705\u00F710"));
    const QStringList dp = print(d, QStringLiteral("DarbandiStatusR"));
    ASSERT_EQ(dp.size(), 1);
    EXPECT_TRUE(dp.at(0).contains(printedLegacy(title))) << qPrintable(dp.at(0));
    EXPECT_TRUE(dp.at(0).contains(printedLegacy(QStringLiteral("qm=;+= lzIfssf] gfd ljBfnosf] gfd kb\u00F7tx k|sf/"))));
    EXPECT_TRUE(dp.at(0).contains(printedLegacy(QStringLiteral("1 Ram Thapa Adarsha PT1 :yfoL 2 Sita Gurung Bhanu /fxt"))));
    EXPECT_TRUE(dp.at(0).contains(printedLegacy(QStringLiteral("Jilla Shiksha Karyalaya"))));
    EXPECT_TRUE(dp.at(0).contains(printedLegacy(QStringLiteral("1 of 1"))));

    RecordSet counts(fieldNames(4));
    counts.append({" ", "Pokhara", " ", " "});
    counts.append({"1", "Adarsha", "4", ":yfoL,/fxt"});
    // The run of blanks inside the value shrinks to one when the page is squeezed, so the text
    // expected below is "hDdfM 1 j^f 4 hgf".
    counts.append({" ", QStringLiteral("hDdfM                1 j^f"), "4 hgf", " "});
    hv::ReportJob c(hv::layouts::DarbandiCount(), counts);
    c.layout().setCaption(QStringLiteral("LblStatus"), title);
    const QStringList cp = print(c, QStringLiteral("DarbandiCount"));
    ASSERT_EQ(cp.size(), 1);
    EXPECT_TRUE(cp.at(0).contains(printedLegacy(title)));
    EXPECT_TRUE(cp.at(0).contains(printedLegacy(QStringLiteral("qm=;+= ;|f]ts]Gb|\u00F7ljBfnosf] gfd lzIfs ;+Vof k|sf/"))));
    EXPECT_TRUE(cp.at(0).contains(printedLegacy(QStringLiteral("Pokhara 1 Adarsha 4 :yfoL,/fxt hDdfM 1 j^f 4 hgf"))))
        << qPrintable(cp.at(0));
}

TEST_F(StaffingLayouts, DisasterEndsWithItsFooterAfterTheLastRow)
{
    RecordSet rs(fieldNames(7));
    for (int i = 1; i <= 60; ++i)
        rs.append({QString::number(i), QStringLiteral("Office %1").arg(i), "B1", QString::number(100 + i),
                   QStringLiteral("dflj\u00F7lgdflj tkm{"), "345.00", "34.00"});
    // The total row is part of the records: 60 times 345.00 is 20700.00 and 60 times 34.00 is
    // 2040.00.
    rs.append({" ", QStringLiteral("hDdf /sd"), " ", " ", " ", "20700.00", "2040.00"});
    hv::ReportJob job(hv::layouts::Disaster(), rs);
    EXPECT_EQ(job.layout().bottomMargin, 800);
    job.layout().setCaption(QStringLiteral("LblDate"), QStringLiteral("ldltM 2081\u00F705\u00F710"));
    const QStringList pages = print(job, QStringLiteral("Disaster"));
    // The exact number of pages is left open, so the page label below is built from the size of
    // the list.
    ASSERT_GE(pages.size(), 2);
    for (const QString &page : pages) {
        EXPECT_TRUE(page.contains(printedLegacy(QStringLiteral("lzIfsx?sf] tkm{af^ e'sDk lkl*t /fxt ljj/)f")))) << qPrintable(page);
        EXPECT_TRUE(page.contains(printedLegacy(QStringLiteral("kmf]gM 061-520000"))));
        EXPECT_TRUE(page.contains(printedLegacy(QStringLiteral("k|ltzt"))));
        EXPECT_TRUE(page.contains(printedLegacy(
            QStringLiteral("l;=g+= ljBfno\u00F7lzIfssf] gfd vftf g+= lx;fa g+= tx\u00F7>])fL tnjdfg s\u00A7L /sd"))));
    }
    EXPECT_TRUE(pages.first().contains(printedLegacy(QStringLiteral("1 Office 1 B1 101 dflj\u00F7lgdflj tkm{ 345.00 34.00"))));
    EXPECT_TRUE(pages.first().contains(QStringLiteral("1 of %1").arg(pages.size())));
    // The closing line must be missing on the first page and stand right after the totals on the
    // last, so it belongs to the end of the report and not to each page.
    EXPECT_FALSE(pages.first().contains(printedLegacy(QStringLiteral("========================="))));
    EXPECT_TRUE(pages.last().contains(printedLegacy(QStringLiteral("hDdf /sd 20700.00 2040.00 ========================="))))
        << qPrintable(pages.last());
}
