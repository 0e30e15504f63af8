#pragma once
// A made-up district, the same for the same seed on every machine and engine:
// local levels, local bodies, banks, post levels, offices and their staff,
// written into a fiscal-year database that has the schema and no rows.
//
//   hv::district::DistrictPlan plan;            // 1,000 offices, 12,000 staff
//   plan.offices = 50; plan.staff = 400;        // or a small one for a test
//   const hv::district::District d = hv::district::generateDistrict(db, plan);
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QtGlobal>

namespace hv::district {

struct DistrictPlan {
    quint64 seed = 2081;
    int localLevels = 12;
    int localBodies = 40;
    int banks = 8;
    int postLevels = 12;
    int offices = 1000;
    int staff = 12000;
    // Shares of the offices, in percent.
    int remotePercent = 15;     // RemoteSchool set
    int checkedPercent = 30;    // review mark set
    int heldPercent = 5;        // Rokka set
    int withoutStaffPercent = 3; // no staff member at all
    int withoutLocalBodyPercent = 10; // VDC 0
    // Home districts of the staff (table District, beside row 0 "not given").
    int districts = 14;
    int withoutDistrictPercent = 10; // DNO 0
    int unmarriedPercent = 20;
    // Service events (PIProfile) of the fiscal year 2081÷82, as a share of the
    // staff, and the share of them already taken into the pay.
    int eventsPercent = 30;
    int acceptedEventsPercent = 40;
};

// What was written. Keys run from 1 without gaps in every table.
struct District {
    DistrictPlan plan;
    QList<int> officesWithoutStaff; // their SIDs, ascending
    int remoteOffices = 0;
    int checkedOffices = 0;
    int heldOffices = 0;
    int events = 0;         // SN 1 to events
    int acceptedEvents = 0; // Edit = 1
};

// The post-level groups, staff statuses, sex and marital codes the generator
// uses, exactly as the staff window offers them.
QStringList postGroups();
QStringList staffStatuses();
QStringList sexCodes();
QStringList maritalCodes();
QStringList eventActions();

// Writes the district in one transaction (all or nothing); throws AppError on a
// database error. The database must have the fiscal-year schema; its register
// and staff tables should be empty (keys start at 1).
District generateDistrict(const QSqlDatabase &db, const DistrictPlan &plan = {});

// A small deterministic random source (SplitMix64): the same numbers for the
// same seed everywhere, unlike the standard library's distributions.
class Random {
public:
    explicit Random(quint64 seed) : state_(seed) {}
    quint64 next();
    // A whole number in [low, high].
    int between(int low, int high);
    // True in percent cases out of 100.
    bool chance(int percent);
    template <class List>
    const auto &pick(const List &list) { return list.at(between(0, int(list.size()) - 1)); }

private:
    quint64 state_;
};

} // namespace hv::district
