#pragma once
// The window TStatement ("Teacher Salary Statement"): the staff member's name
// typed with its list of matching names (and the hidden lists of their TID and
// SID kept in step), the office of the chosen person, "With School", Show,
// Preview on RptStatement and the list export, over statement.h.
#include "reports/common/reportwindow.h"
#include "reports/staff/statement.h"

class QAction;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace hv {
class TypeAheadBox;
}

namespace hv::staffreports {

inline const QString StatementAction = QStringLiteral("TStatement");

class StatementWindow : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit StatementWindow(QWidget *parent = nullptr);

    void showStatement(); // &Show
    void preview();       // &Preview
    void exportList();    // Export to Excel
    // The TID of the LstCode entry selected; 0 when none.
    int chosenTid() const;

    QLineEdit *TxtName, *TxtSchool;
    QListWidget *LstName, *LstCode, *LstSID;
    QCheckBox *ChSchool;
    QPushButton *CmdShow, *CmdPreview;
    QAction *MnuExport;
    TypeAheadBox *nameBox;

private:
    void fillNames(const QString &typed);
    void follow(int row);

    QList<StaffName> names_;
    // The person of the last Show, as the printed statement describes them.
    StatementPerson person_;
    QString personName_;
};

void openStatement(QWidget *parent);

} // namespace hv::staffreports
