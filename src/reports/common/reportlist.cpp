/*
 * Builds the lines of a report list and keeps running sums while they are added. Each line the
 * builder makes passes through append(), which pads it to the list's columns and packs its texts
 * into shared blocks, so the columns must be set first. Data cells are read back as whole paisa
 * and feed a group sum and a grand sum, which subtotal and total lines print as they stand.
 * Writing a subtotal clears nothing: a group heading or restartGroup() does that, and must come
 * after it.
 */
#include "reports/common/reportlist.h"

#include "calendar/money.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace hv::reports {

// The lowest byte is red and the third is blue, so 0xFF8000 gives red 0, green 128, blue 255.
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

// Works in two passes: the first shares repeated texts and adds up the room the others need, the
// second copies those into the block. The room must be known beforehand so that one line's copies
// all land in the same block.
void CellBlocks::pack(QStringList &cells)
{
    // Large enough that a block serves dozens of lines, small enough that a
    // cell kept after its list is gone holds little memory.
    constexpr qsizetype BlockChars = 16384;
    // A string made from a literal has no allocation of its own, so it stays as it is, and so does
    // an empty one.
    const auto owned = [](const QString &c) { return !c.isEmpty() && c.data_ptr().isMutable(); };
    if (last_.size() < cells.size())
        last_.resize(cells.size());
    copied_.assign(std::size_t(cells.size()), false);
    qsizetype need = 0;
    int count = 0;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        QString &c = cells[i];
        if (!owned(c))
            continue;
        // The same text as the column's last one (the office's name on each of
        // its staff, a scale's amount) shares that one instead of a copy.
        if (c == last_.at(i)) {
            c = last_.at(i);
            continue;
        }
        // A cell that took over the column's last text still counts as owned, so the second pass
        // goes by this mark instead of testing again.
        copied_[std::size_t(i)] = true;
        // One more for the closing null: texts of 4, 7 and 2 characters need 16.
        need += c.size() + 1;
        ++count;
    }
    if (count == 0)
        return;
    // Replacing block_ only drops this object's reference; the old block lives on while cells
    // point into it. A line needing more than BlockChars gets a block of just its own size.
    if (block_.isNull() || block_.size() - used_ < need) {
        block_ = QString(std::max(need, BlockChars), Qt::Uninitialized);
        used_ = 0;
    }
    QString::DataPointer &block = block_.data_ptr();
    QArrayData *header = block.d_ptr();
    // One reference for each cell that is about to share the block.
    header->ref_.fetchAndAddRelaxed(count);
    char16_t *at = block.data() + used_;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        QString &c = cells[i];
        if (!copied_[std::size_t(i)])
            continue;
        const qsizetype n = c.size();
        std::memcpy(at, c.constData(), std::size_t(n) * sizeof(char16_t));
        at[n] = u'\0'; // every text ends as a QString's own does
        // This constructor takes over a reference without adding one, so the number added to the
        // header must equal the number of cells built here; with fewer, the block would be freed
        // while still in use.
        c = QString(QString::DataPointer(block.d_ptr(), at, n));
        last_[i] = c;
        at += n + 1;
    }
    used_ += need;
}

QString money(double amount)
{
    return FormatMoney(amount);
}

namespace {

// The cells the lists write themselves ("-1234.50", "0.00", a blank), read
// without a copy: an optional sign, digits and at most two decimals, blanks
// around. Up to 15 digits such a text is the amount itself, so its paisa are
// exact; anything else is left to the long way (nullopt).
std::optional<qint64> plainPaisa(QStringView text)
{
    const auto blank = [](QChar c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
    qsizetype i = 0, n = text.size();
    while (i < n && blank(text[i]))
        ++i;
    while (n > i && blank(text[n - 1]))
        --n;
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    qint64 value = 0;
    int digits = 0, decimals = -1;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9') {
            // Fifteen digits, even scaled by 100, stay below 10^17 and so within qint64.
            if (++digits > 15 || decimals >= 2)
                return std::nullopt;
            value = value * 10 + (c - u'0');
            if (decimals >= 0)
                ++decimals;
        } else if (c == u'.' && decimals < 0) {
            decimals = 0;
        } else {
            return std::nullopt;
        }
    }
    // Blank text is 0, while a lone minus or point goes the long way.
    if (digits == 0)
        return decimals < 0 && !negative && i == n ? std::optional<qint64>(0) : std::nullopt;
    // Scales to paisa: "12.5" arrives as 125 with one decimal and becomes 1250, "12" becomes 1200.
    for (int d = std::max(decimals, 0); d < 2; ++d)
        value *= 10;
    return negative ? -value : value;
}

} // namespace

qint64 paisaOf(const QString &cell)
{
    if (const std::optional<qint64> paisa = plainPaisa(cell))
        return *paisa;
    // Grouped amounts end up here, since the quick reading stops at a comma: "1,234.50" goes to
    // Val as "1234.50".
    QString text = cell.trimmed();
    text.remove(QLatin1Char(','));
    return Money::of(Val(text)).paisa();
}

// Sums are stored by column number, not by position in the list: columns 2 and 5 take six slots,
// of which two are used.
ColumnSums::ColumnSums(QList<int> columns) : columns_(std::move(columns))
{
    int width = 0;
    for (int c : std::as_const(columns_))
        width = std::max(width, c + 1);
    paisa_.assign(std::size_t(width), 0);
}

void ColumnSums::add(const QStringList &cells)
{
    for (int c : std::as_const(columns_))
        if (c >= 0 && c < cells.size())
            add(c, paisaOf(cells.at(c)));
}

void ColumnSums::add(const ColumnSums &other)
{
    for (int c : std::as_const(columns_))
        if (c >= 0)
            paisa_[std::size_t(c)] += other.paisa(c);
}

void ColumnSums::clear()
{
    std::fill(paisa_.begin(), paisa_.end(), 0);
}

// With run 1 and own holding 5 for column 2, a list of four columns gives 1, 1, 5, 1.
QList<int> runs(const ReportList &list, int run, const QMap<int, int> &own)
{
    QList<int> out;
    for (int c = 0; c < list.columnCount(); ++c)
        out << own.value(c, run);
    return out;
}

// Members initialise in the order of their declaration, so group_ must be declared before grand_:
// it copies the list that grand_ then moves from.
ListBuilder::ListBuilder(ReportList &list, QList<int> sumColumns)
    : list_(list), group_(sumColumns), grand_(std::move(sumColumns))
{
}

QStringList ListBuilder::blankCells() const
{
    return QStringList(list_.columnCount(), Blank);
}

// The reference returned is good only until the next line is added, as the list may then move its
// storage.
ReportLine &ListBuilder::append(ReportLine line)
{
    while (line.cells.size() < list_.columnCount())
        line.cells << Blank;
    blocks_.pack(line.cells);
    list_.lines.append(std::move(line));
    return list_.lines.last();
}

ReportLine &ListBuilder::addData(QStringList cells, qint64 key, bool ticked)
{
    // Each cell read once for both sums (they sum the same columns).
    for (int c : grand_.columns()) {
        if (c < 0 || c >= cells.size())
            continue;
        const qint64 paisa = paisaOf(cells.at(c));
        group_.add(c, paisa);
        grand_.add(c, paisa);
    }
    ++data_;
    ReportLine l;
    l.kind = LineKind::Data;
    // Moved only now, after the sums have read the cells.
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

// Each call remembers its key, so ask once per row: keys A, A, B answer true, false, true. The
// keyed_ flag makes the first call true even for an empty key.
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
    // Written after the labels, so in a summed column the sum replaces a label.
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

// Lengths 0 and 5 leave the first column blank and put five signs in the second; columns beyond
// the given lengths stay blank too.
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
