#pragma once
// Prefix searches of the office windows. The typed text is a value, never a
// pattern: "%", "_" and the escape character itself match only themselves.
#include <QString>

namespace hv::office {

// The LIKE pattern of "begins with typed".
QString prefixPattern(const QString &typed);

// The condition for one bound prefixPattern(): letter case ignored, as the
// type-ahead lists do.
QString prefixCondition(const QString &columnSql);

} // namespace hv::office
