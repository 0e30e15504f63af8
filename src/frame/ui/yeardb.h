#pragma once
// Fiscal-year databases as a whole: their names, their creation with every table
// of the data model, and the Administrator account every new one carries.
#include "frame/context.h"

#include <QSqlDatabase>
#include <QString>

namespace hv {

// DatabaseName less its last six characters (the year digits). A name of fewer
// than six characters has no prefix: AppError(ErrInvalidArgument).
QString databasePrefixOf(const QString &databaseName);

// The fiscal-year label "2080÷81" of six year digits "208081": the first four
// characters, "÷" and the last two.
QString fiscalYearLabelOfDigits(const QString &digits);

// The label without its "÷" and "/" (the alias box).
QString yearDigitsOfLabel(const QString &label);

// The report address line: address, ", ", district, ", k|b]z g+= ", post box.
QString officeAddressLine(const QString &address, const QString &district, const QString &postBox);

// The parts of an office's identity as a profile or the settings boxes hold them.
struct OfficeTexts {
    QString name, address, district, postBox, phone, fyear, officeCode, email;
};
// The working context's office identity of those parts, with its address line.
OfficeIdentity officeIdentity(const OfficeTexts &t);

// isValidfy: false when the text holds the prompt "_"; otherwise true when the
// last two characters are the year of the third and fourth characters plus one
// ("2060/61" yes, "2060/62" no).
bool isValidfy(const QString &text);

// A database box or alias typed by the user: letters, digits and "_".
// startsWithLetter: the first character must be a letter (the database box).
bool isIdentifierText(const QString &text, bool startsWithLetter);

// Today's date as a Bikram Sambat text, from the context's clock.
QString todayBS();

// True when the account named "Administrator" (any letter case) exists.
bool hasAdministratorAccount(const QSqlDatabase &db);

// True when the database has a user table holding at least one account.
bool hasUserAccount(const QSqlDatabase &db);

// Gives an open fiscal-year database every missing table and column of the data
// model and, when no account named "Administrator" exists, that account with the
// initial password (hashed); accounts already there are never touched. One
// transaction: all of it or nothing.
void completeYearDatabase(QSqlDatabase &db);

// Creates the database on the server of the context's settings with its tables
// and the Administrator, committed together. The connection used is its own.
void createYearDatabase(const QString &name);

} // namespace hv
