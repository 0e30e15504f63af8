/*
 * Computes a bank gist's columns from its capacity instead of keeping three fixed tables. The
 * capacity picks the name, the column widths and the field list; running sums of the widths then
 * give the left edges. Captions, detail cells and footer sums all index the same position lists,
 * so index i means the same column in each. The first four entries are descriptive columns, and
 * everything from index 4 on is an amount.
 */
#include "layouts/bankgist.h"

#include "calendar/error.h"

namespace hv::layouts {

using namespace report;

namespace {

QString n(const char *stem, int i)
{
    return QString::fromLatin1(stem) + QString::number(i);
}

// The last five members are column widths, not positions. One amount width serves the heading
// columns as well as the two closing columns, Adv and Total.
struct Geometry {
    int width;       // the report's width
    int sn, code, name, account, amount;
};

// The widths must fit the report width with capacity + 2 amount columns. For 2: 600 + 650 + 3250 +
// 1300 + 4 x 1225 = 10700, an exact fit. For 5 the sum is 15499, one short of 15500. For 8: 5150 +
// 10 x 1035 = 15500. An unknown capacity falls into the widest case here without an error.
Geometry geometryOf(int capacity)
{
    switch (capacity) {
    case 2:
        return {10700, 600, 650, 3250, 1300, 1225};
    case 5:
        return {15500, 600, 650, 3450, 1300, 1357};
    default:
        return {15500, 550, 600, 2850, 1150, 1035};
    }
}

} // namespace

// Rounds a heading count up to the nearest layout, so 4 headings give 5 and leave one amount
// column spare. The result 0 has to be tested by the caller, since BankGist(0) throws.
int bankGistCapacity(int headings)
{
    if (headings >= 1 && headings <= 2)
        return 2;
    if (headings >= 3 && headings <= 5)
        return 5;
    if (headings >= 6 && headings <= 8)
        return 8;
    return 0;
}

QString bankGistName(int capacity)
{
    switch (capacity) {
    case 2:
        return QStringLiteral("BankGist");
    case 5:
        return QStringLiteral("BankGist1");
    case 8:
        return QStringLiteral("BankGist2");
    default:
        throw AppError(ErrInvalidArgument, QStringLiteral("A bank gist has 2, 5 or 8 heading columns."));
    }
}

// The order matters: BankGist places field i in column i and treats indexes from 4 up as amounts.
// A capacity of 2 gives eight names, with F1 at index 4, Adv at 6 and Total at 7. The capacity is
// not checked here.
QStringList bankGistFields(int capacity)
{
    QStringList f{QStringLiteral("SN"), QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Chalani")};
    for (int i = 1; i <= capacity; ++i)
        f << n("F", i);
    f << QStringLiteral("Adv") << QStringLiteral("Total");
    return f;
}

Layout BankGist(int capacity)
{
    Layout l;
    // Taking the name first rejects a bad capacity with AppError before geometryOf can answer it
    // with the widths for 8.
    l.name = bankGistName(capacity);
    const Geometry g = geometryOf(capacity);
    const bool portrait = capacity == 2;
    l.reportWidth = g.width;
    l.leftMargin = portrait ? 600 : 650;
    l.rightMargin = portrait ? 600 : 650;
    l.topMargin = 500;
    l.bottomMargin = 500;
    l.landscape = !portrait;

    const Font text = legacyFont(9.75);
    const Font bold = legacyFont(9.75, true);
    // Amounts use the default font family rather than the legacy one, at a smaller size than the
    // text columns.
    const Font amounts = [] {
        Font f;
        f.points = 8.25;
        return f;
    }();

    // Column lefts: SN, Code, Name, Chalani, then the amount columns.
    QList<int> left{0, g.sn, g.sn + g.code, g.sn + g.code + g.name};
    // For a capacity of 2 the amounts start at 4500 + 1300 = 5800 and step by 1225 to 7025, 8250
    // and 9475. The list then holds capacity + 6 edges, one for each field.
    int x = left.last() + g.account;
    for (int i = 0; i < capacity + 2; ++i) {
        left << x;
        x += g.amount;
    }
    const QList<int> width = [&] {
        QList<int> w{g.sn, g.code, g.name, g.account};
        for (int i = 0; i < capacity + 2; ++i)
            w << g.amount;
        return w;
    }();
    // The right edge of the last column, not the report width; for a capacity of 5 it is 15499.
    // Header and footer items are placed back from it, so they follow the table when widths
    // change.
    const int right = left.last() + g.amount;

    const int title = 1500;
    QList<Item> header{
        emblem(QStringLiteral("Image1"), 0, 0, 1100, 1000),
        label(QStringLiteral("LblOffice"), 1300, 0, right - 2600, 330, {}, legacyFont(12, true), Align::Center),
        label(QStringLiteral("LblAddress"), 1300, 330, right - 2600, 300, {}, legacyFont(9.75, true), Align::Center),
        label(QStringLiteral("Label7"), right - 2400, 0, 700, 300,
              portrait ? QStringLiteral("kmf]gM") : QStringLiteral(" kmf]gM"), text, Align::Right),
        label(QStringLiteral("LblPhone"), right - 1700, 0, 1700, 300, {}, text),
        label(QStringLiteral("LblTitle"), 1300, 660, right - 2600, 330, QStringLiteral("lgsf;f ljj/)F"),
              legacyFont(12, true), Align::Center),
        label(QStringLiteral("LblFyear"), 0, 1050, 2600, 300, {}, bold),
        label(QStringLiteral("LblRecord"), 2700, 1050, right - 5600, 300, {}, bold, Align::Center),
        label(QStringLiteral("LblDate"), right - 2800, 1050, 2800, 300, {}, bold, Align::Right),
        line(QStringLiteral("Line1"), 0, title - 60, right),
        label(QStringLiteral("Label1"), left[0], title, width[0], 300, QStringLiteral("l;=g+="), bold),
        label(QStringLiteral("Label2"), left[1], title, width[1], 300, QStringLiteral("sf]*"), bold),
        label(QStringLiteral("Label3"), left[2], title, width[2], 300, QStringLiteral("ljBfnosf] gfd"), bold),
        label(QStringLiteral("Label4"), left[3], title, width[3], 300, QStringLiteral("vftf g+="), bold),
    };
    // Heading i sits over field F<i>, which has index 3 + i. With a capacity of 5, Exp1 uses index
    // 4 and Exp5 index 8, leaving 9 for Exp6 over Adv and 10 for Label5 over Total.
    for (int i = 1; i <= capacity; ++i)
        header << label(n("Exp", i), left[3 + i], title, width[3 + i], 300, {}, bold, Align::Right);
    header << label(n("Exp", capacity + 1), left[4 + capacity], title, g.amount, 300, QStringLiteral("s§L"), bold,
                    Align::Right);
    header << label(QStringLiteral("Label5"), left[5 + capacity], title, g.amount, 300, QStringLiteral(" hDdf"), bold,
                    Align::Right);
    header << line(QStringLiteral("Line2"), 0, title + 330, right);
    l.pageHeader = {QStringLiteral("Section2"), title + 360, header};

    const QStringList fields = bankGistFields(capacity);
    QList<Item> detail;
    for (int i = 0; i < fields.size(); ++i) {
        const bool amount = i >= 4;
        // Cells are narrower than their columns, by 40 for amounts and 60 for text, so that
        // neighbouring values do not touch. Only amounts get the two-decimal format.
        detail << field(n("Text", i + 1), left[i], 0, width[i] - (amount ? 40 : 60), 270, fields.at(i),
                        amount ? amounts : text, amount ? Align::Right : (i < 2 ? Align::Center : Align::Left),
                        amount ? QStringLiteral("0.00") : QString());
    }
    l.detail = {QStringLiteral("Section1"), 285, detail};

    Font footer;
    l.pageFooter = {QStringLiteral("Section3"),
                    300,
                    {line(QStringLiteral("Line4"), 0, 0, right),
                     label(QStringLiteral("Label9"), right - 1400, 45, 540, 240, QStringLiteral("%p"), footer,
                           Align::Center),
                     label(QStringLiteral("Label11"), right - 860, 45, 300, 240, QStringLiteral(" of"), footer,
                           Align::Center),
                     label(QStringLiteral("Label10"), right - 540, 45, 540, 240, QStringLiteral("%P"), footer,
                           Align::Center)}};

    QList<Item> sums{line(QStringLiteral("Line3"), 0, 0, right),
                     label(QStringLiteral("Label8"), left[2], 60, width[2], 300, QStringLiteral("hDdf /sd"), bold)};
    // Function1 belongs to index 4, hence i - 3. Left edge, width, font and format match the
    // detail cells, so each total lines up with the figures above it.
    for (int i = 4; i < fields.size(); ++i)
        sums << sum(n("Function", i - 3), left[i], 60, width[i] - 40, 270, fields.at(i), QStringLiteral("0.00"),
                    amounts, Align::Right);
    sums << line(QStringLiteral("Line5"), 0, 360, right);
    l.reportFooter = {QStringLiteral("Section5"), 400, sums};
    return l;
}

} // namespace hv::layouts
