/*
 * Checks the two stages of report output: paginate, which lays records out as bands on pages by
 * their heights in twips, and render, which draws a layout on a printer. The pagination tests use
 * bare sections with round heights, so that each page break can be worked out by hand, and compare
 * the bands mostly as short texts. The PDF tests draw layouts with real items, read the text back
 * page by page and look for words, sums and page numbers. Number formats and page codes are
 * checked by themselves in between.
 */
#include "layouts/render.h"

#include "pdf_util.h"

#include <gtest/gtest.h>

#include <QPrinter>
#include <QTemporaryDir>

using namespace hv::report;
using hv::test::pdfPages;
using hv::test::pdfText;
using hv::test::squeezed;

namespace {

// Bands of a page as "kind:row" texts, e.g. "D:3" for the detail of record 3.
QStringList describe(const Page &page)
{
    QStringList out;
    for (const Band &b : page.bands) {
        // A kind without a case leaves the part before the colon empty, so it fails a comparison
        // instead of passing as another band.
        const char *k = "";
        switch (b.kind) {
        case BandKind::ReportHeader: k = "RH"; break;
        case BandKind::PageHeader: k = "PH"; break;
        case BandKind::GroupHeader: k = "GH"; break;
        case BandKind::Detail: k = "D"; break;
        case BandKind::GroupFooter: k = "GF"; break;
        case BandKind::PageFooter: k = "PF"; break;
        case BandKind::ReportFooter: k = "RF"; break;
        }
        // The row is the record a band stands for, or -1 where there is none.
        out << QStringLiteral("%1:%2").arg(QString::fromLatin1(k)).arg(b.row);
    }
    return out;
}

// The sections hold no items, as these tests need just their heights, and the margins are zero, so
// the whole paper length goes to the bands. A height of 0 leaves the band out: the expected lists
// of tests with footer 0 have no "PF".
Layout bands(int header, int detail, int footer)
{
    Layout l;
    l.topMargin = l.bottomMargin = 0;
    l.pageHeader = {QStringLiteral("PH"), header, {}};
    l.detail = {QStringLiteral("D"), detail, {}};
    l.pageFooter = {QStringLiteral("PF"), footer, {}};
    return l;
}

// Keeps the rows in the order given. A group ends where the value changes from one record to the
// next, so rows of one level have to stand together.
RecordSet grouped(const QList<QPair<QString, int>> &rows)
{
    RecordSet rs({QStringLiteral("Level"), QStringLiteral("Amount")});
    for (const auto &r : rows)
        rs.append({r.first, r.second});
    return rs;
}

} // namespace

TEST(Paginate, PagesFillUpToThePageFooter)
{
    const Layout l = bands(1000, 1000, 1000);
    RecordSet rs({QStringLiteral("N")});
    for (int i = 0; i < 20; ++i)
        rs.append({i});

    // 10000 twips of paper: 9000 above the footer, 8000 below the header: 8 records a page.
    const QList<Page> pages = paginate(l, rs, 10000);
    // 20 records at 8 a page make pages of 8, 8 and 4; a full page has ten bands with its header
    // and footer.
    ASSERT_EQ(pages.size(), 3);
    EXPECT_EQ(describe(pages[0]).size(), 10);
    // Page header and footer carry the first record of their page, here 16. The footer follows the
    // last detail in the list, though on paper it stands at the bottom.
    EXPECT_EQ(describe(pages[2]), (QStringList{"PH:16", "D:16", "D:17", "D:18", "D:19", "PF:16"}));
    EXPECT_EQ(pages[1].bands.last().top, 9000);
    EXPECT_EQ(pages[1].bands.last().first, 8); // the page footer sums its page's records
    EXPECT_EQ(pages[1].bands.last().last, 15);
}

TEST(Paginate, EmptyRecordSetStillGivesOnePage)
{
    Layout l = bands(1000, 1000, 1000);
    l.reportHeader = {QStringLiteral("RH"), 500, {}};
    l.reportFooter = {QStringLiteral("RF"), 500, {}};
    const QList<Page> pages = paginate(l, RecordSet({QStringLiteral("N")}), 10000);
    ASSERT_EQ(pages.size(), 1);
    // Without records the row is -1 throughout. The list also fixes the order: the report header
    // comes before the page header, the report footer before the page footer.
    EXPECT_EQ(describe(pages[0]), (QStringList{"RH:-1", "PH:-1", "RF:-1", "PF:-1"}));
}

TEST(Paginate, GroupsBreakOnChangeAndKeepTheirHeaderWithARecord)
{
    Layout l = bands(1000, 1000, 0);
    Group g;
    g.field = QStringLiteral("Level");
    g.header = {QStringLiteral("GH"), 1000, {}};
    g.footer = {QStringLiteral("GF"), 1000, {}};
    l.groups = {g};
    // 6000 of paper: PH, then room for five bands.
    const RecordSet rs = grouped({{"a", 1}, {"a", 2}, {"b", 3}, {"b", 4}, {"b", 5}});
    const QList<Page> pages = paginate(l, rs, 6000);
    ASSERT_EQ(pages.size(), 2);
    // The header of "b" would be last on page 1: it moves to page 2 with its first record.
    EXPECT_EQ(describe(pages[0]), (QStringList{"PH:0", "GH:0", "D:0", "D:1", "GF:1"}));
    // Six bands of 1000 take exactly 6000: a band that ends on the paper's edge still fits.
    EXPECT_EQ(describe(pages[1]), (QStringList{"PH:2", "GH:2", "D:2", "D:3", "D:4", "GF:4"}));
    EXPECT_EQ(pages[0].bands[1].first, 0);
    EXPECT_EQ(pages[0].bands[1].last, 1); // the header's sums cover its whole group
    EXPECT_EQ(pages[1].bands[5].first, 2);
    EXPECT_EQ(pages[1].bands[5].last, 4);

    // Repeated on a page the group runs onto.
    l.groups[0].repeatHeader = true;
    const QList<Page> again = paginate(l, grouped({{"a", 1}, {"a", 2}, {"a", 3}, {"a", 4}, {"a", 5}}), 6000);
    ASSERT_EQ(again.size(), 2);
    // Page 1 is full with the page header, the group header and records 0 to 3. The repeated
    // header has row 0, the first record of its group, and not 4, the first on the page.
    EXPECT_EQ(describe(again[1]), (QStringList{"PH:4", "GH:0", "D:4", "GF:4"}));
}

// Bands of a page as "kind:row:first-last" texts.
QStringList spans(const Page &page)
{
    QStringList out;
    // describe gives one text per band in the same order, so one index serves both lists. A band
    // without records reads "-1--1" at the end.
    const QStringList kinds = describe(page);
    for (int i = 0; i < page.bands.size(); ++i)
        out << QStringLiteral("%1:%2-%3").arg(kinds[i]).arg(page.bands[i].first).arg(page.bands[i].last);
    return out;
}

TEST(Paginate, ARepeatedHeaderCoversItsWholeGroupOnEveryPage)
{
    Layout l = bands(1000, 1000, 0);
    Group g;
    g.field = QStringLiteral("Level");
    g.header = {QStringLiteral("GH"), 1000, {}};
    g.footer = {QStringLiteral("GF"), 1000, {}};
    g.repeatHeader = true;
    l.groups = {g};
    QList<QPair<QString, int>> rows;
    // Makes group "a" of records 0 to 2, "b" of 3 to 14 and "c" of 15 and 16.
    for (int i = 0; i < 17; ++i)
        rows.append({i < 3 ? "a" : i < 15 ? "b" : "c", i});
    const QList<Page> pages = paginate(l, grouped(rows), 6000);
    QStringList all;
    for (const Page &p : pages)
        all << spans(p).join(' ');
    // A page takes six bands. Group "b" needs three pages of four records, each with the header
    // again and its full range 3-14, while the page header covers just its own page, such as 7-10.
    // Its footer no longer fits on the fourth page. The footer of "c" ends up on a page without
    // details, so that page's header has no record and no range.
    const QStringList expected{"PH:0:0-2 GH:0:0-2 D:0:0-0 D:1:1-1 D:2:2-2 GF:2:0-2",
                                "PH:3:3-6 GH:3:3-14 D:3:3-3 D:4:4-4 D:5:5-5 D:6:6-6",
                                "PH:7:7-10 GH:3:3-14 D:7:7-7 D:8:8-8 D:9:9-9 D:10:10-10",
                                "PH:11:11-14 GH:3:3-14 D:11:11-11 D:12:12-12 D:13:13-13 D:14:14-14",
                                // the footer runs onto a page: its group's header comes along
                                "PH:15:15-16 GH:3:3-14 GF:14:3-14 GH:15:15-16 D:15:15-15 D:16:16-16",
                                "PH:-1:-1--1 GH:15:15-16 GF:16:15-16"};
    // Joined by line breaks and compared as std::string, which GoogleTest prints readably when the
    // two differ.
    EXPECT_EQ(all.join('\n').toStdString(), expected.join('\n').toStdString());
}

TEST(Paginate, OneLongGroupUnderAnotherPaginatesEveryRecordOnce)
{
    // A district-sized single group (as a printed list of every staff member is),
    // its header and the outer one repeated on every page.
    Layout l = bands(1000, 1000, 1000);
    Group outer, inner;
    // These groups are bound by column number, counted from 0, instead of by field name.
    outer.fieldIndex = 0;
    outer.header = {QStringLiteral("GH0"), 500, {}};
    outer.repeatHeader = true;
    inner.fieldIndex = 1;
    inner.header = {QStringLiteral("GH1"), 500, {}};
    inner.footer = {QStringLiteral("GF1"), 1000, {}};
    inner.repeatHeader = true;
    l.groups = {outer, inner};
    // The first 19,999 records form the long inner group. At 9 a page they fill 2222 pages with
    // 19,998 records; the page after that holds the last long record, the inner footer, the header
    // of "last", its record and its footer, so 2223 pages are expected.
    const int n = 20000;
    RecordSet rs({QStringLiteral("A"), QStringLiteral("B")});
    for (int i = 0; i < n; ++i)
        rs.append({"all", i < n - 1 ? "long" : "last"});
    const QList<Page> pages = paginate(l, rs, 12000);
    int next = 0;
    for (int p = 0; p < pages.size(); ++p) {
        const QList<Band> &bands = pages[p].bands;
        // Stops the test here, as the next lines read bands 1 and 2 without a further check.
        ASSERT_GE(bands.size(), 3);
        EXPECT_EQ(bands[1].section->name, "GH0");
        EXPECT_EQ(bands[1].first, 0);
        EXPECT_EQ(bands[1].last, n - 1);
        EXPECT_EQ(bands[2].section->name, "GH1");
        // Row 0 marks the header of the long group, whose range ends one record before the end;
        // any other row belongs to the group of the last record.
        EXPECT_EQ(bands[2].last, bands[2].row == 0 ? n - 2 : n - 1);
        for (const Band &b : bands) {
            if (b.kind == BandKind::Detail) {
                // The counter runs on across the pages, so a lost, doubled or misplaced record
                // fails here; the check after the loop catches records missing at the end.
                EXPECT_EQ(b.row, next++);
            }
        }
    }
    EXPECT_EQ(next, n);
    // 12000 less header and footer, less the two repeated headers: 9 records a page;
    // the last page takes the long group's last record and the one after it.
    EXPECT_EQ(pages.size(), (n - 1 + 8) / 9);
}

TEST(Paginate, NestedGroupsCloseInnerFirst)
{
    Layout l = bands(0, 100, 0);
    Group outer, inner;
    outer.fieldIndex = 0;
    outer.header = {QStringLiteral("GH0"), 100, {}};
    outer.footer = {QStringLiteral("GF0"), 100, {}};
    inner.fieldIndex = 1;
    inner.header = {QStringLiteral("GH1"), 100, {}};
    inner.footer = {QStringLiteral("GF1"), 100, {}};
    l.groups = {outer, inner};
    RecordSet rs({QStringLiteral("A"), QStringLiteral("B")});
    rs.append({"x", "1"});
    rs.append({"x", "2"});
    // The inner value stays "2" while the outer one changes from "x" to "y". The inner group still
    // has to close and open again, as GF1:1 and GH1:2 show.
    rs.append({"y", "2"});
    QStringList levels;
    const QList<Page> pages = paginate(l, rs, 100000);
    // The section name is used instead of the kind, which is the same for both group levels.
    for (const Band &b : pages.at(0).bands)
        levels << b.section->name + QLatin1Char(':') + QString::number(b.row);
    EXPECT_EQ(levels, (QStringList{"GH0:0", "GH1:0", "D:0", "GF1:0", "GH1:1", "D:1", "GF1:1", "GF0:1", "GH0:2",
                                   "GH1:2", "D:2", "GF1:2", "GF0:2"}));
}

TEST(ReportText, NumberFormatsAndPageCodes)
{
    struct Case {
        QVariant value;
        const char *format;
        const char *text;
    };
    // Numbers held as text are formatted as numbers, even with a thousands comma: "12,500" gives
    // "12500.00". Text that is no number and empty values stay as they are, and an empty format
    // changes nothing, blanks included. Halves round away from zero, so -1234.5 gives "-1,235",
    // and 2.675 gives "2.68" although its binary value lies just below the half. 999.995 carries
    // into a new thousands group.
    const Case cases[] = {
        {QStringLiteral("1500"), "#,##0.00", "1,500.00"}, {1234567.5, "#,##0.00", "1,234,567.50"},
        {-1234.5, "#,##0", "-1,235"},                     {2.675, "0.00", "2.68"},
        {QStringLiteral("12,500"), "0.00", "12500.00"},   {QStringLiteral("abc"), "0.00", "abc"},
        {QString(), "0.00", ""},                          {5, "", "5"},
        {QStringLiteral(" 7 "), "", " 7 "},               {999.995, "#,##0.00", "1,000.00"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(formatValue(c.value, QString::fromLatin1(c.format)), QString::fromUtf8(c.text)) << c.text;

    EXPECT_EQ(expandPageCodes(QStringLiteral("Page %p of %P"), 2, 5), QStringLiteral("Page 2 of 5"));
    // Percent signs that start no known code stay, also one at the very end.
    EXPECT_EQ(expandPageCodes(QStringLiteral("10% %x %"), 1, 1), QStringLiteral("10% %x %"));
}

namespace {

// Offices by level: a group header with the level, the records, a group sum and a grand total.
Layout levelReport(bool repeat)
{
    Layout l;
    l.name = QStringLiteral("TestLevels");
    l.pageHeader = {QStringLiteral("Section2"), 600, {label(QStringLiteral("Title"), 0, 0, 6000, 300, QStringLiteral("Office amounts"))}};
    Group g;
    g.field = QStringLiteral("Level");
    g.repeatHeader = repeat;
    g.header = {QStringLiteral("GH"), 400, {label(QStringLiteral("Lbl"), 0, 0, 1500, 300, QStringLiteral("Level")),
                                             field(QStringLiteral("Lvl"), 1600, 0, 3000, 300, QStringLiteral("Level"))}};
    g.footer = {QStringLiteral("GF"), 400, {label(QStringLiteral("T"), 0, 0, 2000, 300, QStringLiteral("Group total")),
                                             sum(QStringLiteral("S"), 4000, 0, 2500, 300, QStringLiteral("Amount"), QStringLiteral("#,##0.00"))}};
    l.groups = {g};
    // The tall detail forces a second page: 20 offices at 720 twips take 14,400, three group
    // headers and footers 2,400, the report footer 400, and page header and footer 1,000 on a
    // single page. That is 18,200, while A4 is about 16,838 high. The amount is bound by column
    // number: 2 is the third column, "Amount".
    l.detail = {QStringLiteral("Section1"), 720,
                {field(QStringLiteral("N"), 300, 0, 3500, 300, QStringLiteral("Name")),
                 fieldAt(QStringLiteral("A"), 4000, 0, 2500, 300, 2, {}, Align::Right, QStringLiteral("#,##0.00"))}};
    l.pageFooter = {QStringLiteral("Section3"), 400,
                    {label(QStringLiteral("Pg"), 0, 0, 4000, 300, QStringLiteral("Page %p of %P")),
                     sum(QStringLiteral("PS"), 4000, 0, 2500, 300, QStringLiteral("Amount"), QStringLiteral("#,##0.00"))}};
    l.reportFooter = {QStringLiteral("Section5"), 400,
                      {label(QStringLiteral("GT"), 0, 0, 2000, 300, QStringLiteral("Grand total")),
                       sum(QStringLiteral("GS"), 4000, 0, 2500, 300, QStringLiteral("Amount"), QStringLiteral("#,##0.00"))}};
    return l;
}

// The amounts come as integers, text and a double, so the sums have to convert them. They add up
// to 15,000 for Primary, 14 times 250.50 or 3,507 for Secondary and 0.25 for Other, 18,507.25 in
// all.
RecordSet offices()
{
    RecordSet rs({QStringLiteral("Level"), QStringLiteral("Name"), QStringLiteral("Amount")});
    for (int i = 1; i <= 5; ++i)
        rs.append({QStringLiteral("Primary"), QStringLiteral("Primary School %1").arg(i), 1000 * i});
    for (int i = 1; i <= 14; ++i)
        rs.append({QStringLiteral("Secondary"), QStringLiteral("Secondary School %1").arg(i), QStringLiteral("250.50")});
    rs.append({QStringLiteral("Other"), QStringLiteral("Other Office"), 0.25});
    return rs;
}

// Returns the page count that render reports, which a test can hold against the count read from
// the file.
int renderPdf(const Layout &l, const RecordSet &rs, const QString &path)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    return render(l, rs, printer);
}

} // namespace

TEST(RenderPdf, GroupsSumsAndPageNumbersReadBack)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("levels.pdf"));
    const int pages = renderPdf(levelReport(false), offices(), pdf);

    // A4 less two inches of margin, 600 + 400 twips of headers and footers: 13 records a page or so.
    ASSERT_EQ(pdfPages(pdf), pages);
    ASSERT_GE(pages, 2);

    QString all;
    for (int p = 1; p <= pages; ++p) {
        const QString text = squeezed(pdfText(pdf, p));
        // The total is known before the first page is drawn: page 1 already has to print it in its
        // footer.
        EXPECT_TRUE(text.contains(QStringLiteral("Page %1 of %2").arg(p).arg(pages))) << qPrintable(text);
        EXPECT_TRUE(text.startsWith(QStringLiteral("Office amounts"))) << qPrintable(text);
        all += text + QLatin1Char('\n');
    }
    EXPECT_EQ(all.count(QStringLiteral("Level Primary")), 1);
    EXPECT_EQ(all.count(QStringLiteral("Level Secondary")), 1); // not repeated on its second page
    EXPECT_EQ(all.count(QStringLiteral("Level Other")), 1);
    EXPECT_TRUE(all.contains(QStringLiteral("Primary School 5 5,000.00")));
    EXPECT_TRUE(all.contains(QStringLiteral("Group total 15,000.00")));
    EXPECT_TRUE(all.contains(QStringLiteral("Group total 3,507.00")));
    EXPECT_TRUE(all.contains(QStringLiteral("Group total 0.25")));
    EXPECT_TRUE(all.contains(QStringLiteral("Grand total 18,507.25")));
    EXPECT_EQ(all.count(QStringLiteral("Secondary School")), 14);

    // The page footers sum their own pages: together the grand total.
    double pageSums = 0;
    // The sum stands on the same line as the page number, so in the squeezed text it follows it
    // directly.
    QRegularExpression footer(QStringLiteral("Page \\d+ of \\d+ ([\\d,.]+)"));
    for (auto it = footer.globalMatch(all); it.hasNext();)
        pageSums += it.next().captured(1).remove(QLatin1Char(',')).toDouble();
    // The amounts are multiples of a quarter and exact in binary, so adding the page sums brings
    // in no rounding.
    EXPECT_DOUBLE_EQ(pageSums, 18507.25);
}

TEST(RenderPdf, RepeatedGroupHeaderOnTheNextPage)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("repeat.pdf"));
    const int pages = renderPdf(levelReport(true), offices(), pdf);
    ASSERT_GE(pages, 2);
    // Secondary runs from page 1 onto page 2: its header stands at the top of page 2 again.
    const QString page2 = squeezed(pdfText(pdf, 2));
    // Squeezing joins the lines, so the start of the page shows the order of title, repeated
    // header and first record in one text.
    EXPECT_TRUE(page2.startsWith(QStringLiteral("Office amounts Level Secondary Secondary School"))) << qPrintable(page2);
    // On the page where the group begins the header must not appear twice.
    EXPECT_EQ(squeezed(pdfText(pdf, 1)).count(QStringLiteral("Level Secondary")), 1);
}

TEST(Paginate, AGrownBandPushesTheNextDownAndAPageBreaksBetweenBands)
{
    const Layout l = bands(1000, 1000, 1000);
    RecordSet rs({QStringLiteral("N")});
    for (int i = 0; i < 8; ++i)
        rs.append({i});
    // Record 2 holds a field three and a half bands tall.
    const auto growth = [](const Band &b) { return b.kind == BandKind::Detail && b.row == 2 ? 2500 : 0; };
    const QList<Page> pages = paginate(l, rs, 10000, growth);
    ASSERT_EQ(pages.size(), 2);
    // Record 4 ends at 8500. Record 5 would reach 9500, past the footer at 9000, so it opens the
    // next page.
    EXPECT_EQ(describe(pages[0]), (QStringList{"PH:0", "D:0", "D:1", "D:2", "D:3", "D:4", "PF:0"}));
    QList<int> tops, grows;
    for (const Band &b : pages[0].bands) {
        tops << b.top;
        grows << b.grow;
    }
    // Record 3 starts at 3000 + 3500 = 6500. The page footer stays at 9000 and is not pushed down
    // with the details.
    EXPECT_EQ(tops, (QList<int>{0, 1000, 2000, 3000, 6500, 7500, 9000}));
    EXPECT_EQ(grows, (QList<int>{0, 0, 0, 2500, 0, 0, 0}));
    EXPECT_EQ(describe(pages[1]), (QStringList{"PH:5", "D:5", "D:6", "D:7", "PF:5"}));
    // Without a measure every band keeps its section's height.
    EXPECT_EQ(describe(paginate(l, rs, 10000).at(0)).size(), 10);
}

// A field of several lines grows its band: every word prints, the fields below it
// and the next record move down, long records break between pages, none is cut.
TEST(RenderPdf, AFieldOfSeveralLinesGrowsItsBandInsteadOfClipping)
{
    Layout l;
    l.name = QStringLiteral("TestGrow");
    l.pageHeader = {QStringLiteral("PH"), 400, {label(QStringLiteral("Title"), 0, 0, 6000, 300, QStringLiteral("Offices"))}};
    // The name field is 1800 twips wide, an inch and a quarter, so its 24 words need several
    // lines, while the section is made for one. The two rules and the field at 290 stand beside
    // and below it, so the band has to grow with them in it.
    l.detail = {QStringLiteral("D"), 300,
                {multiLine(field(QStringLiteral("Name"), 0, 30, 1800, 240, QStringLiteral("Name"))),
                 field(QStringLiteral("Code"), 2000, 30, 1500, 240, QStringLiteral("Code")),
                 line(QStringLiteral("Rule"), 1900, 0, 0, 300),
                 line(QStringLiteral("Bottom"), 0, 290, 4000),
                 field(QStringLiteral("Below"), 0, 290, 3000, 0, QStringLiteral("Below"))}};
    RecordSet rs({QStringLiteral("Name"), QStringLiteral("Code"), QStringLiteral("Below")});
    // Each word names its record and its place, such as "r3w17", so a lost or doubled word can be
    // told from the text.
    const auto words = [](int record) {
        QStringList w;
        for (int i = 1; i <= 24; ++i)
            w << QStringLiteral("r%1w%2").arg(record).arg(i);
        return w.join(QLatin1Char(' '));
    };
    for (int r = 1; r <= 30; ++r)
        rs.append({words(r), QStringLiteral("code%1").arg(r), QString()});

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("grow.pdf"));
    const int pages = renderPdf(l, rs, pdf);
    ASSERT_EQ(pdfPages(pdf), pages);
    ASSERT_GE(pages, 2); // 30 records of several lines each do not fit one page
    QString all;
    // The line break closes each page, so a word at the end of a page is followed by "\n" and not
    // by a blank.
    for (int p = 1; p <= pages; ++p)
        all += squeezed(pdfText(pdf, p)) + QLatin1Char('\n');
    // A word is counted with the blank or line break after it, since "r1w1" is also the start of
    // "r1w10". The two counts together have to be 1: 0 would be a clipped word, 2 one printed
    // again after a page break.
    for (int r = 1; r <= 30; ++r) {
        for (int i = 1; i <= 24; ++i)
            EXPECT_EQ(all.count(QStringLiteral("r%1w%2 ").arg(r).arg(i)) + all.count(QStringLiteral("r%1w%2\n").arg(r).arg(i)), 1)
                << r << " " << i;
        // A record's last line stands above the next record's first.
        if (r < 30)
            EXPECT_LT(all.indexOf(QStringLiteral("r%1w24").arg(r)), all.indexOf(QStringLiteral("r%1w1 ").arg(r + 1)));
    }
}
