/*
 * Drives the staff strength window: the constructor builds the controls and loads the local levels
 * into the picker, ticks feed picked_, and Show hands picks, search text and grouping choice to
 * staffStrength. Preview and export work on the list shown rather than fill it again. Search text
 * and grouping are read when Show runs, so changing them here leaves the present list alone until
 * then.
 */
#include "reports/staff/strengthwindow.h"

#include "frame/connections.h"
#include "frame/context.h"
#include "frame/kit/checklist.h"
#include "frame/kit/inputhelpers.h"
#include "frame/kit/progress.h"
#include "frame/kit/windowparts.h"
#include "frame/sql.h"
#include "layouts/printing.h"
#include "layouts/staffing.h"
#include "reports/common/reportexport.h"
#include "reports/common/reportpreview.h"
#include "reports/staff/legacy_strings.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace hv::staffreports {

StrengthWindow::StrengthWindow(QWidget *parent) : reports::ReportWindow(QStringLiteral("Darbandi"), StrengthCaption, parent)
{
    QMenu *data = menuBar()->addMenu(QStringLiteral("Data"));
    MnuByResource = data->addAction(QStringLiteral("Group by Resource Centre"));
    MnuByResource->setObjectName(QStringLiteral("MnuByResource"));
    MnuByResource->setCheckable(true);
    MnuExport = data->addAction(QStringLiteral("Export to Ms Excel"));
    MnuExport->setObjectName(QStringLiteral("MnuExport"));
    countLabel()->hide();

    CmdRCentre = addButton(QStringLiteral("Select Local Level"), QStringLiteral("CmdRCentre"));
    CmdShow = addButton(QStringLiteral("&Show"), QStringLiteral("CmdShow"));
    CmdPreview = addButton(QStringLiteral("&Preview"), QStringLiteral("CmdPreview"));
    TxtSearch = new QLineEdit(this);
    TxtSearch->setObjectName(QStringLiteral("TxtSearch"));
    TxtSearch->setFont(legacyFont());
    installSelectAllOnFocus(TxtSearch);
    TxtSearch->installEventFilter(this);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->hide();

    Frame2 = new PickerFrame(this, {QStringLiteral("Frame2"), QStringLiteral("LstRcentre"), QStringLiteral("Check2"),
                                    QStringLiteral("CmdOK1")});
    Frame2->hideOnClicksIn({static_cast<QWidget *>(this), list()});

    auto *top = new QHBoxLayout;
    top->addWidget(CmdRCentre);
    top->addWidget(new QLabel(QStringLiteral("Search:"), this));
    top->addWidget(TxtSearch, 1);
    top->addWidget(ProgressBar1, 1);
    top->addStretch(1);
    top->addWidget(CmdShow);
    top->addWidget(CmdPreview);
    body()->insertLayout(0, top);

    connect(CmdRCentre, &QPushButton::clicked, this, [this] { Frame2->popUp(CmdRCentre); });
    connect(Frame2->list(), &CheckList::ticksChanged, this, [this] { picked_ = Frame2->list()->tickedIds(); });
    connect(CmdShow, &QPushButton::clicked, this, [this] { showReport(); });
    connect(CmdPreview, &QPushButton::clicked, this, [this] { previewReport(); });
    connect(MnuExport, &QAction::triggered, this, [this] { exportList(); });

    // The columns are set up before the picker is loaded, so the list has its headings even if
    // that query fails.
    showList(reports::ReportList{strengthColumns(), {}}, false);
    run([this] { LoadRcentre(); });
}

// Hiding the picker does not consume the focus event: it goes on to the base class, which decides
// the return value.
bool StrengthWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == TxtSearch && event->type() == QEvent::FocusIn)
        Frame2->hide();
    return reports::ReportWindow::eventFilter(watched, event);
}

// Refills the picker in RID order with RID as the key, so that picked_ can hold numbers instead of
// names. Clearing first keeps a second call from listing the levels twice.
void StrengthWindow::LoadRcentre()
{
    Frame2->list()->clearItems();
    QSqlQuery q = exec(mainDb(), QStringLiteral("SELECT RID, Name FROM RCentre ORDER BY RID"));
    while (q.next())
        Frame2->list()->addKeyed(q.value(0).toLongLong(), 3, q.value(1).toString());
    // The old items are gone, so picked_ is read again from the new list rather than left with old
    // ids.
    picked_ = Frame2->list()->tickedIds();
}

void StrengthWindow::showReport()
{
    Frame2->hide();
    // Empties the list before the query, so rows of an earlier choice do not stand there while the
    // new fill runs.
    showList(reports::ReportList{strengthColumns(), {}}, false);
    const StrengthInput in{picked_, TxtSearch->text(), MnuByResource->isChecked()};
    // Gets a value only when staffStrength returns; empty means there is no finished list to show.
    std::optional<StrengthOutcome> out;
    runFill([&] {
        // Lives just as long as the fill: its scope ends when staffStrength returns or throws.
        ProgressRun bar(ProgressBar1);
        out = staffStrength(mainDb(), in, bar.reporter());
    });
    if (!out)
        return;
    // With no local level picked the picker opens for the choice, over the list emptied above.
    if (out->result == StrengthOutcome::Result::NoLocalLevel) {
        Frame2->popUp(CmdRCentre);
        return;
    }
    showList(std::move(out->list), false);
}

void StrengthWindow::previewReport()
{
    Frame2->hide();
    run([this] {
        // The lines are mapped to 10 fields whether or not they were grouped by resource centre,
        // so one layout serves both.
        reports::previewReport(
            layouts::DarbandiR(), reports::recordsOf(shown(), reports::numberedFields(10)), this,
            [](ReportJob &job) { job.layout().setCaption(QStringLiteral("LblDate"), DatePrefix + ctx().todayBS); },
            reports::EmptyReport::Printed);
    });
}

void StrengthWindow::exportList()
{
    run([this] { reports::exportList(shown()); });
}

} // namespace hv::staffreports
