/*
 * Assembles six bank papers from a few shared builders. The three credit lists pass a column table
 * to creditList, and the two deposit letters are one builder with a flag; both builders leave the
 * ruled schedule to table. The covering letter is put together on its own, because its detail is
 * lines of text rather than columns. All start from the same page set-up, and variants are made by
 * removing, widening or renaming items by control name after the common part is built, so those
 * names must stay in step.
 */
#include "layouts/bankreports.h"

namespace hv::layouts {

using namespace report;

namespace {

// Usable width shared by all the papers. Rules are drawn to this width while columns are laid out
// by adding up their own widths, so each column table has to total 10800 for the two to agree.
constexpr int Width = 10800;

// The alignment applies to the data cell only, as captions are centred in every column. Entries
// that omit it are left-aligned.
struct Col {
    const char *caption;
    const char *field;
    int width;
    Align align = Align::Left;
};

// Sets only the page measures; sections are left for the builders to fill. The landscape flag is
// not touched, so it keeps Layout's default.
Layout portrait(const QString &name)
{
    Layout l;
    l.name = name;
    l.reportWidth = Width;
    l.leftMargin = 550;
    l.rightMargin = 550;
    l.topMargin = 720;
    l.bottomMargin = 720;
    return l;
}

// The office heading every bank paper carries on top.
QList<Item> officeHeading()
{
    const Font f = legacyFont(9.75);
    // The centred labels run from 2200 to 8600, leaving 2200 free on either side of the 10800
    // width. The phone caption and number fill the space from 8700 to the right edge.
    return {emblem(QStringLiteral("Image1"), 0, 0, 1100, 1000),
            label(QStringLiteral("LblOffice"), 2200, 0, 6400, 345, {}, legacyFont(12, true), Align::Center),
            label(QStringLiteral("LblAddress"), 2200, 345, 6400, 300, {}, legacyFont(9.75, true), Align::Center),
            label(QStringLiteral("Label7"), 8700, 0, 700, 300, QStringLiteral("kmf]gM"), f, Align::Right),
            label(QStringLiteral("LblPhone"), 9400, 0, 1400, 300, {}, f, Align::Right)};
}

// A ruled table: column captions in the page header under the given top, the
// bound fields in the detail, the page number in the footer.
void table(Layout &l, int top, const QList<Col> &cols)
{
    // Captions and fields are added to what the caller has already placed, but the page header's
    // height and the whole page footer are overwritten. Page footer items must therefore be added
    // after this call. The caller names the page header; the detail section is named here.
    const Font f = legacyFont(9.75);
    // An account number is typed in Latin characters ("0101-55501"), not legacy codes.
    Font latin;
    latin.points = f.points;
    l.pageHeader.items << line(QStringLiteral("LineTop"), 0, top, Width);
    int left = 0, n = 0;
    for (const Col &c : cols) {
        ++n;
        const QString name = QString::fromLatin1(c.field);
        // Each cell is inset by 30 on both sides, so a column 700 wide starting at 0 gets a
        // caption from 30 to 670. The number in Head<n> and Text<n> is the column's position,
        // which later edits by name rely on.
        l.pageHeader.items << label(QStringLiteral("Head%1").arg(n), left + 30, top + 40, c.width - 60, 300,
                                    QString::fromUtf8(c.caption), f, Align::Center);
        // The test is on the field name, so an account number bound under another name would print
        // in the legacy font.
        l.detail.items << field(QStringLiteral("Text%1").arg(n), left + 30, 0, c.width - 60, 270, name,
                                name == QLatin1String("AcNo") ? latin : f, c.align);
        left += c.width;
    }
    l.pageHeader.items << line(QStringLiteral("LineHead"), 0, top + 380, Width);
    // The caption row lies between rules at top and top + 380, and the extra 20 keeps the lower
    // rule inside the section. For the credit lists top is 1400, giving a height of 1800; for the
    // deposit schedule it is 0, giving 400.
    l.pageHeader.height = top + 400;
    l.detail.name = QStringLiteral("Detail");
    l.detail.height = 290;
    Font small;
    l.pageFooter = {QStringLiteral("PageFooter"),
                    300,
                    {line(QStringLiteral("LineFoot"), 0, 0, Width),
                     label(QStringLiteral("LblPage"), 9400, 45, 540, 240, QStringLiteral("%p"), small, Align::Center),
                     label(QStringLiteral("LblOf"), 9950, 45, 300, 240, QStringLiteral(" of"), small, Align::Center),
                     label(QStringLiteral("LblPages"), 10260, 45, 540, 240, QStringLiteral("%P"), small,
                           Align::Center)}};
}

Layout creditList(const QString &name, const QList<Col> &cols)
{
    // The heading items go in before table is called, and the top of 1400 passed to it clears the
    // lowest of them, which ends at 1050 + 300 = 1350.
    Layout l = portrait(name);
    const Font f = legacyFont(9.75);
    l.pageHeader.name = QStringLiteral("PageHeader");
    l.pageHeader.items = officeHeading();
    l.pageHeader.items << label(QStringLiteral("LblRatio"), 8700, 345, 2100, 300, QStringLiteral("k|ltzt"), f,
                                Align::Right)
                       << label(QStringLiteral("LblBank"), 0, 1050, 6000, 300, {}, legacyFont(10.5, true))
                       << label(QStringLiteral("LblTitle"), 3600, 700, 3600, 300, QStringLiteral("lgsf;f ljj/)f"),
                                legacyFont(11.25, true), Align::Center)
                       << label(QStringLiteral("LblDate"), 7800, 1050, 3000, 300, {}, f, Align::Right);
    table(l, 1400, cols);
    // The amount in words follows directly under the last row, and the signature mark stands at
    // 800, which leaves room between them for signing.
    l.reportFooter = {QStringLiteral("ReportFooter"),
                      1100,
                      {line(QStringLiteral("LineEnd"), 0, 0, Width),
                       label(QStringLiteral("LblInwords"), 0, 80, Width, 300, {}, legacyFont(9.75, true)),
                       label(QStringLiteral("LblSign"), 7800, 800, 3000, 270,
                             QStringLiteral("========================="), f, Align::Center)}};
    return l;
}

// The deposit letter: the office's particulars in the report header, then the schedule.
Layout deposit(const QString &name, bool fundBox)
{
    // With fundBox set, the letter gets the office-use box at the right, narrower values beside it
    // and fixed names for title and subject. Without it, title, subject and the third column's
    // caption carry the names LblHeading, LblSubject and LblColumn, by which they can be found and
    // changed.
    Layout l = portrait(name);
    const Font f = legacyFont(9.75);
    const Font b = legacyFont(9.75, true);
    // A reference into the layout, so everything appended to h lands in the report header
    // directly.
    QList<Item> &h = l.reportHeader.items;
    l.reportHeader.name = QStringLiteral("ReportHeader");
    if (fundBox)
        h << label(QStringLiteral("LblTitle"), 0, 0, Width, 400, QStringLiteral("sd{rf/L ;+rosf]if"),
                   legacyFont(14, true), Align::Center);
    else
        h << label(QStringLiteral("LblHeading"), 0, 0, Width, 400, QStringLiteral("sd{rf/L ;+rosf]if"),
                   legacyFont(14, true), Align::Center);
    // Each row pairs a printed caption with the control name of its value label, which starts
    // empty. Captions are numbered Cap1 to Cap11, while values keep their own names so they can be
    // set individually.
    const struct {
        const char *caption;
        const char *value;
    } rows[] = {{"ljBfnosf] gfd", "LblOffice"},
                {fundBox ? "ljBfnosf]] &]ufgf" : "ljBfnosf] &]ufgf", "LblAddress"},
                {"ljBfnosf] sf]* g+=", "LblSchoolCode"},
                {"/sd bflvnf ug{] a}+s", "LblBank"},
                {"sf]if s^\\^L dlxgf", "LblMonth"},
                {"k]z u/]sf] ldlt", "LblDate"},
                {"bflvnf /sd ?=", "LblAmount"},
                {"cIf]/]kL", "LblInword"},
                {";Dks{ JolQmsf] gfd", "LblPerson"},
                {";Dks{ g+=", "LblPhone"},
                {"Od]n &]ufgf", "LblEmail"}};
    int top = 500, n = 0;
    // Values start at 2700. With the box present they end at 7500, short of its left side at 7800;
    // without it they may run to 10700.
    const int valueWidth = fundBox ? 4800 : 8000;
    // The e-mail address is Latin text, not legacy codes.
    Font latin;
    latin.points = f.points;
    for (const auto &r : rows) {
        ++n;
        const QString value = QString::fromLatin1(r.value);
        h << label(QStringLiteral("Cap%1").arg(n), 0, top, 2600, 270, QString::fromUtf8(r.caption), b)
          << label(value, 2700, top, valueWidth, 270, {}, value == QLatin1String("LblEmail") ? latin : f);
        // Eleven rows of 290 move top from 500 to 3690. The subject, the letter text and the
        // section height are all measured from this final value, so another row pushes them down
        // by itself.
        top += 290;
    }
    if (fundBox) {
        const int left = 7800, boxTop = 500;
        h << label(QStringLiteral("LblFund"), left, boxTop, 3000, 270, QStringLiteral("sf]if k|of]hgsf] nflu dfq"), b,
                   Align::Center)
          << line(QStringLiteral("BoxTop"), left, boxTop, 3000) << line(QStringLiteral("BoxLeft"), left, boxTop, 0, 3000)
          << line(QStringLiteral("BoxRight"), left + 3000, boxTop, 0, 3000)
          << line(QStringLiteral("BoxBottom"), left, boxTop + 3000, 3000);
        // The nine captions start at 800 and step by 290, so the last begins at 3120 and ends at
        // 3390, inside the box bottom at 3500. The box has a fixed height and does not grow with
        // more entries.
        int t = boxTop + 300, k = 0;
        for (const char *e : {"Batch No", "Folio No", "VP Date", "Bank Code", "From Month", "Amount", "Coded By",
                              "Entry By", "Released By"}) {
            // No font is passed because these captions are Latin text, which the legacy font would
            // turn into other characters.
            h << label(QStringLiteral("Box%1").arg(++k), left + 60, t, 2900, 270, QString::fromLatin1(e));
            t += 290;
        }
        h << label(QStringLiteral("LblSubjectFixed"), 0, top + 80, Width, 300,
                   QStringLiteral("ljifoM ;+rosf]if bflvnf kmf+^jf/L k&fOPsf] af/] ."), b);
    } else {
        h << label(QStringLiteral("LblSubject"), 0, top + 80, Width, 300,
                   QStringLiteral("ljifoM ;+rosf]if bflvnf kmf+^jf/L k&fOPsf] af/] ."), b);
    }
    h << label(QStringLiteral("LblLetter"), 0, top + 420, Width, 900, {}, f);
    // For the eleven rows this gives 3690 + 1400 = 5090. The letter text occupies 4110 to 5010, so
    // the section ends a little below it.
    l.reportHeader.height = top + 1400;

    l.pageHeader.name = QStringLiteral("PageHeader");
    // Everything after this call edits what it creates: the sixth column is taken out, the fifth
    // widened, and Head3 looked up by name, so the column order here must match those numbers. The
    // eight widths total 10800.
    table(l, 0,
          {{"l;=g+=", "Fld1", 700, Align::Center},
           {"bhf{", "Fld2", 1300},
           {fundBox ? "sf]=k=k=g+=" : "sf]=k=k=g+=", "Fld3", 1500},
           {"gfd, y/", "Fld4", 2200},
           {"ljBfnosf] gfd", "Fld5", 1800},
           {"", "Fld6", 800},
           {fundBox ? "s^\\^L /sd" : "bflvnf /sd", "Fld7", 1500, Align::Right},
           {"s}lkmot", "Fld8", 1000}});
    // The office code's box (Text6) is too narrow to print anything: it is left
    // out, and the office name takes its width.
    for (Section *sec : {&l.pageHeader, &l.detail}) {
        // Removing the sixth column after the table is built leaves the later columns with their
        // numbers and positions. The fifth cell, from 5730 and 1740 wide, grows by the freed 800
        // to end at 8270, just short of the seventh column at 8300.
        sec->items.removeIf([](const Item &i) { return i.name == QStringLiteral("Head6") || i.name == QStringLiteral("Text6"); });
        for (Item &i : sec->items)
            if (i.name == QStringLiteral("Head5") || i.name == QStringLiteral("Text5"))
                i.width += 800;
    }
    // The identity column's caption is the kind's own in LaganiKosh.
    if (!fundBox)
        l.item(QStringLiteral("Head3"))->name = QStringLiteral("LblColumn");
    // Added after table, which would otherwise have replaced the page footer and dropped this
    // label.
    l.pageFooter.items << label(QStringLiteral("LblPrinted"), 0, 45, 3000, 240, {});
    // The mark stands under the amount column: the six widths before it add up to 700 + 1300 +
    // 1500 + 2200 + 1800 + 800 = 8300, and the column is 1500 wide.
    l.reportFooter = {QStringLiteral("ReportFooter"),
                      400,
                      {label(QStringLiteral("LblRule"), 8300, 60, 1500, 270, QStringLiteral("========================="),
                             f, Align::Right)}};
    return l;
}

} // namespace

Layout BankReportsNew()
{
    // The seven widths total 10800. Changing one means taking the difference from another, or the
    // columns will no longer end where the rules do.
    return creditList(QStringLiteral("BankReportsNew"), {{"l;=g+=", "SN", 700, Align::Center},
                                                         {"sf]*", "Code", 800},
                                                         {"ljBfnosf] gfd", "Name", 3700},
                                                         {"vftf g+=", "AcNo", 1700},
                                                         {"lx= g+=", "BCode", 1100},
                                                         {"lgsf;f /sd", "Amount", 1700, Align::Right},
                                                         {"s}lkmot", "Remarks", 1100}});
}

Layout BankReportsTax()
{
    // Compared with the other office list, the remarks column gives way to TDS and Total, and the
    // remaining columns are narrowed so that the eight still total 10800.
    return creditList(QStringLiteral("BankReportsTax"), {{"l;=g+=", "SN", 600, Align::Center},
                                                         {"sf]*", "Code", 700},
                                                         {"ljBfnosf] gfd", "Name", 3200},
                                                         {"vftf g+=", "AcNo", 1500},
                                                         {"lx=g+=", "BCode", 900},
                                                         {"lgsf;f ?=", "Amount", 1300, Align::Right},
                                                         {";f=;\"=s/", "TDS", 1200, Align::Right},
                                                         {"hDdf ?=", "Total", 1400, Align::Right}});
}

Layout BankReports()
{
    // There is no page header here: the office heading and the letter text are in the report
    // header, so they print once, ahead of the detail lines.
    Layout l = portrait(QStringLiteral("BankReports"));
    const Font f = legacyFont(10.5);
    const Font b = legacyFont(10.5, true);
    l.reportHeader.name = QStringLiteral("ReportHeader");
    l.reportHeader.items = officeHeading();
    l.reportHeader.items
        << label(QStringLiteral("LblDate"), 7800, 1050, 3000, 300, {}, f, Align::Right)
        << line(QStringLiteral("LineHead"), 0, 1400, Width)
        << label(QStringLiteral("LblType"), 0, 1500, Width, 300, QStringLiteral("lgsf;f"), f)
        << label(QStringLiteral("LblChNo"), 0, 1850, 900, 300, QStringLiteral("r=g+="), f)
        << label(QStringLiteral("LblBank"), 0, 2250, 8000, 300, {}, b)
        << label(QStringLiteral("LblSubject"), 1500, 2700, 7800, 300, QStringLiteral("ljifoM /sd hDdf u/L lbg] af/] ."),
                 b, Align::Center)
        << label(QStringLiteral("LblLetter"), 0, 3150, Width, 1700, {}, f)
        << label(QStringLiteral("LblCheque"), 0, 4950, 1500, 300, QStringLiteral("tkzLn"), legacyFont(10.5, true));
    // Underlines whichever item was appended last, at present LblCheque. A label added after it in
    // the list above would take the underline instead.
    l.reportHeader.items.last().font.underline = true;
    l.reportHeader.height = 5350;
    // Each record prints as one line of text from the single field Code, indented by 300 and
    // running to the right edge.
    l.detail = {QStringLiteral("Detail"), 330, {field(QStringLiteral("Text1"), 300, 0, Width - 300, 300, QStringLiteral("Code"), f)}};
    l.pageFooter = {QStringLiteral("PageFooter"), 100, {line(QStringLiteral("LineFoot"), 0, 50, Width)}};
    l.reportFooter = {QStringLiteral("ReportFooter"),
                      1000,
                      {label(QStringLiteral("LblSign"), 7000, 700, 3800, 270, QStringLiteral("========================="),
                             legacyFont(9.75), Align::Center)}};
    return l;
}

Layout BankReportsNewInd()
{
    // Built as an ordinary credit list and then trimmed. The staff list has no code columns, so
    // its five columns are wider, and they still total 10800.
    Layout l = creditList(QStringLiteral("BankReportsNewInd"), {{"l;=g+=", "SN", 800, Align::Center},
                                                                {"lzIfssf] gfd", "Name", 4200},
                                                                {"vftf g+=", "AcNo", 2300},
                                                                {"lgsf;f /sd", "Amount", 2000, Align::Right},
                                                                {"s}lkmot", "Remarks", 1500}});
    // No ratio on the staff list.
    l.pageHeader.items.removeIf([](const Item &i) { return i.name == QStringLiteral("LblRatio"); });
    return l;
}

Layout PFReports()
{
    return deposit(QStringLiteral("PFReports"), true);
}

Layout LaganiKosh()
{
    return deposit(QStringLiteral("LaganiKosh"), false);
}

} // namespace hv::layouts
