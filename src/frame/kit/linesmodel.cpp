/*
 * Serves rows of strings to a Qt view as a flat table. The columns are fixed at construction,
 * where alignments_ gets one entry for each, so both lists share their indexes. Afterwards show()
 * swaps the lines as a whole, and data() looks up single cells when the view asks.
 */
#include "frame/kit/linesmodel.h"

#include <QTreeView>

namespace hv {

LinesModel::LinesModel(const QList<ListColumn> &columns, QObject *parent)
    : QAbstractTableModel(parent), columns_(columns),
      alignments_(columns.size(), int(Qt::AlignLeft | Qt::AlignVCenter))
{
}

void LinesModel::show(QList<QStringList> lines)
{
    // The swap must stay between the two reset calls, which make attached views discard the
    // indexes they hold for the old lines.
    beginResetModel();
    lines_ = std::move(lines);
    endResetModel();
}

void LinesModel::setAlignment(int column, Qt::Alignment alignment)
{
    if (column < 0 || column >= alignments_.size())
        return;
    alignments_[column] = int(alignment);
    // Without lines the last row would be -1 and give an invalid index; the stored alignment is
    // read once lines arrive.
    if (!lines_.isEmpty())
        emit dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::TextAlignmentRole});
}

void LinesModel::setWidthsOn(QTreeView *view) const
{
    // The view needs this model set beforehand, as its header has no sections to resize until
    // then. 1500 twips become 100 pixels.
    for (int c = 0; c < columns_.size(); ++c)
        view->setColumnWidth(c, twipsToPixels(columns_.at(c).twips));
}

int LinesModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells have no children; otherwise a tree view would nest the
    // whole list under each row.
    return parent.isValid() ? 0 : int(lines_.size());
}

int LinesModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant LinesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= lines_.size() || index.column() >= columns_.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // value() gives an empty text for a line with fewer entries than there are columns.
        return lines_.at(index.row()).value(index.column());
    case Qt::TextAlignmentRole:
        return alignments_.at(index.column());
    default:
        return {};
    }
}

QVariant LinesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columns_.size())
        return columns_.at(section).caption;
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace hv
