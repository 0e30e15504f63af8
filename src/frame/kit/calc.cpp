/*
 * Turns a text sheet into a calculator: the part of the line before the caret is taken as a
 * command or an arithmetic expression, and the answer is written beneath it. enter() drives this,
 * passing the expression to evaluate(), whose Parser yields a number or nothing, and then the
 * number to formatFixed(). Text and caret live in the caller's Worksheet, while a Parser holds its
 * position and nesting depth for a single run.
 */
#include "frame/kit/calc.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace hv::calc {

namespace {

// Recursive descent over the expression text. Nesting is limited so a long run
// of "(" or "-" is a syntax error, not a stack overflow.
constexpr int MaxDepth = 256;

// Each precedence level is a method calling the next tighter one: sum, product, unary, primary,
// and back to sum inside parentheses. In "2+3*4" sum() holds 2 while product() consumes "3*4",
// giving 14. An empty result means failure and is passed up unchanged.
class Parser {
public:
    explicit Parser(const QString &text) : s_(text) {}

    std::optional<double> run()
    {
        std::optional<double> v = sum();
        skipBlanks();
        // Leftover text is an error, so "2 3" and "2)" fail instead of giving 2; a result that
        // overflowed to infinity is refused too.
        if (!v || pos_ != s_.size() || !std::isfinite(*v))
            return std::nullopt;
        return v;
    }

private:
    void skipBlanks()
    {
        while (pos_ < s_.size() && s_.at(pos_) == QLatin1Char(' '))
            ++pos_;
    }

    bool take(char c)
    {
        skipBlanks();
        if (pos_ < s_.size() && s_.at(pos_) == QLatin1Char(c)) {
            ++pos_;
            return true;
        }
        return false;
    }

    // Looping rather than recursing on the right keeps equal operators left to right: "10-4-3" is
    // 3, not 9. product() does the same for "*" and "/".
    std::optional<double> sum()
    {
        std::optional<double> left = product();
        while (left) {
            if (take('+')) {
                const std::optional<double> right = product();
                if (!right)
                    return std::nullopt;
                *left += *right;
            } else if (take('-')) {
                const std::optional<double> right = product();
                if (!right)
                    return std::nullopt;
                *left -= *right;
            } else {
                break;
            }
        }
        return left;
    }

    std::optional<double> product()
    {
        std::optional<double> left = unary();
        while (left) {
            if (take('*')) {
                const std::optional<double> right = unary();
                if (!right)
                    return std::nullopt;
                *left *= *right;
            } else if (take('/')) {
                const std::optional<double> right = unary();
                // A zero divisor is reported like a syntax error.
                if (!right || *right == 0)
                    return std::nullopt;
                *left /= *right;
            } else {
                break;
            }
        }
        return left;
    }

    // Counts one level of nesting while it lives.
    struct Deeper {
        explicit Deeper(int &depth) : depth_(depth) { ++depth_; }
        ~Deeper() { --depth_; }
        bool tooDeep() const { return depth_ > MaxDepth; }
        int &depth_;
    };

    std::optional<double> unary()
    {
        // Parentheses also come back through unary(), so this one counter bounds both "((((" and
        // "----"; the destructor restores it on every return path.
        const Deeper level(depth_);
        if (level.tooDeep())
            return std::nullopt;
        if (take('-')) {
            const std::optional<double> v = unary();
            return v ? std::optional<double>(-*v) : std::nullopt;
        }
        if (take('+'))
            return unary();
        return primary();
    }

    std::optional<double> primary()
    {
        if (take('(')) {
            const std::optional<double> v = sum();
            if (!v || !take(')'))
                return std::nullopt;
            return v;
        }
        skipBlanks();
        const qsizetype start = pos_;
        bool digits = false, dot = false;
        while (pos_ < s_.size()) {
            const QChar c = s_.at(pos_);
            // isDigit() accepts the digits of other scripts too, so the range check keeps just 0
            // to 9.
            if (c.isDigit() && c.unicode() < 128) {
                digits = true;
            } else if (c == QLatin1Char('.') && !dot) {
                dot = true;
            } else {
                break;
            }
            ++pos_;
        }
        // A lone "." has no digits and fails here. In "1.2.3" the number ends at the second dot,
        // and run() refuses the rest.
        if (!digits)
            return std::nullopt;
        bool ok = false;
        const double v = QLocale::c().toDouble(QStringView(s_).mid(start, pos_ - start), &ok);
        return ok ? std::optional<double>(v) : std::nullopt;
    }

    // A reference, not a copy: the text must outlive the parser.
    const QString &s_;
    qsizetype pos_ = 0;
    int depth_ = 0;
};

QString lineBeforeCaret(const Worksheet &sheet)
{
    const int caret = qBound(0, sheet.caret, int(sheet.text.size()));
    const qsizetype lineStart = sheet.text.lastIndexOf(QLatin1Char('\n'), caret - 1) + 1;
    return sheet.text.mid(lineStart, caret - lineStart);
}

// Leaves the caret behind the inserted text, so typing goes on at the new prompt.
void insertAtCaret(Worksheet &sheet, const QString &insert)
{
    sheet.caret = qBound(0, sheet.caret, int(sheet.text.size()));
    sheet.text.insert(sheet.caret, insert);
    sheet.caret += int(insert.size());
}

} // namespace

std::optional<double> evaluate(const QString &expression)
{
    return Parser(expression).run();
}

QString formatFixed(double value, int places)
{
    // Rounded on the shortest decimal form, so 2.675 gives 2.68 as written
    // although the double lies just below it.
    QString digits = QLocale::c().toString(std::fabs(value), 'f', QLocale::FloatingPointShortest);
    qsizetype dot = digits.indexOf(QLatin1Char('.'));
    if (dot < 0)
        dot = digits.size();
    const QString intPart = digits.left(dot);
    QString frac = digits.mid(dot + 1);
    // The first dropped digit alone decides. For 2.675 at two places, "267" is kept and the next
    // digit is 5, so it becomes "268".
    const bool roundUp = frac.size() > places && frac.at(places) >= QLatin1Char('5');
    QString all = intPart + frac.left(places).leftJustified(places, QLatin1Char('0'));
    if (roundUp) {
        // Carries through trailing nines: 9.995 gives "999", then "000", and the prepended 1 makes
        // "1000", shown as 10.00.
        qsizetype i = all.size() - 1;
        for (; i >= 0 && all.at(i) == QLatin1Char('9'); --i)
            all[i] = QLatin1Char('0');
        if (i < 0)
            all.prepend(QLatin1Char('1'));
        else
            all[i] = QChar(all.at(i).unicode() + 1);
    }
    QString out = places > 0 ? all.left(all.size() - places) + QLatin1Char('.') + all.right(places) : all;
    // Keeps a small negative such as -0.001 from showing as "-0.00".
    const bool zero = std::all_of(out.cbegin(), out.cend(), [](QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('.'); });
    if (std::signbit(value) && !zero)
        out.prepend(QLatin1Char('-'));
    return out;
}

QString plainNumber(double value)
{
    return QLocale::c().toString(value, 'f', QLocale::FloatingPointShortest);
}

bool keyAllowed(QChar c)
{
    // The letters are those that spell clear, cls, close, next and exit, in lower case only; code
    // 8 is backspace.
    static const QString allowed = QStringLiteral("0123456789.()+-*/% clearosnxti");
    return c.unicode() == 8 || allowed.contains(c);
}

// Accepts 2 to 6 places and ignores other values; choosing the current setting again switches back
// to 2.
int choosePlaces(int current, int chosen)
{
    if (chosen < 2 || chosen > 6)
        return current;
    return chosen == current ? 2 : chosen;
}

// result is written only when an expression evaluates. A syntax error also returns Inserted, so
// the return value doesn't tell the two apart.
EnterAction enter(Worksheet &sheet, int places, double &result)
{
    const QString line = lineBeforeCaret(sheet);
    const QString cmd = line.trimmed().toUpper();

    if (cmd.isEmpty() || cmd == QStringLiteral("=")) {
        insertAtCaret(sheet, QStringLiteral("\n= "));
        return EnterAction::Inserted;
    }
    if (cmd == QStringLiteral("CLS") || cmd == QStringLiteral("= CLS") || cmd == QStringLiteral("CLEAR")
        || cmd == QStringLiteral("= CLEAR")) {
        sheet.text = QStringLiteral("= ");
        sheet.caret = int(sheet.text.size());
        return EnterAction::Cleared;
    }
    // Matches any line ending in the word, so "12+3 next" opens a new prompt without being
    // evaluated.
    if (cmd.endsWith(QStringLiteral("NEXT"))) {
        insertAtCaret(sheet, QStringLiteral("\n= "));
        return EnterAction::Inserted;
    }
    if (cmd == QStringLiteral("EXIT") || cmd == QStringLiteral("= EXIT") || cmd == QStringLiteral("CLOSE")
        || cmd == QStringLiteral("= CLOSE"))
        return EnterAction::Close;

    QString expression = line.trimmed();
    // A plain text replacement: "200*10%" becomes "200*10/100", which is 20.
    expression.replace(QLatin1Char('%'), QStringLiteral("/100"));
    // Drops the prompt's "=", which the parser doesn't know.
    if (expression.startsWith(QLatin1Char('=')))
        expression.remove(0, 1);
    const std::optional<double> value = evaluate(expression);
    if (!value) {
        insertAtCaret(sheet, QStringLiteral("\n") + SyntaxErrorLine + QStringLiteral("\n= "));
        return EnterAction::Inserted;
    }
    result = *value;
    // The sheet shows the rounded figure, while result keeps the full value.
    insertAtCaret(sheet, QStringLiteral("\n= ") + formatFixed(*value, places) + QStringLiteral("\n= "));
    return EnterAction::Inserted;
}

} // namespace hv::calc
