/*
 * Builds the two halves of a LIKE prefix search, which work only together because both rely on the
 * same escape character.
 */
#include "organisation/office/search.h"

namespace hv::office {

namespace {
constexpr QChar Escape = u'!';
}

QString prefixPattern(const QString &typed)
{
    QString out;
    out.reserve(typed.size() + 4);
    for (const QChar c : typed) {
        // Typed 5%! becomes 5!%!!%, where only the last % is a wildcard; empty text gives %.
        if (c == u'%' || c == u'_' || c == Escape)
            out += Escape;
        out += c;
    }
    out += u'%';
    return out;
}

QString prefixCondition(const QString &columnSql)
{
    return QStringLiteral("lower(%1) LIKE lower(?) ESCAPE '!'").arg(columnSql);
}

} // namespace hv::office
