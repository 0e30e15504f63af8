/*
 * Builds the landscape requisition table from two constant tables: Columns holds the headings and
 * boxes, Rules the places of the vertical lines. DemandReport walks Columns twice, for the heading
 * row in the page header and for the record row in the detail, so both rows share the same lefts
 * and widths. A column's place in Columns also numbers its controls and its field.
 */
#include "layouts/demandreport.h"

namespace hv::layouts {

using namespace report;

namespace {

// The flag legacy picks the font of the column's record text; the heading takes the legacy font
// either way.
struct Column {
    const char *heading;
    int left, width;
    Align align;
    bool legacy;
};

// Headings are the legacy font's text as stored (Windows-1252 decoded).
const Column Columns[] = {
    {"l;=g+=", 45, 390, Align::Center, true},   {"gfd", 525, 2115, Align::Left, true},
    {"tx", 2730, 1200, Align::Left, true},       {"k|sf/", 4035, 555, Align::Left, true},
    {"ldlt", 4695, 780, Align::Left, false},     {"tna", 5565, 630, Align::Right, false},
    {"u|]*", 6270, 540, Align::Right, false},    {"hDdf", 6900, 720, Align::Right, false},
    {";=sf]if", 7725, 570, Align::Right, false}, {"aLdf", 8385, 510, Align::Right, false},
    {"hDdf", 8970, 690, Align::Right, false},    {"d=eQf", 9750, 540, Align::Right, false},
    {"k|ce", 10365, 525, Align::Right, false},   {"b'=e=", 10941, 609, Align::Right, false},
    {"hDdf", 11625, 645, Align::Right, false},   {"dfl;s", 12345, 630, Align::Right, false},
    {"rf}dfl;s", 13050, 690, Align::Right, false}, {"kj{ vr{", 13785, 633, Align::Right, false},
    {"hDdf", 14478, 720, Align::Right, false},
};

// Nineteen columns need twenty lines, outer edges included. Each column's box lies between two
// neighbours here: the second runs from 525 to 2640, between 480 and 2685, so moving a column
// means moving its lines too.
const int Rules[] = {0,    480,  2685,  3975,  4635,  5535,  6240,  6855,  7695,  8355,
                     8925, 9705, 10335, 10900, 11580, 12300, 13005, 13755, 14448, 15213};

} // namespace

Layout DemandReport()
{
    Layout l;
    l.name = QStringLiteral("DemandReport");
    l.caption = QStringLiteral("School Requisition Form");
    l.landscape = true;
    l.reportWidth = 15213;
    // A4 across is 16838 twips: the table fits with narrow side margins.
    l.leftMargin = 700;
    // 15213 + 700 + 700 = 16613, which leaves 225 twips of the sheet's width.
    l.rightMargin = 700;
    l.topMargin = 720;
    l.bottomMargin = 720;

    Font narrow;
    narrow.family = QStringLiteral("Arial Narrow");
    narrow.points = 8.25;
    const Font small = legacyFont(8.25);

    l.reportHeader = {QStringLiteral("Section4"), 0, {}};
    QList<Item> head{
        emblem(QStringLiteral("Image1"), 0, 0, 1380, 1020),
        label(QStringLiteral("Label20"), 45, 0, 15168, 495, QStringLiteral("ljBfno cg\"bfg dfu kmf/d"),
              legacyFont(14.25, true), Align::Center),
        label(QStringLiteral("LblCentre"), 3150, 585, 8955, 330, {}, legacyFont(12, true), Align::Center),
        label(QStringLiteral("LblSchool"), 3150, 1020, 8955, 330, QStringLiteral("ljBfnosf] gfd"), legacyFont(12, true),
              Align::Center),
        label(QStringLiteral("LblFyear"), 0, 1020, 2670, 330, {}, legacyFont(12, true)),
        label(QStringLiteral("LblDate"), 12240, 1035, 2958, 330, {}, legacyFont(9.75), Align::Right),
        line(QStringLiteral("LineHeadTop"), 0, 1584, 15213),
        line(QStringLiteral("LineHeadBottom"), 0, 1929, 15213),
    };
    int n = 0;
    for (const Column &c : Columns) {
        ++n;
        head << label(QStringLiteral("LblHead%1").arg(n), c.left, 1640, c.width, 260, QString::fromUtf8(c.heading),
                      small, c.align);
    }
    // Top 1584 plus height 345 ends at 1929, exactly on LineHeadBottom.
    for (int x : Rules)
        head << line(QStringLiteral("LineHead%1").arg(x), x, 1584, 0, 345);
    l.pageHeader = {QStringLiteral("Section2"), 1935, head};

    QList<Item> detail;
    n = 0;
    for (const Column &c : Columns) {
        ++n;
        // The second column becomes Text2 bound to F2, so a column inserted in the middle shifts
        // the field of every later one.
        Item f = field(QStringLiteral("Text%1").arg(n), c.left, 15, c.width, 315, QStringLiteral("F%1").arg(n),
                       c.legacy ? small : narrow, c.align);
        detail << (n == 2 ? multiLine(f) : f);
    }
    // These lines span the full band height of 345, so they join up from one record to the next.
    for (int x : Rules)
        detail << line(QStringLiteral("Line%1").arg(x), x, 0, 0, 345);
    detail << line(QStringLiteral("LineBottom"), 0, 330, 15213);
    l.detail = {QStringLiteral("Section1"), 345, detail};

    l.pageFooter = {QStringLiteral("Section3"), 0, {}};
    l.reportFooter = {QStringLiteral("Section5"), 0, {}};
    return l;
}

} // namespace hv::layouts
