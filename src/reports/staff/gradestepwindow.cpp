/*
 * Sets up the buttons and the menu entry of the grade-step window and ties them to two actions.
 * Show reads the counts from the main database and hands them to the grid; the export works from
 * the list that shown() returns and does not query again.
 */
#include "reports/staff/gradestepwindow.h"

#include "frame/connections.h"
#include "frame/context.h"
#include "frame/kit/export.h"
#include "reports/common/reportgrid.h"
#include "reports/staff/gradesteps.h"
#include "reports/staff/legacy_strings.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace hv::staffreports {

GradeStepWindow::GradeStepWindow(QWidget *parent)
    : reports::ReportWindow(QStringLiteral("DarbandiDetailsGrade"), GradeCaption, parent)
{
    QMenu *data = menuBar()->addMenu(QStringLiteral("Data"));
    MnuExport = data->addAction(QStringLiteral("Export to MS Excel"));
    MnuExport->setObjectName(QStringLiteral("MnuExport"));
    countLabel()->hide();
    CmdShow = addButton(QStringLiteral("Show"), QStringLiteral("CmdShow"));
    CmdExport = addButton(QStringLiteral("Export"), QStringLiteral("CmdExport"));
    auto *top = new QHBoxLayout;
    top->addStretch(1);
    top->addWidget(CmdShow);
    top->addWidget(CmdExport);
    body()->insertLayout(0, top);

    connect(CmdShow, &QPushButton::clicked, this, [this] { showReport(); });
    connect(CmdExport, &QPushButton::clicked, this, [this] { exportGrid(); });
    connect(MnuExport, &QAction::triggered, this, [this] { exportGrid(); });
    // Empty until Show.
    grid()->setObjectName(QStringLiteral("MSFlexGrid1"));
}

void GradeStepWindow::showReport()
{
    // The list is assigned only if gradeStepCounts returns normally; when it throws, out stays
    // empty and the showGrid call below is not made with it.
    std::optional<reports::ReportList> out;
    runFill([&] { out = gradeStepCounts(mainDb()); });
    if (out)
        showGrid(std::move(*out));
}

void GradeStepWindow::exportGrid()
{
    run([this] {
        // The text goes to the clipboard before the sheet is opened, so it is there to paste; if
        // building it throws, no sheet is opened.
        putOnClipboard(gradeStepExportText(shown(), ctx().office, ctx().todayBS));
        OpenExcelSheet();
    });
}

} // namespace hv::staffreports
