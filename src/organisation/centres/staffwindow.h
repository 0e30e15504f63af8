#pragma once
// The window "Bal Bikash": the staff of the centres, with a copy of their
// centre's values. Opens maximised; the fields are locked at opening and the
// save button deletes, saves or updates by its caption.
#include "organisation/centres/centrewidgets.h"
#include "organisation/centres/stafflogic.h"

namespace hv {

class BalBikashWindow : public CentreEntryWindow {
    Q_OBJECT
public:
    explicit BalBikashWindow(QWidget *parent = nullptr);

    CentreStaffLogic &logic() { return logic_; }

    // LoadValueKendra: the office's centre values into the centre fields;
    // nothing changes when the office has no centre.
    void loadCentre(int sid);
    // "&Export": the list to the clipboard and a new workbook.
    void exportList();

    StaffEntry entry() const;
    void lockFields(bool locked) override;

private:
    const QList<ListColumn> &listColumns() const override;
    QList<QPair<int, QStringList>> listRows(const QString &search, bool heldOnly) const override;
    void rowClicked(QTreeWidgetItem *item) override;
    SaveOutcome saveEntry(const QString &caption) override;
    void setListEnabled(bool on) override;

    CentreStaffLogic logic_;
    QLineEdit *name_ = nullptr;
    QLineEdit *adate_ = nullptr;
    QLineEdit *qualification_ = nullptr;
    QLineEdit *training_ = nullptr;
    QComboBox *sex_ = nullptr;
    QLineEdit *salary_ = nullptr;
    QLabel *tid_ = nullptr;
    QPushButton *export_ = nullptr;
    QPushButton *print_ = nullptr;
};

} // namespace hv
