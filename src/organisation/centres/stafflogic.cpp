/*
 * Lists, reads and writes the staff rows of BalBikash_Teacher. Each row holds its own copy of the
 * centre's values beside the person's, so reading and saving reuse the centre helpers readCentre,
 * centreValuesChosen and centreValues. A save runs its checks first, then branches on the caption:
 * it deletes, or converts the dates and inserts or updates in one transaction. A refused check
 * returns an outcome without done set, in some cases with the box to focus.
 */
#include "organisation/centres/stafflogic.h"

#include "calendar/money.h"
#include "frame/connections.h"
#include "frame/kit/entrymode.h"
#include "frame/kit/keyfilters.h"
#include "frame/kit/prompts.h"
#include "frame/lookups.h"
#include "frame/sql.h"
#include "organisation/messages.h"

namespace hv {

namespace {

QString orNothingGiven(const QString &text)
{
    // Text made only of blanks counts as empty and is replaced; other text is returned untrimmed.
    return text.trimmed().isEmpty() ? NothingGiven : text;
}

} // namespace

QStringList sexCodes()
{
    return {SexFemale, SexMale, SexOther};
}

const QList<ListColumn> &CentreStaffLogic::columns()
{
    static const QList<ListColumn> cols{
        {QStringLiteral("sf]*"), 800},          {QStringLiteral("lzIfssf] gfd"), 2800},
        {QStringLiteral("ljBfnosf] gfd"), 3800}, {QStringLiteral("vftf g+="), 1200},
        {QStringLiteral("&]ufgf"), 1800},        {QStringLiteral("lsl;d"), 1200},
        {QStringLiteral("afn"), 800},            {QStringLiteral("aflnsf"), 1000},
        {QStringLiteral("s}lkmot"), 1000},
    };
    return cols;
}

QList<StaffRow> CentreStaffLogic::list(const QString &search, bool heldOnly)
{
    // The inner join drops staff whose office no longer exists, while the left join keeps those
    // without a matching local body. WHERE 1 = 1 lets each optional condition start with AND.
    QString sql = QStringLiteral("SELECT t.TID, t.Name, s.Name AS SName, s.AcNo, v.Name, t.WardNo, t.tType, t.Male, "
                                 "t.Female, t.Rokka FROM School s INNER JOIN BalBikash_Teacher t ON t.SID = s.SID "
                                 "LEFT JOIN VDC v ON v.SN = t.VDC WHERE 1 = 1");
    QVariantList params;
    const double number = Val(search);
    // A number is matched exactly against the office's BNum, anything else against the start of
    // the staff name: "12" gives s.BNum = 12. "0" reads as zero and so goes to the name search.
    if (number != 0) {
        sql += QStringLiteral(" AND s.BNum = ?");
        params << number;
    } else {
        whereBeginsWith(sql, params, QStringLiteral("t.Name"), search);
    }
    if (heldOnly)
        sql += QStringLiteral(" AND t.Rokka = 1");
    sql += QStringLiteral(" ORDER BY t.SID, t.TID");

    QList<StaffRow> out;
    for (const QSqlRecord &r : rows(mainDb(), sql, params)) {
        StaffRow row;
        row.tid = intOr(r.value(0));
        // These nine texts must stay in the order of columns().
        row.texts << textOr(r.value(0)) << textOr(r.value(1)) << textOr(r.value(2))
                  << textOr(r.value(3))
                  << locationText(r.value(4), r.value(5)) << textOr(r.value(6)) << textOr(r.value(7))
                  << textOr(r.value(8)) << (flag(r.value(9)) ? HeldCaption : QString());
        out << row;
    }
    return out;
}

std::optional<StaffRecord> CentreStaffLogic::record(int tid)
{
    // Unlike the inner join in list, the left join still finds a person whose office is gone.
    const auto r = firstRow(mainDb(),
                            QStringLiteral("SELECT t.TID, t.Name, t.Adate, t.Qualification, t.Training, t.Sex, "
                                           "t.Salary, t.SID, s.Name, t.VDC, t.WardNo, t.tType, t.Estd, t.Male, "
                                           "t.Female, t.Rokka FROM BalBikash_Teacher t "
                                           "LEFT JOIN School s ON s.SID = t.SID WHERE t.TID = ?"),
                            tid);
    if (!r)
        return std::nullopt;
    StaffRecord s;
    s.tid = intOr(r->value(0));
    s.name = textOr(r->value(1));
    s.adate = textOr(r->value(2));
    s.qualification = textOr(r->value(3));
    s.training = textOr(r->value(4));
    s.sex = textOr(r->value(5));
    s.salary = doubleOr(r->value(6));
    // Columns 7 to 15 hold the nine centre values in the order readCentre expects; a column added
    // before SID means changing the 7.
    readCentre(*r, 7, s);
    return s;
}

SaveOutcome CentreStaffLogic::save(const StaffEntry &entry, const QString &caption)
{
    SaveOutcome outcome;
    // These checks come before the caption is looked at, so a delete needs a name, a sex and
    // chosen centre values too.
    if (entry.name.trimmed().isEmpty()) {
        showCritical(EnterNameMessage);
        return outcome;
    }
    if (entry.sex.isEmpty()) {
        showCritical(SelectSexMessage);
        return outcome;
    }
    if (!centreValuesChosen(entry))
        return outcome;

    const QSqlDatabase db = mainDb();
    const int tid = keyOfLabel(entry.tidText);
    if (caption == CaptionDelete) {
        if (!deleteAfterQuestion(QStringLiteral("DELETE FROM BalBikash_Teacher WHERE TID = ?"), tid))
            return outcome;
        outcome.done = true;
        return outcome;
    }
    if (caption != CaptionSave && caption != CaptionUpdate)
        return outcome;

    // dateToStore is handed outcome.focus so that a refused date can name its box; returning here
    // leaves the database untouched.
    const std::optional<QString> adate = dateToStore(entry.adate, QStringLiteral("TxtAdate"), outcome.focus);
    if (!adate)
        return outcome;
    const std::optional<QString> estd = dateToStore(entry.estd, QStringLiteral("TxtESTD"), outcome.focus);
    if (!estd)
        return outcome;
    if (!amountsStorable({{SalaryBoxName, entry.salary}})) {
        outcome.focus = EntryFocus{QStringLiteral("TxtSalary")};
        return outcome;
    }

    // In the order of the UPDATE's SET list.
    const QVariantList values = QVariantList{keyOfLabel(entry.sidText),
                                             entry.name,
                                             *adate,
                                             orNothingGiven(entry.qualification),
                                             orNothingGiven(entry.training),
                                             entry.sex,
                                             Val(entry.salary)}
                                + centreValues(entry, *estd);

    // values holds 15 entries, seven for the person and eight from centreValues. The insert puts
    // TID in front and the update puts it last for the WHERE, giving 16 values for 16 placeholders
    // in both.
    if (caption == CaptionSave) {
        // Key and insert share one transaction, and lastAdded_ changes only once that has
        // succeeded.
        lastAdded_ = inTransaction(db, [&] {
            const int key = getNextID(fld::BalBikash_Teacher::TID);
            exec(db,
                 QStringLiteral("INSERT INTO BalBikash_Teacher (TID, SID, Name, Adate, Qualification, Training, Sex, "
                                "Salary, VDC, WardNo, tType, Estd, Male, Female, uid, Rokka) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 QVariantList{key} + values);
            return key;
        });
        outcome.done = true;
        return outcome;
    }

    inTransaction(db, [&] {
        const int changed = execCount(
            db,
            QStringLiteral("UPDATE BalBikash_Teacher SET SID = ?, Name = ?, Adate = ?, Qualification = ?, "
                           "Training = ?, Sex = ?, Salary = ?, VDC = ?, WardNo = ?, tType = ?, Estd = ?, Male = ?, "
                           "Female = ?, uid = ?, Rokka = ? WHERE TID = ?"),
            values + QVariantList{tid});
        // Throwing when no row matched keeps done from being set for an update that wrote nothing.
        if (changed == 0)
            throw AppError(ErrDatabase, QStringLiteral("Staff record %1 is no longer in BalBikash_Teacher.").arg(tid));
    });
    outcome.done = true;
    return outcome;
}

} // namespace hv
