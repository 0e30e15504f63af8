#pragma once
// The logic of the "Reports by Query" window, free of widgets: the test a typed
// text must pass, the ordering rewrite for a group field, the grid built from a
// result (grouped or not), and the search through a ready-made list. Typed text
// only ever runs on the read-only query connection (frame/readonlyquery.h).
#include "frame/readonlyquery.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace hv::forecast {

// True when nothing is left of the text once every blank is removed.
bool isBlankQuery(const QString &text);

// A text counts as a query when it is not blank and its very first six
// characters are "Select" in any letter case.
bool countsAsQuery(const QString &text);

// Why "Run>>" refuses the text (algorithm order: blank, not "Select", a second
// statement); nothing when it may run.
std::optional<QString> runRefusal(const QString &text);

// The group field as it goes into the ordering: in double quotes (inner ones
// doubled) when it holds a blank, else as it is.
QString orderTerm(const QString &groupField);

// The statement that orders the text by the group field first, or nothing when
// the field already stands in the text's ordering list (RefusedSameOrder).
std::optional<QString> groupedStatement(const QString &text, const QString &groupField);

// The grid of a result: the headings, then rows; with a group field, a heading
// row (the group value in bold in its first cell) before each group.
struct QueryGrid {
    QStringList headings;
    QList<QStringList> rows;  // grid rows 1.. (at least one, empty, for an empty result)
    QList<int> headingRows;   // indexes into rows of the group heading rows
    int records = 0;
    bool truncated = false;   // the rows are the first ones of a longer result
    bool cut = false;         // a longer value shows its first ReadOnlyQuery::ValueLimit characters
    QString font;             // the grid's font
};

// groupField: the field's position in the result counted from 0, or -1.
QueryGrid buildGrid(QueryResult result, int groupField, const QString &queryText);

// "Arial" for a look at the catalogue or the audit table, else the legacy font.
QString gridFont(const QString &queryText);

// The count label after a run: "<n> record(s).", and when reading stopped at
// the bound, that only those first rows are shown; when a value was cut, that
// long values show their beginning only.
QString recordCountText(int records, bool truncated = false, bool cut = false);

// The ready-made "Salary Status" text; its bracketed aliases in double quotes on
// PostgreSQL, which takes no brackets.
QString salaryStatusText(bool postgres);

// One find of the list search: the row, and the column (0: the row's first cell).
struct SearchHit {
    int row;
    int column;
};

// The finds of text in the rows, in the order the search visits them: a
// row's first cell when it begins with the text, each further cell when it
// holds the text anywhere; letters compared in upper case. None for an empty text.
QList<SearchHit> searchHits(const QList<QStringList> &rows, const QString &text);

} // namespace hv::forecast
