#include "layouts/printing.h"

#include "frame/context.h"
#include "frame/kit/prompts.h"
#include "pdf_util.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QSet>
#include <QTemporaryDir>

using namespace hv::report;

namespace {

class Printing : public ::testing::Test {
protected:
    void SetUp() override
    {
        hv::resetContext();
        previous = hv::setPrinterProbe([this] { return installed; });
    }
    void TearDown() override
    {
        hv::setPrinterProbe(previous);
        hv::resetContext();
    }

    bool installed = false;
    std::function<bool()> previous;
    hv::ScriptedPrompter prompts;
};

Layout headed(const QString &name)
{
    Layout l;
    l.name = name;
    l.pageHeader = {QStringLiteral("Section2"),
                    1200,
                    {label(QStringLiteral("LblOffice"), 0, 0, 6000, 300, {}),
                     label(QStringLiteral("LblAddress"), 0, 300, 6000, 300, {}),
                     label(QStringLiteral("LblPhone"), 0, 600, 6000, 300, {}),
                     label(QStringLiteral("LblFyear"), 0, 900, 6000, 300, {})}};
    l.detail = {QStringLiteral("Section1"), 300, {field(QStringLiteral("Text1"), 0, 0, 4000, 300, QStringLiteral("Name"))}};
    return l;
}

RecordSet names(int n)
{
    RecordSet rs({QStringLiteral("Name")});
    for (int i = 1; i <= n; ++i)
        rs.append({QStringLiteral("Name %1").arg(i)});
    return rs;
}

} // namespace

TEST(LayoutOrientations, EveryLayoutOnceWithItsOrientation)
{
    const auto &table = hv::layoutOrientations();
    ASSERT_EQ(table.size(), 31u);
    QSet<QString> seen;
    int portrait = 0;
    for (const hv::LayoutOrientation &row : table) {
        seen.insert(row.layout);
        portrait += row.orientation == hv::PageOrientation::Portrait;
    }
    EXPECT_EQ(seen.size(), 31);
    EXPECT_EQ(portrait, 21);
    EXPECT_EQ(hv::layoutOrientation(QStringLiteral("FlatReports")), hv::PageOrientation::Portrait);
    EXPECT_EQ(hv::layoutOrientation(QStringLiteral("BankGist")), hv::PageOrientation::Portrait);
    EXPECT_EQ(hv::layoutOrientation(QStringLiteral("BankGist1")), hv::PageOrientation::Landscape);
    EXPECT_EQ(hv::layoutOrientation(QStringLiteral("SalarySheet")), hv::PageOrientation::Landscape);
    EXPECT_EQ(hv::layoutOrientation(QStringLiteral("TalabAll")), hv::PageOrientation::Landscape);
    EXPECT_FALSE(hv::layoutOrientation(QStringLiteral("salarysheet")).has_value());
}

TEST_F(Printing, WithoutAPrinterTheJobTurnsAndTheUserIsTold)
{
    QPrinter job;
    job.setOutputFormat(QPrinter::PdfFormat);
    hv::SetLandscape(job);
    EXPECT_EQ(job.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Printer may not be installed.")});
    EXPECT_EQ(prompts.shown().at(0).kind, hv::PromptKind::Info);
    EXPECT_EQ(hv::ctx().printOrientation, 0); // nothing was forced
}

TEST_F(Printing, WithAPrinterTheOrientationIsForcedAndRemembered)
{
    installed = true;
    QPrinter job;
    job.setOutputFormat(QPrinter::PdfFormat); // a job without a printer device: its mode is left alone
    hv::SetLandscape(job);
    EXPECT_EQ(hv::ctx().printOrientation, 2);
    hv::SetPortrait(job);
    EXPECT_EQ(hv::ctx().printOrientation, 1);
    EXPECT_EQ(job.pageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_TRUE(prompts.texts().isEmpty());
}

TEST_F(Printing, TheJobStartsWithItsOrientationAndTheOfficeHeading)
{
    hv::ctx().office.officeName = QStringLiteral("District Education Office");
    hv::ctx().office.officeAddressLine = QStringLiteral("Address line");
    hv::ctx().office.officePhone = QStringLiteral("061-520000");
    hv::ctx().office.fYearLabel = QStringLiteral("2080\u00F781");

    hv::ReportJob job(headed(QStringLiteral("SalarySheet")), names(3));
    EXPECT_EQ(job.printer().pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(job.layout().item(QStringLiteral("LblOffice"))->caption, QStringLiteral("District Education Office"));
    EXPECT_EQ(job.layout().item(QStringLiteral("LblAddress"))->caption, QStringLiteral("Address line"));
    EXPECT_EQ(job.layout().item(QStringLiteral("LblPhone"))->caption, QStringLiteral("061-520000"));
    EXPECT_EQ(job.layout().item(QStringLiteral("LblFyear"))->caption, QStringLiteral("cf=j=M 2080\u00F781"));
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Printer may not be installed.")});

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    EXPECT_EQ(job.savePdf(pdf), 1);
    const QSizeF size = hv::test::pdfPageSize(pdf);
    EXPECT_NEAR(size.width(), 842, 1); // A4 landscape
    EXPECT_NEAR(size.height(), 595, 1);
    const QString text = hv::test::squeezed(hv::test::pdfText(pdf, 1));
    EXPECT_TRUE(text.contains(QStringLiteral("District Education Office Address line 061-520000 cf=j=M 2080\u00F781 Name 1 Name 2 Name 3")))
        << qPrintable(text);

    Layout own = headed(QStringLiteral("NotInTheTable"));
    own.landscape = true;
    EXPECT_EQ(hv::ReportJob(own).printer().pageLayout().orientation(), QPageLayout::Landscape);
}

TEST_F(Printing, PreviewOpensWithoutAPrinter)
{
    hv::ReportJob job(headed(QStringLiteral("BioData")), names(120));
    EXPECT_EQ(job.printer().outputFormat(), QPrinter::PdfFormat);
    std::unique_ptr<QPrintPreviewDialog> preview = job.makePreview();
    preview->show();
    QCoreApplication::processEvents();
    auto *widget = preview->findChild<QPrintPreviewWidget *>();
    ASSERT_NE(widget, nullptr);
    widget->updatePreview();
    QTemporaryDir dir;
    const int pages = job.savePdf(dir.filePath(QStringLiteral("b.pdf")));
    EXPECT_GT(pages, 1);
    EXPECT_EQ(widget->pageCount(), pages);
    EXPECT_TRUE(prompts.texts(hv::PromptKind::Error).isEmpty());
    preview->close();
}
