// Work tables that the letters and reports fill in the fiscal-year database.
#include "schema/columns_p.h"

namespace hv::schema {

using namespace col;

std::vector<Table> reportTables()
{
    std::vector<Table> t;

    // Two-per-page release letters: one row per page, the left office then the right.
    // The accounts are School.AcNo as typed, of any length the office holds (an
    // older year's varchar(20) is widened at start).
    std::vector<Column> c{integer(QStringLiteral("SN")), integer(QStringLiteral("SID")),
                          text(QStringLiteral("Name"), 100), text(QStringLiteral("AcNo"))};
    appendAmounts(c, QStringLiteral("F"), 1, 10);
    c.push_back(real(QStringLiteral("Total")));
    c.push_back(real(QStringLiteral("Adv")));
    c.push_back(real(QStringLiteral("GTotal")));
    c.push_back(integer(QStringLiteral("SID1")));
    c.push_back(text(QStringLiteral("Name1"), 100));
    c.push_back(text(QStringLiteral("AcNo1")));
    appendAmounts(c, QStringLiteral("S"), 1, 10);
    c.push_back(real(QStringLiteral("Total1")));
    c.push_back(real(QStringLiteral("Adv1")));
    c.push_back(real(QStringLiteral("GTotal1")));
    t.push_back({QStringLiteral("NikasaDetails"), std::move(c), {}});

    return t;
}

} // namespace hv::schema
