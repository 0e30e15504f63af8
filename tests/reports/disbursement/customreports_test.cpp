/*
 * Checks the custom disbursement reports, first as lists built by customReport() and then through
 * the printed preview and the options window. The fixture's five releases net 340 in total, and
 * the modes regroup the same rows by date, office, instalment or local level. The list tests
 * flatten each report line into one string joined by bars, so cell contents, padding, separators
 * and row order are compared together. The window test needs a report to be shown before a preview
 * has anything to print.
 */
#include "reports/releasetest.h"

#include "layouts/pdf_util.h"
#include "reports/disbursement/customreports.h"
#include "reports/disbursement/customreportswindow.h"
#include "reports/disbursement/texts.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

using namespace hv;
using namespace hv::disbursement;
using namespace hv::test;

namespace {

// Stands in front of a group's name in its heading row, which lets a test pick the heading rows
// out of a report.
const QString Marks = QStringLiteral("\u00A9\u00A9");

// Builds an expected separator row: one run of equals signs per column, with the lengths given in
// column order. The lengths differ between modes, so each test states its own.
QString runs(QList<int> lengths)
{
    QStringList out;
    for (int n : lengths)
        out << QString(n, QLatin1Char('='));
    return out.join(QLatin1Char('|'));
}

// Builds the expected subtotal label. The leading spaces are part of the cell, and their number
// depends on the mode: 26 in the date and school lists, 19 in the list of all offices.
QString sub(int pad)
{
    return QString(pad, QLatin1Char(' ')) + QStringLiteral("hDdfM");
}

// Holds the releases the report tests share, chosen so that one name covers two offices and one
// office nets to zero.
class CustomReportsTest : public ReleaseTest {
protected:
    void SetUp() override
    {
        ReleaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addHeadings(1);
        // Two offices of one name in two local levels.
        addOffice(1, QStringLiteral("Adarsha"), 1, 1);
        addOffice(2, QStringLiteral("Adarsha"), 2, 2);
        addOffice(3, QStringLiteral("Chandra"), 3, 1);
        // Adarsha in the first local level nets 100 - 10 = 90 here and 50 in the next release. The
        // other Adarsha nets 200.
        addRelease({1, 1, 1, D1, First, {100}, Primary, 10});
        addRelease({2, 2, 1, D2, Second, {50}});
        addRelease({3, 3, 2, D1, First, {200}});
        // Chandra nets 0: its advance takes its monthly and sundry releases.
        addRelease({4, 4, 3, D2, Monthly, {30}});
        // Chandra's two releases give 30 + 20 - 50 = 0, so the grand total is 90 + 50 + 200 + 0 =
        // 340.
        addRelease({5, 5, 3, D2, Sundry, {20}, Primary, 50});
    }

    // Runs one mode and returns its lines as text. The range defaults to D1 through D2, which
    // covers the fixture's releases, and the record count is written only when a pointer is given.
    QStringList report(CustomMode mode, const QString &choice = {}, const QString &search = {}, int *records = nullptr,
                       const QString &from = D1, const QString &to = D2)
    {
        const CustomOutcome out = customReport(db(), mode, {from, to, choice, search});
        if (records)
            *records = out.records;
        QStringList lines;
        for (const reports::ReportLine &l : out.list.lines)
            lines << l.cells.join(QLatin1Char('|'));
        return lines;
    }
};

} // namespace

TEST_P(CustomReportsTest, DateModeDoublesItsAmountsAndAnEmptyRangeGivesTheGrandTotalOnly)
{
    int records = -1;
    const QString sep = runs({10, 78, 27, 27});
    // Numbering restarts under each date. On D1 the banks give 200 + 90 = 290. On D2 Chandra's 0
    // falls into the same bank as Adarsha's 50, so that bank shows 50. The three bank rows are the
    // records; headings, subtotals and separators are not counted.
    EXPECT_EQ(report(CustomMode::Date, {}, {}, &records),
              (QStringList{QStringLiteral(" |") + Marks + QStringLiteral(" ") + D1 + QStringLiteral("| | "),
                           QStringLiteral("1|Nabil Bank|200.00|200.00"),
                           QStringLiteral("2|Rastriya Banijya Bank|90.00|90.00"),
                           QStringLiteral(" |") + sub(26) + QStringLiteral("|290.00|290.00"),
                           QStringLiteral(" |") + Marks + QStringLiteral(" ") + D2 + QStringLiteral("| | "),
                           QStringLiteral("1|Rastriya Banijya Bank|50.00|50.00"),
                           QStringLiteral(" |") + sub(26) + QStringLiteral("|50.00|50.00"), sep,
                           QStringLiteral(" | hDdf /sd ?=|340.00|340.00"), sep}));
    EXPECT_EQ(records, 3);
    EXPECT_EQ(customRecordCount(records), QStringLiteral("3 Record(s)"));

    // A single day without releases, used as both ends of the range. No group is written, but the
    // total row and its two separators remain.
    const QString none = QStringLiteral("2081\u00F706\u00F701");
    EXPECT_EQ(report(CustomMode::Date, {}, {}, &records, none, none),
              (QStringList{sep, QStringLiteral(" | hDdf /sd ?=|0.00|0.00"), sep}));
    EXPECT_EQ(records, 0);
}

TEST_P(CustomReportsTest, SchoolModeKeepsTwoOfficesOfOneNameApartAndSearchesByDateOrName)
{
    const QString sep = runs({10, 78, 25, 25});
    const QString adarsha = QStringLiteral(" |") + Marks + QStringLiteral(" Adarsha| | ");
    // Row amounts stand in the third column and subtotals in the fourth, while the grand total
    // fills both. The offices are grouped by identity and not by name, so 90 + 50 = 140 and 200
    // stay under separate headings with the same text.
    EXPECT_EQ(report(CustomMode::School),
              (QStringList{adarsha, QStringLiteral("1|") + D1 + QStringLiteral("|90.00| "),
                           QStringLiteral("2|") + D2 + QStringLiteral("|50.00| "),
                           QStringLiteral(" |") + sub(26) + QStringLiteral("| |140.00"), adarsha,
                           QStringLiteral("1|") + D1 + QStringLiteral("|200.00| "),
                           QStringLiteral(" |") + sub(26) + QStringLiteral("| |200.00"),
                           // Chandra nets 0: no subtotal.
                           QStringLiteral(" |") + Marks + QStringLiteral(" Chandra| | "),
                           QStringLiteral("1|") + D2 + QStringLiteral("|0.00| "), sep,
                           QStringLiteral(" | hDdf /sd ?=|340.00|340.00"), sep}));
    // An office chosen: the search is the start of the date.
    int records = 0;
    const QStringList byDate = report(CustomMode::School, QStringLiteral("Adarsha"), QStringLiteral("2081\u00F704"), &records);
    // The choice is a name, so it covers both Adarsha offices. Each has one row on D1, with 90 and
    // 200, and the row on D2 does not match the search.
    EXPECT_EQ(records, 2);
    EXPECT_EQ(byDate.at(1), QStringLiteral("1|") + D1 + QStringLiteral("|90.00| "));
    // None chosen ("===;a}==="): the search is the start of the name.
    report(CustomMode::School, AllLocalLevels, QStringLiteral("Ch"), &records);
    EXPECT_EQ(records, 1);
    // The percent sign is taken literally. As a wildcard it would have matched Chandra and given 1
    // record.
    report(CustomMode::School, {}, QStringLiteral("C%"), &records);
    EXPECT_EQ(records, 0);
}

TEST_P(CustomReportsTest, MonthlyReleasesOnlyWhenNoInstalmentIsChosen)
{
    const QStringList every = report(CustomMode::Nikasa);
    QStringList headings;
    for (const QString &l : every)
        if (l.contains(Marks))
            headings << l.mid(5).chopped(4);
    // Codes in descending order.
    EXPECT_EQ(headings, (QStringList{First, Monthly, Second, Sundry}));
    int records = 0;
    const QStringList first = report(CustomMode::Nikasa, First, {}, &records);
    // Both first instalments fall on D1 and come out as one record of 90 + 200 = 290.
    EXPECT_EQ(records, 1);
    EXPECT_EQ(first.last(), runs({10, 78, 25, 25}));
    EXPECT_EQ(first.at(first.size() - 2), QStringLiteral(" | hDdf /sd ?=|290.00|290.00"));
    EXPECT_FALSE(customInstalments().contains(Monthly));

    // By local level the grand total is grouped by thousands.
    addRelease({6, 6, 2, D2, Second, {1000}});
    const QStringList levels = report(CustomMode::Resource);
    EXPECT_EQ(levels.at(levels.size() - 2), QStringLiteral(" | hDdf /sd ?=|1,340.00|1,340.00"));
    EXPECT_EQ(levels.last(), runs({10, 78, 24, 24}));
}

TEST_P(CustomReportsTest, AllModeInstalmentColumnsAndPerGroupSubtotalsPrintedThroughOtherRepAll)
{
    const QString sep = runs({10, 55, 20, 20, 20, 20, 20});
    int records = 0;
    const QStringList all = report(CustomMode::All, {}, {}, &records);
    // Groups are local levels in name order, and here the marks stand in the first column.
    // Chandra's 30 and 20 share the fourth amount column, and its group ends without separator or
    // subtotal because the net is 0. In the total row 300 + 50 + 0 + 50 = 400, less deductions of
    // 10 + 50, gives 340.
    EXPECT_EQ(all, (QStringList{Marks + QStringLiteral("|Annapurna| | | | | "),
                                QStringLiteral("1|Adarsha|200.00|0.00|0.00|0.00|200.00"), sep,
                                QStringLiteral(" |") + sub(19) + QStringLiteral("|200.00|0.00|0.00|0.00|200.00"),
                                Marks + QStringLiteral("|Machhapuchchhre| | | | | "),
                                // The instalments exceed the net by the deductions.
                                QStringLiteral("1|Chandra|0.00|0.00|0.00|50.00|0.00"),
                                Marks + QStringLiteral("|Pokhara| | | | | "),
                                QStringLiteral("1|Adarsha|100.00|50.00|0.00|0.00|140.00"), sep,
                                QStringLiteral(" |") + sub(19) + QStringLiteral("|100.00|50.00|0.00|0.00|140.00"), sep,
                                QStringLiteral(" | hDdf /sd ?=|300.00|50.00|0.00|50.00|340.00"), sep}));
    EXPECT_EQ(records, 3);

    QTemporaryDir dir;
    capturePdfs(dir.path());
    // The report is built again because report() returns joined text, while the preview needs the
    // list itself.
    const CustomOutcome out = customReport(db(), CustomMode::All, {D1, D2, {}, {}});
    ASSERT_TRUE(previewCustom(out.list, CustomMode::All, D1, D2, nullptr));
    ASSERT_EQ(pdfs.size(), 1);
    EXPECT_EQ(orientations.at(0), QPageLayout::Portrait);
    const QString text = squeezed(pdfText(pdfs.at(0), 1));
    // The page text is compared after squeezing, so the expected parts have single spaces and no
    // trace of empty cells or padding.
    for (const QString &part :
         {QStringLiteral("Jilla Shiksha Karyalaya"), QStringLiteral("cf=j=M 2081\u00F782"), CustomTitleAll,
          QStringLiteral("ldltM ") + D1 + QStringLiteral(" b]lv ") + D2 + QStringLiteral(" ;Dd"),
          QStringLiteral("l;=g+= lgsf;f ljj/)F k|yd bf]>f] t]>f]"),
          QStringLiteral("1 Adarsha 200.00 0.00 0.00 0.00 200.00"), QStringLiteral("hDdfM 200.00 0.00 0.00 0.00 200.00"),
          QStringLiteral("1 Chandra 0.00 0.00 0.00 50.00 0.00"),
          QStringLiteral("hDdf /sd ?= 300.00 50.00 0.00 50.00 340.00")})
        EXPECT_TRUE(text.contains(part)) << qPrintable(part) << "\n" << qPrintable(text);
}

TEST_P(CustomReportsTest, WindowOptionsAndThePreviewThroughOtherRepo)
{
    QTemporaryDir dir;
    capturePdfs(dir.path());
    CustomReportsWindow w;
    EXPECT_EQ(w.TxtDate1->displayText(), D1);
    EXPECT_EQ(w.TxtDate2->displayText(), D2);
    EXPECT_TRUE(w.OpDate->isChecked());
    EXPECT_FALSE(w.TxtNikasa->isEnabled());

    // Preview of an empty list.
    w.preview();
    // Nothing has been shown yet, so the preview answers with a message. The count of one PDF
    // further down confirms that this call printed nothing.
    EXPECT_EQ(shown(), QStringList{QStringLiteral("I:Record not found.")});

    w.choose(w.OpBank);
    EXPECT_TRUE(w.TxtBank->isEnabled());
    // The two banks in use, followed by the entry that stands for all.
    EXPECT_EQ(w.TxtBank->count(), 3);
    EXPECT_EQ(w.TxtBank->itemText(2), AllLocalLevels);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Bank Wise Reports"));
    EXPECT_FALSE(w.CmdExport->isEnabled());
    // "Date" afterwards leaves the bank box enabled; its value is ignored.
    w.TxtBank->setCurrentIndex(0);
    w.choose(w.OpDate);
    EXPECT_TRUE(w.TxtBank->isEnabled());
    w.showReport();
    EXPECT_EQ(w.LblRecord->text(), QStringLiteral("3 Record(s)"));
    EXPECT_TRUE(w.cmdPrint->isEnabled());
    w.preview();
    ASSERT_EQ(pdfs.size(), 1);
    EXPECT_EQ(orientations.at(0), QPageLayout::Portrait);
    const QString text = squeezed(pdfText(pdfs.at(0), 1));
    for (const QString &part :
         {CustomTitleDate, QStringLiteral("l;=g+= ljj/)F /sd hDdf /sd"), QStringLiteral("1 Nabil Bank 200.00 200.00"),
          QStringLiteral("2 Rastriya Banijya Bank 90.00 90.00"), QStringLiteral("hDdfM 290.00 290.00"),
          QStringLiteral("hDdf /sd ?= 340.00 340.00")})
        EXPECT_TRUE(text.contains(part)) << qPrintable(part) << "\n" << qPrintable(text);

    w.choose(w.OpAll);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Date Wise Reports Only"));
    EXPECT_FALSE(w.TxtBank->isEnabled());
    EXPECT_TRUE(w.TxtAll->isEnabled());
    // Three local levels and one entry more.
    EXPECT_EQ(w.TxtResource->count(), 4);
}

HV_DB_TEST_SUITE(CustomReportsTest);
