/*
 * Shows the release history of one office and, through openShowDetails(), reuses a window that is
 * still visible. The constructor runs the queries for the office number found in ctx().detailsSID
 * at that moment. The number must therefore be set before the window is opened, and changing it
 * later leaves an open window as it is.
 */
#include "reports/disbursement/showdetailswindow.h"

#include "frame/connections.h"
#include "frame/context.h"
#include "frame/kit/windowparts.h"
#include "reports/common/reportexport.h"
#include "reports/disbursement/releasehistory.h"
#include "reports/disbursement/texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace hv::disbursement {

ShowDetailsWindow::ShowDetailsWindow(QWidget *parent)
    : reports::ReportWindow(QStringLiteral("ShowDetails"), DetailsCaption, parent)
{
    QMenu *help = menuBar()->addMenu(QStringLiteral("Help"));
    help->setEnabled(false);

    auto *name = new QLabel(DetailsOfficeLabel, this);
    name->setFont(legacyFont());
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setFont(legacyFont());
    Text1->setReadOnly(true);
    auto *top = new QHBoxLayout;
    top->addWidget(name);
    top->addWidget(Text1, 1);
    body()->insertLayout(0, top);

    CmdExport = addButton(QStringLiteral("Export to Excel"), QStringLiteral("CmdExport"));
    band()->addStretch(1);
    band()->addWidget(CmdExport);
    LblSID = new QLabel(QStringLiteral("0"), this);
    LblSID->setObjectName(QStringLiteral("LblSID"));
    LblSID->hide();
    countLabel()->hide();

    // h is declared outside the lambda because the name and list are used after run() returns;
    // until the assignment it is empty.
    ReleaseHistory h;
    run([&] { h = releaseHistory(mainDb(), ctx().detailsSID); });
    Text1->setText(h.officeName);
    showList(h.list, false);

    connect(CmdExport, &QPushButton::clicked, this, [this] { exportList(); });
}

void ShowDetailsWindow::exportList()
{
    run([&] { reports::exportList(shown()); });
}

ShowDetailsWindow *openShowDetails(QWidget *parent)
{
    // QPointer turns null when the window is destroyed, so a deleted window is not touched. A
    // window that still exists but is hidden counts as closed, and a new one takes its place.
    static QPointer<ShowDetailsWindow> open;
    if (open && !open->isHidden()) {
        QWidget *top = open->parentWidget() ? open->parentWidget() : open.data();
        if (auto *sub = qobject_cast<QMdiSubWindow *>(top)) {
            if (sub->mdiArea())
                sub->mdiArea()->setActiveSubWindow(sub);
            sub->raise();
        }
        open->raise();
        open->activateWindow();
        return open;
    }
    open = new ShowDetailsWindow;
    reports::openReportWindow(open, parent);
    return open;
}

} // namespace hv::disbursement
