/*
 * Builds the disbursement letters, one per office, for the preview or a print run. The
 * ComprehensiveLetters constructor reads headings, offices, sums and deductions from the main
 * database into hashes, and loadValue, kattiRs and office then only look things up there.
 * headingIds_ and headingNames_ run in parallel, and a heading's position in them is also its
 * position in each Sums list. buildLetter writes one office's lines to Temp2 and reads them back
 * as a record set. Temp2 is emptied for each letter, so letters are built one after another.
 */
#include "reports/disbursement/comprehensiveletters.h"

#include "calendar/money.h"
#include "frame/connections.h"
#include "frame/context.h"
#include "frame/kit/prompts.h"
#include "frame/sql.h"
#include "frame/upgrades.h"
#include "layouts/printing.h"
#include "layouts/rptdisletters.h"
#include "release/codes.h"
#include "release/queries.h"
#include "reports/common/releasequery.h"
#include "reports/common/reportpreview.h"
#include "reports/disbursement/texts.h"
#include "schema/table.h"

#include <QSqlQuery>
#include <cmath>

namespace hv::disbursement {

namespace {

// Beyond this many offices the queries read every office rather than bind a
// list of ids: the same rows, without a statement of thousands of values.
constexpr int ListedOfficeLimit = 500;

qint64 paisa(double amount)
{
    return Money::of(amount).paisa();
}

} // namespace

double LetterValues::released() const
{
    // Added up in whole paisa, so the test for 0 in buildLetter is exact: 1000.10 and 200.20 give
    // 100010 + 20020 = 120030, returned as 1200.30.
    qint64 p = 0;
    for (double a : ins)
        p += paisa(a);
    return double(p) / 100.0;
}

double LetterValues::net() const
{
    // Both sides are whole paisa before the subtraction: 1200.30 less a deduction of 50.05 is
    // 120030 - 5005 = 115025, or 1150.25.
    return double(paisa(released()) - paisa(deduction)) / 100.0;
}

ComprehensiveLetters::ComprehensiveLetters(const QSqlDatabase &main, const QList<int> &sids)
{
    for (const release::Heading &h : release::loadHeadings(main)) {
        headingIds_ << h.id;
        headingNames_ << h.name;
    }
    // An empty list reads every office too. 500 ids are still bound; with 501 the hashes hold all
    // offices, more than the caller asked for.
    const bool listed = !sids.isEmpty() && sids.size() <= ListedOfficeLimit;

    release::Conditions where;
    if (listed)
        where.add(release::inList(QStringLiteral("s.SID"), sids));
    // The inner join drops an office without a matching RCentre row; office() then returns null
    // for it and its letter has no lines.
    QSqlQuery q = exec(main,
                       QStringLiteral("SELECT s.SID, r.Address, s.Name, s.Address, s.AcNo, s.WardNo FROM School s "
                                      "INNER JOIN RCentre r ON r.RID = s.RID%1")
                           .arg(where.where()),
                       where.params());
    while (q.next()) {
        LetterOffice o;
        o.sid = intOr(q.value(0));
        o.cName = QString::number(intOr(q.value(5))) + WardSuffix;
        o.cAddress = textOr(q.value(1));
        o.sName = AddresseePrefix + textOr(q.value(2));
        o.sAddress = textOr(q.value(3));
        const QString acNo = textOr(q.value(4));
        o.acNo = AccountPrefix + (acNo.isEmpty() ? NoAccount : acNo);
        offices_.insert(o.sid, o);
    }

    reports::SumsQuery s;
    s.headings = headingIds_;
    s.byStatus = true;
    if (listed)
        s.filter.sids = sids;
    // The amounts and held flags follow the order of s.headings, which is why loadValue can use an
    // index into headingIds_ as the column.
    for (const reports::OfficeSums &o : reports::officeSums(main, s))
        sums_.insert({o.sid, o.status}, {o.headings, o.held});

    reports::ReleaseFilter d;
    if (listed)
        d.sids = sids;
    const release::SqlPart dsql = reports::deductionsSql(d, false);
    QSqlQuery booked = exec(main, dsql.sql, dsql.params);
    // Rows that share office, code and heading are added together, and the two amounts of a row
    // count as one deduction.
    while (booked.next())
        deductions_[{intOr(booked.value(0)), textOr(booked.value(1))}][intOr(booked.value(2))] +=
            doubleOr(booked.value(3)) + doubleOr(booked.value(4));
}

double ComprehensiveLetters::kattiRs(int sid, const QStringList &codes, int heading) const
{
    double sum = 0;
    // value() gives an empty hash or 0 where nothing is booked, so a missing code or heading adds
    // nothing.
    for (const QString &code : codes)
        sum += deductions_.value({sid, code}).value(heading);
    return sum;
}

LetterValues ComprehensiveLetters::loadValue(int heading, int sid) const
{
    LetterValues v;
    // A heading that was not loaded has index -1 and yields all zeros.
    const int column = int(headingIds_.indexOf(heading));
    if (column < 0)
        return v;
    double deduction = 0;
    for (int g = 0; g < release::InstalmentGroupCount; ++g) {
        const QStringList codes = release::instalmentGroupCodes(release::InstalmentGroup(g));
        bool held = false;
        double amount = 0;
        for (const QString &code : codes) {
            // A code takes part only if the office has a sum for it and that sum is held under
            // this heading; one such code is enough to count the whole group.
            const auto it = sums_.constFind({sid, code});
            if (it == sums_.cend() || !it->held.value(column))
                continue;
            held = true;
            amount += it->amounts.value(column);
        }
        // A group without an amount under the heading counts neither its sum nor its deductions.
        if (!held)
            continue;
        // Codes are summed first and rounded once. With sundry 100 and monthly 50 the fourth place
        // gets 150. g indexes ins directly, so InstalmentGroupCount must not exceed its four
        // places.
        v.ins[g] = RoundPaisa(amount);
        deduction += kattiRs(sid, codes, heading);
    }
    v.deduction = RoundPaisa(deduction);
    return v;
}

const LetterOffice *ComprehensiveLetters::office(int sid) const
{
    // The pointer leads into offices_, which only the constructor fills, so it stays valid as long
    // as this object lives.
    const auto it = offices_.constFind(sid);
    return it == offices_.cend() ? nullptr : &it.value();
}

bool ensureLetterAccountColumn(QSqlDatabase &scratch)
{
    schema::Column acNo;
    acNo.name = QStringLiteral("AcNo");
    acNo.type = schema::Type::Text;
    acNo.width = 50;
    return addColumnIfMissing(scratch, QStringLiteral("Temp2"), acNo);
}

report::RecordSet ComprehensiveLetters::buildLetter(const QSqlDatabase &scratch, int sid) const
{
    // Adding the column needs a non-const handle; a copied QSqlDatabase refers to the same
    // connection.
    QSqlDatabase s = scratch;
    ensureLetterAccountColumn(s);
    const QStringList fields = layouts::rptDisLetterFields();
    inTransaction(scratch, [&] {
        exec(scratch, QStringLiteral("DELETE FROM Temp2"));
        const LetterOffice *o = office(sid);
        if (o) {
            const QString insert =
                QStringLiteral("INSERT INTO Temp2 (%1) VALUES (%2)")
                    .arg(fields.join(QStringLiteral(", ")),
                         QStringList(fields.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
            int serial = 0;
            // Skipped headings use up no number: if only the first and third have amounts, their
            // lines are numbered 1 and 2. A skipped heading's deduction is dropped with it.
            for (int i = 0; i < headingIds_.size(); ++i) {
                const LetterValues v = loadValue(headingIds_.at(i), sid);
                if (v.released() == 0)
                    continue;
                // Values are bound by position, so their order and count must match
                // rptDisLetterFields.
                exec(scratch, insert,
                     QVariantList{++serial, o->cName, o->cAddress, o->sName, o->sAddress, headingNames_.at(i), o->acNo,
                                  v.ins[0], v.ins[1], v.ins[2], v.ins[3], v.deduction, v.net()});
            }
        }
        exec(scratch, QStringLiteral("INSERT INTO Temp2 (SN) VALUES (0)"));
    });

    // The layout reads the letter's lines back; the closing row stays out.
    report::RecordSet lines(fields);
    QSqlQuery q = exec(scratch,
                       QStringLiteral("SELECT %1 FROM Temp2 WHERE SN > 0 ORDER BY SN").arg(fields.join(QStringLiteral(", "))));
    while (q.next()) {
        QVariantList v;
        v.reserve(fields.size());
        for (int i = 0; i < fields.size(); ++i)
            v << q.value(i);
        lines.append(std::move(v));
    }
    return lines;
}

namespace {

void dateTheLetter(ReportJob &job)
{
    // Preview and print run both take this function as their callback, so a letter carries the
    // same kind of date either way.
    job.layout().setCaption(QStringLiteral("LblDate"), LetterDatePrefix + ctx().todayBS);
}

} // namespace

bool showComprehensiveLetter(int sid, QWidget *parent)
{
    const ComprehensiveLetters letters(mainDb(), {sid});
    report::RecordSet lines = letters.buildLetter(scratchDb(), sid);
    return reports::previewReport(layouts::RptDisLetters(), std::move(lines), parent, dateTheLetter);
}

int printAllComprehensiveLetters(const QList<int> &sids)
{
    if (sids.isEmpty())
        return 0;
    // Without a printer the run stops at once, not with a message per letter.
    if (!printerInstalled()) {
        showInfo(NoPrinterMessage);
        return 0;
    }
    const ComprehensiveLetters letters(mainDb(), sids);
    const QSqlDatabase scratch = scratchDb();
    // One printer job, each letter from a new page.
    reports::PrintRun run;
    // buildLetter returns its own record set, so the next office may empty Temp2 again.
    for (int sid : sids)
        run.print(layouts::RptDisLetters(), letters.buildLetter(scratch, sid), dateTheLetter);
    run.finish();
    return run.reports();
}

} // namespace hv::disbursement
