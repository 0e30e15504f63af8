/*
 * Shows the service-event log with a period, two filter ticks and the actions on it. The widgets
 * supply dates and filter, logic_ reads and keeps the rows, and fillList copies them into the
 * tree. Opening only fills in the period; the list stays empty until Show is pressed. Because
 * logic_ sends no signals, refresh has to run after each load or selection to bring the buttons
 * and the delete action into line.
 */
#include "staff/eventlogwindow.h"

#include "staff/staffwidgets.h"

#include "frame/context.h"
#include "frame/kit/export.h"
#include "frame/kit/inputhelpers.h"
#include "frame/kit/prompts.h"
#include "frame/kit/windowparts.h"
#include "layouts/printing.h"
#include "layouts/staffevents.h"
#include "organisation/childwindow.h"

#include <QAction>
#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace hv::staff {

EventLogWindow::EventLogWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName(LogForm);
    setWindowTitle(LogCaption);
    build();
    // Nothing is loaded yet, so this starts with preview, export and delete disabled.
    refresh();
}

void EventLogWindow::build()
{
    setWindowColour(this, QColor(192, 192, 255));

    auto *menuBar = new QMenuBar(this);
    dataMenu_ = menuBar->addMenu(QStringLiteral("Data"));
    dataMenu_->setObjectName(QStringLiteral("MnuData"));
    dataMenu_->addAction(QStringLiteral("Print Profile"))->setObjectName(QStringLiteral("MnuPrint"));
    dataMenu_->addAction(QStringLiteral("Export to Ms Excel"))->setObjectName(QStringLiteral("MnuExport"));
    dataMenu_->addSeparator();
    mnuDelete_ = dataMenu_->addAction(QStringLiteral("Delete Record"));
    mnuDelete_->setObjectName(QStringLiteral("MnuDelete"));
    dataMenu_->addSeparator();
    QMenu *show = dataMenu_->addMenu(QStringLiteral("ShowData"));
    show->setObjectName(QStringLiteral("Mnushow"));
    mnuAccepted_ = show->addAction(QStringLiteral("Change Accepted"));
    mnuAccepted_->setObjectName(QStringLiteral("MnuAccepted"));
    mnuAccepted_->setCheckable(true);
    mnuNotAccepted_ = show->addAction(QStringLiteral("Change not Accepted"));
    mnuNotAccepted_->setObjectName(QStringLiteral("Mnunotaccepted"));
    mnuNotAccepted_->setCheckable(true);
    // Makes the events not yet accepted the filter a newly opened window starts with. The two
    // ticks do not exclude each other; filterWord settles which one counts.
    mnuNotAccepted_->setChecked(true);

    txtDateFrom_ = dateBox(this, QStringLiteral("TxtDateFrom"));
    txtDateTo_ = dateBox(this, QStringLiteral("TxtDateTo"));
    cmdShow_ = makeButton(this, QStringLiteral("&Show"), QStringLiteral("CmdShow"));
    cmdPrint_ = makeButton(this, QStringLiteral("&Preview"), QStringLiteral("CmdPrint"));
    cmdExport_ = makeButton(this, QStringLiteral("&Export"), QStringLiteral("CmdExport"));
    list_ = makeReportList(this, QStringLiteral("ListView1"));
    // Descriptions can run over several lines. With uniform heights Qt would size every row like
    // the first and cut the taller ones off.
    list_->setUniformRowHeights(false);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    setListColumns(list_, EventLogLogic::columns());
    // Hidden but still present in each item, where rowClicked reads it.
    list_->setColumnHidden(0, true);

    auto *top = new QHBoxLayout;
    top->addWidget(makeCaption(this, CapDateFrom));
    top->addWidget(txtDateFrom_);
    top->addWidget(makeCaption(this, CapDateTo));
    top->addWidget(txtDateTo_);
    top->addStretch(1);
    top->addWidget(cmdShow_);
    top->addWidget(cmdPrint_);
    top->addWidget(cmdExport_);
    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(top);
    layout->addWidget(list_, 1);

    FormKeys::of(this);
    connect(cmdShow_, &QPushButton::clicked, this, [this] { showClicked(); });
    connect(cmdPrint_, &QPushButton::clicked, this, [this] { previewClicked(); });
    connect(cmdExport_, &QPushButton::clicked, this, [this] { exportClicked(); });
    connect(mnuDelete_, &QAction::triggered, this, [this] { deleteClicked(); });
    connect(list_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { rowClicked(item); });
    connect(list_, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        // The menu opens only after a row has been clicked. The position arrives in viewport
        // coordinates, so it is mapped from the viewport and not from the list itself.
        if (logic_.selectedEvent() != 0)
            dataMenu_->exec(list_->viewport()->mapToGlobal(pos));
    });
}

QString EventLogWindow::filter() const
{
    return filterWord(mnuAccepted_->isChecked(), mnuNotAccepted_->isChecked());
}

void EventLogWindow::loadPeriod()
{
    guarded([&] {
        // Read in full before either box is touched, so a failed query changes neither date.
        const LogPeriod p = eventDateRange();
        txtDateFrom_->setText(p.from);
        txtDateTo_->setText(p.to);
    });
}

void EventLogWindow::refresh()
{
    cmdPrint_->setEnabled(logic_.previewEnabled());
    cmdExport_->setEnabled(logic_.previewEnabled());
    mnuDelete_->setEnabled(logic_.selectedEvent() != 0);
}

void EventLogWindow::fillList()
{
    setListColumns(list_, EventLogLogic::columns());
    // Hidden again because the columns have just been set anew.
    list_->setColumnHidden(0, true);
    fillMultiLineRows(list_, logic_.rows());
    // A load clears the selection, so this also switches the delete action off.
    refresh();
}

void EventLogWindow::showClicked()
{
    // After a failed load logic_ still has its former rows, and the tree goes on showing the same
    // ones.
    if (loadList())
        fillList();
}

bool EventLogWindow::loadList()
{
    return guarded([&] { logic_.load(txtDateFrom_->displayText(), txtDateTo_->displayText(), filter()); });
}

void EventLogWindow::rowClicked(QTreeWidgetItem *item)
{
    if (!item)
        return;
    // Column 0 holds the event's SN, not the running number the user sees in column 1.
    logic_.select(item->text(0).toInt());
    refresh();
}

void EventLogWindow::deleteClicked()
{
    // guarded tells only whether the call went through without an error; the flag tells a real
    // deletion from a No, a missing right or no selection.
    bool deleted = false;
    guarded([&] { deleted = logic_.deleteSelected(txtDateFrom_->displayText(), txtDateTo_->displayText(), filter()); });
    if (deleted)
        fillList();
}

void EventLogWindow::exportClicked()
{
    guarded([&] {
        // The text must be on the clipboard before the sheet opens; if building it fails, no sheet
        // is opened.
        putOnClipboard(logic_.exportText());
        OpenExcelSheet();
    });
}

std::unique_ptr<ReportJob> EventLogWindow::makeReport() const
{
    // Takes the rows of the last load without asking the database again. The date line is set on
    // the job's own layout before the job is handed out.
    auto job = std::make_unique<ReportJob>(layouts::MsgReport(), logic_.reportRecords());
    job->layout().setCaption(QStringLiteral("LblDate"),
                             EventLogLogic::reportDateLine(txtDateFrom_->displayText(), txtDateTo_->displayText()));
    return job;
}

void EventLogWindow::previewClicked()
{
    // The job is a temporary that dies at the end of this statement, so preview must be done with
    // it when it returns.
    guarded([&] { makeReport()->preview(this); });
}

QWidget *openEventLog(QWidget *parent)
{
    auto *window = new EventLogWindow(nullptr);
    // Done before the window is shown, so it appears with its dates filled in.
    window->loadPeriod();
    showMaximisedChild(window, parent);
    return window;
}

} // namespace hv::staff
