/*
 * Lists permanent staff who are still serving with the grade step proposed for them, posts those
 * steps as one batch, and can take the posted batch off again. load fills table_ from the
 * database, edits go through write and recompute, and apply reads ids, grades and increases back
 * from the cells, so the grid as it stands is what gets stored. GradeTemp holds one batch: apply
 * replaces it, and removeBatch and previousBatch work from the database without touching the grid.
 * Posting needs a completed load and the lock taken off, since the lock starts on and returns
 * after a posting.
 */
#include "staff/gradeincrease.h"

#include "staff/legacy_strings.h"

#include "calendar/error.h"
#include "calendar/money.h"
#include "frame/connections.h"
#include "frame/context.h"
#include "frame/kit/prompts.h"
#include "frame/lookups.h"
#include "frame/rights.h"
#include "frame/sql.h"
#include "frame/sqlparts.h"
#include "schema/table.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace hv::staff {

namespace {

// The six post groups of the increase; posts of another kind as the pay rules store them.
const QStringList IncreaseGroups = {ClassPrimary,   ClassLowerSecondary,  ClassBasic,
                                    ClassSecondary, ClassHigherSecondary, ClassOtherPost};

// Must be called before the query is used again, as the text comes from its last error.
[[noreturn]] void failed(const QSqlQuery &q)
{
    throw AppError(ErrDatabase, q.lastError().text());
}

} // namespace

GradeIncrease::GradeIncrease()
{
    table_.reset(IncreaseHeadings, 1);
}

QString GradeIncrease::load(const QString &currentDate)
{
    int listed = 0, promoted = 0;
    // Every row goes into a fresh table: the grid takes it only once every row is complete.
    whole_.replace(table_, [&](PayTable &table) {
        const QSqlDatabase db = mainDb();
        QSet<int> inBatch;
        forEachRow(db, QStringLiteral("SELECT TID FROM GradeTemp"),
                   [&](const Row &r) { inBatch.insert(r.integer(0)); });

        const SqlPart groups = inList(QStringLiteral("l.") + qi(QStringLiteral("Level")), IncreaseGroups);
        // The joins are inner, so someone whose level has no row in SalarySheet or TLevel is not
        // listed. Null in Stop or Retire counts as 0, that is, as still serving.
        const QString sql =
            QStringLiteral("SELECT t.TID, t.Name, t.Status, t.Adate, t.Salary, t.Grade, s.Limits, s.Grade, l.Name, "
                           "l.AutoC FROM TeacherInfo t JOIN SalarySheet s ON s.LID = t.%1 JOIN TLevel l ON l.SN = t.%1 "
                           "WHERE %2 AND t.Status = ? AND COALESCE(t.Stop, 0) = 0 AND COALESCE(t.Retire, 0) = 0 "
                           "ORDER BY COALESCE(l.AutoC, 0), t.TID")
                .arg(qi(QStringLiteral("Level")), groups.sql);
        // The bound values follow the placeholders from left to right: the group list stands
        // before the status.
        QVariantList params = groups.params;
        params << StatusPermanent;

        // Dates compare as text because year, month and day stand in that order at fixed width.
        // For the current date 2081÷04÷01 the cutoff is 2079÷12÷30, so an Adate of 2080÷01÷05
        // counts as promoted and one of 2079÷05÷10 does not.
        const QString cutoff = QStringLiteral("%1÷12÷30").arg(int(Val(currentDate.left(4))) - 2);
        AmountTexts money(FormatMoney);
        table.reset(IncreaseHeadings, 1);
        table.clearRows();
        // Read straight off the engine's result: no copy of the rows in between.
        forEachRow(db, sql, params, [&](const Row &s) {
            const int row = table.appendRow();
            const int tid = s.integer(0);
            const QString adate = s.text(3);
            const double grade = s.number(5);
            const double current = RoundPaisa(s.number(4) + grade);
            const double limit = s.number(6);
            double step = s.number(7);
            double room = limit - current;
            QString remarks = QStringLiteral(" ");
            // With step and room both 0 the increase below comes out as 0. The row stays in the
            // grid and still adds to the listed count when its pay is under the limit.
            if (adate > cutoff) {
                step = 0;
                room = 0;
                remarks = RemarkPromoted;
                ++promoted;
            }
            double plus = 0;
            // The step is cut to what the limit leaves. Current pay 31500 with limit 32000 and
            // step 1000 has room 500, so the increase is 500; with limit 33000 the room is 1500
            // and the full 1000 is given. At or over the limit it stays 0.
            if (limit > current) {
                plus = room >= step ? step : room;
                ++listed;
            }
            table.set(row, IncId, QString::number(tid));
            table.set(row, IncName, NameMark + s.text(1) + QStringLiteral(" -") + s.text(2) + QStringLiteral("_"));
            table.set(row, IncPost, s.text(8));
            table.set(row, IncADate, adate);
            table.set(row, IncCurrent, money(current));
            table.set(row, IncLimit, money(limit));
            table.set(row, IncGrade, money(grade));
            table.set(row, IncPlus, money(plus));
            table.set(row, IncRemarks, remarks);
            table.set(row, IncTotal, money(RoundPaisa(grade) + RoundPaisa(plus))); // as recompute reads the cells
            if (inBatch.contains(tid))
                table.paint(row, IncPlus, CellColour::Magenta);
            if (limit > current && !s.flag(9))
                table.paint(row, IncPlus, CellColour::White);
        });
        table.ensureRow();
    });
    // The members change only after the table has been replaced, so an exception on the way leaves
    // the counts of the earlier listing.
    listed_ = listed;
    promoted_ = promoted;
    return PromotedWord + QString::number(promoted_) + RecordsWord;
}

void GradeIncrease::recompute(int row)
{
    // A row without an id stands for nobody and gets no total.
    if (row < 0 || row >= table_.rowCount() || table_.text(row, IncId).isEmpty())
        return;
    table_.setAmount(row, IncTotal, table_.number(row, IncGrade) + table_.number(row, IncPlus));
}

bool GradeIncrease::canEdit(int row, int column) const
{
    // The amounts only: a number typed over the id would post the increase to another staff member.
    return row >= 0 && row < table_.rowCount() && column >= IncCurrent && column <= IncTotal &&
           !table_.text(row, IncId).isEmpty();
}

void GradeIncrease::write(int row, int column, const QString &typed)
{
    if (!canEdit(row, column))
        return;
    // A typed increase or grade reaches the total at once, and a number typed into the total gives
    // way to the sum again. Changing the current pay or the limit proposes no new step; only load
    // works that out.
    table_.set(row, column, editedCellText(typed));
    recompute(row);
}

void GradeIncrease::leaveCell(int row, int column)
{
    if (canEdit(row, column))
        table_.showZero(row, column);
}

bool GradeIncrease::apply(const QString &currentDate)
{
    if (!hasRight(Right::GAdd, ctx().currentUID)) {
        showCritical(MsgNoAddGradePlus);
        return false;
    }
    if (locked_) {
        showCritical(MsgUnlockFirst);
        return false;
    }
    // Throws ahead of the question, so nobody is asked to confirm a listing that was not read
    // completely.
    whole_.require();
    if (!askYesNo(AskPostGrade))
        return false;
    const QSqlDatabase db = mainDb();
    // The batch goes in through the bulk insert and the grades in a few set-based
    // updates: a handful of statements for the whole list, not two per staff member.
    QList<QVariantList> grades;
    // From here to the commit all writes stand or fall together. A batch stored without its grades
    // would make removeBatch take off amounts that were never added.
    Transaction t(db);
    exec(db, QStringLiteral("DELETE FROM GradeTemp"));
    BulkInsert batch(db, QStringLiteral("GradeTemp"), {QStringLiteral("TID"), QStringLiteral("Date"), QStringLiteral("GradePlus")});
    for (int row = 0; row < table_.rowCount(); ++row) {
        // The cell may have been edited, so it is rounded again. Zero and negative amounts leave
        // both the batch and the grade alone.
        const double plus = RoundPaisa(table_.number(row, IncPlus));
        if (!(plus > 0))
            continue;
        const int tid = idOfCell(table_.text(row, IncId));
        batch.add(tid, currentDate, plus);
        // A finished amount, not a difference: a listed grade of 1500 with an increase of 500
        // stores 2000.
        grades.append({tid, RoundPaisa(table_.number(row, IncGrade) + plus)});
    }
    batch.finish();
    updateByKey(db, QStringLiteral("TeacherInfo"), QStringLiteral("TID"), {QStringLiteral("Grade")}, grades);
    addUserRecord(GradeUpdateCaption, 0, GradePlusAction);
    t.commit();
    // Set only after the commit, so a posting that failed can be tried again without unlocking.
    locked_ = true;
    showInfo(MsgGradePosted);
    return true;
}

bool GradeIncrease::removeBatch()
{
    if (!hasRight(Right::GEdit, ctx().currentUID)) {
        showCritical(MsgNoRemoveGradePlus);
        return false;
    }
    if (!askYesNo(AskRemoveGrade))
        return false;
    const QSqlDatabase db = mainDb();
    // The statements outlive the transaction, so a rollback comes before they are freed.
    QSqlQuery update(db);
    Transaction t(db);
    // The batch amount comes off the present grade, so a grade changed by hand since keeps its change.
    const QList<QSqlRecord> batch =
        rows(db, QStringLiteral("SELECT t.TID, t.Grade, g.GradePlus FROM GradeTemp g JOIN TeacherInfo t ON t.TID = g.TID "
                                "ORDER BY t.TID"));
    if (!update.prepare(QStringLiteral("UPDATE TeacherInfo SET Grade = ? WHERE TID = ?")))
        failed(update);
    // The batch rows were read before the first update, so a second row for the same person still
    // carries the old grade. The hash keeps the running amount: 2000 less 500 and then 300 gives
    // 1500 and 1200, where the value read would end at 1700.
    QHash<int, double> grades;
    for (const QSqlRecord &r : batch) {
        const int tid = intOr(r.value(0));
        const double before = grades.contains(tid) ? grades.value(tid) : doubleOr(r.value(1));
        const double after = RoundPaisa(before - doubleOr(r.value(2)));
        grades.insert(tid, after);
        update.bindValue(0, after);
        update.bindValue(1, tid);
        if (!update.exec())
            failed(update);
    }
    // Emptied in the same transaction, so that the same amounts cannot be taken off twice.
    exec(db, QStringLiteral("DELETE FROM GradeTemp"));
    t.commit();
    return true;
}

PreviousBatch GradeIncrease::previousBatch()
{
    PreviousBatch out{EmptyDate, FormatMoney(0)};
    // Takes the earliest date's group. As apply empties the table and stores one date throughout,
    // that group is the whole batch. No row, or an empty date, leaves the defaults.
    const auto r = firstRow(mainDb(), QStringLiteral("SELECT %1, SUM(GradePlus) FROM GradeTemp GROUP BY %1 ORDER BY %1")
                                          .arg(qi(QStringLiteral("Date"))));
    if (r && !textOr(r->value(0)).isEmpty()) {
        out.date = textOr(r->value(0));
        out.amount = FormatMoney(doubleOr(r->value(1)));
    }
    return out;
}

GridData GradeIncrease::gridData() const
{
    GridData g;
    g.rows << table_.headings;
    g.rows << table_.cells;
    return g;
}

report::RecordSet GradeIncrease::reportRecords() const
{
    QStringList fields;
    // Fields and columns pair up by position, F1 with IncId up to F9 with IncTotal, so this loop
    // and the column loop below must change together. The remarks are not passed on.
    for (int f = 1; f <= 9; ++f)
        fields << QStringLiteral("F%1").arg(f);
    report::RecordSet rs(fields);
    for (int row = 0; row < table_.rowCount(); ++row) {
        QVariantList values;
        for (int c = IncId; c <= IncTotal; ++c) {
            QString t = table_.text(row, c);
            t.remove(NameMark);
            t.replace(QStringLiteral("÷"), QStringLiteral("/"));
            values << t;
        }
        rs.append(values);
    }
    return rs;
}

} // namespace hv::staff
