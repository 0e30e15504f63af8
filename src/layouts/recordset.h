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
    int rowCount() const { return rowCount_; }
    bool isEmpty() const { return rowCount_ == 0; }

    // Index of a field by name, letter case ignored; -1 when there is none.
    int fieldIndex(const QString &name) const;

    // Appends a record; missing values are empty, extra ones are dropped.
    void append(QVariantList values);
    void append(std::initializer_list<QVariant> values) { append(QVariantList(values)); }
    // Appends a record whose every field is empty text.
    void appendEmpty();

    // A value; an invalid QVariant outside the set.
    QVariant value(int row, int field) const { return at(row, field); }
    QVariant value(int row, const QString &field) const { return value(row, fieldIndex(field)); }
    // The same without a copy.
    const QVariant &at(int row, int field) const;
    QVariantList row(int r) const;

private:
    QStringList fields_;
    // Row after row in one block: a pass over many records reads memory in order.
    QVariantList values_;
    int rowCount_ = 0;
};

} // namespace hv::report
