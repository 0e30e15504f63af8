/*
 * Runs a typed query on a worker thread and shows its rows in a grid, or shows one of the ready
 * lists from the menu in the base's tree list. The two views share one area, and showGridView()
 * shows one and hides the other; export follows the one in front. Leaving the query box refills
 * the group list, and runQuery() orders the statement by the picked field and passes its position
 * to buildGrid(). During a run a local event loop keeps the window alive, so handlers can be
 * entered again: cancel_ points to the run's cancel object then, and closing waits for the worker.
 */
#include "reports/forecast/sqlstatementwindow.h"

#include "calendar/error.h"
#include "frame/connections.h"
#include "frame/kit/export.h"
#include "frame/kit/inputhelpers.h"
#include "frame/kit/listcolumns.h"
#include "frame/kit/prompts.h"
#include "frame/kit/windowparts.h"
#include "frame/sql.h"
#include "reports/common/reportexport.h"
#include "reports/common/reportmodel.h"
#include "reports/forecast/legacy_strings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QKeyEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTreeView>

#include <atomic>
#include <exception>
#include <thread>

namespace hv::forecast {

namespace {

const QColor SearchColour(255, 128, 0);

int tw(int twips)
{
    return twipsToPixels(twips);
}

QFont boldFont(const QWidget *w)
{
    QFont f = w->font();
    f.setBold(true);
    return f;
}

} // namespace

// ---------------------------------------------------------------- the grid's model

void QueryGridModel::setGrid(QueryGrid grid)
{
    // Rows and columns may both change, so the views are told to drop everything they hold, and
    // the data is replaced only between the two reset calls.
    beginResetModel();
    grid_ = std::move(grid);
    // Read from grid_ because grid has been moved from by now. The set keeps the test in data()
    // quick, which runs for each painted cell of the first column.
    headingRows_ = QSet<int>(grid_.headingRows.cbegin(), grid_.headingRows.cend());
    endResetModel();
}

// A table's cells have no children, so a valid parent has no rows; columnCount() keeps to the same
// rule.
int QueryGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(grid_.rows.size());
}

int QueryGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(grid_.headings.size());
}

QVariant QueryGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // The row has to be in range, but a row shorter than the headings is fine: value() gives an
    // empty string for a cell it lacks.
    if (role == Qt::DisplayRole)
        return grid_.rows.at(index.row()).value(index.column());
    // Only the first cell of a group heading row is bold. It starts from the grid's font, so it
    // matches the other rows in all but weight.
    if (role == Qt::FontRole && index.column() == 0 && headingRows_.contains(index.row())) {
        QFont f(grid_.font);
        f.setBold(true);
        return f;
    }
    return {};
}

QVariant QueryGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return grid_.headings.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

// ---------------------------------------------------------------- the window

SqlStatementWindow::SqlStatementWindow(QWidget *parent)
    : reports::ReportWindow(QStringLiteral("SQLStatement"), texts::Caption, parent)
{
    setWindowColour(this, QColor(192, 192, 255));
    // Enter starts a new line in the query box; neither Enter nor Esc leaves the window.
    keys()->setEnterMovesOn(false);
    keys()->setEscCloses(false);

    // Every control stands where the layout puts it, not in the base's column.
    body()->removeWidget(list());

    sqlCaption_ = new QLabel(texts::SqlTextCaption, this);
    sqlCaption_->setFont(boldFont(sqlCaption_));
    QLabel *count = countLabel();
    count->setObjectName(QStringLiteral("LblCount"));
    count->setText(texts::InitialCount);
    count->setFont(boldFont(count));
    QPalette countColour = count->palette();
    countColour.setColor(QPalette::WindowText, QColor(192, 64, 0));
    count->setPalette(countColour);

    sql_ = new QPlainTextEdit(this);
    sql_->setObjectName(QStringLiteral("TxtSql"));
    sql_->setFont(QFont(QStringLiteral("Verdana"), 10));
    sql_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Enter and Tab part ways here: Enter writes a new line, while Tab leaves the box and so
    // triggers the refill of the group list.
    sql_->setTabChangesFocus(true);
    installSelectAllOnFocus(sql_);
    onLeave(sql_, [this] { rebuildGroupList(); }, FocusLoss::NotToPopup);

    groupCaption_ = new QLabel(texts::GroupCaption, this);
    groupCaption_->setObjectName(QStringLiteral("LblGroup"));
    groupCaption_->setFont(boldFont(groupCaption_));
    group_ = new QComboBox(this);
    group_->setObjectName(QStringLiteral("TxtGroup"));
    group_->setEditable(false);
    // activated comes only from the user's own pick, so clearing and refilling the list in code
    // does not touch groupFieldIndex_.
    connect(group_, &QComboBox::activated, this, [this](int index) { pickGroupField(index); });

    run_ = addButton(texts::RunCaption, QStringLiteral("CmdRun"));
    export_ = addButton(texts::ExportCaption, QStringLiteral("CmdExport"));
    // One button starts and stops: runInBackground() changes its caption for the length of the
    // run.
    connect(run_, &QPushButton::clicked, this, [this] {
        if (isRunning())
            cancelRun();
        else
            runQuery();
    });
    connect(export_, &QPushButton::clicked, this, [this] { exportShown(); });

    model_ = new QueryGridModel(this);
    gridView_ = new QTableView(this);
    gridView_->setObjectName(QStringLiteral("MSFlexGrid1"));
    gridView_->setModel(model_);
    gridView_->verticalHeader()->hide();
    gridView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridView_->setFont(legacyFont());
    // The headings are the fields' own (English) names, whatever font the rows take.
    gridView_->horizontalHeader()->setFont(QFont(QStringLiteral("Arial"), 9));
    gridView_->verticalHeader()->setDefaultSectionSize(gridView_->fontMetrics().height() + 6);

    list()->setParent(this);
    // A widget that changes its parent is hidden by Qt, so it is shown again; showGridView() then
    // settles which view is seen.
    list()->show();

    search_ = new QFrame(this);
    search_->setObjectName(QStringLiteral("FrmSearch"));
    search_->setFrameShape(QFrame::NoFrame);
    setWindowColour(search_, QColor(128, 128, 255));
    auto *searchRow = new QHBoxLayout(search_);
    searchRow->addWidget(new QLabel(texts::SearchCaption, search_));
    searchText_ = new QLineEdit(search_);
    searchText_->setObjectName(QStringLiteral("TxtSearch1"));
    searchText_->setFont(legacyFont(9.75));
    installSelectAllOnFocus(searchText_);
    searchRow->addWidget(searchText_, 1);
    hide_ = new QPushButton(texts::HideCaption, search_);
    hide_->setObjectName(QStringLiteral("CmdHide"));
    hide_->setAutoDefault(false);
    hide_->setFixedWidth(tw(480));
    searchRow->addWidget(hide_);
    search_->resize(tw(3600), tw(480));
    search_->hide();
    connect(searchText_, &QLineEdit::returnPressed, this, [this] { searchList(); });
    connect(hide_, &QPushButton::clicked, search_, &QWidget::hide);

    QMenu *report = menuBar()->addMenu(texts::ReportMenu);
    report->setObjectName(QStringLiteral("MnuReport"));
    // The kind and group are captured by value, as the handler outlives this call. Items that name
    // no group pass an empty one, and loadList() then keeps the last school group.
    const auto listItem = [this](QMenu *menu, const QString &caption, ListKind kind, const QString &group = {}) {
        QAction *a = menu->addAction(caption);
        connect(a, &QAction::triggered, this, [this, kind, group] { loadList(kind, group); });
    };
    listItem(report, texts::MenuResource, ListKind::Resource);
    listItem(report, texts::MenuGLevel, ListKind::GLevel);
    listItem(report, texts::MenuBank, ListKind::Bank);
    QMenu *bySchool = report->addMenu(texts::MenuSchool);
    listItem(bySchool, texts::MenuBasic, ListKind::School, QStringLiteral("PR"));
    listItem(bySchool, texts::MenuSecondary, ListKind::School, QStringLiteral("SS"));
    listItem(bySchool, texts::MenuAll, ListKind::School, QStringLiteral("All"));
    listItem(report, texts::MenuLevel, ListKind::Level);
    listItem(report, texts::MenuStatus, ListKind::Status);
    connect(report->addAction(texts::MenuSalaryStatus), &QAction::triggered, this, [this] { putSalaryStatus(); });
    report->addSeparator();
    connect(report->addAction(texts::MenuFindData), &QAction::triggered, this, [this] { showSearch(); });

    // Which of the two shows first is a matter of looks: the grid.
    showGridView(true);
    resize(tw(12000), tw(8000));
    layOut();
}

// Keeps exactly one of the two views shown. exportShown() relies on this when it picks what to
// export.
void SqlStatementWindow::showGridView(bool grid)
{
    gridView_->setVisible(grid);
    list()->setVisible(!grid);
}

void SqlStatementWindow::rebuildGroupList()
{
    if (isRunning())
        return; // the query connection is busy with the run
    const QString text = sql_->toPlainText();
    // Text that is no query, or that holds a second statement, is not sent to the database; the
    // group list is just emptied.
    if (!countsAsQuery(text) || holdsSecondStatement(text)) {
        group_->clear();
        return;
    }
    run([&] {
        ReadOnlyQuery query;
        query.setTimeLimit(timeLimitMs_);
        // Read before the list is cleared: if the database refuses the text, the exception leaves
        // the old entries standing.
        const QStringList fields = query.fieldNames(text);
        group_->clear();
        group_->addItem(texts::NoneItem);
        group_->addItems(fields);
        // With no current item the combo's text is empty, which runQuery() takes as no grouping
        // until the user picks a field.
        group_->setCurrentIndex(-1);
    });
}

// The position counts the "none" entry as 0, so the query's first field is 1. It is not reset when
// the list is rebuilt, but the combo is then blank and runQuery() does not use it.
void SqlStatementWindow::pickGroupField(int index)
{
    groupFieldIndex_ = index;
}

void SqlStatementWindow::runQuery()
{
    if (isRunning())
        return;
    showGridView(true);
    const QString text = sql_->toPlainText();
    if (const auto refusal = runRefusal(text)) {
        showInfo(*refusal);
        sql_->setFocus();
        return;
    }
    const QString base = withoutTrailingSemicolon(text);
    const QString field = group_->currentText();
    const bool grouped = !field.isEmpty() && field != texts::NoneItem;
    QString statement = base;
    if (grouped) {
        // No value means the statement cannot be ordered by this field. The user gets the message
        // and nothing is run.
        const auto ordered = groupedStatement(base, field);
        if (!ordered) {
            showCritical(texts::SameOrderAndGroup);
            return;
        }
        statement = *ordered;
    }
    run([&] {
        ReadOnlyQuery query;
        query.setTimeLimit(timeLimitMs_);
        query.setRowLimit(rowLimit_);
        QueryResult result;
        try {
            result = runInBackground(query, statement);
        } catch (const AppError &e) {
            // A cancelled run is known only by its error text, so the code that throws it has to
            // use this same constant. The return leaves just the lambda, so the check of
            // closeAfterRun_ below is still reached.
            if (e.description() == QueryCancelledText)
                return; // the user stopped it: the grid and the count stay as they were
            throw;
        }
        // The busy pointer covers only the building of the grid; during the run itself the window
        // stays usable.
        BusyPointer hourglass;
        // The combo's position is one ahead of the field's: the second field stands at 2 and is
        // passed as 1. Ungrouped results pass -1.
        QueryGrid grid = buildGrid(std::move(result), grouped ? groupFieldIndex_ - 1 : -1, text);
        gridView_->setFont(grid.font == texts::LegacyFont ? legacyFont() : QFont(grid.font));
        // The counts and the font are read before the grid is moved into the model.
        countLabel()->setText(recordCountText(grid.records, grid.truncated, grid.cut));
        model_->setGrid(std::move(grid));
    });
    // Set by closeEvent() when the user tried to close during the run. The worker has ended by
    // now, so this time the close goes through.
    if (closeAfterRun_)
        close();
}

// Runs the statement on its own thread while a local event loop serves the window, and returns
// only once the worker has ended. The worker uses this function's locals by reference, so no path
// may leave before join(). The result and the exception are read only after join(), hence they
// need no lock.
QueryResult SqlStatementWindow::runInBackground(const ReadOnlyQuery &query, const QString &statement)
{
    QueryCancel cancel;
    QueryResult result;
    std::exception_ptr failure;
    std::atomic<bool> finished{false};
    QEventLoop loop;
    cancel_ = &cancel;
    run_->setText(texts::CancelCaption);
    // A filter on the application sees the events of all its widgets, so Esc is caught whichever
    // control has the focus.
    qApp->installEventFilter(this);
    std::thread worker([&] {
        try {
            result = query.run(statement, &cancel);
        } catch (...) {
            // An exception that left the thread function would end the program, so it is carried
            // over and thrown again in the window's thread.
            failure = std::current_exception();
        }
        finished = true;
        // Queued, so a query that ends before exec() starts still stops the loop: the call waits
        // in the event queue. A direct quit at that moment would be lost and the loop would not
        // end. finished is set first, so a normal end finds it true.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    // Paints, resizes, Esc and the other windows go on meanwhile.
    loop.exec();
    if (!finished)
        cancel.cancel(); // the program is ending
    // Waits for the worker to end. When the program is closing, the cancel above keeps this from
    // lasting as long as the query would.
    worker.join();
    qApp->removeEventFilter(this);
    run_->setText(texts::RunCaption);
    // Cleared before the cancel object goes out of scope, as cancelRun() and eventFilter() use
    // this pointer. The exception is thrown again only after this, so a failed run also restores
    // the button and removes the filter.
    cancel_ = nullptr;
    if (failure)
        std::rethrow_exception(failure);
    return result;
}

// Only asks for the stop. The run is over when the worker returns, and until then cancel_ stays
// set.
void SqlStatementWindow::cancelRun()
{
    if (cancel_)
        cancel_->cancel();
}

bool SqlStatementWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Esc anywhere in the window stops the run.
    if (cancel_ && event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        auto *w = qobject_cast<QWidget *>(watched);
        // The filter also sees other windows and objects that are no widgets; their Esc passes on
        // untouched. In this window the key is used up by the stop.
        if (w && (w == this || isAncestorOf(w))) {
            cancelRun();
            return true;
        }
    }
    return reports::ReportWindow::eventFilter(watched, event);
}

void SqlStatementWindow::closeEvent(QCloseEvent *event)
{
    // The run's thread uses the window's state: the window closes once it stopped.
    if (isRunning()) {
        // Remembers the wish to close: this close is refused, and runQuery() closes the window
        // after the worker has stopped.
        closeAfterRun_ = true;
        cancelRun();
        event->ignore();
        return;
    }
    reports::ReportWindow::closeEvent(event);
}

void SqlStatementWindow::exportShown()
{
    run(
        [&] {
            // isHidden() tells whether the view itself was put away, whatever the state of the
            // window around it.
            if (!gridView_->isHidden()) {
                GridData data;
                // The headings go in as the first row of the sheet, ahead of the data.
                data.rows << model_->grid().headings;
                data.rows << model_->grid().rows;
                CopyGridToExcel(data);
            } else {
                reports::exportList(shown());
            }
        },
        true);
}

void SqlStatementWindow::loadList(ListKind kind, const QString &schoolLevelGroup)
{
    // The group is remembered, so a later call without one passes the last school group on to
    // loadData().
    if (!schoolLevelGroup.isEmpty())
        schoolLevelGroup_ = schoolLevelGroup;
    run(
        [&] {
            showGridView(false);
            ReadyList ready = loadData(mainDb(), kind, schoolLevelGroup_);
            // The list's query text replaces whatever was typed in the box.
            sql_->setPlainText(ready.queryText);
            showList(std::move(ready.list), false);
            countLabel()->setText(ready.countText());
        },
        true);
}

// The wording depends on the kind of database. The text is only put in the box; the user still has
// to run it.
void SqlStatementWindow::putSalaryStatus()
{
    sql_->setPlainText(salaryStatusText(isPostgres(mainDb())));
}

void SqlStatementWindow::showSearch()
{
    search_->show();
    // The frame floats over the lists outside any layout, so it has to be brought to the front.
    search_->raise();
    searchText_->setFocus();
}

// Searches the ready list, not the query grid. The cells' texts are copied first, searchHits()
// finds the matches, and the loop marks them one at a time, asking after each. With three hits, a
// No after the second leaves two marked and the third unvisited.
void SqlStatementWindow::searchList()
{
    run([&] {
        QTreeView *view = list();
        reports::ReportModel *m = model();
        const int columns = m->columnCount();
        // Every look the lists or an earlier search gave is cleared first.
        m->setLooksPlain();
        QList<QStringList> rows;
        rows.reserve(m->rowCount());
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < columns; ++c)
                cells << m->text(r, c);
            rows << cells;
        }
        for (const SearchHit &hit : searchHits(rows, searchText_->text())) {
            const QModelIndex at = m->index(hit.row, 0);
            view->scrollTo(at);
            view->setCurrentIndex(at);
            const auto mark = [&](int c) {
                // Starts from the font the cell has now, so bold is added to it and its family and
                // size stay.
                QFont f = qvariant_cast<QFont>(m->index(hit.row, c).data(Qt::FontRole));
                f.setBold(true);
                m->setCellLook(hit.row, c, Qt::FontRole, f);
                m->setCellLook(hit.row, c, Qt::ForegroundRole, QBrush(SearchColour));
            };
            // A hit in the first column marks the whole row; any other hit marks just its own
            // cell.
            if (hit.column == 0) {
                for (int c = 0; c < columns; ++c)
                    mark(c);
            } else {
                mark(hit.column);
            }
            if (!askYesNo(texts::FoundFindNext))
                return;
        }
    });
}

// Places everything by hand, since these controls are in no layout. In twips, a width of 12000
// puts the right column at 12000 - 1575 - 120 = 10305, while the query box ends at 120 + 10065 =
// 10185, which leaves a gap of 120. The qMax() floors keep the sizes from turning negative in a
// very small window.
void SqlStatementWindow::layOut()
{
    // Sizes in twips as the window was drawn; the right column follows the right edge.
    const int w = width();
    // The controls share the window's coordinates with the menu bar and have to start below it.
    // Before the window is shown the bar is not visible and counts as 0.
    const int top = menuBar()->isVisible() ? menuBar()->height() : 0;
    const int h = height() - top;
    const int buttonWidth = tw(1575);
    const int column = w - buttonWidth - tw(120);
    sqlCaption_->setGeometry(tw(120), top + tw(100), tw(1200), tw(240));
    countLabel()->setGeometry(tw(1440), top + tw(100), tw(3000), tw(240));
    sql_->setGeometry(tw(120), top + tw(360), qMax(tw(1000), w - buttonWidth - tw(360)), tw(1215));
    groupCaption_->setGeometry(column, top + tw(100), buttonWidth, tw(240));
    group_->setGeometry(column, top + tw(360), buttonWidth, group_->sizeHint().height());
    run_->setGeometry(column, top + tw(840), buttonWidth, tw(375));
    export_->setGeometry(column, top + tw(1200), buttonWidth, tw(375));
    const int sqlBottom = tw(360) + tw(1215);
    const int listTop = top + tw(1680);
    // h and sqlBottom both leave out the menu bar; only listTop includes it. With 8000 twips below
    // the bar, the area is 8000 - 1575 - 240 = 6185 high and runs from 1680 to 7865, so 135 stay
    // free at the bottom.
    const QRect area(tw(120), listTop, qMax(tw(1000), w - tw(240)), qMax(tw(600), h - sqlBottom - tw(240)));
    gridView_->setGeometry(area);
    list()->setGeometry(area);
    search_->move(w - search_->width() - tw(1200), top + h - tw(1200));
}

void SqlStatementWindow::resizeEvent(QResizeEvent *event)
{
    reports::ReportWindow::resizeEvent(event);
    layOut();
}

void SqlStatementWindow::showEvent(QShowEvent *event)
{
    reports::ReportWindow::showEvent(event);
    // Needed although the constructor has already placed everything: only now does the menu bar
    // count as visible, so the controls move down by its height.
    layOut();
}

} // namespace hv::forecast
