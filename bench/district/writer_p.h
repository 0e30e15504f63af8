#pragma once
// What the generator's parts share: the bulk insert, the update by key and the made-up texts.
#include "district/district.h"

#include "calendar/bscalendar.h"
#include "calendar/error.h"
#include "frame/sql.h"
#include "frame/sqlparts.h"
#include "schema/table.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

namespace hv::district {

// The rows of one table, written through the bulk insert (COPY on PostgreSQL);
// finish() writes the rest, before anything reads the table.
class Insert {
public:
    Insert(const QSqlDatabase &db, const QString &table, const QStringList &columns) : bulk_(db, table, columns) {}

    void row(const QVariantList &values) { bulk_.add(values); }
    void finish() { bulk_.finish(); }

private:
    BulkInsert bulk_;
};

// Rows of values for one table by key, written a few hundred rows a statement.
class Update {
public:
    Update(const QSqlDatabase &db, const QString &table, const QString &key, const QStringList &columns)
        : db_(db), table_(table), key_(key), columns_(columns)
    {
    }

    // The key first, then one value per column.
    void row(const QVariantList &values) { rows_.append(values); }
    void finish()
    {
        updateByKey(db_, table_, key_, columns_, rows_);
        rows_.clear();
    }

private:
    QSqlDatabase db_;
    QString table_, key_;
    QStringList columns_;
    QList<QVariantList> rows_;
};

inline const QStringList &syllables()
{
    static const QStringList s = {QStringLiteral("/fd"),  QStringLiteral("uf}/L"), QStringLiteral("hg"),
                                  QStringLiteral("sfnL"), QStringLiteral("b'uf{"), QStringLiteral("l;4"),
                                  QStringLiteral("gj"),   QStringLiteral("k|ult"), QStringLiteral("lzv/"),
                                  QStringLiteral("dx]z"), QStringLiteral("ls/0f"), QStringLiteral(";'/h"),
                                  QStringLiteral("rGb|"), QStringLiteral("wd{"),   QStringLiteral("Hof]lt"),
                                  QStringLiteral("ljho"), QStringLiteral("zflGt"), QStringLiteral("pbo")};
    return s;
}

inline QString word(Random &r, int parts)
{
    QString w;
    for (int i = 0; i < parts; ++i)
        w += r.pick(syllables());
    return w;
}

inline QString digits(Random &r, int count)
{
    QString s;
    for (int i = 0; i < count; ++i)
        s += QChar(u'0' + r.between(0, 9));
    return s;
}

inline QString bsDate(Random &r, int fromYear, int toYear)
{
    const int year = r.between(fromYear, toYear);
    const int month = r.between(1, 12);
    return MakeBSDate(year, month, r.between(1, 29));
}

} // namespace hv::district
