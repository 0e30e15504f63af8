/*
 * Builds the landscape salary profile as a ruled table whose lines are part of the bands.
 * ProfileSheet takes the column positions from columns, then makes a heading, a bound field and
 * the separating rules for them in one loop, so header and rows stay aligned. The vertical rules
 * are as tall as their detail band, which makes them join from row to row into unbroken lines.
 * Nothing is stored between calls.
 */
#include "layouts/profilesheet.h"

namespace hv::layouts {

using namespace report;

namespace {

// Left edge and width are twips from the left margin; alignment and font are chosen later from the
// column's index.
struct Column {
    QString caption;
    int left, width;
};

// The columns under their headings: the first fourteen as designed, the last
// four sharing the rest of the width.
QList<Column> columns(int width)
{
    QList<Column> c{{QStringLiteral("l;=g+="), 45, 465},   {QStringLiteral("gfd"), 630, 2250},
                    {QStringLiteral("lsl;d"), 3015, 1200}, {QStringLiteral("tna"), 4320, 675},
                    {QStringLiteral("u|]*"), 5085, 555},   {QStringLiteral("hDdf"), 5760, 705},
                    {QStringLiteral(";=sf]if"), 6570, 585}, {QStringLiteral("aLdf"), 7260, 495},
                    {QStringLiteral("hDdf"), 7860, 720},   {QStringLiteral("k|=c=e="), 8715, 540},
                    {QStringLiteral("d=eQf"), 9345, 570},  {QStringLiteral("hDdf"), 10005, 720},
                    {QStringLiteral("dfl;s"), 10815, 690}, {QStringLiteral("kj{ vr{"), 11610, 630}};
    const QStringList last{QStringLiteral("kf]zfs"), QStringLiteral("hDdf"), QStringLiteral("yk#^"),
                           QStringLiteral("s'n hDdf")};
    const int start = 12300;
    // With the width 14781 this is 2481 / 4 = 620 after rounding down. The four columns start at
    // 12300, 12920, 13540 and 14160, and the last ends at 14720, inside the frame. The 60 taken
    // off leaves room for the rule between columns.
    const int share = (width - start) / int(last.size());
    for (int i = 0; i < last.size(); ++i)
        c << Column{last.at(i), start + i * share, share - 60};
    return c;
}

} // namespace

Layout ProfileSheet()
{
    Layout l;
    l.name = QStringLiteral("ProfileSheet");
    l.landscape = true;
    l.reportWidth = 14781;
    l.leftMargin = 1000;
    l.rightMargin = 1000;
    l.topMargin = 600;
    l.bottomMargin = 600;
    const int w = l.reportWidth;

    const Font head = legacyFont(8.25);
    // The emblem is 1380 wide, so the centre and school lines start at 1500 to clear it. A rule
    // with width 0 and a height is vertical, because the painter draws from the box's top left to
    // its bottom right.
    QList<Item> header{emblem(QStringLiteral("Image1"), 0, 0, 1380, 1020),
                       label(QStringLiteral("LblOffice"), 0, 0, w, 390, {}, legacyFont(14.25, true), Align::Center),
                       label(QStringLiteral("LblCentre"), 1500, 400, w - 3000, 330, {}, legacyFont(12, true),
                             Align::Center),
                       label(QStringLiteral("LblSchool"), 1500, 740, w - 3000, 330, {}, legacyFont(12, true),
                             Align::Center),
                       label(QStringLiteral("LblDate"), w - 3000, 760, 3000, 300, {}, legacyFont(9.75), Align::Right),
                       label(QStringLiteral("LblFyear"), 0, 1160, 4000, 330, {}, legacyFont(12, true)),
                       line(QStringLiteral("Line1"), 0, 1530, w),
                       line(QStringLiteral("Line2"), 0, 1920, w),
                       line(QStringLiteral("Line3"), 0, 1530, 0, 390),
                       line(QStringLiteral("Line4"), w, 1530, 0, 390)};
    QList<Item> detail;
    const QList<Column> cols = columns(w);
    const Font amount{QStringLiteral("Arial Narrow"), 8.25};
    for (int i = 0; i < cols.size(); ++i) {
        const Column &c = cols.at(i);
        // Serial centred, the next two columns left, the rest right; the same limit of 3 picks the
        // field font below.
        const Align align = i == 0 ? Align::Center : (i < 3 ? Align::Left : Align::Right);
        header << label(QStringLiteral("Label%1").arg(i + 1), c.left, 1590, c.width, 300, c.caption, head, align);
        detail << field(QStringLiteral("Text%1").arg(i + 1), c.left, 45, c.width, 270, QStringLiteral("F%1").arg(i + 1),
                        i < 3 ? head : amount, align);
        // Column 0 needs no rule, as the frame closes the left side. The others stand 30 before
        // their column: the second starts at 630, so its rule is at 600. Names run from Line11 to
        // Line27 and Line41 to Line57, clear of the fixed ones.
        if (i > 0) {
            header << line(QStringLiteral("Line%1").arg(10 + i), c.left - 30, 1530, 0, 390);
            detail << line(QStringLiteral("Line%1").arg(40 + i), c.left - 30, 0, 0, 351);
        }
    }
    // Both sides and the bottom of the frame are drawn again with each row, so the table is closed
    // wherever a page ends.
    detail << line(QStringLiteral("Line60"), 0, 0, 0, 351) << line(QStringLiteral("Line61"), w, 0, 0, 351)
           << line(QStringLiteral("Line62"), 0, 345, w);
    l.reportHeader = {QStringLiteral("Section4"), 0, {}};
    l.pageHeader = {QStringLiteral("Section2"), 1935, header};
    l.detail = {QStringLiteral("Section1"), 351, detail};

    Font footer;
    footer.points = 9;
    l.pageFooter = {QStringLiteral("Section3"),
                    270,
                    {label(QStringLiteral("Label90"), w - 1400, 15, 540, 240, QStringLiteral("%p"), footer, Align::Right),
                     label(QStringLiteral("Label91"), w - 830, 15, 300, 240, QStringLiteral(" of"), footer, Align::Center),
                     label(QStringLiteral("Label92"), w - 500, 15, 500, 240, QStringLiteral("%P"), footer)}};
    l.reportFooter = {QStringLiteral("Section5"), 0, {}};
    return l;
}

} // namespace hv::layouts
