#pragma once
// The pay summary panel (FrmSalary) of the staff window, free of widgets: what
// the serving staff of one office cost for four months, split into sanctioned,
// relief and remote-allowance lines, and the monthly pay items of one person.
// One statement per summary.
#include "staff/stafflist.h"

namespace hv::staff {

struct PaySummary {
    // The office block: counts, and four months of each line.
    int sanctionedCount = 0;
    int reliefCount = 0;
    int remoteCount = 0;
    int totalCount = 0;
    double sanctionedAmount = 0;
    double reliefAmount = 0;
    double remoteAmount = 0;
    double totalAmount = 0;

    // The personal block; all 0 when the person is not among the office's rows.
    bool personFound = false;
    double scale = 0;
    double grade = 0;
    double pf = 0;
    double ins = 0;
    double hmValue = 0;
    double allowance = 0;
    double remote = 0;
    double monthly = 0;
    double quarterly = 0;
};

// The remote allowance of a post at an office: rAll when the office is remote
// (its ForLocal percent of it for a local person); 0 otherwise.
double remoteAllowance(bool remoteOffice, double rAll, double forLocal, bool local);

// GetRA: the same read from TLevel and School.
double GetRA(int post, int sid, bool local);

// LoadSalaryInfo: the serving staff (not retired, not stopped) of the office on
// posts of the option's classes, and the person tid among them.
PaySummary LoadSalaryInfo(int sid, int tid, ClassOption option);

// The class caption at the panel's top right: the option and ">> ".
QString summaryClassCaption(ClassOption option);

} // namespace hv::staff
