/*
 * Shows the filter boxes, the office list and its buttons, and turns the state of the widgets into
 * a FlatReportFilter. Show and each change of the search text reload the list; a change of local
 * level, bank or level waits for one of those two. Export takes what the view holds at that
 * moment, whereas the preview queries again with the filters as they stand, so it can differ from
 * a list loaded before a filter was changed. The two ids travel through hidden labels.
 */
#include "organisation/office/flatreportwindow.h"

#include "organisation/office/office.h"
#include "organisation/office/texts.h"

#include "frame/kit/export.h"
#include "frame/kit/inputhelpers.h"
#include "frame/kit/prompts.h"
#include "frame/kit/typeahead.h"
#include "layouts/printing.h"
#include "organisation/childwindow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace hv::office {

namespace {

QLabel *legacyCaption(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setFont(legacyFont());
    return label;
}

} // namespace

FlatReportWindow::FlatReportWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FlatReport"));
    setWindowTitle(FlatReportCaption);

    auto *menuBar = new QMenuBar(this);
    QMenu *help = menuBar->addMenu(QStringLiteral("Help"));
    help->addAction(QStringLiteral("About Development"));
    help->addAction(QStringLiteral("Help"));
    help->setEnabled(false);

    txtSource_ = new QLineEdit(this);
    txtSource_->setObjectName(QStringLiteral("TxtSource"));
    txtBank_ = new QLineEdit(this);
    txtBank_->setObjectName(QStringLiteral("TxtBank"));
    lstLevel_ = new QComboBox(this);
    lstLevel_->setObjectName(QStringLiteral("LstLevel"));
    lstLevel_->setEditable(true);
    // Typed text stays in the edit field and is not added to the list; filter() reads it with
    // currentText(), so a level outside the list works too.
    lstLevel_->setInsertPolicy(QComboBox::NoInsert);
    lstLevel_->addItems(flatReportLevels());
    // Adding items to an empty combo box selects the first one. Clearing the text makes the window
    // start with no level condition instead of with the first level.
    lstLevel_->setEditText(QString());
    txtSearch_ = new QLineEdit(this);
    txtSearch_->setObjectName(QStringLiteral("TxtSearch"));
    for (QLineEdit *box : {txtSource_, txtBank_, txtSearch_}) {
        box->setMaxLength(45);
        box->setFont(legacyFont());
    }
    lstLevel_->setFont(legacyFont());
    setupTextBox(txtSearch_);
    installQuoteFilter(lstLevel_);
    installSelectAllOnFocus(lstLevel_);

    // These labels carry the chosen ids from the type-ahead boxes to filter(). They start at 0,
    // which adds no condition for local level or bank.
    lblRID_ = new QLabel(QStringLiteral("0"), this);
    lblRID_->setObjectName(QStringLiteral("LblRID"));
    lblRID_->hide();
    lblBid_ = new QLabel(QStringLiteral("0"), this);
    lblBid_->setObjectName(QStringLiteral("LblBid"));
    lblBid_->hide();

    auto *show = new QPushButton(QStringLiteral("&Show"), this);
    show->setObjectName(QStringLiteral("CmdShow"));
    auto *exportButton = new QPushButton(QStringLiteral("Export to Excel"), this);
    exportButton->setObjectName(QStringLiteral("CmdExport"));
    auto *print = new QPushButton(QStringLiteral("&Preview"), this);
    print->setObjectName(QStringLiteral("CmdPrint"));
    for (QPushButton *b : {show, exportButton, print})
        b->setAutoDefault(false);

    listView_ = makeReportList(this, QStringLiteral("ListView1"), LastColumn::AsSet);
    setListColumns(listView_, flatReportColumns());
    lblCount_ = new QLabel(QStringLiteral("0 Record(s)"), this);
    lblCount_->setObjectName(QStringLiteral("Lblcount"));

    auto *filters = new QGridLayout;
    filters->addWidget(legacyCaption(this, QStringLiteral(";|f]t s]Gb|")), 0, 0);
    filters->addWidget(legacyCaption(this, QStringLiteral("a}+ssf] gfd")), 0, 1);
    filters->addWidget(legacyCaption(this, QStringLiteral("ljBfnosf] tx")), 0, 2);
    filters->addWidget(txtSource_, 1, 0);
    filters->addWidget(txtBank_, 1, 1);
    filters->addWidget(lstLevel_, 1, 2);
    filters->setColumnStretch(3, 1);
    filters->addWidget(show, 1, 4);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Search"), this));
    bottom->addWidget(txtSearch_, 1);
    bottom->addWidget(lblCount_);
    bottom->addStretch(1);
    bottom->addWidget(exportButton);
    bottom->addWidget(print);

    auto *layout = new QVBoxLayout(this);
    // The window is a plain QWidget without a menu bar area of its own, so the layout places the
    // bar above its contents.
    layout->setMenuBar(menuBar);
    layout->addLayout(filters);
    layout->addWidget(listView_, 1);
    layout->addLayout(bottom);

    // The drop lists are added to none of the layouts above, so they take no room among the
    // filters.
    lstSource_ = makeDropList(this, txtSource_, QStringLiteral("LstSource"), 120);
    lstBank_ = makeDropList(this, txtBank_, QStringLiteral("LstBank"), 120);
    auto *source = new TypeAheadBox(txtSource_, lstSource_, u'R');
    source->setIdLabel(lblRID_);
    source->setFillOnFocus(true);
    auto *bank = new TypeAheadBox(txtBank_, lstBank_, u'B');
    bank->setIdLabel(lblBid_);

    FormKeys::of(this);
    connect(show, &QPushButton::clicked, this, [this] { guarded([&] { loadList(); }); });
    connect(txtSearch_, &QLineEdit::textChanged, this, [this] { guarded([&] { loadList(); }); });
    connect(exportButton, &QPushButton::clicked, this, [this] { exportList(); });
    connect(print, &QPushButton::clicked, this, [this] { preview(); });
}

// toInt() gives 0 for empty or non-numeric text, and 0 means no restriction: " 12 " becomes 12, ""
// becomes 0. Level and name are taken untrimmed, so a leading blank in the search box becomes part
// of the pattern.
FlatReportFilter FlatReportWindow::filter() const
{
    FlatReportFilter f;
    f.rid = lblRID_->text().trimmed().toInt();
    f.bid = lblBid_->text().trimmed().toInt();
    f.level = lstLevel_->currentText();
    f.name = txtSearch_->text();
    return f;
}

void FlatReportWindow::loadList()
{
    // The query runs before the view is touched; if it throws, the rows and the count on screen
    // stay as they were.
    rows_ = loadFlatReport(filter());
    setListColumns(listView_, flatReportColumns());
    QList<QTreeWidgetItem *> items;
    items.reserve(rows_.size());
    for (const FlatReportRow &row : rows_)
        items << new QTreeWidgetItem(row.texts);
    // The view takes ownership of the items. addTopLevelItems appends and removes nothing itself,
    // so the columns are set up before it and not after.
    listView_->addTopLevelItems(items);
    lblCount_->setText(flatReportCount(rows_.size()));
}

void FlatReportWindow::exportList()
{
    guarded([&] { CopyListToExcel(ListData::fromView(listView_)); });
}

void FlatReportWindow::preview()
{
    // The job is a temporary that is destroyed at the end of this statement, as soon as preview()
    // returns.
    guarded([&] { flatReportJob(flatReportRecords(filter()))->preview(this); });
}

// Inside an MDI area the window is wrapped in a subwindow; otherwise it becomes a top-level window
// belonging to parent. Both are deleted on closing, so the returned pointer must not be used after
// that.
QWidget *openFlatReport(QWidget *parent)
{
    auto *window = new FlatReportWindow(nullptr);
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (QMdiArea *area = mdiAreaOf(parent)) {
        QMdiSubWindow *sub = area->addSubWindow(window);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->showMaximized();
    } else {
        // Qt::Window keeps it a separate window; setParent(parent) alone would embed it in the
        // parent. Changing the parent also hides a widget, so showing it comes afterwards.
        window->setParent(parent, Qt::Window);
        window->showMaximized();
    }
    window->activateWindow();
    return window;
}

} // namespace hv::office
