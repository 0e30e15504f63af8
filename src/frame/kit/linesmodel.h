#pragma once
// Lines of text as an item model for a list view: row r shows line r, under
// the columns' captions. The view asks only for the cells it paints, so a
// list of thousands of lines shows in the time one screen of them takes.
#include "frame/kit/listcolumns.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

class QTreeView;

namespace hv {

class LinesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit LinesModel(const QList<ListColumn> &columns, QObject *parent = nullptr);

    // Shows these lines in place of the last.
    void show(QList<QStringList> lines);
    const QList<QStringList> &lines() const { return lines_; }
    // Cells of the column from now on aligned so (left and centred down otherwise).
    void setAlignment(int column, Qt::Alignment alignment);
    // The columns' widths on a view showing this model.
    void setWidthsOn(QTreeView *view) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<ListColumn> columns_;
    QList<int> alignments_;
    QList<QStringList> lines_;
};

} // namespace hv
