#pragma once
// What the staff lists read beyond the register and the pay: the grade
// history of the last re-basing for part of the permanent staff, the previous
// post, the three earlier service dates with their posts, qualifications,
// retirement dates spread over one year and some staff marked retired.
//
//   const District d = generateDistrict(db, plan);
//   const StaffLists s = generateStaffLists(db, d);
#include "district/district.h"

#include <QSqlDatabase>
#include <QString>

namespace hv::district {

struct StaffListsPlan {
    quint64 seed = 2082;
    int year = 2081;              // the retirement dates fall in this year
    int gradeHistoryPercent = 40; // of the permanent staff
    int retiringPercent = 8;      // a retirement date in the year
    int retiredPercent = 3;       // marked retired
    int earlierServicePercent = 70;
};

struct StaffLists {
    StaffListsPlan plan;
    int gradeHistory = 0, retiring = 0, retired = 0;
};

// Adds them to a district that generateDistrict wrote, in one transaction.
StaffLists generateStaffLists(const QSqlDatabase &db, const District &district, const StaffListsPlan &plan = {});

} // namespace hv::district
