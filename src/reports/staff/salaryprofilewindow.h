#pragma once
// The window SalaryProfile ("Teacher Salary Profile"): the dates, the release
// box, the office's account, Show, the grid with the marker of the selected
// row, the name search, Preview on ProfileSheet and the grid export, over the
// profile of salaryprofile.h. The office is the one held in the working
// context at each Show.
#include "reports/common/reportwindow.h"
#include "reports/staff/salaryprofile.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace hv::staffreports {

inline const QString SalaryProfileAction = QStringLiteral("SalaryProfile");

class SalaryProfileWindow : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit SalaryProfileWindow(QWidget *parent = nullptr);

    void showProfile(bool busy = true); // &Show; Enter in the search box without the hourglass
    void preview();                     // &Preview
    void exportGrid();                  // Export to Ms Excel
    // The release chosen in the release box; 0 for "<All>" or none.
    int releaseNumber() const;
    int office() const { return sid_; }

    QLineEdit *TxtDate1, *TxtDate2, *TxtSearch, *Txtname;
    QComboBox *TxtTrID;
    QLabel *LblBankAc;
    QPushButton *CmdShow, *CmdPreview;
    QAction *MnuExport;

private:
    // The office's name, account label and release list, as at load.
    void loadOffice(int sid);
    void markRow(int row, int previous);

    int sid_ = 0;
};

// Opens the window, or brings the open one forward.
void openSalaryProfile(QWidget *parent);

} // namespace hv::staffreports
