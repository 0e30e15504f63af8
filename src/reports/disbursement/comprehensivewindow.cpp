/*
 * Drives the comprehensive report's window: the constructor builds the menus, the band, the
 * criteria frame and all signal connections, and the other methods are the commands behind them.
 * Show copies the controls into logic_.criteria, runs the report there and puts the resulting grid
 * on screen. A row selection also goes to logic_ first, and the marks and the status text are then
 * taken from it. Letters, details and the salary profile start from the office or offices logic_
 * holds. filling_ keeps the grid's own signals from selecting rows during a refill.
 */
#include "reports/disbursement/comprehensivewindow.h"

#include "frame/connections.h"
#include "frame/context.h"
#include "frame/fields.h"
#include "frame/kit/inputhelpers.h"
#include "frame/kit/windowparts.h"
#include "frame/lookups.h"
#include "frame/sql.h"
#include "frame/windowopeners.h"
#include "reports/common/reportexport.h"
#include "reports/common/reportgrid.h"
#include "reports/disbursement/comprehensiveletters.h"
#include "reports/disbursement/showdetailswindow.h"
#include "reports/disbursement/texts.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSqlQuery>

namespace hv::disbursement {

namespace {

// The action of the salary-profile window of the staff reports.
const QString SalaryProfileAction = QStringLiteral("SalaryProfile");

// These labels are never shown to the user; they keep a criterion as text. LblRid is the one
// readCriteria reads back, while levels and instalments come from the tick lists themselves.
QLabel *hiddenLabel(QWidget *parent, const QString &name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->hide();
    return l;
}

} // namespace

ComprehensiveWindow::ComprehensiveWindow(QWidget *parent)
    : reports::ReportWindow(QStringLiteral("Reports"), ComprehensiveCaption, parent), logic_(mainDb())
{
    setMinimumSize(640, 360);

    // Menus.
    dataMenu = menuBar()->addMenu(QStringLiteral("Data"));
    dataMenu->setObjectName(QStringLiteral("mnufile"));
    mnuLetterPrint = dataMenu->addAction(QStringLiteral("Letter Print"));
    mnuLetterPrint->setObjectName(QStringLiteral("mnuLetterPrint"));
    mnuLetterPrint->setEnabled(false);
    dataMenu->addSeparator();
    mnuPrintLetter = dataMenu->addAction(QStringLiteral("Comprehensive Letter"));
    mnuPrintLetter->setObjectName(QStringLiteral("mnuPrintLetter"));
    MnuPrintAll = dataMenu->addAction(QStringLiteral("Print Letters All"));
    MnuPrintAll->setObjectName(QStringLiteral("MnuPrintAll"));
    dataMenu->addSeparator();
    MnuDetails = dataMenu->addAction(QStringLiteral("Show Details"));
    MnuDetails->setObjectName(QStringLiteral("MnuDetails"));
    Mnuprofile = dataMenu->addAction(QStringLiteral("Show Salary Profile"));
    Mnuprofile->setObjectName(QStringLiteral("Mnuprofile"));
    dataMenu->addSeparator();
    MnuAcNo = dataMenu->addAction(QStringLiteral("Sort by AcNo"));
    MnuAcNo->setObjectName(QStringLiteral("MnuAcNo"));
    // The tick is only read by readCriteria, so changing it reorders nothing until the next Show.
    MnuAcNo->setCheckable(true);
    QMenu *help = menuBar()->addMenu(QStringLiteral("Help"));
    help->addAction(QStringLiteral("About Development"));
    help->addAction(QStringLiteral("Help"));
    help->setEnabled(false);

    // The band under the grid.
    CmdCriteria = addButton(QStringLiteral("Select Criteria"), QStringLiteral("CmdCriteria"));
    TxtSearch = new QLineEdit(this);
    TxtSearch->setObjectName(QStringLiteral("TxtSearch"));
    TxtSearch->setFont(legacyFont());
    setupTextBox(TxtSearch);
    CmdShow = addButton(QStringLiteral("Show"), QStringLiteral("CmdShow"));
    CmdExport = addButton(QStringLiteral("Export to Excel"), QStringLiteral("CmdExport"));
    band()->addWidget(CmdCriteria);
    band()->addStretch(1);
    band()->addWidget(countLabel());
    band()->addSpacing(12);
    band()->addWidget(new QLabel(QStringLiteral("Search:"), this));
    band()->addWidget(TxtSearch);
    band()->addWidget(CmdShow);
    band()->addWidget(CmdExport);
    TxtSearch->setMinimumWidth(200);

    LblRid = hiddenLabel(this, QStringLiteral("LblRid"), QStringLiteral("0"));
    LblLevel = hiddenLabel(this, QStringLiteral("LblLevel"), QString());
    LblNikasa = hiddenLabel(this, QStringLiteral("LblNikasa"), QString());

    // The criteria frame floats over the grid, centred, until closed.
    Frame1 = new QGroupBox(QStringLiteral(" Select Criteria"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    LstSource = new QComboBox(Frame1);
    LstSource->setObjectName(QStringLiteral("LstSource"));
    LstSource->setFont(legacyFont());
    List1 = new CheckList(Frame1, QStringLiteral("List1"));
    List1->setTexts(levelCodes());
    List2 = new CheckList(Frame1, QStringLiteral("List2"));
    List2->setTexts(instalmentCodes());
    Cmdhide = addButton(QStringLiteral("Close"), QStringLiteral("Cmdhide"));
    // Moved into the frame so that it shows, hides and moves together with it.
    Cmdhide->setParent(Frame1);
    auto *source = new QLabel(LocalLevelLabel, Frame1);
    source->setFont(legacyFont());
    auto *f = new QGridLayout(Frame1);
    f->addWidget(source, 0, 0);
    f->addWidget(LstSource, 0, 1, 1, 2);
    f->addWidget(List1, 1, 0, 1, 2);
    f->addWidget(List2, 1, 2);
    f->addWidget(Cmdhide, 2, 2, Qt::AlignRight);
    // The frame lies over the grid, which would show through without a filled background. It
    // belongs to no layout of the window, so placeCriteria has to position it.
    Frame1->setAutoFillBackground(true);
    Frame1->resize(480, 250);
    Frame1->hide();

    // Escape closes an open criteria frame and reports the key as used; with the frame hidden it
    // returns false.
    keys()->setEscapeHandler([this] {
        if (!Frame1->isVisible())
            return false;
        Frame1->hide();
        return true;
    });

    // Opening: the empty grid and the local levels; no query runs until Show.
    showGrid(logic_.grid());
    countLabel()->setText(QStringLiteral("0 Record(s)"));
    run([&] {
        QSqlQuery q = exec(mainDb(), QStringLiteral("SELECT Name FROM RCentre ORDER BY Name"));
        while (q.next())
            LstSource->addItem(textOr(q.value(0)));
        LstSource->addItem(AllLocalLevels);
    });
    // A combo box makes its first added item current by itself. Clearing that keeps the box in
    // step with LblRid, which still holds "0" because nobody has chosen a level.
    LstSource->setCurrentIndex(-1);
    Mnuprofile->setEnabled(hasAction(SalaryProfileAction));
    // Asked again at each opening of the menu, since the action may have come or gone after the
    // window was built.
    connect(dataMenu, &QMenu::aboutToShow, this, [this] { Mnuprofile->setEnabled(hasAction(SalaryProfileAction)); });

    // Criteria.
    connect(LstSource, &QComboBox::activated, this, [this] { chooseLocalLevel(); });
    onLeave(LstSource, [this] { chooseLocalLevel(); }, FocusLoss::NotToPopup);
    connect(List1, &CheckList::ticksChanged, this, [this] { LblLevel->setText(quotedList(List1->tickedTexts())); });
    connect(List2, &CheckList::ticksChanged, this, [this] { LblNikasa->setText(quotedList(List2->tickedTexts())); });
    // Centred before it is shown, then raised above the grid, with the focus on the first
    // criterion.
    connect(CmdCriteria, &QPushButton::clicked, this, [this] {
        placeCriteria();
        Frame1->show();
        Frame1->raise();
        LstSource->setFocus();
    });
    connect(Cmdhide, &QPushButton::clicked, Frame1, &QWidget::hide);

    // The grid.
    reports::ReportGrid *g = grid();
    // Entering the grid selects the current row only when no row is selected yet, and passes false
    // for the statement, unlike a click or a move to another row.
    connect(g, &reports::ReportGrid::entered, this, [this] {
        if (filling_)
            return;
        const int row = grid()->currentRow();
        if (logic_.selectedRow() < 0 && row >= 0)
            selectRow(row, false);
    });
    connect(g, &reports::ReportGrid::rowClicked, this, [this](int row) { selectRow(row, true); });
    // Moving between cells of one row is ignored: from row 3 to row 3 nothing happens, from row 3
    // to row 4 row 4 is selected. A row of -1 means the grid has no current cell.
    connect(g, &reports::ReportGrid::currentCellChanged, this, [this](int row, int, int previous) {
        if (!filling_ && row >= 0 && row != previous)
            selectRow(row, true);
    });
    // Office 0 stands for no selection, so a double click then prints nothing; the row menu below
    // follows the same rule.
    connect(g, &reports::ReportGrid::rowDoubleClicked, this, [this] {
        if (logic_.selectedOffice() != 0)
            printLetter();
    });
    connect(g, &reports::ReportGrid::rowMenuRequested, this, [this](int, QPoint at) {
        if (logic_.selectedOffice() == 0)
            return;
        // The row menu is the Data menu itself. Its default action marks what a double click does
        // and is taken off again after exec returns, so the menu bar shows the menu without it.
        dataMenu->setDefaultAction(mnuPrintLetter);
        dataMenu->exec(at);
        dataMenu->setDefaultAction(nullptr);
    });

    // Buttons and menu items.
    connect(CmdShow, &QPushButton::clicked, this, [this] { showReport(); });
    connect(CmdExport, &QPushButton::clicked, this, [this] { exportGrid(); });
    connect(mnuPrintLetter, &QAction::triggered, this, [this] { printLetter(); });
    connect(MnuPrintAll, &QAction::triggered, this, [this] { printAllLetters(); });
    connect(MnuDetails, &QAction::triggered, this, [this] { showDetails(); });
    connect(Mnuprofile, &QAction::triggered, this, [this] { showSalaryProfile(); });
}

void ComprehensiveWindow::chooseLocalLevel()
{
    run([&] {
        const QVariant id = getFieldByText(fld::RCentre::RID, LstSource->currentText(), fld::RCentre::Name);
        // A null id leaves the label empty, which differs from the "0" it starts with.
        LblRid->setText(id.isNull() ? QString() : id.toString());
    });
}

void ComprehensiveWindow::readCriteria()
{
    // The criteria are a copy of the controls at this moment; later changes in the boxes have no
    // effect on the loaded grid.
    Criteria &c = logic_.criteria;
    c.rid = LblRid->text();
    c.levels = List1->tickedTexts();
    c.statuses = List2->tickedTexts();
    c.search = TxtSearch->text();
    c.sortByAccount = MnuAcNo->isChecked();
}

void ComprehensiveWindow::showReport()
{
    loadReport();
    // Shown as far as it was filled, also after an error.
    fillGrid();
}

void ComprehensiveWindow::loadReport()
{
    readCriteria();
    run([&] { logic_.show(); }, true);
}

void ComprehensiveWindow::fillGrid()
{
    // showGrid can move the current cell. Without the flag the connected handlers would select
    // rows while the grid is still being filled.
    filling_ = true;
    showGrid(logic_.grid());
    filling_ = false;
}

void ComprehensiveWindow::selectRow(int row, bool statement)
{
    if (row < 0 || row >= logic_.grid().lines.size())
        return;
    // logic_ moves the mark in its own lines and returns the row that lost it, so showMarks must
    // run after this call.
    const int unmarked = logic_.selectRow(row, statement);
    showMarks(row, unmarked);
    // Starts empty, so a failing statusText clears the panel and does not leave the previous row's
    // text there.
    QString status;
    run([&] { status = logic_.statusText(); });
    reports::setFramePanel(this, 3, status);
}

void ComprehensiveWindow::showMarks(int row, int unmarked)
{
    const QList<reports::ReportLine> &lines = logic_.grid().lines;
    // Only the first cell of two rows is rewritten, not the whole grid: going from row 2 to row 5
    // touches rows 2 and 5. The range check covers the case that no row was marked before.
    for (int r : {unmarked, row})
        if (r >= 0 && r < lines.size())
            grid()->setCellText(r, 0, lines.at(r).cells.value(0));
}

void ComprehensiveWindow::exportGrid()
{
    run([&] { reports::exportGrid(logic_.grid()); });
}

void ComprehensiveWindow::printLetter()
{
    run([&] { showComprehensiveLetter(logic_.selectedOffice(), this); }, true);
}

void ComprehensiveWindow::printAllLetters()
{
    run([&] { printAllComprehensiveLetters(logic_.listedOffices()); }, true);
}

QWidget *ComprehensiveWindow::frameArea() const
{
    // Inside an MDI frame the area is some levels above this window, so the parents are walked up
    // to it. Without one the direct parent is used, which may be null.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget())
        if (auto *area = qobject_cast<QMdiArea *>(w))
            return area;
    return parentWidget();
}

void ComprehensiveWindow::showDetails()
{
    run([&] { openShowDetails(frameArea()); });
}

void ComprehensiveWindow::showSalaryProfile()
{
    // Set before the action runs, so the office is in the context when the profile opens. With no
    // office selected the earlier value stays.
    if (logic_.selectedOffice() != 0)
        ctx().statementSID = logic_.selectedOffice();
    run([&] { runAction(SalaryProfileAction, frameArea()); });
}

void ComprehensiveWindow::placeCriteria()
{
    // Relative to this window, the frame's parent: at 640 by 360 a frame of 480 by 250 lands at
    // 80, 55.
    Frame1->move((width() - Frame1->width()) / 2, (height() - Frame1->height()) / 2);
}

void ComprehensiveWindow::resizeEvent(QResizeEvent *event)
{
    // The base class handles the new size first; the frame is then centred again, since no layout
    // moves it.
    ReportWindow::resizeEvent(event);
    placeCriteria();
}

} // namespace hv::disbursement
