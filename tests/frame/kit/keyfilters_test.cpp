/*
 * Checks the rules behind the input filters, list selection, centring and amounts as plain
 * functions, with no widget involved. Codes, strings and sizes go in and the results are compared,
 * mostly from tables that put the edge cases side by side. Most functions return their answer, but
 * the numeric key filter changes the code passed to it and sets it to 0 for a refused key. No test
 * depends on another.
 */
#include "frame/kit/keyfilters.h"

#include <gtest/gtest.h>

#include <Qt>

TEST(QuoteFilter, MapsTheThreeCharactersAndNothingElse)
{
    EXPECT_EQ(hv::FilterQuoteKey('\''), 210);
    EXPECT_EQ(hv::FilterQuoteKey('"'), 218);
    EXPECT_EQ(hv::FilterQuoteKey('['), 171);
    // Codes outside the three mapped ones come back as they are, including Backspace (8) and
    // Return (13). The results 210, 218 and 171 are also unchanged, so filtering a text twice
    // gives the same as filtering it once.
    for (int code : {int('a'), int('Z'), int(']'), int('0'), int(' '), 8, 13, 210, 218, 171, 0x00F7})
        EXPECT_EQ(hv::FilterQuoteKey(code), code) << code;

    EXPECT_EQ(hv::FilterQuoteText(QStringLiteral("Ram's \"new\" [school]")),
              QStringLiteral("Ram\u00D2s \u00DAnew\u00DA \u00ABschool]"));
    EXPECT_TRUE(hv::needsQuoteFilter(QStringLiteral("a'b")));
    EXPECT_FALSE(hv::needsQuoteFilter(QStringLiteral("a\u00D2b]")));
}

// One key press: code is the key, text is what the box holds before it, and kept says whether the
// key should survive. The code is an int because one of the cases lies beyond the range of a char.
struct NumericCase {
    int code;
    const char *text;
    bool allowDot;
    bool kept;
};

class NumericFilter : public ::testing::TestWithParam<NumericCase> {};

TEST_P(NumericFilter, JudgesTheKeyAgainstTheWholeText)
{
    const NumericCase c = GetParam();
    // The filter writes to its argument, so it gets a copy and c.code stays available for the
    // comparison.
    int code = c.code;
    hv::FilterNumericKey(code, QString::fromUtf8(c.text), c.allowDot);
    EXPECT_EQ(code, c.kept ? c.code : 0);
}

// The last case guards against a Unicode-wide digit test: 0x0966 counts as a digit for
// QChar::isDigit(), but only 0 to 9 are wanted here.
INSTANTIATE_TEST_SUITE_P(Keys, NumericFilter,
                         ::testing::Values(NumericCase{'0', "", false, true}, NumericCase{'9', "12", false, true},
                                           NumericCase{'.', "12", true, true},     // first point in an amount
                                           NumericCase{'.', "12.5", true, false},  // a second point
                                           NumericCase{'.', "12.50", true, false}, // even when all selected
                                           NumericCase{'.', "", false, false},     // a count takes none
                                           NumericCase{8, "12.5", false, true},    // Backspace always
                                           NumericCase{8, "", true, true}, NumericCase{'a', "", true, false},
                                           NumericCase{'-', "", true, false}, NumericCase{',', "1", true, false},
                                           NumericCase{' ', "1", true, false},
                                           NumericCase{0x0966, "", true, false})); // a Devanagari digit

TEST(FindListItem, PrefixWithoutRegardToCase)
{
    const QStringList items{QStringLiteral("Kamal Bank"), QStringLiteral("Agri Bank"), QStringLiteral("agriculture")};
    EXPECT_EQ(hv::FindListItem(QStringLiteral("ka"), items), 0);
    // "AGRI" fits the items at 1 and 2 and the lower index wins; the longer "agric" below fits
    // only the one at 2.
    EXPECT_EQ(hv::FindListItem(QStringLiteral("AGRI"), items), 1); // the first match
    EXPECT_EQ(hv::FindListItem(QStringLiteral("agric"), items), 2);
    // An empty string is a prefix of every text, so without a special case this would select item
    // 0.
    EXPECT_EQ(hv::FindListItem(QString(), items), -1);
    // The item has to begin with the typed text, not the other way round, so typing past the end
    // of an item loses the match.
    EXPECT_EQ(hv::FindListItem(QStringLiteral("Kamal Bank Ltd"), items), -1);
    EXPECT_EQ(hv::FindListItem(QStringLiteral("x"), items), -1);
    EXPECT_EQ(hv::FindListItem(QStringLiteral("a"), QStringList{}), -1);
}

TEST(MoveListSelection, UpAndDownStopAtTheEnds)
{
    // selected is a zero-based index, with -1 for no selection, and expected is the index after
    // the key.
    struct Case {
        int key, selected, count, expected;
    };
    const Case cases[] = {
        {Qt::Key_Down, -1, 3, 0}, // no selection: the first item
        {Qt::Key_Down, 0, 3, 1},  {Qt::Key_Down, 2, 3, 2}, // the last stays
        {Qt::Key_Up, 2, 3, 1},    {Qt::Key_Up, 0, 3, 0},   // the first stays
        {Qt::Key_Up, -1, 3, -1},  {Qt::Key_Down, -1, 0, -1}, // an empty list
        {Qt::Key_Left, 1, 3, 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(hv::MoveListSelection(c.key, c.selected, c.count), c.expected)
            << c.key << " " << c.selected << " " << c.count;
}

TEST(CentredPosition, HalvesTheFreeSpace)
{
    EXPECT_EQ(hv::centredPosition(QSize(800, 600), QSize(400, 200)), QPoint(200, 200));
    // The odd pixel is dropped: (801 - 400) / 2 and (601 - 200) / 2 are both 401 / 2, which gives
    // 200.
    EXPECT_EQ(hv::centredPosition(QSize(801, 601), QSize(400, 200)), QPoint(200, 200));
    // A window larger than its area gets a negative position. Nothing is clamped here, so a caller
    // that wants the top left corner in sight must do that itself.
    EXPECT_EQ(hv::centredPosition(QSize(300, 100), QSize(400, 200)), QPoint(-50, -50));
}

TEST(AmountText, StorableAmountsAndWhatAPasteKeeps)
{
    // The limit is twelve digits before the point, so thirteen are refused and decimals do not
    // count. Leading zeros do not count either, which lets the long text ending in 1 pass. Empty
    // text and surrounding spaces are accepted; group commas and exponents are not.
    const std::pair<const char *, bool> storable[] = {
        {"", true},          {"0.00", true},        {"1250", true},           {"-500", true},
        {" 12.5 ", true},    {"123456789012", true}, {"123456789012.99", true}, {"000000000000001", true},
        {"1,250", false},    {"1e300", false},      {"abc", false},           {"12345678901234", false},
        {"1234567890123", false}, {"-", false},      {".", false},             {"1.2.3", false},
    };
    for (const auto &[text, ok] : storable)
        EXPECT_EQ(hv::isStorableAmount(QString::fromLatin1(text)), ok) << text;
    // Filtering keeps the digits and the first point and joins what is left, so the value can
    // change: "1e300" becomes 1300 and "-500" becomes 500.
    const std::pair<const char *, const char *> kept[] = {
        {"1,250", "1250"}, {"-500", "500"}, {"1e300", "1300"}, {"abc", ""}, {"", ""}, {"1.2.3", "1.23"},
    };
    for (const auto &[text, out] : kept)
        EXPECT_EQ(hv::FilterAmountText(QString::fromLatin1(text)), QString::fromLatin1(out)) << text;
    EXPECT_EQ(hv::amountRefusal("Grade"), "Grade: type an amount of at most 12 digits before the point.");
}
