// The release entry window's salary frame, its save, edit and delete, the
// letter hand-over and the bulk fills of its "Help" menu.
#include "release/entrywindow.h"

#include "release/fills.h"
#include "release/legacy_strings.h"
#include "release/openers.h"
#include "release/releasegrid.h"
#include "release/releasesave.h"

#include "calendar/money.h"
#include "frame/connections.h"
#include "frame/context.h"
#include "frame/kit/entrymode.h"
#include "frame/kit/inputhelpers.h"
#include "frame/kit/keyfilters.h"
#include "frame/kit/numbereditor.h"
#include "frame/kit/paygridview.h"
#include "frame/kit/prompts.h"
#include "frame/kit/windowparts.h"
#include "frame/rights.h"
#include "frame/sql.h"
#include "frame/sqlparts.h"
#include "frame/windowopeners.h"
#include "organisation/childwindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>

namespace hv::release {

namespace {

const QString BrowseCaption = QStringLiteral("&Browse Salary");
const QString EditSalaryCaption = QStringLiteral("E&dit Salary");

QLabel *fontLabel(QStringView text, QWidget *parent)
{
    auto *label = new QLabel(text.toString(), parent);
    label->setFont(legacyFont());
    return label;
}

// Makes a floating panel that is in no layout of the window. It starts hidden, and
// showSalaryFrame() or showFillFrame() shows, raises and places it.
QGroupBox *makeFrame(QWidget *parent, const QString &caption, const QString &objectName)
{
    auto *frame = new QGroupBox(caption, parent);
    frame->setObjectName(objectName);
    frame->setAutoFillBackground(true); // it lies over the grid
    frame->hide();
    return frame;
}

// Sets only the look of a number box. makeBox() and makeAmountBox() add their input rules on top,
// and the stationery box gets its own rule where it is built.
QLineEdit *plainBox(QWidget *parent, const QString &objectName, const QString &text)
{
    auto *box = new QLineEdit(text, parent);
    box->setObjectName(objectName);
    box->setFont(legacyFont());
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return box;
}

// A month box.
QLineEdit *makeBox(QWidget *parent, const QString &objectName, const QString &text, bool decimals)
{
    QLineEdit *box = plainBox(parent, objectName, text);
    setupNumberBox(box, decimals);
    return box;
}

// An amount box, refused by name when it holds no amount.
QLineEdit *makeAmountBox(QWidget *parent, const QString &objectName, const QString &name, AmountLeave leave)
{
    QLineEdit *box = plainBox(parent, objectName, QStringLiteral("0.00"));
    setupAmountBox(box, name, leave);
    return box;
}

CheckList *makeCheckList(QWidget *parent, const QString &objectName, const QStringList &items)
{
    auto *list = new CheckList(parent, objectName);
    list->setTexts(items);
    return list;
}

// Radio buttons exclude one another among the children of one parent, so the frame passed as
// parent also defines the group. The legacy flag is for captions taken from the legacy strings,
// which need that font.
QRadioButton *makeOption(QWidget *parent, const QString &caption, const QString &objectName, bool legacy)
{
    auto *o = new QRadioButton(caption, parent);
    o->setObjectName(objectName);
    if (legacy)
        o->setFont(legacyFont());
    return o;
}

QCheckBox *makeTick(QWidget *parent, const QString &caption, const QString &objectName, bool legacy = false)
{
    auto *c = new QCheckBox(caption, parent);
    c->setObjectName(objectName);
    if (legacy)
        c->setFont(legacyFont());
    return c;
}

// A month box that shows its plain number once it is left.
void plainOnLeave(QLineEdit *box)
{
    // The text is rewritten from its value, so "0.00" becomes "0" and "04" becomes "4".
    // QString::number() gives six significant digits by default, which is ample for a count of
    // months.
    onLeave(box, [box] { box->setText(QString::number(Val(box->text()))); }, FocusLoss::Any);
}

} // namespace

// --- building -------------------------------------------------------------------------------

void ReleaseEntryWindow::buildSalaryFrame()
{
    Frame1 = makeFrame(this, QString(), QStringLiteral("Frame1"));
    Op3months = makeOption(Frame1, legacy::kFourMonthly.toString(), QStringLiteral("Op3months"), true);
    // Op3months stands for four months, whatever its name says: its caption and monthsOption()
    // both treat it so. It is the starting choice.
    Op3months->setChecked(true);
    Op1month = makeOption(Frame1, legacy::kMonthly.toString(), QStringLiteral("Op1month"), true);
    ChWithFestival = makeTick(Frame1, legacy::kWithFestival.toString(), QStringLiteral("ChWithFestival"), true);
    ChPoshak = makeTick(Frame1, legacy::kWithDress.toString(), QStringLiteral("ChPoshak"), true);
    LblAmount = new QLabel(QStringLiteral("0.00"), Frame1);
    LblAmount->setObjectName(QStringLiteral("LblAmount"));
    LblAmount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    CmdBrowse = makeButton(Frame1, BrowseCaption, QStringLiteral("CmdBrowse"));
    CmdReplace = makeButton(Frame1, QStringLiteral("Paste &Data"), QStringLiteral("CmdReplace"));
    // Paste stays off until setReplaceEnabled() turns it on. A paste and a finished save both turn
    // it off again.
    CmdReplace->setEnabled(false);
    CmdClose = makeButton(Frame1, QStringLiteral("X"), QStringLiteral("CmdClose"));
    CmdClose->setMaximumWidth(28);
    auto *g = new QGridLayout(Frame1);
    g->addWidget(Op3months, 0, 0);
    g->addWidget(Op1month, 0, 1);
    g->addWidget(CmdClose, 0, 2);
    g->addWidget(ChWithFestival, 1, 0);
    g->addWidget(ChPoshak, 1, 1);
    g->addWidget(fontLabel(legacy::kTotalAmount, Frame1), 2, 0);
    g->addWidget(LblAmount, 2, 1);
    g->addWidget(CmdBrowse, 3, 0);
    g->addWidget(CmdReplace, 3, 1, 1, 2);
    // No layout of the window sizes this frame, so it must take the size of its contents itself.
    Frame1->adjustSize();
}

// Builds the panels of the bulk fills, all hidden. Their buttons do nothing until wireParts()
// connects them, so this has to run first.
void ReleaseEntryWindow::buildFillFrames()
{
    const QString zero = QStringLiteral("0.00");
    // Asked for once and used for the lists of both the dress and the remote frame.
    const QStringList statuses = fills::staffStatuses();

    Frame2 = makeFrame(this, QStringLiteral("Column Value:"), QStringLiteral("Frame2"));
    TxtValue = makeAmountBox(Frame2, QStringLiteral("TxtValue"), QStringLiteral("Column Value"), AmountLeave::AsTyped);
    TxtSLevel = new QComboBox(Frame2);
    TxtSLevel->setObjectName(QStringLiteral("TxtSLevel"));
    TxtSLevel->setFont(legacyFont());
    TxtSLevel->addItems({legacy::kPrimary.toString(), legacy::kLowerSecondary.toString(), legacy::kBasic.toString(),
                         legacy::kSecondary.toString(), legacy::kHigherSecondary.toString(), legacy::kOther.toString(),
                         legacy::kAll.toString()});
    // Nothing is picked at the start, so CmdSubmit_Click() passes an empty level name until the
    // clerk chooses one.
    TxtSLevel->setCurrentIndex(-1);
    CmdSubmit = makeButton(Frame2, QStringLiteral("Submit Value"), QStringLiteral("CmdSubmit"));
    CmdFclose = makeButton(Frame2, QStringLiteral("X"), QStringLiteral("CmdFclose"));
    {
        auto *g = new QGridLayout(Frame2);
        g->addWidget(fontLabel(legacy::kAmountLabel, Frame2), 0, 0);
        g->addWidget(TxtValue, 0, 1);
        g->addWidget(TxtSLevel, 1, 0, 1, 2);
        g->addWidget(CmdSubmit, 2, 0);
        g->addWidget(CmdFclose, 2, 1);
    }

    Frame3 = makeFrame(this, QStringLiteral("Column Value (Posak):"), QStringLiteral("Frame3"));
    TxtValueDress = makeAmountBox(Frame3, QStringLiteral("TxtValueDress"), QStringLiteral("Column Value (Posak)"),
                                  AmountLeave::AsTyped);
    // These are ticks, so Basic and Secondary can be chosen together. The remote frame offers the
    // same pair as options, where one excludes the other.
    ChPS = makeTick(Frame3, QStringLiteral("Basic Level"), QStringLiteral("ChPS"));
    ChPS->setChecked(true);
    ChLSSS = makeTick(Frame3, QStringLiteral("Secondary Level"), QStringLiteral("ChLSSS"));
    ChLockedOnly = makeTick(Frame3, QStringLiteral("Locked Only"), QStringLiteral("ChLockedOnly"));
    List1 = makeCheckList(Frame3, QStringLiteral("List1"), statuses);
    CmdDress = makeButton(Frame3, QStringLiteral("Submit Value"), QStringLiteral("CmdDress"));
    CMdStatusClose = makeButton(Frame3, QStringLiteral("X"), QStringLiteral("CMdStatusClose"));
    {
        auto *g = new QGridLayout(Frame3);
        g->addWidget(fontLabel(legacy::kAmountLabel, Frame3), 0, 0);
        g->addWidget(TxtValueDress, 0, 1);
        g->addWidget(ChPS, 1, 0);
        g->addWidget(ChLSSS, 1, 1);
        g->addWidget(ChLockedOnly, 2, 0);
        g->addWidget(List1, 3, 0, 1, 2);
        g->addWidget(CmdDress, 4, 0);
        g->addWidget(CMdStatusClose, 4, 1);
    }

    Frame6 = makeFrame(this, QStringLiteral("Column Value:"), QStringLiteral("Frame6"));
    OpSalary = makeOption(Frame6, QStringLiteral("Salary/Teacher"), QStringLiteral("OpSalary"), false);
    OpSalary->setChecked(true);
    OpStationery = makeOption(Frame6, QStringLiteral("Stationery/Stdudent"), QStringLiteral("OpStationery"), false);
    TxtMC = makeBox(Frame6, QStringLiteral("TxtMC"), QStringLiteral("0"), false);
    TxtBalbikash = plainBox(Frame6, QStringLiteral("TxtBalbikash"), zero);
    // The handler that swaps the two boxes is connected later, in wireParts(). The starting state,
    // salary chosen and stationery box hidden, is therefore set by hand.
    TxtBalbikash->hide();
    installAmountBox(TxtBalbikash, QStringLiteral("Stationery/Student")); // its text is not selected on entry
    CmdBalbikash = makeButton(Frame6, QStringLiteral("Submit"), QStringLiteral("CmdBalbikash"));
    CmdBalClose = makeButton(Frame6, QStringLiteral("X"), QStringLiteral("CmdBalClose"));
    {
        auto *g = new QGridLayout(Frame6);
        g->addWidget(OpSalary, 0, 0);
        g->addWidget(OpStationery, 0, 1);
        g->addWidget(TxtMC, 1, 0);
        g->addWidget(TxtBalbikash, 1, 1);
        g->addWidget(CmdBalbikash, 2, 0);
        g->addWidget(CmdBalClose, 2, 1);
    }

    Frame4 = makeFrame(this, QStringLiteral("Column Value (Remote Allowance):"), QStringLiteral("Frame4"));
    TxtValueRemote = makeBox(Frame4, QStringLiteral("TxtValueRemote"), QStringLiteral("0"), true);
    ChPsR = makeOption(Frame4, QStringLiteral("Basic Level"), QStringLiteral("ChPsR"), false);
    ChPsR->setChecked(true);
    ChLSR = makeOption(Frame4, QStringLiteral("Secondary Level"), QStringLiteral("ChLSR"), false);
    ChLockRemote = makeTick(Frame4, QStringLiteral("Locked Only"), QStringLiteral("ChLockRemote"));
    List2 = makeCheckList(Frame4, QStringLiteral("List2"), statuses);
    CmdAClose = makeButton(Frame4, QStringLiteral("X"), QStringLiteral("CmdAClose"));
    {
        auto *g = new QGridLayout(Frame4);
        g->addWidget(fontLabel(legacy::kMonthLabel, Frame4), 0, 0);
        g->addWidget(TxtValueRemote, 0, 1);
        g->addWidget(ChPsR, 1, 0);
        g->addWidget(ChLSR, 1, 1);
        g->addWidget(ChLockRemote, 2, 0);
        g->addWidget(List2, 3, 0, 1, 2);
        g->addWidget(CmdAClose, 4, 1);
    }

    Frame7 = makeFrame(this, QStringLiteral("Headmaster Allowance (+):"), QStringLiteral("Frame7"));
    TxtHMMonth = makeBox(Frame7, QStringLiteral("TxtHMMonth"), QStringLiteral("0"), false);
    CmdHMSubmit = makeButton(Frame7, QStringLiteral("Submit Value"), QStringLiteral("CmdHMSubmit"));
    CmdHMClose = makeButton(Frame7, QStringLiteral("X"), QStringLiteral("CmdHMClose"));
    {
        auto *g = new QGridLayout(Frame7);
        g->addWidget(fontLabel(legacy::kMonthLabel, Frame7), 0, 0);
        g->addWidget(TxtHMMonth, 0, 1);
        g->addWidget(CmdHMSubmit, 1, 0);
        g->addWidget(CmdHMClose, 1, 1);
    }

    Frame8 = makeFrame(this, QStringLiteral("Other Allowance (+):"), QStringLiteral("Frame8"));
    TxtOAmount = makeAmountBox(Frame8, QStringLiteral("TxtOAmount"), QStringLiteral("Other Allowance"),
                               AmountLeave::Money);
    TxtOMonth = makeBox(Frame8, QStringLiteral("TxtOMonth"), zero, false);
    plainOnLeave(TxtOMonth);
    // Starts empty, because refillPosts() reads the posts each time the frame is opened from the
    // menu.
    List3 = makeCheckList(Frame8, QStringLiteral("List3"), {});
    CmdOtherSubmit = makeButton(Frame8, QStringLiteral("Submit"), QStringLiteral("CmdOtherSubmit"));
    // This is the close button of Frame8; the table of closers in wireParts() pairs them.
    OsenXPButton2 = makeButton(Frame8, QStringLiteral("X"), QStringLiteral("OsenXPButton2"));
    {
        auto *g = new QGridLayout(Frame8);
        g->addWidget(fontLabel(legacy::kMonthlyAmount, Frame8), 0, 0);
        g->addWidget(TxtOAmount, 0, 1);
        g->addWidget(fontLabel(legacy::kMonthLabel, Frame8), 1, 0);
        g->addWidget(TxtOMonth, 1, 1);
        g->addWidget(List3, 2, 0, 1, 2);
        g->addWidget(CmdOtherSubmit, 3, 0);
        g->addWidget(OsenXPButton2, 3, 1);
    }
    // Like the salary frame, these panels are in no layout of the window, so each takes the size
    // of its own contents.
    for (QGroupBox *f : {Frame2, Frame3, Frame4, Frame6, Frame7, Frame8})
        f->adjustSize();
    plainOnLeave(TxtMC);
    plainOnLeave(TxtHMMonth);
    plainOnLeave(TxtValueRemote);
}

// Connects the buttons and menu items of this part and fills the hooks through which the window
// saves a release and shows the salary frame. It uses the widgets directly, so they must all exist
// by now.
void ReleaseEntryWindow::wireParts()
{
    // A maker set beforehand is kept, which lets a caller put its own salary sheet in place of the
    // usual one.
    if (!makeSheet)
        makeSheet = [](salarysheet::SalarySheetHost &host, QWidget *frame) { return makeSalarySheet(host, frame); };
    saveRelease = [this] { writeRelease(); };
    salaryFrameShown = [this](bool on) { showSalaryFrame(on); };

    // Uses clicked, which setChecked() in code does not send, so the preview is computed only when
    // the clerk presses an option. Pressing the option already chosen computes it again.
    connect(Op1month, &QRadioButton::clicked, this, [this] { refreshPreview(false); });
    connect(Op3months, &QRadioButton::clicked, this, [this] { refreshPreview(true); });
    connect(CmdBrowse, &QPushButton::clicked, this, [this] { CmdBrowse_Click(); });
    connect(CmdReplace, &QPushButton::clicked, this, [this] { CmdReplace_Click(); });
    connect(CmdClose, &QPushButton::clicked, this, [this] {
        showSalaryFrame(false);
        MSFlexGrid1->setFocus(Qt::OtherFocusReason);
    });

    connect(CmdEdit, &QPushButton::clicked, this, [this] { CmdEdit_Click(); });
    connect(MnuEdit, &QAction::triggered, this, [this] { CmdEdit_Click(); });
    connect(MnuDelete, &QAction::triggered, this, [this] { deleteRecords(); });
    connect(MnuPrint, &QAction::triggered, this, [this] { printLetter(); });

    // Frames 2, 3 and 4 replace one another: opening one hides the other two. Frames 6, 7 and 8
    // hide nothing when they open.
    connect(MnuAdd, &QAction::triggered, this, [this] { showFillFrame(Frame2, {Frame3, Frame4}); });
    connect(MnuDress, &QAction::triggered, this, [this] { showFillFrame(Frame3, {Frame2, Frame4}); });
    connect(MnuBalbikash, &QAction::triggered, this, [this] {
        showFillFrame(Frame6, {});
        // A child counts as visible only once its frame is shown, so this test has to follow
        // showFillFrame(). It holds when the stationery option is the chosen one.
        if (TxtBalbikash->isVisible())
            TxtBalbikash->setFocus();
    });
    connect(MnuRemote, &QAction::triggered, this, [this] { showFillFrame(Frame4, {Frame2, Frame3}); });
    connect(MnuHMValues, &QAction::triggered, this, [this] { showFillFrame(Frame7, {}); });
    connect(MnuOtherAllowance, &QAction::triggered, this, [this] {
        // The posts are read before the frame appears, so each opening lists TLevel as it is
        // stored then.
        guarded([&] { refillPosts(); });
        showFillFrame(Frame8, {});
    });
    // One connection serves both options. Choosing OpStationery unchecks OpSalary, which sends
    // toggled(false) and swaps the boxes.
    connect(OpSalary, &QRadioButton::toggled, this, [this](bool salary) {
        TxtMC->setVisible(salary);
        TxtBalbikash->setVisible(!salary);
    });
    connect(CmdSubmit, &QPushButton::clicked, this, [this] { CmdSubmit_Click(); });
    connect(CmdDress, &QPushButton::clicked, this, [this] { CmdDress_Click(); });
    connect(CmdBalbikash, &QPushButton::clicked, this, [this] { CmdBalbikash_Click(); });
    connect(CmdHMSubmit, &QPushButton::clicked, this, [this] { CmdHMSubmit_Click(); });
    connect(CmdOtherSubmit, &QPushButton::clicked, this, [this] { CmdOtherSubmit_Click(); });
    // Closing only hides a frame. The amounts typed in it are not cleared and are there again at
    // the next opening.
    const std::pair<QPushButton *, QGroupBox *> closers[] = {{CmdFclose, Frame2},    {CMdStatusClose, Frame3},
                                                             {CmdBalClose, Frame6}, {CmdAClose, Frame4},
                                                             {CmdHMClose, Frame7},  {OsenXPButton2, Frame8}};
    for (const auto &[button, frame] : closers)
        connect(button, &QPushButton::clicked, frame, &QWidget::hide);
}

// --- the salary frame -----------------------------------------------------------------------

void ReleaseEntryWindow::showSalaryFrame(bool on)
{
    if (!on) {
        if (Frame1->isVisible())
            Frame1->hide();
        return;
    }
    Frame1->show();
    // The frame overlaps the grid, so it has to be raised above its siblings.
    Frame1->raise();
    placeFloating();
}

// Works out the salary total for the offices loaded in the draft. The festival tick is read at
// this moment. The dress tick is not passed on, so it makes no difference to the amount shown.
void ReleaseEntryWindow::refreshPreview(bool fourMonthly)
{
    guarded([&] {
        LblAmount->setText(FormatMoney(
            salaryPreview(mainDb(), draft_->loadedOffices(), fourMonthly, ChWithFestival->isChecked())));
    });
}

// Tells the salary sheet which period was chosen. The two options exclude each other and one is
// checked from the start, so None is only the fallback.
salarysheet::SalarySheetHost::MonthsOption ReleaseEntryWindow::monthsOption() const
{
    if (Op1month->isChecked())
        return MonthsOption::OneMonth;
    if (Op3months->isChecked())
        return MonthsOption::FourMonths;
    return MonthsOption::None;
}

bool ReleaseEntryWindow::withFestival() const
{
    return ChWithFestival->isChecked();
}

bool ReleaseEntryWindow::withDress() const
{
    return ChPoshak->isChecked();
}

QString ReleaseEntryWindow::releaseDate() const
{
    return TxtDate->displayText();
}

void ReleaseEntryWindow::setReplaceEnabled(bool enabled)
{
    CmdReplace->setEnabled(enabled);
}

// Opens the salary sheet for the release in hand. Data for the sheet goes through the shared
// context, so status, centre and, for a new release, the level group are written there before the
// sheet is made and loaded. The add right is asked for in both cases, new and edited.
void ReleaseEntryWindow::CmdBrowse_Click()
{
    guarded([&] {
        if (!hasRight(Right::GAdd, ctx().currentUID)) {
            showCritical(NoAddAuthority);
            return;
        }
        WorkingContext &c = ctx();
        c.nikasaStatus = TxtStatus->currentText();
        c.selectedRID = LblRid->text().toInt();
        const bool isNew = !draft_->editing();
        if (isNew) {
            c.salaryLevelGroup = TxtLevel->currentText();
            // A new release has no number yet, and 0 says so. When editing, salaryTranID is not
            // set here: it must already hold the release's number.
            c.salaryTranID = 0;
        }
        // Compared with the release the open sheet was made for. If a sheet was made for a new
        // release (0) and release 57 is then edited, 0 differs from 57 and the old sheet is
        // closed.
        const int forRelease = isNew ? 0 : c.salaryTranID;
        // A sheet made for another release, or closed by its user, is made anew.
        if (sheet_ && (!sheet_->alive() || sheetTranId_ != forRelease))
            closeSheet();
        if (!sheet_) {
            // frame_ may be unset, and then the window's own parent takes its place.
            sheet_ = makeSheet(*this, frame_ ? frame_.data() : parentWidget());
            sheetTranId_ = forRelease;
        }
        // A new release loads the offices of the chosen centres and selects them all. An edited
        // one loads without that selection and runs the sheet's own Show at once, after the level
        // group of an earlier new release has been cleared.
        if (isNew) {
            sheet_->LoadLevel(true);
            sheet_->LoadSchool(c.selectedRID, true, c.selectedRIDs);
            sheet_->selectAllOffices();
        } else {
            sheet_->LoadLevel(false);
            sheet_->LoadSchool(c.selectedRID, false, QString());
            c.salaryLevelGroup.clear();
            sheet_->CmdShow_Click();
        }
        sheet_->showMaximised();
        // A submission from an earlier visit must not count for this one. writeRelease() has the
        // sheet save only when this flag has been set again.
        c.salarySubmitted = false;
    });
}

// Puts the amounts submitted by the salary sheet into the paste column, matched by office id. If
// that column is not a heading column nothing happens and the button stays enabled.
void ReleaseEntryWindow::CmdReplace_Click()
{
    guarded([&] {
        BusyPointer busy;
        const int column = pasteColumn_;
        if (!draft_->isHeadingColumn(column))
            return;
        int last = -1;
        try {
            last = draft_->paste(column, ctx().submittedSIDs, ctx().submittedAmounts, draft_->markKey(boxes()));
        } catch (...) {
            // The paste may have written some cells before it threw, so the grid is repainted
            // before the error goes on.
            model_->cellsChanged();
            throw;
        }
        model_->cellsChanged();
        // Each office found became the current cell in turn: the last one stays current.
        if (last >= 0)
            MSFlexGrid1->setCurrentIndex(model_->index(last, column));
        ctx().salaryReplaced = true;
        // Turned off so that the same submission is not pasted a second time.
        CmdReplace->setEnabled(false);
        // Computed once for both uses. Save is available only when the total is above 0.
        const double total = draft_->grandTotal();
        setSaveEnabled(total > 0);
        refreshTotals(total);
    });
}

// Does nothing without a sheet, so callers need not test first.
void ReleaseEntryWindow::closeSheet()
{
    if (!sheet_)
        return;
    // The sheet is taken out of the member before it is closed. A call that comes back here while
    // it closes finds sheet_ empty and returns. The local pointer destroys the sheet at the end.
    std::unique_ptr<SheetCalls> sheet = std::move(sheet_);
    // -1 matches no release, as 0 already stands for a new one.
    sheetTranId_ = -1;
    sheet->closeSheet();
}

// --- save, edit, delete -----------------------------------------------------------------------

void ReleaseEntryWindow::writeRelease()
{
    guarded([&] {
        // Read before endEntry(), because the number is needed further down to show the release
        // again.
        const int shown = draft_->shownTranId();
        QString changed;
        {
            // The block ends the busy pointer before a message is shown.
            BusyPointer busy;
            SaveRequest request{boxes(), CmdSave->text(), {}};
            // The salary sheet joins the save only if it was submitted and is still open. The save
            // calls this with the release numbers, and they must be in numbers_ before
            // CmdSave_Click() runs, because the sheet saves on their strength.
            if (ctx().salarySubmitted && sheet_ && sheet_->alive())
                request.sheet = [this](const salarysheet::ReleaseNumbers &numbers) {
                    numbers_ = numbers;
                    sheet_->CmdSave_Click();
                };
            try {
                // The qualifier is needed: inside the class, plain saveRelease would find the
                // member hook set in wireParts().
                release::saveRelease(*draft_, request);
            } catch (const ChangedMeanwhile &e) {
                // Only the text is kept here; the message follows after the busy pointer is gone.
                changed = e.description();
            } catch (...) {
                // The numbers hold for one save only, so they are dropped on failure as well. The
                // rethrow skips the rest of the method, so the clerk's entry and the salary sheet
                // are kept.
                numbers_.clear();
                throw;
            }
            numbers_.clear();
        }
        // Another user changed the release: the clerk is told before the typing goes.
        if (!changed.isEmpty())
            showInfo(changed);
        // Back to browsing.
        WorkingContext &c = ctx();
        c.salaryTranID = 0;
        // Reached after a save and after a conflict alike: in both cases the entry ends and the
        // sheet is closed, which must not happen earlier because the save may still call it.
        rebuild([&] { draft_->endEntry(); });
        closeSheet();
        c.salarySubmitted = false;
        CmdReplace->setEnabled(false);
        showSalaryFrame(false);
        txtNumber->setText(QStringLiteral("0.00"));
        if (!changed.isEmpty()) {
            // The release as it is stored now.
            CmbTID->setEditText(QString::number(shown));
            CmdShow_Click();
            return;
        }
        // After a normal save the list for the area and date is read again, and the focus returns
        // to the centre box if it can be used.
        reloadAreaDatePicked();
        if (!ChRC->isChecked() && TxtSource->isEnabled())
            TxtSource->setFocus();
    });
}

// One button both starts and cancels editing. The edit right is checked first, even for a cancel.
// Editing starts only from browsing with a release on screen; otherwise the click is silently
// ignored.
void ReleaseEntryWindow::CmdEdit_Click()
{
    guarded([&] {
        if (!hasRight(Right::GEdit, ctx().currentUID)) {
            showCritical(NoEditAuthority);
            return;
        }
        if (draft_->editing()) {
            draft_->cancelEditing();
            showSalaryFrame(false);
        } else {
            if (draft_->mode() != EntryMode::Browsing || draft_->shownTranId() == 0)
                return;
            draft_->startEditing();
        }
        model_->cellsChanged();
        applyMode();
    });
}

// Deletes the release on screen, and only while browsing. The right, the presence of a release and
// the clerk's answer are checked in that order before anything is touched.
void ReleaseEntryWindow::deleteRecords()
{
    guarded([&] {
        if (draft_->mode() != EntryMode::Browsing)
            return;
        if (!hasRight(Right::GDelete, ctx().currentUID)) {
            showCritical(NoDeleteAuthority);
            return;
        }
        const int tranId = draft_->shownTranId();
        if (tranId == 0) {
            showInfo(NotShownMsg);
            return;
        }
        if (!askYesNo(DeleteQuestion, false))
            return;
        try {
            deleteRelease(mainDb(), *draft_);
        } catch (const ChangedMeanwhile &e) {
            // Nothing was deleted: the release is shown again as it is stored now.
            showInfo(e.description());
            CmbTID->setEditText(QString::number(tranId));
        }
        // Both outcomes meet here: the grid is emptied and Show runs again. After a conflict the
        // number has just been put back into CmbTID, so that Show loads the same release.
        rebuild([&] { draft_->clearGrid(); });
        CmdShow_Click();
    });
}

void ReleaseEntryWindow::printLetter()
{
    guarded([&] {
        // The letter's action is started by name and gets no arguments of its own, so the serial
        // and status are left in the shared request before it runs.
        entryLetterRequest() = {draft_->selectedSerial(), TxtStatus->currentText()};
        runAction(EntryLetterAction, frame_ ? frame_.data() : parentWidget());
    });
}

// --- the fills --------------------------------------------------------------------------------------

void ReleaseEntryWindow::showFillFrame(QGroupBox *frame, std::initializer_list<QGroupBox *> hide)
{
    // Other frames are hidden before this one is raised, so that no earlier panel is left beside
    // it. Placing comes last, when the frame is already shown.
    for (QGroupBox *other : hide)
        other->hide();
    frame->show();
    frame->raise();
    placeFloating();
}

void ReleaseEntryWindow::refillPosts()
{
    // Without the clearing, each opening of the frame would add the posts once more.
    List3->clearItems();
    QSqlQuery q = exec(mainDb(), QStringLiteral("SELECT SN, Name FROM TLevel ORDER BY SN"));
    while (q.next()) {
        const int sn = intOr(q.value(0));
        // The number is padded to three digits, so post 7 appears as 007, the separator and its
        // name. The plain number goes in as the item's value, which CmdOtherSubmit_Click() gets
        // back through tickedIds(). Separator and name are filled in by one arg() call, so a
        // percent sign with a digit in a name is not taken for a place holder.
        List3->addValue(QStringLiteral("%1%2%3")
                            .arg(sn, 3, 10, QLatin1Char('0'))
                            .arg(legacy::kPostSeparator.toString(), textOr(q.value(1))),
                        sn);
    }
}

// The column to fill is kept as text in a label. Text that is not a number gives 0, and the submit
// handlers then ask isHeadingColumn() whether it may be filled.
int ReleaseEntryWindow::fillColumn() const
{
    return LblCol->text().toInt();
}

// The common end of the fills: writes the amounts into the chosen column, repaints, moves the
// current cell and refreshes the totals. writeMarked is passed straight to the draft; only the
// dress fill sets it.
void ReleaseEntryWindow::applyFill(const QHash<int, double> &amounts, bool writeMarked)
{
    const int column = fillColumn();
    try {
        draft_->fillColumn(column, amounts, writeMarked, draft_->markKey(boxes()));
    } catch (...) {
        // As with a paste, cells may have changed before the error, so they are repainted first.
        model_->cellsChanged();
        throw;
    }
    model_->cellsChanged();
    // The fill made each row's cell current in turn: the last row's stays current.
    if (draft_->rowCount() > 0 && draft_->isHeadingColumn(column))
        MSFlexGrid1->setCurrentIndex(model_->index(draft_->rowCount() - 1, column));
    refreshTotals();
}

// The order is shared by the submit handlers: first the column, then the amount box where there is
// one, and only then the busy pointer and the reading of the amounts. A refused click therefore
// costs no query.
void ReleaseEntryWindow::CmdSubmit_Click()
{
    guarded([&] {
        if (!draft_->isHeadingColumn(fillColumn()))
            return;
        if (!amountBoxesHold({TxtValue}))
            return;
        BusyPointer busy;
        applyFill(fills::columnValueAmounts(mainDb(), Val(TxtValue->text()), TxtSLevel->currentText()), false);
    });
}

void ReleaseEntryWindow::CmdDress_Click()
{
    guarded([&] {
        if (!draft_->isHeadingColumn(fillColumn()))
            return;
        if (!amountBoxesHold({TxtValueDress}))
            return;
        BusyPointer busy;
        const auto amounts = fills::dressAmounts(mainDb(), List1->tickedTexts(), ChPS->isChecked(),
                                                 ChLSSS->isChecked(), ChLockedOnly->isChecked(),
                                                 Val(TxtValueDress->text()));
        // The fill may come back without a result, and then the column is left untouched. That
        // differs from a result with no offices in it, which still goes through applyFill().
        if (amounts)
            applyFill(*amounts, true);
    });
}

void ReleaseEntryWindow::CmdBalbikash_Click()
{
    guarded([&] {
        if (!draft_->isHeadingColumn(fillColumn()))
            return;
        // The amount box is checked only for the stationery choice. For salaries it is hidden and
        // TxtMC supplies the value, so its content must not block the fill.
        if (!OpSalary->isChecked() && !amountBoxesHold({TxtBalbikash}))
            return;
        BusyPointer busy;
        applyFill(OpSalary->isChecked() ? fills::centreSalaryAmounts(mainDb(), Val(TxtMC->text()))
                                        : fills::stationeryAmounts(mainDb(), Val(TxtBalbikash->text())),
                  false);
    });
}

void ReleaseEntryWindow::CmdHMSubmit_Click()
{
    guarded([&] {
        if (!draft_->isHeadingColumn(fillColumn()))
            return;
        BusyPointer busy;
        // The cast cuts any fraction off the month count: 2.7 would count as 2.
        applyFill(fills::headmasterAmounts(mainDb(), int(Val(TxtHMMonth->text()))), false);
    });
}

void ReleaseEntryWindow::CmdOtherSubmit_Click()
{
    guarded([&] {
        if (!draft_->isHeadingColumn(fillColumn()))
            return;
        if (!amountBoxesHold({TxtOAmount}))
            return;
        BusyPointer busy;
        // These are the SN values that refillPosts() stored with the items, not their positions in
        // the list.
        const QList<int> posts = List3->tickedIds();
        const auto amounts =
            fills::otherAllowanceAmounts(mainDb(), posts, Val(TxtOAmount->text()), Val(TxtOMonth->text()));
        if (amounts)
            applyFill(*amounts, false);
    });
}

} // namespace hv::release
