/*
 * Checks how a print job gets its page orientation, office heading and emblem, and how it is
 * previewed and saved. The tests fill the shared program context, build a ReportJob from a layout
 * and records, look at the job's own layout and printer, then save a PDF and read it back. Order
 * matters: the heading is in the job's captions right after construction, so the context and the
 * settings have to be in place before a job is built. The Printing fixture answers the question
 * whether a printer exists itself, so its tests do not hang on the machine.
 */
#include "layouts/printing.h"

#include "frame/connections.h"
#include "frame/context.h"
#include "frame/fields.h"
#include "frame/pictures.h"
#include "frame/sql.h"
#include "layouts/biodata.h"
#include "layouts/profilesheet.h"
#include "layouts/staffing.h"
#include "support/dbtest.h"
#include "frame/kit/prompts.h"
#include "pdf_util.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QSet>
#include <QTemporaryDir>

using namespace hv::report;

namespace {

// The probe reads installed at the time of the call, so a test can switch the printer on after
// SetUp has run.
class Printing : public ::testing::Test {
protected:
    void SetUp() override
    {
        hv::resetContext();
        // The lambda holds this, so TearDown has to hand the former probe back before the fixture
        // is destroyed.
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

// The four heading captions start empty, so text found in them later was put there by the job. The
// detail field is bound to the column "Name", which names() supplies.
Layout headed(const QString &name)
{
    Layout l;
    l.name = name;
    // Four labels of 300 twips at 0, 300, 600 and 900 fill the section's 1200 exactly.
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

// The table and the set of names are both counted because a layout listed twice shows in the
// difference: 31 rows with one repeated name leave 30 in the set.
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
    // BankGist and BankGist1 differ by one character and in orientation, so a lookup has to match
    // the whole name.
    EXPECT_EQ(hv::layoutOrientation(QStringLiteral("BankGist1")), hv::PageOrientation::Landscape);
    EXPECT_EQ(hv::layoutOrientation(QStringLiteral("SalarySheet")), hv::PageOrientation::Landscape);
    EXPECT_EQ(hv::layoutOrientation(QStringLiteral("TalabAll")), hv::PageOrientation::Landscape);
    // Case counts too, and an unknown name gives an empty optional, not a default orientation.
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

// The context keeps 2 after landscape and 1 after portrait. Both calls use the same job, so the
// second also shows that an earlier landscape is undone.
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
    // The context holds just the year; the prefix in front of it is added when the job fills the
    // label.
    EXPECT_EQ(job.layout().item(QStringLiteral("LblFyear"))->caption, QStringLiteral("cf=j=M 2080\u00F781"));
    // One job raises the message once, although it sets both an orientation and a heading.
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Printer may not be installed.")});

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    EXPECT_EQ(job.savePdf(pdf), 1);
    const QSizeF size = hv::test::pdfPageSize(pdf);
    // 297 by 210 mm are 841.9 by 595.3 points; the tolerance of 1 covers the rounding.
    EXPECT_NEAR(size.width(), 842, 1); // A4 landscape
    EXPECT_NEAR(size.height(), 595, 1);
    const QString text = hv::test::squeezed(hv::test::pdfText(pdf, 1));
    EXPECT_TRUE(text.contains(QStringLiteral("District Education Office Address line 061-520000 cf=j=M 2080\u00F781 Name 1 Name 2 Name 3")))
        << qPrintable(text);

    // A name that the orientation table does not hold falls back on the layout's own landscape
    // flag.
    Layout own = headed(QStringLiteral("NotInTheTable"));
    own.landscape = true;
    EXPECT_EQ(hv::ReportJob(own).printer().pageLayout().orientation(), QPageLayout::Landscape);
}

// The letterheads' emblem is the office logo stored in the settings file; with none
// stored the space stays empty. Every layout's header picture takes it, a staff photo never.
class LetterheadEmblem : public hv::test::HomeTest {};

TEST_F(LetterheadEmblem, TheLayoutsPrintTheOfficeLogoOfTheSettings)
{
    hv::ScriptedPrompter quiet;
    // Builds a new job on each call, so a change in the settings shows in the next result. The
    // picture is returned by value because the item goes away with the job.
    const auto emblemOf = [](const Layout &l) {
        hv::ReportJob job(l);
        const Item *i = job.layout().item(QStringLiteral("Image1"));
        return i ? i->picture : QImage();
    };
    EXPECT_TRUE(emblemOf(hv::layouts::Disaster()).isNull()) << "no settings file: no emblem";

    QSqlDatabase config = hv::openConfig();
    hv::exec(config, "INSERT INTO Settings (CID, Name) VALUES (3, 'Office')");
    hv::ctx().server.currentCID = 3;
    // The office's row exists now and is the current one, but its logo is still empty: this must
    // end like the case without a settings file.
    EXPECT_TRUE(emblemOf(hv::layouts::Disaster()).isNull()) << "no logo stored";

    QImage logo(60, 45, QImage::Format_RGB32);
    logo.fill(QColor(200, 20, 20));
    hv::writePicture(config, hv::fld::Settings::Logo, hv::fld::Settings::CID, 3, hv::pictureToBytes(logo));
    for (const Layout &l : {hv::layouts::Disaster(), hv::layouts::ProfileSheet()}) {
        hv::ReportJob job(l);
        // The stored picture may come back in another pixel format, so it is converted to the
        // logo's before the comparison. That comparison is exact, so storing must not change a
        // pixel.
        EXPECT_EQ(emblemOf(l).convertToFormat(QImage::Format_RGB32), logo) << qPrintable(l.name);
        int logos = 0;
        for (Section *s : job.layout().sections())
            for (const Item &i : s->items)
                logos += i.officeLogo && !i.picture.isNull();
        EXPECT_GE(logos, 1) << qPrintable(l.name);
    }
    // The personal data sheet's photo is no emblem.
    hv::ReportJob biodata(hv::layouts::BioData());
    // The logo is still stored at this point, so a photo item taken for an emblem would show up
    // here.
    for (Section *s : biodata.layout().sections())
        for (const Item &i : s->items)
            if (i.kind == ItemKind::Picture && !i.officeLogo)
                EXPECT_TRUE(i.picture.isNull()) << qPrintable(i.name);

    // Drawn on the page: the PDF holds a picture where the emblem stands.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("emblem.pdf"));
    hv::ReportJob job(hv::layouts::Disaster());
    ASSERT_GE(job.savePdf(pdf), 1);
    // The temporary directory is deleted at the end of the test; the variable names a path for a
    // copy to look at. QFile::copy does not overwrite, so a file already there stays.
    if (const QByteArray keep = qgetenv("HALVOREN_KEEP_EMBLEM_PDF"); !keep.isEmpty())
        QFile::copy(pdf, QString::fromLocal8Bit(keep));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // An image's dictionary stands uncompressed in a PDF even when its pixels are packed, so a
    // plain byte search finds it.
    EXPECT_TRUE(f.readAll().contains("/Subtype /Image"));
    hv::ctx().server.currentCID = 0;
}

TEST_F(Printing, PreviewOpensWithoutAPrinter)
{
    // 120 records of 300 twips need 36,000, more than twice the height of an A4 page, so the
    // preview has several pages to count.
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
    // Preview and file come from the same job and have to break pages alike.
    EXPECT_EQ(widget->pageCount(), pages);
    // Asks for Error prompts alone, as the Info about the missing printer is expected here.
    EXPECT_TRUE(prompts.texts(hv::PromptKind::Error).isEmpty());
    preview->close();
}
