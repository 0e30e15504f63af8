#pragma once
// The service-event log "Teacher Activities Message" (form MsgShow): the events
// of every staff member over a period. What it does is EventLogLogic's.
#include "staff/eventlog.h"

#include <QWidget>
#include <memory>

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace hv {
class ReportJob;
}

namespace hv::staff {

class EventLogWindow : public QWidget {
    Q_OBJECT
public:
    explicit EventLogWindow(QWidget *parent = nullptr);

    EventLogLogic &logic() { return logic_; }

    // The period of the table into the date boxes (LoadCDate).
    void loadPeriod();
    // Show: the list for the dates and ticks as they stand; its two halves,
    // the log read (false: it failed, and said so) and the list filled.
    void showClicked();
    bool loadList();
    void fillList();
    void rowClicked(QTreeWidgetItem *item);
    void deleteClicked();
    void exportClicked();
    void previewClicked();
    // The filter word of the ticks.
    QString filter() const;

    // MsgReport with the rows as the list shows them.
    std::unique_ptr<ReportJob> makeReport() const;

private:
    void build();
    void refresh();

    EventLogLogic logic_;
    QLineEdit *txtDateFrom_ = nullptr, *txtDateTo_ = nullptr;
    QPushButton *cmdShow_ = nullptr, *cmdPrint_ = nullptr, *cmdExport_ = nullptr;
    QTreeWidget *list_ = nullptr;
    QMenu *dataMenu_ = nullptr;
    QAction *mnuDelete_ = nullptr, *mnuAccepted_ = nullptr, *mnuNotAccepted_ = nullptr;
};

// Opens the log maximised in the frame, its period loaded.
QWidget *openEventLog(QWidget *parent);

} // namespace hv::staff
