#include "reports/common/reportwindow.h"

#include "frame/context.h"
#include "frame/kit/inputhelpers.h"
#include "frame/kit/prompts.h"
#include "frame/kit/windowparts.h"
#include "reports/common/reportgrid.h"

#include <QApplication>
#include <QBrush>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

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

// What the cells of a list show besides their text, worked out once per list
// rather than kept in every cell: each column's alignment and fonts, each
// line's bold, colour and cell backgrounds. A look set on a cell later (a
// search's mark, a new text) is the cell's own and comes first.
struct ListLooks {
    struct Column {
        QVariant align;
        QVariant font;     // plain lines; invalid: the view's own
        QVariant boldFont; // bold lines
    };
    struct Line {
        bool bold = false;
        QVariant colour; // the line's pen, invalid: the view's own
        QMap<int, QColor> background;
    };
    QList<Column> columns;
    QList<Line> lines;

    // baseFont: what a bold line's cell starts from in a column of the list's own font.
    ListLooks(const ReportList &list, const QFont &baseFont)
    {
        columns.reserve(list.columnCount());
        for (const ReportColumn &col : list.columns) {
            Column c;
            c.align = int(alignmentOf(col.align));
            QFont bold = col.plainFont ? QApplication::font() : baseFont;
            bold.setBold(true);
            c.boldFont = bold;
            if (col.plainFont) {
                QFont plain = QApplication::font();
                plain.setBold(false);
                c.font = plain;
            }
            columns << c;
        }
        lines.reserve(list.lines.size());
        for (const ReportLine &line : list.lines)
            lines << Line{line.bold, line.colour.isValid() ? QVariant(QBrush(line.colour)) : QVariant(),
                          line.background};
    }

    QVariant look(int line, int column, int role) const
    {
        if (column < 0 || column >= columns.size() || line < 0 || line >= lines.size())
            return {};
        const Line &l = lines.at(line);
        switch (role) {
        case Qt::TextAlignmentRole:
            return columns.at(column).align;
        case Qt::FontRole:
            return l.bold ? columns.at(column).boldFont : columns.at(column).font;
        case Qt::ForegroundRole:
            return l.colour;
        case Qt::BackgroundRole:
            if (const auto bg = l.background.constFind(column); bg != l.background.cend())
                return QBrush(*bg);
            return {};
        default:
            return {};
        }
    }
};

// A list line in the list view: its cells shared with the list, its looks with the other lines.
class ListItem final : public QTreeWidgetItem {
public:
    ListItem(const QStringList &cells, int line, std::shared_ptr<const ListLooks> looks)
        : QTreeWidgetItem(UserType), cells_(cells), looks_(std::move(looks)), line_(line)
    {
    }

    QVariant data(int column, int role) const override
    {
        QVariant own = QTreeWidgetItem::data(column, role);
        if (own.isValid())
            return own;
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return column >= 0 && column < cells_.size() ? QVariant(cells_.at(column)) : QVariant();
        case Qt::UserRole:
            return column == 0 ? QVariant(line_) : QVariant();
        default:
            return looks_->look(line_, column, role);
        }
    }

private:
    QStringList cells_;
    std::shared_ptr<const ListLooks> looks_;
    int line_;
};

// A cell of the grid, the same way.
class GridItem final : public QTableWidgetItem {
public:
    GridItem(const QString &text, int line, int column, const std::shared_ptr<const ListLooks> &looks)
        : QTableWidgetItem(UserType), text_(text), looks_(looks), line_(line), column_(column)
    {
        setFlags(flags() & ~Qt::ItemIsEditable);
    }

    QVariant data(int role) const override
    {
        QVariant own = QTableWidgetItem::data(role);
        if (own.isValid())
            return own;
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return text_;
        return looks_->look(line_, column_, role);
    }

private:
    QString text_;
    std::shared_ptr<const ListLooks> looks_;
    int line_;
    int column_;
};

} // namespace

void showReportList(QTreeWidget *view, const ReportList &list, bool tickBoxes)
{
    view->clear();
    view->setColumnCount(list.columnCount());
    view->setHeaderLabels(list.captions());
    for (int c = 0; c < list.columnCount(); ++c) {
        const ReportColumn &col = list.columns.at(c);
        view->setColumnHidden(c, col.hidden);
        if (!col.hidden)
            view->setColumnWidth(c, twipsToPixels(col.twips));
        view->headerItem()->setTextAlignment(c, alignmentOf(col.align));
    }
    const auto looks = std::make_shared<const ListLooks>(list, QFont());
    QList<QTreeWidgetItem *> items;
    items.reserve(list.lines.size());
    for (int i = 0; i < list.lines.size(); ++i) {
        auto *item = new ListItem(list.lines.at(i).cells, i, looks);
        if (tickBoxes) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, list.lines.at(i).ticked ? Qt::Checked : Qt::Unchecked);
        }
        items << item;
    }
    view->addTopLevelItems(items);
}

void showReportGrid(QTableWidget *grid, const ReportList &list)
{
    grid->clear();
    grid->setColumnCount(list.columnCount());
    grid->setRowCount(int(list.lines.size()));
    grid->setHorizontalHeaderLabels(list.captions());
    for (int c = 0; c < list.columnCount(); ++c) {
        const ReportColumn &col = list.columns.at(c);
        grid->setColumnHidden(c, col.hidden);
        if (!col.hidden)
            grid->setColumnWidth(c, twipsToPixels(col.twips));
    }
    const auto looks = std::make_shared<const ListLooks>(list, grid->font());
    QAbstractItemModel *model = grid->model();
    {
        // The views hear of the whole fill once, not of every cell.
        const QSignalBlocker quiet(model);
        for (int r = 0; r < list.lines.size(); ++r) {
            const ReportLine &line = list.lines.at(r);
            for (int c = 0; c < list.columnCount() && c < line.cells.size(); ++c)
                grid->setItem(r, c, new GridItem(line.cells.at(c), r, c, looks));
        }
    }
    if (model->rowCount() > 0 && model->columnCount() > 0)
        emit model->dataChanged(model->index(0, 0), model->index(model->rowCount() - 1, model->columnCount() - 1));
}

int lineOf(const QTreeWidgetItem *item)
{
    if (!item)
        return -1;
    bool ok = false;
    const int line = item->data(0, Qt::UserRole).toInt(&ok);
    return ok ? line : -1;
}

ReportWindow::ReportWindow(const QString &objectName, const QString &caption, QWidget *parent) : QWidget(parent)
{
    setObjectName(objectName);
    setWindowTitle(caption);

    menuBar_ = new QMenuBar(this);
    list_ = makeReportList(this, QStringLiteral("ListView1"), LastColumn::AsSet);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    count_ = new QLabel(recordCount(0), this);
    count_->setObjectName(QStringLiteral("Lblcount"));
    count_->setText(QStringLiteral("0 Record(s)"));

    body_ = new QVBoxLayout(this);
    body_->setMenuBar(menuBar_);
    body_->addWidget(list_, 1);
    band_ = new QHBoxLayout;
    body_->addLayout(band_);

    FormKeys::of(this);

    connect(list_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        const int line = lineOf(item);
        if (line >= 0)
            emit lineClicked(line);
    });
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        const int line = lineOf(item);
        if (line >= 0)
            emit lineDoubleClicked(line);
    });
    connect(list_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item, int column) {
        const int line = lineOf(item);
        if (filling_ || column != 0 || line < 0 || line >= shown_.lines.size())
            return;
        const bool ticked = item->checkState(0) == Qt::Checked;
        if (shown_.lines[line].ticked == ticked)
            return;
        shown_.lines[line].ticked = ticked;
        emit lineTicked(line, ticked);
    });
    connect(list_, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        emit lineMenuRequested(lineOf(list_->itemAt(pos)), list_->viewport()->mapToGlobal(pos));
    });
}

FormKeys *ReportWindow::keys() const
{
    return FormKeys::of(const_cast<ReportWindow *>(this));
}

QPushButton *ReportWindow::addButton(const QString &caption, const QString &objectName)
{
    auto *b = new QPushButton(caption, this);
    b->setObjectName(objectName);
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

bool ReportWindow::run(const std::function<void()> &body, bool busy)
{
    if (!busy)
        return guarded(body);
    BusyPointer hourglass;
    return guarded(body);
}

bool ReportWindow::runFill(const std::function<void()> &body)
{
    return run(
        [&] {
            try {
                body();
            } catch (const PartialList &partial) {
                if (grid_ && !grid_->isHidden())
                    showGrid(partial.list);
                else
                    showList(partial.list, false);
                throw AppError(partial);
            }
        },
        true);
}

void ReportWindow::showList(ReportList list, bool tickBoxes)
{
    shown_ = std::move(list);
    filling_ = true;
    showReportList(list_, shown_, tickBoxes);
    filling_ = false;
    count_->setText(recordCount(shown_.dataCount()));
}

ReportGrid *ReportWindow::grid()
{
    if (!grid_) {
        grid_ = new ReportGrid(this);
        grid_->setObjectName(QStringLiteral("MSHFlexGrid1"));
        // The list's layout item comes back to us; the list itself stays a child.
        delete body_->replaceWidget(list_, grid_);
        body_->setStretchFactor(grid_, 1);
        list_->hide();
    }
    return grid_;
}

void ReportWindow::showGrid(ReportList list)
{
    shown_ = std::move(list);
    grid()->showList(shown_);
    count_->setText(recordCount(shown_.dataCount()));
}

void ReportWindow::setCellText(int line, int column, const QString &text)
{
    if (line < 0 || line >= shown_.lines.size() || column < 0 || column >= shown_.lines.at(line).cells.size())
        return;
    shown_.lines[line].cells[column] = text;
    if (grid_)
        grid_->setCellText(line, column, text);
    if (QTreeWidgetItem *item = list_->topLevelItem(line)) {
        filling_ = true;
        item->setText(column, text);
        filling_ = false;
    }
}

void ReportWindow::closeEvent(QCloseEvent *event)
{
    restoreConnectPanel(this);
    QWidget::closeEvent(event);
}

void openReportWindow(ReportWindow *window, QWidget *parent)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (QMdiArea *area = mdiAreaOf(parent)) {
        QMdiSubWindow *sub = area->addSubWindow(window);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        const QSize room = area->viewport()->size();
        sub->resize(room.width() > 0 ? room : window->sizeHint());
        sub->move(0, 0);
        sub->show();
        area->setActiveSubWindow(sub);
    } else {
        window->setParent(parent, Qt::Window);
        window->resize(1000, 640);
        window->show();
    }
    window->activateWindow();
}

bool bringForward(const QString &objectName, QWidget *parent)
{
    QMdiArea *area = nullptr;
    for (QWidget *w = parent; w && !area; w = w->parentWidget())
        area = mdiAreaOf(w);
    if (!area)
        return false;
    for (QMdiSubWindow *sub : area->subWindowList()) {
        auto *open = qobject_cast<ReportWindow *>(sub->widget());
        if (open && open->objectName() == objectName) {
            if (sub->isMinimized())
                sub->showNormal();
            area->setActiveSubWindow(sub);
            return true;
        }
    }
    return false;
}

void openReportWindowOnce(const QString &objectName, QWidget *parent, const std::function<ReportWindow *()> &make)
{
    if (!bringForward(objectName, parent))
        openReportWindow(make(), parent);
}

void openMaximised(const QString &objectName, QWidget *parent, const std::function<ReportWindow *()> &make)
{
    openReportWindowOnce(objectName, parent, make);
    for (QWidget *w = parent; w; w = w->parentWidget())
        if (QMdiArea *area = mdiAreaOf(w)) {
            if (QMdiSubWindow *sub = area->activeSubWindow();
                sub && sub->widget() && sub->widget()->objectName() == objectName)
                sub->showMaximized();
            break;
        }
}

} // namespace hv::reports
