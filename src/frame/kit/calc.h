#pragma once
// The expression calculator's rules, free of widgets: the evaluator, the key
// filter of the worksheet and what Enter does to the worksheet text.
#include <QChar>
#include <QString>
#include <optional>

namespace hv {

// A number editor that can take the calculator's result back (on Esc).
class CalcTarget {
public:
    virtual ~CalcTarget() = default;
    virtual void setCalcResult(double value) = 0;
};

namespace calc {

inline const QString SyntaxErrorLine = QStringLiteral("= <Syntax Error or type mismatch>");

// Evaluates numbers with + - * /, parentheses and unary minus (and plus); "*"
// and "/" bind before "+" and "-", operators of one level go left to right,
// unary minus binds tighter than all. Blanks between tokens are ignored.
// Nothing for a syntax error, division by zero or a result out of range.
std::optional<double> evaluate(const QString &expression);

// Value written with places decimals ("0.00" .. "0.000000"), half away from zero
// on the value as written in decimal.
QString formatFixed(double value, int places);

// A number as it is carried into the worksheet ("1500", "12.5").
QString plainNumber(double value);

// True for the characters the worksheet accepts as typed: digits . ( ) + - * / %,
// the blank, Backspace and the lower-case letters of the commands (c l e a r o s n x t i).
bool keyAllowed(QChar c);

// The decimal places after choosing n (2 to 6): the one already chosen goes back to 2.
int choosePlaces(int current, int chosen);

// What Enter did.
enum class EnterAction { Inserted, Cleared, Close };

struct Worksheet {
    QString text;
    int caret = 0; // position in text
};

// Enter at the caret of the worksheet: a new "= " line, a clear, a close, or the
// value of the current line (the text before the caret on its line) inserted as
// the next line followed by a fresh "= " line; a failed evaluation inserts the
// error line and leaves result unchanged. "\n" separates lines.
EnterAction enter(Worksheet &sheet, int places, double &result);

} // namespace calc
} // namespace hv
