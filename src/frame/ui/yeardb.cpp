/*
 * Handles the names, labels and first account of fiscal-year databases. The text helpers only
 * convert between a database name, its six year digits and the printed label. The two database
 * builders share one insert for the Administrator and hash the password before the database work
 * starts. completeYearDatabase works on an open connection and may be repeated, while
 * createYearDatabase has the current server make a new database.
 */
#include "frame/ui/yeardb.h"

#include "calendar/bscalendar.h"
#include "calendar/error.h"
#include "frame/checks.h"
#include "frame/context.h"
#include "frame/dbserver.h"
#include "frame/fields.h"
#include "frame/lookups.h"
#include "frame/sql.h"
#include "frame/ui/passwords.h"
#include "frame/ui/startupsettings.h"
#include "schema/table.h"

#include <QRegularExpression>

namespace hv {

QString databasePrefixOf(const QString &databaseName)
{
    if (databaseName.size() < 6)
        throw AppError(ErrInvalidArgument,
                       QStringLiteral("The database name \"%1\" is too short to hold a prefix and the six year digits.")
                           .arg(databaseName));
    // "ZUB208081" has nine characters, so the first three, "ZUB", remain; a name of exactly six
    // gives an empty prefix.
    return databaseName.left(databaseName.size() - 6);
}

QString fiscalYearLabelOfDigits(const QString &digits)
{
    // The inverse of yearDigitsOfLabel for six digits: "208081" becomes "2080÷81" and goes back to
    // "208081".
    return digits.left(4) + QChar(0x00F7) + digits.right(2);
}

QString yearDigitsOfLabel(const QString &label)
{
    QString s = label;
    s.remove(QChar(0x00F7));
    s.remove(QLatin1Char('/'));
    return s;
}

QString officeAddressLine(const QString &address, const QString &district, const QString &postBox)
{
    return address + QStringLiteral(", ") + district + QStringLiteral(", k|b]z g+= ") + postBox;
}

OfficeIdentity officeIdentity(const OfficeTexts &t)
{
    OfficeIdentity o;
    o.officeName = t.name;
    o.officeAddress = t.address;
    o.districtName = t.district;
    o.officeAddressLine = officeAddressLine(t.address, t.district, t.postBox);
    o.officePhone = t.phone;
    o.officePostBox = t.postBox;
    o.fYearLabel = t.fyear;
    o.currentOfficeCode = t.officeCode;
    o.officeEmail = t.email;
    return o;
}

bool isValidfy(const QString &text)
{
    if (text.contains(QLatin1Char('_')))
        return false;
    bool ok = false;
    const int year = text.mid(2, 2).toInt(&ok);
    if (!ok)
        return false;
    // For "2060/61" the year is 60, so "20" + "61" is compared with "20" + "61"; for "2060/62" the
    // right side is "2062" and the test fails. Padding to two digits keeps 08 + 1 as "09".
    return text.left(2) + QStringLiteral("%1").arg(year + 1, 2, 10, QLatin1Char('0')) == text.left(2) + text.right(2);
}

bool isIdentifierText(const QString &text, bool startsWithLetter)
{
    static const QRegularExpression first(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
    static const QRegularExpression any(QStringLiteral("^[A-Za-z0-9_]*$"));
    // Empty text matches the second pattern but not the first, which needs at least one letter.
    return (startsWithLetter ? first : any).match(text).hasMatch();
}

QString todayBS()
{
    return GetBSFromAD(ctx().now().date().toString(QStringLiteral("yyyy/MM/dd")));
}

bool hasAdministratorAccount(const QSqlDatabase &db)
{
    return hasRow(db, QStringLiteral("SELECT 1 FROM UserProfile WHERE lower(UName) = 'administrator'"));
}

bool hasUserAccount(const QSqlDatabase &db)
{
    // The table is looked for first because the query would fail without it;
    // hasAdministratorAccount leaves that check to its caller.
    return tableExists(db, QStringLiteral("UserProfile")) && hasRow(db, QStringLiteral("SELECT 1 FROM UserProfile"));
}

namespace {

// The Administrator with an already hashed password: the slow hash is made
// before any transaction starts, so a year database never waits on it half made.
void insertAdministrator(const QSqlDatabase &db, const QString &passwordHash)
{
    const int uid = getNextID(db, fld::UserProfile::UID);
    // Of the permission columns only Admin is set to 1. The column names filled in through %1 to
    // %4 are quoted by qi().
    exec(db,
         QStringLiteral("INSERT INTO UserProfile (UID, UName, Pwd, %1, %2, %3, GAdd, GEdit, GDelete, ZeAdd, ZeEdit, "
                        "ZeDelete, %4) VALUES (?, ?, ?, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0)")
             .arg(qi(QStringLiteral("Admin")), qi(QStringLiteral("General")), qi(QStringLiteral("ZELO")),
                  qi(QStringLiteral("Common"))),
         uid, QStringLiteral("Administrator"), passwordHash);
}

} // namespace

void completeYearDatabase(QSqlDatabase &db)
{
    // The order of the test matters: on a database without UserProfile the account query must not
    // run.
    const bool needsAdministrator =
        !tableExists(db, QStringLiteral("UserProfile")) || !hasAdministratorAccount(db);
    const QString hash = needsAdministrator ? hashPassword(initialAdminPassword()) : QString();
    inTransaction(db, [&] {
        schema::createYearSchema(db);
        if (hasAdministratorAccount(db))
            return;
        // The account is checked again once the tables exist. The hash is empty only if the first
        // check found an Administrator that has gone since; then it is made here.
        insertAdministrator(db, hash.isEmpty() ? hashPassword(initialAdminPassword()) : hash);
    });
}

void createYearDatabase(const QString &name)
{
    // Tables and the Administrator are committed together: a database cut off
    // half way has no tables, and the build-up completes it.
    const QString hash = hashPassword(initialAdminPassword());
    currentDbServer()->createDatabase(name, [&](QSqlDatabase &db) { insertAdministrator(db, hash); });
}

} // namespace hv
