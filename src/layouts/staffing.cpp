/*
 * Builds the four portrait staffing reports from tables of column captions and widths. Three of
 * them share one page function for the heading, and the relief list sets up its own; all end in
 * the same helper, which turns the column table into captions, frame rules and detail fields named
 * F1, F2 and so on. That helper appends to the page header and detail sections, so both must be
 * assigned before it is called. The record set has to supply its fields in the order of the column
 * table.
 */
#include "layouts/staffing.h"

namespace hv::layouts {

using namespace report;

namespace {

// The width is the whole cell from rule to rule, in twips, padding included. The alignment applies
// to the values; a caption marked as two-line is centred instead.
struct Column {
    QString caption;
    int width;
    Align align = Align::Left;
    bool twoLines = false;
};

// The page number, the word between (of) and the number of pages, at the right.
Section pageNumbers(int width, const QString &between)
{
    // The three labels are placed back from the right edge with 20 twips between them: the page
    // number ends at width - 1020, the word runs from width - 1000 to width - 700, and the page
    // count starts at width - 680.
    Font f;
    f.family = QStringLiteral("Arial");
    f.points = 9;
    return {QStringLiteral("Section3"),
            300,
            {label(QStringLiteral("LblPage"), width - 1560, 45, 540, 240, QStringLiteral("%p"), f, Align::Right),
             label(QStringLiteral("LblOf"), width - 1000, 45, 300, 240, between, f, Align::Center),
             label(QStringLiteral("LblPages"), width - 680, 45, 680, 240, QStringLiteral("%P"), f)}};
}

// A framed row of column captions from top to bottom with vertical rules
// between them, and the detail row of fields F1, F2, ... under them with the
// same rules.
void addColumns(Layout &l, const QList<Column> &columns, int top, int bottom, int detailHeight)
{
    // The width is read from the layout, so reportWidth must be set by now. The column widths must
    // add up to it, because the last column is closed by the right frame line and not by a rule of
    // its own.
    const Font body = legacyFont(9.75);
    const int width = l.reportWidth;
    // These are references into the layout: the items land directly in its sections. Assigning
    // either section again after this call would discard the table.
    QList<Item> &head = l.pageHeader.items;
    head << line(QStringLiteral("LineTop"), 0, top, width) << line(QStringLiteral("LineBottom"), 0, bottom, width)
         << line(QStringLiteral("LineLeft"), 0, top, 0, bottom - top)
         << line(QStringLiteral("LineRight"), width, top, 0, bottom - top);
    QList<Item> &detail = l.detail.items;
    detail << line(QStringLiteral("DLineLeft"), 0, 0, 0, detailHeight)
           << line(QStringLiteral("DLineRight"), width, 0, 0, detailHeight);
    int left = 0;
    for (int i = 0; i < columns.size(); ++i) {
        const Column &c = columns.at(i);
        const int n = i + 1;
        // Captions are inset by 30 twips and values by 45 on both sides. A column 900 wide
        // starting at 0 gets a caption of 840 and a field of 810.
        Item caption = label(QStringLiteral("Label%1").arg(n), left + 30, top + 45, c.width - 60, bottom - top - 60,
                             c.caption, body, c.twoLines ? Align::Center : c.align);
        head << (c.twoLines ? multiLine(caption) : caption);
        detail << field(QStringLiteral("Text%1").arg(n), left + 45, 15, c.width - 90, detailHeight - 30,
                        QStringLiteral("F%1").arg(n), body, c.align);
        // The edge moves on before the rule is drawn, so the rule stands at the right of the
        // current column. With widths 900 and 2700 the first two rules stand at 900 and 3600.
        left += c.width;
        if (i + 1 < columns.size()) {
            head << line(QStringLiteral("LineH%1").arg(n), left, top, 0, bottom - top);
            detail << line(QStringLiteral("LineD%1").arg(n), left, 0, 0, detailHeight);
        }
    }
    // Lies at the very bottom of the row and serves as the top line of the next one.
    detail << line(QStringLiteral("DLineBottom"), 0, detailHeight, width);
}

// The page of the staff strength and status layouts: emblem, office name,
// address line and title across the width, the fiscal year at the left and
// the date at the right, then the framed captions.
Layout staffPage(const QString &name, const QString &titleName, const QString &title, int headerHeight,
                 const QList<Column> &columns)
{
    // The title label's name is a parameter because DarbandiR prints a fixed title in LblTitle,
    // while the two status layouts pass an empty text under LblStatus for the window to fill.
    Layout l;
    l.name = name;
    l.reportWidth = 10962;
    // 10962 twips fit A4 (11906) with side margins of a third of an inch.
    l.leftMargin = 470;
    l.rightMargin = 470;
    l.topMargin = 720;
    l.bottomMargin = 720;
    const int width = l.reportWidth;
    const Font body = legacyFont(9.75);
    l.reportHeader = {QStringLiteral("Section4"), 0, {}};
    l.pageHeader = {QStringLiteral("Section2"),
                    headerHeight,
                    {emblem(QStringLiteral("Image1"), 0, 0, 1380, 1020),
                     label(QStringLiteral("LblOffice"), 0, 0, width, 345, {}, legacyFont(12, true), Align::Center),
                     label(QStringLiteral("LblAddress"), 0, 360, width, 300, {}, legacyFont(9.75, true), Align::Center),
                     label(titleName, 0, 690, width, 330, title, legacyFont(11.25, true), Align::Center),
                     label(QStringLiteral("LblFyear"), 0, 1080, 3600, 300, {}, legacyFont(9.75, true)),
                     label(QStringLiteral("LblDate"), width - 3600, 1080, 3600, 300, {}, legacyFont(9.75, true),
                           Align::Right)}};
    l.detail = {QStringLiteral("Section1"), 300, {}};
    // The frame runs from 1440, below the fiscal year line that ends at 1380, to 15 twips above
    // the end of the header. Raising headerHeight therefore makes the caption band taller and
    // moves nothing else.
    addColumns(l, columns, 1440, headerHeight - 15, 300);
    l.pageFooter = pageNumbers(width, QStringLiteral("of"));
    l.reportFooter = {QStringLiteral("Section5"), 0, {}};
    return l;
}

} // namespace

Layout DarbandiR()
{
    // Width of the seven number columns. They take 7 * 894 = 6258, and with 900 + 2700 + 1104 =
    // 4704 for the first three the sum is exactly the page width of 10962; a change to one width
    // must be made up in another.
    const int n = 894;
    return staffPage(QStringLiteral("DarbandiR"), QStringLiteral("LblTitle"), QStringLiteral("lzIfs b/aGbL ljj/)F"),
                     2475,
                     {{QStringLiteral("qm=;+="), 900},
                      {QStringLiteral(";|f]ts]Gb|\u00F7ljBfnosf] gfd"), 2700},
                      {QStringLiteral("vftf g+="), 1104},
                      {QStringLiteral("k|f=lj="), n, Align::Right},
                      {QStringLiteral("lgdflj"), n, Align::Right},
                      {QStringLiteral("df=lj="), n, Align::Right},
                      {QStringLiteral("k|f=lj=\n/fxt"), n, Align::Right, true},
                      {QStringLiteral("lgdflj\n/fxt"), n, Align::Right, true},
                      {QStringLiteral("df=lj=\n/fxt"), n, Align::Right, true},
                      {QStringLiteral("hDdf\nb/aGbL"), n, Align::Right, true}});
}

Layout DarbandiStatusR()
{
    // The widths 800 + 3000 + 3962 + 2000 + 1200 again make 10962.
    return staffPage(QStringLiteral("DarbandiStatusR"), QStringLiteral("LblStatus"), {}, 2625,
                     {{QStringLiteral("qm=;+="), 800},
                      {QStringLiteral("lzIfssf] gfd"), 3000},
                      {QStringLiteral("ljBfnosf] gfd"), 3962},
                      {QStringLiteral("kb\u00F7tx"), 2000},
                      {QStringLiteral("k|sf/"), 1200}});
}

Layout DarbandiCount()
{
    // Four columns share the same 10962 twips: 900 + 5262 + 2400 + 2400.
    return staffPage(QStringLiteral("DarbandiCount"), QStringLiteral("LblStatus"), {}, 2625,
                     {{QStringLiteral("qm=;+="), 900},
                      {QStringLiteral(";|f]ts]Gb|\u00F7ljBfnosf] gfd"), 5262},
                      {QStringLiteral("lzIfs ;+Vof"), 2400},
                      {QStringLiteral("k|sf/"), 2400}});
}

Layout Disaster()
{
    // Does not use staffPage because the phone number and a further line stand to the right of the
    // office name. The office labels therefore leave 1500 twips free on both sides, the left one
    // for the emblem.
    Layout l;
    l.name = QStringLiteral("Disaster");
    l.reportWidth = 10863;
    l.leftMargin = 520;
    l.rightMargin = 520;
    l.topMargin = 720;
    l.bottomMargin = 800;
    const int width = l.reportWidth;
    const Font body = legacyFont(9.75);
    l.reportHeader = {QStringLiteral("Section4"), 0, {}};
    l.pageHeader = {QStringLiteral("Section2"),
                    2373,
                    {emblem(QStringLiteral("Image1"), 0, 0, 1410, 1020),
                     label(QStringLiteral("LblOffice"), 1500, 0, width - 3000, 345, {}, legacyFont(12, true),
                           Align::Center),
                     label(QStringLiteral("LblAddress"), 1500, 360, width - 3000, 300, {}, legacyFont(9.75, true),
                           Align::Center),
                     label(QStringLiteral("Label7"), width - 1500, 0, 540, 300, QStringLiteral("kmf]gM"), body,
                           Align::Right),
                     label(QStringLiteral("LblPhone"), width - 940, 0, 940, 300, {}, body, Align::Right),
                     label(QStringLiteral("Label8"), width - 1500, 330, 1500, 300, QStringLiteral("k|ltzt"), body,
                           Align::Right),
                     label(QStringLiteral("LblTitle"), 0, 1140, 7200, 330,
                           QStringLiteral("lzIfsx?sf] tkm{af^ e'sDk lkl*t /fxt ljj/)f"), legacyFont(11.25, true)),
                     label(QStringLiteral("LblDate"), width - 3000, 1140, 3000, 330, {}, legacyFont(9.75, true),
                           Align::Right)}};
    l.detail = {QStringLiteral("Section1"), 405, {}};
    // The widths add up to this layout's own 10863. The frame ends at 2358, 15 above the end of
    // the header, and 405 must equal the detail height set above, or the vertical rules of
    // successive rows would not meet.
    addColumns(l, {{QStringLiteral("l;=g+="), 700, Align::Center},
                   {QStringLiteral("ljBfno\u00F7lzIfssf] gfd"), 3200},
                   {QStringLiteral("vftf g+="), 1300},
                   {QStringLiteral("lx;fa g+="), 1263},
                   {QStringLiteral("tx\u00F7>])fL"), 1500},
                   {QStringLiteral("tnjdfg"), 1450, Align::Right},
                   {QStringLiteral("s\u00A7L /sd"), 1450, Align::Right}},
               1800, 2358, 405);
    l.pageFooter = pageNumbers(width, QStringLiteral(" of"));
    l.reportFooter = {QStringLiteral("Section5"),
                      360,
                      {line(QStringLiteral("Line9"), 0, 0, width),
                       label(QStringLiteral("Label20"), width - 3600, 45, 3600, 300,
                             QStringLiteral("========================="), body, Align::Right)}};
    return l;
}

} // namespace hv::layouts
