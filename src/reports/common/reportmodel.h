#pragma once
// A report list as an item model: row r is line r, one column per list
// column. The views ask only for the cells they paint, so showing a list of
// tens of thousands of lines costs what one screen of them costs.
#include "reports/common/reportlist.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QHash>
#include <QVariant>

#include <memory>

namespace hv::reports {

struct ListLooks;

class ReportModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ReportModel(QObject *parent = nullptr);
    ~ReportModel() override;

    // Shows list: ticks in column 0 when tickBoxes. A bold line's cell starts
    // from baseFont in the legacy-font columns (a font with nothing set: the
    // view's own font).
    void show(ReportList list, bool tickBoxes, const QFont &baseFont = QFont());
    const ReportList &list() const { return list_; }
    bool tickBoxes() const { return tickBoxes_; }

    // One cell's text, as shown from now on.
    void setCellText(int line, int column, const QString &text);
    // A look of one cell set after the list (a search's mark); it comes before the line's own.
    void setCellLook(int line, int column, int role, const QVariant &value);
    // Every look set by setCellLook goes.
    void clearCellLooks();
    // Every cell shows in its column's font, not bold, in black, until the
    // next show; the looks of the lines and of setCellLook go.
    void setLooksPlain();

    QString text(int line, int column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    // A tick set or cleared through the view; list() already holds it.
    void lineTicked(int line, bool ticked);

private:
    ReportList list_;
    bool tickBoxes_ = false;
    bool plain_ = false;
    std::unique_ptr<ListLooks> looks_;
    QHash<quint64, QHash<int, QVariant>> cellLooks_;
};

} // namespace hv::reports
