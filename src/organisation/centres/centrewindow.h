#pragma once
// The window "Bal Bikash Kendra": the centres, one per office. The fields stay
// open while browsing; the save button deletes, saves or updates by its caption.
#include "organisation/centres/centrelogic.h"
#include "organisation/centres/centrewidgets.h"

namespace hv {

class BalBikashKendraWindow : public CentreEntryWindow {
    Q_OBJECT
public:
    explicit BalBikashKendraWindow(QWidget *parent = nullptr);

    CentreLogic &logic() { return logic_; }

    // What the fields show.
    CentreEntry entry() const;
    void lockFields(bool locked) override;

private:
    const QList<ListColumn> &listColumns() const override;
    QList<QPair<int, QStringList>> listRows(const QString &search, bool heldOnly) const override;
    void rowClicked(QTreeWidgetItem *item) override;
    SaveOutcome saveEntry(const QString &caption) override;

    CentreLogic logic_;
};

} // namespace hv
