/*
 * Decides what text and amount boxes accept, as plain functions over character codes and strings
 * that keep no state. FilterQuoteKey and FilterNumericKey hold the rules for one key, and the text
 * functions run them over each character, so a paste ends up like typing. Judging an amount is a
 * separate step: isStorableAmount looks at the whole text, amountFits only at the number it begins
 * with, and both hold the digits before the point to MaxAmountDigits. Only amountsStorable reaches
 * outside, to show a refusal through the prompter.
 */
#include "frame/kit/keyfilters.h"

#include "frame/prompter.h"

#include <Qt>

namespace hv {

int FilterQuoteKey(int code)
{
    switch (code) {
    case 39:
        return 210;
    case 34:
        return 218;
    case '[':
        return 171;
    default:
        return code;
    }
}

QString FilterQuoteText(QString text)
{
    for (QChar &c : text)
        c = QChar(FilterQuoteKey(c.unicode()));
    return text;
}

bool needsQuoteFilter(const QString &text)
{
    for (QChar c : text)
        if (FilterQuoteKey(c.unicode()) != c.unicode())
            return true;
    return false;
}

bool isDroppedControl(QChar c)
{
    return c.category() == QChar::Other_Control && c != u'\t' && c != u'\n' && c != u'\r';
}

bool isDroppedAt(const QString &text, qsizetype i)
{
    const QChar c = text.at(i);
    // Each half looks for its partner, so a complete pair passes at both of its indexes. The
    // bounds test comes first because at() must not read past the end.
    if (c.isHighSurrogate())
        return i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate();
    if (c.isLowSurrogate())
        return i == 0 || !text.at(i - 1).isHighSurrogate();
    return isDroppedControl(c);
}

QString withoutDropped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    // Judged on the original text, not on out: a high half, a NUL and a low half are all dropped,
    // instead of the halves joining into a new pair.
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!isDroppedAt(text, i))
            out += text.at(i);
    return out;
}

QString FilterBoxText(const QString &text)
{
    return FilterQuoteText(withoutDropped(text));
}

bool needsBoxFilter(const QString &text)
{
    // True exactly when FilterBoxText would change the text. The codes 210, 218 and 171 are not
    // replaced themselves, so a filtered text needs no second pass.
    for (qsizetype i = 0; i < text.size(); ++i)
        if (isDroppedAt(text, i) || FilterQuoteKey(text.at(i).unicode()) != text.at(i).unicode())
            return true;
    return false;
}

void FilterNumericKey(int &code, const QString &currentText, bool allowDot)
{
    if (code >= '0' && code <= '9')
        return;
    if (code == KeyBackspace)
        return;
    if (code == '.' && allowDot && !currentText.contains(QLatin1Char('.')))
        return;
    code = 0;
}

QString FilterAmountText(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        int code = c.unicode();
        // Passing out as the current text makes the second "." find the first: "1.2.3" gives
        // "1.23". Backspace passes the key rule but is no character to keep, hence the extra test
        // below.
        FilterNumericKey(code, out, true);
        if (code != 0 && code != KeyBackspace)
            out += c;
    }
    return out;
}

bool isStorableAmount(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype i = t.startsWith(QLatin1Char('-')) ? 1 : 0;
    int digits = 0, before = 0; // every digit; the significant ones before the point
    bool point = false;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c == QLatin1Char('.') && !point) {
            point = true;
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            ++digits;
            // Leading zeros count as digits but not towards the limit: "007.50" ends with digits 5
            // and before 1.
            if (!point && (before > 0 || c != QLatin1Char('0')))
                ++before;
        } else {
            return false;
        }
    }
    if (t.size() > 0 && digits == 0)
        return false; // "-", "." alone
    return before <= MaxAmountDigits;
}

bool amountFits(const QString &text)
{
    int before = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('.'))
            break;
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            if (before > 0 || c != QLatin1Char('0'))
                ++before;
        } else if (c != QLatin1Char('-') && !c.isSpace()) {
            // Whatever follows the leading number is ignored: "12a345" counts 2 digits. A text
            // without digits counts 0 and fits.
            break;
        }
    }
    return before <= MaxAmountDigits;
}

QString amountRefusal(const QString &boxName)
{
    return QStringLiteral("%1: type an amount of at most %2 digits before the point.").arg(boxName).arg(MaxAmountDigits);
}

QString legacyCaption(const QString &caption)
{
    // The caption is escaped so that a "<" or "&" in it shows as text and is not read as markup.
    return QStringLiteral("<span style=\"font-family:'%1'\">%2</span>")
        .arg(LegacyCaptionFamily, caption.toHtmlEscaped());
}

QString textTooLong(const QString &field, int width)
{
    return QStringLiteral("%1 takes at most %2 characters.").arg(field).arg(width);
}

bool amountsStorable(std::initializer_list<std::pair<QString, QString>> boxes)
{
    // Stops at the first bad pair, so one message appears and the order of the list decides which
    // box it names.
    for (const auto &[name, text] : boxes)
        if (!isStorableAmount(text)) {
            prompter().critical(amountRefusal(name));
            return false;
        }
    return true;
}

int FindListItem(const QString &text, const QStringList &items)
{
    if (text.isEmpty())
        return -1;
    // An item shorter than the text cannot match, as left() then returns the whole item: "ra"
    // finds "Ram" but not "R".
    for (int i = 0; i < items.size(); ++i)
        if (items.at(i).left(text.size()).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int MoveListSelection(int qtKey, int selected, int count)
{
    if (count <= 0)
        return selected;
    // The ends do not wrap. From -1, Down selects item 0 and Up stays at -1.
    if (qtKey == Qt::Key_Up)
        return selected > 0 ? selected - 1 : selected;
    if (qtKey == Qt::Key_Down)
        return selected < count - 1 ? selected + 1 : selected;
    return selected;
}

QPoint centredPosition(QSize inner, QSize window)
{
    // Not clamped: a window 800 wide in an area 600 wide gets x = -100.
    return QPoint((inner.width() - window.width()) / 2, (inner.height() - window.height()) / 2);
}

} // namespace hv
