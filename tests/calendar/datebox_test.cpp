#include "datebox.h"

#include <QString>

#include <gtest/gtest.h>

#include "qstring_print.h"

using namespace hv;

namespace {

QString D(const char *ascii)
{
    // Written with "/" for readability; the box shows "÷".
    return QString::fromLatin1(ascii).replace(u'/', QChar(0x00F7));
}

} // namespace

TEST(CorrectDateBox, RepairsTypedDates)
{
    const std::pair<const char *, const char *> cases[] = {
        {"====/==/==", "0000/00/00"}, // untouched box
        {"0000/00/00", "0000/00/00"},
        {"2081/13/45", "2081/12/31"}, // Chaitra 2081 has 31 days
        {"2080/03/32", "2080/03/31"},
        {"2080/02/32", "2080/02/32"}, // Jeshtha 2080 has 32 days
        {"2081/00/15", "2081/01/15"},
        {"2081/00/00", "2081/01/01"},
        {"2081/==/10", "2081/01/10"},
        {"2081/05/00", "2081/05/00"}, // zero day next to a month: left for the check
        {"0000/05/15", "0000/05/15"}, // zero year next to a month: left too
        {"====/05/10", "====/05/10"},
        {"1499/12/30", "0000/00/00"},
        {"5001/01/01", "0000/00/00"},
        {"1500/00/10", "0000/00/00"}, // sorts before 1500/01/01
        {"1500/01/01", "1500/01/01"},
        {"5000/12/31", "5000/12/31"},
        {"5000/12/32", "0000/00/00"}, // sorts after the last day of the table
        {"9999/99/99", "0000/00/00"},
        {"2081/5=/7=", "2081/05/07"},
        {"208=/==/==", "0000/00/00"}, // part-typed year, blank month
        {"208=/05/10", "0000/00/00"}, // part-typed year with a day
        {"208=/05/==", "208=/05/00"}, // part-typed year, month but no day
        {"2081/05", "2081/05/00"},    // short text takes the rest of an untouched box
        {"", "0000/00/00"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(CorrectDateBox(D(in)), D(out)) << in;
}

TEST(CheckDateText, Codes)
{
    const std::pair<const char *, int> cases[] = {
        {"2080/0=/==", 1}, {"2080-01-01", 1}, {"====/==/==", 1}, {"1499/01/01", 2}, {"6001/01/01", 2},
        {"0000/00/00", 2}, {"", 2},          {"2080/13/01", 3}, {"2080/00/10", 3}, {"2080/12/00", 4},
        {"2080/12/33", 4}, {"2080/02/32", 5}, {"6000/12/32", 5}, {"1500/01/01", 5}, {"2081/01/07", 5},
    };
    for (const auto &[text, code] : cases)
        EXPECT_EQ(CheckDateText(D(text)), code) << text;
    EXPECT_EQ(CheckDateText(QStringLiteral("2080/01/01")), 1); // a real slash is not the separator
}

TEST(ValidateDateBoxText, MessagesAndSelection)
{
    struct Case {
        const char *text;
        bool ok;
        const char *message;
        int selStart, selLength;
        const char *newText;
    };
    const Case cases[] = {
        {"====/==/==", false, "", -1, 0, "0000/00/00"},
        {"0000/00/00", false, "", -1, 0, "0000/00/00"},
        {"2080/0=/==", false, "Not a valid date.", 0, 10, "2080/0=/=="},
        {"1499/01/01", false, "Not a valid year [Year must be in between 1500 to 6000]", 0, 4, "1499/01/01"},
        {"2080/13/01", false, "Not a valid Month [Month must be in between 1 to 12]", 5, 2, "2080/13/01"},
        {"2080/12/00", false, "Not a valid Day [Day must be in between 1 to 32]", 8, 2, "2080/12/00"},
        {"6000/12/32", true, "", -1, 0, "6000/12/32"},
    };
    for (const Case &c : cases) {
        const DateBoxCheck r = ValidateDateBoxText(D(c.text));
        EXPECT_EQ(r.ok, c.ok) << c.text;
        EXPECT_EQ(r.message, QString::fromLatin1(c.message)) << c.text;
        EXPECT_EQ(r.newText, D(c.newText)) << c.text;
        if (!r.message.isEmpty()) {
            EXPECT_EQ(r.selStart, c.selStart) << c.text;
            EXPECT_EQ(r.selLength, c.selLength) << c.text;
        }
    }
}
