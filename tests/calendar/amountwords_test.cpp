/*
 * Pins the amount-to-words functions character by character, from the single number word up to a
 * whole written amount. GetNumberWord supplies the words for 1 to 99, GetAmountInWords joins them
 * with group markers from separate rupees and paisa, and AmountInWords first splits one decimal
 * amount into those two. The expected texts are exact, spaces included, so a change to a word or
 * separator shows up in the later tests as well.
 */
#include "amountwords.h"
#include "error.h"

#include <QString>

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "qstring_print.h"

using namespace hv;

TEST(GetNumberWord, LegacyCharactersKeptExactly)
{
    // Words whose characters are easy to lose: accented letters, pilcrow, backslash.
    const std::pair<int, const char16_t *> cases[] = {
        {1, u"Ps"},          {2, u"b\u00DAO{"},    {6, u"%"},
        {28, u"c\u00B6fO;"}, {38, u"c*\\tL;"},     {47, u";*\\rfnL;"},
        {59, u"pgG;f\u00B6L"}, {67, u";*\\;\u00B6L"}, {88, u"c&F;L"},
        {99, u"pgfG;o"},
    };
    for (const auto &[n, word] : cases)
        EXPECT_EQ(GetNumberWord(n), QString::fromUtf16(word)) << n;
    // Outside 1 to 99 the result is an empty string, not an error; the amount texts for zero
    // rupees and for 120 paisa depend on that.
    for (long long n : {0LL, 100LL, -1LL, 1000LL})
        EXPECT_TRUE(GetNumberWord(n).isEmpty()) << n;
    // Guards against gaps in the range; the exact text is checked only for the samples above.
    for (int n = 1; n <= 99; ++n)
        EXPECT_FALSE(GetNumberWord(n).isEmpty()) << n;
}

TEST(GetAmountInWords, Examples)
{
    struct Case {
        double rupees;
        int paisa;
        const char16_t *text;
    };
    // Rupees split at 10000000, 100000, 1000 and 100: 1234567 gives 12, 34, 5 and 67, and a group
    // of zero leaves out its marker too. With zero rupees the words are empty but both spaces
    // around them stay, hence the double space.
    const Case cases[] = {
        {7, 0, u"?= ;ft dfq"},
        {100, 0, u"?= Ps;o dfq"},
        {105, 0, u"?= Ps;o kf+r dfq"},
        {110, 0, u"?= Ps;o bz dfq"},
        {1000, 0, u"?= Psxhf/ dfq"},
        {1001, 0, u"?= Psxhf/ Ps dfq"},
        {2500, 0, u"?= b\u00DAO{xhf/ kf+r;o dfq"},
        {20000, 0, u"?= aL;xhf/ dfq"},
        {105000, 0, u"?= Psnfv kf+rxhf/ dfq"},
        {1234567, 50, u"?= afx|nfv rf}+tL;xhf/ kf+r;o ;*\\;\u00B6L k};f krf; dfq"},
        {10000000, 0, u"?= Pss/f]* dfq"},
        {10000001, 0, u"?= Pss/f]* Ps dfq"},
        {100000000, 0, u"?= bzs/f]* dfq"},
        {120034005, 0, u"?= afx|s/f]* rf}+tL;xhf/ kf+r dfq"},
        {45, 25, u"?= k}+tfnL; k};f kRrL; dfq"},
        {0, 0, u"?=  dfq"},
        {0, 5, u"?=  k};f kf+r dfq"},
        {99, 0, u"?= pgfG;o dfq"},
        {5, 120, u"?= kf+r k};f  dfq"}, // paisa without a word: marker only
        {999999999, 99, u"?= pgfG;os/f]* pgfG;onfv pgfG;oxhf/ gf};o pgfG;o k};f pgfG;o dfq"},
        {12.7, 0, u"?= afx| dfq"}, // rupees are whole; a stray fraction is dropped
        // Negative amounts: the words of the absolute amount behind a minus sign.
        {-105, 0, u"-?= Ps;o kf+r dfq"},
        {-1234567, 50, u"-?= afx|nfv rf}+tL;xhf/ kf+r;o ;*\\;\u00B6L k};f krf; dfq"},
        {0, -50, u"-?=  k};f krf; dfq"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetAmountInWords(c.rupees, c.paisa), QString::fromUtf16(c.text)) << c.rupees << " " << c.paisa;
}

TEST(GetAmountInWords, AboveLimitGivesFixedText)
{
    // 999999999 is the last amount that fits, as its top group is 99; one more would need a word
    // for 100. The fixed text carries no minus sign, even for a negative amount.
    const QString limit = QString::fromUtf16(u"gf} c+s;Dd dfq c+s ?kfGt/)f ul/Psf] % .");
    for (double rupees : {1000000000.0, 1e15, -1000000000.0})
        for (int paisa : {0, 99})
            EXPECT_EQ(GetAmountInWords(rupees, paisa), limit) << rupees << " " << paisa;
}

TEST(GetAmountInWords, NotANumberIsRefused)
{
    // Caught by hand because the error number is checked too, which EXPECT_THROW cannot do.
    try {
        GetAmountInWords(std::nan(""), 0);
        ADD_FAILURE() << "no error";
    } catch (const AppError &e) {
        EXPECT_EQ(e.number(), ErrInvalidArgument);
    }
}

TEST(AmountInWords, SplitsTheWrittenAmount)
{
    const QString limit = QString::fromUtf16(u"gf} c+s;Dd dfq c+s ?kfGt/)f ul/Psf] % .");
    // 2.675 is stored as a double slightly below that value, so plain binary rounding would give
    // 67 paisa instead of 68. -0.001 rounds to zero paisa and loses its sign.
    const std::pair<double, QString> cases[] = {
        {1234.50, QString::fromUtf16(u"?= Psxhf/ bÚO{;o rf}+tL; k};f krf; dfq")},
        {0, QString::fromUtf16(u"?=  dfq")},
        {0.5, QString::fromUtf16(u"?=  k};f krf; dfq")},
        // The paisa come from the amount as written to two places: 2.675 is "2.68".
        {2.675, QString::fromUtf16(u"?= b\u00DAO{ k};f c*\\;\u00B6L dfq")},
        {-1234.5, QString::fromUtf16(u"-?= Psxhf/ bÚO{;o rf}+tL; k};f krf; dfq")},
        // Below one rupee the sign is kept although the rupees read -0.
        {-0.5, QString::fromUtf16(u"-?=  k};f krf; dfq")},
        {-0.001, QString::fromUtf16(u"?=  dfq")},
        {999999999.99, GetAmountInWords(999999999, 99)},
        // Rounding to the paisa carries over the word limit.
        {999999999.995, limit},
        {1e12, limit},
        {-1e12, limit},
    };
    for (const auto &[amount, words] : cases)
        EXPECT_EQ(AmountInWords(amount), words) << amount;
    EXPECT_THROW(AmountInWords(std::nan("")), AppError);
    // Infinity throws, while a finite amount over the limit, such as 1e12, returns the fixed text.
    EXPECT_THROW(AmountInWords(std::numeric_limits<double>::infinity()), AppError);
}
