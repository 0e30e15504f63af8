/*
 * Builds the letter of one release row and hands it to the report preview. printEntryLetter checks
 * its input, then makeEntryLetter joins the row with its office, local level and letter text,
 * writes a line to the scratch table Temp for each heading with a positive amount, and reads those
 * lines back as the record set. Temp keeps nothing between runs: it is emptied and refilled in one
 * transaction before the read. The two captions travel beside the records in EntryLetter and are
 * put on the layout last.
 */
#include "letters/entryletter.h"

#include "calendar/amountwords.h"
#include "calendar/legacy_strings.h"
#include "calendar/money.h"
#include "frame/connections.h"
#include "frame/kit/prompts.h"
#include "frame/lookups.h"
#include "frame/sql.h"
#include "layouts/rptletters.h"
#include "letters/texts.h"
#include "release/queries.h"
#include "reports/common/reportpreview.h"
#include "schema/table.h"

#include <QSqlQuery>

namespace hv::letters {

namespace {

// Character 150 and 247 of the legacy code page.
constexpr char16_t Code150 = u'\u2013';
constexpr char16_t Code247 = u'\u00F7';

} // namespace

// The code is taken by value, so the replacement changes only this copy and the caller's string
// stays as it was. "12–34" comes back as "12÷34".
QString printedBankCode(QString code)
{
    return code.replace(QChar(Code150), QChar(Code247));
}

// The main database is only read and the scratch database is written. The row is fetched before
// the transaction opens, and Temp is emptied even when no row was found.
std::optional<EntryLetter> makeEntryLetter(const QSqlDatabase &main, const QSqlDatabase &scratch, int releaseRow)
{
    const QList<release::Heading> headings = release::loadHeadings(main);
    QList<int> ids;
    for (const release::Heading &h : headings)
        ids << h.id;
    // The trailing comma is part of the column list, so that without headings the SELECT still
    // reads correctly from l.Remarks straight to m.Total.
    const QString money = ids.isEmpty() ? QString() : release::headingColumns(ids, QStringLiteral("m")) + QStringLiteral(", ");
    // An office without a bank keeps its row through the left join; the inner joins drop the row
    // when their partner is missing. Columns 0 to 7 are fixed and the amounts start at column 8.
    const auto row = firstRow(
        main,
        QStringLiteral("SELECT m.SN, m.SID, m.tDate, r.Name, r.Address, s.Name, s.Address, l.Remarks, %1m.Total, "
                       "m.ChNo, m.ChDate, b.Name, s.AcNo, s.BCode, m.Status FROM Master m "
                       "INNER JOIN School s ON s.SID = m.SID INNER JOIN RCentre r ON r.RID = s.RID "
                       "INNER JOIN Letters l ON l.LID = m.LID LEFT JOIN Bank b ON b.BID = s.BID WHERE m.SN = ?")
            .arg(money),
        releaseRow);

    EntryLetter letter;
    letter.records = report::RecordSet(layouts::rptLetterFields());
    inTransaction(scratch, [&] {
        exec(scratch, QStringLiteral("DELETE FROM Temp"));
        const QString insert = QStringLiteral("INSERT INTO Temp (SN, LetterNo, LetterCount, Sid, %1, RCentre, RAddress, "
                                              "School, Address, Bank, Exp, Total, Remarks, Inwords) "
                                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                                   .arg(qi(QStringLiteral("Date")));
        if (row) {
            const QSqlRecord &r = *row;
            const int n = int(ids.size());
            // With 3 headings the amounts are columns 8 to 10, Total is 11, ChNo 12, ChDate 13,
            // and Status comes last at 17.
            const int after = 8 + n; // Total, ChNo, ChDate, bank, AcNo, BCode, Status follow the amounts
            const QString chNo = textOr(r.value(after + 1));
            const QString chDate = textOr(r.value(after + 2));
            // An empty ChDate and the empty-date value both count as not dispatched; the letter
            // then carries the release row's own date.
            const bool dispatched = !chDate.isEmpty() && chDate != legacy::kEmptyDate;
            const QString bankName = textOr(r.value(after + 3));
            const QString bank = (bankName.isEmpty() ? NoneMarker : bankName) + BankAccountPart
                                 + textOr(r.value(after + 4)) + BankCodePart
                                 + printedBankCode(textOr(r.value(after + 5))) + BankLineEnd;
            // The words spell the row's stored Total, and each line of the letter repeats them.
            const QString words = AmountInWords(doubleOr(r.value(8 + n))) + WordsEnd;
            int line = 0;
            for (int k = 0; k < n; ++k) {
                const double amount = RoundPaisa(doubleOr(r.value(8 + k)));
                if (amount <= 0)
                    continue;
                // Bound by position: these 14 values must keep the order of the column list in
                // insert.
                const QVariantList v{++line,
                                     chNo,
                                     LetterCountNone,
                                     intOr(r.value(1)),
                                     dispatched ? chDate : textOr(r.value(2)),
                                     AddresseePrefix + textOr(r.value(3)) + LocalLevelSuffix,
                                     textOr(r.value(4)),
                                     AddresseePrefix + textOr(r.value(5)),
                                     textOr(r.value(6)),
                                     bank,
                                     headings.at(k).name,
                                     amount,
                                     headings.at(k).remark,
                                     words};
                exec(scratch, insert, v);
            }
            letter.letterText = line > 0 ? textOr(r.value(7)) : QString();
            letter.amountCaption = textOr(r.value(after + 6)) + ReleaseColumnSuffix;
        }
        // The closing row.
        exec(scratch, QStringLiteral("INSERT INTO Temp (SN, Total) VALUES (0, 0)"));
    });
    // The layout reads the lines back from the scratch table; the closing row stays out.
    QStringList cols;
    for (const QString &f : layouts::rptLetterFields())
        cols << qi(f);
    // The columns follow the order of rptLetterFields, so value i of a line lands in field i of
    // the record.
    QSqlQuery lines = exec(scratch, QStringLiteral("SELECT %1 FROM Temp WHERE SN > 0 ORDER BY SN")
                                        .arg(cols.join(QStringLiteral(", "))));
    while (lines.next()) {
        QVariantList v;
        for (int i = 0; i < cols.size(); ++i)
            v << lines.value(i);
        letter.records.append(std::move(v));
    }
    if (letter.records.isEmpty()) {
        showCritical(reports::RecordNotFound);
        return std::nullopt;
    }
    return letter;
}

bool printEntryLetter(int releaseRow, const QString &instalmentBox, QWidget *parent)
{
    if (releaseRow == 0)
        return false;
    if (instalmentBox.isEmpty()) {
        showInfo(SelectRelease);
        return false;
    }
    std::optional<EntryLetter> letter = makeEntryLetter(mainDb(), scratchDb(), releaseRow);
    if (!letter)
        return false;
    report::Layout layout = layouts::RptLetters();
    layout.setCaption(QStringLiteral("LblLetters"), letter->letterText);
    layout.setCaption(QStringLiteral("lblNikasa"), letter->amountCaption);
    // Layout and records are moved out here, so letter must not be read after this call.
    return reports::previewReport(std::move(layout), std::move(letter->records), parent);
}

} // namespace hv::letters
