/*
 * Serves one list to item views cell by cell, so a view reads texts, fonts and colours straight
 * out of the held list. show() replaces the list and the per-column looks together; data() then
 * resolves a cell in layers: a look set for that one cell, the line's own values, the looks of its
 * column. A line number is the model's row throughout, so a new set of lines comes in through a
 * model reset. Texts, ticks and looks change in place, followed by dataChanged for the cells
 * concerned.
 */
#include "reports/common/reportmodel.h"

#include <QApplication>
#include <QBrush>

namespace hv::reports {

namespace {

Qt::Alignment alignmentOf(Align a)
{
    switch (a) {
    case Align::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case Align::Center:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case Align::Left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

quint64 cellKey(int line, int column)
{
    return (quint64(quint32(line)) << 32) | quint32(column);
}

} // namespace

// What the cells show besides their text, worked out once per list rather
// than for every cell: each column's alignment and fonts. Bold, colour and
// backgrounds are read from the line itself.
struct ListLooks {
    struct Column {
        QVariant align;
        QVariant font;     // plain lines; invalid: the view's own
        QVariant boldFont; // bold lines
    };
    QList<Column> columns;

    ListLooks(const ReportList &list, const QFont &baseFont)
    {
        columns.reserve(list.columnCount());
        for (const ReportColumn &col : list.columns) {
            Column c;
            c.align = int(alignmentOf(col.align));
            QFont bold = col.plainFont ? QApplication::font() : baseFont;
            bold.setBold(true);
            c.boldFont = bold;
            // For other columns font stays invalid, which leaves the choice to the view; boldFont
            // is filled for both kinds, because bold needs a whole font to be handed over.
            if (col.plainFont) {
                QFont plain = QApplication::font();
                plain.setBold(false);
                c.font = plain;
            }
            columns << c;
        }
    }
};

ReportModel::ReportModel(QObject *parent) : QAbstractTableModel(parent) {}

ReportModel::~ReportModel() = default;

void ReportModel::show(ReportList list, bool tickBoxes, const QFont &baseFont)
{
    beginResetModel();
    list_ = std::move(list);
    tickBoxes_ = tickBoxes;
    plain_ = false;
    // Built from list_, since the parameter has been moved from. One entry per column is what lets
    // data() index the looks without a check of its own.
    looks_ = std::make_unique<ListLooks>(list_, baseFont);
    cellLooks_.clear();
    endResetModel();
}

void ReportModel::setCellText(int line, int column, const QString &text)
{
    // The column is held against this line's own cell count, so a line with fewer cells than
    // columns isn't lengthened here.
    if (line < 0 || line >= list_.lines.size() || column < 0 || column >= list_.lines.at(line).cells.size())
        return;
    list_.lines[line].cells[column] = text;
    const QModelIndex at = index(line, column);
    emit dataChanged(at, at, {Qt::DisplayRole, Qt::EditRole});
}

void ReportModel::setCellLook(int line, int column, int role, const QVariant &value)
{
    if (line < 0 || line >= rowCount() || column < 0 || column >= columnCount())
        return;
    // Kept by role: a second role joins the first, the same role replaces it. An invalid value is
    // stored too and then hides the line's own look.
    cellLooks_[cellKey(line, column)][role] = value;
    const QModelIndex at = index(line, column);
    emit dataChanged(at, at, {role});
}

void ReportModel::clearCellLooks()
{
    if (cellLooks_.isEmpty())
        return;
    cellLooks_.clear();
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void ReportModel::setLooksPlain()
{
    cellLooks_.clear();
    plain_ = true;
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

QString ReportModel::text(int line, int column) const
{
    if (line < 0 || line >= list_.lines.size())
        return {};
    return list_.lines.at(line).cells.value(column);
}

int ReportModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(list_.lines.size());
}

int ReportModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : list_.columnCount();
}

QVariant ReportModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= list_.lines.size() || index.column() >= list_.columnCount())
        return {};
    const int row = index.row();
    const int column = index.column();
    // The emptiness test spares a key and a lookup per request while no cell has a look of its
    // own. A role not set for the cell falls through to the line.
    if (!cellLooks_.isEmpty()) {
        const auto own = cellLooks_.constFind(cellKey(row, column));
        if (own != cellLooks_.cend()) {
            const auto look = own->constFind(role);
            if (look != own->cend())
                return *look;
        }
    }
    const ReportLine &line = list_.lines.at(row);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return column < line.cells.size() ? QVariant(line.cells.at(column)) : QVariant();
    case Qt::CheckStateRole:
        if (tickBoxes_ && column == 0)
            return line.ticked ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole:
        return looks_->columns.at(column).align;
    case Qt::FontRole:
        if (plain_) {
            // Starts from the bold font, since the other one is unset in legacy-font columns, and
            // turns bold off.
            QFont f = qvariant_cast<QFont>(looks_->columns.at(column).boldFont);
            f.setBold(false);
            return f;
        }
        return line.bold ? looks_->columns.at(column).boldFont : looks_->columns.at(column).font;
    case Qt::ForegroundRole:
        if (plain_)
            return QBrush(Qt::black);
        return line.colour.isValid() ? QVariant(QBrush(line.colour)) : QVariant();
    case Qt::BackgroundRole:
        if (const auto bg = line.background.constFind(column); bg != line.background.cend())
            return QBrush(*bg);
        return {};
    default:
        return {};
    }
}

bool ReportModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::CheckStateRole || !tickBoxes_ || !index.isValid() || index.column() != 0
        || index.row() >= list_.lines.size())
        return false;
    // Qt::Checked is 2, so both 0 and the partial state 1 clear the tick.
    const bool ticked = value.toInt() == Qt::Checked;
    ReportLine &line = list_.lines[index.row()];
    // An unchanged tick counts as done but sends no signal, so lineTicked stands for a real
    // change.
    if (line.ticked == ticked)
        return true;
    // Stored before the signals go out, so a slot that reads list() finds the new state.
    line.ticked = ticked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    emit lineTicked(index.row(), ticked);
    return true;
}

Qt::ItemFlags ReportModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (tickBoxes_ && index.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant ReportModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= list_.columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole:
        return list_.columns.at(section).caption;
    case Qt::TextAlignmentRole:
        return looks_ ? looks_->columns.at(section).align : QVariant();
    default:
        return {};
    }
}

} // namespace hv::reports
