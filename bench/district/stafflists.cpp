/*
 * Reads the staff register into memory, then makes up the extra columns and grade-history rows
 * from one seeded random source, all inside one transaction. Updates and history inserts are
 * collected while the loop runs and completed by their finish() calls at the end. The draws share
 * one sequence, so adding or moving a draw changes the values of the staff that follow, and ORDER
 * BY TID keeps that sequence tied to the same people.
 */
#include "district/stafflists.h"

#include "district/writer_p.h"

#include "frame/sql.h"

namespace hv::district {

StaffLists generateStaffLists(const QSqlDatabase &db, const District &district, const StaffListsPlan &plan)
{
    StaffLists out;
    out.plan = plan;
    Random r(plan.seed);
    // At least 1, so the range 1..posts below is never empty.
    const int posts = std::max(1, district.plan.postLevels);
    const QStringList qualifications{QStringLiteral("P|=lj="), QStringLiteral("cfO=P="), QStringLiteral("la=P="),
                                     QStringLiteral("la=P8="), QStringLiteral("Pd=P=")};
    inTransaction(db, [&] {
        struct Row {
            int tid, level;
            QString status;
            double grade, perGrade;
            QVariant rdate;
        };
        QList<Row> staff;
        QSqlQuery q =
            exec(db, QStringLiteral("SELECT TID, %1, Status, Grade, PerGrade, Rdate FROM TeacherInfo ORDER BY TID")
                         .arg(qi(QStringLiteral("Level"))));
        while (q.next())
            staff.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(), doubleOr(q.value(3)),
                          doubleOr(q.value(4)), q.value(5)});

        // The column order must match the order in which the loop appends to v, after the leading
        // TID.
        Update update(db, QStringLiteral("TeacherInfo"), QStringLiteral("TID"),
                      {"PreLevel", "FaDate", "FaLevel", "FaDate2", "FaLevel2", "FaDate3", "FaLevel3", "Quali", "Rdate",
                       "Retire"});
        Insert history(db, QStringLiteral("GradeHistry"),
                       {"TID", "OldGrade", "OldPerGrade", "NewPerGrade", "NewGrade"});
        const QVariant none(QMetaType::fromType<QString>());
        const QVariant noPost(QMetaType::fromType<int>());
        for (const Row &s : staff) {
            QVariantList v{s.tid, r.between(1, posts)};
            if (r.chance(plan.earlierServicePercent)) {
                const int first = r.between(2040, 2055);
                v << bsDate(r, first, first) << r.between(1, posts);
                // The year ranges do not overlap, so the dates ascend: with first 2050 the second
                // falls in 2053-2060 and the third in 2061-2070. The third is drawn on its own and
                // can be there without the second.
                if (r.chance(60))
                    v << bsDate(r, first + 3, first + 10) << r.between(1, posts);
                else
                    v << none << noPost;
                if (r.chance(30))
                    v << bsDate(r, first + 11, first + 20) << r.between(1, posts);
                else
                    v << none << noPost;
            } else {
                v << none << noPost << none << noPost << none << noPost;
            }
            v << (r.chance(90) ? QVariant(r.pick(qualifications)) : none);
            const bool retiring = r.chance(plan.retiringPercent);
            const bool retired = r.chance(plan.retiredPercent);
            // Rdate is among the updated columns, so staff not picked get their own date written
            // back; a null here would erase it.
            if (retiring)
                v << bsDate(r, plan.year, plan.year);
            else
                v << s.rdate;
            v << (retired ? 1 : 0);
            update.row(v);
            out.retiring += retiring ? 1 : 0;
            out.retired += retired ? 1 : 0;
            if (s.status == QStringLiteral(":yfoL") && r.chance(plan.gradeHistoryPercent)) {
                // Steps back by one re-basing: grade 500 with step 50 gives old grade 450 and old
                // step 40. The floors keep small values from going below 0 and 1.
                const double oldStep = std::max(1.0, s.perGrade - 10);
                const double oldGrade = std::max(0.0, s.grade - s.perGrade);
                history.row({s.tid, oldGrade, oldStep, s.perGrade, s.grade});
                ++out.gradeHistory;
            }
        }
        // Update holds its rows until this call, which must stay inside the transaction.
        update.finish();
        history.finish();
    });
    return out;
}

} // namespace hv::district
