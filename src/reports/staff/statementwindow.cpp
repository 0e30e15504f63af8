/*
 * Lets the user pick a staff member by typed name and shows, prints or exports that person's
 * statement. Typing runs fillNames, which fills three parallel lists; picking a name runs follow,
 * which moves the hidden lists to the same row, and showStatement takes the TID from there. Show
 * also stores the person's particulars, which preview later prints beside the list on screen. The
 * three lists and names_ must keep the same order and length, since a row number is all that links
 * them.
 */
#include "reports/staff/statementwindow.h"

#include "frame/connections.h"
#include "frame/context.h"
#include "frame/kit/inputhelpers.h"
#include "frame/kit/prompts.h"
#include "frame/kit/typeahead.h"
#include "frame/kit/windowparts.h"
#include "layouts/printing.h"
#include "layouts/rptstatement.h"
#include "reports/common/reportexport.h"
#include "reports/common/reportpreview.h"
#include "reports/staff/legacy_strings.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace hv::staffreports {

namespace {

// Matches the twelve columns of statementColumns; a change there has to be carried over here and
// to the printed layout.
constexpr int SheetFields = 12;

QListWidget *hiddenList(QWidget *parent, const QString &name)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(name);
    list->hide();
    return list;
}

} // namespace

// Builds the controls first and connects them afterwards, so the handlers find their widgets in
// place.
StatementWindow::StatementWindow(QWidget *parent) : reports::ReportWindow(StatementAction, StatementCaption, parent)
{
    QPalette back = palette();
    back.setColor(QPalette::Window, reports::colourValue(0xFFC0C0));
    setPalette(back);
    setAutoFillBackground(true);
    keys()->setEscCloses(false);
    QMenu *data = menuBar()->addMenu(QStringLiteral("Data"));
    MnuExport = data->addAction(QStringLiteral("Export to Excel"));
    MnuExport->setObjectName(QStringLiteral("MnuExport"));
    countLabel()->hide();
    // A release row shows its date and its release words on two lines.
    list()->setUniformRowHeights(false);
    list()->setWordWrap(true);

    TxtName = makeEntryBox(this, QStringLiteral("TxtName"), 0);
    TxtName->setFont(legacyFont(9.75));
    LstName = makeDropList(this, TxtName, QStringLiteral("LstName"));
    LstName->setFont(legacyFont(9.75));
    LstName->setStyleSheet(QStringLiteral("QListWidget { background: #C0FFFF; }"));
    LstCode = hiddenList(this, QStringLiteral("LstCode"));
    LstSID = hiddenList(this, QStringLiteral("LstSID"));
    TxtSchool = new QLineEdit(this);
    TxtSchool->setObjectName(QStringLiteral("TxtSchool"));
    TxtSchool->setFont(legacyFont(9.75));
    // Filled by follow() from the chosen name, not typed by the user.
    TxtSchool->setEnabled(false);
    TxtSchool->setFrame(false);
    ChSchool = new QCheckBox(QStringLiteral("With School"), this);
    ChSchool->setObjectName(QStringLiteral("ChSchool"));
    CmdShow = addButton(QStringLiteral("&Show"), QStringLiteral("CmdShow"));
    CmdPreview = addButton(QStringLiteral("&Preview"), QStringLiteral("CmdPreview"));

    auto *top = new QHBoxLayout;
    top->addWidget(makeCaption(this, StaffNameCaption));
    top->addWidget(TxtName, 2);
    top->addWidget(TxtSchool, 2);
    top->addWidget(ChSchool);
    top->addStretch(1);
    top->addWidget(CmdShow);
    top->addWidget(CmdPreview);
    body()->insertLayout(0, top);

    nameBox = new TypeAheadBox(TxtName, LstName, QLatin1Char('T'));
    nameBox->setFiller([this](QListWidget *, const QString &typed) { fillNames(typed); });
    // Keeps LstCode and LstSID on the row of LstName; without it chosenTid() would find no
    // selected entry.
    connect(LstName, &QListWidget::currentRowChanged, this, [this](int row) { follow(row); });

    connect(CmdShow, &QPushButton::clicked, this, [this] { showStatement(); });
    connect(CmdPreview, &QPushButton::clicked, this, [this] { preview(); });
    connect(MnuExport, &QAction::triggered, this, [this] { exportList(); });

    // Puts up the headings with no rows, so the window has a list before the first Show.
    showList(reports::ReportList{statementColumns(), {}}, false);
}

void StatementWindow::fillNames(const QString &typed)
{
    // Queried before anything is cleared: if the statement throws, the old names and all three
    // lists remain in step.
    QList<StaffName> found = staffNames(mainDb(), typed);
    names_ = std::move(found);
    // Clearing and filling LstName can change its current row, and that signal would call follow()
    // while the lists are only partly filled.
    const QSignalBlocker quiet(LstName);
    LstName->clear();
    LstCode->clear();
    LstSID->clear();
    for (const StaffName &n : std::as_const(names_)) {
        LstName->addItem(n.name);
        LstCode->addItem(QString::number(n.tid));
        LstSID->addItem(QString::number(n.sid));
    }
    // The signal is still blocked here, so the old choice is dropped by hand. After each refill a
    // name has to be picked again before Show finds a TID.
    follow(-1);
}

// A row of -1 leaves the hidden lists without a current entry and empties the office box. The
// range check also covers a row beyond names_.
void StatementWindow::follow(int row)
{
    LstCode->setCurrentRow(row);
    LstSID->setCurrentRow(row);
    TxtSchool->setText(row >= 0 && row < names_.size() ? names_.at(row).office : QString());
}

// An entry can be current without being selected, so both are tested; 0 then tells showStatement
// that nobody is chosen.
int StatementWindow::chosenTid() const
{
    const QListWidgetItem *item = LstCode->currentItem();
    return item && item->isSelected() ? item->text().toInt() : 0;
}

// Clears the list and the stored person before anything else, so that neither a missing choice nor
// a failed read leaves the previous person's statement on screen or in the next preview.
void StatementWindow::showStatement()
{
    showList(reports::ReportList{statementColumns(), {}}, false);
    person_ = {};
    personName_.clear();
    const int tid = chosenTid();
    if (tid == 0) {
        showInfo(SelectStaffMessage);
        TxtName->setFocus();
        return;
    }
    run(
        [&] {
            showList(statementList(mainDb(), tid, ChSchool->isChecked()), false);
            person_ = statementPerson(mainDb(), tid);
            // Kept as it stood at Show; typing another name afterwards does not change the heading
            // of the statement already listed.
            personName_ = TxtName->text();
        },
        true);
}

// Prints the list on screen with the particulars stored by the last Show, without reading the
// person again. The date is the exception: it comes from the working context at the moment of
// previewing.
void StatementWindow::preview()
{
    run([&] {
        reports::previewReport(
            layouts::RptStatement(), reports::recordsOf(shown(), reports::numberedFields(SheetFields)), this,
            [&](ReportJob &job) {
                report::Layout &l = job.layout();
                l.setCaption(QStringLiteral("LblDate"), DatePrefix + ctx().todayBS);
                l.setCaption(QStringLiteral("LblSchool"), person_.office);
                l.setCaption(QStringLiteral("LblLevel"), person_.post);
                l.setCaption(QStringLiteral("LblAdate"), person_.appointed);
                l.setCaption(QStringLiteral("LblStatus"), person_.status);
                l.setCaption(QStringLiteral("LblTeacher"), personName_);
            },
            reports::EmptyReport::Printed);
    });
}

void StatementWindow::exportList()
{
    // Line breaks are replaced for the export alone; the list on screen keeps them.
    run([&] { reports::exportList(statementForExport(shown())); });
}

void openStatement(QWidget *parent)
{
    // The function passed in builds the window when openMaximised calls for one; the action name
    // identifies it.
    reports::openMaximised(StatementAction, parent, [] { return new StatementWindow; });
}

} // namespace hv::staffreports
