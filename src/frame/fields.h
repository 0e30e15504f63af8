#pragma once
// The known (table, column) pairs that the generic look-ups, the reference
// checks and the key generator take. A Field is made only at compile time from
// literals (its constructor is consteval and checks the names), so no text a user
// typed can ever become a table or column name. Add new pairs here.
#include "schema/table.h"

#include <QString>

namespace hv {

namespace detail {
consteval bool isIdentifier(const char *s)
{
    if (!s || !*s)
        return false;
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    if (!letter(*s))
        return false;
    for (const char *p = s; *p; ++p)
        if (!letter(*p) && !(*p >= '0' && *p <= '9'))
            return false;
    return true;
}
} // namespace detail

struct Field {
    const char *table;
    const char *column;
    // Compared without regard to letter case by the duplicate check (user names).
    bool noCase = false;

    consteval Field(const char *t, const char *c, bool nocase = false) : table(t), column(c), noCase(nocase)
    {
        if (!detail::isIdentifier(t) || !detail::isIdentifier(c))
            throw "a Field names a table and a column with plain identifiers";
    }

    QString tableName() const { return QString::fromLatin1(table); }
    QString columnName() const { return QString::fromLatin1(column); }
    // As written in SQL (reserved words quoted by qi()).
    QString tableSql() const { return qi(tableName()); }
    QString columnSql() const { return qi(columnName()); }
    bool sameTable(const Field &o) const { return tableName() == o.tableName(); }
};

namespace fld {
namespace School {
inline constexpr Field SID{"School", "SID"}, RID{"School", "RID"}, BID{"School", "BID"}, VDC{"School", "VDC"},
    Level{"School", "Level"}, Name{"School", "Name"}, Address{"School", "Address"}, AcNo{"School", "AcNo"},
    BCode{"School", "BCode"}, SchoolCode{"School", "SchoolCode"}, RemoteSchool{"School", "RemoteSchool"},
    Rokka{"School", "Rokka"}, Checked{"School", "Checked"}, Class{"School", "Class"};
}
namespace RCentre {
inline constexpr Field RID{"RCentre", "RID"}, Name{"RCentre", "Name"}, Address{"RCentre", "Address"};
}
namespace VDC {
inline constexpr Field SN{"VDC", "SN"}, Name{"VDC", "Name"};
}
namespace Bank {
inline constexpr Field BID{"Bank", "BID"}, Name{"Bank", "Name"}, AcNo{"Bank", "AcNo"};
}
namespace Subjects {
inline constexpr Field SN{"Subjects", "SN"}, SName{"Subjects", "SName"};
}
namespace Letters {
inline constexpr Field LID{"Letters", "LID"}, Remarks{"Letters", "Remarks"};
}
namespace BLetters {
inline constexpr Field LID{"BLetters", "LID"}, Remarks{"BLetters", "Remarks"};
}
namespace TLevel {
inline constexpr Field SN{"TLevel", "SN"}, Name{"TLevel", "Name"}, Level{"TLevel", "Level"}, AutoC{"TLevel", "AutoC"};
}
namespace Allowance {
inline constexpr Field SN{"Allowance", "SN"}, Name{"Allowance", "Name"};
}
namespace TeacherInfo {
inline constexpr Field TID{"TeacherInfo", "TID"}, SID{"TeacherInfo", "SID"}, BID{"TeacherInfo", "BID"},
    Level{"TeacherInfo", "Level"}, Name{"TeacherInfo", "Name"}, Photo{"TeacherInfo", "Photo"};
}
namespace Master {
inline constexpr Field SN{"Master", "SN"}, SID{"Master", "SID"}, LID{"Master", "LID"}, TranID{"Master", "TranID"};
}
namespace Remarks {
inline constexpr Field RemID{"Remarks", "RemID"}, Expenses{"Remarks", "Expenses"};
}
namespace SalaryProfile {
inline constexpr Field SN{"SalaryProfile", "SN"};
}
namespace BalBikash_Centre {
inline constexpr Field SID{"BalBikash_Centre", "SID"}, VDC{"BalBikash_Centre", "VDC"};
}
namespace SalarySheet {
inline constexpr Field SN{"SalarySheet", "SN"};
}
namespace SalarySheet1 {
inline constexpr Field SN{"SalarySheet1", "SN"};
}
namespace BalBikash_Teacher {
inline constexpr Field TID{"BalBikash_Teacher", "TID"};
}
namespace UserProfile {
inline constexpr Field UID{"UserProfile", "UID"}, UName{"UserProfile", "UName", true};
}
namespace UserRecord {
inline constexpr Field SN{"UserRecord", "SN"};
}
namespace Settings {
inline constexpr Field CID{"Settings", "CID"}, Logo{"Settings", "Logo"};
}
} // namespace fld

} // namespace hv
