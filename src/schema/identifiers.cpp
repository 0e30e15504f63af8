#include "schema/table.h"

#include <QSet>

namespace hv {

namespace {

// Every word either engine reserves or treats as a keyword, in lower case:
// PostgreSQL's reserved words (including those that may only be a function or
// type name) and its column-name keywords, SQLite's keywords, and a few words the
// old program used as names that other servers reserve. Quoting a word that does
// not need it is harmless, since the quoted form is the lower-case one.
const QSet<QString> &reservedWords()
{
    static const QSet<QString> words = [] {
        const char *const list[] = {
            // PostgreSQL reserved
            "all", "analyse", "analyze", "and", "any", "array", "as", "asc", "asymmetric",
            "both", "case", "cast", "check", "collate", "column", "constraint", "create",
            "current_catalog", "current_date", "current_role", "current_time",
            "current_timestamp", "current_user", "default", "deferrable", "desc",
            "distinct", "do", "else", "end", "except", "false", "fetch", "for", "foreign",
            "from", "grant", "group", "having", "in", "initially", "intersect", "into",
            "lateral", "leading", "limit", "localtime", "localtimestamp", "not", "null",
            "offset", "on", "only", "or", "order", "placing", "primary", "references",
            "returning", "select", "session_user", "some", "symmetric", "system_user",
            "table", "then", "to", "trailing", "true", "union", "unique", "user", "using",
            "variadic", "when", "where", "window", "with",
            // PostgreSQL reserved, may be a function or type name
            "authorization", "binary", "collation", "concurrently", "cross",
            "current_schema", "freeze", "full", "ilike", "inner", "is", "isnull", "join",
            "left", "like", "natural", "notnull", "outer", "overlaps", "right", "similar",
            "tablesample", "verbose",
            // PostgreSQL column-name keywords
            "between", "bigint", "bit", "boolean", "char", "character", "coalesce", "dec",
            "decimal", "exists", "extract", "float", "greatest", "grouping", "inout", "int",
            "integer", "interval", "json_array", "json_arrayagg", "json_object",
            "json_objectagg", "least", "national", "nchar", "none", "normalize", "nullif",
            "numeric", "out", "overlay", "position", "precision", "real", "row", "setof",
            "smallint", "substring", "time", "timestamp", "treat", "trim", "values",
            "varchar", "xmlattributes", "xmlconcat", "xmlelement", "xmlexists",
            "xmlforest", "xmlnamespaces", "xmlparse", "xmlpi", "xmlroot", "xmlserialize",
            "xmltable",
            // SQLite keywords
            "abort", "action", "add", "after", "alter", "always", "attach", "autoincrement",
            "before", "begin", "by", "cascade", "commit", "conflict", "current", "database",
            "deferred", "delete", "detach", "drop", "each", "escape", "exclude",
            "exclusive", "explain", "fail", "filter", "first", "following", "generated",
            "glob", "groups", "if", "ignore", "immediate", "index", "indexed", "insert",
            "instead", "key", "last", "match", "materialized", "no", "nothing", "nulls",
            "of", "others", "over", "partition", "plan", "pragma", "preceding", "query",
            "raise", "range", "recursive", "regexp", "reindex", "release", "rename",
            "replace", "restrict", "rollback", "rows", "savepoint", "set", "temp",
            "temporary", "ties", "transaction", "trigger", "unbounded", "update", "vacuum",
            "view", "virtual", "without",
            // reserved by other SQL servers, and names this data model uses
            "class", "date", "level", "password", "session", "zone", "value", "percent",
            "top", "file", "open", "close", "backup", "identity", "public", "schema",
        };
        QSet<QString> s;
        for (const char *w : list)
            s.insert(QString::fromLatin1(w));
        return s;
    }();
    return words;
}

bool isPlainIdentifier(const QString &s)
{
    if (s.isEmpty())
        return false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
        const bool digit = c >= u'0' && c <= u'9';
        if (!(letter || (digit && i > 0)))
            return false;
    }
    return true;
}

} // namespace

QString qi(const QString &identifier)
{
    const QString lower = identifier.toLower();
    if (isPlainIdentifier(identifier) && !reservedWords().contains(lower))
        return identifier;
    QString quoted = lower;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

} // namespace hv
