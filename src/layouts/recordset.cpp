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
    values.resize(fields_.size());
    for (QVariant &v : values)
        if (!v.isValid())
            v = QString();
    rows_.append(std::move(values));
}

void RecordSet::appendEmpty()
{
    append(QVariantList{});
}

QVariant RecordSet::value(int row, int field) const
{
    if (row < 0 || row >= rows_.size() || field < 0 || field >= fields_.size())
        return {};
    return rows_.at(row).at(field);
}

} // namespace hv::report
