/*
 * Lets the user tick statuses and posts, choose a format and a level class, and see the matching
 * staff in a grid. The constructor builds the controls, puts up a heading row and then loads the
 * posts from the database. showReport gathers the choices into a TalabInput, stops with a message
 * when no status or no post is ticked, and otherwise has fillTalab build the list for the grid.
 * exportGrid hands over what the grid shows, so choices changed since the last Show do not count.
 */
#include "reports/staff/talabwindow.h"

#include "frame/connections.h"
#include "frame/kit/checklist.h"
#include "frame/kit/inputhelpers.h"
#include "frame/kit/prompts.h"
#include "frame/kit/windowparts.h"
#include "reports/common/reportexport.h"
#include "reports/common/reportgrid.h"
#include "reports/staff/legacy_strings.h"
#include "reports/staff/talabreport.h"
#include "reports/staff/teacherreports.h"

#include <QAction>
#include <QColor>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace hv::staffreports {

namespace {

// The name serves both as object name and in the style rule, so the background applies to this
// frame and does not spread to the list inside. Adding the list to the layout makes the frame its
// parent, so hiding the frame hides the list too.
QFrame *pickFrame(QWidget *parent, const QString &name, CheckList *list)
{
    auto *f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::Box);
    f->setAutoFillBackground(true);
    f->setStyleSheet(QStringLiteral("QFrame#%1 { background: #ffffe1; }").arg(name));
    auto *l = new QVBoxLayout(f);
    l->setContentsMargins(4, 4, 4, 4);
    l->addWidget(list);
    f->setMaximumSize(300, 220);
    return f;
}

} // namespace

TalabWindow::TalabWindow(QWidget *parent)
    : reports::ReportWindow(QStringLiteral("TalabPratibedan"), TalabCaption, parent)
{
    keys()->setEscCloses(false);
    countLabel()->hide();
    MnuData = menuBar()->addMenu(QStringLiteral("Data"));
    MnuData->setObjectName(QStringLiteral("MnuData"));
    MnuAll = MnuData->addAction(QStringLiteral("Salary Report <All>"));
    MnuAll->setObjectName(QStringLiteral("MnuAll"));
    MnuExport = MnuData->addAction(ExportToExcel);
    MnuExport->setObjectName(QStringLiteral("MnuExport"));

    CmdSchool = addButton(QStringLiteral("Export"), QStringLiteral("CmdSchool"));
    CmdStatus = addButton(QStringLiteral("Status"), QStringLiteral("CmdStatus"));
    txtFormat = new QComboBox(this);
    txtFormat->setObjectName(QStringLiteral("txtFormat"));
    for (const QString &f : FormatNames)
        txtFormat->addItem(f);
    // Index -1 leaves the box without a choice; its empty text then makes talabFormatOf answer
    // with the third format.
    txtFormat->setCurrentIndex(-1);
    TxtLevel = new QComboBox(this);
    TxtLevel->setObjectName(QStringLiteral("TxtLevel"));
    TxtLevel->setFont(legacyFont());
    TxtLevel->addItems(LevelChoices);
    TxtLevel->setCurrentIndex(-1);
    CmdLevel = addButton(QStringLiteral("Select Level"), QStringLiteral("CmdLevel"));
    TxtTo = new QLineEdit(this);
    TxtTo->setObjectName(QStringLiteral("TxtTo"));
    TxtTo->setFont(legacyFont());
    TxtTo->setMaxLength(200);
    setupTextBox(TxtTo);
    CmdShow = addButton(QStringLiteral("&Show"), QStringLiteral("CmdShow"));

    LstStatus = new CheckList(this, QStringLiteral("LstStatus"));
    for (const QString &s : TalabStatuses)
        LstStatus->addValue(s);
    List1 = new CheckList(this, QStringLiteral("List1"));
    Frame2 = pickFrame(this, QStringLiteral("Frame2"), LstStatus);
    Frame1 = pickFrame(this, QStringLiteral("Frame1"), List1);
    Frame1->hide();

    auto *levelLabel = new QLabel(QStringLiteral("tx"), this);
    levelLabel->setObjectName(QStringLiteral("Label2"));
    levelLabel->setFont(legacyFont());
    auto *toLabel = new QLabel(QStringLiteral("sfof{no"), this);
    toLabel->setObjectName(QStringLiteral("Label1"));
    toLabel->setFont(legacyFont());
    auto *top = new QHBoxLayout;
    for (QWidget *w :
         {static_cast<QWidget *>(CmdSchool), static_cast<QWidget *>(CmdStatus), static_cast<QWidget *>(txtFormat),
          static_cast<QWidget *>(levelLabel), static_cast<QWidget *>(TxtLevel), static_cast<QWidget *>(CmdLevel),
          static_cast<QWidget *>(toLabel), static_cast<QWidget *>(TxtTo)})
        top->addWidget(w);
    top->addStretch(1);
    top->addWidget(CmdShow);
    body()->insertLayout(0, top);
    auto *frames = new QHBoxLayout;
    frames->addWidget(Frame2);
    frames->addWidget(Frame1);
    frames->addStretch(1);
    body()->insertLayout(1, frames);

    reports::ReportGrid *g = grid();
    // The heading row is written in red.
    g->setHeadingColour(QColor(255, 0, 0));
    g->setObjectName(QStringLiteral("MSFlexGrid1"));
    // Entering the grid closes the post frame. The status frame closes when TxtTo gets the focus,
    // or on Show once a status is ticked.
    connect(g, &reports::ReportGrid::entered, this, [this] { Frame1->hide(); });
    connect(g, &reports::ReportGrid::rowMenuRequested, this, [this](int, const QPoint &pos) { MnuData->popup(pos); });
    TxtTo->installEventFilter(this);
    connect(CmdStatus, &QPushButton::clicked, this, [this] { Frame2->show(); });
    // isHidden tells the frame's own state, so this button opens and closes the post frame in
    // turn, whereas CmdStatus only opens its frame.
    connect(CmdLevel, &QPushButton::clicked, this, [this] { Frame1->setVisible(Frame1->isHidden()); });
    connect(CmdShow, &QPushButton::clicked, this, [this] { showReport(); });
    connect(MnuAll, &QAction::triggered, this, [this] { showReport(); });
    connect(CmdSchool, &QPushButton::clicked, this, [this] { exportGrid(); });
    connect(MnuExport, &QAction::triggered, this, [this] { exportGrid(); });

    // The headings go up before the posts are read: if that read fails, the window still has its
    // heading row, and List1 stays empty, so showReport stops at the post check.
    showGrid(talabHeadings(TalabFormat::Grade));
    run([&] {
        for (const PostItem &p : allPosts(mainDb()))
            List1->addKeyed(p.key, 2, p.name);
    });
}

// Closes the status frame when the cursor moves into TxtTo. The event is not swallowed here but
// passed on to the base class, which decides its result.
bool TalabWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == TxtTo && event->type() == QEvent::FocusIn)
        Frame2->hide();
    return reports::ReportWindow::eventFilter(watched, event);
}

void TalabWindow::showReport()
{
    TalabInput in;
    in.statuses = LstStatus->tickedTexts();
    // TalabInput must hold at least one status, so the method leaves before any query and opens
    // the frame where one can be ticked.
    if (in.statuses.isEmpty()) {
        showCritical(SelectTeacherStatus);
        Frame2->show();
        return;
    }
    in.posts = List1->tickedIds();
    // No post lists nobody: say what to choose instead of an empty grid.
    if (in.posts.isEmpty()) {
        showCritical(SelectLevels);
        Frame2->hide();
        Frame1->show();
        Frame1->raise();
        return;
    }
    in.levelChoice = TxtLevel->currentText();
    in.format = talabFormatOf(txtFormat->currentText());
    Frame2->hide();
    Frame1->hide();
    reports::ReportList list;
    // Rows placed before a failure stay in the grid.
    run([&] { fillTalab(mainDb(), in, list); }, true);
    // Without columns there is nothing to draw, and the grid keeps its previous content.
    if (list.columnCount() > 0)
        showGrid(std::move(list));
}

void TalabWindow::exportGrid()
{
    run([&] { reports::exportGrid(shown()); });
}

} // namespace hv::staffreports
