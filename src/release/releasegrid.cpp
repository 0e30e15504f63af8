/*
 * Answers a view's questions about cells and headers straight from the draft it refers to, keeping
 * only its fonts. The draft must therefore outlive the model. A change in the draft reaches the
 * view only through the notifiers at the end: a reset when rows were replaced, a data change when
 * just contents or looks did.
 */
#include "release/releasegrid.h"

#include "frame/kit/windowparts.h"

#include <QColor>

namespace hv::release {

QColor gridColour(unsigned bgr)
{
    // Red sits in the lowest byte: 8438015 is 0x80C0FF, so red 255, green 192, blue 128.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

ReleaseGridModel::ReleaseGridModel(ReleaseDraft &draft, QObject *parent)
    : QAbstractTableModel(parent), draft_(draft), cellFont_(legacyFont())
{
    boldFont_ = cellFont_;
    boldFont_.setBold(true);
    struckFont_ = cellFont_;
    struckFont_.setStrikeOut(true);
    headerFont_ = boldFont_;
}

int ReleaseGridModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells of a table have no children.
    return parent.isValid() ? 0 : draft_.rowCount();
}

int ReleaseGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : draft_.columnCount();
}

QVariant ReleaseGridModel::data(const QModelIndex &index, int role) const
{
    // Checked before rows().at(), which needs a row in range.
    if (!index.isValid() || !draft_.isOfficeRow(index.row()))
        return {};
    const int r = index.row(), c = index.column();
    const ReleaseDraft::Row &row = draft_.rows().at(r);
    switch (role) {
    case Qt::DisplayRole: {
        QString text = draft_.cellText(r, c);
        if (c == ReleaseDraft::SerialColumn && r == draft_.markedRow())
            text += QChar(RowMark);
        return text;
    }
    case Qt::FontRole:
        if (c == ReleaseDraft::OfficeColumn) {
            // Bold is set on a copy, so a locked office that is also a search hit shows both
            // struck through and bold.
            QFont f = row.locked ? struckFont_ : cellFont_;
            f.setBold(row.boldName);
            return f;
        }
        if (c == ReleaseDraft::AccountColumn && row.boldAccount)
            return boldFont_;
        return cellFont_;
    case Qt::ForegroundRole:
        if (c == ReleaseDraft::OfficeColumn && row.locked)
            return gridColour(LockedColour);
        return {};
    case Qt::BackgroundRole:
        switch (draft_.back(r, c)) {
        case ReleaseDraft::Back::Released:
            return gridColour(ReleasedColour);
        case ReleaseDraft::Back::Repainted:
            return gridColour(RepaintColour);
        case ReleaseDraft::Back::Plain:
            return {};
        }
        return {};
    case Qt::TextAlignmentRole:
        if (draft_.isHeadingColumn(c))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant ReleaseGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return draft_.headerText(section);
    case Qt::FontRole:
        return headerFont_;
    case Qt::TextAlignmentRole:
        return int(draft_.isHeadingColumn(section) ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter));
    default:
        return {};
    }
}

void ReleaseGridModel::reload()
{
    // Nothing happens between the two calls because the draft has already changed; the reset makes
    // views drop their old indexes and ask again.
    beginResetModel();
    endResetModel();
}

void ReleaseGridModel::cellsChanged()
{
    // Without rows the last index would be row -1, which is invalid.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void ReleaseGridModel::rowChanged(int row)
{
    // Row -1, which setCurrent returns when no row lost the mark, is ignored here.
    if (draft_.isOfficeRow(row))
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

} // namespace hv::release
