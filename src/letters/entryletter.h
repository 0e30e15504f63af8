#pragma once
// The release letter of one release row, printed from the release entry
// window ("Print Letter" of its grid's pop-up): the scratch table Temp is
// emptied and filled in one transaction, one line per heading under which the
// row releases an amount, then shown through RptLetters.
#include "layouts/recordset.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

class QWidget;

namespace hv::letters {

struct EntryLetter {
    report::RecordSet records; // the heading lines of Temp, in line order
    QString letterText;        // LblLetters: the release's letter text
    QString amountCaption;     // lblNikasa: the row's instalment and " lgsf;f"
};

// A bank code as printed: every character 150 becomes character 247.
QString printedBankCode(QString code);

// Fills Temp for the release row (Master.SN) and reads its lines back. Nothing
// after "Record not found." (critical icon) when no row has that number, its
// office, local level or letter text is missing, or it releases no amount.
std::optional<EntryLetter> makeEntryLetter(const QSqlDatabase &main, const QSqlDatabase &scratch, int releaseRow);

// "Print Letter": nothing for row 0; "Select Nikasa from the list." while the
// instalment box is empty; else the letter in the report preview.
bool printEntryLetter(int releaseRow, const QString &instalmentBox, QWidget *parent);

} // namespace hv::letters
