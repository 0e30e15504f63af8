/*
 * Lists permanent staff with their old and re-based grades, then writes that listing back to the
 * database. load() first reads the steps and the recorded history into hashes, works out one line
 * of texts per person, and hands the finished lines and the staff count to lines_ and staff_
 * together. apply() reads its amounts back from those texts, so it stores what load() listed, and
 * exportText() uses the same lines. A successful load() has to come before apply().
 */
#include "staff/newgrade.h"

#include "staff/legacy_strings.h"
#include "staff/paytools.h"

#include "calendar/error.h"
#include "calendar/money.h"
#include "frame/connections.h"
#include "frame/context.h"
#include "frame/kit/export.h"
#include "frame/kit/prompts.h"
#include "frame/sql.h"
#include "schema/table.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace hv::staff {

namespace {

[[noreturn]] void failed(const QSqlQuery &q)
{
    throw AppError(ErrDatabase, q.lastError().text());
}

// Nine cells, matching NewGradeColumn, so a separator is as wide as a staff line: short ones for
// id and serial, long ones for office and name, and middling ones for the post and the four
// amounts.
QStringList separatorLine()
{
    const QString a = QStringLiteral("========"), b = QStringLiteral("============================"),
                  c = QStringLiteral("=================");
    return {a, a, b, b, c, c, c, c, c};
}

} // namespace

void GradeRebasing::load()
{
    struct Listing {
        QList<QStringList> lines;
        int staff = 0;
    } listing;
    // Every line goes into a fresh listing: the window takes it only once it is complete.
    whole_.run([&] {
        const QSqlDatabase db = mainDb();
        QHash<int, double> steps;
        forEachRow(db, QStringLiteral("SELECT LID, Grade FROM SalarySheet ORDER BY SN"), [&](const Row &r) {
            // The first row in SN order sets the step of a level; later rows with the same LID are
            // ignored.
            if (!steps.contains(r.integer(0)))
                steps.insert(r.integer(0), r.number(1));
        });
        QHash<int, std::pair<double, double>> history;
        forEachRow(db, QStringLiteral("SELECT TID, OldGrade, OldPerGrade FROM GradeHistry"), [&](const Row &r) {
            if (!history.contains(r.integer(0)))
                history.insert(r.integer(0), {r.number(1), r.number(2)});
        });

        const QString sql = QStringLiteral("SELECT t.TID, s.Name, t.Name, l.Name, t.Grade, t.PerGrade, t.%1 "
                                           "FROM School s JOIN TeacherInfo t ON t.SID = s.SID "
                                           "JOIN TLevel l ON l.SN = t.%1 "
                                           "WHERE t.Status = ? ORDER BY s.SID, t.%1, t.TID")
                                .arg(qi(QStringLiteral("Level")));
        double oldSum = 0, newSum = 0;
        AmountTexts money(FormatMoney);
        // Read straight off the engine's result: no copy of the rows in between.
        forEachRow(db, sql, {StatusPermanent}, [&](const Row &r) {
            const int tid = r.integer(0);
            const double grade = r.number(4);
            // A history row supplies the old grade and step; without one the current values serve.
            // The new grade is worked out from the current grade in either case.
            const auto old = history.contains(tid) ? history.value(tid) : std::pair{grade, r.number(5)};
            const double step = steps.value(r.integer(6), 0);
            // With a step of 100, a grade of 250 becomes 300. A level without a SalarySheet row
            // has step 0, for which wholeSteps() gives 0.
            const double rebased = RoundPaisa(wholeSteps(grade, step));
            ++listing.staff;
            listing.lines << QStringList{QString::number(tid), QString::number(listing.staff), r.text(1), r.text(2),
                                         r.text(3), money(old.first), money(old.second), money(step), money(rebased)};
            // Rounding before adding keeps the total equal to the sum of the amounts as listed.
            oldSum += RoundPaisa(old.first);
            newSum += rebased;
        });
        QStringList total(9, QStringLiteral(" "));
        total[NgName] = TotalWord;
        total[NgOldGrade] = FormatMoney(oldSum);
        total[NgNewGrade] = FormatMoney(newSum);
        listing.lines << separatorLine() << total << separatorLine();
    });
    lines_ = std::move(listing.lines);
    staff_ = listing.staff;
}

void GradeRebasing::apply()
{
    whole_.require();
    const QSqlDatabase db = mainDb();
    // The statements outlive the transaction, so a rollback comes before they are freed.
    QSqlQuery insert(db);
    QSqlQuery update(db);
    Transaction t(db);
    // The old grades survive this: load() carried the recorded ones into lines_, and the inserts
    // below put them back for the listed staff.
    exec(db, QStringLiteral("DELETE FROM GradeHistry"));
    if (!insert.prepare(QStringLiteral(
            "INSERT INTO GradeHistry (TID, OldGrade, OldPerGrade, NewPerGrade, NewGrade) VALUES (?, ?, ?, ?, ?)")))
        failed(insert);
    if (!update.prepare(QStringLiteral("UPDATE TeacherInfo SET Grade = ?, PerGrade = ? WHERE TID = ?")))
        failed(update);
    // Only the staff rows: the closing lines follow them.
    for (int i = 0; i < staff_ && i < lines_.size(); ++i) {
        const QStringList &l = lines_.at(i);
        const int tid = int(Val(l.at(NgId)));
        const auto money = [&](int c) { return RoundPaisa(Val(l.at(c))); };
        insert.bindValue(0, tid);
        insert.bindValue(1, money(NgOldGrade));
        insert.bindValue(2, money(NgOldStep));
        insert.bindValue(3, money(NgNewStep));
        insert.bindValue(4, money(NgNewGrade));
        if (!insert.exec())
            failed(insert);
        update.bindValue(0, money(NgNewGrade));
        update.bindValue(1, money(NgNewStep));
        update.bindValue(2, tid);
        if (!update.exec())
            failed(update);
    }
    t.commit();
    // Comes after the commit, so a failed write never reaches the message.
    showCritical(MsgRecordsUpdated);
}

QString GradeRebasing::exportText() const
{
    const OfficeIdentity &o = ctx().office;
    return listExportText({o.officeName, o.districtName}, NewGradeHeadings, lines_);
}

} // namespace hv::staff
