#pragma once
// The in-memory record set a report layout is bound to: named fields and rows
// of values, filled by the window that shows the report.
//
//   hv::report::RecordSet rs({"SN", "Name", "Amount"});
//   rs.append({1, "Ram Bahadur", 1500.0});
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>

namespace hv::report {

class RecordSet {
public:
    RecordSet() = default;
    explicit RecordSet(QStringList fields) : fields_(std::move(fields)) {}

    const QStringList &fields() const { return fields_; }
    int fieldCount() const { return int(fields_.size()); }
    int rowCount() const { return int(rows_.size()); }
    bool isEmpty() const { return rows_.isEmpty(); }

    // Index of a field by name, letter case ignored; -1 when there is none.
    int fieldIndex(const QString &name) const;

    // Appends a record; missing values are empty, extra ones are dropped.
    void append(QVariantList values);
    void append(std::initializer_list<QVariant> values) { append(QVariantList(values)); }
    // Appends a record whose every field is empty text.
    void appendEmpty();

    // A value; an invalid QVariant outside the set.
    QVariant value(int row, int field) const;
    QVariant value(int row, const QString &field) const { return value(row, fieldIndex(field)); }
    const QVariantList &row(int r) const { return rows_.at(r); }

private:
    QStringList fields_;
    QList<QVariantList> rows_;
};

} // namespace hv::report
