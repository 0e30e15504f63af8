/*
 * Lays out the summary window and carries data between its widgets and logic_, the SummaryReport
 * that holds the filters, the loaded list, the ticks and the highlighted office. A typical handler
 * copies the widgets in with readBoxes, calls logic_ or a print function inside run, and on
 * success copies the result out with showState. Choices in the filter band refill the lists of the
 * other boxes but do not load the list; Show and the search box do that. The dispatch frame serves
 * two menus and remembers in dispatchTarget_ which one opened it.
 */
#include "letters/reportprintwindow.h"

#include "calendar/dateboxwidget.h"
#include "calendar/money.h"
#include "frame/connections.h"
#include "frame/context.h"
#include "frame/kit/export.h"
#include "frame/kit/inputhelpers.h"
#include "frame/kit/prompts.h"
#include "frame/kit/typeahead.h"
#include "frame/kit/windowparts.h"
#include "letters/gist.h"
#include "reports/common/reportmodel.h"
#include "letters/releaseletters.h"
#include "letters/texts.h"
#include "release/codes.h"
#include "release/legacy_strings.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace hv::letters {

namespace {

// NoInsert keeps typed text out of an editable combo's list, so the list holds only what the
// queries or the fixed codes put there.
QComboBox *makeCombo(QWidget *parent, const QString &name, bool editable)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(editable);
    c->setFont(legacyFont());
    if (editable) {
        c->setInsertPolicy(QComboBox::NoInsert);
        installQuoteFilter(c);
    }
    return c;
}

QLineEdit *makeBox(QWidget *parent, const QString &name, const QString &text = {})
{
    auto *b = new QLineEdit(text, parent);
    b->setObjectName(name);
    return b;
}

// Captions in plain Latin text, such as "Search:", pass false and keep the window's own font.
QLabel *caption(QWidget *parent, const QString &text, bool legacy = true)
{
    auto *l = new QLabel(text, parent);
    if (legacy)
        l->setFont(legacyFont());
    return l;
}

// Clearing and filling a combo changes its text, so the text is saved first and put back
// afterwards. It stays even when the new list lacks it, which works only because the boxes passed
// here are editable.
void refill(QComboBox *box, const QStringList &items)
{
    const QString text = box->currentText();
    box->clear();
    box->addItems(items);
    box->setEditText(text);
}

QStringList codes(std::initializer_list<QStringView> list)
{
    QStringList out;
    for (QStringView c : list)
        out << c.toString();
    return out;
}

} // namespace

// The order matters: widgets are created first, then filled, and the filter and list signals are
// connected last, so that the first filling sets off no handler that reads half-built state.
ReportPrintWindow::ReportPrintWindow(QWidget *parent)
    : reports::ReportWindow(QStringLiteral("ReportPrint"), SummaryCaption, parent), logic_(mainDb())
{
    // Menus.
    reportMenu = menuBar()->addMenu(QStringLiteral("Report"));
    reportMenu->setObjectName(QStringLiteral("MnuReport"));
    mnuChalani = reportMenu->addAction(QStringLiteral("Entry Chalani Register"));
    mnuChalani->setObjectName(QStringLiteral("mnuChalani"));
    MnuRemoveChalaniAll = reportMenu->addAction(QStringLiteral("Remove from Chalani Register"));
    MnuRemoveChalaniAll->setObjectName(QStringLiteral("MnuRemoveChalaniAll"));
    reportMenu->addSeparator();
    Mnumultiple = reportMenu->addAction(QStringLiteral("Multiple Records"));
    Mnumultiple->setObjectName(QStringLiteral("Mnumultiple"));
    mnuAdvance = reportMenu->addAction(QStringLiteral("Advance && Beruju Reports"));
    mnuAdvance->setObjectName(QStringLiteral("MnuAdvance"));
    dataMenu = menuBar()->addMenu(QStringLiteral("Data"));
    dataMenu->setObjectName(QStringLiteral("mnufile"));
    mnuprintSelected = dataMenu->addAction(QStringLiteral("Print Selected"));
    mnuprintSelected->setObjectName(QStringLiteral("mnuprintSelected"));
    dataMenu->addSeparator();
    mnuChalaniSelected = dataMenu->addAction(QStringLiteral("Entry Chalani Register"));
    mnuChalaniSelected->setObjectName(QStringLiteral("mnuChalaniSelected"));
    mnuChalaniRegisterSelected = dataMenu->addAction(QStringLiteral("Remove from Chalani Register"));
    mnuChalaniRegisterSelected->setObjectName(QStringLiteral("mnuChalaniRegisterSelected"));
    dataMenu->addSeparator();
    mnuExport = dataMenu->addAction(QStringLiteral("Export to Ms Excel"));
    mnuExport->setObjectName(QStringLiteral("MnuExport"));
    QMenu *help = menuBar()->addMenu(QStringLiteral("Help"));
    help->addAction(QStringLiteral("About Development"));
    help->addAction(QStringLiteral("Help"));
    help->setEnabled(false);

    // The filter band.
    Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    TxtSource = makeBox(Frame2, QStringLiteral("TxtSource"));
    TxtSource->setFont(legacyFont());
    setupTextBox(TxtSource);
    TxtDate = makeCombo(Frame2, QStringLiteral("TxtDate"), true);
    LstLevel = makeCombo(Frame2, QStringLiteral("LstLevel"), true);
    LstLevel->addItems(codes({release::legacy::kPrimary, release::legacy::kLowerSecondary, release::legacy::kSecondary,
                              release::legacy::kHigherSecondary, release::legacy::kOther}));
    // Adding items to an empty combo selects the first one; the text is cleared so that the window
    // opens without a level filter.
    LstLevel->setEditText(QString());
    LstDisburse = makeCombo(Frame2, QStringLiteral("LstDisburse"), true);
    LstDisburse->addItems(codes({release::legacy::kFirst, release::legacy::kSecond, release::legacy::kThird,
                                 release::legacy::kSundry}));
    LstDisburse->setEditText(QString());
    TxtSn = makeCombo(Frame2, QStringLiteral("TxtSn"), true);
    TxtSn->setEditText(QString());
    Check1 = new QCheckBox(QStringLiteral("Select All"), Frame2);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setEnabled(false);
    TxtBank = makeCombo(Frame2, QStringLiteral("TxtBank"), false);
    TxtRelease = makeBox(Frame2, QStringLiteral("TxtRelease"), QStringLiteral("100"));
    installSelectAllOnFocus(TxtRelease);
    TxtLBMargin = makeBox(Frame2, QStringLiteral("TxtLBMargin"), QStringLiteral("500"));
    TxtSearch = makeBox(Frame2, QStringLiteral("TxtSearch"));
    TxtSearch->setFont(legacyFont());
    installQuoteFilter(TxtSearch);

    auto *grid = new QGridLayout(Frame2);
    grid->addWidget(caption(Frame2, LocalLevelLabel), 0, 0);
    grid->addWidget(caption(Frame2, DateCaption), 0, 1);
    grid->addWidget(caption(Frame2, LevelCaption), 0, 2);
    grid->addWidget(caption(Frame2, ReleaseCaption), 0, 3);
    grid->addWidget(caption(Frame2, ReleaseNumberLabel), 0, 4);
    auto *bankLabel = caption(Frame2, BankLabel);
    bankLabel->setObjectName(QStringLiteral("Label11"));
    grid->addWidget(bankLabel, 0, 5);
    grid->addWidget(TxtSource, 1, 0);
    grid->addWidget(TxtDate, 1, 1);
    grid->addWidget(LstLevel, 1, 2);
    grid->addWidget(LstDisburse, 1, 3);
    grid->addWidget(TxtSn, 1, 4);
    grid->addWidget(TxtBank, 1, 5);
    auto *options = new QHBoxLayout;
    options->addWidget(Check1);
    options->addWidget(TxtRelease);
    options->addWidget(caption(Frame2, QStringLiteral("%"), false));
    options->addWidget(caption(Frame2, QStringLiteral("LB Margin"), false));
    options->addWidget(TxtLBMargin);
    options->addWidget(caption(Frame2, QStringLiteral("Search:"), false));
    options->addWidget(TxtSearch, 1);
    grid->addLayout(options, 2, 0, 1, 6);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(5, 2);

    // Hidden widgets that hold state. LblRid keeps the ids of the chosen local levels, either the
    // one found from TxtSource or a comma-separated list from ListSource, and readBoxes passes its
    // text on as a filter.
    LblRid = new QLabel(QStringLiteral("0"), this);
    LblRid->setObjectName(QStringLiteral("LblRid"));
    LblRid->hide();
    // Mirrors the ticked offices of logic_; updated at each tick and after each load.
    LblRecord = new QLabel(QStringLiteral("0"), this);
    LblRecord->setObjectName(QStringLiteral("LblRecord"));
    LblRecord->hide();

    // The buttons.
    CmdShow = addButton(QStringLiteral("Show"), QStringLiteral("CmdShow"));
    CmdReport = addButton(QStringLiteral("Report"), QStringLiteral("CmdReport"));
    CmdPrint = addButton(QStringLiteral("Preview"), QStringLiteral("CmdPrint"));
    CmdPrintLetters = addButton(QStringLiteral("Print Letters"), QStringLiteral("CmdPrintLetters"));
    CmdPrint->setEnabled(false);
    CmdPrintLetters->setEnabled(false);
    auto *buttons = new QGridLayout;
    buttons->addWidget(countLabel(), 0, 0, 1, 2, Qt::AlignRight);
    buttons->addWidget(CmdPrint, 1, 0);
    buttons->addWidget(CmdPrintLetters, 1, 1);
    buttons->addWidget(caption(this, QStringLiteral("Reports"), false), 2, 1);
    buttons->addWidget(CmdShow, 3, 0);
    buttons->addWidget(CmdReport, 3, 1);
    band()->addWidget(Frame2, 1);
    band()->addLayout(buttons);

    // The local-level frame and the dispatch frame, hidden until asked for.
    Frame3 = new QGroupBox(QStringLiteral("Resource Centre"), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    ListSource = new QListWidget(Frame3);
    ListSource->setObjectName(QStringLiteral("ListSource"));
    ListSource->setFont(legacyFont());
    ListSource->setSelectionMode(QAbstractItemView::MultiSelection);
    Check2 = new QCheckBox(QStringLiteral("Select All"), Frame3);
    Check2->setObjectName(QStringLiteral("Check2"));
    auto *f3 = new QVBoxLayout(Frame3);
    f3->addWidget(ListSource);
    f3->addWidget(Check2);
    Frame3->hide();

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    TxtCDate = makeBox(Frame1, QStringLiteral("TxtCDate"));
    TxtCDate->setFont(legacyFont());
    SetupDateBox(TxtCDate);
    installSelectAllOnFocus(TxtCDate);
    TxtChNo = makeBox(Frame1, QStringLiteral("TxtChNo"));
    TxtChNo->setFont(legacyFont());
    setupTextBox(TxtChNo);
    CmdChalan = addButton(QStringLiteral("Save Chalani"), QStringLiteral("CmdChalan"));
    CmdChClose = addButton(QStringLiteral("Close"), QStringLiteral("CmdChClose"));
    // Moved from the window into the dispatch frame, so that both buttons show and hide with it.
    CmdChalan->setParent(Frame1);
    CmdChClose->setParent(Frame1);
    auto *f1 = new QGridLayout(Frame1);
    f1->addWidget(caption(Frame1, DispatchDateLabel), 0, 0);
    f1->addWidget(TxtCDate, 0, 1);
    f1->addWidget(caption(Frame1, DispatchNumberLabel), 1, 0);
    f1->addWidget(TxtChNo, 1, 1);
    f1->addWidget(CmdChalan, 2, 0);
    f1->addWidget(CmdChClose, 2, 1);
    Frame1->hide();
    auto *frames = new QHBoxLayout;
    frames->addWidget(Frame3);
    frames->addWidget(Frame1);
    frames->addStretch(1);
    body()->insertLayout(1, frames);

    // The type-ahead list opens above the filter band.
    LstSource = new QListWidget(this);
    LstSource->setObjectName(QStringLiteral("LstSource"));
    LstSource->setFont(legacyFont());
    // Without a focus policy, a click in the list does not take the focus from TxtSource;
    // otherwise leaveLocalLevel would run and hide the list before the click was handled.
    LstSource->setFocusPolicy(Qt::NoFocus);
    LstSource->hide();
    // eventFilter places the list whenever it is shown, as it belongs to no layout.
    LstSource->installEventFilter(this);
    Frame3->setMaximumHeight(220);
    Frame1->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    // Keys: Esc hides the dispatch frame first.
    keys()->setEscapeHandler([this] {
        // False leaves Esc to its usual handling when the dispatch frame is not open.
        if (!Frame1->isVisible())
            return false;
        Frame1->hide();
        return true;
    });
    TxtSource->installEventFilter(this);
    CmdReport->installEventFilter(this);

    // Opening.
    run([&] {
        refill(TxtDate, releaseDates(mainDb()));
        TxtDate->setEditText(QString());
        TxtBank->addItems(bankEntries(mainDb()));
        TxtBank->setCurrentIndex(0);
    });
    // An empty list with the columns set, so that the headers stand before the first load.
    model()->show(reports::ReportList{summaryColumns({}), {}}, true);
    reports::setReportColumns(list(), model()->list());
    // The actions that need a loaded list start disabled; showState sets them from the flags of
    // logic_ after a load.
    setSelectedDisabled();
    mnuChalani->setEnabled(false);
    MnuRemoveChalaniAll->setEnabled(false);
    mnuChalaniSelected->setEnabled(false);
    mnuChalaniRegisterSelected->setEnabled(false);

    // Filters.
    connect(TxtDate, &QComboBox::activated, this, [this] { chooseDate(); });
    // Typed text counts as well, hence the same work on leaving the box. Print Selected goes off
    // after a change of filter until the next load, because the highlighted office comes from the
    // list of the earlier filters.
    onLeave(TxtDate, [this] { run([&] { refillReleaseNumbers(); }); setSelectedDisabled(); }, FocusLoss::NotToPopup);
    for (QComboBox *box : {LstLevel, LstDisburse}) {
        connect(box, &QComboBox::activated, this, [this] { run([&] { refillReleaseNumbers(); }); setSelectedDisabled(); });
        onLeave(box, [this] { run([&] { refillReleaseNumbers(); }); setSelectedDisabled(); }, FocusLoss::NotToPopup);
    }
    // textEdited reacts to typing only; the setText calls made on a click, on Enter or on leaving
    // the box start no new match.
    connect(TxtSource, &QLineEdit::textEdited, this, [this] {
        run([&] {
            refillLocalLevels();
            ShowListMatch(LstSource, TxtSource->text());
        });
    });
    // Giving the focus back matters: the id of the clicked name is looked up only when the box is
    // left, in leaveLocalLevel.
    connect(LstSource, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        TxtSource->setText(item->text());
        TxtSource->setFocus(Qt::OtherFocusReason);
        TxtSource->selectAll();
    });
    onLeave(TxtSource, [this] { leaveLocalLevel(); }, FocusLoss::WithinWindow);
    connect(ListSource, &QListWidget::itemSelectionChanged, this, [this] { pickLocalLevels(); });
    connect(Check2, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            ListSource->selectAll();
        else
            ListSource->clearSelection();
    });
    // Limited on leaving the box rather than at each key, so that a half-typed number is left
    // alone.
    onLeave(TxtRelease, [this] { TxtRelease->setText(clampPercent(TxtRelease->text())); }, FocusLoss::NotToPopup);
    connect(TxtSearch, &QLineEdit::textChanged, this, [this] { searchChanged(); });

    // The list.
    connect(this, &ReportWindow::lineClicked, this, [this](int line) { logic_.clickLine(line); });
    connect(this, &ReportWindow::lineTicked, this, [this](int line, bool on) {
        logic_.tickLine(line, on);
        LblRecord->setText(logic_.tickedOffices());
    });
    // The line is highlighted first, because printSelected takes its office from
    // highlightedOffice.
    connect(this, &ReportWindow::lineDoubleClicked, this, [this](int line) {
        logic_.clickLine(line);
        printSelected();
    });
    // A negative line stands for no row: the earlier highlight is kept then, and without a
    // highlighted office no menu opens.
    connect(this, &ReportWindow::lineMenuRequested, this, [this](int line, QPoint at) {
        if (line >= 0)
            logic_.clickLine(line);
        if (logic_.highlightedOffice() == 0)
            return;
        // The default mark is meant for the pop-up only. exec returns once the menu has closed,
        // and the mark is then taken off so that the same menu in the menu bar does not show it.
        dataMenu->setDefaultAction(mnuprintSelected);
        dataMenu->exec(at);
        dataMenu->setDefaultAction(nullptr);
    });

    // Buttons and menu items.
    connect(CmdShow, &QPushButton::clicked, this, [this] { showList(); });
    connect(CmdReport, &QPushButton::clicked, this,
            [this] { reportMenu->exec(CmdReport->mapToGlobal(QPoint(0, CmdReport->height()))); });
    connect(CmdPrint, &QPushButton::clicked, this, [this] { preview(); });
    connect(CmdPrintLetters, &QPushButton::clicked, this, [this] { printAll(); });
    connect(mnuprintSelected, &QAction::triggered, this, [this] { printSelected(); });
    connect(mnuChalani, &QAction::triggered, this, [this] { openDispatch(DispatchTarget::Ticked); });
    connect(mnuChalaniSelected, &QAction::triggered, this, [this] { openDispatch(DispatchTarget::Highlighted); });
    connect(MnuRemoveChalaniAll, &QAction::triggered, this, [this] { removeFromRegister(DispatchTarget::Ticked); });
    connect(mnuChalaniRegisterSelected, &QAction::triggered, this,
            [this] { removeFromRegister(DispatchTarget::Highlighted); });
    connect(mnuExport, &QAction::triggered, this, [this] { exportList(); });
    connect(mnuAdvance, &QAction::triggered, this, [this] { exportAdvances(); });
    connect(Mnumultiple, &QAction::triggered, this, [this] { showMultiple(); });
    connect(CmdChalan, &QPushButton::clicked, this, [this] { saveDispatchEntry(); });
    // Closing only hides the frame; nothing is written, and the typed number stays in its box.
    connect(CmdChClose, &QPushButton::clicked, Frame1, &QWidget::hide);
}

// Must run before any call that works from logic_.boxes, which otherwise still holds the earlier
// values. localLevelName is missing here because pickLocalLevels sets it directly.
void ReportPrintWindow::readBoxes()
{
    SummaryBoxes &b = logic_.boxes;
    b.date = TxtDate->currentText();
    b.level = LstLevel->currentText();
    b.status = LstDisburse->currentText();
    b.localLevels = LblRid->text();
    b.releaseNo = TxtSn->currentText();
    b.bank = TxtBank->currentText();
    b.search = TxtSearch->text();
    b.release = TxtRelease->text();
    b.lbMargin = TxtLBMargin->text();
    b.localLevelBox = TxtSource->text();
}

// The list comes from logic_, so this belongs after a successful load, save or removal.
void ReportPrintWindow::showState()
{
    // The base class is named because this class has a showList of its own, without parameters,
    // which hides the inherited one.
    ReportWindow::showList(logic_.list(), true);
    LblRecord->setText(logic_.tickedOffices());
    CmdPrint->setEnabled(logic_.previewEnabled);
    CmdPrintLetters->setEnabled(logic_.printLettersEnabled);
    mnuprintSelected->setEnabled(logic_.printSelectedEnabled);
    for (QAction *a : {mnuChalani, MnuRemoveChalaniAll, mnuChalaniSelected, mnuChalaniRegisterSelected})
        a->setEnabled(logic_.registerEnabled);
}

void ReportPrintWindow::setSelectedDisabled()
{
    mnuprintSelected->setEnabled(false);
}

// Reads LblRid, so a new local level must be stored there before this is called. A number already
// typed survives the refill.
void ReportPrintWindow::refillReleaseNumbers()
{
    refill(TxtSn, releaseNumbers(mainDb(), TxtDate->currentText(), LstLevel->currentText(),
                                 LstDisburse->currentText(), int(Val(LblRid->text()))));
}

void ReportPrintWindow::refillLocalLevels()
{
    const LocalLevelLists lists = localLevelLists(mainDb(), TxtDate->currentText());
    LstSource->clear();
    LstSource->addItems(lists.names);
    // Clearing the list would otherwise emit itemSelectionChanged, and pickLocalLevels would
    // replace the ids in LblRid with an empty text.
    ListSource->blockSignals(true);
    ListSource->clear();
    ListSource->addItems(lists.entries);
    ListSource->blockSignals(false);
}

// Narrows the levels, types and local levels on offer to those of the chosen date. The release
// numbers can be refilled first, because refill keeps the texts of the level and type boxes that
// they depend on.
void ReportPrintWindow::chooseDate()
{
    run([&] {
        const QString date = TxtDate->currentText();
        refillReleaseNumbers();
        refill(LstLevel, releaseLevels(mainDb(), date));
        refill(LstDisburse, releaseTypes(mainDb(), date));
        refillLocalLevels();
    });
    // Preview stays off until the next load sets it again through showState.
    CmdPrint->setEnabled(false);
    setSelectedDisabled();
}

// The steps build on each other: the typed text is completed to a name of the list, the name gives
// the id, the id goes to LblRid, and only then can the release numbers be narrowed by it.
void ReportPrintWindow::leaveLocalLevel()
{
    run([&] {
        if (!TxtSource->text().trimmed().isEmpty()) {
            const int i = FindListItem(TxtSource->text(), LstSource);
            if (i >= 0)
                TxtSource->setText(LstSource->item(i)->text());
        }
        const int rid = localLevelId(mainDb(), TxtSource->text());
        // An id of 0 means that no local level was found; the filter text is then left empty
        // rather than "0".
        LblRid->setText(rid == 0 ? QString() : QString::number(rid));
        LstSource->hide();
        refillReleaseNumbers();
    });
    setSelectedDisabled();
}

void ReportPrintWindow::pickLocalLevels()
{
    QStringList ids;
    QString first;
    for (int i = 0; i < ListSource->count(); ++i) {
        QListWidgetItem *item = ListSource->item(i);
        if (!item->isSelected())
            continue;
        // An entry starts with a three-character id and a separator: "012 ABC" gives the id 12
        // and, from position 4, the name "ABC". Entries 5 and 12 together make "5,12".
        ids << QString::number(int(Val(item->text().left(3))));
        if (first.isEmpty())
            first = item->text().mid(4);
    }
    LblRid->setText(ids.join(QLatin1Char(',')));
    // Only the first selected name is kept; it goes straight to the boxes of logic_ and is used in
    // the gist's selection line.
    if (!first.isEmpty())
        logic_.boxes.localLevelName = first;
}

// There are three outcomes: an error ends here, a refused load may send the user to the type box,
// and a load is shown. Until showState runs, the window keeps its earlier list.
void ReportPrintWindow::showList()
{
    readBoxes();
    bool loaded = false;
    const bool ok = run([&] { loaded = logic_.show(); }, true);
    if (!ok)
        return;
    if (!loaded) {
        // The focus moves only when the type box itself holds neither a known release type nor the
        // entry for all types.
        if (!release::releaseTypes().contains(LstDisburse->currentText()) && LstDisburse->currentText() != AllTypes)
            LstDisburse->setFocus();
        return;
    }
    showState();
}

// Runs at each change of the search text. When the load is refused or fails, loaded stays false
// and the earlier list remains on screen.
void ReportPrintWindow::searchChanged()
{
    readBoxes();
    bool loaded = false;
    run([&] { loaded = logic_.loadData(); });
    if (loaded)
        showState();
}

// The boxes are read afresh, so the gist follows what they hold now, even if the list was loaded
// with other filters.
void ReportPrintWindow::preview()
{
    readBoxes();
    run([&] { previewGist(mainDb(), logic_.boxes, this); });
}

void ReportPrintWindow::printAll()
{
    readBoxes();
    run([&] { printLetters(mainDb(), logic_.boxes, LetterRun::All, 0, this); });
}

// The office comes from the list, but the date comes from the date box as it stands at this
// moment.
void ReportPrintWindow::printSelected()
{
    readBoxes();
    run([&] { printLetters(mainDb(), logic_.boxes, LetterRun::Selected, logic_.highlightedOffice(), this); });
}

void ReportPrintWindow::openDispatch(DispatchTarget target)
{
    readBoxes();
    // Starts without a date and with both flags off, so an error inside run ends like a refusal
    // that moves nothing.
    DispatchOpening o;
    run([&] { o = openDispatchEntry(logic_, target); });
    if (!o.date) {
        if (o.focusDate)
            TxtDate->setFocus();
        if (o.hideFrame)
            Frame1->hide();
        return;
    }
    // Kept for saveDispatchEntry, which has no other way to tell whether the ticked offices or the
    // highlighted one are meant.
    dispatchTarget_ = target;
    Frame1->show();
    // A successful save turns the button off, so each opening has to turn it on again.
    CmdChalan->setEnabled(true);
    TxtCDate->setText(*o.date);
    TxtChNo->setFocus();
}

void ReportPrintWindow::saveDispatchEntry()
{
    // A bad date ends here, before anything is written; the box's message is shown through the
    // function passed in.
    if (!ValidateDateBox(TxtCDate, [](const QString &m) { showInfo(m); }))
        return;
    bool saved = false;
    run([&] { saved = saveDispatch(logic_, dispatchTarget_, TxtChNo->text(), TxtCDate->displayText()); });
    if (!saved) {
        // Only a missing number moves the focus; after any other refusal it stays where it is.
        if (TxtChNo->text().isEmpty())
            TxtChNo->setFocus();
        return;
    }
    // The frame stays open after the save, and the disabled button prevents the same entry from
    // being written twice.
    CmdChalan->setEnabled(false);
    showState();
}

// The boxes are not read here: the removal works on the filters of the last load, whatever has
// been typed since. The question to the user is asked inside removeDispatch.
void ReportPrintWindow::removeFromRegister(DispatchTarget target)
{
    bool removed = false;
    run([&] { removed = removeDispatch(logic_, target); });
    if (removed)
        showState();
}

void ReportPrintWindow::exportList()
{
    run([&] {
        // OpenExcelSheet is given no data, so the clipboard is the only way across and has to be
        // filled first.
        putOnClipboard(logic_.exportText());
        OpenExcelSheet();
    });
}

void ReportPrintWindow::exportAdvances()
{
    // This list ends quietly on an error.
    try {
        putOnClipboard(advanceBerujuText(mainDb(), TxtDate->currentText()));
        OpenExcelSheet();
    } catch (...) {
        // Catching everything here matters because this handler does not go through run, and an
        // exception must not escape from a Qt slot.
        resetPointer();
    }
}

void ReportPrintWindow::showMultiple()
{
    Frame3->show();
}

// Returning true consumes an event; what is not consumed goes on to the base class, whose own
// filtering depends on the last line.
bool ReportPrintWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == LstSource && event->type() == QEvent::Show) {
        // Both positions are mapped to window coordinates because the list is a child of the
        // window and the box sits inside Frame2. With Frame2 at y = 200 the list covers 40 to 200,
        // with the left edge and width of TxtSource.
        const QPoint at = TxtSource->mapTo(this, QPoint(0, 0));
        const int height = 160;
        LstSource->setGeometry(at.x(), Frame2->mapTo(this, QPoint(0, 0)).y() - height, TxtSource->width(), height);
        LstSource->raise();
    }
    if (watched == TxtSource) {
        if (event->type() == QEvent::FocusIn) {
            // Loaded again at each entry, since a date that was typed need not have gone through
            // chooseDate.
            run([&] { refillLocalLevels(); });
            TxtSource->selectAll();
            LstSource->hide();
        } else if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
                // The arrows move the selection in the list while the focus stays in the box, and
                // the key is consumed so that the box does not act on it too.
                MoveListSelection(key->key(), LstSource);
                return true;
            }
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // Enter takes over the list's text but is not consumed, so it still reaches the
                // usual handling. The id follows when the box is left.
                TxtSource->setText(GetListText(LstSource));
                TxtSource->selectAll();
            }
        }
    } else if (watched == CmdReport && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // A focused push button answers to Space by itself; this makes Enter open the Report
            // menu as well, and consuming the key keeps it from being handled a second time.
            CmdReport->click();
            return true;
        }
    }
    return ReportWindow::eventFilter(watched, event);
}

} // namespace hv::letters
