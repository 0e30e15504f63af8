#pragma once
// Short builders for the table definitions; private to the schema module.
#include "schema/table.h"

namespace hv::schema::col {

inline Column integer(const QString &name, const QString &def = {})
{
    return Column{name, Type::Int, 0, def, false};
}

inline Column real(const QString &name, const QString &def = {})
{
    return Column{name, Type::Float, 0, def, false};
}

inline Column flag(const QString &name, const QString &def = {})
{
    return Column{name, Type::Bit, 0, def, false};
}

inline Column text(const QString &name, int width = 0, const QString &def = {})
{
    return Column{name, Type::Text, width, def, false};
}

// A Bikram Sambat date text "yyyy÷mm÷dd".
inline Column date(const QString &name, const QString &def = {})
{
    return Column{name, Type::Text, 10, def, false};
}

inline Column blob(const QString &name)
{
    return Column{name, Type::Blob, 0, {}, false};
}

// The integer key column of a table.
inline Column key(const QString &name)
{
    return Column{name, Type::Int, 0, {}, true};
}

// Appends prefix1 .. prefixN as money columns.
inline void appendAmounts(std::vector<Column> &cols, const QString &prefix, int first, int last)
{
    for (int n = first; n <= last; ++n)
        cols.push_back(real(prefix + QString::number(n)));
}

// SQL text literals used as defaults.
inline const QString &emptyDateLiteral()
{
    static const QString s = QStringLiteral("'0000\u00F700\u00F700'");
    return s;
}

inline const QString &emptyYearLiteral()
{
    static const QString s = QStringLiteral("'0000\u00F700'");
    return s;
}

} // namespace hv::schema::col
