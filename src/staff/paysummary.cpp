/*
 * Adds up what an office's serving staff cost and picks out one person's pay on the way.
 * LoadSalaryInfo() runs one query and sums monthly amounts in a single pass, with the remote
 * allowance kept apart from the other pay, then multiplies the sums by four. remoteAllowance()
 * holds the rule for that allowance, and GetRA() applies it to a single post.
 */
#include "staff/paysummary.h"

#include "calendar/money.h"
#include "frame/connections.h"
#include "frame/sql.h"
#include "schema/table.h"

namespace hv::staff {

// At a remote office with rAll 2000 and forLocal 25, a local person gets 500 and anyone else 2000.
double remoteAllowance(bool remoteOffice, double rAll, double forLocal, bool local)
{
    if (!remoteOffice)
        return 0;
    return local ? PercentOfMoney(rAll, forLocal) : rAll;
}

double GetRA(int post, int sid, bool local)
{
    // The join on TeacherInfo means the office must have someone on that post, otherwise the
    // result is 0. Several people may match, but they share the same school and level values, so
    // one row is enough.
    const auto r = firstRow(mainDb(),
                            QStringLiteral("SELECT s.RemoteSchool, l.rAll, l.ForLocal FROM School s "
                                           "INNER JOIN TeacherInfo t ON t.SID = s.SID "
                                           "INNER JOIN TLevel l ON l.SN = t.%1 WHERE s.SID = ? AND l.SN = ? LIMIT 1")
                                .arg(qi(QStringLiteral("Level"))),
                            sid, post);
    if (!r)
        return 0;
    return remoteAllowance(flag(r->value(0)), doubleOr(r->value(1)), doubleOr(r->value(2)), local);
}

PaySummary LoadSalaryInfo(int sid, int tid, ClassOption option)
{
    QString sql = QStringLiteral("SELECT t.TID, t.Status, t.Salary, t.PF, t.Ins, t.A1, t.HMValue, t.Grade, "
                                 "l.AutoC, l.rAll, l.ForLocal, t.IsLocal, s.RemoteSchool "
                                 "FROM TeacherInfo t INNER JOIN TLevel l ON t.%1 = l.SN "
                                 "LEFT JOIN School s ON s.SID = t.SID "
                                 "WHERE t.SID = ? AND COALESCE(t.Retire, 0) <> 1 AND COALESCE(t.Stop, 0) <> 1")
                      .arg(qi(QStringLiteral("Level")));
    QVariantList params{sid};
    const QStringList classes = summaryClasses(option);
    // No classes means no condition, so every class is counted. Two classes give "IN (?, ?)", with
    // their values following sid in the order of the marks.
    if (!classes.isEmpty()) {
        QStringList marks;
        for (const QString &c : classes) {
            marks << QStringLiteral("?");
            params << c;
        }
        sql += QStringLiteral(" AND l.%1 IN (%2)").arg(qi(QStringLiteral("Level")), marks.join(QStringLiteral(", ")));
    }

    PaySummary p;
    double sanctioned = 0, relief = 0, remote = 0;
    QSqlQuery q = exec(mainDb(), sql, params);
    while (q.next()) {
        // Each amount as shown, to the paisa; the grade only on posts that earn it.
        const double salary = RoundPaisa(doubleOr(q.value(2)));
        const double pf = RoundPaisa(doubleOr(q.value(3)));
        const double ins = RoundPaisa(doubleOr(q.value(4)));
        const double a1 = RoundPaisa(doubleOr(q.value(5)));
        const double hm = RoundPaisa(doubleOr(q.value(6)));
        const double grade = flag(q.value(8)) ? RoundPaisa(doubleOr(q.value(7))) : 0;
        // The remote allowance is left out because it has its own line; included here, it would
        // count twice in totalAmount.
        const double monthly = salary + grade + pf + ins + a1 + hm;
        if (textOr(q.value(1)) == StatusRelief) {
            ++p.reliefCount;
            relief += monthly;
        } else {
            // Every status other than StatusRelief is counted as sanctioned.
            ++p.sanctionedCount;
            sanctioned += monthly;
        }
        const double rAll = doubleOr(q.value(9));
        const double ra = RoundPaisa(remoteAllowance(flag(q.value(12)), rAll, doubleOr(q.value(10)), flag(q.value(11))));
        if (flag(q.value(12))) {
            remote += ra;
            // Counts people whose post carries an allowance, even if the local percentage brings
            // their own share to 0.
            if (rAll > 0)
                ++p.remoteCount;
        }
        if (intOr(q.value(0)) == tid) {
            p.personFound = true;
            p.scale = salary;
            p.grade = grade;
            p.pf = pf;
            p.ins = ins;
            p.hmValue = hm;
            p.allowance = a1;
            p.remote = ra;
            // Unlike the office sums, this includes the remote allowance. Salary 20000, grade
            // 1000, pf 2000, ins 200 and remote 500 make 23700 a month and 94800 for four months.
            p.monthly = RoundPaisa(salary + grade + pf + ins + hm + a1 + ra);
            p.quarterly = RoundPaisa(4 * p.monthly);
        }
    }
    p.sanctionedAmount = RoundPaisa(4 * sanctioned);
    p.reliefAmount = RoundPaisa(4 * relief);
    p.remoteAmount = RoundPaisa(4 * remote);
    // remoteCount stays out, as those people are already in one of the two counts.
    p.totalCount = p.sanctionedCount + p.reliefCount;
    p.totalAmount = RoundPaisa(p.sanctionedAmount + p.reliefAmount + p.remoteAmount);
    return p;
}

QString summaryClassCaption(ClassOption option)
{
    return optionCaption(option) + ClassCaptionTail;
}

} // namespace hv::staff
