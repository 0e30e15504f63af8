/*
 * Reads and replaces the single row of tax figures and holds the texts of the window's boxes. The
 * TaxFigure order ties everything together: column names, array indexes, bound values and boxes
 * all follow it. The model's load() turns stored figures into texts, and save() turns texts back
 * into figures, asks, writes and loads again.
 */
#include "payrules/taxslabs.h"

#include "calendar/money.h"
#include "frame/connections.h"
#include "frame/kit/keyfilters.h"
#include "frame/prompter.h"
#include "frame/sql.h"
#include "payrules/payrules.h"

#include <QStringList>
#include <algorithm>

namespace hv::payrules {

namespace {

// Must stay in TaxFigure order: readTaxSlabs() and writeTaxSlabs() match values to columns by
// position alone.
const char *const Columns[TaxFigureCount] = {"SST",       "TDS1",       "TDS2",       "TDS3",
                                             "SSTLimitS", "TDS1LimitS", "TDS2LimitS", "TDS3LimitS",
                                             "SSTLimitC", "TDS1LimitC", "TDS2LimitC", "TDS3LimitC"};

QString columnList()
{
    QStringList c;
    for (const char *name : Columns)
        c << QString::fromLatin1(name);
    return c.join(QStringLiteral(", "));
}

} // namespace

QString taxColumn(int figure)
{
    return figure >= 0 && figure < TaxFigureCount ? QString::fromLatin1(Columns[figure]) : QString();
}

std::optional<TaxSlabs> readTaxSlabs()
{
    // Should the table hold several rows, the one with the lowest SN counts.
    const auto r = firstRow(mainDb(), QStringLiteral("SELECT %1 FROM TaxRate ORDER BY SN LIMIT 1").arg(columnList()));
    if (!r)
        return std::nullopt;
    TaxSlabs t{};
    for (int i = 0; i < TaxFigureCount; ++i)
        t[size_t(i)] = doubleOr(r->value(i));
    return t;
}

void writeTaxSlabs(const TaxSlabs &t)
{
    const QSqlDatabase db = mainDb();
    inTransaction(db, [&] {
        exec(db, QStringLiteral("DELETE FROM TaxRate"));
        // SN comes first, then the twelve figures, which makes the thirteen placeholders of the
        // INSERT.
        QVariantList v{1};
        for (double x : t)
            v << x;
        exec(db, QStringLiteral("INSERT INTO TaxRate (SN, %1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                     .arg(columnList()),
             v);
    });
}

const std::array<QString, TaxFigureCount> &TaxSlabModel::initialTexts()
{
    static const std::array<QString, TaxFigureCount> texts = {
        QStringLiteral("1"),      QStringLiteral("10"),     QStringLiteral("20"),     QStringLiteral("30"),
        QStringLiteral("400000"), QStringLiteral("100000"), QStringLiteral("200000"), QStringLiteral("200000"),
        QStringLiteral("450000"), QStringLiteral("100000"), QStringLiteral("200000"), QStringLiteral("200000")};
    return texts;
}

void TaxSlabModel::load()
{
    // The boxes change only once every figure could be shown.
    whole_.run([&] {
        // An empty table gives zeros, so the boxes then show 0.00 and not the initial texts.
        const TaxSlabs t = readTaxSlabs().value_or(TaxSlabs{});
        std::array<QString, TaxFigureCount> read;
        for (int i = 0; i < TaxFigureCount; ++i)
            read[size_t(i)] = FormatMoney(t[size_t(i)]);
        boxes = read;
    });
}

// Expects a figure from 0 to 11. Figure 6 gives row 6 % 4 = 2 and column 6 / 4 = 1, hence "TDS2
// Limit (Single)".
QString taxFigureName(int figure)
{
    static const char *const rows[] = {"SST", "TDS1", "TDS2", "TDS3"};
    static const char *const columns[] = {"Tax Rate %", "Limit (Single)", "Limit (Couple)"};
    return QString::fromLatin1(rows[figure % 4]) + u' ' + QString::fromLatin1(columns[std::min(figure / 4, 2)]);
}

void TaxSlabModel::leave(int figure)
{
    if (figure >= 0 && figure < TaxFigureCount)
        boxes[size_t(figure)] = amountBoxText(boxes[size_t(figure)]);
}

// All twelve texts are checked before the question is asked, so a refused figure leaves the table
// and the typing untouched. After No, the reload replaces the typed texts with the stored figures.
void TaxSlabModel::save()
{
    whole_.require();
    TaxSlabs t{};
    for (int i = 0; i < TaxFigureCount; ++i) {
        // Too long a number is refused by its name; a box with no number keeps counting 0.
        if (!amountFits(boxes[size_t(i)]))
            throw InputRefused(amountRefusal(taxFigureName(i)));
        t[size_t(i)] = amountBoxValue(boxes[size_t(i)]);
    }
    if (prompter().ask(AskUpdateTax, true))
        writeTaxSlabs(t);
    load();
}

} // namespace hv::payrules
