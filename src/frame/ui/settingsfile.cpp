/*
 * Reads and writes the office profiles and the district list in the settings database reached
 * through configDb(). Full reads share one SELECT and one record conversion, so the column list
 * and the conversion must change together. Writing a profile and switching databases each clear
 * the in-use marks of all rows before setting new ones, inside a transaction, so that a failure
 * between the steps does not leave the file without its mark.
 */
#include "frame/ui/settingsfile.h"

#include "frame/connections.h"
#include "frame/fields.h"
#include "frame/pictures.h"
#include "frame/sql.h"
#include "schema/table.h"

#include <QRegularExpression>
#include <QSqlRecord>

namespace hv {

namespace {

// The condition is pasted in as SQL text, so callers pass fixed text and bind values through "?".
// The order by CID makes the lowest number win when several rows match.
QString selectProfileSql(const QString &where)
{
    return QStringLiteral("SELECT CID, Name, Address, PhoneNo, PostBox, ServerName, UserName, Dbase, %1, DID, "
                          "Fyear, OfficeCode, Email, Logo FROM Settings WHERE %2 ORDER BY CID")
        .arg(qi(QStringLiteral("Using")), where);
}

// The has... flags keep a NULL column apart from an empty text, which the text fields alone may
// not show. Only the district's number is read; districtName() gives the name for it.
OfficeProfile fromRecord(const QSqlRecord &r)
{
    OfficeProfile p;
    p.cid = intOr(r.value(QStringLiteral("CID")));
    p.name = textOr(r.value(QStringLiteral("Name")));
    p.address = textOr(r.value(QStringLiteral("Address")));
    p.phoneNo = textOr(r.value(QStringLiteral("PhoneNo")));
    p.postBox = textOr(r.value(QStringLiteral("PostBox")));
    p.serverName = textOr(r.value(QStringLiteral("ServerName")));
    p.hasServerName = !r.value(QStringLiteral("ServerName")).isNull();
    p.userName = textOr(r.value(QStringLiteral("UserName")));
    p.dbase = textOr(r.value(QStringLiteral("Dbase")));
    p.hasDbase = !r.value(QStringLiteral("Dbase")).isNull();
    // Using is read by position: counting from 0 at CID, it is column 8 of the SELECT above. A
    // column inserted before it shifts this index.
    p.inUse = flag(r.value(8));
    p.did = intOr(r.value(QStringLiteral("DID")));
    p.fyear = textOr(r.value(QStringLiteral("Fyear")));
    p.officeCode = textOr(r.value(QStringLiteral("OfficeCode")));
    p.hasOfficeCode = !r.value(QStringLiteral("OfficeCode")).isNull();
    p.email = textOr(r.value(QStringLiteral("Email")));
    p.hasEmail = !r.value(QStringLiteral("Email")).isNull();
    p.logo = r.value(QStringLiteral("Logo")).toByteArray();
    return p;
}

std::optional<OfficeProfile> firstProfile(const QString &where, const QVariantList &params)
{
    const auto r = firstRow(configDb(), selectProfileSql(where), params);
    if (!r)
        return std::nullopt;
    return fromRecord(*r);
}

} // namespace

std::optional<OfficeProfile> profileInUse()
{
    return firstProfile(QStringLiteral("%1 = 1").arg(qi(QStringLiteral("Using"))), {});
}

std::optional<OfficeProfile> readProfile(int cid)
{
    return firstProfile(QStringLiteral("CID = ?"), {cid});
}

std::optional<OfficeProfile> profileOfDatabase(const QString &dbName)
{
    return firstProfile(QStringLiteral("Dbase = ?"), {dbName});
}

// Only cid and dbase are filled; the other fields keep their defaults, so do not pass these
// entries to writeProfileInUse(). Use readProfile() for a full one.
QList<OfficeProfile> listProfiles()
{
    QList<OfficeProfile> out;
    for (const QSqlRecord &r : rows(configDb(), QStringLiteral("SELECT CID, Dbase FROM Settings ORDER BY CID"))) {
        OfficeProfile p;
        p.cid = intOr(r.value(0));
        p.dbase = textOr(r.value(1));
        out << p;
    }
    return out;
}

// Profile 7 on ZUB6061 becomes "007 ZUB6061". The width is a minimum, so 1234 keeps its four
// digits.
QString profileItem(const OfficeProfile &p)
{
    return QStringLiteral("%1 %2").arg(p.cid, 3, 10, QLatin1Char('0')).arg(p.dbase);
}

// Reverses profileItem(): "007 ZUB6061" gives 7. Text without leading digits, or a number too
// large for int, gives 0.
int profileNumberOfItem(const QString &item)
{
    static const QRegularExpression lead(QStringLiteral("^\\s*(\\d+)"));
    const auto m = lead.match(item);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QStringList districtNames()
{
    QStringList out;
    for (const QSqlRecord &r :
         rows(configDb(), QStringLiteral("SELECT %1 FROM District ORDER BY %1").arg(qi(QStringLiteral("District")))))
        out << textOr(r.value(0));
    return out;
}

QString districtName(int sn)
{
    return textOr(scalar(configDb(),
                         QStringLiteral("SELECT %1 FROM District WHERE SN = ?").arg(qi(QStringLiteral("District"))), sn));
}

// A name that is not in the list gives 0, which writeProfileInUse() takes as "not yet known".
int districtCode(const QString &name)
{
    return intOr(scalar(configDb(),
                        QStringLiteral("SELECT SN FROM District WHERE %1 = ?").arg(qi(QStringLiteral("District"))), name));
}

// With numbers 1, 2 and 5 stored the result is 6; gaps are not refilled. MAX over an empty table
// is NULL, which leads to 1. Nothing is reserved: until a row is written, a second call returns
// the same number.
int nextProfileNumber()
{
    return intOr(scalar(configDb(), QStringLiteral("SELECT MAX(CID) FROM Settings"))) + 1;
}

// Both values must match in the same row. A number stored with another database counts as not set,
// and writeProfileInUse() then takes its INSERT branch.
bool isCompanySet(const QString &dbName, int cid)
{
    return hasRow(configDb(), QStringLiteral("SELECT 1 FROM Settings WHERE CID = ? AND Dbase = ?"), cid, dbName);
}

void writeProfileInUse(const OfficeProfile &p)
{
    QSqlDatabase db = configDb();
    const QString usingCol = qi(QStringLiteral("Using"));
    const QString passwordCol = qi(QStringLiteral("Password"));
    inTransaction(db, [&] {
        int did = p.did;
        const QString district = p.district.trimmed();
        if (did == 0 && !district.isEmpty()) {
            // A new settings file has no district list; keep what the user typed.
            did = districtCode(district);
            if (did == 0) {
                // If the highest SN is 75, the new district gets 76. As this runs in the same
                // transaction, a failed save does not leave the district behind.
                did = intOr(scalar(db, QStringLiteral("SELECT MAX(SN) FROM District"))) + 1;
                exec(db, QStringLiteral("INSERT INTO District (SN, %1) VALUES (?, ?)").arg(qi(QStringLiteral("District"))),
                     did, district);
            }
        }
        // Must come before the row is written, or it would clear the mark just set.
        exec(db, QStringLiteral("UPDATE Settings SET %1 = 0").arg(usingCol));
        // The order must match both statements below. The empty seventh value is the Password
        // column, so the password is not stored; the 1 is the Using mark.
        const QVariantList values{p.name, p.address, p.phoneNo, p.postBox, p.serverName, p.userName,
                                  QString(), p.dbase, 1, did, p.fyear, p.officeCode, p.email};
        if (isCompanySet(p.dbase, p.cid)) {
            QVariantList params = values;
            params << p.cid;
            exec(db,
                 QStringLiteral("UPDATE Settings SET Name = ?, Address = ?, PhoneNo = ?, PostBox = ?, ServerName = ?, "
                                "UserName = ?, %1 = ?, Dbase = ?, %2 = ?, DID = ?, Fyear = ?, OfficeCode = ?, Email = ? "
                                "WHERE CID = ?")
                     .arg(passwordCol, usingCol),
                 params);
        } else {
            // CID is the first column of the INSERT, but the last placeholder of the UPDATE, hence
            // the two parameter lists.
            QVariantList params{p.cid};
            params << values;
            exec(db,
                 QStringLiteral("INSERT INTO Settings (CID, Name, Address, PhoneNo, PostBox, ServerName, UserName, %1, "
                                "Dbase, %2, DID, Fyear, OfficeCode, Email) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                     .arg(passwordCol, usingCol),
                 params);
        }
        // The picture is addressed by CID, so the row must exist by now.
        writePicture(db, fld::Settings::Logo, fld::Settings::CID, p.cid, p.logo);
    });
}

// Returns how many profiles name this database. With 0, the old marks are cleared all the same and
// profileInUse() finds nothing.
int markDatabaseInUse(const QString &dbName)
{
    QSqlDatabase db = configDb();
    const QString usingCol = qi(QStringLiteral("Using"));
    return inTransaction(db, [&] {
        exec(db, QStringLiteral("UPDATE Settings SET %1 = 0").arg(usingCol));
        return execCount(db, QStringLiteral("UPDATE Settings SET %1 = 1 WHERE Dbase = ?").arg(usingCol), dbName);
    });
}

} // namespace hv
