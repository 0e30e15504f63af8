#include "frame/fonts/legacyfont.h"
#include "layouts/layout.h"
#include "layouts/render.h"

#include "../../layouts/pdf_util.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QPageSize>
#include <QPainterPath>
#include <QPrinter>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTextLayout>

namespace {

constexpr int Pixels = 64;

QFont legacyFontAt(bool bold = false)
{
    QFont f(hv::LegacyFontFamily);
    f.setPixelSize(Pixels);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// The glyphs a text lays out to in a font, each with the font that drew it.
QList<QPair<QRawFont, quint32>> laidOut(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QList<QPair<QRawFont, quint32>> out;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        for (quint32 g : run.glyphIndexes())
            out.append({run.rawFont(), g});
    }
    return out;
}

// What the source font draws for a piece of Devanagari: a letter or sign through its
// character map; a half form ("स्") through shaping with a zero-width joiner.
QPainterPath sourceGlyph(const QString &piece)
{
    const QRawFont source(QStringLiteral(HALVOREN_SOURCE_FONT), Pixels, QFont::PreferNoHinting);
    if (piece.size() == 1) {
        const QList<quint32> g = source.glyphIndexesForString(piece);
        return g.size() == 1 && g[0] != 0 ? source.pathForGlyph(g[0]) : QPainterPath();
    }
    QFont shaped(source.familyName());
    shaped.setPixelSize(Pixels);
    shaped.setHintingPreference(QFont::PreferNoHinting);
    QPainterPath path;
    for (const auto &[raw, glyph] : laidOut(piece + QChar(0x200D), shaped)) {
        const QPainterPath p = raw.pathForGlyph(glyph);
        if (p.isEmpty()) // the joiner
            continue;
        if (!path.isEmpty())
            return {}; // more than one visible glyph: no half form
        path = p;
    }
    return path;
}

} // namespace

TEST(LegacyFont, RegisteredUnderTheFamilyTheProgramAsksFor)
{
    ASSERT_TRUE(hv::ensureLegacyFont());
    // Once a font of the family is there (installed or registered), nothing more is
    // registered: a machine with the real font keeps it.
    const auto registered = [] {
        int n = 0;
        for (int id = 0; id < 100; ++id)
            n += QFontDatabase::applicationFontFamilies(id).contains(hv::LegacyFontFamily) ? 1 : 0;
        return n;
    };
    const int before = registered();
    EXPECT_EQ(before, 2); // regular and bold
    ASSERT_TRUE(hv::ensureLegacyFont());
    EXPECT_EQ(registered(), before);
    EXPECT_EQ(QFontInfo(legacyFontAt()).family(), hv::LegacyFontFamily);
    EXPECT_TRUE(QFontInfo(legacyFontAt(true)).bold());
    // Built beside its licence.
    const QString dir = hv::legacyFontDir();
    ASSERT_FALSE(dir.isEmpty());
    QFile licence(dir + QStringLiteral("/FONTASY_HIMALI_TT-OFL.txt"));
    ASSERT_TRUE(licence.open(QIODevice::ReadOnly));
    EXPECT_TRUE(licence.readAll().contains("SIL OPEN FONT LICENSE Version 1.1"));
}

// Every code of the listed texts reaches the source font's Devanagari glyph for what
// it stands for, in the legacy font itself: no Latin letter from a fallback font and
// no missing-letter box.
TEST(LegacyFont, StatusCodesAndCaptionsDrawDevanagari)
{
    ASSERT_TRUE(hv::ensureLegacyFont());
    const QRawFont source(QStringLiteral(HALVOREN_SOURCE_FONT), Pixels, QFont::PreferNoHinting);
    const QPainterPath box = source.pathForGlyph(0);
    const struct {
        const char16_t *legacy;
        const char16_t *drawn; // what each code draws, in visual order
    } cases[] = {
        {u":yfoL", u"स् थ ा य ी"},          // permanent
        {u"c:yfoL", u"अ स् थ ा य ी"},       // temporary
        {u"/fxt", u"र ा ह त"},              // relief
        {u"s/f/", u"क र ा र"},              // contract
        {u"cGo", u"अ न् य"},                // other
        {u"lhNnf", u"ि ज ल् ल ा"},          // district
        {u"a}+s", u"ब ै ं क"},              // bank
        {u"kb÷tx", u"प द / त ह"},           // post/level
        {u"%}g", u"छ ै न"},                 // none
    };
    for (bool bold : {false, true}) {
        const QFont font = legacyFontAt(bold);
        for (const auto &c : cases) {
            const QString legacy = QString::fromUtf16(c.legacy);
            const QStringList drawn = QString::fromUtf16(c.drawn).split(QLatin1Char(' '));
            SCOPED_TRACE(legacy.toStdString() + (bold ? " bold" : ""));
            const auto glyphs = laidOut(legacy, font);
            ASSERT_EQ(glyphs.size(), drawn.size());
            for (qsizetype i = 0; i < glyphs.size(); ++i) {
                SCOPED_TRACE(drawn[i].toStdString());
                const auto &[raw, glyph] = glyphs[i];
                EXPECT_EQ(raw.familyName(), hv::LegacyFontFamily); // no fallback font
                EXPECT_NE(glyph, 0u);
                const QPainterPath path = raw.pathForGlyph(glyph);
                EXPECT_NE(path, box);
                if (!bold) { // the bold source is another file; the regular one shows the mapping
                    const QPainterPath expected = sourceGlyph(drawn[i]);
                    ASSERT_FALSE(expected.isEmpty());
                    EXPECT_EQ(path, expected);
                }
            }
        }
    }
}

// Codes whose letter the source font lacks draw its box, never another letter; the
// curl "m" joins the letter before it.
TEST(LegacyFont, CodesWithoutALetterDrawTheBoxAndTheCurlJoins)
{
    ASSERT_TRUE(hv::ensureLegacyFont());
    const QRawFont legacy = QRawFont::fromFont(legacyFontAt());
    ASSERT_EQ(legacy.familyName(), hv::LegacyFontFamily);
    const QPainterPath box = legacy.pathForGlyph(0);
    for (const QString &code : QString::fromUtf16(u"\u00A4 \u00A9 \u00D8 m").split(QLatin1Char(' '))) {
        SCOPED_TRACE(code.toStdString());
        const auto glyphs = laidOut(code, legacyFontAt());
        ASSERT_EQ(glyphs.size(), 1);
        EXPECT_EQ(glyphs[0].first.familyName(), hv::LegacyFontFamily);
        EXPECT_NE(glyphs[0].second, 0u);
        EXPECT_EQ(glyphs[0].first.pathForGlyph(glyphs[0].second), box);
    }
    // "km" is pha, "lgoÚlQm" (appointment) ends in kta, "|" after a letter is its ra conjunct.
    const struct {
        const char16_t *legacy;
        const char16_t *drawn;
    } joined[] = {
        {u"km", u"फ"},
        {u"lgoÚlQm", u"ि न य ु ि क्त"},
        {u"k|", u"प्र"},
    };
    for (const auto &c : joined) {
        const QString text = QString::fromUtf16(c.legacy);
        const QStringList drawn = QString::fromUtf16(c.drawn).split(QLatin1Char(' '));
        SCOPED_TRACE(text.toStdString());
        const auto glyphs = laidOut(text, legacyFontAt());
        ASSERT_EQ(glyphs.size(), drawn.size());
        const QPainterPath last = glyphs.last().first.pathForGlyph(glyphs.last().second);
        QFont shaped(QRawFont(QStringLiteral(HALVOREN_SOURCE_FONT), Pixels).familyName());
        shaped.setPixelSize(Pixels);
        shaped.setHintingPreference(QFont::PreferNoHinting);
        const auto expected = laidOut(drawn.last(), shaped);
        ASSERT_EQ(expected.size(), 1);
        EXPECT_EQ(last, expected[0].first.pathForGlyph(expected[0].second));
    }
}

// The banded renderer's PDF carries the legacy font, embedded, for a legacy-font label,
// and its text reads back as the codes stored.
TEST(LegacyFont, ReportPdfEmbedsTheLegacyFont)
{
    ASSERT_TRUE(hv::ensureLegacyFont());
    using namespace hv::report;
    Layout l;
    l.pageHeader = {QStringLiteral("PH"), 600,
                    {label(QStringLiteral("LblStatus"), 0, 0, 4000, 400, QStringLiteral(":yfoL lhNnf a}+s"),
                           legacyFont(12, true))}};
    l.detail = {QStringLiteral("D"), 300, {field(QStringLiteral("Text1"), 0, 0, 4000, 300, QStringLiteral("N"),
                                                 legacyFont(10))}};
    RecordSet rs({QStringLiteral("N")});
    rs.append({QStringLiteral("kb÷tx")});

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("legacy.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    ASSERT_EQ(render(l, rs, printer), 1);

    // pdffonts: name, type, encoding, emb, sub, uni, object ID.
    const QStringList lines = hv::test::runTool(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n'));
    QStringList legacy;
    for (const QString &line : lines) {
        if (line.contains(hv::LegacyFontFamily))
            legacy << line;
    }
    ASSERT_FALSE(legacy.isEmpty()) << lines.join(QLatin1Char('\n')).toStdString();
    for (const QString &line : legacy) {
        const QStringList cols = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        ASSERT_GE(cols.size(), 5);
        EXPECT_EQ(cols[cols.size() - 5], QStringLiteral("yes")) << line.toStdString(); // embedded
    }
    const QString text = hv::test::squeezed(hv::test::pdfText(pdf, 1));
    EXPECT_TRUE(text.contains(QStringLiteral(":yfoL lhNnf a}+s"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("kb÷tx"))) << text.toStdString();
}
