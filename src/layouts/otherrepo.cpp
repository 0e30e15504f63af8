/*
 * Builds the two custom release reports from one shared page description. Both public functions
 * pass a report name and a column list to customLayout, which returns a finished layout by value;
 * the seven-column report then enlarges its footer for one more text. Positions and sizes are
 * twips, which the painter scales at 1440 to the inch. Labels with an empty caption here print
 * nothing until a caption is set on the returned layout.
 */
#include "layouts/otherrepo.h"

namespace hv::layouts {

using namespace report;

namespace {

// Left edge and width are measured inside the page margins. The place in the list, not the
// caption, decides which record field a column prints.
struct Column {
    QString caption;
    int left, width;
    Align align;
};

// The common page: office heading, the report's title and date lines, the
// column captions between two rules, one detail row, page numbers.
Layout customLayout(const QString &name, const QList<Column> &columns)
{
    Layout l;
    l.name = name;
    l.reportWidth = 10800;
    l.leftMargin = 550;
    l.rightMargin = 550;
    l.topMargin = 720;
    l.bottomMargin = 720;

    const Font body = legacyFont(9.75);
    QList<Item> head{emblem(QStringLiteral("Image1"), 0, 0, 1410, 1020),
                     label(QStringLiteral("LblOffice"), 2673, 0, 5646, 345, {}, legacyFont(11.25, true), Align::Center),
                     label(QStringLiteral("LblAddress"), 2673, 345, 5646, 330, {}, legacyFont(9.75, true), Align::Center),
                     label(QStringLiteral("Label7"), 10245, 0, 540, 300, QStringLiteral("kmf]gM"), body, Align::Right),
                     label(QStringLiteral("LblPhone"), 7650, 330, 3150, 645, {}, body, Align::Right),
                     label(QStringLiteral("LblFyear"), 4305, 690, 2670, 330, {}, legacyFont(12, true), Align::Center),
                     label(QStringLiteral("LblDetails"), 1800, 1040, 7200, 330, {}, legacyFont(11.25, true),
                           Align::Center),
                     label(QStringLiteral("LblDate"), 1800, 1370, 7200, 300, {}, body, Align::Center),
                     line(QStringLiteral("Line2"), 0, 1700, 10794)};
    QList<Item> detail;
    for (int i = 0; i < columns.size(); ++i) {
        const Column &c = columns.at(i);
        head << label(QStringLiteral("Label%1").arg(i + 1), c.left, 1740, c.width, 300, c.caption, body, c.align);
        // Column 0 becomes Label1 and Text1 and reads record field 0, so reordering the columns
        // means reordering the record's fields as well.
        detail << fieldAt(QStringLiteral("Text%1").arg(i + 1), c.left, 0, c.width, 270, i, body, c.align);
    }
    // The captions end at 1740 + 300 = 2040; this rule lies 30 lower and the 2100 band leaves
    // another 30 before the first row.
    head << line(QStringLiteral("Line1"), 0, 2070, 10794);
    // The paginator skips a section of height 0, so this one takes no space.
    l.reportHeader = {QStringLiteral("Section4"), 0, {}};
    l.pageHeader = {QStringLiteral("Section2"), 2100, head};
    l.detail = {QStringLiteral("Section1"), 288, detail};

    Font footer;
    footer.family = QStringLiteral("Arial");
    footer.points = 9;
    // The painter replaces %p with the page number and %P with the page count, which it knows only
    // after paginating the whole report.
    l.pageFooter = {QStringLiteral("Section3"),
                    300,
                    {line(QStringLiteral("Line4"), 0, 0, 10785),
                     label(QStringLiteral("Label90"), 9405, 45, 540, 240, QStringLiteral("%p"), footer, Align::Center),
                     label(QStringLiteral("Label91"), 9975, 45, 255, 240, QStringLiteral(" of"), footer, Align::Center),
                     label(QStringLiteral("Label92"), 10275, 45, 525, 240, QStringLiteral("%P"), footer,
                           Align::Center)}};
    l.reportFooter = {QStringLiteral("Section5"), 30, {line(QStringLiteral("Line3"), 0, 0, 10785)}};
    return l;
}

} // namespace

Layout OtherRepo()
{
    return customLayout(QStringLiteral("OtherRepo"),
                        {{QStringLiteral("l;=g+="), 0, 900, Align::Center},
                         {QStringLiteral("ljj/)F"), 1000, 5600, Align::Left},
                         {QStringLiteral("/sd"), 6700, 2000, Align::Right},
                         {QStringLiteral("hDdf /sd"), 8750, 2040, Align::Right}});
}

Layout OtherRepAll()
{
    Layout l = customLayout(QStringLiteral("OtherRepAll"),
                            {{QStringLiteral("l;=g+="), 0, 700, Align::Center},
                             {QStringLiteral("lgsf;f ljj/)F"), 750, 3500, Align::Left},
                             {QStringLiteral("k|yd"), 4300, 1290, Align::Right},
                             {QStringLiteral("bf]>f]"), 5600, 1290, Align::Right},
                             {QStringLiteral("t]>f]"), 6900, 1290, Align::Right},
                             // The sundry code as the caption writes it: character 34 where the data has 218.
                             {QStringLiteral("%\"^k\"^"), 8200, 1290, Align::Right},
                             {QStringLiteral("hDdf /sd"), 9500, 1290, Align::Right}});
    // Height 0 makes the painter use the font's own line height for this text. The band must grow
    // with it: at 30 the paginator would reserve room for the closing rule only.
    l.reportFooter.items << label(QStringLiteral("LblInwords"), 0, 0, 10785, 0, {}, legacyFont(9.75));
    l.reportFooter.height = 300;
    return l;
}

} // namespace hv::layouts
