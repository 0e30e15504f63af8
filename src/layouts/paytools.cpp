/*
 * Describes the salary assignment and the yearly grade increase as layouts to be painted later.
 * Both functions set up the page, list the heading items, let addColumns append the captions and
 * fill the detail section, then add the lower rule and store the header. That order matters,
 * because the page header receives a copy of the list and items appended afterwards would not
 * print. Rows are bound through field names F1, F2 and so on, so the record set has to use those
 * names.
 */
#include "layouts/paytools.h"

#include <QStringList>

namespace hv::layouts {

using namespace report;

namespace {

// A row of column headings and the detail fields under them, left to right.
void addColumns(Layout &l, QList<Item> &header, int top, const QStringList &captions, const QList<int> &widths,
                int firstAmount, const Font &font)
{
    // Widths add up from the left margin: salary columns of 600 and 2500 put the third one at
    // 3100. The 40 taken off each box is the gap to its neighbour. There must be at least as many
    // widths as captions, since at() needs a valid index.
    int left = 0;
    QList<Item> detail;
    for (int i = 0; i < captions.size(); ++i) {
        // firstAmount counts from 0: with 3, the first three columns align left and the fourth
        // onwards align right.
        const Align align = i >= firstAmount ? Align::Right : Align::Left;
        header << label(QStringLiteral("Label%1").arg(i + 1), left, top, widths.at(i) - 40, 300, captions.at(i), font,
                        align);
        // A name the record set lacks gives index -1 and an empty value, so the column stays blank
        // without an error.
        detail << field(QStringLiteral("Text%1").arg(i + 1), left, 30, widths.at(i) - 40, 270,
                        QStringLiteral("F%1").arg(i + 1), font, align);
        left += widths.at(i);
    }
    l.detail = {QStringLiteral("Section1"), 330, detail};
}

} // namespace

// The name must match its row in the orientation table, which decides before the landscape flag
// does. Width and side margins make 15300 + 2 * 760 = 16820 twips, just inside the long side of
// A4.
Layout SalarySheet()
{
    Layout l;
    l.name = QStringLiteral("SalarySheet");
    l.landscape = true;
    l.reportWidth = 15300;
    l.leftMargin = 760;
    l.rightMargin = 760;
    l.topMargin = 720;
    l.bottomMargin = 720;

    const Font text = legacyFont(9);
    // On the third line the year, school and date boxes meet exactly: 0 to 4000, 4000 to 11300 and
    // 11300 to 15300. Widening one makes it overlap the next.
    QList<Item> header{
        label(QStringLiteral("LblOffice"), 0, 0, l.reportWidth, 345, {}, legacyFont(11.25, true), Align::Center),
        label(QStringLiteral("LblCentre"), 0, 360, l.reportWidth, 330, {}, legacyFont(10.5, true), Align::Center),
        label(QStringLiteral("LblFyear"), 0, 720, 4000, 330, {}, legacyFont(9.75, true)),
        label(QStringLiteral("LblSchool"), 4000, 720, 7300, 330, {}, legacyFont(9.75, true), Align::Center),
        label(QStringLiteral("LblDate"), l.reportWidth - 4000, 720, 4000, 330, {}, legacyFont(9.75), Align::Right),
        line(QStringLiteral("Line1"), 0, 1110, l.reportWidth)};
    const QStringList captions{QStringLiteral("l;=g+="), QStringLiteral("gfd"),      QStringLiteral("lsl;d"),
                               QStringLiteral("tna"),    QStringLiteral("u|]*"),     QStringLiteral("hDdf"),
                               QStringLiteral(";=sf]if"), QStringLiteral("aLdf"),    QStringLiteral("hDdf"),
                               QStringLiteral("k|=c=e="), QStringLiteral("d=eQf"),   QStringLiteral("hDdf e="),
                               QStringLiteral("hDdf tna"), QStringLiteral("kj{ vr{"), QStringLiteral("k|ltu|]*")};
    // These add up to 15200, within the report width of 15300; a wider column has to take its
    // space from another.
    const QList<int> widths{600, 2500, 700, 1000, 900, 1000, 900, 800, 1000, 900, 900, 900, 1100, 1000, 1000};
    addColumns(l, header, 1140, captions, widths, 3, text);
    header << line(QStringLiteral("Line2"), 0, 1470, l.reportWidth);
    l.pageHeader = {QStringLiteral("Section2"), 1500, header};

    Font footer;
    footer.points = 9;
    // The page number aligns right and the page count left, so both stay close to the word between
    // them whatever their number of digits.
    l.pageFooter = {QStringLiteral("Section3"),
                    300,
                    {line(QStringLiteral("Line4"), 0, 0, l.reportWidth),
                     label(QStringLiteral("Label16"), l.reportWidth - 1400, 45, 540, 240, QStringLiteral("%p"), footer,
                           Align::Right),
                     label(QStringLiteral("Label17"), l.reportWidth - 830, 45, 300, 240, QStringLiteral(" of"), footer,
                           Align::Center),
                     label(QStringLiteral("Label18"), l.reportWidth - 500, 45, 500, 240, QStringLiteral("%P"), footer,
                           Align::Left)}};
    l.reportFooter = {QStringLiteral("Section5"), 30, {line(QStringLiteral("Line3"), 0, 0, l.reportWidth)}};
    return l;
}

// Built like SalarySheet but upright, with its title fixed here and no page numbers set. Width and
// margins make 10400 + 2 * 750 = 11900 twips, just inside the short side of A4.
Layout GradePlus()
{
    Layout l;
    l.name = QStringLiteral("GradePlus");
    l.reportWidth = 10400;
    l.leftMargin = 750;
    l.rightMargin = 750;
    l.topMargin = 720;
    l.bottomMargin = 720;

    const Font text = legacyFont(9);
    QList<Item> header{
        label(QStringLiteral("LblOffice"), 0, 0, l.reportWidth, 345, {}, legacyFont(11.25, true), Align::Center),
        label(QStringLiteral("LblAddress"), 0, 345, l.reportWidth, 330, {}, legacyFont(9.75, true), Align::Center),
        label(QStringLiteral("LblTitle"), 0, 700, l.reportWidth, 360, QStringLiteral("jflif{s u|]* yk ljj/)F"),
              legacyFont(12, true), Align::Center),
        label(QStringLiteral("LblFyear"), 0, 1080, 4000, 330, {}, legacyFont(9.75, true)),
        label(QStringLiteral("LblDate"), l.reportWidth - 4000, 1080, 4000, 330, {}, legacyFont(9.75), Align::Right),
        line(QStringLiteral("Line1"), 0, 1440, l.reportWidth)};
    const QStringList captions{QStringLiteral("sf]*"),      QStringLiteral("lzIfssf] gfd"), QStringLiteral("tx÷>])FL"),
                               QStringLiteral("lg= ldlt"),  QStringLiteral("tna"),          QStringLiteral("tja ;Ldf"),
                               QStringLiteral("u|]*"),      QStringLiteral("u|]*"),         QStringLiteral("hDdf u|]*")};
    // The sum is exactly the report width of 10400, so there is no room to spare.
    const QList<int> widths{600, 2600, 1300, 1100, 1000, 1000, 900, 900, 1000};
    addColumns(l, header, 1470, captions, widths, 4, text);
    header << line(QStringLiteral("Line2"), 0, 1800, l.reportWidth);
    l.pageHeader = {QStringLiteral("Section2"), 1830, header};
    l.reportFooter = {QStringLiteral("Section5"), 30, {line(QStringLiteral("Line3"), 0, 0, l.reportWidth)}};
    return l;
}

} // namespace hv::layouts
