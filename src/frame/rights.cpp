/*
 * Answers rights and role questions about a user from flags in the UserProfile row, with the user
 * name deciding who is the Administrator. The checks that take a UID query the main connection on
 * each call and cache nothing. canViewRecords does the same for the UID in ctx(), while
 * isCommonUser compares the role text already held in ctx() and runs no query.
 */
#include "frame/rights.h"

#include "frame/connections.h"
#include "frame/context.h"
#include "frame/sql.h"
#include "schema/table.h"

namespace hv {

namespace {

bool isAdministratorName(const QVariant &name)
{
    return !name.isNull() && name.toString().compare(QLatin1String("Administrator"), Qt::CaseInsensitive) == 0;
}

QVariant userValue(const QString &column, int uid)
{
    // The column goes in as a quoted identifier because a placeholder can bind only values; the
    // UID is bound.
    return scalar(mainDb(), QStringLiteral("SELECT %1 FROM UserProfile WHERE UID = ? LIMIT 1").arg(qi(column)),
                  QVariantList{uid});
}

} // namespace

QString rightColumn(Right right)
{
    switch (right) {
    case Right::GAdd: return QStringLiteral("GAdd");
    case Right::GEdit: return QStringLiteral("GEdit");
    case Right::GDelete: return QStringLiteral("GDelete");
    case Right::ZeAdd: return QStringLiteral("ZeAdd");
    case Right::ZeEdit: return QStringLiteral("ZeEdit");
    case Right::ZeDelete: return QStringLiteral("ZeDelete");
    }
    return QStringLiteral("GAdd");
}

bool isAdministrator(int uid)
{
    return isAdministratorName(userValue(QStringLiteral("UName"), uid));
}

bool hasRight(Right right, int uid)
{
    // The name outranks the flags, so an Administrator passes even with the flag off; others cost
    // a second query.
    if (isAdministrator(uid))
        return true;
    return flag(userValue(rightColumn(right), uid));
}

bool isGeneralUser(int uid)
{
    return flag(userValue(QStringLiteral("General"), uid));
}

QString getUserRole(int uid)
{
    const auto r = firstRow(mainDb(),
                            QStringLiteral("SELECT UName, %1, %2, %3 FROM UserProfile WHERE UID = ? LIMIT 1")
                                .arg(qi(QStringLiteral("General")), qi(QStringLiteral("ZELO")), qi(QStringLiteral("Common"))),
                            QVariantList{uid});
    if (!r || r->value(0).isNull())
        return {};
    // Order decides when several flags are set: a row with both General and ZELO yields "General".
    if (isAdministratorName(r->value(0)))
        return QStringLiteral("Admin");
    if (flag(r->value(1)))
        return QStringLiteral("General");
    if (flag(r->value(2)))
        return QStringLiteral("ZELO");
    if (flag(r->value(3)))
        return QStringLiteral("Common");
    return {};
}

bool canViewRecords()
{
    const int uid = ctx().currentUID;
    return isAdministrator(uid) || isGeneralUser(uid);
}

bool isCommonUser()
{
    return ctx().userRole == QLatin1String("Common");
}

} // namespace hv
