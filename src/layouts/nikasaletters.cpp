/*
 * Lays out two release letters side by side on one landscape page, both fed by a single record.
 * The same two builders, letterhead and letter, run once per half with a different left edge and
 * set of names, so the halves cannot drift apart. NikasaLetters joins them into the page header
 * and the detail and makes the right half depend on the field Name1. The field names built in
 * letter must agree with the list from nikasaLetterFields, since the binding is by name.
 */
#include "layouts/nikasaletters.h"

namespace hv::layouts {

using namespace report;

namespace {

// Joins a stem and a number into a control or field name: "f" and 24 give "f24".
QString n(const char *stem, int i)
{
    return QString::fromLatin1(stem) + QString::number(i);
}

// A4 landscape less the side margins, halved.
constexpr int HalfWidth = 8160;
// Leaves 8160 - 7700 = 460 twips free between the two letters.
constexpr int LetterWidth = 7700;
// Top margin 300, this header 1250, the detail 9800 and a bottom margin of 500 make 11850 of the
// 11906 twips an A4 landscape page is high. Only 56 are left for any of them to grow.
constexpr int HeaderHeight = 1250;
// With the page header it fills a page at the usual bottom margin, and two
// never share one.
constexpr int DetailHeight = 9800;

// One letterhead; the right one's names end in 1 (Image2 for its picture).
QList<Item> letterhead(int x, bool right)
{
    // The suffix keeps the names of the two halves distinct, so that item() can reach either
    // letterhead.
    const QString suffix = right ? QStringLiteral("1") : QString();
    return {emblem(right ? QStringLiteral("Image2") : QStringLiteral("Image1"), x, 0, 1000, 950),
            label(QStringLiteral("LblOffice") + suffix, x + 1000, 100, LetterWidth - 1200, 380, {},
                  legacyFont(14, true), Align::Center),
            label(QStringLiteral("LblAddress") + suffix, x + 1000, 500, LetterWidth - 1200, 320, {},
                  legacyFont(10, true), Align::Center),
            line(QStringLiteral("LineHead") + suffix, x, HeaderHeight - 80, LetterWidth)};
}

// One letter of the detail; first is the number of its first control (T1/tt1,
// f1/f24), fields those of its half.
QList<Item> letter(int x, bool right)
{
    const Font text = legacyFont(11);
    const Font bold = legacyFont(11, true);
    // Keeps the default Arial family, unlike the other fields, which use the legacy font.
    Font amounts;
    amounts.points = 10;
    // The right half doubles the letter because item() ignores case: a plain "t1" would be found
    // as T1.
    const QString t = right ? QStringLiteral("tt") : QStringLiteral("T");
    const int f0 = right ? 23 : 0; // f1..f23 left, f24..f46 right
    const int e0 = right ? 10 : 0; // Exp1..Exp10 / Exp11..Exp20
    const int a0 = right ? 13 : 0; // F1..F13 / F14..F26
    const QString s = right ? QStringLiteral("1") : QString();
    const QString side = right ? QStringLiteral("R") : QStringLiteral("L");

    QList<Item> items{
        field(t + QStringLiteral("1"), x, 100, LetterWidth, 320, QStringLiteral("Name") + s, bold),
        label(QStringLiteral("LblSubject") + side, x, 500, LetterWidth, 320, QStringLiteral("ljifoM lgsf;f ;DaGwdf ."),
              bold, Align::Center),
        field(t + QStringLiteral("2"), x, 900, LetterWidth, 960, QStringLiteral("Remarks") + s, text),
        field(t + QStringLiteral("3"), x, 1900, LetterWidth, 320, QStringLiteral("AcNo") + s, text),
        line(QStringLiteral("LineTop") + side, x, 2300, LetterWidth),
        label(QStringLiteral("LblSerial") + side, x, 2340, 880, 300, QStringLiteral("qm=;+="), bold),
        label(QStringLiteral("LblHeading") + side, x + 900, 2340, 4300, 300, QStringLiteral("lgsf;f ljj/)F"), bold),
        label(QStringLiteral("LblAmount") + side, x + 5300, 2340, 2400, 300, QStringLiteral("lgsf;f /sd"), bold,
              Align::Right),
        line(QStringLiteral("LineHeads") + side, x, 2680, LetterWidth),
    };
    // Each pass makes one row: a fixed number, a heading and an amount. For the right half and k =
    // 3, y is 3320, f26 shows Exp13 and f36 shows F16. Control and field numbers differ, as f11
    // shows F1. The numbers 1 to 10 print even beside empty rows.
    for (int k = 1; k <= 10; ++k) {
        const int y = 2720 + (k - 1) * 300;
        items << label(n("LblNo", k) + side, x, y, 800, 280, QString::number(k), text, Align::Center)
              << field(n("f", f0 + k), x + 900, y, 4300, 280, n("Exp", e0 + k), text)
              << field(n("f", f0 + 10 + k), x + 5300, y, 2400, 280, n("F", a0 + k), amounts, Align::Right);
    }
    // Starts the totals at 5760, below the tenth row, which ends at 5700. The fields f0 + 21 to f0
    // + 23 carry on after the twenty of the loop, and everything down to the words line is placed
    // from this y. The page number is placed from the bottom of the band instead.
    const int y = 2720 + 10 * 300 + 40;
    items << line(QStringLiteral("LineRows") + side, x, y, LetterWidth)
          << label(QStringLiteral("LblTotal") + side, x + 900, y + 60, 4300, 300, QStringLiteral("hDdf /sdM"), bold,
                   Align::Right)
          << field(n("f", f0 + 21), x + 5300, y + 60, 2400, 300, n("F", a0 + 11), amounts, Align::Right)
          << label(QStringLiteral("LblAdvance") + side, x + 900, y + 380, 4300, 300, QStringLiteral("k]ZsL s§L"), bold,
                   Align::Right)
          << field(n("f", f0 + 22), x + 5300, y + 380, 2400, 300, n("F", a0 + 12), amounts, Align::Right)
          << line(QStringLiteral("LineNet") + side, x + 5300, y + 700, 2400)
          << label(QStringLiteral("LblNet") + side, x + 900, y + 740, 4300, 300, QStringLiteral("s'n hDdf /sdM"),
                   bold, Align::Right)
          << field(n("f", f0 + 23), x + 5300, y + 740, 2400, 300, n("F", a0 + 13), amounts, Align::Right)
          << line(QStringLiteral("LineBottom") + side, x, y + 1080, LetterWidth)
          << label(QStringLiteral("LblWords") + side, x, y + 1160, 1100, 300, QStringLiteral("cIf]/]kLM"), bold)
          << field(t + QStringLiteral("4"), x + 1150, y + 1160, LetterWidth - 1150, 600, QStringLiteral("Words") + s,
                   text)
          << label(QStringLiteral("LblPage") + side, x, DetailHeight - 350, LetterWidth, 280, QStringLiteral("%p"),
                   Font{}, Align::Center);
    return items;
}

// The right half of the last page stays empty when the offices are odd in number.
QList<Item> onlyForAnOffice(QList<Item> items)
{
    // A page header takes the page's first record, and each page holds just one, so the right
    // letterhead and the letter below it appear or vanish together.
    for (Item &i : items)
        i.onlyWith = QStringLiteral("Name1");
    return items;
}

} // namespace

const QStringList &nikasaLetterFields()
{
    // Built once on first use and kept until the program ends, so the returned reference stays
    // valid.
    static const QStringList fields = [] {
        QStringList f;
        // Each half adds 3 + 10 + 13 + 1 = 27 names, so Name1 has index 27 and F14 index 40. Code
        // that fills records by position depends on this order.
        for (int half = 0; half < 2; ++half) {
            const QString s = half ? QStringLiteral("1") : QString();
            f << QStringLiteral("Name") + s << QStringLiteral("Remarks") + s << QStringLiteral("AcNo") + s;
            for (int k = 1; k <= 10; ++k)
                f << n("Exp", half * 10 + k);
            for (int k = 1; k <= 13; ++k)
                f << n("F", half * 13 + k);
            f << QStringLiteral("Words") + s;
        }
        return f;
    }();
    return fields;
}

Layout NikasaLetters(int bottomMargin)
{
    Layout l;
    l.name = QStringLiteral("NikasaLetters");
    l.landscape = true;
    // 16320 plus the side margins 400 and 100 makes 16820, within the 16838 twips of A4 across.
    l.reportWidth = 2 * HalfWidth;
    l.topMargin = 300;
    l.leftMargin = 400;
    l.rightMargin = 100;
    // The bands and top margin take 11350 twips, so a value above 556 leaves too little height for
    // the detail.
    l.bottomMargin = bottomMargin;

    l.reportHeader = {QStringLiteral("Section4"), 0, {}};
    QList<Item> head = letterhead(0, false);
    head << onlyForAnOffice(letterhead(HalfWidth, true));
    l.pageHeader = {QStringLiteral("Section2"), HeaderHeight, head};

    QList<Item> detail = letter(0, false);
    // The fold line stands at 7930, midway between the left letter's end at 7700 and the right
    // one's start at 8160. It is added outside onlyForAnOffice, so it prints even when the right
    // half is empty.
    detail << onlyForAnOffice(letter(HalfWidth, true))
           << line(QStringLiteral("LineFold"), HalfWidth - 230, 0, 0, DetailHeight - 400);
    l.detail = {QStringLiteral("Section1"), DetailHeight, detail};
    l.pageFooter = {QStringLiteral("Section3"), 0, {}};
    l.reportFooter = {QStringLiteral("Section5"), 0, {}};
    return l;
}

} // namespace hv::layouts
