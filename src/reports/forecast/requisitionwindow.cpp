/*
 * Builds the four-monthly and the annual requisition window with one constructor and carries the
 * user's picks to the grid and on to print or export. Ticked level groups refill the post list,
 * the office frame fills offices_, and choice() gathers both with the statuses and the festival
 * mark. showListing() checks that choice, loads the listing and, in the four-monthly window, keeps
 * its header in shown_, which preview() prints from. After construction kind_ alone tells the two
 * windows apart: the annual one always works on several offices and exports where the other one
 * prints.
 */
#include "reports/forecast/requisitionwindow.h"

#include "frame/connections.h"
#include "frame/context.h"
#include "frame/kit/checklist.h"
#include "frame/kit/inputhelpers.h"
#include "frame/kit/prompts.h"
#include "frame/kit/typeahead.h"
#include "frame/kit/windowparts.h"
#include "frame/lookups.h"
#include "layouts/demandreport.h"
#include "layouts/printing.h"
#include "reports/common/reportexport.h"
#include "reports/common/reportgrid.h"
#include "reports/common/reportpreview.h"
#include "reports/forecast/legacy_strings.h"
#include "staff/legacy_strings.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace hv::forecast {

namespace {

QLabel *caption(QWidget *parent, const QString &text, const QString &name)
{
    QLabel *l = makeCaption(parent, text);
    l->setObjectName(name);
    return l;
}

QAction *menuItem(QMenu *menu, const QString &text, const QString &name, bool checkable = false, bool checked = false)
{
    QAction *a = menu->addAction(text);
    a->setObjectName(name);
    a->setCheckable(checkable);
    a->setChecked(checked);
    return a;
}

} // namespace

RequisitionWindow::RequisitionWindow(Kind kind, QWidget *parent)
    : reports::ReportWindow(kind == Kind::Annual ? QStringLiteral("AnnualExp") : QStringLiteral("DemandForm"),
                            kind == Kind::Annual ? AnnualCaption : DemandCaption, parent),
      kind_(kind)
{
    const bool annual = kind == Kind::Annual;
    countLabel()->hide();
    // These report windows close on no key.
    keys()->setEscCloses(false);

    // Menu Data, also the grid's pop-up.
    MnuData = menuBar()->addMenu(QStringLiteral("Data"));
    MnuData->setObjectName(QStringLiteral("MnuData"));
    QMenu *showData = MnuData->addMenu(QStringLiteral("Show Data"));
    MnuRecource = menuItem(showData, QStringLiteral("Resource Centre Wise"), QStringLiteral("MnuRecource"));
    MnuRecource->setEnabled(false);
    MnuSchool = menuItem(showData, QStringLiteral("School Wise"), QStringLiteral("MnuSchool"), true, true);
    MnuSchool->setEnabled(false);
    MnuPermanent = menuItem(showData, QStringLiteral("Permanent only"), QStringLiteral("MnuPermanent"), true);
    MnuExport = menuItem(MnuData, QStringLiteral("Export to Excel"), QStringLiteral("MnuExport"));
    // Checkable in the four-monthly window only, where the mark is the mode that severalMode()
    // reads. In the annual window it is a plain command that opens the office frame.
    MnuFilter = menuItem(MnuData, QStringLiteral("Multiple Record(s)"), QStringLiteral("MnuFilter"), !annual);
    MnuFestival = menuItem(MnuData, QStringLiteral("With Festival"), QStringLiteral("MnuFestival"), true, true);

    // Top row.
    LblHead = caption(this, annual ? AnnualOfficeBoxHead : OfficeBoxHead, QStringLiteral("LblHead"));
    TxtSchool = makeEntryBox(this, QStringLiteral("TxtSchool"), 45);
    TxtSchool->setStyleSheet(QStringLiteral("color: blue"));
    TxtSchool->setMinimumWidth(twipsToPixels(annual ? 3825 : 3945));
    // The annual window takes its offices from the frame alone, so nothing is typed here.
    TxtSchool->setReadOnly(annual);
    installQuoteFilter(TxtSchool);
    LstSchool = makeDropList(this, TxtSchool, QStringLiteral("LstSchool"), twipsToPixels(3270));
    LblSID = makeHiddenLabel(this, QStringLiteral("LblSID"), QString());
    typeAhead_ = new TypeAheadBox(TxtSchool, LstSchool, QLatin1Char('S'));
    typeAhead_->setParent(this);
    typeAhead_->setIdLabel(LblSID);
    typeAhead_->setFillOnFocus(true);
    Label1 = caption(this, GroupButtonHead, QStringLiteral("Label1"));
    // The object names cross over between the two kinds: "CmdLevel" is the group button in the
    // annual window but the post button in the four-monthly one. A lookup by object name has to
    // know the kind.
    CmdGroups = addButton(QStringLiteral("Select"), annual ? QStringLiteral("CmdLevel") : QStringLiteral("CmdLevel1"));
    Label2 = caption(this, PostButtonHead, QStringLiteral("Label2"));
    CmdPosts = addButton(QStringLiteral("Select"), annual ? QStringLiteral("Command1") : QStringLiteral("CmdLevel"));
    CmdStatus = addButton(QStringLiteral("Status"), QStringLiteral("CmdStatus"));
    CmdShow = addButton(QStringLiteral("&Show"), QStringLiteral("CmdShow"));
    CmdPreview = addButton(QStringLiteral("&Preview"), QStringLiteral("CmdPreview"));
    for (QPushButton *b : {CmdGroups, CmdPosts})
        b->setMinimumWidth(twipsToPixels(1335));

    auto *top = new QHBoxLayout;
    top->addWidget(LblHead);
    top->addWidget(TxtSchool);
    top->addSpacing(8);
    top->addWidget(Label1);
    top->addWidget(CmdGroups);
    top->addWidget(Label2);
    top->addWidget(CmdPosts);
    top->addWidget(CmdStatus);
    top->addStretch(1);
    top->addWidget(CmdShow);
    top->addWidget(CmdPreview);
    body()->insertLayout(0, top);

    // The tick lists float over the grid under their buttons.
    LstLevel1 = new CheckList(this, QStringLiteral("LstLevel1"));
    for (const QString &g : OfferedGroups)
        LstLevel1->addValue(g);
    LstLevel1->resize(twipsToPixels(1335), twipsToPixels(1560));
    // Starts empty; refillPosts() fills it whenever the ticks in LstLevel1 change.
    LstLevel2 = new CheckList(this, QStringLiteral("LstLevel2"));
    LstLevel2->resize(twipsToPixels(1935), twipsToPixels(3360));
    LstStatus = new CheckList(this, QStringLiteral("LstStatus"));
    for (const QString &s : {staff::StatusPermanent, staff::StatusTemporary, staff::StatusRelief})
        LstStatus->addValue(s);
    LstStatus->resize(twipsToPixels(1335), twipsToPixels(960));
    for (CheckList *l : {LstLevel1, LstLevel2, LstStatus})
        l->hide();

    // The office-picking frame.
    Frame1 = new PickerFrame(this, {QStringLiteral("Frame1"), QStringLiteral("List1"), QStringLiteral("Check1"),
                                    QStringLiteral("CmdClose")},
                             QStringLiteral("Select All"), annual ? QStringLiteral("Close") : QStringLiteral("&Close"));
    Frame1->setStyleSheet(QStringLiteral("QFrame#Frame1 { background: rgb(192, 192, 255); }"));
    Frame1->resize(twipsToPixels(5655), twipsToPixels(3855));
    LblHead1 = caption(Frame1, QString(), QStringLiteral("LblHead1"));
    QFont underlined = LblHead1->font();
    underlined.setUnderline(true);
    LblHead1->setFont(underlined);
    TxtRC = new QComboBox(Frame1);
    TxtRC->setObjectName(QStringLiteral("TxtRC"));
    TxtRC->setFont(legacyFont());
    // The label's text is the state loadSchool() reads: the id of the picked local level, with 0
    // for every office.
    LblRID = new QLabel(QStringLiteral("0"), Frame1);
    LblRID->setObjectName(QStringLiteral("LblRID"));
    // The heading and the level row go above the frame's own content, at positions 0 and 1. With
    // any other kind of layout the cast gives null and both stay unplaced.
    if (auto *v = qobject_cast<QVBoxLayout *>(Frame1->layout())) {
        auto *h = new QHBoxLayout;
        h->addWidget(TxtRC, 1);
        h->addWidget(LblRID);
        v->insertWidget(0, LblHead1);
        v->insertLayout(1, h);
    }

    // Grid.
    reports::ReportGrid *g = grid();
    g->setObjectName(QStringLiteral("MSFlexGrid1"));
    g->setFont(legacyFont(9.75));
    // The heading row in red (colour value 255), bold.
    QPalette heads = g->gridHeader()->palette();
    heads.setColor(QPalette::ButtonText, reports::colourValue(255));
    g->gridHeader()->setPalette(heads);

    connect(CmdGroups, &QPushButton::clicked, this, [this] { run([this] { selectGroups(); }); });
    connect(CmdPosts, &QPushButton::clicked, this, [this] { run([this] { selectPosts(); }); });
    connect(CmdStatus, &QPushButton::clicked, this, [this] { run([this] { selectStatuses(); }); });
    connect(CmdShow, &QPushButton::clicked, this, [this] { run([this] { showListing(); }, true); });
    connect(CmdPreview, &QPushButton::clicked, this, [this] { run([this] { preview(); }, true); });
    connect(MnuExport, &QAction::triggered, this, [this] { run([this] { exportGrid(); }); });
    connect(MnuFilter, &QAction::triggered, this, [this] { run([this] { toggleMultiple(); }); });
    connect(LstLevel1, &CheckList::ticksChanged, this, [this] { run([this] { refillPosts(); }); });
    connect(TxtRC, &QComboBox::textActivated, this, [this](const QString &t) { run([&] { pickLocalLevel(t); }); });
    // offices_ is a copy of the ticked ids, refreshed by this signal and by the Select All box.
    // choice() reads the copy, not the list.
    connect(Frame1->list(), &CheckList::ticksChanged, this, [this] { offices_ = Frame1->list()->tickedIds(); });
    connect(Frame1->all(), &QCheckBox::toggled, this, [this] { offices_ = Frame1->list()->tickedIds(); });
    // Moving into the grid puts away the group and post lists and the frame but leaves the status
    // list open.
    connect(g, &reports::ReportGrid::entered, this, [this] {
        hideLists(false);
        Frame1->hide();
    });
    connect(g, &reports::ReportGrid::rowMenuRequested, this, [this](int, QPoint at) { MnuData->popup(at); });

    // A click in the office box hides the frame; its focus hides the lists.
    class BoxWatch : public QObject {
    public:
        // The window is the parent, so the watcher is deleted along with it.
        BoxWatch(RequisitionWindow *w) : QObject(w), w_(w) {}
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::MouseButtonPress)
                w_->Frame1->hide();
            else if (e->type() == QEvent::FocusIn) {
                w_->LstLevel1->hide();
                w_->LstLevel2->hide();
            }
            // False lets the event go on to the box, which still takes the click and the focus.
            return false;
        }
        RequisitionWindow *w_;
    };
    TxtSchool->installEventFilter(new BoxWatch(this));

    // The name stays empty if guarded() comes back without the read having finished; the columns
    // are then built with an empty allowance heading.
    const QString allowance = [] {
        QString name;
        guarded([&] { name = firstAllowanceName(mainDb()); });
        return name;
    }();
    showGrid(annual ? annualColumns(allowance) : demandColumns(allowance));
}

// Decides whether choice() stands for the ticked offices or for the one named in the office box.
// The annual window has no one-office mode.
bool RequisitionWindow::severalMode() const
{
    return kind_ == Kind::Annual || MnuFilter->isChecked();
}

RequisitionChoice RequisitionWindow::choice() const
{
    RequisitionChoice c;
    c.several = severalMode();
    // Text that is no number gives 0, the value for no office. In one-office mode showListing()
    // replaces this with a fresh lookup.
    c.office = LblSID->text().toInt();
    c.offices = offices_;
    c.posts = LstLevel2->tickedIds();
    c.statuses = LstStatus->tickedTexts();
    c.withFestival = MnuFestival->isChecked();
    return c;
}

// Puts each tick list directly under its button. The lists are children of the window, so the
// button's lower left corner is mapped to window coordinates: a button 25 high at (300, 40) puts
// its list at (300, 65). Buttons shift when the window is resized, so resizeEvent() calls this
// again. Without raise() the grid could cover the lists.
void RequisitionWindow::placeLists()
{
    const auto under = [this](QWidget *list, QWidget *button) {
        list->move(button->mapTo(this, QPoint(0, button->height())));
        list->raise();
    };
    under(LstLevel1, CmdGroups);
    under(LstLevel2, CmdPosts);
    under(LstStatus, CmdStatus);
}

// Each press ticks all the groups again, so a narrower choice made earlier has to be made anew.
void RequisitionWindow::selectGroups()
{
    LstLevel2->hide();
    placeLists();
    LstLevel1->show();
    LstLevel1->raise();
    LstLevel1->tickAll(true);
}

// Works on what refillPosts() last put in the list, so the groups have to be picked first. As with
// the groups, each press ticks everything again.
void RequisitionWindow::selectPosts()
{
    LstLevel1->hide();
    placeLists();
    LstLevel2->show();
    LstLevel2->raise();
    LstLevel2->tickAll(true);
}

void RequisitionWindow::selectStatuses()
{
    placeLists();
    LstStatus->show();
    LstStatus->raise();
    LstStatus->tickAll(true);
}

// The list is emptied before the read, so ticks on posts do not outlive a change of groups, and
// with no group ticked no earlier posts linger.
void RequisitionWindow::refillPosts()
{
    LstLevel2->clearItems();
    const QStringList groups = LstLevel1->tickedTexts();
    for (const Keyed &p : postsOfGroups(mainDb(), groups))
        LstLevel2->addKeyed(p.key, 2, p.name);
}

// The status list goes only with statusToo, which showListing() alone passes, after a listing has
// loaded. Clicks on the window, the grid and the preview leave it open.
void RequisitionWindow::hideLists(bool statusToo)
{
    LstLevel1->hide();
    LstLevel2->hide();
    if (statusToo)
        LstStatus->hide();
}

// Refills the frame's list for the level in LblRID. Picks made under another level are dropped, so
// one listing cannot combine ticks from two separately picked levels.
void RequisitionWindow::loadSchool()
{
    Frame1->list()->clearItems();
    for (const Keyed &o : officesOf(mainDb(), LblRID->text().toInt()))
        Frame1->list()->addKeyed(o.key, 4, o.name);
    // Cleared last, so that ids copied in by the list's signals during the refill go too.
    offices_.clear();
}

void RequisitionWindow::openFrame()
{
    LblHead1->setText(FrameHead);
    TxtRC->clear();
    TxtRC->addItem(EveryLocalLevel);
    TxtRC->addItems(localLevelNames(mainDb()));
    // Filling the combo box from code does not emit textActivated, so pickLocalLevel() does not
    // run and the offices have to be loaded here.
    loadSchool();
    Frame1->popUp();
}

void RequisitionWindow::toggleMultiple()
{
    if (kind_ == Kind::Annual) {
        // Keeps the item unmarked; here the click only opens the frame.
        MnuFilter->setChecked(false);
        openFrame();
        return;
    }
    // The item's own check mark has already flipped.
    if (MnuFilter->isChecked()) {
        openFrame();
    } else {
        Frame1->hide();
        // Back to one office: the old picks would otherwise still be in choice() and count when
        // several offices are switched on again.
        offices_.clear();
    }
}

// The id travels through LblRID's text to loadSchool(). A name that matches no level gives 0,
// which officesOf() takes as every office; that is how the combo's first entry works.
void RequisitionWindow::pickLocalLevel(const QString &name)
{
    LblRID->setText(QString::number(localLevelId(mainDb(), name)));
    loadSchool();
}

void RequisitionWindow::showListing()
{
    RequisitionChoice c = choice();
    if (!severalMode()) {
        // The office box names the office anew at every Show.
        const QVariant sid = getFieldByText(fld::School::SID, TxtSchool->text(), fld::School::Name);
        LblSID->setText(sid.isNull() ? QString() : QString::number(sid.toInt()));
        // The choice was taken before the lookup, so it still holds the label's old id and has to
        // be set as well. A name that is not found gives 0.
        c.office = sid.toInt();
    }
    // The number of groups is passed separately because the choice holds only posts. A refusal
    // leaves the grid, shown_ and the open lists as they were.
    const QString refusal = showRefusal(LstLevel1->tickedCount(), c);
    if (!refusal.isEmpty()) {
        showCritical(refusal);
        return;
    }
    if (kind_ == Kind::Annual) {
        showGrid(loadAnnual(mainDb(), c));
    } else {
        showGrid(loadDemand(mainDb(), c));
        // Set only after the load and the grid have succeeded. If loading throws, the header still
        // belongs to the listing that is in the grid.
        shown_ = Shown{c.several, c.office, TxtSchool->text()};
    }
    hideLists(true);
}

void RequisitionWindow::preview()
{
    if (kind_ == Kind::Annual) {
        exportGrid();
        return;
    }
    hideLists(false);
    // The header comes from the last Show, not from the box: after a Show for one office, typing
    // another name does not change the printout. Before the first Show the present state stands
    // in.
    const Shown header = shown_.value_or(Shown{severalMode(), LblSID->text().toInt(), TxtSchool->text()});
    QString centre, school;
    if (header.several) {
        centre = SeveralCentres;
        school = SeveralOffices;
    } else {
        centre = CentrePrefix + localLevelOf(mainDb(), header.sid) + CentreSuffix;
        school = CentrePrefix + header.officeText;
    }
    reports::previewReport(
        layouts::DemandReport(), demandRecords(shown()), this,
        [&](ReportJob &job) {
            job.layout().setCaption(QStringLiteral("LblCentre"), centre);
            job.layout().setCaption(QStringLiteral("LblSchool"), school);
            // Unlike the office, the date is read when the preview is made, not kept from the
            // Show.
            job.layout().setCaption(QStringLiteral("LblDate"), DatePrefix + ctx().todayBS);
        },
        reports::EmptyReport::Printed);
}

void RequisitionWindow::exportGrid()
{
    // The qualifier is needed: without it the name finds this member function, which takes no
    // argument.
    reports::exportGrid(shown());
}

// A click that reaches the window itself closes the open group or post list, then goes on to the
// base.
void RequisitionWindow::mousePressEvent(QMouseEvent *event)
{
    hideLists(false);
    reports::ReportWindow::mousePressEvent(event);
}

// The lists and the frame float outside the layout, so they are moved by hand. An open frame is
// centred: one 380 wide in a window 1000 wide lands at x = 310.
void RequisitionWindow::resizeEvent(QResizeEvent *event)
{
    reports::ReportWindow::resizeEvent(event);
    guarded([this] {
        placeLists();
        if (Frame1->isVisible())
            Frame1->move((width() - Frame1->width()) / 2, (height() - Frame1->height()) / 2);
    });
}

} // namespace hv::forecast
