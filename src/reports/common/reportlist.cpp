#include "reports/common/reportlist.h"

#include "calendar/money.h"

#include <cmath>

namespace hv::reports {

QColor colourValue(int bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

QStringList ReportList::captions() const
{
    QStringList out;
    out.reserve(columns.size());
    for (const ReportColumn &c : columns)
        out << c.caption;
    return out;
}

QList<QStringList> ReportList::rows() const
{
    QList<QStringList> out;
    out.reserve(lines.size());
    for (const ReportLine &l : lines)
        out << l.cells;
    return out;
}

int ReportList::count(LineKind kind) const
{
    int n = 0;
    for (const ReportLine &l : lines)
        n += l.kind == kind ? 1 : 0;
    return n;
}

QList<qint64> ReportList::tickedKeys() const
{
    QList<qint64> out;
    for (const ReportLine &l : lines)
        if (l.kind == LineKind::Data && l.ticked)
            out << l.key;
    return out;
}

QString money(double amount)
{
    return FormatMoney(amount);
}

qint64 paisaOf(const QString &cell)
{
    QString text = cell.trimmed();
    text.remove(QLatin1Char(','));
    return Money::of(Val(text)).paisa();
}

ColumnSums::ColumnSums(QList<int> columns) : columns_(std::move(columns))
{
}

void ColumnSums::add(const QStringList &cells)
{
    for (int c : std::as_const(columns_))
        if (c < cells.size())
            paisa_[c] += paisaOf(cells.at(c));
}

void ColumnSums::add(const ColumnSums &other)
{
    for (int c : std::as_const(columns_))
        paisa_[c] += other.paisa(c);
}

void ColumnSums::clear()
{
    paisa_.clear();
}

QList<int> runs(const ReportList &list, int run, const QMap<int, int> &own)
{
    QList<int> out;
    for (int c = 0; c < list.columnCount(); ++c)
        out << own.value(c, run);
    return out;
}

ListBuilder::ListBuilder(ReportList &list, QList<int> sumColumns)
    : list_(list), group_(sumColumns), grand_(std::move(sumColumns))
{
}

QStringList ListBuilder::blankCells() const
{
    return QStringList(list_.columnCount(), Blank);
}

ReportLine &ListBuilder::append(ReportLine line)
{
    while (line.cells.size() < list_.columnCount())
        line.cells << Blank;
    list_.lines.append(std::move(line));
    return list_.lines.last();
}

ReportLine &ListBuilder::addData(QStringList cells, qint64 key, bool ticked)
{
    group_.add(cells);
    grand_.add(cells);
    ++data_;
    ReportLine l;
    l.kind = LineKind::Data;
    l.cells = std::move(cells);
    l.key = key;
    l.ticked = ticked;
    return append(std::move(l));
}

ReportLine &ListBuilder::addGroupHeading(const QMap<int, QString> &cells, QColor colour, bool blankBefore)
{
    if (blankBefore)
        addBlank();
    restartGroup();
    ReportLine l;
    l.kind = LineKind::GroupHeading;
    l.cells = blankCells();
    for (auto it = cells.begin(); it != cells.end(); ++it)
        if (it.key() < l.cells.size())
            l.cells[it.key()] = it.value();
    l.bold = true;
    l.colour = colour;
    return append(std::move(l));
}

void ListBuilder::restartGroup()
{
    serial_ = 0;
    group_.clear();
}

bool ListBuilder::groupChanges(const QString &key)
{
    const bool changed = !keyed_ || key != lastKey_;
    keyed_ = true;
    lastKey_ = key;
    return changed;
}

ReportLine &ListBuilder::sumLine(LineKind kind, const ColumnSums &sums, const QMap<int, QString> &labels)
{
    ReportLine l;
    l.kind = kind;
    l.cells = blankCells();
    for (auto it = labels.begin(); it != labels.end(); ++it)
        if (it.key() < l.cells.size())
            l.cells[it.key()] = it.value();
    for (int c : sums.columns())
        if (c < l.cells.size())
            l.cells[c] = sums.text(c);
    l.bold = true;
    return append(std::move(l));
}

ReportLine &ListBuilder::addSubtotal(const QMap<int, QString> &labels)
{
    return sumLine(LineKind::Subtotal, group_, labels);
}

ReportLine &ListBuilder::addTotal(const QMap<int, QString> &labels)
{
    return sumLine(LineKind::Total, grand_, labels);
}

ReportLine &ListBuilder::addSeparator(const QList<int> &lengths)
{
    ReportLine l;
    l.kind = LineKind::Separator;
    for (int c = 0; c < list_.columnCount(); ++c) {
        const int n = c < lengths.size() ? lengths.at(c) : 0;
        const bool hidden = list_.columns.at(c).hidden;
        l.cells << ((hidden || n <= 0) ? Blank : QString(n, QLatin1Char('=')));
    }
    return append(std::move(l));
}

ReportLine &ListBuilder::addBlank()
{
    ReportLine l;
    l.kind = LineKind::Blank;
    l.cells = QStringList(list_.columnCount(), QString());
    return append(std::move(l));
}

} // namespace hv::reports
