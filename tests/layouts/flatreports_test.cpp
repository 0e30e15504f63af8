/*
 * Prints a two-level office list to a real PDF and reads each page's text back. officeList builds
 * the records, ReportJob lays them out with FlatReports, and the office set in the shared context
 * supplies the page heading, so the test resets and fills the context before it builds the job.
 * Expected strings go through printedLegacy and page text through squeezed, so both sides are
 * compared in the same form.
 */
#include "layouts/flatreports.h"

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

// The print record set of the office list: per local level an empty record, a
// heading record, a rule record, then the offices numbered from 1.
RecordSet officeList(const QList<QPair<QString, int>> &levels)
{
    // Values in each append below are matched to these six names by position, so a new column
    // needs a value in every row.
    RecordSet rs({QStringLiteral("SN"), QStringLiteral("Name"), QStringLiteral("Address"), QStringLiteral("Bcode"),
                  QStringLiteral("AcNo"), QStringLiteral("Bank")});
    for (const auto &level : levels) {
        rs.appendEmpty();
        rs.append({QString(QChar(169)), level.first + QStringLiteral(", ;|f]ts]Gb|"), QStringLiteral(" "),
                   QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")});
        rs.append({QString(17, QLatin1Char('=')), QString(52, QLatin1Char('=')), QString(37, QLatin1Char('=')),
                   QString(26, QLatin1Char('=')), QString(25, QLatin1Char('=')), QString(20, QLatin1Char('='))});
        // Numbering restarts at 1 for each level, and only the first four letters of the level go
        // into the name: "Ward One" with i = 3 gives "Ward School 3" and account AC103.
        for (int i = 1; i <= level.second; ++i)
            rs.append({i, QStringLiteral("%1 School %2").arg(level.first.left(4)).arg(i), QStringLiteral("Addr%1").arg(i),
                       QStringLiteral("B%1").arg(i), QStringLiteral("AC%1").arg(100 + i), QStringLiteral("Kamal")});
    }
    return rs;
}

} // namespace

TEST(FlatReports, PrintsTheOfficeListWithItsHeadingAndPageNumbers)
{
    hv::ScriptedPrompter prompts;
    hv::resetContext();
    auto &office = hv::ctx().office;
    office.officeName = QStringLiteral("Zilla Shiksha Karyalaya");
    office.officeAddressLine = QStringLiteral("Pokhara, Kaski");
    office.officePhone = QStringLiteral("061-520000");
    office.fYearLabel = QStringLiteral("2080\u00F781");

    // Both levels shorten to "Ward", so rows 1 to 3 read alike under either heading. Row 45 occurs
    // only in the second level and is the last record, which lets it prove that the list prints to
    // its end.
    hv::ReportJob job(hv::layouts::FlatReports(), officeList({{QStringLiteral("Ward One"), 3}, {QStringLiteral("Ward Two"), 45}}));
    EXPECT_EQ(job.printer().pageLayout().orientation(), QPageLayout::Portrait);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("FlatReports.pdf"));
    const int pages = job.savePdf(pdf);
    ASSERT_EQ(pdfPages(pdf), pages);
    // 54 records of 288 twips under a 1560 page header on A4: two pages.
    ASSERT_EQ(pages, 2);

    const QString first = squeezed(pdfText(pdf, 1));
    const QString second = squeezed(pdfText(pdf, 2));
    // The office name, address, year and column titles must be on both pages, so the heading has
    // to repeat and not just open the report.
    for (const QString &page : {first, second}) {
        EXPECT_TRUE(page.contains(printedLegacy(QStringLiteral("Zilla Shiksha Karyalaya")))) << qPrintable(page);
        EXPECT_TRUE(page.contains(printedLegacy(QStringLiteral("Pokhara, Kaski"))));
        EXPECT_TRUE(page.contains(printedLegacy(QStringLiteral("kmf]gM"))));
        EXPECT_TRUE(page.contains(printedLegacy(QStringLiteral("cf=j=M 2080\u00F781"))));
        EXPECT_TRUE(page.contains(printedLegacy(QStringLiteral(";|f]ts]Gb|\u00F7ljBfnosf] gfd tx a}+ssf] gfd vftf g+= s}lkmot"))))
            << qPrintable(page);
        EXPECT_TRUE(page.contains(printedLegacy(QStringLiteral("l;=g+="))));
    }
    // Page 1 already states the total, so the page count must be known before the first page is
    // drawn.
    EXPECT_TRUE(first.contains(printedLegacy(QStringLiteral("1 of 2")))) << qPrintable(first);
    EXPECT_TRUE(second.contains(printedLegacy(QStringLiteral("2 of 2")))) << qPrintable(second);
    EXPECT_TRUE(first.contains(printedLegacy(QStringLiteral("\u00A9 Ward One, ;|f]ts]Gb|"))));
    EXPECT_TRUE(first.contains(printedLegacy(QStringLiteral("1 Ward School 1 Addr1 B1 AC101 Kamal"))));
    EXPECT_TRUE(second.contains(printedLegacy(QStringLiteral("45 Ward School 45 Addr45 B45 AC145 Kamal")))) << qPrintable(second);
}
