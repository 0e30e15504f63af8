/*
 * Collects the choices for the staff-wise report and hands them to staffReleases(). The
 * constructor builds the controls, fills the tick lists from fixed texts and the local levels from
 * the database, and starts with an empty list. Show gathers the controls through input(), runs the
 * report, and then either displays the list or brings up the control that a refusal concerns. The
 * tick frames are only panels that come and go: their ticks are read when input() is called, not
 * when OK is pressed.
 */
#include "reports/disbursement/staffreleaseswindow.h"

#include "frame/connections.h"
#include "frame/kit/inputhelpers.h"
#include "frame/kit/progress.h"
#include "frame/kit/windowparts.h"
#include "reports/common/reportexport.h"
#include "reports/disbursement/texts.h"
#include "frame/kit/checklist.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace hv::disbursement {

StaffReleasesWindow::StaffReleasesWindow(QWidget *parent)
    : reports::ReportWindow(QStringLiteral("TeacherNikasa"), StaffCaption, parent)
{
    QMenu *data = menuBar()->addMenu(QStringLiteral("Data"));
    MnuExport = data->addAction(QStringLiteral("Export to Ms Excel"));
    MnuExport->setObjectName(QStringLiteral("MnuExport"));
    countLabel()->hide();

    CmdRCentre = addButton(QStringLiteral("Select Level"), QStringLiteral("CmdRCentre"));
    CmdSelectStatus = addButton(QStringLiteral("Select Status"), QStringLiteral("CmdSelectStatus"));
    CmdShow = addButton(QStringLiteral("&Show"), QStringLiteral("CmdShow"));
    CmdPreview = addButton(QStringLiteral("&Preview"), QStringLiteral("CmdPreview"));
    CmdPreview->setEnabled(false);
    TxtRC = new QComboBox(this);
    TxtRC->setObjectName(QStringLiteral("TxtRC"));
    TxtRC->setFont(legacyFont());
    TxtRC->setMinimumWidth(240);
    Option1 = new QRadioButton(QStringLiteral("Summary"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Details"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option1->setChecked(true);
    TxtSearch = new QLineEdit(this);
    TxtSearch->setObjectName(QStringLiteral("TxtSearch"));
    TxtSearch->setFont(legacyFont());
    installSelectAllOnFocus(TxtSearch);
    // The search box stands outside the visible form: it only narrows when given text.
    TxtSearch->hide();
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->hide();

    Frame2 = new CheckFrame(QString(), QStringLiteral("Select All"), QStringLiteral("Frame2"), this);
    Frame2->list()->setObjectName(QStringLiteral("LstRcentre"));
    Frame2->all()->setObjectName(QStringLiteral("Check2"));
    CmdOK1 = addButton(QStringLiteral("OK"), QStringLiteral("CmdOK1"));
    // Adding the button to the frame's own layout makes it a child of the frame, so the two show
    // and hide together.
    Frame2->layout()->addWidget(CmdOK1);
    Frame1 = new CheckFrame(QString(), QStringLiteral("Select All"), QStringLiteral("Frame1"), this);
    Frame1->list()->setObjectName(QStringLiteral("LstStatus"));
    Frame1->all()->setObjectName(QStringLiteral("ChStatus"));
    CmdOKstatus = addButton(QStringLiteral("OK"), QStringLiteral("CmdOKstatus"));
    Frame1->layout()->addWidget(CmdOKstatus);
    // Each item carries its text as its value too, since the report matches on the text.
    QList<QPair<QString, QVariant>> levels, statuses;
    for (const QString &l : staffLevels())
        levels.append({l, l});
    for (const QString &s : staffStatuses())
        statuses.append({s, s});
    Frame2->list()->setItems(levels);
    Frame1->list()->setItems(statuses);
    // Only the statuses are ticked in advance. As long as no level is ticked, staffReleases()
    // answers NoLevel and showReport() opens Frame2.
    for (int i = 0; i < Frame1->list()->count(); ++i)
        Frame1->list()->setTicked(i, true);
    for (CheckFrame *f : {Frame2, Frame1}) {
        f->setMaximumSize(320, 240);
        f->hide();
    }

    auto *top = new QHBoxLayout;
    top->addWidget(CmdRCentre);
    top->addWidget(CmdSelectStatus);
    top->addWidget(new QLabel(QStringLiteral("RC"), this));
    top->addWidget(TxtRC);
    top->addWidget(Option1);
    top->addWidget(Option2);
    top->addWidget(ProgressBar1, 1);
    top->addStretch(1);
    top->addWidget(CmdShow);
    top->addWidget(CmdPreview);
    body()->insertLayout(0, top);
    auto *frames = new QHBoxLayout;
    frames->addWidget(Frame2);
    frames->addWidget(Frame1);
    frames->addStretch(1);
    body()->insertLayout(1, frames);

    connect(CmdRCentre, &QPushButton::clicked, this, [this] { Frame2->show(); });
    connect(CmdSelectStatus, &QPushButton::clicked, this, [this] { Frame1->show(); });
    connect(CmdOK1, &QPushButton::clicked, this, [this] { Frame2->hide(); });
    connect(CmdOKstatus, &QPushButton::clicked, this, [this] { Frame1->hide(); });
    // A press on the list puts the frames away just as their OK buttons do; hiding them does not
    // change the ticks.
    connect(list(), &QTreeView::pressed, this, [this] {
        Frame1->hide();
        Frame2->hide();
    });
    connect(CmdShow, &QPushButton::clicked, this, [this] { showReport(); });
    connect(MnuExport, &QAction::triggered, this, [this] { exportList(); });

    // Until a report is shown the list has seven columns; staffColumns() adds the eighth, post or
    // count, once the form is known.
    showList(reports::ReportList{staffOpeningColumns(), {}}, false);
    run([&] {
        TxtRC->addItems(staffLocalLevels(mainDb()));
        // Filling an empty combo box selects its first entry, here the one for all local levels.
        // Index -1 clears that, so the user has to choose: until then currentText() is empty and
        // Show ends in NoLocalLevel.
        TxtRC->setCurrentIndex(-1);
    });
}

// The two radio buttons exclude each other, so Option2 alone tells the form. An empty search text
// adds no condition on the office name.
StaffInput StaffReleasesWindow::input() const
{
    StaffInput in;
    in.levels = Frame2->list()->tickedTexts();
    in.statuses = Frame1->list()->tickedTexts();
    in.localLevel = TxtRC->currentText();
    in.search = TxtSearch->text();
    in.detail = Option2->isChecked();
    return in;
}

void StaffReleasesWindow::showReport()
{
    Frame1->hide();
    Frame2->hide();
    const StaffInput in = input();
    // Stays empty when run() ends without the assignment, which keeps a report that did not finish
    // apart from one that was refused.
    std::optional<StaffOutcome> out;
    run(
        [&] {
            // Lives only as long as the lambda, so the progress display is over before the result
            // is handled.
            ProgressRun bar(ProgressBar1);
            out = staffReleases(mainDb(), in, bar.reporter());
        },
        true);
    if (!out)
        return;
    // Only Shown replaces the list. A refusal leaves the earlier report on screen, and its message
    // has already been given by staffReleases().
    switch (out->result) {
    case StaffOutcome::Result::NoLevel:
        Frame2->show();
        return;
    case StaffOutcome::Result::NoStatus:
        Frame1->show();
        return;
    case StaffOutcome::Result::NoLocalLevel:
        TxtRC->setFocus();
        return;
    case StaffOutcome::Result::Shown:
        shownInput_ = in;
        showList(out->list, false);
        return;
    }
}

void StaffReleasesWindow::exportList()
{
    const StaffInput in = input();
    run([&] { reports::exportList(shown(), staffCriteria(in)); });
}

} // namespace hv::disbursement
