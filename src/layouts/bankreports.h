#pragma once
// The bank papers: the office-wise credit lists (BankReportsNew, BankReportsTax),
// the covering letter (BankReports), the staff-wise credit list
// (BankReportsNewInd) and the deposit letter with its schedule (PFReports for
// the provident fund, LaganiKosh for the other kinds). All portrait.
#include "layouts/layout.h"

namespace hv::layouts {

// Fields Code, Name, BCode, AcNo, Amount, Remarks, SN. Labels LblDate, LblBank,
// LblRatio, LblInwords (report footer).
report::Layout BankReportsNew();
// Fields Code, Name, BCode, AcNo, Amount, TDS, Total, SN; labels as BankReportsNew.
report::Layout BankReportsTax();
// One field, Code, one line of the letter each. Labels LblDate, LblType, LblBank,
// LblLetter, LblCheque.
report::Layout BankReports();
// Fields SN, Name, AcNo, Amount, Remarks. Labels LblDate, LblBank, LblInwords.
report::Layout BankReportsNewInd();
// Fields Fld1 to Fld8. Labels LblOffice, LblAddress, LblSchoolCode, LblBank,
// LblMonth, LblDate, LblAmount, LblInword, LblPerson, LblPhone, LblEmail,
// LblLetter; LaganiKosh also LblHeading, LblSubject, LblColumn.
report::Layout PFReports();
report::Layout LaganiKosh();

} // namespace hv::layouts
