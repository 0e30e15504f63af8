/*
 * Stores records as one flat list of values, so rowCount_ times the field count must always equal
 * its size.
 */
#include "layouts/recordset.h"

namespace hv::report {

int RecordSet::fieldIndex(const QString &name) const
{
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void RecordSet::append(QVariantList values)
{
    // Padding or cutting to the field count keeps later rows from shifting.
    values.resize(fields_.size());
    for (QVariant &v : values)
        if (!v.isValid())
            v = QString();
    values_.append(std::move(values));
    ++rowCount_;
}

void RecordSet::appendEmpty()
{
    append(QVariantList{});
}

const QVariant &RecordSet::at(int row, int field) const
{
    static const QVariant none;
    if (row < 0 || row >= rowCount_ || field < 0 || field >= fields_.size())
        return none;
    // With three fields, row 2, field 1 is value 2 * 3 + 1 = 7.
    return values_.at(qsizetype(row) * fields_.size() + field);
}

QVariantList RecordSet::row(int r) const
{
    const qsizetype width = fields_.size();
    return values_.mid(qsizetype(r) * width, width);
}

} // namespace hv::report
