#pragma once
// The "SQL Statement Report" window (SQLStatement): a typed query run on the
// read-only query connection into a grid, optionally grouped by one of its
// fields; the six ready-made lists in the list view; search in the list; export
// of whichever is shown. The window writes nothing.
#include "reports/common/reportwindow.h"
#include "reports/forecast/querystatement.h"
#include "reports/forecast/readylists.h"

#include <QAbstractTableModel>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace hv::forecast {

// The grid's rows as a table model: headings, cells, a group value in bold.
class QueryGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setGrid(QueryGrid grid);
    const QueryGrid &grid() const { return grid_; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QueryGrid grid_;
    QSet<int> headingRows_;
};

class SqlStatementWindow : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit SqlStatementWindow(QWidget *parent = nullptr);

    QPlainTextEdit *sqlBox() const { return sql_; }
    QComboBox *groupBox() const { return group_; }
    QPushButton *runButton() const { return run_; }
    QPushButton *exportButton() const { return export_; }
    QTableView *gridView() const { return gridView_; }
    QueryGridModel *gridModel() const { return model_; }
    QFrame *searchFrame() const { return search_; }
    QLineEdit *searchBox() const { return searchText_; }
    int groupFieldIndex() const { return groupFieldIndex_; }
    QString schoolLevelGroup() const { return schoolLevelGroup_; }

    // The time limit of a typed statement (milliseconds).
    void setTimeLimit(int ms) { timeLimitMs_ = ms; }
    // The bound on the rows read (ReadOnlyQuery::DefaultRowLimit unless set).
    void setRowLimit(qint64 rows) { rowLimit_ = rows; }
    // True while a typed statement runs (the window stays usable meanwhile).
    bool isRunning() const { return cancel_ != nullptr; }
    // Stops the statement that runs; nothing when none does.
    void cancelRun();

    // Algorithm steps, as the controls run them.
    void rebuildGroupList();              // the focus leaves the query box
    void pickGroupField(int index);       // a click in the group list
    void runQuery();                      // "Run>>"
    void exportShown();                   // "Export"
    void loadList(ListKind kind, const QString &schoolLevelGroup = {});
    void putSalaryStatus();               // Report > "Salary Status"
    void showSearch();                    // Report > "Find Data"
    void searchList();                    // Enter in the search box

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layOut();
    void showGridView(bool grid);
    // Runs the statement in a thread of its own while this thread goes on
    // serving the window; returns once it ended (or was cancelled).
    QueryResult runInBackground(const ReadOnlyQuery &query, const QString &statement);

    QPlainTextEdit *sql_ = nullptr;
    QLabel *sqlCaption_ = nullptr;
    QLabel *groupCaption_ = nullptr;
    QComboBox *group_ = nullptr;
    QPushButton *run_ = nullptr;
    QPushButton *export_ = nullptr;
    QTableView *gridView_ = nullptr;
    QueryGridModel *model_ = nullptr;
    QFrame *search_ = nullptr;
    QLineEdit *searchText_ = nullptr;
    QPushButton *hide_ = nullptr;
    int groupFieldIndex_ = 0;
    QString schoolLevelGroup_;
    int timeLimitMs_ = ReadOnlyQuery::DefaultTimeLimitMs;
    qint64 rowLimit_ = ReadOnlyQuery::DefaultRowLimit;
    QueryCancel *cancel_ = nullptr; // the run going on
    bool closeAfterRun_ = false;
};

} // namespace hv::forecast
