#pragma once
// What the generator's parts share: the prepared insert and the made-up texts.
#include "district/district.h"

#include "calendar/bscalendar.h"
#include "calendar/error.h"
#include "frame/sql.h"
#include "schema/table.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

namespace hv::district {

// One prepared statement, bound and run row by row (one round trip a row on PostgreSQL).
class Prepared {
public:
    Prepared(const QSqlDatabase &db, const QString &sql) : statement_(db, sql) {}

    void run(const QVariantList &values) { statement_.exec(values); }

private:
    Statement statement_;
};

inline QString insertSql(const QString &table, const QStringList &columns)
{
    QStringList cols, marks;
    for (const QString &c : columns) {
        cols << qi(c);
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(qi(table), cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

// One prepared insert of the named columns.
class Insert : public Prepared {
public:
    Insert(const QSqlDatabase &db, const QString &table, const QStringList &columns)
        : Prepared(db, insertSql(table, columns))
    {
    }
    void row(const QVariantList &values) { run(values); }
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
