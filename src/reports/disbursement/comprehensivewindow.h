#pragma once
// The window Reports ("Disbursement Reports"): the grid of the comprehensive
// report with its two heading rows, the criteria frame, the search, the Data
// menu with the letters, the release history and the salary profile, and the
// export. What each command does is ComprehensiveReport's and the letters'
// (comprehensive.h, comprehensiveletters.h); the window reads its criteria
// into the logic and shows the grid it gets back.
#include "frame/kit/checklist.h"
#include "reports/common/reportwindow.h"
#include "reports/disbursement/comprehensive.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;

namespace hv::disbursement {

class ComprehensiveWindow : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit ComprehensiveWindow(QWidget *parent = nullptr);

    ComprehensiveReport &logic() { return logic_; }

    // The commands, as the buttons and menu items run them.
    void chooseLocalLevel();  // LstSource chosen or left
    void showReport();        // Show
    // Show's two halves: the boxes read and the report run; its grid shown.
    void loadReport();
    void fillGrid();
    void exportGrid();        // Export to Excel
    void printLetter();       // Comprehensive Letter, the double click
    void printAllLetters();   // Print Letters All
    void showDetails();       // Show Details
    void showSalaryProfile(); // Show Salary Profile
    void selectRow(int row, bool statement);

    // Controls, by their names.
    QPushButton *CmdShow, *CmdExport, *CmdCriteria, *Cmdhide;
    QLineEdit *TxtSearch;
    QGroupBox *Frame1;
    QComboBox *LstSource;
    CheckList *List1, *List2;
    QLabel *LblRid, *LblLevel, *LblNikasa;
    QMenu *dataMenu;
    QAction *mnuLetterPrint, *mnuPrintLetter, *MnuPrintAll, *MnuDetails, *Mnuprofile, *MnuAcNo;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void readCriteria();
    void placeCriteria();
    void showMarks(int row, int unmarked);
    QWidget *frameArea() const;

    ComprehensiveReport logic_;
    bool filling_ = false;
};

} // namespace hv::disbursement
