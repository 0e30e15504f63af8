/*
 * Checks the letter and bank list layouts as data, before any printing: controls are looked up by
 * name and compared with the field lists that feed them. The bank list test runs one definition at
 * three sizes, the NikasaLetters test also runs paginate to count pages, and the last test covers
 * the grouped RptLetters layout. No PDF, prompter or office context is involved.
 */
#include "layouts/bankgist.h"
#include "layouts/nikasaletters.h"
#include "layouts/render.h"
#include "layouts/rptletters.h"

#include "layouts/printing.h"

#include <gtest/gtest.h>

using namespace hv::report;

TEST(BankGistLayouts, OneDefinitionGivesThreeLayoutsWithTheirControlNames)
{
    // headings is the number of columns asked for, capacity the number the chosen layout offers; a
    // larger layout is used when the smaller one is full.
    struct Case {
        int headings, capacity;
        const char *name;
        hv::PageOrientation orientation;
    };
    // Both ends of each range are listed: 1 to 2 headings give capacity 2, 3 to 5 give 5, and 6 to
    // 8 give 8. The middle and largest sizes turn to landscape.
    const Case cases[] = {{1, 2, "BankGist", hv::PageOrientation::Portrait},
                          {2, 2, "BankGist", hv::PageOrientation::Portrait},
                          {3, 5, "BankGist1", hv::PageOrientation::Landscape},
                          {5, 5, "BankGist1", hv::PageOrientation::Landscape},
                          {6, 8, "BankGist2", hv::PageOrientation::Landscape},
                          {8, 8, "BankGist2", hv::PageOrientation::Landscape}};
    for (const Case &c : cases) {
        // Adds the heading count to each failure message in the loop. A failed ASSERT ends the
        // whole test, so later cases are then not run.
        SCOPED_TRACE(c.headings);
        ASSERT_EQ(hv::layouts::bankGistCapacity(c.headings), c.capacity);
        const Layout l = hv::layouts::BankGist(c.capacity);
        EXPECT_EQ(l.name, QString::fromLatin1(c.name));
        EXPECT_EQ(hv::layoutOrientation(l.name), c.orientation);
        const QStringList fields = hv::layouts::bankGistFields(c.capacity);
        EXPECT_EQ(fields.size(), c.capacity + 6);
        // Text controls count from 1 and fields from 0, hence i - 1. Capacity 2 has 2 + 6 = 8
        // fields, so Text1 to Text8 exist and Text9, checked after the loop, must not.
        for (int i = 1; i <= c.capacity + 6; ++i) {
            const Item *t = l.item(QStringLiteral("Text%1").arg(i));
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->field, fields.at(i - 1));
        }
        EXPECT_EQ(l.item(QStringLiteral("Text%1").arg(c.capacity + 7)), nullptr);
        // The sums skip the first four fields: Function1 adds up index 4, the field shown by
        // Text5. With capacity 2 there are four sums, over indexes 4 to 7, which ends exactly at
        // the last field.
        for (int i = 1; i <= c.capacity + 2; ++i) {
            const Item *f = l.item(QStringLiteral("Function%1").arg(i));
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->kind, ItemKind::Sum);
            EXPECT_EQ(f->field, fields.at(i + 3));
        }
        EXPECT_EQ(l.item(QStringLiteral("Exp%1").arg(c.capacity + 1))->caption, QStringLiteral("s\u00A7L"));
        EXPECT_EQ(l.item(QStringLiteral("Label7"))->caption,
                  c.capacity == 2 ? QStringLiteral("kmf]gM") : QStringLiteral(" kmf]gM"));
        // No heading item may reach past the report width, a risk that grows as columns are added.
        for (const Item &i : l.pageHeader.items)
            EXPECT_LE(i.left + i.width, l.reportWidth) << qPrintable(i.name);
    }
    // Counts just outside 1 to 8 give 0, which tells the caller that no layout fits.
    EXPECT_EQ(hv::layouts::bankGistCapacity(0), 0);
    EXPECT_EQ(hv::layouts::bankGistCapacity(9), 0);
}

TEST(NikasaLettersLayout, EachRecordIsOnePageAndEveryControlIsBound)
{
    // The argument comes back as the bottom margin, checked as 500 below.
    const Layout l = hv::layouts::NikasaLetters(500);
    EXPECT_EQ(hv::layoutOrientation(l.name), hv::PageOrientation::Landscape);
    EXPECT_EQ(l.topMargin, 300);
    EXPECT_EQ(l.leftMargin, 400);
    EXPECT_EQ(l.rightMargin, 100);
    EXPECT_EQ(l.bottomMargin, 500);
    const QStringList &fields = hv::layouts::nikasaLetterFields();
    ASSERT_EQ(fields.size(), 54);
    // Pairs of control and field, taken at the ends of each run because the numbers shift. f1 to
    // f10 show Exp1 to Exp10, and f11 to f23 show F1 to F13, an offset of 10. In the second letter
    // f24 to f33 show Exp11 to Exp20, and f34 to f46 show F14 to F26, an offset of 20.
    const QList<QPair<QString, QString>> bound{
        {QStringLiteral("T1"), QStringLiteral("Name")},      {QStringLiteral("T2"), QStringLiteral("Remarks")},
        {QStringLiteral("T3"), QStringLiteral("AcNo")},      {QStringLiteral("f1"), QStringLiteral("Exp1")},
        {QStringLiteral("f10"), QStringLiteral("Exp10")},    {QStringLiteral("f11"), QStringLiteral("F1")},
        {QStringLiteral("f20"), QStringLiteral("F10")},      {QStringLiteral("f21"), QStringLiteral("F11")},
        {QStringLiteral("f23"), QStringLiteral("F13")},      {QStringLiteral("t4"), QStringLiteral("Words")},
        {QStringLiteral("tt1"), QStringLiteral("Name1")},    {QStringLiteral("tt3"), QStringLiteral("AcNo1")},
        {QStringLiteral("f24"), QStringLiteral("Exp11")},    {QStringLiteral("f33"), QStringLiteral("Exp20")},
        {QStringLiteral("f34"), QStringLiteral("F14")},      {QStringLiteral("f43"), QStringLiteral("F23")},
        {QStringLiteral("f44"), QStringLiteral("F24")},      {QStringLiteral("f46"), QStringLiteral("F26")},
        {QStringLiteral("tt4"), QStringLiteral("Words1")}};
    for (const auto &b : bound) {
        const Item *i = l.item(b.first);
        ASSERT_NE(i, nullptr) << qPrintable(b.first);
        EXPECT_EQ(i->field, b.second) << qPrintable(b.first);
        EXPECT_TRUE(fields.contains(b.second));
    }
    for (const QString &name : {QStringLiteral("LblOffice"), QStringLiteral("LblOffice1"), QStringLiteral("LblAddress"),
                                QStringLiteral("LblAddress1"), QStringLiteral("Image1"), QStringLiteral("Image2")})
        EXPECT_NE(l.item(name), nullptr) << qPrintable(name);

    // The right letter and its letterhead (the right half of the page) stay off
    // a page whose right half has no office.
    for (const Section *sec : {&l.pageHeader, &l.detail})
        for (const Item &i : sec->items)
            EXPECT_EQ(i.onlyWith, i.left >= l.reportWidth / 2 ? QStringLiteral("Name1") : QString()) << qPrintable(i.name);

    RecordSet rs(fields);
    // Empty records are enough, since the page break must come from the record itself and not from
    // how much it prints.
    for (int i = 0; i < 3; ++i)
        rs.appendEmpty();
    // Height of a landscape A4 page in twips: 210 mm / 25.4 x 1440 = 11905.5, rounded up.
    const int a4Landscape = 11906;
    const QList<Page> pages = paginate(l, rs, a4Landscape);
    ASSERT_EQ(pages.size(), 3);
    // Three pages alone could still hide a blank page and a doubled one, so each page must hold
    // exactly one detail band.
    for (const Page &p : pages)
        EXPECT_EQ(std::count_if(p.bands.begin(), p.bands.end(), [](const Band &b) { return b.kind == BandKind::Detail; }),
                  1);
}

TEST(RptLettersLayout, OneLetterPerOfficeWithItsLinesAndTotal)
{
    const Layout l = hv::layouts::RptLetters();
    EXPECT_EQ(hv::layoutOrientation(l.name), hv::PageOrientation::Portrait);
    EXPECT_EQ(l.topMargin, 350);
    EXPECT_EQ(l.leftMargin, 600);
    EXPECT_EQ(l.bottomMargin, 750);
    EXPECT_EQ(l.rightMargin, 200);
    ASSERT_EQ(l.groups.size(), 1);
    for (const QString &name :
         {QStringLiteral("txtLetterCount"), QStringLiteral("txtLetterNo"), QStringLiteral("txtDate"),
          QStringLiteral("txtSchool"), QStringLiteral("txtAddress"), QStringLiteral("txtBank"),
          QStringLiteral("txtSN"), QStringLiteral("txtExp"), QStringLiteral("txtTotal"), QStringLiteral("txtRemarks"),
          QStringLiteral("txtInwords"), QStringLiteral("txtRCentre")}) {
        const Item *i = l.item(name);
        ASSERT_NE(i, nullptr) << qPrintable(name);
        // A control bound to a name outside this list would have no value to show, so each field
        // is checked against the list callers build their records from.
        EXPECT_TRUE(hv::layouts::rptLetterFields().contains(i->field)) << qPrintable(name);
    }
    // The total keeps two decimals and groups thousands: 1234.5 prints as 1,234.50.
    EXPECT_EQ(l.item(QStringLiteral("txtTotal"))->format, QStringLiteral("#,##0.00"));
    EXPECT_NE(l.item(QStringLiteral("LblLetters")), nullptr);
    EXPECT_NE(l.item(QStringLiteral("lblNikasa")), nullptr);
}
