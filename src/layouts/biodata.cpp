/*
 * Lays out a one-person data sheet as a single tall detail section, so each record fills a whole
 * sheet instead of a table line. A constant table lists the rows in print order, and one pass over
 * it moves a vertical cursor down, placing a label and a bound field per row and a heading where a
 * new group begins. The section's height comes from where the cursor ends. Both public layouts use
 * this same builder and differ only in name.
 */
#include "layouts/biodata.h"

namespace hv::layouts {

using namespace report;

namespace {

constexpr int RowHeight = 340;
// Includes 80 of empty space above the heading, so the heading text itself is 340 tall, the same
// as a row.
constexpr int HeadingHeight = 420;

// The field number drives the control names and the binding: 12 gives Label22, Text12 and F12. The
// vertical position comes from the order of the table instead, so rows can be moved without
// changing their binding.
struct SheetRow {
    int field;           // 1 to 30
    const char16_t *label;
    const char16_t *heading; // the section heading above this row, or nullptr
};

// The fields in print order with their labels and the headings above them.
const SheetRow Rows[] = {
    {1, u"lzIfssf] gfdM", u"1 JolQmut ljj/)fM"},
    {2, u"&]ufgfM", nullptr},
    {3, u";Dks{ g+=M", nullptr},
    {4, u"hGd ldltM", nullptr},
    {5, u"lnéM", nullptr},
    {6, u"pd]/M", nullptr},
    {7, u"a\"jfsf] gfdM", nullptr},
    {8, u"afh]sf] gfdM", nullptr},
    {9, u"cfdfsf] gfdM", nullptr},
    {10, u"z}lIfs of]UotfM", nullptr},
    {11, u"sfo{/t ljBfnoM", u"2 k]zfut ljj/)fM"},
    {12, u"lgo\"lQm ldltM", nullptr},
    {13, u"kb\u00F7>])FLM", nullptr},
    {14, u"k|sf/M", nullptr},
    {15, u"cgÚdlt kq g+=M", nullptr},
    {16, u"d'Vo ljifox?M", nullptr},
    {17, u";\"? lgo\"QmL ldltM", nullptr},
    {18, u"k|yd kb\u00F7>])FLM", nullptr},
    {19, u"k|yd k|sf/M", nullptr},
    {20, u"tnjM", u"3 dfl;s tnj ljj/)fM"},
    {21, u"u|]*M", nullptr},
    {22, u";+rosf]ifM", nullptr},
    {23, u"aLdfM", nullptr},
    {24, u"eQfM", nullptr},
    {25, u"k|=c=eQfM", nullptr},
    {26, u"k|lt u|]*M", nullptr},
    {27, u"s'n hDdf /sd ?M", nullptr},
    {28, u"cjsf;M", u"4 cGo ljj/)fM"},
    {29, u"/f]SsfM", nullptr},
    {30, u"sf/)FM", nullptr},
};

Layout sheet(const QString &name)
{
    Layout l;
    l.name = name;
    l.reportWidth = 10200;
    l.leftMargin = 850;
    l.rightMargin = 850;
    l.topMargin = 720;
    l.bottomMargin = 720;

    const Font text = legacyFont(10.5);
    const Font bold = legacyFont(11.25, true);
    // The emblem is called Image2 because Image1 is the photo in the detail section.
    l.pageHeader = {QStringLiteral("Section2"),
                    1600,
                    {emblem(QStringLiteral("Image2"), 0, 0, 1100, 1100),
                     label(QStringLiteral("LblOffice"), 1200, 0, 7800, 345, {}, legacyFont(12, true), Align::Center),
                     label(QStringLiteral("Lbladdress"), 1200, 360, 7800, 330, {}, legacyFont(10.5, true),
                           Align::Center),
                     label(QStringLiteral("Label1"), 1200, 720, 700, 330, QStringLiteral("kmf]gM"), text),
                     label(QStringLiteral("Lblphone"), 1900, 720, 3000, 330, {}, text),
                     label(QStringLiteral("LblFyear"), 6600, 720, 3600, 330, {}, text, Align::Right),
                     label(QStringLiteral("LblTitle"), 0, 1100, l.reportWidth, 400,
                           QStringLiteral("JolQmut lzIfs ljj/)F"), legacyFont(13.5, true), Align::Center),
                     line(QStringLiteral("Line1"), 0, 1560, l.reportWidth)}};

    QList<Item> items;
    int y = 60;
    for (const SheetRow &row : Rows) {
        // The first row has a heading, so the cursor goes from 60 to 140 for the heading and then
        // to 480 for the row. Rows without one follow directly, 340 further down.
        if (row.heading) {
            y += 80;
            items << label(QStringLiteral("LblHead%1").arg(row.field), 0, y, 6000, HeadingHeight - 80,
                           QString::fromUtf16(row.heading), bold);
            y += HeadingHeight - 80;
        }
        // Adding 10 gives Label11 to Label40 and keeps clear of Label1 in the page header. Values
        // run from 2900 to 7500, which leaves the right side free for the photo starting at 8200.
        items << label(QStringLiteral("Label%1").arg(row.field + 10), 300, y, 2500, RowHeight,
                       QString::fromUtf16(row.label), text)
              << field(QStringLiteral("Text%1").arg(row.field), 2900, y, 4600, RowHeight,
                       QStringLiteral("F%1").arg(row.field), text);
        y += RowHeight;
    }
    // The photo at the top right of the detail section.
    items << picture(QStringLiteral("Image1"), l.reportWidth - 2000, 120, 1800, 2200, QImage());
    // Four headings of 420 and thirty rows of 340 take the cursor from 60 to 11940, giving a
    // section height of 12000. Added rows or headings enlarge the section automatically. The photo
    // adds nothing to the height, as it ends at 2320, and it starts as a null image.
    l.detail = {QStringLiteral("Section1"), y + 60, items};

    const Font footer = legacyFont(9);
    l.reportFooter = {QStringLiteral("Section3"),
                      400,
                      {line(QStringLiteral("Line2"), 0, 0, l.reportWidth),
                       label(QStringLiteral("LblToday"), l.reportWidth - 3000, 60, 3000, 280, {}, footer,
                             Align::Right)}};
    return l;
}

} // namespace

Layout BioData()
{
    return sheet(QStringLiteral("BioData"));
}

Layout BioDataB()
{
    // A second name for the identical sheet: a change made in the shared builder shows in both.
    return sheet(QStringLiteral("BioDataB"));
}

} // namespace hv::layouts
