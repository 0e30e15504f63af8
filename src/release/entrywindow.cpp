/*
 * Runs the window in which amounts are entered per office in a grid and an earlier release is
 * shown again. The controls hold what is typed, while rows, mode and totals live in draft_, which
 * the grid reads through model_. A button collects the controls with boxes(), hands them to the
 * draft inside rebuild(), and applyMode() then derives the button states from the draft's mode.
 * One number editor lies over the current cell and is written back on its keys, on a move to
 * another cell or when the grid regains the focus. The closing_ flag silences the focus handlers
 * during teardown.
 */
#include "release/entrywindow.h"

#include "release/codes.h"
#include "release/legacy_strings.h"
#include "release/releasegrid.h"

#include "calendar/dateboxwidget.h"
#include "calendar/legacy_strings.h"
#include "calendar/money.h"
#include "frame/context.h"
#include "frame/kit/entrymode.h"
#include "frame/kit/export.h"
#include "frame/kit/progress.h"
#include "frame/kit/inputhelpers.h"
#include "frame/kit/numbereditor.h"
#include "frame/kit/paygridview.h"
#include "frame/kit/prompts.h"
#include "frame/kit/typeahead.h"
#include "frame/kit/windowparts.h"
#include "frame/windowopeners.h"
#include "organisation/childwindow.h"
#include "organisation/windows.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace hv::release {

namespace {

// The window never becomes smaller than this.
const QSize DesignSize(980, 600);

// The statement window of a selected office.
const QString SalaryProfileAction = QStringLiteral("SalaryProfile");
const QString AboutAction = QStringLiteral("About");

QLabel *legacyLabel(QStringView text, QWidget *parent)
{
    auto *label = new QLabel(text.toString(), parent);
    label->setFont(legacyFont());
    return label;
}

// Without NoInsert an editable combo box would add text typed with Enter to its own list, and
// later exact look-ups by text would find entries that carry no id.
QComboBox *makeCombo(QWidget *parent, const QString &objectName, bool editable)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(objectName);
    combo->setEditable(editable);
    if (editable)
        combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

QAction *addItem(QMenu *menu, const QString &caption, const QString &objectName)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(objectName);
    return a;
}

// Qt gives the main key and the keypad key different codes, so both have to be tested.
bool isEnter(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// Enter moves on, as a typed Tab would.
void moveOn(QWidget *from)
{
    // The event can live on the stack because sendEvent() delivers it before returning and takes
    // no ownership. It goes to the widget itself, whose own Tab handling then follows the order
    // set in build().
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(from, &tab);
}

} // namespace

// The draft is made in the initialiser list because build() already hands it to the grid model.
// The build steps come before the wiring, which connects their controls, and applyMode() comes
// last because it sets buttons and menu items from several of them.
ReleaseEntryWindow::ReleaseEntryWindow(QWidget *parent) : QWidget(parent), draft_(std::make_unique<ReleaseDraft>())
{
    setObjectName(EntryObjectName);
    setWindowTitle(EntryCaption);
    build();
    buildMenus();
    buildSalaryFrame();
    buildFillFrames();
    wire();
    wireParts();
    TxtDate->setText(ctx().todayBS);
    loadLists();
    applyMode();
}

ReleaseEntryWindow::~ReleaseEntryWindow()
{
    // The controls go first, while the draft still stands: their last focus
    // changes find the window closing and do nothing.
    closing_ = true;
    closeSheet();
    // The editor's signals are cut before the children are deleted, so a last key or focus signal
    // from it cannot call back into a window that is half gone.
    txtNumber->disconnect(this);
    // Left to the QWidget destructor, the controls would go only after the members, draft_
    // included. Direct children are enough, since each one deletes its own descendants.
    qDeleteAll(findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
}

// The window is created without a parent and shown through showMaximisedChild(). The frame is kept
// apart in frame_, which later serves as parent for the windows opened from here.
ReleaseEntryWindow *ReleaseEntryWindow::open(QWidget *parent)
{
    auto *window = new ReleaseEntryWindow;
    window->frame_ = parent;
    showMaximisedChild(window, parent);
    return window;
}

// --- building ------------------------------------------------------------------------------

void ReleaseEntryWindow::build()
{
    setMinimumSize(DesignSize);

    // The selection band.
    ChRC = new QCheckBox(legacy::kAllLocalLevels.toString(), this);
    ChRC->setObjectName(QStringLiteral("ChRC"));
    ChAny = new QCheckBox(legacy::kSomeLocalLevels.toString(), this);
    ChAny->setObjectName(QStringLiteral("ChAny"));
    for (QCheckBox *box : {ChRC, ChAny})
        box->setFont(legacyFont());

    TxtSource = new QLineEdit(this);
    TxtSource->setObjectName(QStringLiteral("TxtSource"));
    TxtSource->setFont(legacyFont());
    setupTextBox(TxtSource);
    LstSource = makeDropList(this, TxtSource, QStringLiteral("LstSource"));
    // Hidden store for the numeric id that belongs to the name in TxtSource. fillFromShown() sets
    // it, boxes() reads it back with toInt(), and 0 means that no single local level is chosen.
    LblRid = new QLabel(QStringLiteral("0"), this);
    LblRid->setObjectName(QStringLiteral("LblRid"));
    LblRid->hide();
    sourceTypeAhead_ = new TypeAheadBox(TxtSource, LstSource, QLatin1Char('R'));
    sourceTypeAhead_->setIdLabel(LblRid);

    LstReSource2 = new QListWidget(this);
    LstReSource2->setObjectName(QStringLiteral("LstReSource2"));
    LstReSource2->setFont(legacyFont());
    // In this mode a plain click toggles one entry and leaves the others alone, so several local
    // levels can be picked without holding Ctrl.
    LstReSource2->setSelectionMode(QAbstractItemView::MultiSelection);
    LstReSource2->hide();

    TxtLevel = makeCombo(this, QStringLiteral("TxtLevel"), true);
    TxtLevel->addItems(nikasaLevels());
    TxtStatus = makeCombo(this, QStringLiteral("TxtStatus"), true);
    TxtStatus->addItems(releaseTypes());
    // Adding items to an empty combo box selects the first one. Index and text are cleared again
    // so that an untouched box reads as not yet chosen, which the checks on leaving let pass.
    for (QComboBox *c : {TxtLevel, TxtStatus}) {
        c->setFont(legacyFont());
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    TxtMonths = makeCombo(this, QStringLiteral("TxtMonths"), false);
    // Entry and index agree here: index 0 is "0" and index 12 is "12". fillFromShown() still looks
    // the month up by its text, so keep the entries plain numbers.
    for (int m = 0; m <= 12; ++m)
        TxtMonths->addItem(QString::number(m));
    LstLetter = makeCombo(this, QStringLiteral("LstLetter"), true);
    installNumberFilter(LstLetter, false);
    CmdLetter = makeButton(this, QStringLiteral("..."), QStringLiteral("CmdLetter"));
    CmdLetter->setMaximumWidth(32);
    TxtDate = new QLineEdit(this);
    TxtDate->setObjectName(QStringLiteral("TxtDate"));
    TxtDate->setInputMask(hv::legacy::kDateInputMask.toString());
    TxtDate->setFont(legacyFont());
    installSelectAllOnFocus(TxtDate);

    auto *band = new QHBoxLayout;
    band->addWidget(ChRC);
    band->addWidget(ChAny);
    band->addWidget(TxtSource, 2);
    const QStringView labels[] = {legacy::kLevelCaption, legacy::kNikasaLabel, legacy::kMonthLabel, legacy::kLetterLabel,
                                  legacy::kDateLabel};
    // Labels and boxes are paired by position, so both arrays and sourceLabels_ must keep the same
    // five places. The first two boxes get stretch 2, the "..." button follows the letter box at
    // index 3, and the stretch before index 4 pushes the date to the right.
    QWidget *boxesAfter[] = {TxtLevel, TxtStatus, TxtMonths, LstLetter, TxtDate};
    for (int i = 0; i < 5; ++i) {
        sourceLabels_[i] = legacyLabel(labels[i], this);
        if (i == 4)
            band->addStretch(1);
        band->addWidget(sourceLabels_[i]);
        band->addWidget(boxesAfter[i], i < 2 ? 2 : 0);
        if (i == 3)
            band->addWidget(CmdLetter);
    }

    // The grid and its editor.
    MSFlexGrid1 = new PayGridView(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setFont(legacyFont());
    // The model is built on the draft object itself, so the draft is changed in place and followed
    // by a reload, not swapped for a new one.
    model_ = new ReleaseGridModel(*draft_, this);
    MSFlexGrid1->setModel(model_);
    MSFlexGrid1->horizontalHeader()->setFont(legacyFont());
    // Widths in twips; the office and local-level ids are kept out of sight.
    MSFlexGrid1->setColumnWidthTwips(ReleaseDraft::SerialColumn, 900);
    // A twip is 1/1440 inch, so 4500 twips are 3.125 inches, or 300 pixels at 96 dpi.
    MSFlexGrid1->setColumnWidthTwips(ReleaseDraft::OfficeColumn, 4500);
    MSFlexGrid1->setColumnWidthTwips(ReleaseDraft::AccountColumn, 1700);
    // The heading columns run from FirstHeadingColumn up to, but not including, officeIdColumn().
    // Their number comes from the draft, so the bounds are asked for and not written out.
    for (int c = ReleaseDraft::FirstHeadingColumn; c < draft_->officeIdColumn(); ++c)
        MSFlexGrid1->setColumnWidthTwips(c, 1450);
    MSFlexGrid1->setColumnWidthTwips(draft_->officeIdColumn(), 0);
    MSFlexGrid1->setColumnWidthTwips(draft_->levelIdColumn(), 0);
    txtNumber = MSFlexGrid1->editor();
    txtNumber->setInCellRight(true);
    // The editor asks the draft before opening, the same question gridEditNumber() asks, so one
    // rule decides which cells take an amount.
    txtNumber->setCanOpen([this](const QModelIndex &i) { return draft_->canOpen(i.row(), i.column()); });

    // The bottom row.
    Lblcount = new QLabel(QStringLiteral("0 Record(s)"), this);
    Lblcount->setObjectName(QStringLiteral("Lblcount"));
    LstResource = makeCombo(this, QStringLiteral("LstResource"), true);
    LstResource->setFont(legacyFont());
    installQuoteFilter(LstResource);
    LstDate = makeCombo(this, QStringLiteral("LstDate"), false);
    LstDate->setFont(legacyFont());
    CmbTID = makeCombo(this, QStringLiteral("CmbTID"), true);
    installNumberFilter(CmbTID, false);
    CmdShow = makeButton(this, QStringLiteral("Sho&w"), QStringLiteral("CmdShow"));
    TxtAmount = new QLineEdit(QStringLiteral("0.00"), this);
    TxtAmount->setObjectName(QStringLiteral("TxtAmount"));
    TxtAmount->setReadOnly(true);
    TxtAmount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    installSelectAllOnFocus(TxtAmount);
    CmdAdd = makeButton(this, CaptionAdd, QStringLiteral("CmdAdd"));
    CmdEdit = makeButton(this, CaptionEdit, QStringLiteral("CmdEdit"));
    CmdSave = makeButton(this, CaptionSave, QStringLiteral("CmdSave"));
    // LblTotal shows the sum of the current column and TxtAmount the sum of the whole grid;
    // refreshTotals() fills both.
    LblTotal = new QLabel(QStringLiteral("0.00"), this);
    LblTotal->setObjectName(QStringLiteral("LblTotal"));
    LblCol = new QLabel(QStringLiteral("0"), this);
    LblCol->setObjectName(QStringLiteral("LblCol"));
    LblCol->hide();

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Lblcount);
    bottom->addWidget(LstResource, 2);
    bottom->addWidget(LstDate, 1);
    bottom->addWidget(legacyLabel(legacy::kRecordNoLabel, this));
    bottom->addWidget(CmbTID, 1);
    bottom->addWidget(CmdShow);
    bottom->addStretch(1);
    bottom->addWidget(LblTotal);
    bottom->addWidget(TxtAmount);
    bottom->addWidget(CmdAdd);
    bottom->addWidget(CmdEdit);
    bottom->addWidget(CmdSave);

    // The search frame, over the grid's lower left corner.
    Frame5 = new QGroupBox(QStringLiteral("Search"), this);
    Frame5->setObjectName(QStringLiteral("Frame5"));
    Frame5->setAutoFillBackground(true); // it lies over the grid
    TextSearch = new QLineEdit(Frame5);
    TextSearch->setObjectName(QStringLiteral("TextSearch"));
    TextSearch->setFont(legacyFont());
    installQuoteFilter(TextSearch);
    ChTop = new QCheckBox(QStringLiteral("From Top"), Frame5);
    ChTop->setObjectName(QStringLiteral("ChTop"));
    CmdSearch = makeButton(Frame5, QStringLiteral("Search"), QStringLiteral("CmdSearch"));
    CmdSearchClose = makeButton(Frame5, QStringLiteral("X"), QStringLiteral("CmdSearchClose"));
    CmdSearchClose->setMaximumWidth(28);
    auto *search = new QGridLayout(Frame5);
    search->addWidget(TextSearch, 0, 0, 1, 3);
    search->addWidget(ChTop, 1, 0);
    search->addWidget(CmdSearch, 1, 1);
    search->addWidget(CmdSearchClose, 1, 2);
    Frame5->adjustSize();

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->hide();

    // Only the band, the grid and the bottom row are laid out. LstReSource2, Frame5 and
    // ProgressBar1 float above them, and placeFloating() has to give them their place on every
    // show and resize.
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(band);
    layout->addWidget(MSFlexGrid1, 1);
    layout->addLayout(bottom);

    // The order Tab and Enter walk.
    setTabOrder(ChRC, ChAny);
    // Each call links one pair, so it must start with the box the previous call ended on; a new
    // box has to be put into the chain on both sides. Enter follows the same chain because
    // moveOn() sends a Tab.
    setTabOrder(ChAny, TxtSource);
    setTabOrder(TxtSource, TxtLevel);
    setTabOrder(TxtLevel, TxtStatus);
    setTabOrder(TxtStatus, TxtMonths);
    setTabOrder(TxtMonths, LstLetter);
    setTabOrder(LstLetter, CmdLetter);
    setTabOrder(CmdLetter, TxtDate);
    setTabOrder(TxtDate, MSFlexGrid1);
}

void ReleaseEntryWindow::buildMenus()
{
    menuBar = new QMenuBar(this);
    // This uses the layout made in build(), so the menus can only be built after it. The bar sits
    // inside this window's own layout.
    layout()->setMenuBar(menuBar);

    // The grid's pop-up, kept out of sight in the menu bar.
    MnuData = menuBar->addMenu(QStringLiteral("Data"));
    MnuData->setObjectName(QStringLiteral("MnuData"));
    MnuData->menuAction()->setVisible(false);
    MnuEdit = addItem(MnuData, QStringLiteral("Edit Record"), QStringLiteral("MnuEdit"));
    MnuEdit->setShortcut(QKeySequence(Qt::Key_F2));
    MnuEdit->setShortcutContext(Qt::WidgetShortcut); // F2 in the grid opens the cell editor
    MnuPrint = addItem(MnuData, QStringLiteral("Print Letter"), QStringLiteral("MnuPrint"));
    MnuDelete = addItem(MnuData, QStringLiteral("Delete Records"), QStringLiteral("MnuDelete"));
    MnuData->addSeparator();
    MnuProfile = addItem(MnuData, QStringLiteral("Show Salary Profile"), QStringLiteral("MnuProfile"));
    MnuExport = addItem(MnuData, QStringLiteral("Export to Ms Excel"), QStringLiteral("MnuExport"));
    // Asked again each time the menu opens, so the item follows the action if that becomes
    // available or goes away while the window is open.
    connect(MnuData, &QMenu::aboutToShow, this, [this] { MnuProfile->setEnabled(hasAction(SalaryProfileAction)); });

    MnuHelp = menuBar->addMenu(QStringLiteral("Help"));
    MnuHelp->setObjectName(QStringLiteral("MnuHelp"));
    MnuAdd = addItem(MnuHelp, QStringLiteral("Add Column Value"), QStringLiteral("MnuAdd"));
    MnuDress = addItem(MnuHelp, QStringLiteral("Add Column Value (Posak)"), QStringLiteral("MnuDress"));
    MnuBalbikash = addItem(MnuHelp, QStringLiteral("All Balbikash Expenses"), QStringLiteral("MnuBalbikash"));
    MnuRemote = addItem(MnuHelp, QStringLiteral("Add Remote Allowance"), QStringLiteral("MnuRemote"));
    MnuHMValues = addItem(MnuHelp, QStringLiteral("Add Headmaster Allowance"), QStringLiteral("MnuHMValues"));
    MnuOtherAllowance = addItem(MnuHelp, QStringLiteral("Add Other Allowance"), QStringLiteral("MnuOtherAllowance"));
    MnuHelp->addSeparator();
    MnuImport = addItem(MnuHelp, QStringLiteral("Import Data"), QStringLiteral("MnuImport"));
    MnuImport->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    MnuImport->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    MnuFind = addItem(MnuHelp, QStringLiteral("Find"), QStringLiteral("MnuFind"));
    MnuFind->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    MnuFind->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(MnuFind); // Ctrl+F anywhere in this window
    addAction(MnuImport);
    MnuHelp->addSeparator();
    MnuAbout = addItem(MnuHelp, QStringLiteral("About Development"), QStringLiteral("MnuAbout"));
    MnuHelpText = addItem(MnuHelp, QStringLiteral("Help"), QStringLiteral("MnuHelpText"));
}

void ReleaseEntryWindow::loadLists()
{
    // Both local-level lists are filled from one query and carry the same rid as item data, one
    // for the reload area and one for picking several levels.
    guarded([&] {
        const QList<LocalLevel> levels = draft_->localLevels();
        LstResource->clear();
        LstReSource2->clear();
        for (const LocalLevel &l : levels) {
            LstResource->addItem(l.item(), l.rid);
            // An item constructed with the list as its parent adds itself to that list and is
            // owned by it, so no separate insert or delete is needed.
            auto *item = new QListWidgetItem(l.item(), LstReSource2);
            item->setData(Qt::UserRole, l.rid);
        }
        // Filling the empty combo box has selected its first level, which nobody chose, so the
        // selection and the text are cleared again.
        LstResource->setCurrentIndex(-1);
        LstResource->setEditText(QString());
        LstDate->clear();
        // The rid 0 asks without a particular local level, as the reload area does when its text
        // matches no entry.
        LstDate->addItems(draft_->releaseDates(0));
        refillLetters();
        LstLetter->setCurrentIndex(-1);
        LstLetter->setEditText(QString());
    });
}

void ReleaseEntryWindow::refillLetters()
{
    // clear() also empties the edit field, so the typed text is kept aside and put back at the
    // end. Signals are blocked meanwhile, so the refill does not look like a choice by the user.
    const QString typed = LstLetter->currentText();
    const QSignalBlocker quiet(LstLetter);
    LstLetter->clear();
    for (int lid : draft_->letterIds())
        LstLetter->addItem(QString::number(lid));
    LstLetter->setEditText(typed);
}

// --- wiring --------------------------------------------------------------------------------

void ReleaseEntryWindow::wire()
{
    FormKeys *keys = FormKeys::of(this);
    // Enter moves on only where the window says so (the grid, the release number
    // and the search box act on it themselves).
    keys->setEnterMovesOn(false);
    // Esc is claimed only while the cell editor is open. Otherwise the handler returns false and
    // the key is left to whoever handles it next.
    keys->setEscapeHandler([this] {
        if (!txtNumber->isOpen())
            return false;
        editorKey(int(GridNumberEditor::Key::Escape));
        return true;
    });
    for (QWidget *w : {static_cast<QWidget *>(TxtSource), static_cast<QWidget *>(TxtLevel),
                       static_cast<QWidget *>(TxtStatus), static_cast<QWidget *>(TxtMonths),
                       static_cast<QWidget *>(LstLetter), static_cast<QWidget *>(TxtDate),
                       static_cast<QWidget *>(CmbTID), static_cast<QWidget *>(TextSearch),
                       static_cast<QWidget *>(LstResource)})
        w->installEventFilter(this);

    // The local levels.
    connect(ChRC, &QCheckBox::toggled, this, [this](bool on) {
        // The two boxes exclude each other. Ticking ChAny while ChRC is on unticks ChRC, which
        // runs this handler with on = false: it unticks nothing further, so the two handlers
        // cannot loop. It does clear the grid, since the rows were listed for the old choice.
        if (on) {
            LblRid->setText(QStringLiteral("0"));
            ChAny->setChecked(false);
        }
        levelChoiceChanged();
        rebuild([this] { draft_->clearGrid(); });
    });
    connect(ChAny, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            ChRC->setChecked(false);
        levelChoiceChanged();
    });

    // The checks on leaving the boxes (the focus moves on regardless). A box
    // left empty is not yet chosen, and says nothing: a click on the other
    // box's arrow opens that list (the save still asks for both).
    onLeave(TxtLevel, [this] {
        const QString t = TxtLevel->currentText();
        if (!closing_ && !t.isEmpty() && !nikasaLevels().contains(t))
            showInfo(ProperLevelMsg);
    }, FocusLoss::WithinWindow);
    onLeave(TxtStatus, [this] {
        const QString t = TxtStatus->currentText();
        if (!closing_ && !t.isEmpty() && !releaseTypes().contains(t))
            showInfo(ProperTypeMsg);
    }, FocusLoss::WithinWindow);
    onLeave(TxtDate, [this] {
        if (!closing_)
            ValidateDateBox(TxtDate, [](const QString &m) { showInfo(m); });
    }, FocusLoss::WithinWindow);
    onLeave(LstLetter, [this] { letterLeft(); }, FocusLoss::WithinWindow);
    connect(CmdLetter, &QPushButton::clicked, this, [this] {
        guarded([&] {
            // The flag is raised before the letter window opens. letterLeft() lowers it again when
            // the letter box is left, and closeEvent() does so when this window closes first.
            ctx().letterFromNikasa = true;
            openLetterSet(frame_ ? frame_.data() : parentWidget(), this, LstLetter);
        });
    });

    // The reload area.
    connect(LstResource, &QComboBox::activated, this, [this] { reloadAreaLevelPicked(); });
    // A name typed and left with Tab sends no activated signal, so leaving the box runs the same
    // look-up as picking from the list.
    onLeave(LstResource, [this] {
        if (!closing_)
            reloadAreaLevelPicked();
    }, FocusLoss::WithinWindow);
    // The activated signal comes from the user's choice and not from code, so refilling LstDate in
    // reloadAreaLevelPicked() does not fetch the release numbers a second time.
    connect(LstDate, &QComboBox::activated, this, [this] { reloadAreaDatePicked(); });
    connect(CmdShow, &QPushButton::clicked, this, [this] { CmdShow_Click(); });

    // The buttons. "&Edit" is the save's, which comes with it.
    connect(CmdAdd, &QPushButton::clicked, this, [this] { CmdAdd_Click(); });
    connect(CmdSave, &QPushButton::clicked, this, [this] { CmdSave_Click(); });

    // The search frame.
    connect(CmdSearch, &QPushButton::clicked, this, [this] { runSearch(); });
    connect(CmdSearchClose, &QPushButton::clicked, this, [this] { Frame5->hide(); });
    // Ticking resets the draft's search position to the first row. Unticking leaves the position
    // alone, which lets runSearch() untick the box and go on from the last place.
    connect(ChTop, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            draft_->setSearchStart(0);
    });

    // The menus.
    connect(MnuFind, &QAction::triggered, this, [this] { showSearch(true); });
    connect(MnuExport, &QAction::triggered, this, [this] { guarded([&] { exportGrid(); }); });
    connect(MnuProfile, &QAction::triggered, this, [this] { guarded([&] { showSalaryProfile(); }); });
    connect(MnuAbout, &QAction::triggered, this, [this] { runAction(AboutAction, frame_ ? frame_.data() : this); });

    wireGrid();
    wireEditor();
}

void ReleaseEntryWindow::wireGrid()
{
    MSFlexGrid1->installEventFilter(this);
    connect(MSFlexGrid1, &PayGridView::typed, this, [this](int code) { guarded([&] { gridEditNumber(code); }); });
    // F2 opens the editor in in-cell mode, where Left and Right stay in the text and do not change
    // cells. The mode is set first, so the editor opens in it.
    connect(MSFlexGrid1, &PayGridView::f2Pressed, this, [this] {
        guarded([&] {
            if (draft_->isSalaryColumn(currentColumn()))
                return;
            txtNumber->setInCellMode(true);
            // 32 is the character code of a space, passed here and on a double click in place of a
            // typed key. startText() makes the opening text from it and the cell's present text.
            gridEditNumber(32);
        });
    });
    connect(MSFlexGrid1, &PayGridView::keyDone, this, [this] { afterGridKey(); });
    connect(MSFlexGrid1, &PayGridView::focusEntered, this, [this] { guarded([&] { gridFocused(); }); });
    connect(MSFlexGrid1, &PayGridView::rightButtonReleased, this, [this](const QPoint &at) {
        // A serial of 0 means that no row is selected, and the pop-up then has nothing to act on.
        if (draft_->selectedSerial() != 0)
            MnuData->popup(at);
    });
    // The current cell changes on the mouse press, and clicked follows on the release. By then
    // cellEntered() has normally run once for this cell with its errors passed over.
    connect(MSFlexGrid1, &QTableView::clicked, this,
            [this](const QModelIndex &i) { guarded([&] { gridClicked(i.row(), i.column()); }); });
    connect(MSFlexGrid1, &QTableView::doubleClicked, this, [this] {
        guarded([&] {
            gridEditNumber(32);
            // Set also when the cell may not be opened.
            txtNumber->setInCellMode(true);
        });
    });
    // The selection model belongs to the model set in build(). Setting another model on the grid
    // would bring a new selection model, and this connection would have to be made again.
    connect(MSFlexGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current, const QModelIndex &previous) {
                // Leaving a cell: an editor still shown goes into the cell it lies over.
                if (txtNumber->isOpen() && previous.isValid())
                    writeEditor();
                if (previous.isValid())
                    LblCol->setText(QString::number(previous.column()));
                if (current.isValid())
                    cellEntered(current.row(), current.column(), false);
            });
    // Scrolling hides the editor without writing.
    for (QScrollBar *bar : {MSFlexGrid1->verticalScrollBar(), MSFlexGrid1->horizontalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            // Without this test every ordinary scroll would pull the focus into the grid, even
            // from the search box.
            if (!txtNumber->isOpen())
                return;
            txtNumber->dismiss();
            MSFlexGrid1->setFocus(Qt::OtherFocusReason);
        });
}

void ReleaseEntryWindow::wireEditor()
{
    connect(txtNumber, &GridNumberEditor::keyUsed, this,
            [this](GridNumberEditor::Key key) { guarded([&] { editorKey(int(key)); }); });
    // Save is switched off while an amount is being typed, and editorLeft() switches it on again
    // once the total is above zero.
    connect(txtNumber, &GridNumberEditor::entered, this, [this] { setSaveEnabled(false); });
    connect(txtNumber, &GridNumberEditor::left, this, [this] { editorLeft(); });
}

bool ReleaseEntryWindow::eventFilter(QObject *watched, QEvent *event)
{
    // gridKey() decides on each key press in the grid: true ends it there, false lets the grid
    // handle it as usual.
    if (watched == MSFlexGrid1 && event->type() == QEvent::KeyPress)
        return gridKey(static_cast<QKeyEvent *>(event));

    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The Enter key of the keypad carries KeypadModifier, so that bit is removed before
        // testing for a plain Enter.
        const auto mods = key->modifiers() & ~Qt::KeypadModifier;
        if (isEnter(key) && mods == Qt::NoModifier) {
            if (watched == CmbTID) {
                CmdShow_Click();
                return true;
            }
            if (watched == TextSearch) {
                runSearch();
                return true;
            }
            // Returning false leaves Enter to the combo box itself, so the focus is not moved on
            // from here.
            if (watched == LstResource)
                return false;
            // TxtSource has taken the list's name by now (its own filter ran first).
            auto *w = static_cast<QWidget *>(watched);
            // The move waits until this key press has been dealt with. The box is also the timer's
            // context, so nothing is sent if it is destroyed in between.
            QTimer::singleShot(0, w, [w] { moveOn(w); });
            return true;
        }
    }
    // Getting the focus back from the box's own drop-down list or from another application window
    // is no new entry. Refilling then could overwrite the letter the user has just chosen or
    // typed.
    if (watched == LstLetter && event->type() == QEvent::FocusIn) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            letterEntered();
    }
    if (watched == TextSearch) {
        if (event->type() == QEvent::FocusIn) {
            const auto reason = static_cast<QFocusEvent *>(event)->reason();
            // A fresh visit to the search box selects the old text and ticks ChTop, whose handler
            // moves the search start to the first row. A mouse press in the box below ticks it
            // too.
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
                SelectAllText(TextSearch);
                ChTop->setChecked(true);
            }
        } else if (event->type() == QEvent::MouseButtonPress) {
            ChTop->setChecked(true);
        }
    }
    return QWidget::eventFilter(watched, event);
}

// --- the selection boxes ---------------------------------------------------------------------

EntryBoxes ReleaseEntryWindow::boxes() const
{
    // The draft gets a plain copy of what the controls hold, so it never touches a widget, and one
    // call sees one consistent set of values.
    EntryBoxes b;
    b.allLevels = ChRC->isChecked();
    b.someLevels = ChAny->isChecked();
    for (int i = 0; i < LstReSource2->count(); ++i)
        if (LstReSource2->item(i)->isSelected())
            b.pickedRids << LstReSource2->item(i)->data(Qt::UserRole).toInt();
    b.source = TxtSource->text();
    b.rid = LblRid->text().toInt();
    b.level = TxtLevel->currentText();
    b.status = TxtStatus->currentText();
    b.months = TxtMonths->currentText();
    b.letter = LstLetter->currentText();
    // With an input mask, text() leaves out the blanks of unfilled places while displayText()
    // keeps them. focusBox() compares against the same form.
    b.date = TxtDate->displayText();
    return b;
}

void ReleaseEntryWindow::levelChoiceChanged()
{
    // One way applies: all local levels, some picked in the list, or one typed.
    const bool all = ChRC->isChecked(), some = ChAny->isChecked();
    // The typed name counts only when neither check box is ticked, so its box is locked in the
    // other two cases.
    TxtSource->setEnabled(!all && !some);
    LstSource->hide();
    // Hiding the list does not deselect its entries. boxes() still reports the picked rids, with
    // someLevels beside them.
    LstReSource2->setVisible(some);
    if (some) {
        placeFloating();
        LstReSource2->raise();
    }
}

void ReleaseEntryWindow::letterEntered()
{
    // A letter made meanwhile (the "..." button's window gives the focus back here) is offered.
    guarded([&] { refillLetters(); });
    // A letter chosen elsewhere comes over in the shared context and replaces the text in the box.
    // letterLeft() sets it back to 0, so one choice is not applied again on the next visit.
    if (ctx().chosenLetterID != 0)
        LstLetter->setEditText(QString::number(ctx().chosenLetterID));
}

void ReleaseEntryWindow::letterLeft()
{
    if (closing_)
        return;
    guarded([&] {
        // An empty box gives 0 and passes without a query. A number such as 12 is looked up, and
        // if no such letter exists the focus returns to the box.
        const int lid = int(Val(LstLetter->currentText()));
        if (lid != 0 && !draft_->letterExists(lid))
            refocus(LstLetter);
    });
    // Both values are cleared even when the letter was refused, so nothing of this visit carries
    // over to the next one.
    ctx().chosenLetterID = 0;
    ctx().letterFromNikasa = false;
}

void ReleaseEntryWindow::refocus(QWidget *box)
{
    // The focus is still on its way to another widget when a leave handler runs, so setting it at
    // once could be undone; the zero timer waits for that change to finish. QPointer covers a box
    // destroyed before the timer fires.
    QPointer<QWidget> b(box);
    QTimer::singleShot(0, this, [b] {
        if (b)
            b->setFocus(Qt::OtherFocusReason);
    });
}

void ReleaseEntryWindow::focusBox(const Refusal &refusal)
{
    switch (refusal.focus) {
    case EntryBox::Source:
        TxtSource->setFocus();
        break;
    case EntryBox::Level:
        TxtLevel->setFocus();
        break;
    case EntryBox::Status:
        TxtStatus->setFocus();
        break;
    case EntryBox::Letter:
        LstLetter->setFocus();
        break;
    case EntryBox::Date:
        // A refused date may bring a replacement text. It is written only when it is not empty and
        // differs from what is shown, so otherwise the user's typing stays.
        if (TxtDate->displayText() != refusal.date.newText && !refusal.date.newText.isEmpty())
            TxtDate->setText(refusal.date.newText);
        TxtDate->setFocus();
        // The selection comes last because setText() and the select-all on focus would both
        // replace it. A start of 5 with length 2 marks the sixth and seventh characters; a
        // negative start means nothing is to be marked.
        if (refusal.date.selStart >= 0)
            TxtDate->setSelection(refusal.date.selStart, refusal.date.selLength);
        break;
    case EntryBox::None:
        break;
    }
}

// --- Add, Show, Save --------------------------------------------------------------------------

void ReleaseEntryWindow::rebuild(const std::function<void()> &step)
{
    // The editor is closed without writing because the step may replace the rows under it, and a
    // later write would land in whatever row then has that number.
    txtNumber->dismiss();
    // Runs after success and after an exception alike. A step that failed halfway may already have
    // changed the draft, and the grid, the count and the buttons must show what it now holds. The
    // exception then goes on to the caller.
    const auto follow = [this] {
        model_->reload();
        Lblcount->setText(recordCount(draft_->rowCount()));
        applyMode();
    };
    try {
        step();
    } catch (...) {
        follow();
        throw;
    }
    follow();
}

void ReleaseEntryWindow::CmdAdd_Click()
{
    guarded([&] {
        LstReSource2->hide();
        // Declared outside the inner block because it is read after the block has ended. The block
        // restores the pointer and finishes the rebuild before the focus moves to a refused box.
        ReleaseDraft::AddOutcome outcome;
        {
            BusyPointer busy;
            rebuild([&] {
                ProgressRun run(ProgressBar1);
                outcome = draft_->add(boxes(), run.reporter());
                // A listing for all local levels has no single level, so the id is set to 0 to
                // agree with the ticked box.
                if (outcome.kind == ReleaseDraft::AddOutcome::Listed && ChRC->isChecked())
                    LblRid->setText(QStringLiteral("0"));
            });
        }
        // The same button starts an entry and, while adding, reads as Cancel. The outcome tells
        // which of the two happened, and a cancelled entry also takes the salary frame away
        // through the callback, if one is set.
        if (outcome.kind == ReleaseDraft::AddOutcome::Refused)
            focusBox(outcome.refusal);
        else if (outcome.kind == ReleaseDraft::AddOutcome::Cancelled && salaryFrameShown)
            salaryFrameShown(false);
    });
}

void ReleaseEntryWindow::CmdShow_Click()
{
    guarded([&] {
        BusyPointer busy;
        // Stays empty when the draft has nothing to show for the number, and the selection boxes
        // then keep their contents. An empty number box is asked for as 0.
        std::optional<ShownRelease> shown;
        rebuild([&] { shown = draft_->show(int(Val(CmbTID->currentText()))); });
        if (shown)
            fillFromShown(*shown);
    });
}

void ReleaseEntryWindow::fillFromShown(const ShownRelease &s)
{
    TxtLevel->setEditText(s.level);
    TxtStatus->setEditText(s.status);
    CmbTID->setEditText(QString::number(s.tranId));
    TxtDate->setText(s.date);
    LblRid->setText(QString::number(s.rid));
    TxtSource->setText(s.source);
    LstLetter->setEditText(QString::number(s.letter));
    // findText() gives -1 for a month outside 0 to 12, which leaves the box blank instead of
    // showing a wrong month.
    TxtMonths->setCurrentIndex(TxtMonths->findText(QString::number(s.month)));
    LstSource->hide();
    LstReSource2->hide();
}

void ReleaseEntryWindow::CmdSave_Click()
{
    guarded([&] {
        // A disabled button sends no click, so this test matters for direct calls: they obey the
        // same state as the button.
        if (!CmdSave->isEnabled())
            return;
        // A refusal ends the save before anything is handed on, and the focus goes to the box it
        // names.
        if (const std::optional<Refusal> refusal = draft_->checkSave(boxes())) {
            focusBox(*refusal);
            return;
        }
        if (saveRelease)
            saveRelease();
    });
}

void ReleaseEntryWindow::applyMode()
{
    // The mode in the draft is the one source for these states, so call this after each change of
    // mode. Adding turns the Add button into Cancel, editing does so with the Edit button and
    // locks Add, and browsing opens the reload area and the level boxes.
    const EntryMode mode = draft_->mode();
    const bool browsing = mode == EntryMode::Browsing;
    const bool adding = mode == EntryMode::Adding, editing = mode == EntryMode::Editing;
    CmdAdd->setText(adding ? CaptionCancel : CaptionAdd);
    CmdAdd->setEnabled(!editing);
    CmdEdit->setText(editing ? CaptionCancel : CaptionEdit);
    const double total = draft_->grandTotal();
    // While browsing, Edit needs both a shown release and money in it: a shown release with a
    // total of 1,200.00 can be edited, one with a total of 0.00 cannot. While editing the button
    // is Cancel and must stay usable.
    CmdEdit->setEnabled(editing || (browsing && draft_->shownTranId() != 0 && total > 0));
    CmdSave->setText(editing ? CaptionUpdate : CaptionSave);
    CmdBrowse->setText(editing ? QStringLiteral("E&dit Salary") : QStringLiteral("&Browse Salary"));
    // Save is off while browsing and on while editing, even with a total of zero. While adding it
    // waits for a total above zero.
    if (browsing)
        CmdSave->setEnabled(false);
    else if (editing)
        CmdSave->setEnabled(true);
    else
        setSaveEnabled(total > 0);
    // Another release can be called up only while browsing, otherwise Show would replace the rows
    // being entered.
    for (QWidget *w : {static_cast<QWidget *>(CmbTID), static_cast<QWidget *>(CmdShow)})
        w->setEnabled(browsing);
    // The grid belongs to the release in hand while adding or editing.
    for (QCheckBox *box : {ChRC, ChAny})
        box->setEnabled(browsing);
    for (QAction *a : {MnuEdit, MnuPrint, MnuDelete})
        a->setEnabled(browsing);
    // This is the starting state for the mode. A click in the grid sets it again by column, and
    // the next call here overrides that.
    MnuImport->setEnabled(adding);
    MnuProfile->setEnabled(hasAction(SalaryProfileAction));
    refreshTotals(total);
}

// A request to enable is ignored while browsing; a request to disable is obeyed in every mode.
void ReleaseEntryWindow::setSaveEnabled(bool on) const
{
    CmdSave->setEnabled(on && draft_->mode() != EntryMode::Browsing);
}

void ReleaseEntryWindow::refreshTotals()
{
    refreshTotals(draft_->grandTotal());
}

// Takes the total as an argument so that applyMode(), which needs it for the buttons as well, has
// it summed only once. With no current cell the column asked for is -1.
void ReleaseEntryWindow::refreshTotals(double grandTotal)
{
    TxtAmount->setText(FormatMoney(grandTotal));
    LblTotal->setText(FormatMoney(draft_->columnTotal(currentColumn())));
}

// --- the reload area ------------------------------------------------------------------------------

void ReleaseEntryWindow::reloadAreaLevelPicked()
{
    guarded([&] {
        // The text is looked up instead of using the current index, because typing in an editable
        // combo box does not move the index. A name that matches no entry exactly gives rid 0.
        const int found = LstResource->findText(LstResource->currentText(), Qt::MatchExactly);
        const int rid = found >= 0 ? LstResource->itemData(found).toInt() : 0;
        LstDate->clear();
        LstDate->addItems(draft_->releaseDates(rid));
        // The dates must be renewed first: filling LstDate selects its first date, and the numbers
        // below are fetched for that date. Clearing CmbTID also drops a number typed there.
        CmbTID->clear();
        for (int id : draft_->releaseNumbers(rid, LstDate->currentText()))
            CmbTID->addItem(QString::number(id));
    });
}

void ReleaseEntryWindow::reloadAreaDatePicked()
{
    guarded([&] {
        const int found = LstResource->findText(LstResource->currentText(), Qt::MatchExactly);
        const int rid = found >= 0 ? LstResource->itemData(found).toInt() : 0;
        // Only the numbers depend on the date, so LstDate is left as it is. Refilling it would
        // throw away the choice that led here.
        CmbTID->clear();
        for (int id : draft_->releaseNumbers(rid, LstDate->currentText()))
            CmbTID->addItem(QString::number(id));
    });
}

// --- the grid --------------------------------------------------------------------------------------

int ReleaseEntryWindow::currentRow() const
{
    const QModelIndex i = MSFlexGrid1->currentIndex();
    // With no current cell the answer is -1, as in currentColumn(). Callers test it or pass it to
    // a draft check such as isOfficeRow() before using it as an index.
    return i.isValid() ? i.row() : -1;
}

int ReleaseEntryWindow::currentColumn() const
{
    const QModelIndex i = MSFlexGrid1->currentIndex();
    return i.isValid() ? i.column() : -1;
}

void ReleaseEntryWindow::cellEntered(int row, int column, bool showErrors)
{
    // Runs one look-up and either lets its error out or swallows it. Only AppError is held back;
    // other exceptions pass in both cases.
    const auto lookUp = [&](const std::function<void()> &step) {
        if (showErrors) {
            step();
            return;
        }
        try {
            step();
        } catch (const AppError &) {
            // Passed over on a move of the current cell; the column is tried again next time.
        }
    };
    BusyPointer busy;
    // setCurrent() returns the row that was current before. Both rows are repainted, or the old
    // one would keep its mark.
    const int lost = draft_->setCurrent(row);
    model_->rowChanged(lost);
    model_->rowChanged(row);
    LblCol->setText(QString::number(column));
    lookUp([&] { setFramePanel(this, 3, draft_->statusText(row)); });
    // A heading column is examined on the first visit only. If the look-up throws, the column
    // stays unexamined, so the next visit or click tries again.
    if (draft_->isHeadingColumn(column) && !draft_->examined(column)) {
        lookUp([&] {
            {
                // The inner block ends the progress display before the cells are repainted.
                ProgressRun run(ProgressBar1);
                draft_->examineColumn(column, draft_->markKey(boxes()), run.reporter());
            }
            model_->cellsChanged();
        });
    }
    // Stands outside the look-ups, so the column total is right even when one of them failed and
    // was passed over.
    LblTotal->setText(FormatMoney(draft_->columnTotal(column)));
}

void ReleaseEntryWindow::gridClicked(int row, int column)
{
    // Rows that belong to no office cannot be a starting point for pasting or searching, so a
    // click there changes nothing.
    if (!draft_->isOfficeRow(row))
        return;
    // A look-up that failed on the move is tried again, its error shown.
    cellEntered(row, column, true);
    pasteColumn_ = column;
    draft_->setSearchStart(row);
    // Amounts may go into a salary column only while a release is being added or edited. The
    // import item and the salary frame both follow this one answer, so clicking another column
    // takes both away again.
    const bool salary = draft_->isSalaryColumn(column) &&
                        (draft_->adding() || (draft_->editing() && CmdEdit->isEnabled()));
    MnuImport->setEnabled(salary);
    if (salaryFrameShown)
        salaryFrameShown(salary);
}

void ReleaseEntryWindow::gridFocused()
{
    if (closing_)
        return;
    // The focus has come back while the editor was still open, for instance after a click in the
    // grid, so the typed amount is kept before anything else happens.
    if (txtNumber->isOpen())
        writeEditor();
    if (draft_->rowCount() == 0)
        return;
    if (!MSFlexGrid1->currentIndex().isValid()) {
        // The first heading cell, as the grid starts after a listing.
        const int column = draft_->headingCount() > 0 ? ReleaseDraft::FirstHeadingColumn : ReleaseDraft::OfficeColumn;
        // Setting the index fires currentChanged, so cellEntered() marks the row and looks the
        // column up. When a current cell already exists no such signal comes, and the other branch
        // marks the row itself.
        MSFlexGrid1->setCurrentIndex(model_->index(0, column));
    } else {
        const int row = currentRow();
        const int lost = draft_->setCurrent(row);
        model_->rowChanged(lost);
        model_->rowChanged(row);
        setFramePanel(this, 3, draft_->statusText(row));
    }
    // The grid getting the focus shows a look-up that failed on the way in (the move
    // passed it over); the column stays closed until it is looked up again.
    const int column = currentColumn();
    // No catch here: an error leaves this method and reaches the guarded() call around it, which
    // is what makes a passed-over failure visible.
    if (draft_->isHeadingColumn(column) && !draft_->examined(column)) {
        {
            ProgressRun run(ProgressBar1);
            draft_->examineColumn(column, draft_->markKey(boxes()), run.reporter());
        }
        model_->cellsChanged();
    }
}

void ReleaseEntryWindow::gridEditNumber(int keyCode)
{
    const QModelIndex at = MSFlexGrid1->currentIndex();
    // Salary cells and rows without an office are for the draft to refuse; typed keys, F2 and
    // double clicks all pass through this test.
    if (!at.isValid() || !draft_->canOpen(at.row(), at.column()))
        return;
    txtNumber->openOver(at, GridNumberEditor::startText(keyCode, draft_->cellText(at.row(), at.column())));
}

bool ReleaseEntryWindow::gridKey(QKeyEvent *key)
{
    // With no current cell the row is -1, and the key is then left to the grid.
    if (!draft_->isOfficeRow(currentRow()))
        return false;
    const auto mods = key->modifiers() & ~Qt::KeypadModifier;
    const int column = currentColumn();
    // While the search frame is open, Enter leads from the found cell back to the search box, so
    // the next Enter searches on. This stands before the salary test and so works in those columns
    // too.
    if (isEnter(key) && mods == Qt::NoModifier && Frame5->isVisible()) {
        txtNumber->setInCellMode(false);
        TextSearch->setFocus(Qt::OtherFocusReason);
        afterGridKey();
        return true;
    }
    // From here on salary columns are left to the grid's own key handling, so neither Copy nor
    // Delete below acts on them.
    if (draft_->isSalaryColumn(column))
        return false;
    if (key->matches(QKeySequence::Copy)) {
        // The text is taken from the draft, cell by cell, so what is copied is the stored text.
        copySelection(*MSFlexGrid1, [this](int r, int c) { return draft_->cellText(r, c); });
        afterGridKey();
        return true;
    }
    // Delete empties the current cell only, whatever else is selected. The column total is renewed
    // here and the grand total in afterGridKey().
    if (key->key() == Qt::Key_Delete && mods == Qt::NoModifier) {
        draft_->clearCell(currentRow(), column);
        model_->rowChanged(currentRow());
        LblTotal->setText(FormatMoney(draft_->columnTotal(column)));
        afterGridKey();
        return true;
    }
    return false;
}

void ReleaseEntryWindow::afterGridKey()
{
    // This only ever switches Save off. Switching it on is left to applyMode() and editorLeft(),
    // which look at the mode first.
    const double total = draft_->grandTotal();
    TxtAmount->setText(FormatMoney(total));
    if (total <= 0)
        CmdSave->setEnabled(false);
}

void ReleaseEntryWindow::writeEditor()
{
    // The cell is noted before the editor is dismissed, because the repaint afterwards still needs
    // its row.
    const QModelIndex cell = txtNumber->cell();
    // Too long an amount is refused by its column, and the cell keeps its text.
    if (cell.isValid() && txtNumber->holdsAmount())
        draft_->writeCell(cell.row(), cell.column(), txtNumber->text());
    txtNumber->dismiss();
    model_->rowChanged(cell.row());
    refreshTotals();
}

void ReleaseEntryWindow::editorKey(int key)
{
    using Key = GridNumberEditor::Key;
    // Read once at the start, since the steps below dismiss the editor or move the current cell
    // while still needing the cell it was opened over.
    const QModelIndex cell = txtNumber->cell();
    const int row = cell.isValid() ? cell.row() : -1;
    const auto write = [&] {
        if (cell.isValid())
            draft_->writeCell(row, cell.column(), txtNumber->text());
        model_->rowChanged(row);
    };
    // The focus is moved before the editor is hidden. Hiding a widget that has the focus makes Qt
    // pass it to the next one in the tab order, which need not be the grid.
    const auto backToGrid = [&] {
        MSFlexGrid1->setFocus(Qt::OtherFocusReason);
        txtNumber->dismiss();
    };
    switch (Key(key)) {
    case Key::Enter:
        write();
        // With the search frame open Enter returns to the search box and the cell stays where it
        // is; otherwise it goes one row down, ready for the next office.
        if (Frame5->isVisible()) {
            TextSearch->setFocus(Qt::OtherFocusReason);
            txtNumber->dismiss();
        } else {
            backToGrid();
            MSFlexGrid1->moveCurrent(1, 0);
        }
        break;
    case Key::Escape:
        backToGrid();
        break;
    case Key::Left:
    case Key::Right:
        // In in-cell mode, as after F2 or a double click, the arrow belongs to the text cursor, so
        // nothing is written and the editor stays open.
        if (txtNumber->inCellMode())
            break;
        write();
        backToGrid();
        // The account column is not entered from the first heading.
        if (Key(key) == Key::Right || cell.column() > ReleaseDraft::FirstHeadingColumn)
            MSFlexGrid1->moveCurrent(0, Key(key) == Key::Left ? -1 : 1);
        break;
    case Key::Up:
        write();
        backToGrid();
        // In the first row the amount is written and the editor closes, but the current cell
        // stays.
        if (row > 0)
            MSFlexGrid1->moveCurrent(-1, 0);
        break;
    case Key::Down:
        write();
        backToGrid();
        // With 12 rows the last one is row 11, and Down there writes the amount without moving.
        if (row < draft_->rowCount() - 1)
            MSFlexGrid1->moveCurrent(1, 0);
        break;
    }
    // Comes after the move, so LblTotal shows the column now current and not the one just left.
    refreshTotals();
}

void ReleaseEntryWindow::editorLeft()
{
    if (closing_)
        return;
    // The editor is closed without writing, so an amount has to be written before the focus
    // leaves: editorKey() and writeEditor() do that.
    txtNumber->dismiss();
    if (!draft_->adding() && !draft_->editing())
        return;
    // Gives back the Save button that was switched off when the editor was entered, and only while
    // adding or editing with a total above zero.
    if (draft_->grandTotal() > 0)
        CmdSave->setEnabled(true);
}

// --- search, export, statement ----------------------------------------------------------------

void ReleaseEntryWindow::showSearch(bool focusBox)
{
    Frame5->show();
    Frame5->raise();
    // Placed after showing because the grid may have been resized since the frame was last placed.
    placeFloating();
    if (focusBox)
        TextSearch->setFocus(Qt::ShortcutFocusReason);
}

void ReleaseEntryWindow::runSearch()
{
    guarded([&] {
        // Unticked first, so the search goes on from the position held in the draft. A miss ticks
        // the box again, and its handler sets that position to row 0: repeated Enter steps through
        // the hits and, after a miss, starts over from the top.
        ChTop->setChecked(false);
        const std::optional<ReleaseDraft::Hit> hit = draft_->search(TextSearch->text());
        if (!hit) {
            ChTop->setChecked(true);
            return;
        }
        const QModelIndex at = model_->index(hit->row, hit->column);
        // Setting the current cell also runs cellEntered() through currentChanged, so a hit in a
        // new heading column is looked up like any other move.
        MSFlexGrid1->setCurrentIndex(at);
        MSFlexGrid1->scrollTo(at, QAbstractItemView::PositionAtTop);
        model_->rowChanged(hit->row);
        // The focus returns to the search box so that Enter finds the next hit at once.
        TextSearch->setFocus(Qt::OtherFocusReason);
    });
}

void ReleaseEntryWindow::exportGrid()
{
    CopyGridToExcel(draft_->exportData());
}

void ReleaseEntryWindow::showSalaryProfile()
{
    // The office goes to the statement through the shared context. The test also keeps the index
    // valid, since the row is -1 without a current cell; the earlier value then stays.
    if (draft_->isOfficeRow(currentRow()))
        ctx().statementSID = draft_->rows().at(currentRow()).sid;
    runAction(SalaryProfileAction, frame_ ? frame_.data() : parentWidget());
}

// --- the window -----------------------------------------------------------------------------------

void ReleaseEntryWindow::placeFloating()
{
    // The search frame over the grid's lower left corner.
    const QRect g = MSFlexGrid1->geometry();
    // The size has to be settled before the move because the position is counted from the frame's
    // height: a grid bottom at 500 and a frame 80 high put its top at 418.
    Frame5->adjustSize();
    Frame5->move(g.left() + 2, g.bottom() - Frame5->height() - 2);
    // The local-level list under its check box.
    const QPoint under = ChAny->geometry().bottomLeft() + QPoint(0, 2);
    // The list is as wide as the name box but never narrower than 260, and always 200 high.
    LstReSource2->setGeometry(under.x(), under.y(), std::max(260, TxtSource->width()), 200);
    // Half the bar's size is taken off the centre, 150 of 300 across and 10 of 20 down, which
    // centres it on the grid.
    ProgressBar1->setGeometry(g.center().x() - 150, g.center().y() - 10, 300, 20);
    // The salary frame by the grid's lower right corner; the first four fill
    // frames centred, the head-teacher and other-allowance frames at their place.
    if (Frame1) {
        // The test on Frame1 answers for the other fill frames too, so all of them must exist once
        // Frame1 does.
        Frame1->adjustSize();
        Frame1->move(g.right() - Frame1->width() - 20, g.bottom() - Frame1->height() - 20);
        for (QGroupBox *f : {Frame2, Frame3, Frame4, Frame6}) {
            f->adjustSize();
            f->move(g.center().x() - f->width() / 2, g.center().y() - f->height() / 2);
        }
        Frame7->adjustSize();
        Frame7->move(g.left() + 40, g.top() + 40);
        Frame8->adjustSize();
        Frame8->move(g.left() + 80, g.top() + 40);
    }
}

void ReleaseEntryWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The floating parts belong to no layout, so they stay behind when the grid changes size
    // unless they are moved by hand.
    placeFloating();
}

void ReleaseEntryWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    placeFloating();
    Frame5->raise();
}

// ActivationChange comes both when the window becomes active and when it stops being so; the
// isActiveWindow() test keeps only the first case.
void ReleaseEntryWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Back from the calculator without its Esc: its result comes into the editor.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        txtNumber->takeWaitingCalcResult();
}

void ReleaseEntryWindow::closeEvent(QCloseEvent *event)
{
    // Set before anything else, because the steps below can move the focus, and the leave handlers
    // would then show messages or query for a window that is going away.
    closing_ = true;
    ctx().letterFromNikasa = false;
    closeSheet();
    restoreConnectPanel(this);
    QWidget::closeEvent(event);
}

bool ReleaseEntryWindow::entering() const
{
    // Also answers false when there is no draft, so the question may be asked at any stage of the
    // window's life.
    return draft_ && (draft_->adding() || draft_->editing());
}

} // namespace hv::release
