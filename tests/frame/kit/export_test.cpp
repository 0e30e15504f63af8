/*
 * Checks how grids and lists become tab-separated text, a workbook and an HTML page. The first
 * tests compare the text alone. The fixture tests run whole exports: the text goes to the
 * clipboard, a hint tells the user to paste, and a workbook without cells is written and opened.
 * The fixture replaces the message boxes and the opener, so shown texts and opened files are
 * recorded, and a small zip reader looks inside the workbook.
 */
#include "frame/kit/export.h"

#include "frame/context.h"
#include "frame/kit/prompts.h"
#include "frame/paths.h"
#include "support/dbtest.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardItemModel>
#include <QTableView>
#include <QtEndian>

#include <zlib.h>

namespace {

hv::OfficeIdentity office()
{
    hv::OfficeIdentity o;
    o.officeName = QStringLiteral("Office");
    o.districtName = QStringLiteral("District");
    // The ampersand is there for the HTML test, where it must come out escaped.
    o.officeAddressLine = QStringLiteral("Address & Co");
    o.fYearLabel = QStringLiteral("2080\u00F781");
    return o;
}

// The third line repeats the year label from office(), so the two must be changed together. Each
// heading line ends in CR LF, while the last grid row does not.
const QString Head = QStringLiteral("Office\r\nDistrict\r\ncf=j= 2080\u00F781 sf] tnaL k|ltj]bg\r\n");

// One member of a zip archive (stored or deflated), or an empty array.
QByteArray zipMember(const QByteArray &zip, const QByteArray &name)
{
    // Zip stores its numbers in little-endian order and without alignment; qFromLittleEndian can
    // read them from any address. The offsets found are used as they are, so the archive has to be
    // complete.
    const auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(zip.constData() + at); };
    const auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(zip.constData() + at); };
    // The end record is the last one in a zip archive, so the search runs from the back.
    const qsizetype end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0)
        return {};
    // Offset 16 of the end record gives the start of the central directory, and offset 10 the
    // number of its entries.
    qsizetype at = u32(end + 16);
    for (int i = 0, n = u16(end + 10); i < n; ++i) {
        const quint16 method = u16(at + 10);
        // The sizes are taken from the central directory, because a streaming writer may leave
        // them at 0 in the local header.
        const quint32 packed = u32(at + 20), size = u32(at + 24);
        const quint16 nameLen = u16(at + 28), extraLen = u16(at + 30), commentLen = u16(at + 32);
        const quint32 local = u32(at + 42);
        if (zip.mid(at + 46, nameLen) == name) {
            // The data follow the local header: 30 fixed bytes, the name and the extra field. Both
            // lengths are read from the local header, since its extra field may differ in length
            // from the central one.
            const qsizetype data = local + 30 + u16(local + 26) + u16(local + 28);
            // Method 0 means stored, so the bytes are returned as they are. Any other method is
            // treated as deflate.
            if (method == 0)
                return zip.mid(data, size);
            QByteArray out(size, '\0');
            z_stream s{};
            // A negative window size makes zlib expect raw deflate data without its own header and
            // checksum, which is the form used inside a zip.
            inflateInit2(&s, -MAX_WBITS);
            s.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zip.constData() + data));
            s.avail_in = packed;
            s.next_out = reinterpret_cast<Bytef *>(out.data());
            s.avail_out = size;
            // The output buffer already has the full unpacked size, so a single call with Z_FINISH
            // is enough.
            inflate(&s, Z_FINISH);
            inflateEnd(&s);
            return out;
        }
        // An entry has 46 fixed bytes and three fields of variable length. All of them must be
        // added to land on the next entry.
        at += 46 + nameLen + extraLen + commentLen;
    }
    return {};
}

} // namespace

TEST(GridExport, HeadingLinesHiddenColumnsAndMergedHeadings)
{
    hv::GridData grid;
    // Row 0 holds the headings. The two A columns become neighbours only once the hidden id column
    // is left out, and then the second A is written as an empty cell.
    grid.rows = {{QStringLiteral("A"), QStringLiteral("id"), QStringLiteral("A"), QStringLiteral("B")},
                 {QStringLiteral("A"), QStringLiteral("7"), QStringLiteral("A"), QStringLiteral("B")},
                 {QString(), QStringLiteral("8"), QStringLiteral("x"), QString()}};
    grid.hidden = {false, true, false, false};

    EXPECT_EQ(hv::gridExportText(grid, office()),
              Head + QStringLiteral("A\t\tB\r\n" // the heading across two columns once; the hidden id skipped
                                    "A\tA\tB\r\n" // a data row keeps equal neighbours
                                    "\tx\t"));    // an empty first cell still leads
}

TEST(GridExport, EmptyGridAndShortRows)
{
    hv::GridData grid;
    EXPECT_EQ(hv::gridExportText(grid, office()), Head);

    // The one-cell row is filled up to the three columns of the first row, which gives "1" and two
    // tabs. The hidden list stays empty, and then no column is left out.
    grid.rows = {{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, {QStringLiteral("1")}};
    EXPECT_EQ(hv::gridExportText(grid, office()), Head + QStringLiteral("a\tb\tc\r\n1\t\t"));
}

TEST(GridExport, ReadsATableViewAsShown)
{
    QStandardItemModel model(2, 3);
    model.setHorizontalHeaderLabels({QStringLiteral("SID"), QStringLiteral("Name"), QStringLiteral("Amount")});
    model.setItem(0, 0, new QStandardItem(QStringLiteral("1")));
    model.setItem(0, 1, new QStandardItem(QStringLiteral("Ram")));
    model.setItem(0, 2, new QStandardItem(QStringLiteral("10.00")));
    model.setItem(1, 1, new QStandardItem(QStringLiteral("Sita")));
    QTableView view;
    view.setModel(&model);
    view.setColumnHidden(0, true);

    // The header labels become the first row, and the hidden SID column is left out. The last
    // Amount was never set and comes out empty, so the text ends in a tab.
    const hv::GridData grid = hv::GridData::fromView(&view);
    EXPECT_EQ(hv::gridExportText(grid, office()), Head + QStringLiteral("Name\tAmount\r\nRam\t10.00\r\nSita\t"));
}

TEST(ListExport, HeadCaptionsAndRows)
{
    const QStringList captions{QStringLiteral("sf]*"), QStringLiteral(";|f]t s]Gb|"), QStringLiteral("&]ufgf")};
    hv::ListData list{captions, {}};
    // An empty list: the three head lines, each ended by CR LF.
    EXPECT_EQ(hv::listExportText(list, office()),
              QStringLiteral("Office\r\nDistrict\r\nsf]*\t;|f]t s]Gb|\t&]ufgf\r\n"));

    list.rows = {{QStringLiteral("1"), QStringLiteral("Ka"), QStringLiteral("X")},
                 {QStringLiteral("2"), QString(), QStringLiteral("Y")}};
    // With rows present, CR LF stands between the lines but not after the last one. The empty
    // middle cell keeps its place as two tabs in a row.
    EXPECT_EQ(hv::listExportText(list, office()),
              QStringLiteral("Office\r\nDistrict\r\nsf]*\t;|f]t s]Gb|\t&]ufgf\r\n1\tKa\tX\r\n2\t\tY"));

    // Windows that add heading lines of their own.
    EXPECT_EQ(hv::listExportText({QStringLiteral("O"), QStringLiteral("D"), QStringLiteral("H")}, {QStringLiteral("c")},
                                 {{QStringLiteral("v")}}),
              QStringLiteral("O\r\nD\r\nH\r\nc\r\nv"));
}

// The prompter and the opener are replaced for the whole process, so TearDown must put both back
// even though the fixture object is about to go.
class ExportToSheet : public hv::test::HomeTest {
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        script.emplace();
        ctx().office = office();
        // The opener notes the request and answers with openerWorks. It captures this fixture, so
        // it must not stay installed after the test.
        previous = hv::setUrlOpener([this](const QUrl &url) {
            opened << url;
            return openerWorks;
        });
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the opener, then the prompter, then the base
        // fixture.
        hv::setUrlOpener(previous);
        script.reset();
        HomeTest::TearDown();
    }
    static hv::WorkingContext &ctx() { return hv::ctx(); }

    // Being optional, the prompter can be created after the base SetUp and removed before the base
    // TearDown.
    std::optional<hv::ScriptedPrompter> script; // installed over the fixture's own
    hv::ScriptedPrompter &shown() { return *script; }
    hv::UrlOpener previous;
    QList<QUrl> opened;
    // Set to false, it plays a system that has no program to open the file.
    bool openerWorks = true;
};

TEST_F(ExportToSheet, ClipboardThenAnEmptyWorkbookInTheLegacyFont)
{
    hv::CopyListToExcel({{QStringLiteral("c1"), QStringLiteral("c2")}, {{QStringLiteral("1"), QStringLiteral("a")}}});

    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Office\r\nDistrict\r\nc1\tc2\r\n1\ta"));
    EXPECT_EQ(shown().texts(), QStringList{QStringLiteral("Press [CTRL+V] key to paste the data.")});
    EXPECT_EQ(shown().shown().at(0).kind, hv::PromptKind::Info);
    ASSERT_EQ(opened.size(), 1);

    const QString path = opened.at(0).toLocalFile();
    EXPECT_TRUE(path.startsWith(QDir(hv::dataFolder()).filePath(QStringLiteral("Temp")) + QLatin1Char('/'))) << qPrintable(path);
    EXPECT_TRUE(path.endsWith(QStringLiteral(".xlsx")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray zip = file.readAll();
    EXPECT_TRUE(zipMember(zip, "xl/styles.xml").contains("FONTASY_HIMALI_TT"));
    const QByteArray sheet = zipMember(zip, "xl/worksheets/sheet1.xml");
    // Columns 1 to 16384 are the full width of an xlsx sheet, so column formatting can be in place
    // before any cell exists.
    EXPECT_TRUE(sheet.contains("<col min=\"1\" max=\"16384\"")) << sheet.constData();
    // The blank after the c matters: without it the search would also match the column element
    // found above.
    EXPECT_FALSE(sheet.contains("<c ")); // no cell written: an empty sheet

    // A second export makes another workbook.
    hv::CopyGridToExcel({});
    // An empty grid is exported like any other, so the opener has now been called twice.
    ASSERT_EQ(opened.size(), 2);
    // The names must differ even when exports follow each other at once, so that the earlier
    // workbook, perhaps still open, is not overwritten.
    EXPECT_NE(opened.at(0), opened.at(1));
}

TEST_F(ExportToSheet, WithoutASpreadsheetProgramTheTextAndHintStillStand)
{
    openerWorks = false;
    hv::GridData grid;
    grid.rows = {{QStringLiteral("h")}, {QStringLiteral("v")}};
    hv::CopyGridToExcel(grid);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), Head + QStringLiteral("h\r\nv"));
    EXPECT_EQ(shown().texts(), QStringList{hv::PasteHint});
    // A failed opening is no error, since the text is already on the clipboard and can be pasted
    // by hand.
    EXPECT_TRUE(shown().texts(hv::PromptKind::Error).isEmpty());
}

TEST_F(ExportToSheet, AWorkbookThatCannotBeWrittenIsReportedAfterTheHint)
{
    // A file where the workbook folder should be.
    QFile blocker(QDir(hv::dataFolder()).filePath(QStringLiteral("Temp")));
    // Opening for writing creates the file. While it occupies the name Temp, no folder of that
    // name can be made, and writing the workbook fails.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    // guarded returns false when the function it runs fails with an error, and the error is shown
    // as a box.
    EXPECT_FALSE(hv::guarded([] { hv::CopyListToExcel({{QStringLiteral("c")}, {}}); }));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Office\r\nDistrict\r\nc\r\n"));
    // The order shows here: clipboard and hint come before the workbook is written, so the text is
    // in place and the error is the second box.
    ASSERT_EQ(shown().shown().size(), 2);
    EXPECT_EQ(shown().shown().at(0).text, hv::PasteHint);
    EXPECT_EQ(shown().shown().at(1).kind, hv::PromptKind::Error);
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(ExportToSheet, HtmlPageInTheDataFolderEscapedAndOpened)
{
    // The page takes its date from the context and not from the clock, which keeps the expected
    // text fixed.
    ctx().todayBS = QStringLiteral("2080\u00F705\u00F701");
    hv::GridData grid;
    // Cells that are empty or hold only blanks must appear as "===". Blanks around a text are
    // trimmed, while inner ones stay, as in "12 500".
    grid.rows = {{QStringLiteral("Name"), QStringLiteral(" "), QStringLiteral("Grade")},
                 {QString(), QStringLiteral("a<b"), QStringLiteral("x")},
                 {QStringLiteral("  Ram Bahadur "), QStringLiteral("12 500"), QString()}};

    const QString path = hv::GridToHtmlNepali(grid, QStringLiteral("Title"), QStringLiteral("Grade \"list\""),
                                              QStringLiteral("Left"));

    EXPECT_EQ(path, QDir(hv::dataFolder()).filePath(QStringLiteral("WebReports.html")));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.at(0), QUrl::fromLocalFile(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString page = QString::fromLatin1(file.readAll());
    // The page is compared whole, so a change to its layout must be repeated here. The three
    // columns set the spans: headings go across 3, and the line with the date is split into 2 and
    // 1. The last row gets class2, the rows above it class1. The division sign is written as its
    // numeric reference 247, so it does not depend on the encoding of the page.
    const QString expected =
        QStringLiteral("<html><head><title>Title</title></head><style>body{font-family:FONTASY_HIMALI_TT;}"
                       "Table{border:0px;padding:0px;width:100%;cellspacing:0px;}td{border:1px solid;"
                       "border-bottom:none;border-top:none;}tr{border:0px;}.heading{border:0px;}h1{padding:0px;"
                       "margin:0px;}.class1{border-top:1px solid;border-bottom:1px solid;}.class2{border-bottom:1px "
                       "solid;}</style><body><table cellspacing=0>"
                       "<tr><td colspan=3 align=center class=heading><h1>Office</h1></td></tr>"
                       "<tr><td colspan=3 align=center class=heading><h2>District, Address &amp; Co</h2></td></tr>"
                       "<tr><td colspan=3 align=center class=heading><h3>Grade &quot;list&quot;</h3></td></tr>"
                       "<tr><td colspan=2 align=left class=heading>Left</td><td colspan=1 align=right "
                       "class=heading>Date: 2080&#247;05&#247;01</td></tr>"
                       "<tr><td class=class1>Name</td><td class=class1>===</td><td class=class1>Grade"
                       "<tr><td class=class1>===</td><td class=class1>a&lt;b</td><td class=class1>x"
                       "<tr><td class=class2>Ram Bahadur</td><td class=class2>12 500</td><td class=class2>==="
                       "</table><span>Date: 2080&#247;05&#247;01</span></body></html>\r\n");
    EXPECT_EQ(page, expected);

    // A second page replaces the first.
    grid.rows.removeLast();
    // The page has one fixed file name, so a caller who wants to keep an older page must copy it
    // before the next call.
    hv::GridToHtmlNepali(grid, QStringLiteral("T2"), {}, {});
    QFile again(path);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_TRUE(again.readAll().startsWith("<html><head><title>T2</title>"));
}
