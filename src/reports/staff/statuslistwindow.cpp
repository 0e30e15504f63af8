/*
 * Drives the staff-by-status window: ticks in the picker feed picked_, Show turns picked_ and the
 * mode button into a list, and Preview and export work on the list shown. filled_ holds the input
 * of the last completed fill, apart from the live controls, because ticks and mode can change
 * after Show. Preview therefore takes its layout, field count and title from filled_, not from the
 * controls.
 */
#include "reports/staff/statuslistwindow.h"

#include "frame/connections.h"
#include "frame/context.h"
#include "frame/kit/checklist.h"
#include "frame/kit/inputhelpers.h"
#include "frame/kit/windowparts.h"
#include "layouts/printing.h"
#include "layouts/staffing.h"
#include "reports/common/reportexport.h"
#include "reports/common/reportpreview.h"
#include "reports/staff/legacy_strings.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace hv::staffreports {

StatusListWindow::StatusListWindow(QWidget *parent)
    : reports::ReportWindow(QStringLiteral("DarbandiStatus"), StatusListCaption, parent)
{
    QMenu *data = menuBar()->addMenu(QStringLiteral("Data"));
    MnuExport = data->addAction(QStringLiteral("Export to Ms Excel"));
    MnuExport->setObjectName(QStringLiteral("MnuExport"));
    countLabel()->hide();

    CmdRCentre = addButton(QStringLiteral("Select Status"), QStringLiteral("CmdRCentre"));
    CmdShow = addButton(QStringLiteral("&Show"), QStringLiteral("CmdShow"));
    CmdPreview = addButton(QStringLiteral("&Preview"), QStringLiteral("CmdPreview"));
    Option1 = new QRadioButton(QStringLiteral("Details"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Summary"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    // Details is the starting mode, in step with the default of filled_.summary and with the empty
    // details columns shown at the end of the constructor.
    Option1->setChecked(true);
    TxtSearch = new QLineEdit(this);
    TxtSearch->setObjectName(QStringLiteral("TxtSearch"));
    TxtSearch->setFont(legacyFont());
    installSelectAllOnFocus(TxtSearch);
    TxtSearch->installEventFilter(this);

    Frame2 = new PickerFrame(this, {QStringLiteral("Frame2"), QStringLiteral("LstRcentre"), QStringLiteral("Check2"),
                                    QStringLiteral("CmdOK1")});
    Frame2->hideOnClicksIn({static_cast<QWidget *>(this), list()});
    // LoadRcentre: the four statuses, without keys.
    for (const QString &s : pickableStatuses())
        Frame2->list()->addValue(s);

    auto *top = new QHBoxLayout;
    top->addWidget(CmdRCentre);
    top->addWidget(Option1);
    top->addWidget(Option2);
    top->addWidget(new QLabel(QStringLiteral("Search:"), this));
    top->addWidget(TxtSearch, 1);
    top->addStretch(1);
    top->addWidget(CmdShow);
    top->addWidget(CmdPreview);
    body()->insertLayout(0, top);

    connect(CmdRCentre, &QPushButton::clicked, this, [this] { Frame2->popUp(CmdRCentre); });
    // Texts rather than ids are taken, and they go into the query's status condition as they are.
    connect(Frame2->list(), &CheckList::ticksChanged, this, [this] { picked_ = Frame2->list()->tickedTexts(); });
    connect(CmdShow, &QPushButton::clicked, this, [this] { showReport(); });
    connect(CmdPreview, &QPushButton::clicked, this, [this] { previewReport(); });
    connect(MnuExport, &QAction::triggered, this, [this] { exportList(); });

    showList(reports::ReportList{statusListColumns(false), {}}, false);
}

// Closes the picker when the search box gets the focus. The event is still passed on to the base
// class, whose answer decides whether it is consumed.
bool StatusListWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == TxtSearch && event->type() == QEvent::FocusIn)
        Frame2->hide();
    return reports::ReportWindow::eventFilter(watched, event);
}

void StatusListWindow::showReport()
{
    Frame2->hide();
    // A copy of the controls, so that the query and filled_ rest on the same values.
    const StatusListInput in{picked_, Option2->isChecked()};
    // Stays empty if staffByStatus ended in an exception; the method then leaves before it touches
    // filled_.
    std::optional<StatusListOutcome> out;
    runFill([&] { out = staffByStatus(mainDb(), in); });
    if (!out)
        return;
    // With nothing picked the picker opens for the choice, and the list and filled_ stay as they
    // were.
    if (out->result == StatusListOutcome::Result::NoStatus) {
        Frame2->popUp(CmdRCentre);
        return;
    }
    filled_ = in;
    showList(std::move(out->list), false);
}

void StatusListWindow::previewReport()
{
    Frame2->hide();
    // The layout of the mode the list was filled in: a list of the other mode does not fit it.
    const StatusListInput in = filled_;
    run([&] {
        // Summary lines have 4 cells and go with DarbandiCount, details lines have 5 and go with
        // DarbandiStatusR.
        reports::previewReport(
            in.summary ? layouts::DarbandiCount() : layouts::DarbandiStatusR(), statusListRecords(shown(), in.summary),
            this,
            [&](ReportJob &job) {
                job.layout().setCaption(QStringLiteral("LblDate"), DatePrefix + ctx().todayBS);
                job.layout().setCaption(QStringLiteral("LblStatus"), statusTitle(in.statuses));
            },
            reports::EmptyReport::Printed);
    });
}

void StatusListWindow::exportList()
{
    run([this] { reports::exportList(shown()); });
}

} // namespace hv::staffreports
