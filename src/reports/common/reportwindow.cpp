/*
 * Builds the window around a report list and the ways to open it. One model holds the list for
 * both forms, tree view and grid; showList and showGrid fill it, then bring their view and the
 * count into line. Handlers passed to run go on to guarded, and runFill adds that lines gathered
 * before an error are shown first. openReportWindow puts a window into the frame's MDI area when
 * there is one, and the object name decides whether a report counts as already open there.
 */
#include "reports/common/reportwindow.h"

#include "frame/context.h"
#include "frame/kit/inputhelpers.h"
#include "frame/kit/prompts.h"
#include "frame/kit/windowparts.h"
#include "reports/common/reportgrid.h"
#include "reports/common/reportmodel.h"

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
#include <QTreeView>
#include <QVBoxLayout>

#include <memory>

namespace hv::reports {

void setReportColumns(QTreeView *view, const ReportList &list)
{
    for (int c = 0; c < list.columnCount(); ++c) {
        const ReportColumn &col = list.columns.at(c);
        // Set both ways, so a column hidden for an earlier list comes back when the next one shows
        // it.
        view->setColumnHidden(c, col.hidden);
        if (!col.hidden)
            view->setColumnWidth(c, twipsToPixels(col.twips));
    }
}

ReportWindow::ReportWindow(const QString &objectName, const QString &caption, QWidget *parent) : QWidget(parent)
{
    setObjectName(objectName);
    setWindowTitle(caption);

    menuBar_ = new QMenuBar(this);
    model_ = new ReportModel(this);
    list_ = new QTreeView(this);
    setUpReportList(list_, QStringLiteral("ListView1"), LastColumn::AsSet);
    list_->setModel(model_);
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

    connect(list_, &QTreeView::clicked, this, [this](const QModelIndex &at) {
        if (at.isValid())
            emit lineClicked(at.row());
    });
    connect(list_, &QTreeView::doubleClicked, this, [this](const QModelIndex &at) {
        if (at.isValid())
            emit lineDoubleClicked(at.row());
    });
    connect(model_, &ReportModel::lineTicked, this, &ReportWindow::lineTicked);
    // The position arrives in viewport coordinates, so the viewport, not the list, has to map it
    // to the screen.
    connect(list_, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        const QModelIndex at = list_->indexAt(pos);
        emit lineMenuRequested(at.isValid() ? at.row() : -1, list_->viewport()->mapToGlobal(pos));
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
    // A local of this function, so it lasts until guarded has returned.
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
                // The form in use decides where the lines go; grid_ is null until grid() is first
                // called.
                if (grid_ && !grid_->isHidden())
                    showGrid(partial.list);
                else
                    showList(partial.list, false);
                // Thrown inside what run guards, so the lines are on show before the error travels
                // on. The new AppError copies the base part alone and leaves the list behind.
                throw AppError(partial);
            }
        },
        true);
}

void ReportWindow::showList(ReportList list, bool tickBoxes)
{
    // The list is moved away here, so widths and count are read from the model afterwards. The
    // columns come second because the view has no sections to size until the model has its
    // columns.
    model_->show(std::move(list), tickBoxes);
    setReportColumns(list_, model_->list());
    count_->setText(recordCount(model_->list().dataCount()));
}

const ReportList &ReportWindow::shown() const
{
    return model_->list();
}

ReportGrid *ReportWindow::grid()
{
    // The grid shares model_ with the list view, which is only hidden and keeps its connections.
    // Later calls return the same grid.
    if (!grid_) {
        grid_ = new ReportGrid(this, model_);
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
    // Fetched first: the model takes the grid's font as the base of its bold cells, and a first
    // call has to make the grid.
    ReportGrid *g = grid();
    model_->show(std::move(list), false, g->font());
    g->showList();
    count_->setText(recordCount(model_->list().dataCount()));
}

void ReportWindow::setCellText(int line, int column, const QString &text)
{
    model_->setCellText(line, column, text);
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
        // An area without a width yet gives no usable size; the window's own size hint then
        // serves.
        sub->resize(room.width() > 0 ? room : window->sizeHint());
        sub->move(0, 0);
        sub->show();
        area->setActiveSubWindow(sub);
    } else {
        // With the Qt::Window flag it becomes a top-level window, although parent still owns it.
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
        // Null for a subwindow that holds another kind of widget, which is then passed over.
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
    // make is called only when nothing was brought forward, so an open report isn't built a second
    // time.
    if (!bringForward(objectName, parent))
        openReportWindow(make(), parent);
}

void openMaximised(const QString &objectName, QWidget *parent, const std::function<ReportWindow *()> &make)
{
    openReportWindowOnce(objectName, parent, make);
    for (QWidget *w = parent; w; w = w->parentWidget())
        if (QMdiArea *area = mdiAreaOf(w)) {
            // The name is compared again, since the active subwindow need not be the one asked
            // for. The search ends at the nearest area, whether or not it matched.
            if (QMdiSubWindow *sub = area->activeSubWindow();
                sub && sub->widget() && sub->widget()->objectName() == objectName)
                sub->showMaximized();
            break;
        }
}

} // namespace hv::reports
