/*
 * Lets the user list, edit and post a grade increase, with a GradeIncrease object holding the rows
 * and this window passing calls and texts to it. Show loads the rows for the date in the box, the
 * model reads them from that object, and edits in the grid go back to it through hooks. Apply
 * posts the increase and then re-reads the previous batch, as the removal does. Calls into the
 * logic that may fail run inside guarded(). Apply, Preview and Export start disabled and are
 * enabled by a Show that succeeds.
 */
#include "staff/gradeupdatewindow.h"

#include "staff/legacy_strings.h"
#include "staff/paygrid.h"
#include "staff/staffwidgets.h"

#include "frame/context.h"
#include "frame/kit/export.h"
#include "frame/kit/paygridview.h"
#include "frame/kit/prompts.h"
#include "frame/kit/windowparts.h"
#include "layouts/paytools.h"
#include "organisation/childwindow.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

namespace hv::staff {

GradeUpdateWindow::~GradeUpdateWindow()
{
    // The grid's views outlive this body; the table they read does not.
    if (model_)
        model_->detach();
}

// build() has to come first, since the date box and the previous-batch boxes filled here are
// created in it. No rows are loaded yet; that waits for Show.
GradeUpdateWindow::GradeUpdateWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName(GradeUpdateForm);
    setWindowTitle(GradeUpdateCaption);
    build();
    txtDate1_->setText(ctx().todayBS);
    loadInfo();
}

void GradeUpdateWindow::build()
{
    setWindowColour(this, QColor(192, 192, 255));

    auto *menuBar = new QMenuBar(this);
    QMenu *data = menuBar->addMenu(QStringLiteral("Data"));
    data->setObjectName(QStringLiteral("MnuData"));
    mnuPreview_ = data->addAction(QStringLiteral("Preview"));
    mnuPreview_->setObjectName(QStringLiteral("MnuPreview"));
    mnuExport_ = data->addAction(QStringLiteral("Export to Excel"));
    mnuExport_->setObjectName(QStringLiteral("MnuExport"));
    data->addSeparator();
    mnuLock_ = data->addAction(QStringLiteral("Lock Data"));
    mnuLock_->setObjectName(QStringLiteral("MnuLock"));
    mnuLock_->setCheckable(true);
    // Runs before toggled is connected further down, so this tick does not reach logic_. Menu and
    // logic_ agree at the start only if GradeIncrease itself begins locked.
    mnuLock_->setChecked(true);
    data->addSeparator();
    mnuGradeInfo_ = data->addAction(QStringLiteral("Show Previous Grade Info"));
    mnuGradeInfo_->setObjectName(QStringLiteral("MnuGradeInfo"));
    mnuPlus_ = data->addAction(QStringLiteral("Remove Currently Plus Grade"));
    mnuPlus_->setObjectName(QStringLiteral("MnuPlus"));
    data->addSeparator();
    mnuPrint_ = data->addAction(QStringLiteral("Print to Web"));
    mnuPrint_->setObjectName(QStringLiteral("MnuPrint"));
    mnuPreview_->setEnabled(false);
    mnuExport_->setEnabled(false);

    txtDate1_ = dateBox(this, QStringLiteral("TxtDate1"));
    cmdShow_ = makeButton(this, QStringLiteral("Show"), QStringLiteral("CmdShow"));
    cmdUpdate_ = makeButton(this, QStringLiteral("Apply"), QStringLiteral("CmdUpdate"));
    cmdUpdate_->setEnabled(false);
    lblCount_ = new QLabel(CountStart, this);
    lblCount_->setObjectName(QStringLiteral("LblCount"));

    grid_ = new PayGridView(this);
    grid_->setObjectName(QStringLiteral("MSFlexGrid1"));
    grid_->setFont(legacyFont());
    // The model gets a function instead of a table and asks logic_ for the table when it needs it.
    // A new load therefore needs no new model, but showClicked() must still call refresh() for the
    // views to follow.
    model_ = new PayTableModel([this]() -> const PayTable & { return logic_.table(); }, IncCurrent, this);
    grid_->setModel(model_);
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    // Widths in twips, 1440 to the inch, so 3000 is a little over two inches. These ten entries,
    // the loop limit and the ten texts of IncreaseHeadings belong together; a longer loop would
    // read past the array.
    const int widths[] = {800, 3000, 1200, 1600, 1600, 1600, 1600, 1600, 1600, 1200};
    for (int c = 0; c < 10; ++c)
        grid_->setColumnWidthTwips(c, widths[c]);

    PayGridHooks hooks;
    hooks.canEdit = [this](int r, int c) { return logic_.canEdit(r, c); };
    hooks.write = [this](int r, int c, const QString &t) { logic_.write(r, c, t); };
    hooks.recompute = [this](int r) { logic_.recompute(r); };
    hooks.left = [this](int r, int c) { logic_.leaveCell(r, c); };
    // The pointer is copied here, so the button must already exist; if it were made later, the
    // hooks would carry null.
    hooks.saveButton = cmdUpdate_;
    new PayGridEditing(grid_, model_, hooks);
    connect(grid_, &PayGridView::focusEntered, this, [this] { loadInfo(); });

    frame1_ = new QGroupBox(this);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    txtInfoDate_ = dateBox(frame1_, QStringLiteral("TxtInfoDate"));
    txtInfoAmt_ = amountBox(frame1_, QStringLiteral("TxtInfoAmt"), true);
    txtInfoAmt_->setEnabled(false);
    txtInfoAmt_->setText(QStringLiteral("0.00"));
    auto *close = makeButton(frame1_, QStringLiteral("x"), QStringLiteral("CmdClose"));
    auto *f = new QGridLayout(frame1_);
    f->addWidget(new QLabel(QStringLiteral("Previous Information:"), frame1_), 0, 0, 1, 2);
    f->addWidget(close, 0, 2, Qt::AlignRight);
    f->addWidget(new QLabel(QStringLiteral("Date:"), frame1_), 1, 0);
    f->addWidget(txtInfoDate_, 1, 1, 1, 2);
    f->addWidget(new QLabel(QStringLiteral("Amount [Rs]:"), frame1_), 2, 0);
    f->addWidget(txtInfoAmt_, 2, 1, 1, 2);

    auto *g = new QGridLayout(this);
    g->setMenuBar(menuBar);
    g->addWidget(new QLabel(QStringLiteral("Current Date:"), this), 0, 0);
    g->addWidget(txtDate1_, 0, 1);
    g->addWidget(lblCount_, 0, 2);
    g->addWidget(cmdShow_, 0, 3);
    g->addWidget(cmdUpdate_, 0, 4);
    g->addWidget(grid_, 1, 0, 1, 5);
    g->addWidget(frame1_, 2, 3, 1, 2);
    g->setColumnStretch(2, 1);

    connect(cmdShow_, &QPushButton::clicked, this, [this] { showClicked(); });
    connect(cmdUpdate_, &QPushButton::clicked, this, [this] { applyClicked(); });
    connect(close, &QPushButton::clicked, this, [this] {
        frame1_->hide();
        txtDate1_->setFocus();
    });
    connect(mnuPreview_, &QAction::triggered, this, [this] { previewClicked(); });
    connect(mnuExport_, &QAction::triggered, this, [this] { exportClicked(); });
    // toggled, unlike triggered, also fires when code changes the tick, so the setChecked(true) in
    // applyClicked() locks logic_ as well. It does not fire when the tick is already set.
    connect(mnuLock_, &QAction::toggled, this, [this](bool on) { logic_.setLocked(on); });
    connect(mnuGradeInfo_, &QAction::triggered, this, [this] { frame1_->show(); });
    connect(mnuPlus_, &QAction::triggered, this, [this] { removeClicked(); });
    connect(mnuPrint_, &QAction::triggered, this, [this] { printToWebClicked(); });
}

void GradeUpdateWindow::mousePressEvent(QMouseEvent *event)
{
    loadInfo();
    QWidget::mousePressEvent(event);
}

void GradeUpdateWindow::showClicked()
{
    QString message;
    bool shown = false;
    {
        // The inner braces end the busy pointer before the message is shown.
        BusyPointer busy;
        shown = guarded([&] { message = logic_.load(txtDate1_->displayText()); });
        // Runs even when load() failed, because the table may have changed before the failure and
        // the views must not go on with the old rows.
        model_->refresh();
    }
    if (!shown)
        return;
    lblCount_->setText(QString::number(logic_.listedCount()) + CountSuffix);
    showPlain(message);
    cmdUpdate_->setEnabled(true);
    mnuPreview_->setEnabled(true);
    mnuExport_->setEnabled(true);
}

// A successful posting sets the lock tick again, so one unlocking does not carry over to the next
// posting. loadInfo() stands outside the guarded block and therefore runs even when apply()
// returned false or failed.
void GradeUpdateWindow::applyClicked()
{
    guarded([&] {
        if (logic_.apply(txtDate1_->displayText()))
            mnuLock_->setChecked(true);
    });
    loadInfo();
}

// removeBatch() is called on the class, not on logic_, so neither the listed rows nor the lock
// tick is passed to it, and no Show is needed first.
void GradeUpdateWindow::removeClicked()
{
    guarded([&] { GradeIncrease::removeBatch(); });
    loadInfo();
}

// The boxes are written after previousBatch() has returned, so when that call fails they keep
// their earlier texts.
void GradeUpdateWindow::loadInfo()
{
    guarded([&] {
        const PreviousBatch b = GradeIncrease::previousBatch();
        txtInfoDate_->setText(b.date);
        txtInfoAmt_->setText(b.amount);
    });
}

void GradeUpdateWindow::exportClicked()
{
    guarded([&] { CopyGridToExcel(logic_.gridData()); });
}

void GradeUpdateWindow::printToWebClicked()
{
    guarded([&] {
        GridToHtmlNepali(logic_.gridData(), QStringLiteral("WebReport"), QStringLiteral("Grade Plus Reports"),
                         QStringLiteral("Grade Plus"));
    });
}

// The layout's labels are found by name, so these names must match those in the GradePlus layout.
// The date is whatever the box holds at this moment, not the one used for the last Show.
std::unique_ptr<ReportJob> GradeUpdateWindow::makeReport() const
{
    auto job = std::make_unique<ReportJob>(layouts::GradePlus(), logic_.reportRecords());
    const OfficeIdentity &o = ctx().office;
    report::Layout &l = job->layout();
    l.setCaption(QStringLiteral("LblOffice"), o.officeName);
    l.setCaption(QStringLiteral("LblAddress"), o.officeAddressLine);
    l.setCaption(QStringLiteral("LblFyear"), QStringLiteral("cf=j=M ") + o.fYearLabel);
    l.setCaption(QStringLiteral("LblDate"), ReportDateWord + txtDate1_->displayText());
    return job;
}

// The job is a temporary that dies at the end of the statement, so preview() must be finished with
// it when it returns.
void GradeUpdateWindow::previewClicked()
{
    guarded([&] { makeReport()->preview(this); });
}

QWidget *openGradeUpdate(QWidget *parent)
{
    auto *window = new GradeUpdateWindow(nullptr);
    showMaximisedChild(window, parent);
    return window;
}

} // namespace hv::staff
