/*
 * Builds the portrait page on which one staff member's salary statement is printed. A single call
 * fills a Layout value from the top down: page size, heading labels, the twelve-column table, then
 * the page footer. The table comes from one list of left edges; the loop over it puts a caption in
 * the page header and a bound field in the detail for each entry, so the two stay in line. Labels
 * created with an empty text are places for the caller to fill by name.
 */
#include "layouts/rptstatement.h"

namespace hv::layouts {

using namespace report;

Layout RptStatement()
{
    // Sizes and positions are in twips. The width and the two side margins give 10962 + 470 + 470
    // = 11902, just inside the 11906 of an A4 page, so a wider table has to take its space from
    // the margins.
    Layout l;
    l.name = QStringLiteral("RptStatement");
    l.reportWidth = 10962;
    l.leftMargin = 470;
    l.rightMargin = 470;
    l.topMargin = 600;
    l.bottomMargin = 600;
    const int w = l.reportWidth;

    const Font caption = legacyFont(9.75, true);
    const Font value = legacyFont(9.75);
    const Font head = legacyFont(8.25);
    // Collected in a local list because the column loop below still appends captions and rules; it
    // goes into the page header section only after that loop.
    QList<Item> header{
        emblem(QStringLiteral("Image1"), 0, 0, 1380, 1020),
        label(QStringLiteral("LblOffice"), 1500, 0, w - 3000, 360, {}, legacyFont(12, true), Align::Center),
        label(QStringLiteral("Lbladdress"), 1500, 380, w - 3000, 300, {}, legacyFont(9.75, true), Align::Center),
        label(QStringLiteral("Label1"), 3000, 1100, w - 6000, 360, QStringLiteral("lzIfs tna ljj/)F"),
              legacyFont(12, true), Align::Center),
        line(QStringLiteral("Line1"), w / 2 - 1000, 1480, 2000),
        label(QStringLiteral("LblFyear"), w - 3000, 1100, 3000, 360, {}, legacyFont(12, true), Align::Right),
        label(QStringLiteral("Label2"), 0, 1700, 1300, 300, QStringLiteral("lzIfssf] gfd"), caption),
        label(QStringLiteral("LblTeacher"), 1350, 1700, 5400, 300, {}, value),
        label(QStringLiteral("LblDate"), w - 3500, 1700, 3500, 300, {}, caption, Align::Right),
        // The framed box of the person's particulars.
        line(QStringLiteral("Line2"), 0, 2100, w),
        line(QStringLiteral("Line3"), 0, 2860, w),
        line(QStringLiteral("Line4"), 0, 2100, 0, 760),
        line(QStringLiteral("Line5"), w, 2100, 0, 760),
        label(QStringLiteral("Label3"), 90, 2160, 1500, 300, QStringLiteral("sfo{/t ljBfnoM"), caption),
        label(QStringLiteral("LblSchool"), 1600, 2160, 5200, 300, {}, value),
        label(QStringLiteral("Label4"), 90, 2500, 1300, 300, QStringLiteral("kb\u00F7>])FLM"), caption),
        label(QStringLiteral("LblLevel"), 1400, 2500, 2800, 300, {}, value),
        label(QStringLiteral("Label5"), 4300, 2500, 1500, 300, QStringLiteral(";]jfsf] k|sf/M"), caption),
        label(QStringLiteral("LblStatus"), 5850, 2500, 1800, 300, {}, value),
        label(QStringLiteral("Label6"), 7000, 2160, 1700, 300, QStringLiteral("lgo\"lQm ldltM"), caption),
        label(QStringLiteral("LblAdate"), 8700, 2160, w - 8790, 300, {}, value),
        // The column headings in their framed band.
        line(QStringLiteral("Line6"), 0, 3700, w),
        line(QStringLiteral("Line7"), 0, 4320, w),
        line(QStringLiteral("Line8"), 0, 3700, 0, 620),
        line(QStringLiteral("Line9"), w, 3700, 0, 620)};

    // Holds a left edge and no width: the width follows from the next column's edge.
    struct Column {
        QString caption;
        int left;
    };
    // The position in this list decides the binding: index 0 prints F1 and index 11 prints F12.
    // The left edges must rise, since a column ends where the next one starts.
    const QList<Column> cols{{QStringLiteral("qm=;+="), 45},   {QStringLiteral("ljj/)F"), 630},
                             {QStringLiteral("tna"), 3450},    {QStringLiteral("u|]*"), 4245},
                             {QStringLiteral(";=sf]if"), 5040}, {QStringLiteral("aLdf"), 5760},
                             {QStringLiteral("eQf"), 6510},    {QStringLiteral("k|=c= eQf"), 7215},
                             {QStringLiteral("kj{ vr{"), 7905}, {QStringLiteral("hDdf /sd"), 8595},
                             {QStringLiteral("yk\u00F7#^"), 9459}, {QStringLiteral("s\"n hDdf"), 10230}};
    const Font amount{QStringLiteral("Arial Narrow"), 8.25};
    QList<Item> detail;
    // The 60 twips taken off leave 30 on both sides of a rule. For index 2, 4245 - 3450 - 60 gives
    // a width of 735, so the text ends at 4185, the rule stands at 4215 and the next column starts
    // at 4245.
    for (int i = 0; i < cols.size(); ++i) {
        const int left = cols.at(i).left;
        const int right = i + 1 < cols.size() ? cols.at(i + 1).left : w;
        const int width = i == 1 ? 2715 : right - left - 60;
        const Align align = i == 0 ? Align::Center : (i == 1 ? Align::Left : Align::Right);
        header << label(QStringLiteral("Label%1").arg(10 + i), left, 3860, width, 300, cols.at(i).caption, head, align);
        // The description starts higher and is 480 tall to hold its second line: 15 + 480 = 495
        // stays above the row's bottom rule at 505.
        Item f = field(QStringLiteral("Text%1").arg(i + 1), left, i == 1 ? 15 : 30, width, i == 1 ? 480 : 240,
                       QStringLiteral("F%1").arg(i + 1), i < 2 ? head : amount, align);
        detail << (i == 1 ? multiLine(f) : f);
        // The first column gets no rule of its own, as the frame's left edge already stands there.
        // The numbers run from Line21 to Line31 and from Line41 to Line51, clear of the fixed
        // names.
        if (i > 0) {
            header << line(QStringLiteral("Line%1").arg(20 + i), left - 30, 3700, 0, 620);
            detail << line(QStringLiteral("Line%1").arg(40 + i), left - 30, 0, 0, 510);
        }
    }
    // The vertical rules are as tall as the detail section, 510, so that the rules of successive
    // rows meet without gaps. Change both heights together.
    detail << line(QStringLiteral("Line60"), 0, 0, 0, 510) << line(QStringLiteral("Line61"), w, 0, 0, 510)
           << line(QStringLiteral("Line62"), 0, 505, w);
    l.reportHeader = {QStringLiteral("Section4"), 0, {}};
    l.pageHeader = {QStringLiteral("Section2"), 4350, header};
    l.detail = {QStringLiteral("Section1"), 510, detail};

    // The three labels read as one phrase at the right edge: the page number is right-aligned up
    // to the middle word, and the page count starts just after it.
    Font footer;
    footer.points = 9;
    l.pageFooter = {QStringLiteral("Section3"),
                    360,
                    {line(QStringLiteral("Line90"), 0, 0, w),
                     label(QStringLiteral("Label90"), w - 1400, 60, 540, 240, QStringLiteral("%p"), footer, Align::Right),
                     label(QStringLiteral("Label91"), w - 830, 60, 300, 240, QStringLiteral(" of"), footer, Align::Center),
                     label(QStringLiteral("Label92"), w - 500, 60, 500, 240, QStringLiteral("%P"), footer)}};
    l.reportFooter = {QStringLiteral("Section5"), 0, {}};
    return l;
}

} // namespace hv::layouts
