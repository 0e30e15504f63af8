/*
 * Turns the filters of the summary window into the bank gist. makeGist fetches the sums per
 * office, date and release type, matches them in memory with the advances booked for the same key,
 * scales both and fills the records and captions. The layout and the records are built with the
 * same capacity and belong together. previewGist supplies today's date and passes both on.
 */
#include "letters/gist.h"

#include "calendar/money.h"
#include "frame/context.h"
#include "frame/kit/prompts.h"
#include "layouts/bankgist.h"
#include "letters/texts.h"
#include "reports/common/releasequery.h"
#include "reports/common/reportpreview.h"

namespace hv::letters {

using namespace reports;

std::optional<Gist> makeGist(const QSqlDatabase &db, const SummaryBoxes &b, const QString &todayBS)
{
    Gist g;
    g.headings = loadHeadingSet(db, b);
    const int k = g.headings.count();
    if (k == 0) {
        showCritical(HeadingNotLoaded);
        return std::nullopt;
    }
    // The capacity is the number of amount columns of the layout, which may be more than k; 0
    // means that k headings fit none.
    g.capacity = layouts::bankGistCapacity(k);
    if (g.capacity == 0) {
        showInfo(GistTooWide);
        return std::nullopt;
    }

    SumsQuery q;
    q.filter = gistFilter(b);
    q.headings = g.headings.ids;
    q.byDate = true;
    q.byStatus = true;
    q.keep = SumsQuery::Keep::NonZeroTotalOrAdvance;
    const QList<OfficeSums> rows = officeSums(db, q);

    // Advances per heading, matched to each line's own date and type; the level
    // counts only when the level box holds one.
    ReleaseFilter d;
    d.date = q.filter.date;
    d.status = q.filter.status;
    if (levelChosen(b))
        d.level = b.level;
    const DeductionSums deductions = deductionsByHeading(db, d);

    const double r = releasePercent(b);
    g.records = report::RecordSet(layouts::bankGistFields(g.capacity));
    int serial = 0;
    for (const OfficeSums &o : rows) {
        QVariantList v{++serial, QString::number(o.sid), o.name, o.acNo.isEmpty() ? QStringLiteral("0") : o.acNo};
        Money adv;
        const QHash<int, Deduction> *booked = deductions.line(o.sid, o.date, o.status);
        for (int j = 0; j < g.capacity; ++j) {
            // Columns past the last heading get 0, so that each record has the layout's field
            // count: 5 headings in a capacity of 8 leave three zeros.
            if (j >= k) {
                v << 0.0;
                continue;
            }
            v << atPercent(o.headings.value(j), r);
            // This d is the booked advance and hides the filter d above.
            const double d = booked ? booked->value(g.headings.ids.at(j)).advance : 0;
            if (d > 0)
                adv += Money::of(d);
        }
        // The advances scale together, rounded once.
        const Money advance = atPercent(adv, r);
        // At 50 percent, a total of 1000 with advances of 100 gives an advance of 50 and a net of
        // 500 - 50 = 450.
        v << advance.value() << (atPercent(Money::of(o.total), r) - advance).value();
        g.records.append(std::move(v));
    }

    g.layout = layouts::BankGist(g.capacity);
    for (int j = 0; j < k; ++j)
        g.layout.setCaption(QStringLiteral("Exp%1").arg(j + 1), g.headings.names.at(j));
    // Without one chosen date the gist carries today's date.
    const bool oneDate = !b.date.isEmpty() && b.date != AllEntry;
    g.layout.setCaption(QStringLiteral("LblDate"), GistDatePrefix + (oneDate ? b.date : todayBS));
    g.layout.setCaption(QStringLiteral("LblRecord"),
                        b.status + GistRecordMonthly + b.level + GistRecordFor + b.localLevelName);
    return g;
}

bool previewGist(const QSqlDatabase &db, const SummaryBoxes &b, QWidget *parent)
{
    std::optional<Gist> g = makeGist(db, b, ctx().todayBS);
    if (!g)
        return false;
    return previewReport(std::move(g->layout), std::move(g->records), parent);
}

} // namespace hv::letters
