/*
 * Builds the annual budget table by walking two constant tables, one of columns and one of
 * vertical rule positions. Each is walked twice, once for the page header and once for the detail
 * section, so captions, cells and rules stay in line down the page. A column's place in its table
 * gives the number in its control and field names, so the order of the rows is the binding to the
 * record set. Labels with empty text hold places for values known only when the report is printed.
 */
#include "layouts/annualr.h"

namespace hv::layouts {

using namespace report;

namespace {

// Caption and data cell have separate positions because they differ slightly in some columns: the
// fifth caption starts at 4665 and its cell at 4680. The entry's position, counted from 1, becomes
// n in Label<n>, Text<n> and F<n>, so inserting or moving an entry rebinds every column after it.
struct Column {
    const char *heading;
    int headLeft, headWidth;
    int left, width;
    Align align;
};

// Headings are the legacy font's text as stored (Windows-1252 decoded); the
// remote-area heading writes a double quote for "Ú", which the font draws alike.
const Column Columns[] = {
    {"l;=g+=", 45, 390, 45, 390, Align::Center},
    {"lzIfs ljj/)F", 525, 2205, 525, 2235, Align::Left},
    {";+Vof", 2865, 450, 2865, 465, Align::Center},
    {"tna", 3405, 1140, 3405, 1155, Align::Right},
    {"u|]*", 4665, 900, 4680, 900, Align::Right},
    {";=sf]if", 5685, 885, 5685, 915, Align::Right},
    {"aLdf", 6720, 795, 6705, 825, Align::Right},
    {"k|=c=eQf", 7635, 780, 7635, 795, Align::Right},
    {"dx+uL eQf", 8550, 945, 8535, 975, Align::Right},
    {"b\"u{d eQf", 9597, 843, 9597, 858, Align::Right},
    {"kf]zfs eQf", 10545, 990, 10545, 1005, Align::Right},
    {"kj{ vr{", 11655, 990, 11655, 990, Align::Right},
    {"Grade(+/-)", 12765, 825, 12765, 840, Align::Right},
    {"hDdf /sd", 13725, 1080, 13725, 1050, Align::Right},
};

// Horizontal positions of the inner rules, one in each gap between neighbouring columns. The first
// cell ends at 45 + 390 = 435 and the second starts at 525, so 480 lies between them. A changed
// column width needs its rule moved as well.
const int Rules[] = {480, 2808, 3360, 4605, 5625, 6660, 7575, 8490, 9555, 10500, 11595, 12705, 13665};

} // namespace

Layout AnnualR()
{
    Layout l;
    l.name = QStringLiteral("AnnualR");
    l.landscape = true;
    l.reportWidth = 14835;
    l.leftMargin = 1000;
    l.rightMargin = 1000;
    l.topMargin = 720;
    l.bottomMargin = 720;

    Font narrow;
    narrow.family = QStringLiteral("Arial Narrow");
    narrow.points = 8.25;
    Font narrowHead = narrow;
    narrowHead.points = 9.75;
    const Font small = legacyFont(8.25);

    // This section has no height and no items; the office block sits in the page header below,
    // together with the column captions.
    l.reportHeader = {QStringLiteral("Section4"), 0, {}};
    QList<Item> head{
        emblem(QStringLiteral("Image1"), 0, 0, 1380, 1020),
        label(QStringLiteral("LblOffice"), 45, 0, 14745, 360, {}, legacyFont(12, true), Align::Center),
        label(QStringLiteral("LblAddress"), 2850, 375, 9255, 300, {}, legacyFont(9.75, true), Align::Center),
        label(QStringLiteral("LblSchool"), 2850, 765, 9255, 390, {}, legacyFont(12, true), Align::Center),
        line(QStringLiteral("Line1"), 5355, 1125, 4245),
        label(QStringLiteral("LblFyear"), 12225, 360, 2580, 330, {}, legacyFont(12, true), Align::Right),
        label(QStringLiteral("LblDate"), 12225, 792, 2595, 330, {}, legacyFont(9.75), Align::Right),
        line(QStringLiteral("LineHeadTop"), 0, 1296, 14820),
        line(QStringLiteral("LineHeadBottom"), 0, 1641, 14820),
        line(QStringLiteral("LineHeadLeft"), 0, 1296, 0, 345),
        line(QStringLiteral("LineHeadRight"), 14820, 1296, 0, 345),
    };
    int n = 0;
    for (const Column &c : Columns) {
        ++n;
        // Column 13's caption is plain Latin text, which the legacy font would draw as other
        // characters, so it takes the narrow Latin face. Column 10's caption is set at 9 points
        // instead of 8.25.
        Font f = small;
        if (n == 10)
            f = legacyFont(9);
        else if (n == 13)
            f = narrowHead;
        // The fourteen captions take Label1 to Label14, and the footers continue by hand from
        // Label15. A fifteenth column would produce a second Label15. Each caption runs from 1340
        // to 1610, inside the box drawn from 1296 to 1641.
        head << label(QStringLiteral("Label%1").arg(n), c.headLeft, 1340, c.headWidth, 270,
                      QString::fromUtf8(c.heading), f, c.align);
    }
    // The rule's position is part of its name, as in LineHead480, so positions must be distinct to
    // keep the names unique. A width of 0 with a height of 345 makes the line vertical and spans
    // the caption box exactly.
    for (int x : Rules)
        head << line(QStringLiteral("LineHead%1").arg(x), x, 1296, 0, 345);
    l.pageHeader = {QStringLiteral("Section2"), 1650, head};

    QList<Item> detail;
    n = 0;
    for (const Column &c : Columns) {
        ++n;
        // The first two columns hold legacy-coded text and the rest print in the narrow Latin
        // face. A cell runs from 15 to 270, where the row's bottom line is drawn.
        detail << field(QStringLiteral("Text%1").arg(n), c.left, 15, c.width, 255, QStringLiteral("F%1").arg(n),
                        n <= 2 ? small : narrow, c.align);
    }
    detail << line(QStringLiteral("Line0"), 0, 0, 0, 285) << line(QStringLiteral("Line14820"), 14820, 0, 0, 285);
    // Each rule is as tall as the section, 285, so the pieces in successive rows join into one
    // unbroken line.
    for (int x : Rules)
        detail << line(QStringLiteral("Line%1").arg(x), x, 0, 0, 285);
    detail << line(QStringLiteral("LineBottom"), 0, 270, 14805);
    l.detail = {QStringLiteral("Section1"), 285, detail};

    Font arial;
    arial.points = 9.75;
    l.pageFooter = {QStringLiteral("Section3"),
                    735,
                    {label(QStringLiteral("Label15"), 0, 240, 700, 270, QStringLiteral("k]h g+="), legacyFont(9.75)),
                     label(QStringLiteral("Label16"), 720, 240, 600, 270, QStringLiteral("%p"), arial, Align::Right),
                     label(QStringLiteral("Label17"), 1395, 240, 255, 270, QStringLiteral("of"), arial),
                     label(QStringLiteral("Label18"), 1680, 240, 600, 270, QStringLiteral("%P"), arial),
                     line(QStringLiteral("Line2"), 12015, 720, 2820)}};

    Font note;
    note.points = 8.25;
    l.reportFooter = {
        QStringLiteral("Section5"),
        675,
        {label(QStringLiteral("Label19"), 0, 75, 12000, 240,
               QStringLiteral("* Grade (+) = (Grade+Grade x 10%) x 3  [Grade Effect in Salary & PF for next 3 months]"),
               note),
         label(QStringLiteral("Label20"), 0, 330, 12000, 240,
               QStringLiteral("* Grade (-) = (Grade + Grade x 10%)  x 9 + Grade  [Grade Effect in Salary, PF & "
                              "Festival in 9 months back]"),
               note),
         line(QStringLiteral("Line3"), 0, 630, 8313)}};
    return l;
}

} // namespace hv::layouts
