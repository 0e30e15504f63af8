#include "reports/common/reportwindow.h"

#include "frame/context.h"
#include "frame/kit/inputhelpers.h"
#include "frame/kit/prompts.h"
#include "frame/kit/windowparts.h"
#include "reports/common/reportgrid.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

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

QTreeWidgetItem *itemOf(const ReportList &list, int index, bool tickBoxes)
{
    const ReportLine &line = list.lines.at(index);
    auto *item = new QTreeWidgetItem(line.cells);
    item->setData(0, Qt::UserRole, index);
    for (int c = 0; c < list.columnCount(); ++c) {
        item->setTextAlignment(c, alignmentOf(list.columns.at(c).align));
        if (line.bold || list.columns.at(c).plainFont) {
            QFont f = list.columns.at(c).plainFont ? QApplication::font() : item->font(c);
            f.setBold(line.bold);
            item->setFont(c, f);
        }
        if (line.colour.isValid())
            item->setForeground(c, line.colour);
        if (const auto bg = line.background.constFind(c); bg != line.background.cend())
            item->setBackground(c, *bg);
    }
    if (tickBoxes) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, line.ticked ? Qt::Checked : Qt::Unchecked);
    }
    return item;
}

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
    QList<QTreeWidgetItem *> items;
    items.reserve(list.lines.size());
    for (int i = 0; i < list.lines.size(); ++i)
        items << itemOf(list, i, tickBoxes);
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
    for (int r = 0; r < list.lines.size(); ++r) {
        const ReportLine &line = list.lines.at(r);
        for (int c = 0; c < list.columnCount() && c < line.cells.size(); ++c) {
            auto *cell = new QTableWidgetItem(line.cells.at(c));
            cell->setTextAlignment(alignmentOf(list.columns.at(c).align));
            if (line.bold || list.columns.at(c).plainFont) {
                QFont f = list.columns.at(c).plainFont ? QApplication::font() : grid->font();
                f.setBold(line.bold);
                cell->setFont(f);
            }
            if (line.colour.isValid())
                cell->setForeground(line.colour);
            if (const auto bg = line.background.constFind(c); bg != line.background.cend())
                cell->setBackground(*bg);
            cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
            grid->setItem(r, c, cell);
        }
    }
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
