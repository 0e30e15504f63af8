/*
 * Shows the annual budget list for an effective date and a dress amount, then exports or prints
 * what is on screen. The constructor builds the controls, connects them and puts up the bare
 * headings. Show collects the inputs into a BudgetInput, has loadBudget read the database and puts
 * the result into the window's list. Export and Preview work from that list without reading again,
 * so both stay disabled until a Show succeeds. shownDate_ keeps the date of that Show for the
 * printed page, whatever is typed in the box later.
 */
#include "reports/forecast/budgetwindow.h"

#include "calendar/error.h"
#include "calendar/money.h"
#include "frame/connections.h"
#include "frame/context.h"
#include "frame/kit/checklist.h"
#include "frame/kit/inputhelpers.h"
#include "frame/kit/keyfilters.h"
#include "frame/kit/windowparts.h"
#include "frame/lookups.h"
#include "layouts/annualr.h"
#include "layouts/printing.h"
#include "reports/common/reportexport.h"
#include "reports/common/reportpreview.h"
#include "reports/forecast/legacy_strings.h"
#include "staff/legacy_strings.h"

#include <QAction>
#include <QColor>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace hv::forecast {

namespace {

// The status list hides when it loses the focus.
class HideOnFocusOut : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut)
            static_cast<QWidget *>(watched)->hide();
        // False passes the event on, so the list still does its own focus handling after being
        // hidden.
        return false;
    }
};

} // namespace

BudgetWindow::BudgetWindow(QWidget *parent)
    : reports::ReportWindow(QStringLiteral("AnualRequirement"), BudgetCaption, parent)
{
    // Coloured through the palette: under a style sheet no child would take
    // its parent's font, and the list's headings would lose the legacy one.
    setWindowColour(this, QColor(192, 192, 255));
    countLabel()->hide();
    // These report windows close on no key.
    keys()->setEscCloses(false);
    QMenu *report = menuBar()->addMenu(QStringLiteral("Report"));
    report->setObjectName(QStringLiteral("MnuReport"));
    MnuSummary = report->addAction(QStringLiteral("Summary Report"));
    MnuSummary->setObjectName(QStringLiteral("MnuSummary"));
    MnuDetails = report->addAction(QStringLiteral("Details Reports"));
    MnuDetails->setObjectName(QStringLiteral("MnuDetails"));
    for (QAction *a : {MnuSummary, MnuDetails})
        a->setCheckable(true);
    // With markTitle keeping the two items opposite, preview needs to ask only MnuSummary.
    MnuSummary->setChecked(true);

    CmdExport = addButton(QStringLiteral("Export to MS Excel"), QStringLiteral("CmdExport"));
    CmdExport->setEnabled(false);
    Label1 = new QLabel(QStringLiteral("Effetive Date"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    TxtDate = makeEntryBox(this, QStringLiteral("TxtDate"), 0);
    // The mask fixes the width at ten characters with the separators in place, which keeps the
    // month at characters 6 and 7, where effectiveMonth looks: 2080÷04÷15 gives 04.
    TxtDate->setInputMask(QStringLiteral("9999\u00F799\u00F799;_"));
    TxtDate->setText(ctx().todayBS);
    installSelectAllOnFocus(TxtDate);
    Label2 = new QLabel(QStringLiteral("Poshak"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    CmdStatus = addButton(QStringLiteral("Status"), QStringLiteral("CmdStatus"));
    LstStatus = new CheckList(this, QStringLiteral("LstStatus"));
    for (const QString &s : {staff::StatusPermanent, staff::StatusTemporary, staff::StatusRelief})
        LstStatus->addValue(s);
    LstStatus->resize(twipsToPixels(1335), twipsToPixels(960));
    LstStatus->hide();
    LstStatus->installEventFilter(new HideOnFocusOut(this));
    TxtPoshak = makeEntryBox(this, QStringLiteral("TxtPoshak"), 0);
    TxtPoshak->setText(QStringLiteral("0.00"));
    setupAmountBox(TxtPoshak, QStringLiteral("Poshak"), AmountLeave::AsTyped); // shown "0.00" by leaveDress
    LblStatus = makeHiddenLabel(this, QStringLiteral("LblStatus"), QStringLiteral(" "));
    CmdShow = addButton(QStringLiteral("Show"), QStringLiteral("CmdShow"));
    CmdPreview = addButton(QStringLiteral("Preview"), QStringLiteral("CmdPreview"));
    CmdPreview->setEnabled(false);
    list()->setFont(legacyFont(9));

    auto *top = new QHBoxLayout;
    top->addWidget(CmdExport);
    top->addWidget(Label1);
    top->addWidget(TxtDate);
    top->addWidget(Label2);
    top->addWidget(CmdStatus);
    top->addWidget(TxtPoshak);
    top->addStretch(1);
    top->addWidget(CmdShow);
    top->addWidget(CmdPreview);
    body()->insertLayout(0, top);

    connect(CmdStatus, &QPushButton::clicked, this, [this] { run([this] { openStatuses(); }); });
    connect(LstStatus, &CheckList::ticksChanged, this, [this] {
        // The hidden label only mirrors the ticks; showBudget asks LstStatus itself.
        const QString joined = LstStatus->tickedTexts().join(QLatin1Char(','));
        LblStatus->setText(joined);
    });
    onLeave(TxtPoshak, [this] { run([this] { leaveDress(); }); }, FocusLoss::NotToPopup);
    // Hides the status list as the dress box gains the focus and lets the event continue, so the
    // box still reacts to it. Being a child of the window, the filter is deleted with it.
    class DressFocus : public QObject {
    public:
        DressFocus(BudgetWindow *w) : QObject(w), w_(w) {}
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::FocusIn)
                w_->LstStatus->hide();
            return false;
        }
        BudgetWindow *w_;
    };
    TxtPoshak->installEventFilter(new DressFocus(this));
    connect(MnuSummary, &QAction::triggered, this, [this] { markTitle(MnuSummary); });
    connect(MnuDetails, &QAction::triggered, this, [this] { markTitle(MnuDetails); });
    connect(CmdShow, &QPushButton::clicked, this, [this] { showBudget(); });
    connect(CmdExport, &QPushButton::clicked, this, [this] { run([this] { exportBudget(); }); });
    connect(CmdPreview, &QPushButton::clicked, this, [this] { run([this] { preview(); }, true); });

    // The headings at opening; a date box that cannot be read yet (no day
    // known) heads the forecast column as the adding months do.
    try {
        // budgetColumns throws AppError for a month that is not a number, such as the prompts of
        // an unfilled box; uncaught, it would end the construction.
        showList(budgetColumns(dateText()), false);
    } catch (const AppError &) {
        showList(budgetColumns(EmptyDateBS), false);
    }
}

QString BudgetWindow::dateText() const
{
    // text() would drop the prompts and shift what follows: with only the day 15 typed,
    // displayText() gives ____÷__÷15 but text() gives ÷÷15, with no month at its place.
    return TxtDate->displayText();
}

void BudgetWindow::openStatuses()
{
    // The list is in no layout, so it is placed by hand: the button's lower left corner, converted
    // to window coordinates.
    LstStatus->move(CmdStatus->mapTo(this, QPoint(0, CmdStatus->height())));
    LstStatus->show();
    LstStatus->raise();
    // Each opening ticks the whole list again, so ticks removed earlier do not survive.
    LstStatus->tickAll(true);
    // Without the focus the list would get no FocusOut, and HideOnFocusOut could not close it.
    LstStatus->setFocus();
}

void BudgetWindow::leaveDress()
{
    // A number too long to be an amount stays, for Show to refuse by name.
    if (amountFits(TxtPoshak->text()))
        TxtPoshak->setText(FormatMoney(Val(TxtPoshak->text())));
}

void BudgetWindow::markTitle(QAction *clicked)
{
    // The clicked item's mark has flipped; the other takes the opposite.
    QAction *other = clicked == MnuSummary ? MnuDetails : MnuSummary;
    // Starting with Summary checked, clicking it unchecks it and checks Details, so one of the two
    // is checked after each click. setChecked does not emit triggered, so this handler is not
    // entered again.
    other->setChecked(!clicked->isChecked());
}

void BudgetWindow::showBudget()
{
    // Refused before the buttons or the list change, so the previous result stays usable.
    if (!amountBoxesHold({TxtPoshak}))
        return;
    // Off until the fill succeeds: after a failure there is no complete list to export or print.
    CmdExport->setEnabled(false);
    CmdPreview->setEnabled(false);
    CmdShow->setEnabled(false);
    LstStatus->hide();
    // One snapshot serves the headings, the load and shownDate_, so they agree on the date.
    const BudgetInput in{dateText(), TxtPoshak->text(), LstStatus->tickedTexts()};
    const bool done = runFill([&] {
        // The bare headings go up first, which also makes an unreadable month fail before the
        // database is read.
        showList(budgetColumns(in.date), false);
        showList(loadBudget(mainDb(), in), false);
    });
    if (done) {
        shownDate_ = in.date;
        CmdExport->setEnabled(true);
        CmdPreview->setEnabled(true);
    }
    // Outside the test above, so a failed fill can be tried again.
    CmdShow->setEnabled(true);
}

void BudgetWindow::exportBudget()
{
    reports::exportList(shown());
}

void BudgetWindow::preview()
{
    // The menu choice changes only the printed title; the records are the same for both.
    const QString title = MnuSummary->isChecked() ? SummaryTitle : DetailsTitle;
    const OfficeIdentity &office = ctx().office;
    const QString address = office.officeAddress + QStringLiteral(", ") + office.districtName;
    reports::previewReport(
        layouts::AnnualR(), budgetRecords(shown()), this,
        [&](ReportJob &job) {
            job.layout().setCaption(QStringLiteral("LblOffice"), office.officeName);
            job.layout().setCaption(QStringLiteral("LblAddress"), address);
            job.layout().setCaption(QStringLiteral("LblSchool"), title);
            // The box may have been edited since Show; the page must carry the date its figures
            // were worked out for.
            job.layout().setCaption(QStringLiteral("LblDate"), DatePrefix + shownDate_);
        },
        reports::EmptyReport::Printed);
}

} // namespace hv::forecast
