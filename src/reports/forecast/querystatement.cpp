/*
 * Decides whether a typed text may run, rewrites its ordering for a group field and turns the
 * result into grid rows, with no state kept between calls. runRefusal gives the reason for turning
 * a text down, and groupedStatement puts the group field at the front of the ordering. buildGrid
 * relies on such an ordering, because it opens a group whenever the value differs from that of the
 * record before. searchHits works on any rows of cells, apart from the query path.
 */
#include "reports/forecast/querystatement.h"

#include "reports/forecast/legacy_strings.h"

namespace hv::forecast {

namespace {

QString withoutBlanks(const QString &text)
{
    // Only the plain space goes; tabs and line breaks stay, so a text of one line break does not
    // count as blank.
    QString s = text;
    s.remove(QLatin1Char(' '));
    return s;
}

} // namespace

bool isBlankQuery(const QString &text)
{
    return withoutBlanks(text).isEmpty();
}

bool countsAsQuery(const QString &text)
{
    return !isBlankQuery(text) && text.left(6).compare(QLatin1String("Select"), Qt::CaseInsensitive) == 0;
}

std::optional<QString> runRefusal(const QString &text)
{
    // A blank text would fail countsAsQuery as well, so it is tested first to get its own message.
    if (isBlankQuery(text))
        return texts::TypeSelectStatement;
    if (!countsAsQuery(text) || holdsSecondStatement(text))
        return texts::SelectQueryOnly;
    return std::nullopt;
}

QString orderTerm(const QString &groupField)
{
    if (!groupField.contains(QLatin1Char(' ')))
        return groupField;
    QString quoted = groupField;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

std::optional<QString> groupedStatement(const QString &text, const QString &groupField)
{
    const qsizetype p = text.indexOf(QLatin1String("Order By"), 0, Qt::CaseInsensitive);
    const QString tail = p < 0 ? QString() : text.mid(p);
    // Without blanks, "Order By" is the seven letters cut off here. "Select * From T Order By
    // Name" with the group field Level leaves the list "Name" and ends in "Order by Level,Name".
    const QString list = withoutBlanks(tail).mid(7);
    if (list.contains(groupField, Qt::CaseInsensitive))
        return std::nullopt;
    const QString order = QStringLiteral(" Order by ") + orderTerm(groupField);
    if (p < 0)
        return text + order;
    // An "Order By" with nothing after it must not leave a comma at the end.
    if (list.isEmpty())
        return text.left(p) + order;
    return text.left(p) + order + QLatin1Char(',') + list;
}

QString gridFont(const QString &queryText)
{
    if (queryText.contains(QLatin1String("Information_Schema"), Qt::CaseInsensitive)
        || queryText.contains(QLatin1String("UserRecord"), Qt::CaseInsensitive))
        return QStringLiteral("Arial");
    return texts::LegacyFont;
}

QString recordCountText(int records, bool truncated, bool cut)
{
    QString count = QString::number(records) + QStringLiteral(" record(s).");
    if (truncated)
        count += QStringLiteral(" Only the first %1 rows are shown.").arg(records);
    if (cut)
        count += QStringLiteral(" Values longer than %1 characters show their beginning only.")
                     .arg(ReadOnlyQuery::ValueLimit);
    return count;
}

// Fields Level, Name with rows (A,x), (A,y), (B,z) and groupField 0 give the heading Name, the
// rows A, x, y, B, z, headingRows 0 and 3, and records 3.
QueryGrid buildGrid(QueryResult result, int groupField, const QString &queryText)
{
    QueryGrid g;
    g.font = gridFont(queryText);
    g.records = int(result.rows.size());
    g.truncated = result.truncated;
    g.cut = result.cut;
    const int fields = int(result.fields.size());
    const bool grouped = groupField >= 0 && groupField < fields;
    g.headings = std::move(result.fields);
    if (grouped)
        g.headings.removeAt(groupField);
    const int columns = int(g.headings.size());
    if (!grouped) {
        g.rows = std::move(result.rows);
    } else {
        g.rows.reserve(result.rows.size() * 2);
        QString previous;
        bool first = true;
        for (QStringList &record : result.rows) {
            const QString value = record.value(groupField);
            const QString key = withoutBlanks(value);
            // The flag is needed because previous starts empty, and an empty first value would
            // otherwise get no heading row.
            if (first || key != previous) {
                QStringList heading(columns);
                if (columns > 0)
                    heading[0] = value;
                g.headingRows << int(g.rows.size());
                g.rows << heading;
                previous = key;
                first = false;
            }
            record.removeAt(groupField);
            g.rows << std::move(record);
        }
    }
    // records was taken earlier, so this filler row is not counted.
    if (g.rows.isEmpty())
        g.rows << QStringList(columns);
    return g;
}

QString salaryStatusText(bool postgres)
{
    QString text = texts::SalaryStatusQuery;
    if (postgres) {
        text.replace(QLatin1String("[Monthly Total]"), QLatin1String("\"Monthly Total\""));
        text.replace(QLatin1String("[YearlyTotal]"), QLatin1String("\"YearlyTotal\""));
    }
    return text;
}

QList<SearchHit> searchHits(const QList<QStringList> &rows, const QString &text)
{
    QList<SearchHit> hits;
    if (text.isEmpty())
        return hits;
    const QString wanted = text.toUpper();
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList &cells = rows.at(r);
        // Searching "2" in the cells "12", "A12" finds column 1 only, since the first cell must
        // begin with it.
        if (!cells.isEmpty() && cells.first().toUpper().startsWith(wanted))
            hits.append({r, 0});
        for (int c = 1; c < cells.size(); ++c)
            if (cells.at(c).toUpper().contains(wanted))
                hits.append({r, c});
    }
    return hits;
}

} // namespace hv::forecast
