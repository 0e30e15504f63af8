/*
 * Lets the user pick dates, a release and a name start, and shows the resulting salary profile in
 * a grid that can be previewed or exported. The constructor lays out the controls and loads the
 * date span, the headings and the current office. Show and Enter in the search box both end in
 * showProfile, which first follows any change of office in the shared context, then passes the
 * boxes to LoadSetting. sid_ remembers which office the name and release boxes belong to.
 * Selecting a row is recorded in the list itself, as a marker at the end of its first cell.
 */
#include "reports/staff/salaryprofilewindow.h"

#include "calendar/dateboxwidget.h"
#include "frame/connections.h"
#include "frame/context.h"
#include "frame/fields.h"
#include "frame/kit/inputhelpers.h"
#include "frame/kit/windowparts.h"
#include "frame/lookups.h"
#include "layouts/printing.h"
#include "layouts/profilesheet.h"
#include "reports/common/reportexport.h"
#include "reports/common/reportgrid.h"
#include "reports/common/reportpreview.h"
#include "reports/staff/legacy_strings.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace hv::staffreports {

namespace {

const QString AllReleases = QStringLiteral("<All>");
// Equals the number of columns from PcTid to PcNtotal, those the grid does not hide.
constexpr int SheetFields = 18;

QLineEdit *dateBox(QWidget *parent, const QString &name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    SetupDateBox(box);
    installSelectAllOnFocus(box);
    box->setFixedWidth(twipsToPixels(1500));
    return box;
}

} // namespace

SalaryProfileWindow::SalaryProfileWindow(QWidget *parent)
    : reports::ReportWindow(SalaryProfileAction, ProfileCaption, parent)
{
    QPalette back = palette();
    back.setColor(QPalette::Window, reports::colourValue(0xFFC0C0));
    setPalette(back);
    setAutoFillBackground(true);
    QMenu *data = menuBar()->addMenu(QStringLiteral("Data"));
    MnuExport = data->addAction(QStringLiteral("Export to Ms Excel"));
    MnuExport->setObjectName(QStringLiteral("MnuExport"));
    countLabel()->hide();
    keys()->setEscCloses(false);

    TxtDate1 = dateBox(this, QStringLiteral("TxtDate1"));
    TxtDate2 = dateBox(this, QStringLiteral("TxtDate2"));
    TxtTrID = new QComboBox(this);
    TxtTrID->setObjectName(QStringLiteral("TxtTrID"));
    TxtTrID->setEditable(false);
    TxtTrID->setFont(QFont(QStringLiteral("MS Sans Serif"), 10));
    TxtTrID->setMinimumWidth(twipsToPixels(1300));
    LblBankAc = new QLabel(AccountLabel, this);
    LblBankAc->setObjectName(QStringLiteral("LblBankAc"));
    LblBankAc->setFont(legacyFont(9.75));
    CmdShow = addButton(QStringLiteral("&Show"), QStringLiteral("CmdShow"));
    TxtSearch = makeEntryBox(this, QStringLiteral("TxtSearch"), 0);
    setupTextBox(TxtSearch);
    Txtname = makeEntryBox(this, QStringLiteral("Txtname"), 0);
    Txtname->setFont(legacyFont(11.25));
    // Read-only and out of the focus order: only loadOffice fills it, from the office in the
    // shared context.
    Txtname->setReadOnly(true);
    Txtname->setStyleSheet(QStringLiteral("QLineEdit { background: #C0C0C0; }"));
    Txtname->setFocusPolicy(Qt::NoFocus);
    CmdPreview = addButton(QStringLiteral("&Preview"), QStringLiteral("CmdPreview"));

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("From"), this));
    top->addWidget(TxtDate1);
    top->addWidget(new QLabel(QStringLiteral("To"), this));
    top->addWidget(TxtDate2);
    top->addSpacing(twipsToPixels(600));
    top->addWidget(new QLabel(QStringLiteral("Record No"), this));
    top->addWidget(TxtTrID);
    top->addSpacing(twipsToPixels(300));
    top->addWidget(LblBankAc, 1);
    top->addWidget(CmdShow);
    body()->insertLayout(0, top);
    band()->addWidget(new QLabel(QStringLiteral("Search"), this));
    band()->addWidget(TxtSearch, 1);
    band()->addWidget(new QLabel(QStringLiteral("School"), this));
    band()->addWidget(Txtname, 2);
    band()->addStretch(1);
    band()->addWidget(CmdPreview);

    reports::ReportGrid *g = grid();
    g->setObjectName(QStringLiteral("MSFlexGrid1"));
    g->setEnterMovesDown(true);
    // The signal gives current row and column, then previous row and column; only the rows matter,
    // and moving within one row leaves the mark alone.
    connect(g, &reports::ReportGrid::currentCellChanged, this,
            [this](int row, int, int previous, int) { markRow(row, previous); });
    // Clicking the row that is already current changes no cell, so the signal above stays silent.
    // Passing the row as its own previous only makes sure it is marked.
    connect(g, &reports::ReportGrid::rowClicked, this, [this](int row) { markRow(row, row); });

    connect(CmdShow, &QPushButton::clicked, this, [this] { showProfile(true); });
    connect(TxtSearch, &QLineEdit::returnPressed, this, [this] { showProfile(false); });
    connect(CmdPreview, &QPushButton::clicked, this, [this] { preview(); });
    connect(MnuExport, &QAction::triggered, this, [this] { exportGrid(); });

    // Load: the release dates of the whole table, the office's name and releases.
    run([&] {
        // Must come before the two date boxes are filled, since they take their texts from the
        // context right after it.
        loadTranDateRange();
        TxtDate1->setText(ctx().firstTranDate);
        TxtDate2->setText(ctx().lastTranDate);
        reports::ReportList empty;
        empty.columns = profileColumns(mainDb());
        showGrid(empty);
        loadOffice(ctx().statementSID);
    });
}

// Turns the window to another office. The account label falls back to its bare prefix until the
// next Show fills it, and the release box is rebuilt because its numbers belong to one office.
void SalaryProfileWindow::loadOffice(int sid)
{
    sid_ = sid;
    Txtname->setText(getFieldByID(fld::School::Name, fld::School::SID, sid));
    LblBankAc->setText(AccountLabel);
    TxtTrID->clear();
    for (int id : profileReleases(mainDb(), sid))
        TxtTrID->addItem(QString::number(id), id);
    TxtTrID->addItem(AllReleases, 0);
    // Qt selects the first item added to an empty box, which would silently limit the next Show to
    // one release. Index -1 leaves the choice open, and releaseNumber reads that as 0.
    TxtTrID->setCurrentIndex(-1);
}

// No choice and the <All> entry both give 0, which ProfileInput takes as every release in the date
// range.
int SalaryProfileWindow::releaseNumber() const
{
    return TxtTrID->currentIndex() < 0 ? 0 : TxtTrID->currentData().toInt();
}

void SalaryProfileWindow::showProfile(bool busy)
{
    run(
        [&] {
            // Another office selected elsewhere since: this window turns to it first.
            const int sid = ctx().statementSID;
            // Has to happen before releaseNumber is read: loadOffice clears the release box, so a
            // number chosen for the former office cannot reach the query for the new one.
            if (sid != sid_)
                loadOffice(sid);
            ProfileInput in;
            in.sid = sid;
            in.namePrefix = TxtSearch->text();
            in.tranId = releaseNumber();
            in.from = TxtDate1->displayText();
            in.to = TxtDate2->displayText();
            Profile p = LoadSetting(mainDb(), in);
            LblBankAc->setText(p.bankAccount);
            showGrid(std::move(p.list));
            // Leaves no current row in the new list. markRow ignores row -1, so nothing is marked
            // until the user picks a row.
            grid()->setCurrentCell(-1, -1);
            // Preview is available only for an unfiltered list. A name start narrows the staff
            // rows, while the grand totals and closing lines still cover the whole office.
            CmdPreview->setEnabled(TxtSearch->text().isEmpty());
        },
        busy);
}

// Moves the selection marker from the previous row to the new one. Both numbers may be -1 or past
// the end, as when a shorter list has replaced the old one, so each is checked against the shown
// lines.
void SalaryProfileWindow::markRow(int row, int previous)
{
    const auto cell = [&](int r) { return r >= 0 && r < shown().lines.size() ? shown().lines.at(r).cells.value(PcTid) : QString(); };
    if (previous != row && previous >= 0) {
        QString text = cell(previous);
        // Only text that really ends in the marker is cut, so a previous row from an earlier list
        // does not lose part of its number.
        if (text.endsWith(SelectedMarker)) {
            text.chop(SelectedMarker.size());
            setCellText(previous, PcTid, text);
        }
    }
    // The ending is tested first because a click can reach this after the cell change has already
    // marked the row; without it the marker would be added twice.
    if (row >= 0 && row < shown().lines.size() && !cell(row).endsWith(SelectedMarker))
        setCellText(row, PcTid, cell(row) + SelectedMarker);
}

void SalaryProfileWindow::preview()
{
    run([&] {
        report::RecordSet records = reports::recordsOf(shown(), reports::numberedFields(SheetFields));
        // Takes the account text from the label as it stands, so before the first Show for an
        // office it holds only the prefix.
        const QString office = OfficePrefix + Txtname->text() + QStringLiteral(" -") + LblBankAc->text() + QStringLiteral("_");
        reports::previewReport(
            layouts::ProfileSheet(), std::move(records), this,
            [&](ReportJob &job) {
                // These captions come from the context when the job is set up, whereas the school
                // line was composed from the window's own labels above.
                const OfficeIdentity &o = ctx().office;
                job.layout().setCaption(QStringLiteral("LblOffice"), o.officeName + QStringLiteral(", ") + o.districtName);
                job.layout().setCaption(QStringLiteral("LblCentre"), ProfileTitle);
                job.layout().setCaption(QStringLiteral("LblSchool"), office);
                job.layout().setCaption(QStringLiteral("LblDate"), DatePrefix + ctx().todayBS);
            },
            reports::EmptyReport::Printed);
    });
}

void SalaryProfileWindow::exportGrid()
{
    run([&] { reports::exportGrid(shown()); });
}

void openSalaryProfile(QWidget *parent)
{
    // The window itself is created without a parent; the caller's widget goes to openMaximised
    // only.
    reports::openMaximised(SalaryProfileAction, parent, [] { return new SalaryProfileWindow; });
}

} // namespace hv::staffreports
