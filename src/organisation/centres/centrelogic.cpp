/*
 * Lists, reads and writes the centre records, one per office, keyed by the office's SID. A row
 * click stores its SID in clicked_, and a later update or delete acts on that row, while the SID
 * in the entry names the office the centre is to belong to. Saving checks the choices first, then
 * the date, and writes inside a transaction; the caption passed in decides between insert, update
 * and delete.
 */
#include "organisation/centres/centrelogic.h"

#include "frame/connections.h"
#include "frame/context.h"
#include "frame/kit/entrymode.h"
#include "frame/kit/prompts.h"
#include "frame/lookups.h"
#include "frame/sql.h"
#include "organisation/messages.h"

namespace hv {

namespace {

// The eight placeholders follow the order of centreValues, which the INSERT column list repeats
// after SID. A new column has to go into all three at the same position.
const QString UpdateSet = QStringLiteral("VDC = ?, WardNo = ?, tType = ?, Estd = ?, Male = ?, Female = ?, "
                                         "uid = ?, Rokka = ?");

} // namespace

// Stops at the first missing choice, so one message appears at a time.
bool centreValuesChosen(const CentreEntry &e)
{
    if (keyOfLabel(e.sidText) == 0) {
        showCritical(SelectSchoolMessage);
        return false;
    }
    if (!e.vdc) {
        showCritical(SelectVdcMessage);
        return false;
    }
    if (e.type.isEmpty()) {
        showCritical(SelectProgramMessage);
        return false;
    }
    return true;
}

// Ward and counts are typed as text but stored as whole numbers, and the current user's id is
// written with each save.
QVariantList centreValues(const CentreEntry &e, const QString &estd)
{
    return {e.vdc.value_or(0), wholeNumber(e.ward), e.type, estd, wholeNumber(e.male), wholeNumber(e.female),
            ctx().currentUID, e.held ? 1 : 0};
}

// Expects nine columns in a fixed order starting at index first: SID, office name, VDC, ward,
// type, date, male, female, held. A query feeding it must select them in that order.
void readCentre(const QSqlRecord &r, int first, CentreRecord &c)
{
    c.sid = intOr(r.value(first));
    c.schoolName = textOr(r.value(first + 1), NoneMarker);
    c.vdc = intOr(r.value(first + 2));
    c.ward = textOr(r.value(first + 3));
    c.type = textOr(r.value(first + 4));
    c.estd = textOr(r.value(first + 5));
    c.male = textOr(r.value(first + 6));
    c.female = textOr(r.value(first + 7));
    c.held = flag(r.value(first + 8));
}

const QList<ListColumn> &CentreLogic::columns()
{
    // The order must match the nine texts that list() puts into each row.
    static const QList<ListColumn> cols{
        {QStringLiteral("la=sf]*"), 1200}, {QStringLiteral("ljBfnosf] gfd"), 3600},
        {QStringLiteral("vftf g+="), 1200}, {QStringLiteral("&]ufgf"), 1400},
        {QStringLiteral("lsl;d"), 1200},   {QStringLiteral("afn"), 1000},
        {QStringLiteral("aflnsf"), 1000},  {QStringLiteral("hDdf"), 1200},
        {QStringLiteral("s}lkmot"), 1200},
    };
    return cols;
}

QList<CentreRow> CentreLogic::list(const QString &search, bool heldOnly)
{
    // The inner join leaves out centres whose office has no School row, while the left join keeps
    // those without a matching local body. WHERE 1 = 1 lets each condition be added with AND.
    QString sql = QStringLiteral("SELECT c.SID, s.Name, s.AcNo, v.Name, c.WardNo, c.tType, c.Male, c.Female, c.Rokka "
                                 "FROM School s INNER JOIN BalBikash_Centre c ON c.SID = s.SID "
                                 "LEFT JOIN VDC v ON v.SN = c.VDC WHERE 1 = 1");
    QVariantList params;
    whereBeginsWith(sql, params, QStringLiteral("s.Name"), search);
    if (heldOnly)
        sql += QStringLiteral(" AND c.Rokka = 1");
    sql += QStringLiteral(" ORDER BY c.SID");

    QList<CentreRow> out;
    for (const QSqlRecord &r : rows(mainDb(), sql, params)) {
        CentreRow row;
        row.sid = intOr(r.value(0));
        // The eighth text is computed, not stored: 12 male and 9 female show 21. A missing count
        // adds 0.
        row.texts << textOr(r.value(0)) << textOr(r.value(1), NoneMarker)
                  << (r.value(2).isNull() ? NoneMarker : textOr(r.value(2)))
                  << locationText(r.value(3), r.value(4)) << textOr(r.value(5)) << textOr(r.value(6))
                  << textOr(r.value(7)) << QString::number(intOr(r.value(6)) + intOr(r.value(7)))
                  << (flag(r.value(8)) ? HeldCaption : QStringLiteral(" "));
        out << row;
    }
    return out;
}

std::optional<CentreRecord> CentreLogic::record(int sid)
{
    // With a left join on School, a centre whose office row is missing can still be read; its name
    // becomes the none marker.
    const auto r = firstRow(mainDb(),
                            QStringLiteral("SELECT c.SID, s.Name, c.VDC, c.WardNo, c.tType, c.Estd, c.Male, c.Female, "
                                           "c.Rokka FROM BalBikash_Centre c LEFT JOIN School s ON s.SID = c.SID "
                                           "WHERE c.SID = ?"),
                            sid);
    if (!r)
        return std::nullopt;
    CentreRecord c;
    readCentre(*r, 0, c);
    return c;
}

bool CentreLogic::isKendraFound(int sid)
{
    return isReferenced(fld::BalBikash_Centre::SID, sid);
}

std::optional<CentreRecord> CentreLogic::rowClicked(int sid)
{
    // Set before the lookup, so a click on 0 also clears the target of a later update or delete.
    clicked_ = sid;
    if (sid == 0)
        return std::nullopt;
    return record(sid);
}

SaveOutcome CentreLogic::save(const CentreEntry &entry, const QString &caption)
{
    SaveOutcome outcome;
    if (!centreValuesChosen(entry))
        return outcome;
    const int sid = keyOfLabel(entry.sidText);

    const QSqlDatabase db = mainDb();
    if (caption == CaptionDelete) {
        // The centre of the row clicked, whatever office has been typed since.
        if (!deleteAfterQuestion(QStringLiteral("DELETE FROM BalBikash_Centre WHERE SID = ?"), clicked_))
            return outcome;
        clicked_ = 0;
        outcome.done = true;
        return outcome;
    }
    if (caption != CaptionSave && caption != CaptionUpdate)
        return outcome;

    // A refused date leaves done false and carries the box and selection back in outcome.focus;
    // nothing has been written yet.
    const std::optional<QString> estd = dateToStore(entry.estd, QStringLiteral("TxtESTD"), outcome.focus);
    if (!estd)
        return outcome;
    const QVariantList values = centreValues(entry, *estd);

    if (caption == CaptionSave) {
        // The test for an existing centre and the write share one transaction, so the choice
        // between UPDATE and INSERT is made together with the write itself.
        inTransaction(db, [&] {
            // An office keeps one centre: saving for an office that has one rewrites it.
            if (isKendraFound(sid)) {
                exec(db, QStringLiteral("UPDATE BalBikash_Centre SET ") + UpdateSet + QStringLiteral(" WHERE SID = ?"),
                     values + QVariantList{sid});
            } else {
                exec(db,
                     QStringLiteral("INSERT INTO BalBikash_Centre (SID, VDC, WardNo, tType, Estd, Male, Female, uid, "
                                    "Rokka) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     QVariantList{sid} + values);
            }
        });
        outcome.done = true;
        return outcome;
    }

    const int from = clicked_;
    const bool taken = inTransaction(db, [&] {
        // With row 12 clicked and office 15 entered, a centre already at 15 stops the update
        // before anything is written. When the office is unchanged the test is skipped, since it
        // would find the row being edited.
        if (sid != from && isKendraFound(sid))
            return true;
        // Parameters run new SID, the eight values, then the old SID for the WHERE clause, so one
        // statement both moves the centre and rewrites it.
        const int changed =
            execCount(db, QStringLiteral("UPDATE BalBikash_Centre SET SID = ?, ") + UpdateSet
                              + QStringLiteral(" WHERE SID = ?"),
                      QVariantList{sid} + values + QVariantList{from});
        // No row matched the old SID, so the error keeps the save from being reported as done.
        if (changed == 0)
            throw AppError(ErrDatabase, QStringLiteral("The centre of office %1 is no longer in BalBikash_Centre.")
                                            .arg(from));
        return false;
    });
    if (taken) {
        showCritical(CentreTakenMessage);
        return outcome;
    }
    // The row now lives under the new SID; without this a second update or a delete would still
    // look for the old one.
    clicked_ = sid;
    outcome.done = true;
    return outcome;
}

} // namespace hv
