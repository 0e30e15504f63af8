/*
 * Turns box texts into values to store, builds the local-body choices and search conditions, and
 * runs the confirmed delete. Only the date reader can refuse its input; the number readers always
 * return a number.
 */
#include "organisation/centres/centrecommon.h"

#include "calendar/datebox.h"
#include "calendar/legacy_strings.h"
#include "calendar/money.h"
#include "frame/connections.h"
#include "frame/kit/prompts.h"
#include "frame/lookups.h"
#include "frame/sql.h"

namespace hv {

QStringList centreTypes()
{
    return {CentrePPC, CentreECD, CentreOther};
}

QList<LocalBody> localBodyChoices()
{
    QList<LocalBody> list{{0, NoneMarker}};
    for (const QSqlRecord &r : rows(mainDb(), QStringLiteral("SELECT SN, Name FROM VDC ORDER BY Name, SN")))
        list << LocalBody{intOr(r.value(0)), textOr(r.value(1))};
    return list;
}

QString locationText(const QVariant &localBodyName, const QVariant &ward)
{
    return textOr(localBodyName, NoneMarker) + QStringLiteral("M ") + textOr(ward);
}

std::optional<QString> dateToStore(const QString &displayText, const QString &boxName, EntryFocus &focus)
{
    // The date of establishment and of appointment may be left unknown.
    if (displayText.isEmpty() || displayText == legacy::kUntouchedDate || displayText == legacy::kEmptyDate)
        return EmptyDateBS;
    const DateBoxCheck check = ValidateDateBoxText(displayText);
    if (check.ok)
        return displayText;
    if (!check.message.isEmpty())
        showInfo(check.message);
    // The empty result marks the refusal, and focus is written on this path only.
    focus = EntryFocus{boxName, check.selStart, check.selLength};
    return std::nullopt;
}

int keyOfLabel(const QString &labelText)
{
    // The whole text must be a number: " 12 " gives 12, "12a" gives 0.
    bool ok = false;
    const int key = labelText.trimmed().toInt(&ok);
    return ok ? key : 0;
}

int wholeNumber(const QString &text)
{
    // The cast drops a fraction toward zero.
    return static_cast<int>(Val(text));
}

void whereBeginsWith(QString &sql, QVariantList &params, const QString &column, const QString &search)
{
    if (search.isEmpty())
        return;
    // Needs a WHERE clause already in sql. The parameters are appended here, so those of earlier
    // placeholders must be in the list before the call.
    sql += QStringLiteral(" AND ") + beginsWithSql(column);
    params << beginsWithParams(search);
}

bool deleteAfterQuestion(const QString &deleteSql, int key)
{
    // Key 0 is tested first, so no question appears when there is nothing to delete.
    if (key == 0 || !askYesNo(DeleteRecordQuestion, false))
        return false;
    const QSqlDatabase db = mainDb();
    inTransaction(db, [&] { exec(db, deleteSql, key); });
    return true;
}

} // namespace hv
