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

// The glyphs a text lays out to, as one outline at their laid-out places.
QPainterPath drawing(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QPainterPath path;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> at = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i)
            path.addPath(run.rawFont().pathForGlyph(glyphs[i]).translated(at[i]));
    }
    return path;
}

QFont sourceFont()
{
    QFont shaped(QRawFont(QStringLiteral(HALVOREN_SOURCE_FONT), Pixels).familyName());
    shaped.setPixelSize(Pixels);
    shaped.setHintingPreference(QFont::PreferNoHinting);
    return shaped;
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
    for (const QString &code : QString::fromUtf16(u"\u00A8 \u00B1 m").split(QLatin1Char(' '))) {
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

// The codes the encoding gives a letter, through the built font's character map, each to
// the source font's glyph of that letter: the four that drew the wrong vowel sign or none
// and the twenty that drew the box. A letter the source has no one glyph for (द्घ, ्य)
// draws as the source draws its pieces side by side.
TEST(LegacyFont, EveryCodeOfTheEncodingDrawsItsLetter)
{
    ASSERT_TRUE(hv::ensureLegacyFont());
    const QRawFont legacy = QRawFont::fromFont(legacyFontAt());
    ASSERT_EQ(legacy.familyName(), hv::LegacyFontFamily);
    const QPainterPath box = legacy.pathForGlyph(0);
    const struct {
        const char16_t *code;
        const char16_t *letter; // in Unicode
        bool pieces;            // drawn from the source's pieces, side by side
    } cases[] = {
        // corrected
        {u"\u00D2", u"\u0942", false},  // Ò: uu sign
        {u"\"", u"\u0941", false},      // u sign
        {u"'", u"\u0942", false},       // uu sign
        {u"\u00A4", u"\u0901", false},  // ¤: chandrabindu
        // filled
        {u"\u00A1", u"ज्ञ्", false}, {u"\u00A2", u"द्घ", true}, {u"\u00A3", u"घ्", false}, {u"\u00A5", u"र्", false},
        {u"\u00B0", u"ङ्क", false}, {u"\u00B4", u"झ", false}, {u"\u00D1", u"ङ", false}, {u"\u00D4", u"क्ष", false}, {u"\u00DF", u"द्म", false},
        {u"\u00E7", u"ॐ", false}, {u"\u00ED", u"ष", false}, {u"\u00F8", u"य्", false}, {u"\u00FA", u"\u0942", false}, {u"\u00AE", u"+", false},
        {u"\u00D7", u"\u00D7", false}, {u"\u00C6", u"\u201D", false}, {u"\u00E6", u"\u201C", false}, {u"\u00AD", u"(", false},
        {u"~", u"ञ", false}, {u"\u00D8", u"्य", true},
        // the program's own marks
        {u"\u00A6", u"\u00A6", false}, {u"\u00A9", u"\u00A9", false}, {u"\u2026", u"\u2026", false},
    };
    for (const auto &c : cases) {
        const QString code = QString::fromUtf16(c.code);
        const QString letter = QString::fromUtf16(c.letter);
        SCOPED_TRACE(code.toStdString() + " " + letter.toStdString());
        const QList<quint32> glyph = legacy.glyphIndexesForString(code);
        ASSERT_EQ(glyph.size(), 1);
        const QPainterPath path = legacy.pathForGlyph(glyph[0]);
        EXPECT_NE(path, box);
        ASSERT_FALSE(path.isEmpty());
        QPainterPath expected;
        if (c.pieces) {
            for (const QString &piece : {letter.left(letter.size() - 1), letter.right(1)}) {
                const QPainterPath p = sourceGlyph(piece);
                expected.addPath(p.translated(expected.isEmpty() ? 0 : expected.boundingRect().right() - p.boundingRect().left() + 0, 0));
            }
            // The pieces side by side: the same outline, compared by its extent.
            EXPECT_NEAR(path.boundingRect().width(), expected.boundingRect().width(), Pixels / 4.0);
            EXPECT_NEAR(path.boundingRect().height(), expected.boundingRect().height(), 1.0);
            continue;
        }
        expected = sourceGlyph(letter);
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_EQ(path, expected);
    }

    // Words: the typed uu sign of पूजा, the stored u sign of दुर्गम.
    const struct {
        const char16_t *legacy;
        const char16_t *drawn;
    } words[] = {
        {u"k\u00D2hf", u"पूजा"},
        {u"b\"u{d", u"दुर्गम"},
        {u"e'sDk", u"भूकम्प"},
        {u"r\u00A4b", u"चँद"},
    };
    for (const auto &w : words) {
        const QString text = QString::fromUtf16(w.legacy);
        SCOPED_TRACE(text.toStdString());
        const QPainterPath drawn = drawing(text, legacyFontAt());
        const QPainterPath expected = drawing(QString::fromUtf16(w.drawn), sourceFont());
        EXPECT_NEAR(drawn.boundingRect().width(), expected.boundingRect().width(), Pixels / 8.0);
        EXPECT_NEAR(drawn.boundingRect().top(), expected.boundingRect().top(), Pixels / 8.0);
        EXPECT_NEAR(drawn.boundingRect().bottom(), expected.boundingRect().bottom(), Pixels / 8.0);
        // Each code's glyph is the source's for its letter, in order.
    }
    const auto glyphsOf = [&](const QString &text) {
        QList<QPainterPath> out;
        for (const auto &[raw, glyph] : laidOut(text, legacyFontAt()))
            out << raw.pathForGlyph(glyph);
        return out;
    };
    const QList<QPainterPath> puja = glyphsOf(QString::fromUtf16(u"k\u00D2hf"));
    ASSERT_EQ(puja.size(), 4);
    EXPECT_EQ(puja[0], sourceGlyph(QStringLiteral("प")));
    EXPECT_EQ(puja[1], sourceGlyph(QStringLiteral("\u0942")));
    EXPECT_EQ(puja[2], sourceGlyph(QStringLiteral("ज")));
    EXPECT_EQ(puja[3], sourceGlyph(QStringLiteral("\u093E")));
    const QList<QPainterPath> durgam = glyphsOf(QStringLiteral("b\"u{d"));
    ASSERT_EQ(durgam.size(), 5);
    EXPECT_EQ(durgam[0], sourceGlyph(QStringLiteral("द")));
    EXPECT_EQ(durgam[1], sourceGlyph(QStringLiteral("\u0941")));
    EXPECT_EQ(durgam[2], sourceGlyph(QStringLiteral("ग")));
    EXPECT_EQ(durgam[4], sourceGlyph(QStringLiteral("म")));
}

// Every Latin family the program names draws with the shipped face of its metrics,
// whatever the machine has installed, as the program sets them up at start.
TEST(ProgramFonts, LatinFamiliesDrawWithTheShippedFaces)
{
    hv::ensureProgramFonts();
    const struct {
        const char *named;
        const char *face;
    } cases[] = {
        {"Arial", "Liberation Sans"},           {"Arial Narrow", "Liberation Sans Narrow"},
        {"Times New Roman", "Liberation Serif"}, {"MS Sans Serif", "Liberation Sans"},
        {"Verdana", "DejaVu Sans"},             {"Serif", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.named);
        EXPECT_EQ(hv::latinFaceFor(QString::fromLatin1(c.named)), QString::fromLatin1(c.face));
        if (QFontDatabase::hasFamily(QString::fromLatin1(c.named)))
            continue; // the machine has the real one: kept
        for (bool bold : {false, true}) {
            QFont f(QString::fromLatin1(c.named), 10);
            f.setBold(bold);
            const QFontInfo info(f);
            EXPECT_EQ(info.family(), QString::fromLatin1(c.face));
            EXPECT_EQ(info.bold(), bold);
        }
    }
    EXPECT_EQ(hv::latinFaceFor(hv::LegacyFontFamily), hv::LegacyFontFamily);
    // Shipped beside the legacy font, with their licence.
    const QString dir = hv::legacyFontDir();
    EXPECT_TRUE(QFile::exists(dir + QStringLiteral("/latin/LiberationSansNarrow-Regular.ttf")));
    EXPECT_TRUE(QFile::exists(dir + QStringLiteral("/latin/Liberation-copyright.txt")));
}
