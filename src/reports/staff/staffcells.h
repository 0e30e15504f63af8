#pragma once
// How the staff lists write a stored value into a cell.
#include <QString>
#include <QVariant>

namespace hv {
class Row;
}

namespace hv::staffreports {

// A text as stored; Null or empty: a single blank.
QString cellText(const QVariant &v);
// A text as stored; Null or empty: the fallback.
QString cellText(const QVariant &v, const QString &fallback);
// The same for a column of a row being read.
QString cellText(const Row &r, int column, const QString &fallback = QStringLiteral(" "));

} // namespace hv::staffreports
