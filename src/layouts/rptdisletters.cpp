/*
 * Builds the Layout of a letter for each SName group as data: RptDisLetters() sets margins, fonts,
 * sections and one Group, and returns them without reading a record or painting. Items refer to
 * their data by field name, so those names have to agree with rptDisLetterFields(). The Column
 * constants hold captions, detail amounts and group sums to the same horizontal places. The letter
 * text comes from disLetterBody().
 */
#include "layouts/rptdisletters.h"

namespace hv::layouts {

using namespace report;

namespace {

// In twips. With the side margins set below it needs 300 + 11200 + 200 = 11700, which fits the
// roughly 11906 twips of A4 portrait; widening it or a margin uses up the remaining 206.
constexpr int Width = 11200;

// The table's columns: serial, heading, four instalments, deduction, net.
struct Column {
    int left, width;
};
// Each column starts after the end of the one before: Ins1 ends at 3950 + 1150 = 5100 and Ins2
// starts at 5150. Net ends at 11100, inside Width. A wider column means moving every column to its
// right.
constexpr Column Sn{0, 850}, Heading{900, 2950}, Ins1{3950, 1150}, Ins2{5150, 1150}, Ins3{6350, 1150},
    Ins4{7550, 1150}, Ins5{8750, 1000}, Net{9800, 1300};

} // namespace

const QStringList &rptDisLetterFields()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const QStringList fields{
        QStringLiteral("SN"),   QStringLiteral("CName"), QStringLiteral("CAddress"), QStringLiteral("SName"),
        QStringLiteral("SAddress"), QStringLiteral("Exp"), QStringLiteral("AcNo"),   QStringLiteral("Ins1"),
        QStringLiteral("Ins2"), QStringLiteral("Ins3"),  QStringLiteral("Ins4"),     QStringLiteral("Ins5"),
        QStringLiteral("Total")};
    return fields;
}

QString disLetterBody()
{
    // The two literals join with nothing between them, so the space ending the first one is part
    // of the text. Neither percent sign is followed by p or P, so they are not page codes.
    return QStringLiteral("     pk/f]Qm ;DaGwdf To; ljBfnonfO{ ljleGg ;dodf pknAw u/fPsf] rf}dfl;s, dfl;s tyf "
                          "%\"^k\"^ lgsf;f jfktsf] /sd tkl;n adf]lhd pknAw u/fPsf] Aoxf]/f hfgsf/L u/fOG% .");
}

Layout RptDisLetters()
{
    Layout l;
    l.name = QStringLiteral("RptDisLetters");
    l.reportWidth = Width;
    l.topMargin = 350;
    l.leftMargin = 300;
    l.bottomMargin = 750;
    l.rightMargin = 200;

    const Font text = legacyFont(11);
    const Font bold = legacyFont(11, true);
    Font amounts;
    amounts.points = 9;
    // Copies the 9 point size first; only the copy turns bold, so detail amounts stay regular.
    Font sums = amounts;
    sums.bold = true;
    // No thousands commas, and halves round away from zero: 1234.5 prints as 1234.50 and 0.125 as
    // 0.13.
    const QString money = QStringLiteral("0.00");

    l.reportHeader = {QStringLiteral("Section4"), 0, {}};
    l.pageHeader = {QStringLiteral("Section2"),
                    1500,
                    {emblem(QStringLiteral("Image1"), 0, 0, 1150, 1050),
                     label(QStringLiteral("LblOffice"), 1300, 100, Width - 2600, 400, {}, legacyFont(14, true),
                           Align::Center),
                     label(QStringLiteral("LblAddress"), 1300, 520, Width - 2600, 330, {}, legacyFont(10, true),
                           Align::Center),
                     label(QStringLiteral("Label9"), Width - 3800, 900, 2150, 300, QStringLiteral(";Dks{ kmf]gM"), text,
                           Align::Right),
                     label(QStringLiteral("LblPhone"), Width - 1600, 900, 1600, 300, {}, text),
                     label(QStringLiteral("LblFyear"), 0, 1100, 2600, 300, {}, text),
                     line(QStringLiteral("Line1"), 0, 1420, Width)}};

    // The parameter text hides the font of the same name inside this lambda, so captions are drawn
    // in bold. All share top 2950, which puts them between Line2 at 2900 and Line3 at 3280.
    const auto caption = [&](const QString &name, Column c, const QString &text, Align a) {
        return label(name, c.left, 2950, c.width, 300, text, bold, a);
    };
    Item body = label(QStringLiteral("LblLetters"), 0, 1550, Width, 950, disLetterBody(), text);
    // Has to be set before body goes into the header's item list, since the list takes a copy. The
    // box runs from 1550 to 2500 and Label4 starts at 2550, leaving 50 twips between them.
    body.wrap = true;

    Group office;
    office.field = QStringLiteral("SName");
    office.header = {
        QStringLiteral("GroupHeader1"),
        3350,
        {field(QStringLiteral("txtSName"), 0, 100, 7000, 300, QStringLiteral("SName"), bold),
         field(QStringLiteral("txtSAddress"), 0, 420, 7000, 300, QStringLiteral("SAddress"), text),
         field(QStringLiteral("txtAcNo"), 0, 740, 7000, 300, QStringLiteral("AcNo"), text),
         label(QStringLiteral("LblDate"), Width - 2800, 100, 2800, 300, {}, text),
         label(QStringLiteral("Label3"), 0, 1150, Width, 320, QStringLiteral("ljifoM jflif{s /sd lgsf;f ."), bold,
               Align::Center),
         body,
         label(QStringLiteral("Label4"), 0, 2550, Width, 300, QStringLiteral("tk;Ln"), bold, Align::Center),
         line(QStringLiteral("Line2"), 0, 2900, Width),
         caption(QStringLiteral("Label5"), Sn, QStringLiteral("l;=g+="), Align::Center),
         caption(QStringLiteral("Label6"), Heading, QStringLiteral("ljj/)F"), Align::Left),
         caption(QStringLiteral("Label7"), Ins1, QStringLiteral("k|yd"), Align::Right),
         caption(QStringLiteral("Label8"), Ins2, QStringLiteral("bf]>f]"), Align::Right),
         caption(QStringLiteral("Label10"), Ins3, QStringLiteral("t]>f]"), Align::Right),
         caption(QStringLiteral("Label11"), Ins4, QStringLiteral("dfl;s"), Align::Right),
         caption(QStringLiteral("Label12"), Ins5, QStringLiteral("s\u00A7L"), Align::Right),
         caption(QStringLiteral("Label13"), Net, QStringLiteral("hDdf /sd"), Align::Right),
         line(QStringLiteral("Line3"), 0, 3280, Width)}};

    // Places a sum under its column; Ins3 gives left 6350 and width 1150. No alignment is passed,
    // so the default of sum() applies.
    const auto total = [&](const QString &name, Column c, const QString &fieldName) {
        return sum(name, c.left, 100, c.width, 300, fieldName, money, sums);
    };
    office.footer = {
        QStringLiteral("GroupFooter1"),
        1700,
        {line(QStringLiteral("Line4"), 0, 40, Width),
         label(QStringLiteral("Label14"), Heading.left, 100, Heading.width, 300, QStringLiteral("hDdf ?="), bold,
               Align::Right),
         total(QStringLiteral("txtSum1"), Ins1, QStringLiteral("Ins1")),
         total(QStringLiteral("txtSum2"), Ins2, QStringLiteral("Ins2")),
         total(QStringLiteral("txtSum3"), Ins3, QStringLiteral("Ins3")),
         total(QStringLiteral("txtSum4"), Ins4, QStringLiteral("Ins4")),
         total(QStringLiteral("txtSum5"), Ins5, QStringLiteral("Ins5")),
         total(QStringLiteral("txtSum6"), Net, QStringLiteral("Total")),
         line(QStringLiteral("Line5"), 0, 460, Width),
         label(QStringLiteral("Label15"), Width - 4300, 800, 4300, 300, QStringLiteral("=============================="),
               text, Align::Center),
         label(QStringLiteral("Label16"), 0, 1250, 1200, 300, QStringLiteral("af]wfy{M"), bold),
         field(QStringLiteral("txtCName"), 1250, 1250, 6000, 300, QStringLiteral("CName"), text)}};
    // Stores a copy, so the header and footer have to be complete by this point.
    l.groups = {office};

    // The field name picks the value and the Column its place. A height of 280 leaves 20 twips
    // free in the 300 twip detail band.
    const auto amount = [&](const QString &name, Column c, const QString &fieldName) {
        return field(name, c.left, 0, c.width, 280, fieldName, amounts, Align::Right, money);
    };
    l.detail = {QStringLiteral("Section1"),
                300,
                {field(QStringLiteral("txtSN"), Sn.left, 0, Sn.width, 280, QStringLiteral("SN"), text, Align::Center),
                 field(QStringLiteral("txtExp"), Heading.left, 0, Heading.width, 280, QStringLiteral("Exp"), text),
                 amount(QStringLiteral("txtIns1"), Ins1, QStringLiteral("Ins1")),
                 amount(QStringLiteral("txtIns2"), Ins2, QStringLiteral("Ins2")),
                 amount(QStringLiteral("txtIns3"), Ins3, QStringLiteral("Ins3")),
                 amount(QStringLiteral("txtIns4"), Ins4, QStringLiteral("Ins4")),
                 amount(QStringLiteral("txtIns5"), Ins5, QStringLiteral("Ins5")),
                 amount(QStringLiteral("txtTotal"), Net, QStringLiteral("Total"))}};
    // Height 0 and no items, so the page footer takes no room from the bands above it.
    l.pageFooter = {QStringLiteral("Section3"), 0, {}};
    l.reportFooter = {QStringLiteral("Section5"), 0, {}};
    return l;
}

} // namespace hv::layouts
