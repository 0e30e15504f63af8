#pragma once
// The bank gist of the summary's selection ("Preview" of the summary window):
// one record per office, release date and release type, with the amounts
// under the headings of the heading set, the deduction booked against those
// headings and the net, all at the release percentage; shown through BankGist,
// BankGist1 or BankGist2 by the number of headings.
#include "layouts/layout.h"
#include "layouts/recordset.h"
#include "letters/summary.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

class QWidget;

namespace hv::letters {

struct Gist {
    HeadingSet headings;
    int capacity = 0;
    report::Layout layout;     // its captions, date line and selection line set
    report::RecordSet records;
};

// The gist of the boxes: the heading set, the gist query and one grouped
// deduction query. Nothing after "Heading can't be loaded." (no heading) or
// the refusal of more than 8 headings, each shown here.
std::optional<Gist> makeGist(const QSqlDatabase &db, const SummaryBoxes &b, const QString &todayBS);

// Preview: the gist in the report preview ("Record not found." when it has no line).
bool previewGist(const QSqlDatabase &db, const SummaryBoxes &b, QWidget *parent);

} // namespace hv::letters
