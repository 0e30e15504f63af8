/*
 * Lets the user pick local levels, a range of release dates and an office name, and shows the
 * summary that summaryReport() builds from them. The constructor lays out the controls and loads
 * the dates and levels from the database. showReport() passes the choices on and acts on the
 * result, while exportList() works from the list on display and does not read the choices again.
 */
#include "reports/disbursement/summaryreportwindow.h"

#include "frame/connections.h"
#include "frame/kit/windowparts.h"
#include "reports/common/reportexport.h"
#include "reports/disbursement/choicelists.h"
#include "reports/disbursement/summaryreport.h"
#include "reports/disbursement/texts.h"
#include "frame/kit/checklist.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace hv::disbursement {

OfficeSummaryWindow::OfficeSummaryWindow(QWidget *parent)
    : reports::ReportWindow(QStringLiteral("SummaryReport"), SummaryCaption, parent)
{
    menuBar()->hide();
    countLabel()->hide();
    CmdRCentre = addButton(QStringLiteral("Select R C"), QStringLiteral("CmdRCentre"));
    TxtSearch = new QLineEdit(this);
    TxtSearch->setObjectName(QStringLiteral("TxtSearch"));
    TxtSearch->setFont(legacyFont());
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->hide();
    const auto dateList = [this](const QString &name) {
        auto *c = new QComboBox(this);
        c->setObjectName(name);
        // Dates can be typed as well as picked, so the text may be one that is not in the list.
        c->setEditable(true);
        c->setFont(legacyFont());
        c->setMinimumWidth(120);
        return c;
    };
    Txtdate1 = dateList(QStringLiteral("Txtdate1"));
    TxtDate2 = dateList(QStringLiteral("TxtDate2"));
    CmdShow = addButton(QStringLiteral("&Show"), QStringLiteral("CmdShow"));
    CmdExport = addButton(QStringLiteral("&Export"), QStringLiteral("CmdExport"));

    Frame2 = new CheckFrame(QString(), QStringLiteral("Select All"), QStringLiteral("Frame2"), this);
    Frame2->setFlat(true);
    Frame2->list()->setObjectName(QStringLiteral("LstRcentre"));
    Frame2->all()->setObjectName(QStringLiteral("Check2"));
    CmdOK1 = addButton(QStringLiteral("OK"), QStringLiteral("CmdOK1"));
    Frame2->layout()->addWidget(CmdOK1);
    Frame2->setMinimumHeight(240);
    Frame2->setMaximumWidth(420);
    Frame2->hide();

    auto *top = new QHBoxLayout;
    top->addWidget(CmdRCentre);
    top->addWidget(new QLabel(QStringLiteral("Search:"), this));
    top->addWidget(TxtSearch, 1);
    top->addWidget(ProgressBar1, 1);
    top->addWidget(new QLabel(QStringLiteral("From:"), this));
    top->addWidget(Txtdate1);
    top->addWidget(new QLabel(QStringLiteral("To:"), this));
    top->addWidget(TxtDate2);
    top->addWidget(CmdShow);
    top->addWidget(CmdExport);
    body()->insertLayout(0, top);
    body()->insertWidget(1, Frame2);

    connect(CmdRCentre, &QPushButton::clicked, this, [this] { Frame2->show(); });
    // Only closes the frame and moves on to the search box; the ticks are read later, by
    // showReport().
    connect(CmdOK1, &QPushButton::clicked, this, [this] {
        Frame2->hide();
        TxtSearch->setFocus();
    });
    connect(list(), &QTreeView::pressed, this, [this] { Frame2->hide(); });
    connect(CmdShow, &QPushButton::clicked, this, [this] { showReport(); });
    connect(CmdExport, &QPushButton::clicked, this, [this] { exportList(); });

    run([&] {
        const QStringList dates = releaseDatesAscending(mainDb());
        Txtdate1->addItems(dates);
        TxtDate2->addItems(dates);
        // Adding items selects the first one; index -1 empties both boxes again, so Show is
        // refused until the two dates are given.
        Txtdate1->setCurrentIndex(-1);
        TxtDate2->setCurrentIndex(-1);
        Frame2->list()->setItems(localLevelItems(mainDb()));
    });
}

void OfficeSummaryWindow::showReport()
{
    SummaryOutcome out;
    const QString from = Txtdate1->currentText(), to = TxtDate2->currentText();
    const bool ok = run(
        [&] {
            // The same tests as in summaryReport(), made here so that a bad date leaves the frame
            // and the progress bar alone. The call is still needed for its message. It returns at
            // the date checks, so the empty list of local levels passed here is not reached.
            if (from.isEmpty() || to.isEmpty() || from > to) {
                out = summaryReport(mainDb(), from, to, {}, {});
                return;
            }
            Frame2->hide();
            ProgressBar1->setValue(0);
            ProgressBar1->show();
            // The levels go by id, unlike the staff report, which matches on texts. The maximum is
            // set before the value because QProgressBar ignores a value outside its range.
            out = summaryReport(mainDb(), from, to, Frame2->list()->tickedIds(), TxtSearch->text(), [this](int done, int of) {
                ProgressBar1->setMaximum(of);
                ProgressBar1->setValue(done);
            });
        },
        true);
    if (!ok)
        return;
    ProgressBar1->hide();
    // Refused keeps the earlier list on screen. NoLocalLevel replaces it with bare columns and
    // opens the frame for ticking, so an old report does not stay beside the new choices.
    switch (out.result) {
    case SummaryOutcome::Result::Refused:
        return;
    case SummaryOutcome::Result::NoLocalLevel:
        showList(out.list, false);
        Frame2->show();
        return;
    case SummaryOutcome::Result::Shown:
        showList(out.list, false);
        return;
    }
}

// Exports what shown() returns, so dates or ticks changed since the last Show have no effect on
// the export.
void OfficeSummaryWindow::exportList()
{
    Frame2->hide();
    run([&] { reports::exportList(shown()); });
}

} // namespace hv::disbursement
