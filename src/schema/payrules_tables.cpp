// Tables of the pay rules: post levels, allowance headings, global rates, the new and
// old salary scales and the income-tax slabs.
#include "schema/columns_p.h"

namespace hv::schema {

using namespace col;

namespace {

// The new scale (SalarySheet) and the old one (SalarySheet1) share their columns.
Table scaleTable(const QString &name)
{
    // The order of these calls is the column order of a newly created table. In an older table a
    // missing column is added at the end instead, so SQL on the scales should name its columns and
    // not rely on their position.
    std::vector<Column> c{key(QStringLiteral("SN")), integer(QStringLiteral("LID")),
                          real(QStringLiteral("Salary")), real(QStringLiteral("Grade")),
                          real(QStringLiteral("PF")), real(QStringLiteral("Ins"))};
    appendAmounts(c, QStringLiteral("A"), 1, 8);
    c.push_back(real(QStringLiteral("Festival")));
    c.push_back(real(QStringLiteral("Limits")));
    c.push_back(real(QStringLiteral("HMValue")));
    c.push_back(real(QStringLiteral("Poshak")));
    c.push_back(integer(QStringLiteral("UID")));
    return {name, std::move(c), {QStringLiteral("SN")}};
}

} // namespace

std::vector<Table> payrulesTables()
{
    std::vector<Table> t;

    t.push_back({QStringLiteral("TLevel"),
                 {key(QStringLiteral("SN")), text(QStringLiteral("Name")),
                  text(QStringLiteral("Level")), flag(QStringLiteral("AutoC")),
                  flag(QStringLiteral("Darbandi")), real(QStringLiteral("rAll")),
                  real(QStringLiteral("ForLocal")), integer(QStringLiteral("uid"))},
                 {QStringLiteral("SN")}});

    t.push_back({QStringLiteral("Allowance"),
                 {key(QStringLiteral("SN")), text(QStringLiteral("Name")),
                  text(QStringLiteral("Status"))},
                 {QStringLiteral("SN")}});

    // With no primary key, the database itself does not keep this table to one row.
    t.push_back({QStringLiteral("OtherSetting"),
                 {real(QStringLiteral("Grade")), text(QStringLiteral("Gtype")),
                  real(QStringLiteral("PF")), text(QStringLiteral("PFType")),
                  real(QStringLiteral("Ins")), text(QStringLiteral("InsType")),
                  real(QStringLiteral("Raise")), text(QStringLiteral("RaiseType"))},
                 {}});

    // Both scales come from one function, so a column added there reaches the two tables together
    // and they stay alike.
    t.push_back(scaleTable(QStringLiteral("SalarySheet")));
    t.push_back(scaleTable(QStringLiteral("SalarySheet1")));

    std::vector<Column> tax{key(QStringLiteral("SN"))};
    // QStringLiteral takes only a literal, so names held in a loop variable go through fromLatin1.
    // SN is already in place, and the rates and limits follow it in list order.
    for (const char *c : {"SST", "TDS1", "TDS2", "TDS3", "SSTLimitS", "TDS1LimitS", "TDS2LimitS",
                          "TDS3LimitS", "SSTLimitC", "TDS1LimitC", "TDS2LimitC", "TDS3LimitC"})
        tax.push_back(real(QString::fromLatin1(c)));
    t.push_back({QStringLiteral("TaxRate"), std::move(tax), {QStringLiteral("SN")}});

    return t;
}

} // namespace hv::schema
