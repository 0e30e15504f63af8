#pragma once
// The two-per-page release letters of the summary window: "Print Letters"
// (every office of the letters query, at the release percentage) and "Print
// Selected" (the highlighted office on the date of the date box, unscaled).
// Both fill the work table NikasaDetails, one row per page with the left and
// right office, in one transaction, read it back into the 54-field record set
// and show it through NikasaLetters.
#include "layouts/recordset.h"
#include "letters/summary.h"

#include <QSqlDatabase>
#include <optional>

class QWidget;

namespace hv::letters {

enum class LetterRun {
    All,      // "Print Letters"
    Selected, // "Print Selected"
};

struct Letters {
    HeadingSet headings;
    report::RecordSet records; // one record per page
};

// Fills NikasaDetails and builds the letters. Nothing after a message:
// "Heading can't be loaded." and "Record not found." (no heading), the refusal
// of more than 10 headings, or "Record not found." (no office). The work table
// is empty after each of them.
std::optional<Letters> makeLetters(const QSqlDatabase &db, const SummaryBoxes &b, LetterRun run,
                                   int highlightedOffice = 0);

// Shows the letters in the report preview; the bottom margin from TxtLBMargin.
bool printLetters(const QSqlDatabase &db, const SummaryBoxes &b, LetterRun run, int highlightedOffice,
                  QWidget *parent);

} // namespace hv::letters
