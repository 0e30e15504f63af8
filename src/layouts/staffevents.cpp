/*
 * Builds the two printed lists of staff service events, a portrait one for a single person and a
 * landscape one for a period. Both start from the same office heading, add their own date line and
 * column captions below it, and bind the detail fields by name to the caller's record set.
 * Captions and fields are placed by separate literal positions, so a column that moves has to be
 * changed in both lists. Labels with an empty text wait for the caller to set them.
 */
#include "layouts/staffevents.h"

namespace hv::layouts {

using namespace report;

namespace {

// Three lines of the detail font (9.75 points: about 300 twips a line).
constexpr int DetailHeight = 960;

// The office heading of both layouts over a page width; returns its height.
QList<Item> officeHeading(int width, const QString &title)
{
    // The lowest item, the title, ends at 1080 + 360 = 1440; both layouts therefore start their
    // own items at 1500. Label7 is taken here, and the callers number their labels around it.
    const Font heading = legacyFont(9.75);
    return {label(QStringLiteral("LblOffice"), 0, 0, width, 345, {}, legacyFont(11.25, true), Align::Center),
            label(QStringLiteral("LblAddress"), 0, 345, width, 330, {}, legacyFont(9.75, true), Align::Center),
            label(QStringLiteral("LblFyear"), 0, 720, 3000, 330, {}, legacyFont(10.5, true)),
            label(QStringLiteral("Label7"), width - 3600, 720, 700, 330, QStringLiteral("kmf]gM"), heading,
                  Align::Right),
            label(QStringLiteral("LblPhone"), width - 2900, 720, 2900, 330, {}, heading, Align::Right),
            label(QStringLiteral("LblTitle"), 0, 1080, width, 360, title, legacyFont(12, true), Align::Center)};
}

} // namespace

Layout PIReport()
{
    // The width fits upright A4: 10400 + 750 + 750 = 11900 of 11906 twips.
    Layout l;
    l.name = QStringLiteral("PIReport");
    l.reportWidth = 10400;
    l.leftMargin = 750;
    l.rightMargin = 750;
    l.topMargin = 720;
    l.bottomMargin = 720;

    const Font text = legacyFont(9.75);
    // The shared heading comes first and the person's name, the date and the captions are appended
    // to it. The captions sit between the rules at 1880 and 2300, and the section ends 40 twips
    // lower, at 2340.
    QList<Item> header = officeHeading(l.reportWidth, QStringLiteral("JolQmut s[ofsnfk ljj/)F"));
    header << label(QStringLiteral("Label8"), 0, 1500, 1300, 330, QStringLiteral("lzIfssf] gfdM"), text)
           << label(QStringLiteral("Lblname"), 1300, 1500, 5400, 330, {}, legacyFont(9.75, true))
           << label(QStringLiteral("LblDate"), 6900, 1500, 3500, 330, {}, text, Align::Right)
           << line(QStringLiteral("Line1"), 0, 1880, l.reportWidth)
           << label(QStringLiteral("Label1"), 0, 1930, 700, 330, QStringLiteral("qm=+;+="), text, Align::Center)
           << label(QStringLiteral("Label2"), 750, 1930, 1400, 330, QStringLiteral("sfd"), text)
           << label(QStringLiteral("Label3"), 2200, 1930, 5200, 330, QStringLiteral("ljj/)F"), text)
           << label(QStringLiteral("Label4"), 7450, 1930, 2950, 330, QStringLiteral("s}lkmot"), text)
           << line(QStringLiteral("Line2"), 0, 2300, l.reportWidth);
    l.pageHeader = {QStringLiteral("Section2"), 2340, header};

    // Left edges and widths repeat those of the captions, with 50 twips between columns: Text2
    // runs from 750 to 2150 and Text3 starts at 2200. The multi-line fields get 960 - 60 = 900
    // twips, three lines of 300; the serial number and the action have one line.
    l.detail = {QStringLiteral("Section1"),
                DetailHeight,
                {field(QStringLiteral("Text1"), 0, 30, 700, 300, QStringLiteral("SN"), text, Align::Center),
                 field(QStringLiteral("Text2"), 750, 30, 1400, 300, QStringLiteral("Action"), text),
                 multiLine(field(QStringLiteral("Text3"), 2200, 30, 5200, DetailHeight - 60,
                                 QStringLiteral("Particular"), text)),
                 multiLine(field(QStringLiteral("Text4"), 7450, 30, 2950, DetailHeight - 60,
                                 QStringLiteral("Remarks"), text))}};
    // The closing rule belongs to the report footer, so it follows the last record and not each
    // row.
    l.reportFooter = {QStringLiteral("Section5"), 30, {line(QStringLiteral("Line3"), 0, 0, l.reportWidth)}};
    return l;
}

Layout MsgReport()
{
    // Landscape is needed for the six columns: 15300 + 760 + 760 = 16820 twips, within the 16838
    // of A4 laid sideways. Anyone turning the page upright would have to narrow the columns as
    // well.
    Layout l;
    l.name = QStringLiteral("MsgReport");
    l.landscape = true;
    l.reportWidth = 15300;
    l.leftMargin = 760;
    l.rightMargin = 760;
    l.topMargin = 720;
    l.bottomMargin = 720;

    const Font text = legacyFont(9.75);
    QList<Item> header = officeHeading(l.reportWidth, QStringLiteral("lzIfs sfd sf/afxL ljj/)F"));
    // The date line spans the full width and is centred, because it carries a period and there is
    // no person's name beside it.
    header << label(QStringLiteral("LblDate"), 0, 1500, l.reportWidth, 330, {}, text, Align::Center)
           << line(QStringLiteral("Line1"), 0, 1880, l.reportWidth)
           << label(QStringLiteral("Label1"), 0, 1930, 700, 330, QStringLiteral("qm=+;+="), text, Align::Center)
           << label(QStringLiteral("Label2"), 750, 1930, 1300, 330, QStringLiteral("ldlt"), text)
           << label(QStringLiteral("Label3"), 2100, 1930, 2600, 330, QStringLiteral("lzIfssf] gfd"), text)
           << label(QStringLiteral("Label4"), 4750, 1930, 1500, 330, QStringLiteral("sfd"), text)
           << label(QStringLiteral("Label5"), 6300, 1930, 5400, 330, QStringLiteral("sfo{ ljj/)F"), text)
           << label(QStringLiteral("Label6"), 11750, 1930, 3550, 330, QStringLiteral("s}lkmot"), text)
           << line(QStringLiteral("Line2"), 0, 2300, l.reportWidth);
    l.pageHeader = {QStringLiteral("Section2"), 2340, header};

    // The name may wrap here as well as the description and the remarks, since its column is just
    // 2600 wide. All three share the height of 900; the other fields keep to the first line.
    l.detail = {QStringLiteral("Section1"),
                DetailHeight,
                {field(QStringLiteral("Text1"), 0, 30, 700, 300, QStringLiteral("SN"), text, Align::Center),
                 field(QStringLiteral("Text2"), 750, 30, 1300, 300, QStringLiteral("Date"), text),
                 multiLine(field(QStringLiteral("Text3"), 2100, 30, 2600, DetailHeight - 60, QStringLiteral("Name"),
                                 text)),
                 field(QStringLiteral("Text4"), 4750, 30, 1500, 300, QStringLiteral("Action"), text),
                 multiLine(field(QStringLiteral("Text5"), 6300, 30, 5400, DetailHeight - 60,
                                 QStringLiteral("Particular"), text)),
                 multiLine(field(QStringLiteral("Text6"), 11750, 30, 3550, DetailHeight - 60,
                                 QStringLiteral("Remarks"), text))}};

    // The page number ends at width - 860 and the word between starts at width - 830, so the
    // numbers can grow outwards without touching it.
    Font footer;
    footer.points = 9;
    l.pageFooter = {QStringLiteral("Section3"),
                    300,
                    {line(QStringLiteral("Line4"), 0, 0, l.reportWidth),
                     label(QStringLiteral("Label9"), l.reportWidth - 1400, 45, 540, 240, QStringLiteral("%p"), footer,
                           Align::Right),
                     label(QStringLiteral("Label11"), l.reportWidth - 830, 45, 300, 240, QStringLiteral(" of"), footer,
                           Align::Center),
                     label(QStringLiteral("Label10"), l.reportWidth - 500, 45, 500, 240, QStringLiteral("%P"), footer,
                           Align::Left)}};
    l.reportFooter = {QStringLiteral("Section5"), 30, {line(QStringLiteral("Line3"), 0, 0, l.reportWidth)}};
    return l;
}

} // namespace hv::layouts
