/*
 * Builds the portrait office list as one fixed set of bands. The letterhead and column headings
 * stand in the page header, the six record fields in the detail and the page count in the page
 * footer. The office, address, phone and fiscal year labels start with empty captions, which
 * Layout::setCaption can fill by name before printing.
 */
#include "layouts/flatreports.h"

namespace hv::layouts {

using namespace report;

Layout FlatReports()
{
    Layout l;
    l.name = QStringLiteral("FlatReports");
    l.reportWidth = 10800;
    // The report is 10800 twips wide: it fits A4 (11906) only with narrow side margins.
    l.leftMargin = 550;
    // 10800 + 550 + 550 = 11900, only 6 twips less than the sheet, so neither margin can grow
    // without narrowing the report.
    l.rightMargin = 550;
    l.topMargin = 720;
    l.bottomMargin = 720;

    const Font heading = legacyFont(9.75);
    l.reportHeader = {QStringLiteral("Section4"), 0, {}};
    // Line2 at 1134 and Line1 at 1554 enclose the column headings, and the band ends just below at
    // 1560.
    l.pageHeader = {QStringLiteral("Section2"),
                    1560,
                    {emblem(QStringLiteral("Image1"), 0, 0, 1410, 1020),
                     label(QStringLiteral("LblOffice"), 2673, 0, 5646, 345, {}, legacyFont(11.25, true), Align::Center),
                     label(QStringLiteral("LblAddress"), 2673, 345, 5646, 330, {}, legacyFont(9.75, true),
                           Align::Center),
                     label(QStringLiteral("Label7"), 10245, 0, 540, 300, QStringLiteral("kmf]gM"), heading, Align::Right),
                     label(QStringLiteral("LblPhone"), 7650, 330, 3150, 645, {}, heading, Align::Right),
                     label(QStringLiteral("LblFyear"), 4305, 735, 2670, 360, {}, legacyFont(12, true)),
                     line(QStringLiteral("Line2"), 0, 1134, 10794),
                     label(QStringLiteral("Label1"), 0, 1185, 585, 330, QStringLiteral("l;=g+="), heading, Align::Center),
                     label(QStringLiteral("Label2"), 675, 1179, 3855, 330,
                           QStringLiteral(";|f]ts]Gb|\u00F7ljBfnosf] gfd"), heading),
                     label(QStringLiteral("Label3"), 4680, 1185, 960, 330, QStringLiteral("tx"), heading),
                     label(QStringLiteral("Label4"), 5745, 1185, 3300, 330, QStringLiteral("a}+ssf] gfd"), heading),
                     label(QStringLiteral("Label5"), 9105, 1185, 825, 330, QStringLiteral("vftf g+="), heading,
                           Align::Center),
                     label(QStringLiteral("Label6"), 9990, 1185, 780, 330, QStringLiteral("s}lkmot"), heading,
                           Align::Center),
                     line(QStringLiteral("Line1"), 0, 1554, 10794)}};

    // Binding is by position, so the order of the record set's columns matters and their names do
    // not. Each box starts within 15 twips of its heading's left edge; move the two together.
    l.detail = {QStringLiteral("Section1"),
                288,
                {fieldAt(QStringLiteral("Text1"), 0, 0, 585, 270, 0, heading, Align::Center),
                 fieldAt(QStringLiteral("Text2"), 675, 0, 3870, 270, 1, heading),
                 fieldAt(QStringLiteral("Text3"), 4695, 0, 975, 270, 2, heading),
                 fieldAt(QStringLiteral("Text4"), 5745, 0, 3315, 270, 3, heading),
                 fieldAt(QStringLiteral("Text5"), 9105, 0, 825, 270, 4, heading, Align::Center),
                 fieldAt(QStringLiteral("Text6"), 9975, 0, 810, 270, 5, heading)}};

    Font footer;
    footer.family = QStringLiteral("Arial");
    footer.points = 9;
    // Three labels side by side make up the text, for example "2 of 5": the page number, the fixed
    // word and the page count.
    l.pageFooter = {QStringLiteral("Section3"),
                    300,
                    {line(QStringLiteral("Line4"), 0, 0, 10785),
                     label(QStringLiteral("Label9"), 9405, 45, 540, 240, QStringLiteral("%p"), footer, Align::Center),
                     label(QStringLiteral("Label11"), 9975, 45, 255, 240, QStringLiteral(" of"), footer, Align::Center),
                     label(QStringLiteral("Label10"), 10275, 45, 525, 240, QStringLiteral("%P"), footer,
                           Align::Center)}};
    // A thin band that closes the list with a rule after the last record.
    l.reportFooter = {QStringLiteral("Section5"), 30, {line(QStringLiteral("Line3"), 0, 0, 10785)}};
    return l;
}

} // namespace hv::layouts
