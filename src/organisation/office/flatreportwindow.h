#pragma once
// The printed office list window (form FlatReport, "Office Records"): filters by
// local level, bank, level and name, the list, its export and the preview of
// the grouped printout. What it does is flatreport.h's.
#include "organisation/office/flatreport.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;

namespace hv::office {

class FlatReportWindow : public QWidget {
    Q_OBJECT
public:
    explicit FlatReportWindow(QWidget *parent = nullptr);

    // The filters as they stand: the ids from the hidden labels (empty counts
    // as 0), the level box's text and the search text.
    FlatReportFilter filter() const;

    // LoadData with the current filters ("&Show" and every change of the search).
    void loadList();
    void exportList();
    void preview();

private:
    QLineEdit *txtSource_ = nullptr, *txtBank_ = nullptr, *txtSearch_ = nullptr;
    QListWidget *lstSource_ = nullptr, *lstBank_ = nullptr;
    QComboBox *lstLevel_ = nullptr;
    QTreeWidget *listView_ = nullptr;
    QLabel *lblCount_ = nullptr, *lblRID_ = nullptr, *lblBid_ = nullptr;
    QList<FlatReportRow> rows_;
};

} // namespace hv::office
