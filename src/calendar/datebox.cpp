/*
 * Repairs and checks the text of a masked date box as plain string work, with no widget involved.
 * The repair cuts or fills the text to ten characters, reads its fields by position and pulls them
 * into the month table. The check classifies a text by number, and the validation turns that
 * number into a message and a selection. Both rely on the year at offset 0, month at 5 and day at
 * 8.
 */
#include "datebox.h"

#include "bscalendar.h"
#include "legacy_strings.h"

namespace hv {

namespace {

QString TwoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QChar(u'0'));
}

} // namespace

QString CorrectDateBox(const QString &displayText)
{
    EnsureBSTable();
    // A masked box always shows ten characters; a shorter text takes the rest of an untouched box.
    QString text = displayText.left(10);
    text += legacy::kUntouchedDate.mid(text.size());

    // The fields are read before the text is rewritten, because a prompt character ends a field:
    // "2081÷1=÷==" gives month 1 and day 0 and leaves here as "2081÷01÷00".
    const BSDateFields f = ReadBSDateFields(text);
    text.replace(5, 2, TwoDigits(f.month));
    text.replace(8, 2, TwoDigits(f.day));

    // A zero year or day next to a given month is left for the check on saving.
    if ((f.year == 0 || f.month == 0 || f.day == 0) && f.month != 0)
        return text;

    if (text == legacy::kEmptyDate || text == legacy::kUntouchedDate || text < legacy::kFirstTableDate
        || text > legacy::kLastTableDate || f.year < kBSFirstYear || f.year > kBSLastYear)
        return legacy::kEmptyDate.toString();

    // Month 0 gets this far, so "2081÷00÷00" becomes "2081÷01÷01".
    int month = f.month;
    if (month < 1) {
        text.replace(5, 2, QStringLiteral("01"));
        month = 1;
    } else if (month > 12) {
        text.replace(5, 2, QStringLiteral("12"));
        month = 12;
    }
    // Year and month must already be in range, as the look-up throws otherwise.
    const int length = BSMonthDays(f.year, month);
    if (f.day < 1)
        text.replace(8, 2, QStringLiteral("01"));
    else if (f.day > length)
        text.replace(8, 2, TwoDigits(length));
    return text;
}

int CheckDateText(QStringView text)
{
    // Characters come first, since a prompt character would otherwise just shorten a field.
    for (QChar c : text) {
        if (!(c >= u'0' && c <= u'9') && c != legacy::kDateSep[0])
            return 1;
    }
    const BSDateFields f = ReadBSDateFields(text);
    if (f.year < 1500 || f.year > 6000)
        return 2;
    if (f.month < 1 || f.month > 12)
        return 3;
    if (f.day < 1 || f.day > 32)
        return 4;
    return 5;
}

DateBoxCheck ValidateDateBoxText(const QString &displayText)
{
    DateBoxCheck r;
    r.newText = displayText;
    if (displayText == legacy::kUntouchedDate) {
        r.newText = legacy::kEmptyDate.toString();
        return r;
    }
    // The empty date returns with ok false and no message, so callers can tell it from a bad date.
    if (displayText == legacy::kEmptyDate)
        return r;
    switch (CheckDateText(displayText)) {
    case 1:
        r.message = QStringLiteral("Not a valid date.");
        r.selStart = 0;
        r.selLength = int(displayText.size());
        break;
    case 2:
        r.message = QStringLiteral("Not a valid year [Year must be in between 1500 to 6000]");
        r.selStart = 0;
        r.selLength = 4;
        break;
    case 3:
        r.message = QStringLiteral("Not a valid Month [Month must be in between 1 to 12]");
        r.selStart = 5;
        r.selLength = 2;
        break;
    case 4:
        r.message = QStringLiteral("Not a valid Day [Day must be in between 1 to 32]");
        r.selStart = 8;
        r.selLength = 2;
        break;
    default:
        r.ok = true;
        break;
    }
    return r;
}

} // namespace hv
