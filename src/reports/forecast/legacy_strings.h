#pragma once
// The fixed texts of the requisition, budget forecast and query reports:
// captions, row labels and messages, stored and compared as these very
// characters (the legacy font's Windows-1252 text decoded: "Ú" is U+00DA,
// "÷" U+00F7). Data codes of other subsystems (staff statuses, level classes)
// are theirs.
#include <QString>
#include <QStringList>

namespace hv::forecast {

inline const QString DatePrefix = QStringLiteral("ldltM ");   // "date: " before a date
inline const QString FYearPrefix = QStringLiteral("cf=j=M "); // before the fiscal-year label
inline const QString SelectAll = QStringLiteral("Select All");

} // namespace hv::forecast
