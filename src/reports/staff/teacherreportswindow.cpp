/*
 * Builds the window around two tick lists kept in hidden frames and turns the ticks into a report.
 * The lists work in sequence: the constructor fills the statuses, and a change of their ticks
 * refills the posts, which depend on them. Showing packs both tick lists and the chosen layout
 * into one input, runs teacherReport, and either displays the list or reopens the frame whose
 * choice is missing. Database work goes through run.
 */
#include "reports/staff/teacherreportswindow.h"

#include "frame/connections.h"
#include "frame/kit/checklist.h"
#include "frame/kit/inputhelpers.h"
#include "frame/kit/prompts.h"
#include "frame/kit/windowparts.h"
#include "reports/common/reportexport.h"
#include "reports/staff/legacy_strings.h"
#include "reports/staff/teacherreports.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <optional>

namespace hv::staffreports {

namespace {

// The layout makes the frame the parent of the list, so hiding or showing the frame takes the list
// with it. The frame starts hidden and waits for its button.
QGroupBox *tickFrame(QWidget *parent, const QString &name, const QString &title, CheckList *list)
{
    auto *f = new QGroupBox(title, parent);
    f->setObjectName(name);
    auto *l = new QVBoxLayout(f);
    l->addWidget(list);
    f->setMaximumSize(320, 240);
    f->hide();
    return f;
}

} // namespace

TeacherReportsWindow::TeacherReportsWindow(QWidget *parent)
    : reports::ReportWindow(QStringLiteral("TeacherReports"), TeacherReportsCaption, parent)
{
    keys()->setEscCloses(false);
    Option1 = new QRadioButton(ParticularsOption, this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(PayOption, this);
    Option2->setObjectName(QStringLiteral("Option2"));
    for (QRadioButton *o : {Option1, Option2})
        o->setFont(legacyFont());
    Option1->setChecked(true);
    CmdStatus = addButton(QStringLiteral("Select Status"), QStringLiteral("CmdStatus"));
    CmdLevel = addButton(QStringLiteral("Select Level"), QStringLiteral("CmdLevel"));
    CmdShow = addButton(QStringLiteral("Show"), QStringLiteral("CmdShow"));
    CmdExport = addButton(QStringLiteral("Export"), QStringLiteral("CmdExport"));
    List1 = new CheckList(this, QStringLiteral("List1"));
    List2 = new CheckList(this, QStringLiteral("List2"));
    Frame1 = tickFrame(this, QStringLiteral("Frame1"), QStringLiteral("Status"), List1);
    Frame2 = tickFrame(this, QStringLiteral("Frame2"), QStringLiteral("Level"), List2);

    auto *top = new QHBoxLayout;
    top->addWidget(Option1);
    top->addWidget(Option2);
    top->addWidget(CmdStatus);
    top->addWidget(CmdLevel);
    top->addStretch(1);
    top->addWidget(CmdShow);
    top->addWidget(CmdExport);
    body()->insertLayout(0, top);
    auto *frames = new QHBoxLayout;
    frames->addWidget(Frame1);
    frames->addWidget(Frame2);
    frames->addStretch(1);
    body()->insertLayout(1, frames);

    for (QRadioButton *o : {Option1, Option2})
        connect(o, &QRadioButton::clicked, this, [this] { Frame1->hide(); });
    // With the last status unticked the posts are left as they were; selectLevel then refuses to
    // open them until a status is ticked again.
    connect(List1, &CheckList::ticksChanged, this, [this] {
        if (List1->tickedCount() > 0)
            run([&] { loadLevel(); });
    });
    connect(list(), &QTreeView::pressed, this, [this] { Frame1->hide(); });
    connect(CmdStatus, &QPushButton::clicked, this, [this] { Frame1->show(); });
    connect(CmdLevel, &QPushButton::clicked, this, [this] { run([&] { selectLevel(); }); });
    connect(CmdShow, &QPushButton::clicked, this, [this] { showReport(); });
    connect(CmdExport, &QPushButton::clicked, this, [this] { exportList(); });

    run([&] {
        for (const QString &s : statusesInUse(mainDb()))
            List1->addValue(s);
    });
}

void TeacherReportsWindow::loadLevel()
{
    // Read before clearing: if the query throws, the old posts are still in the list.
    const QList<PostItem> posts = postsOfStatuses(mainDb(), List1->tickedTexts());
    List2->clearItems();
    for (const PostItem &p : posts)
        List2->addKeyed(p.key, 2, p.name);
}

void TeacherReportsWindow::selectLevel()
{
    if (List1->tickedCount() == 0) {
        showCritical(SelectStatusFirst);
        Frame1->show();
        return;
    }
    loadLevel();
    Frame2->show();
}

// Handles only presses that no child widget took; the option buttons and the list have their own
// connections for closing the status frame.
void TeacherReportsWindow::mousePressEvent(QMouseEvent *event)
{
    Frame1->hide();
    reports::ReportWindow::mousePressEvent(event);
}

void TeacherReportsWindow::showReport()
{
    Frame1->hide();
    Frame2->hide();
    const TeacherReportInput in{List1->tickedTexts(), List2->tickedIds(), Option2->isChecked()};
    // Stays empty when run ends without the assignment; then both frames stay closed and the list
    // on show is left alone.
    std::optional<TeacherReportOutcome> out;
    run([&] { out = teacherReport(mainDb(), in); }, true);
    if (!out)
        return;
    switch (out->result) {
    // A refusal reopens the frame where the missing tick is made, since both were hidden above.
    case TeacherReportOutcome::Result::NoStatus:
        Frame1->show();
        return;
    case TeacherReportOutcome::Result::NoPost:
        Frame2->show();
        return;
    case TeacherReportOutcome::Result::Shown:
        showList(std::move(out->list), false);
        return;
    }
}

void TeacherReportsWindow::exportList()
{
    Frame1->hide();
    run([&] { reports::exportList(shown()); });
}

} // namespace hv::staffreports
