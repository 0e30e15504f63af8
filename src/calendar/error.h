#pragma once
// The one error type that operations raise to their caller's error box:
// a number and a description, shown as "<number>: <description>".
#include <QString>
#include <stdexcept>

namespace hv {

// Numbers follow the classic run-time error numbers users know from the old program.
enum ErrorNumber : int {
    ErrTypeMismatch = 13,
    ErrSubscriptOutOfRange = 9,
    ErrOverflow = 6,
    ErrDivisionByZero = 11,
    ErrInvalidArgument = 5,
    ErrDatabase = 3146,      // a statement or connection failed
    ErrFile = 75,            // path/file access error
};

class AppError : public std::runtime_error {
public:
    AppError(int number, const QString &description)
        : std::runtime_error(description.toStdString()), number_(number), description_(description) {}
    int number() const { return number_; }
    const QString &description() const { return description_; }

private:
    int number_;
    QString description_;
};

// A value the user must correct, refused before anything is written; shown as
// its message alone, with the critical icon, not as a numbered error.
class InputRefused : public AppError {
public:
    explicit InputRefused(const QString &message) : AppError(0, message) {}
};

} // namespace hv
