/*
 * Builds the Layout of a letter for each Sid group, with a heading block, a table of Exp, Total
 * and Remarks lines, and a closing block with the sum and the amount in words. RptLetters() only
 * describes the sections; it neither reads records nor paints. Its items and its group find their
 * values through the names in rptLetterFields(). Captions passed as {} are left empty in the
 * returned Layout.
 */
#include "layouts/rptletters.h"

namespace hv::layouts {

using namespace report;

namespace {

// In twips. The left margin is 600 here, so the full span is 600 + 11000 + 200 = 11800, about 100
// short of A4 portrait width.
constexpr int Width = 11000;

} // namespace

const QStringList &rptLetterFields()
{
    // The group field Sid and the field names used by the items below are entries of this list;
    // renaming one means changing both places.
    static const QStringList fields{
        QStringLiteral("SN"),      QStringLiteral("LetterNo"), QStringLiteral("LetterCount"), QStringLiteral("Sid"),
        QStringLiteral("Date"),    QStringLiteral("RCentre"),  QStringLiteral("RAddress"),    QStringLiteral("School"),
        QStringLiteral("Address"), QStringLiteral("Bank"),     QStringLiteral("Exp"),         QStringLiteral("Total"),
        QStringLiteral("Remarks"), QStringLiteral("Inwords")};
    return fields;
}

Layout RptLetters()
{
    Layout l;
    l.name = QStringLiteral("RptLetters");
    l.reportWidth = Width;
    l.topMargin = 350;
    l.leftMargin = 600;
    l.bottomMargin = 750;
    l.rightMargin = 200;

    const Font text = legacyFont(11);
    const Font bold = legacyFont(11, true);
    // Amounts start from a default Font instead of legacyFont, and the detail lines and the group
    // sum share it.
    Font amounts;
    amounts.points = 10;

    l.reportHeader = {QStringLiteral("Section4"), 0, {}};
    // Right-hand items are placed back from Width: Label9 runs from 8300 to 9350 and LblPhone from
    // 9400 to 11000. The rule at 1300 leaves 100 twips before the next band.
    l.pageHeader = {QStringLiteral("Section2"),
                    1400,
                    {emblem(QStringLiteral("Image1"), 0, 0, 1150, 1050),
                     label(QStringLiteral("LblOffice"), 1300, 100, Width - 2600, 400, {}, legacyFont(14, true),
                           Align::Center),
                     label(QStringLiteral("LblAddress"), 1300, 520, Width - 2600, 330, {}, legacyFont(10, true),
                           Align::Center),
                     label(QStringLiteral("Label9"), Width - 2700, 900, 1050, 300, QStringLiteral("kmf]gM"), text,
                           Align::Right),
                     label(QStringLiteral("LblPhone"), Width - 1600, 900, 1600, 300, {}, text),
                     line(QStringLiteral("Line1"), 0, 1300, Width)}};

    Group letter;
    // A change of Sid separates one letter from the next. Bands sum over one unbroken range of
    // records, so the records of a letter have to be adjacent for txtSum to cover them all.
    letter.field = QStringLiteral("Sid");
    // Fields in a band show a single record, so LetterNo, Date, School, Address and Bank should be
    // the same in each record of a Sid. The table captions at 3580 sit between the rules at 3520
    // and 3920, and their left edges 900, 5600 and 8200 are repeated by the detail fields.
    letter.header = {
        QStringLiteral("GroupHeader1"),
        4200,
        {label(QStringLiteral("Label1"), 0, 100, 1300, 300, QStringLiteral("kq ;+VofM"), text),
         field(QStringLiteral("txtLetterCount"), 1350, 100, 2500, 300, QStringLiteral("LetterCount"), text),
         label(QStringLiteral("Label2"), 0, 420, 1300, 300, QStringLiteral("rnfg g+=M"), text),
         field(QStringLiteral("txtLetterNo"), 1350, 420, 2500, 300, QStringLiteral("LetterNo"), text),
         label(QStringLiteral("LblDate"), Width - 2700, 420, 900, 300, QStringLiteral("ldltM"), text, Align::Right),
         field(QStringLiteral("txtDate"), Width - 1750, 420, 1750, 300, QStringLiteral("Date"), text),
         field(QStringLiteral("txtSchool"), 0, 900, 7000, 320, QStringLiteral("School"), bold),
         field(QStringLiteral("txtAddress"), 0, 1230, 7000, 320, QStringLiteral("Address"), text),
         label(QStringLiteral("Label3"), 0, 1700, Width, 320, QStringLiteral("ljifoM /sd lgsf;f k&fOPsf] af/] ."), bold,
               Align::Center),
         label(QStringLiteral("LblLetters"), 0, 2100, Width, 960, {}, text),
         label(QStringLiteral("Label4"), 0, 3120, 900, 300, QStringLiteral("tk;Ln"), bold),
         field(QStringLiteral("txtBank"), 950, 3120, Width - 950, 300, QStringLiteral("Bank"), text),
         line(QStringLiteral("Line2"), 0, 3520, Width),
         label(QStringLiteral("Label5"), 0, 3580, 880, 300, QStringLiteral("l;=g+="), bold),
         label(QStringLiteral("Label6"), 900, 3580, 4600, 300, QStringLiteral("ljj/)F"), bold),
         label(QStringLiteral("lblNikasa"), 5600, 3580, 2400, 300, {}, bold, Align::Right),
         label(QStringLiteral("Label7"), 8200, 3580, 2800, 300, QStringLiteral("s}lkmot"), bold),
         line(QStringLiteral("Line3"), 0, 3920, Width)}};
    // Line4 and txtSum use the left 5600 and width 2400 of the detail's txtTotal, so the three
    // have to move together. txtInwords is 600 high, twice the usual 300, and ends at 1140, above
    // Label11 at 1450.
    letter.footer = {
        QStringLiteral("GroupFooter1"),
        2900,
        {line(QStringLiteral("Line4"), 5600, 40, 2400),
         label(QStringLiteral("Label8"), 900, 100, 4600, 300, QStringLiteral("hDdf /sd"), bold, Align::Right),
         sum(QStringLiteral("txtSum"), 5600, 100, 2400, 300, QStringLiteral("Total"), QStringLiteral("#,##0.00"), amounts,
             Align::Right),
         line(QStringLiteral("Line5"), 0, 460, Width),
         label(QStringLiteral("Label10"), 0, 540, 1150, 300, QStringLiteral("cIf]/]kLM"), bold),
         field(QStringLiteral("txtInwords"), 1200, 540, Width - 1200, 600, QStringLiteral("Inwords"), text),
         label(QStringLiteral("Label11"), Width - 3300, 1450, 3300, 300, QStringLiteral("=============================="),
               text, Align::Center),
         label(QStringLiteral("Label12"), 0, 1900, 1500, 300, QStringLiteral("af]wfy{M"), bold),
         field(QStringLiteral("txtRCentre"), 0, 2250, 7000, 300, QStringLiteral("RCentre"), text)}};
    // The group is copied here; later changes to letter would not reach the layout.
    l.groups = {letter};

    // The amount column ends at 5600 + 2400 = 8000, leaving 200 twips before the remarks at 8200.
    // The format adds thousands commas, so 12345.5 prints as 12,345.50, in the same form as the
    // sum below it.
    l.detail = {QStringLiteral("Section1"),
                300,
                {field(QStringLiteral("txtSN"), 0, 0, 800, 280, QStringLiteral("SN"), text, Align::Center),
                 field(QStringLiteral("txtExp"), 900, 0, 4600, 280, QStringLiteral("Exp"), text),
                 field(QStringLiteral("txtTotal"), 5600, 0, 2400, 280, QStringLiteral("Total"), amounts, Align::Right,
                       QStringLiteral("#,##0.00")),
                 field(QStringLiteral("txtRemarks"), 8200, 0, 2800, 280, QStringLiteral("Remarks"), text)}};
    // With no height and no items, this footer leaves the space down to the bottom margin to the
    // letters.
    l.pageFooter = {QStringLiteral("Section3"), 0, {}};
    l.reportFooter = {QStringLiteral("Section5"), 0, {}};
    return l;
}

} // namespace hv::layouts
