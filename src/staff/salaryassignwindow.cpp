/*
 * Builds the salary assignment window and hands its clicks, keys and cell edits to the
 * SalaryAssignment object in logic_, which holds the data and the rules. Show loads a proposal
 * into that object's table, the grid displays the table through a model, and edits return through
 * hooks to the same object. Update, export and print then work from that state, so the window
 * keeps no second copy of the amounts. logic_ has to exist before build() runs and has to outlive
 * each read the model makes.
 */
#include "staff/salaryassignwindow.h"

#include "staff/legacy_strings.h"
#include "staff/paygrid.h"

#include "frame/context.h"
#include "frame/kit/export.h"
#include "frame/kit/inputhelpers.h"
#include "frame/kit/paygridview.h"
#include "frame/kit/progress.h"
#include "frame/kit/prompts.h"
#include "frame/kit/windowparts.h"
#include "layouts/paytools.h"
#include "organisation/childwindow.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>

namespace hv::staff {

SalaryAssignWindow::~SalaryAssignWindow()
{
    // The grid's views outlive this body; the table they read does not.
    if (model_)
        model_->detach();
}

SalaryAssignWindow::SalaryAssignWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName(SalaryAssignForm);
    setWindowTitle(SalaryAssignCaption);
    // build() asks logic_ for the allowance count, so the object comes first. Its constructor may
    // throw AppError, and then no widget has been built yet.
    logic_.emplace();
    build();
}

void SalaryAssignWindow::build()
{
    setWindowColour(this, QColor(192, 192, 255));

    auto *menuBar = new QMenuBar(this);
    QMenu *data = menuBar->addMenu(QStringLiteral("Data"));
    data->setObjectName(QStringLiteral("MnuData"));
    mnuExport_ = data->addAction(QStringLiteral("Export to Ms Excel"));
    mnuExport_->setObjectName(QStringLiteral("MnuExport"));
    mnuPrint_ = data->addAction(QStringLiteral("Print Preview"));
    mnuPrint_->setObjectName(QStringLiteral("MnuPrint"));

    txtLevel_ = new QComboBox(this);
    txtLevel_->setObjectName(QStringLiteral("TxtLevel"));
    txtLevel_->setFont(legacyFont());
    txtLevel_->addItems(SalaryAssignment::postItems());
    // Filling the box selects its first item, so the choice is cleared again. An empty choice
    // gives post 0 in postOf, the same as the "all" item.
    txtLevel_->setCurrentIndex(-1);
    txtLevel_->setMinimumContentsLength(24);
    txtSearch_ = makeEntryBox(this, QStringLiteral("TxtSearch"), 0);
    setupTextBox(txtSearch_);
    cmdShow_ = makeButton(this, QStringLiteral("&Show"), QStringLiteral("CmdShow"));
    cmdUpdate_ = makeButton(this, QStringLiteral("&Update"), QStringLiteral("CmdUpdate"));
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("ProgressBar1"));
    progress_->hide();

    grid_ = new PayGridView(this);
    grid_->setObjectName(QStringLiteral("MSFlexGrid1"));
    grid_->setFont(legacyFont());
    // The callback returns a reference to logic_'s own table, so what load() or write() changes
    // there is what the model reads next.
    model_ = new PayTableModel([this]() -> const PayTable & { return logic_->table(); }, 3, this);
    model_->setMarking(true);
    grid_->setModel(model_);
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    const int n = logic_->allowanceCount();
    grid_->setColumnWidthTwips(0, 800);
    grid_->setColumnWidthTwips(1, 3000);
    grid_->setColumnWidthTwips(2, 800);
    // Column 5 gets 1400 and column 9 gets 1400 + 200 = 1600.
    for (int c : {5, 9})
        grid_->setColumnWidthTwips(c, 1400 + (c == 9 ? 200 : 0));
    grid_->setColumnWidthTwips(8, 1600);
    // Column 10 is the first allowance, 9 + 1, only when there is a heading; with n = 0 the same
    // number is the allowance total.
    if (n >= 1)
        grid_->setColumnWidthTwips(10, 1400);
    // The columns after the allowances move with their count: three headings put the grand total
    // at 14 and the grade step at 17.
    grid_->setColumnWidthTwips(logic_->colGrandTotal(), 1600);
    grid_->setColumnWidthTwips(logic_->colGradeStep(), 1600);

    PayGridHooks hooks;
    hooks.canEdit = [this](int r, int c) { return logic_->canEdit(r, c); };
    hooks.write = [this](int r, int c, const QString &t) { logic_->write(r, c, t); };
    hooks.recompute = [this](int r) { logic_->recompute(r); };
    hooks.left = [this](int r, int c) { logic_->leaveCell(r, c); };
    hooks.saveButton = cmdUpdate_;
    new PayGridEditing(grid_, model_, hooks);

    auto *g = new QGridLayout(this);
    // A plain QWidget has no menu bar of its own; the layout keeps this one above row 0.
    g->setMenuBar(menuBar);
    g->addWidget(makeCaption(this, CapLevel), 0, 0);
    g->addWidget(txtLevel_, 0, 1);
    g->addWidget(progress_, 0, 2);
    g->addWidget(cmdShow_, 0, 3, Qt::AlignRight);
    g->addWidget(grid_, 1, 0, 1, 4);
    g->addWidget(new QLabel(CapSearch, this), 2, 0);
    g->addWidget(txtSearch_, 2, 1);
    g->addWidget(cmdUpdate_, 2, 3, Qt::AlignRight);
    // The spare width goes to the progress bar's column, which keeps both buttons at the right
    // edge.
    g->setColumnStretch(2, 1);

    txtSearch_->installEventFilter(this);
    connect(cmdShow_, &QPushButton::clicked, this, [this] { showClicked(); });
    connect(cmdUpdate_, &QPushButton::clicked, this, [this] { updateClicked(); });
    connect(mnuExport_, &QAction::triggered, this, [this] { exportClicked(); });
    connect(mnuPrint_, &QAction::triggered, this, [this] { previewClicked(); });
}

// Return and the keypad's Enter in the search box act as Show. Returning true ends the key press
// here; other events go on to the base class.
bool SalaryAssignWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtSearch_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            showClicked();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Show stays disabled while the listing runs. The inner block ends the busy pointer before the
// button comes back, and the refresh stands outside the guarded lambda because load may have
// replaced the table.
void SalaryAssignWindow::showClicked()
{
    cmdShow_->setEnabled(false);
    {
        BusyPointer busy;
        guarded([&] {
            ProgressRun run(progress_);
            logic_->load(SalaryAssignment::postOf(txtLevel_->currentText()), txtSearch_->text(), run.reporter());
        });
        model_->refresh();
    }
    cmdShow_->setEnabled(true);
}

void SalaryAssignWindow::updateClicked()
{
    guarded([&] {
        BusyPointer busy;
        logic_->save();
    });
}

void SalaryAssignWindow::exportClicked()
{
    guarded([&] { CopyGridToExcel(logic_->gridData()); });
}

// Builds the print job from the rows as they stand in logic_, then fills the heading captions from
// the office, the post box and today's date. The caller owns the job.
std::unique_ptr<ReportJob> SalaryAssignWindow::makeReport() const
{
    auto job = std::make_unique<ReportJob>(layouts::SalarySheet(), logic_->reportRecords());
    const OfficeIdentity &o = ctx().office;
    report::Layout &l = job->layout();
    l.setCaption(QStringLiteral("LblOffice"), o.officeName + QStringLiteral(", ") + o.districtName);
    l.setCaption(QStringLiteral("LblFyear"), QStringLiteral("cf=j=M ") + o.fYearLabel);
    l.setCaption(QStringLiteral("LblCentre"), ReportCentre);
    l.setCaption(QStringLiteral("LblSchool"), txtLevel_->currentText() + ReportPostTail);
    l.setCaption(QStringLiteral("LblDate"), ReportDateWord + ctx().todayBS);
    return job;
}

void SalaryAssignWindow::previewClicked()
{
    // The temporary job lives to the end of this statement, so it lasts as long as preview() runs.
    guarded([&] { makeReport()->preview(this); });
}

// An AppError from the window's constructor reaches the caller before anything is shown.
QWidget *openSalaryAssignment(QWidget *parent)
{
    auto *window = new SalaryAssignWindow(nullptr);
    showMaximisedChild(window, parent);
    return window;
}

} // namespace hv::staff
