/*
 * Builds the release letters, two offices to a page. makeLetters loads the headings and the office
 * sums, halfOf scales and rounds each office, savePage stores each pair as one row of
 * NikasaDetails, and letterFields turns every row read back into the fields of its left and right
 * letter. The column names tie writing and reading together, so addHalf and letterFields must
 * agree on them. printLetters then adds the second letterhead and opens the preview.
 */
#include "letters/releaseletters.h"

#include "calendar/amountwords.h"
#include "calendar/money.h"
#include "frame/checks.h"
#include "frame/context.h"
#include "frame/kit/prompts.h"
#include "frame/sql.h"
#include "layouts/margins.h"
#include "layouts/nikasaletters.h"
#include "letters/texts.h"
#include "reports/common/releasequery.h"
#include "reports/common/reportpreview.h"
#include "schema/table.h"

#include <QSqlQuery>
#include <cmath>

namespace hv::letters {

using namespace reports;

namespace {

// letterFields writes this many names and amounts whatever the number of headings: 3 texts, 10
// names, 10 amounts and 4 closing fields make the 27 fields of a letter.
constexpr int MaxSlots = 10;
const QString WorkTable = QStringLiteral("NikasaDetails");

// One office's half of a page, amounts rounded as printed.
struct Half {
    int sid = 0;
    QString name;
    QString acNo;
    QList<double> amounts;
    double total = 0, advance = 0, net = 0;
};

// The total is summed from the rounded slots, so that the printed column adds up. Two amounts of
// 100.33 at 10 percent print as 10.03 each and total 20.06, where scaling their sum would give
// 20.07.
Half halfOf(const OfficeSums &o, double percent)
{
    Half h;
    h.sid = o.sid;
    h.name = o.name;
    h.acNo = o.acNo; // as typed: BNum only orders the offices
    qint64 totalPaisa = 0;
    for (double amount : o.headings) {
        const double slot = RoundPaisa(atPercent(amount, percent));
        h.amounts << slot;
        // Summing whole paisa keeps binary fractions from building up; llround is needed because
        // slot * 100 can land just beside a whole number.
        totalPaisa += std::llround(slot * 100);
    }
    h.total = double(totalPaisa) / 100;
    h.advance = RoundPaisa(atPercent(o.advance, percent));
    h.net = RoundPaisa(h.total - h.advance);
    return h;
}

void ensureWorkTable(const QSqlDatabase &db)
{
    if (tableExists(db, WorkTable))
        return;
    for (const schema::Table &t : schema::reportTables())
        if (t.name == WorkTable) {
            // The parameter is const, so a copy is handed on; copies of a QSqlDatabase refer to
            // the same connection.
            QSqlDatabase d = db;
            schema::ensureTables(d, {t});
        }
}

// Called on the refusals of makeLetters, so that no page of an earlier run is left in the table.
void clearWorkTable(const QSqlDatabase &db)
{
    inTransaction(db, [&] { exec(db, QStringLiteral("DELETE FROM NikasaDetails")); });
}

// The columns and values of one half: SID, Name, AcNo, the amounts, Total, Adv, GTotal.
void addHalf(QStringList &cols, QVariantList &values, const Half &h, bool right)
{
    // Right-hand columns end in 1, as in SID1 or Total1; the amounts differ by letter instead, F1,
    // F2 on the left and S1, S2 on the right.
    const QString s = right ? QStringLiteral("1") : QString();
    cols << QStringLiteral("SID") + s << QStringLiteral("Name") + s << QStringLiteral("AcNo") + s;
    values << h.sid << h.name << h.acNo;
    for (int k = 0; k < h.amounts.size(); ++k) {
        cols << (right ? QStringLiteral("S") : QStringLiteral("F")) + QString::number(k + 1);
        values << h.amounts.at(k);
    }
    cols << QStringLiteral("Total") + s << QStringLiteral("Adv") + s << QStringLiteral("GTotal") + s;
    values << h.total << h.advance << h.net;
}

// With a null right, its columns are not named in the INSERT at all; letterFields takes a null
// SID1 as the sign of a half without office.
void savePage(const QSqlDatabase &db, int sn, const Half &left, const Half *right)
{
    QStringList cols{QStringLiteral("SN")};
    QVariantList values{sn};
    addHalf(cols, values, left, false);
    if (right)
        addHalf(cols, values, *right, true);
    const QString marks = QStringList(cols.size(), QStringLiteral("?")).join(QStringLiteral(", "));
    exec(db, QStringLiteral("INSERT INTO NikasaDetails (%1) VALUES (%2)").arg(cols.join(QStringLiteral(", ")), marks),
         values);
}

// Null and zero both print as a blank, unlike the totals, which letterFields formats in any case.
QString amountCell(const QVariant &v)
{
    const double d = doubleOr(v);
    return v.isNull() || d == 0 ? reports::Blank : FormatMoney(d);
}

// One letter's 27 fields from a work-table row; office false for a right half without office.
QVariantList letterFields(const QSqlRecord &r, bool right, const HeadingSet &h, const SummaryBoxes &b)
{
    const QString s = right ? QStringLiteral("1") : QString();
    // A half without office still yields its 27 fields, since the record needs all 54; the heading
    // names and filter texts are filled in and the account number stays empty.
    const bool office = !r.value(QStringLiteral("SID") + s).isNull();
    QVariantList v;
    v << AddresseePrefix + textOr(r.value(QStringLiteral("Name") + s)) << LetterBody
      << ReleaseLinePrefix + b.status + ReleaseLineLevel + b.level + ReleaseLineAccount
             + (office ? textOr(r.value(QStringLiteral("AcNo") + s)) : QString())
             + (right ? ReleaseLineDateRight : ReleaseLineDateLeft) + b.date;
    for (int k = 0; k < MaxSlots; ++k)
        v << (k < h.count() ? h.names.at(k) : reports::Blank);
    const QString slot = right ? QStringLiteral("S") : QStringLiteral("F");
    for (int k = 0; k < MaxSlots; ++k)
        v << (k < h.count() ? amountCell(r.value(slot + QString::number(k + 1))) : reports::Blank);
    const double net = doubleOr(r.value(QStringLiteral("GTotal") + s));
    // The amount in words is the net, after the advance, not the total.
    v << FormatMoney(doubleOr(r.value(QStringLiteral("Total") + s)))
      << FormatMoney(doubleOr(r.value(QStringLiteral("Adv") + s))) << FormatMoney(net) << AmountInWords(net);
    return v;
}

} // namespace

std::optional<Letters> makeLetters(const QSqlDatabase &db, const SummaryBoxes &b, LetterRun run, int highlightedOffice)
{
    // Comes first because the refusals below already delete from the table.
    ensureWorkTable(db);
    Letters out;
    out.headings = loadHeadingSet(db, b);
    if (out.headings.isEmpty()) {
        clearWorkTable(db);
        showCritical(HeadingNotLoaded);
        showCritical(RecordNotFound);
        return std::nullopt;
    }
    // letterFields prints 10 slots, so the amount of an eleventh heading would be in the total
    // without a line of its own.
    if (out.headings.count() > MaxSlots) {
        clearWorkTable(db);
        showCritical(TooManyLetterHeadings);
        return std::nullopt;
    }

    SumsQuery q;
    q.headings = out.headings.ids;
    q.byDate = true;
    double percent = 100;
    if (run == LetterRun::All) {
        q.filter = lettersFilter(b);
        q.byStatus = true;
        q.keep = SumsQuery::Keep::NonZeroTotal;
        percent = releasePercent(b);
    } else {
        // Every instalment, level and release number of the box's date, for the one office.
        q.filter.date = b.date;
        q.filter.sids = {highlightedOffice};
        q.filter.nonZeroRows = true;
    }
    const QList<OfficeSums> rows = officeSums(db, q);

    // Pairing: odd rows open a page on the left, even rows close it on the right.
    inTransaction(db, [&] {
        exec(db, QStringLiteral("DELETE FROM NikasaDetails"));
        // SN is the position of the left office: five offices give pages 1, 3 and 5, the last one
        // without a right half.
        for (int i = 0; i < rows.size(); i += 2) {
            const Half left = halfOf(rows.at(i), percent);
            if (i + 1 < rows.size()) {
                const Half right = halfOf(rows.at(i + 1), percent);
                savePage(db, i + 1, left, &right);
            } else {
                savePage(db, i + 1, left, nullptr);
            }
        }
    });

    QSqlQuery pages = exec(db, QStringLiteral("SELECT * FROM NikasaDetails ORDER BY SN"));
    out.records = report::RecordSet(layouts::nikasaLetterFields());
    while (pages.next()) {
        const QSqlRecord r = pages.record();
        QVariantList v = letterFields(r, false, out.headings, b);
        // The left letter's 27 fields come first and the right letter's follow, 54 to a record.
        v += letterFields(r, true, out.headings, b);
        out.records.append(std::move(v));
    }
    if (out.records.isEmpty()) {
        showCritical(RecordNotFound);
        return std::nullopt;
    }
    return out;
}

bool printLetters(const QSqlDatabase &db, const SummaryBoxes &b, LetterRun run, int highlightedOffice, QWidget *parent)
{
    const int bottom = marginValue(b.lbMargin);
    std::optional<Letters> letters = makeLetters(db, b, run, highlightedOffice);
    if (!letters)
        return false;
    report::Layout layout = layouts::NikasaLetters(bottom);
    // The right letter's letterhead; the left one is the job's office heading.
    layout.setCaption(QStringLiteral("LblOffice1"), ctx().office.officeName);
    layout.setCaption(QStringLiteral("LblAddress1"), ctx().office.officeAddressLine);
    return previewReport(std::move(layout), std::move(letters->records), parent);
}

} // namespace hv::letters
