/*
 * Shows the staff cost list in a grid and lets the user set the dress amount that enters it. The
 * constructor builds the controls and puts up the headings, which already need the database
 * because the allowance names are columns. showReport checks the amount box, has
 * fillTeacherDetails build a fresh list and puts it in the grid. exportGrid takes what the grid
 * holds, so a changed amount counts only after another Show.
 */
#include "reports/staff/teacherdetailswindow.h"

#include "calendar/dateboxwidget.h"
#include "frame/connections.h"
#include "frame/context.h"
#include "frame/kit/inputhelpers.h"
#include "frame/kit/keyfilters.h"
#include "frame/kit/windowparts.h"
#include "reports/common/reportexport.h"
#include "reports/common/reportgrid.h"
#include "reports/staff/legacy_strings.h"
#include "reports/staff/teacherdetails.h"

#include <QAction>
#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace hv::staffreports {

TeacherDetailsWindow::TeacherDetailsWindow(QWidget *parent)
    : reports::ReportWindow(QStringLiteral("TeacherDetails"), TeacherDetailsCaption, parent)
{
    keys()->setEscCloses(false);
    MnuData = menuBar()->addMenu(QStringLiteral("Data"));
    MnuData->setObjectName(QStringLiteral("MnuData"));
    MnuExport = MnuData->addAction(ExportToExcel);
    MnuExport->setObjectName(QStringLiteral("MnuExport"));
    countLabel()->hide();

    TxtDate = new QLineEdit(this);
    TxtDate->setObjectName(QStringLiteral("TxtDate"));
    TxtDate->setFont(legacyFont());
    SetupDateBox(TxtDate);
    installSelectAllOnFocus(TxtDate);
    TxtDate->setText(ctx().todayBS);
    TxtDate->setMaximumWidth(140);
    TxtPoshak = new QLineEdit(DressStart, this);
    TxtPoshak->setObjectName(QStringLiteral("TxtPoshak"));
    TxtPoshak->setFont(legacyFont());
    TxtPoshak->setAlignment(Qt::AlignRight);
    TxtPoshak->setMaximumWidth(120);
    setupAmountBox(TxtPoshak, QStringLiteral("Poshak"), AmountLeave::AsTyped, false);
    // On leaving, a fitting amount is rewritten with two decimals, so 5000 becomes 5000.00. Other
    // text stays as typed, and showReport makes its own check.
    onLeave(
        TxtPoshak,
        [this] {
            if (amountFits(TxtPoshak->text()))
                TxtPoshak->setText(dressText(TxtPoshak->text()));
        },
        FocusLoss::Any);
    CmdShow = addButton(QStringLiteral("&Show"), QStringLiteral("CmdShow"));
    CmdPreview = addButton(QStringLiteral("&Export"), QStringLiteral("CmdPreview"));

    auto *dateLabel = new QLabel(QStringLiteral("ldltM"), this);
    dateLabel->setFont(legacyFont());
    auto *top = new QHBoxLayout;
    top->addWidget(dateLabel);
    top->addWidget(TxtDate);
    top->addWidget(new QLabel(QStringLiteral("Poshak"), this));
    top->addWidget(TxtPoshak);
    top->addStretch(1);
    top->addWidget(CmdShow);
    top->addWidget(CmdPreview);
    body()->insertLayout(0, top);

    reports::ReportGrid *g = grid();
    // The heading row is written in red.
    g->setHeadingColour(QColor(255, 0, 0));
    g->setObjectName(QStringLiteral("MSFlexGrid1"));
    connect(g, &reports::ReportGrid::rowMenuRequested, this, [this](int, const QPoint &pos) { MnuData->popup(pos); });
    connect(CmdShow, &QPushButton::clicked, this, [this] { showReport(); });
    connect(CmdPreview, &QPushButton::clicked, this, [this] { exportGrid(); });
    connect(MnuExport, &QAction::triggered, this, [this] { exportGrid(); });

    // Even with no allowances the grid gets its 20 fixed columns and the empty line. Show reads
    // the names again, so the headings follow later changes in the table.
    run([&] { showGrid(teacherDetailsHeadings(allowanceHeadings(mainDb()))); });
}

void TeacherDetailsWindow::showReport()
{
    // A refused amount ends here, before the database is read, and the grid keeps its last list.
    if (!amountBoxesHold({TxtPoshak}))
        return;
    reports::ReportList list;
    const double dress = dressAmount(TxtPoshak->text());
    // Rows placed before a failure stay in the grid.
    run([&] { fillTeacherDetails(mainDb(), dress, list); }, true);
    // The list gets its columns right after the allowance names are read; if that read fails it
    // has none, and the previous grid stays.
    if (list.columnCount() > 0)
        showGrid(std::move(list));
}

void TeacherDetailsWindow::exportGrid()
{
    run([&] { reports::exportGrid(shown()); });
}

} // namespace hv::staffreports
