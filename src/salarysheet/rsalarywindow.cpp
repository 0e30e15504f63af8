/*
 * Lets the user choose posts, offices and a period, loads the matching salary sheet into an
 * editable grid, and submits or exports it. The constructor builds the controls, connects them,
 * then loads the saved or new state. Typed boxes flow through readBoxes into the sheet's inputs;
 * the chosen posts and offices join them in load, which fills sheet_ and then brings grid_, model_
 * and the view up to date in afterLoad. Cell edits go from the number editor through grid_ and
 * back to the screen via refreshRow and showFigures. Submit depends on listsEverySavedRow_ and an
 * empty search box.
 */
#include "salarysheet/rsalarywindow.h"

#include "calendar/datebox.h"
#include "calendar/dateboxwidget.h"
#include "calendar/money.h"
#include "frame/context.h"
#include "frame/kit/export.h"
#include "frame/kit/inputhelpers.h"
#include "frame/kit/keyfilters.h"
#include "frame/kit/paygridview.h"
#include "frame/kit/prompts.h"
#include "frame/kit/windowparts.h"
#include "salarysheet/legacy_strings.h"
#include "salarysheet/salarycalcwindow.h"
#include "salarysheet/sheetmodel.h"

#include <algorithm>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>

namespace hv::salarysheet {

namespace {

// Design-time lengths in twips, as pixels.
constexpr int px(int twips)
{
    // Integer division at 15 twips a pixel: 120 becomes 8, and 1000 becomes 66 with the rest
    // dropped.
    return twips / 15;
}

QLabel *label(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    // layoutControls reads the width of several labels to place their neighbours, so they need
    // their real size from the start.
    l->adjustSize();
    return l;
}

QLineEdit *box(const QString &name, QWidget *parent, const QString &text = {})
{
    auto *b = new QLineEdit(text, parent);
    b->setObjectName(name);
    return b;
}

QListWidget *multiList(const QString &name, QWidget *parent)
{
    auto *l = new QListWidget(parent);
    l->setObjectName(name);
    l->setSelectionMode(QAbstractItemView::MultiSelection);
    l->setFont(legacyFont());
    return l;
}

// The keys of a list's selected items, in list order.
QList<int> selectedKeys(const QListWidget *list)
{
    QList<int> keys;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected())
            keys << itemKey(list->item(i)->text());
    return keys;
}

void fillList(QListWidget *list, const QList<ListItem> &items, const QList<int> &selected)
{
    // Signals are held back so that filling does not rebuild the chosen keys item by item. The
    // caller must therefore rebuild them itself, as LoadLevel and LoadSchool do.
    list->blockSignals(true);
    list->clear();
    for (const ListItem &item : items) {
        // The item joins the list on construction, which has to happen before setSelected can take
        // effect.
        auto *it = new QListWidgetItem(item.text, list);
        if (selected.contains(item.key))
            it->setSelected(true);
    }
    list->blockSignals(false);
}

// "Select All": every item selected, or none.
void selectAllItems(QListWidget *list, bool all)
{
    if (all)
        list->selectAll();
    else
        list->clearSelection();
}

// Enter in a box moves on to the next control.
void enterMovesOn(QLineEdit *b)
{
    QObject::connect(b, &QLineEdit::returnPressed, b, [b] { b->nextInFocusChain()->setFocus(Qt::TabFocusReason); });
}

QString dateText(const QLineEdit *b)
{
    // The sheet's inputs, the remembered period and the export take dates in this corrected form,
    // not as they were typed.
    return CorrectDateBox(b->displayText());
}

// "2.5" for 2.50; "0" for an empty box.
QString plainNumberText(double v)
{
    return QString::number(v, 'g', 15);
}

} // namespace

// The order matters: wire connects to controls that build makes, and runLoad relies on those
// connections and may already show a saved sheet.
RSalary::RSalary(SalarySheetHost &host, QWidget *parent) : QWidget(parent), host_(host), sheet_(host), grid_(sheet_)
{
    setObjectName(QStringLiteral("RSalary"));
    setWindowTitle(SheetCaption);
    build();
    wire();
    resize(1000, 640);
    runLoad();
}

RSalary::~RSalary()
{
    // The calculator was constructed on a reference to this window, so it is destroyed before the
    // window's own members go.
    if (calc_)
        delete calc_.data();
}

SalaryCalc *RSalary::calculator() const
{
    return calc_.data();
}

// --- building ---------------------------------------------------------------

void RSalary::build()
{
    buildMenu();

    LblStatus = new QLabel(ModeAdding, this);
    LblStatus->setObjectName(QStringLiteral("LblStatus"));
    QFont bold = LblStatus->font();
    bold.setBold(true);
    LblStatus->setFont(bold);

    TxtRCenter = box(QStringLiteral("TxtRCenter"), this, LocalLevelCaption);
    TxtRCenter->setFont(legacyFont());
    TxtRCenter->setVisible(false);

    TxtDate1 = box(QStringLiteral("TxtDate1"), this);
    TxtDate2 = box(QStringLiteral("TxtDate2"), this);
    for (QLineEdit *d : {TxtDate1, TxtDate2}) {
        SetupDateBox(d);
        installSelectAllOnFocus(d);
        enterMovesOn(d);
    }
    TxtMonths = box(QStringLiteral("TxtMonths"), this, QStringLiteral("1"));
    setupNumberBox(TxtMonths, false);
    enterMovesOn(TxtMonths);
    TxtDMonth = box(QStringLiteral("TxtDMonth"), this, QStringLiteral("180"));
    setupNumberBox(TxtDMonth, false);
    for (const char *text : {"From", "To", "No of Month", "Festival Amount After", "Day(s)"})
        periodLabels_ << label(QString::fromLatin1(text), this);

    CmdLevel = new QPushButton(QStringLiteral("Level"), this);
    CmdSchool = new QPushButton(QStringLiteral("Select School"), this);
    ChOption = new QCheckBox(QStringLiteral("Option Only"), this);
    CmdShow = new QPushButton(QStringLiteral("Show"), this);
    CmdShow->setObjectName(QStringLiteral("CmdShow"));
    CmdUpdate = new QPushButton(QStringLiteral("Submit"), this);
    CmdUpdate->setObjectName(QStringLiteral("CmdUpdate"));
    CmdSave = new QPushButton(SaveAction, this);
    CmdSave->setVisible(false);

    LblSearch = label(QStringLiteral("Search"), this);
    TxtSearch = box(QStringLiteral("TxtSearch"), this);
    TxtSearch->setFont(legacyFont());
    installQuoteFilter(TxtSearch);
    LblRecords = label(QStringLiteral("0(0)"), this);
    LblRecords->setObjectName(QStringLiteral("LblRecords"));
    LblTotal = label(QStringLiteral("Total:"), this);
    TxtTotal = box(QStringLiteral("TxtTotal"), this);
    TxtTotal->setReadOnly(true);
    TxtTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TxtStatus = box(QStringLiteral("TxtStatus"), this, QStringLiteral(" "));
    TxtStatus->setReadOnly(true);
    TxtStatus->setFocusPolicy(Qt::NoFocus);
    QFont statusFont = legacyFont();
    statusFont.setBold(true);
    TxtStatus->setFont(statusFont);
    TxtStatus->setStyleSheet(QStringLiteral("QLineEdit { background: rgb(255, 128, 0); color: white; }"));

    MSFlexGrid1 = new PayGridView(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setFont(legacyFont());
    QPalette sheetColour = MSFlexGrid1->palette();
    sheetColour.setColor(QPalette::Base, gridColour(ColourSheet));
    MSFlexGrid1->setPalette(sheetColour);
    model_ = new SheetModel(grid_, this);
    // Must come before wireGrid: setModel gives the view a new selection model, and the
    // currentChanged connection has to be made on that one.
    MSFlexGrid1->setModel(model_);
    MSFlexGrid1->verticalHeader()->setDefaultSectionSize(MSFlexGrid1->fontMetrics().height() + 6);
    txtNumber = MSFlexGrid1->editor();
    txtNumber->setMinusAllowed(true);
    // The editor asks this before it opens. The rules in grid_ speak of sheet rows, so the view's
    // row goes through SheetModel::sheetRow first.
    txtNumber->setCanOpen([this](const QModelIndex &i) {
        return i.isValid() && grid_.canEdit(SheetModel::sheetRow(i.row()), i.column());
    });

    // Created after the grid, so the frames lie above it in the stacking order; they cover part of
    // its area when shown.
    buildFrames();
}

void RSalary::buildMenu()
{
    menuBar = new QMenuBar(this);
    MnuData = menuBar->addMenu(QStringLiteral("Data"));
    MnuData->setObjectName(QStringLiteral("MnuData"));
    MnuExport = MnuData->addAction(QStringLiteral("Export to Ms Excel"));
    MnuData->addSeparator();
    MnuCalc = MnuData->addAction(QStringLiteral("Salary Calculator"));
    MnuData->addSeparator();
    MnuDelete = MnuData->addAction(QStringLiteral("Delete Row Values"));
    MnuDeleteColumn = MnuData->addAction(QStringLiteral("Delete Column Value"));
    MnuAdate = MnuData->addAction(QStringLiteral("Show Appointment Date"));
    MnuData->addSeparator();
    MnuIncreaseOnly = MnuData->addAction(QStringLiteral("Increased Salary only"));
    MnuPF = MnuData->addAction(QStringLiteral("Provident Fund Only"));
    MnuIncreasePF = MnuData->addAction(QStringLiteral("Increased Grade only"));
    MnuLocked = MnuData->addAction(QStringLiteral("Locked School Only"));
    // ticks reads the two increase entries and the fund entry at the next Show, whereas MnuLocked
    // goes into the sheet's inputs through readBoxes as soon as it is toggled.
    for (QAction *a : {MnuAdate, MnuIncreaseOnly, MnuPF, MnuIncreasePF, MnuLocked})
        a->setCheckable(true);
    // No cell is current yet. updateDeleteRow turns the row entry on over a staff row, and
    // gridRightClick decides about the column entry.
    MnuDelete->setEnabled(false);
    MnuDeleteColumn->setEnabled(false);
}

void RSalary::buildFrames()
{
    // Frame1: the posts, and the deductions the loaders read.
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setAutoFillBackground(true);
    TxtLevel = multiList(QStringLiteral("TxtLevel"), Frame1);
    Check1 = new QCheckBox(QStringLiteral("Select All"), Frame1);
    TxtDAmount = box(QStringLiteral("TxtDAmount"), Frame1);
    TxtDAmountLS = box(QStringLiteral("TxtDAmountLS"), Frame1);
    TxtDAmountSS = box(QStringLiteral("TxtDAmountSS"), Frame1);
    TxtGM = box(QStringLiteral("TxtGM"), Frame1, QStringLiteral("0"));
    for (QLineEdit *b : {TxtDAmount, TxtDAmountLS, TxtDAmountSS, TxtGM})
        b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setupNumberBox(TxtGM, true);
    // The deductions are amounts, refused by name at Show when they do not fit.
    setupAmountBox(TxtDAmount, QStringLiteral("Amount Deduction (PS)"), AmountLeave::MoneyUnlessEmpty);
    setupAmountBox(TxtDAmountLS, QStringLiteral("Amount Deduction (LS)"), AmountLeave::MoneyUnlessEmpty);
    setupAmountBox(TxtDAmountSS, QStringLiteral("Amount Deduction (SS)"), AmountLeave::MoneyUnlessEmpty);
    CmdOK = new QPushButton(QStringLiteral("OK"), Frame1);
    auto *g1 = new QGridLayout(Frame1);
    g1->addWidget(TxtLevel, 0, 0, 8, 1);
    g1->addWidget(Check1, 8, 0);
    g1->addWidget(label(QStringLiteral("Amount Deduction"), Frame1), 0, 1, 1, 2);
    g1->addWidget(label(QStringLiteral("PS"), Frame1), 1, 1);
    g1->addWidget(TxtDAmount, 1, 2);
    g1->addWidget(label(QStringLiteral("LS"), Frame1), 2, 1);
    g1->addWidget(TxtDAmountLS, 2, 2);
    g1->addWidget(label(QStringLiteral("SS"), Frame1), 3, 1);
    g1->addWidget(TxtDAmountSS, 3, 2);
    g1->addWidget(label(QStringLiteral("Grade Amount of"), Frame1), 4, 1, 1, 2);
    g1->addWidget(TxtGM, 5, 1);
    g1->addWidget(label(QStringLiteral("Month(s)"), Frame1), 5, 2);
    g1->addWidget(CmdOK, 8, 2);
    g1->setColumnStretch(0, 1);
    // A fixed size, here 440 by 280 pixels; layoutControls moves the frames but does not resize
    // them.
    Frame1->resize(px(6600), px(4200));

    // Frame2: the offices and their level boxes.
    Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setAutoFillBackground(true);
    LstSchool = multiList(QStringLiteral("LstSchool"), Frame2);
    Check2 = new QCheckBox(QStringLiteral("Select All"), Frame2);
    ChPSOnly = new QCheckBox(QStringLiteral("BL"), Frame2);
    ChLSSSOnly = new QCheckBox(QStringLiteral("SL"), Frame2);
    // Both classes of offices: the office list alone decides until the user narrows it.
    ChPSOnly->setChecked(true);
    ChLSSSOnly->setChecked(true);
    CmdOK1 = new QPushButton(QStringLiteral("OK"), Frame2);
    auto *g2 = new QGridLayout(Frame2);
    g2->addWidget(LstSchool, 0, 0, 1, 4);
    g2->addWidget(Check2, 1, 0);
    g2->addWidget(ChPSOnly, 1, 1);
    g2->addWidget(ChLSSSOnly, 1, 2);
    g2->addWidget(CmdOK1, 1, 3);
    Frame2->resize(px(6600), px(5400));

    // The allowance-option frame, shown while "Option Only" is ticked.
    FrmOption = new QGroupBox(OptionFrameCaption, this);
    FrmOption->setObjectName(QStringLiteral("FrmOption"));
    FrmOption->setAutoFillBackground(true);
    ChHM = new QCheckBox(OptionHeadTeacher, FrmOption);
    ChOther = new QCheckBox(OptionOther, FrmOption);
    for (QCheckBox *c : {ChHM, ChOther})
        c->setFont(legacyFont());
    List3 = new QListWidget(FrmOption);
    List3->setObjectName(QStringLiteral("List3"));
    List3->setFont(legacyFont());
    TxtOAmount = box(QStringLiteral("TxtOAmount"), FrmOption, FormatMoney(0));
    TxtOMonth = box(QStringLiteral("TxtOMonth"), FrmOption, FormatMoney(0));
    // Both stay closed until optionTicked opens them. From then on the months box remains open,
    // while the amount follows the tick of ChOther.
    for (QLineEdit *b : {TxtOAmount, TxtOMonth}) {
        b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        b->setEnabled(false);
    }
    setupNumberBox(TxtOMonth, true);
    setupAmountBox(TxtOAmount, QStringLiteral("Other Allowance"), AmountLeave::AsTyped);
    List3->setEnabled(false);
    CmdOtherSubmit = new QPushButton(QStringLiteral("OK"), FrmOption);
    OsenXPButton2 = new QPushButton(QStringLiteral("\u00D7"), FrmOption);
    OsenXPButton2->setFlat(true);
    OsenXPButton2->setFixedWidth(px(360));
    auto *amountLabel = label(OptionAmountLabel, FrmOption);
    auto *monthsLabel = label(OptionMonthsLabel, FrmOption);
    amountLabel->setFont(legacyFont());
    monthsLabel->setFont(legacyFont());
    auto *g3 = new QGridLayout(FrmOption);
    g3->addWidget(ChHM, 0, 0);
    g3->addWidget(ChOther, 0, 1);
    g3->addWidget(OsenXPButton2, 0, 2);
    g3->addWidget(List3, 1, 0, 3, 1);
    g3->addWidget(amountLabel, 1, 1);
    g3->addWidget(TxtOAmount, 1, 2);
    g3->addWidget(monthsLabel, 2, 1);
    g3->addWidget(TxtOMonth, 2, 2);
    g3->addWidget(CmdOtherSubmit, 3, 2);
    FrmOption->resize(px(6000), px(2600));

    Frame1->hide();
    Frame2->hide();
    FrmOption->hide();
}

// --- wiring -------------------------------------------------------------------

void RSalary::wire()
{
    // Frame1 and Frame2 take turns: the handler of either button hides the other frame before it
    // raises its own.
    connect(CmdLevel, &QPushButton::clicked, this, [this] {
        Frame2->hide();
        Frame1->show();
        Frame1->raise();
    });
    connect(CmdSchool, &QPushButton::clicked, this, [this] {
        Frame1->hide();
        Frame2->show();
        Frame2->raise();
    });
    connect(CmdOK, &QPushButton::clicked, this, [this] {
        Frame1->hide();
        Frame2->hide();
    });
    connect(CmdOK1, &QPushButton::clicked, this, [this] { Frame2->hide(); });
    // The frame follows the tick, but the frame's own buttons hide it without removing the tick,
    // so the options still count at the next Show.
    connect(ChOption, &QCheckBox::toggled, this, [this](bool on) {
        FrmOption->setVisible(on);
        if (on)
            FrmOption->raise();
    });
    connect(CmdShow, &QPushButton::clicked, this, [this] { CmdShow_Click(); });
    connect(CmdUpdate, &QPushButton::clicked, this, [this] { CmdUpdate_Click(); });
    // clicked answers the user alone; a setChecked from code would not run these handlers.
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(Check2, &QCheckBox::clicked, this, [this] { Check2_Click(); });
    connect(TxtLevel, &QListWidget::itemSelectionChanged, this, [this] { rebuildChosenLevels(); });
    connect(LstSchool, &QListWidget::itemSelectionChanged, this, [this] { rebuildChosenOffices(); });
    connect(TxtSearch, &QLineEdit::returnPressed, this, [this] { search(); });

    // The boxes the sheet reads; months, period and the rest follow what is typed.
    for (QLineEdit *b : {TxtDate1, TxtDate2, TxtMonths, TxtDMonth, TxtDAmount, TxtDAmountLS, TxtDAmountSS, TxtGM})
        connect(b, &QLineEdit::textChanged, this, [this] { readBoxes(); });
    for (QCheckBox *b : {ChPSOnly, ChLSSSOnly})
        connect(b, &QCheckBox::toggled, this, [this] { readBoxes(); });
    connect(MnuLocked, &QAction::toggled, this, [this] { readBoxes(); });

    // Leaving a box puts its number in shape.
    onLeave(
        TxtMonths,
        [this] {
            // For example 15 becomes 13 and an empty box becomes 0, while 5 stands as typed.
            // setText fires textChanged when the text differs, so readBoxes passes the corrected
            // figure to the sheet as well.
            const double v = Val(TxtMonths->text());
            if (v == 0)
                TxtMonths->setText(QStringLiteral("0"));
            else if (v > 13)
                TxtMonths->setText(QStringLiteral("13"));
        },
        FocusLoss::Any);
    onLeave(TxtDMonth, [this] { TxtDMonth->setText(plainNumberText(Val(TxtDMonth->text()))); }, FocusLoss::Any);
    onLeave(TxtGM, [this] { TxtGM->setText(plainNumberText(Val(TxtGM->text()))); }, FocusLoss::Any);

    // Giving the focus to some controls hides the frames.
    for (QWidget *w : {static_cast<QWidget *>(CmdShow), static_cast<QWidget *>(TxtSearch),
                       static_cast<QWidget *>(TxtRCenter), static_cast<QWidget *>(TxtMonths),
                       static_cast<QWidget *>(CmdUpdate)})
        w->installEventFilter(this);

    // The allowance-option frame.
    connect(ChHM, &QCheckBox::clicked, this, [this] { optionTicked(ChHM); });
    // Connected to clicked and not to toggled: optionTicked sets both boxes itself and must not be
    // called back by its own changes.
    connect(ChOther, &QCheckBox::clicked, this, [this] { optionTicked(ChOther); });
    for (QPushButton *b : {CmdOtherSubmit, OsenXPButton2})
        connect(b, &QPushButton::clicked, this, [this] {
            // The focus moves before the frame disappears, so that it lands on Show and not
            // wherever Qt would send it from a hidden button.
            CmdShow->setFocus(Qt::OtherFocusReason);
            FrmOption->hide();
        });

    // The menu.
    connect(MnuExport, &QAction::triggered, this, [this] { guarded([&] { copyClipSalary(); }); });
    connect(MnuCalc, &QAction::triggered, this, [this] { guarded([&] { openCalculator(); }); });
    connect(MnuDelete, &QAction::triggered, this, [this] { guarded([&] { deleteRowValues(); }); });
    connect(MnuDeleteColumn, &QAction::triggered, this, [this] { guarded([&] { deleteColumnValue(); }); });

    wireGrid();
    wireEditor();
}

void RSalary::wireGrid()
{
    connect(MSFlexGrid1, &PayGridView::typed, this, [this](int code) { guarded([&] { gridTyped(code); }); });
    // F2 hands over the same code 32 as a double click does, whereas a typed key hands over its
    // own code through gridTyped.
    connect(MSFlexGrid1, &PayGridView::f2Pressed, this, [this] {
        guarded([&] {
            if (onePostChosen())
                gridEditNumber(32);
        });
    });
    connect(MSFlexGrid1, &PayGridView::keyDone, this, [this] { guarded([&] { refreshStatus(); }); });
    connect(MSFlexGrid1, &PayGridView::focusEntered, this, [this] { guarded([&] { gridFocused(); }); });
    connect(MSFlexGrid1, &PayGridView::rightButtonReleased, this,
            [this](const QPoint &at) { guarded([&] { gridRightClick(at); }); });
    connect(MSFlexGrid1, &QTableView::doubleClicked, this, [this] {
        guarded([&] {
            if (onePostChosen())
                gridEditNumber(32);
            // In this mode editorKey leaves the Left key to the text instead of ending the edit.
            // gridFocused switches the mode off again.
            txtNumber->setInCellMode(true);
        });
    });
    connect(MSFlexGrid1, &QTableView::clicked, this, [this] {
        guarded([&] {
            updateDeleteRow();
            refreshStatus();
        });
    });
    // leaveCell comes first, so the old row is settled before selChange makes the new row current
    // and redraws the figures.
    connect(MSFlexGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current, const QModelIndex &previous) {
                guarded([&] {
                    leaveCell(previous);
                    selChange(current);
                });
            });
}

void RSalary::wireEditor()
{
    connect(txtNumber, &GridNumberEditor::keyUsed, this,
            [this](GridNumberEditor::Key key) { guarded([&] { editorKey(key); }); });
    // Submit is off while a cell is being typed in, since that text is not on the sheet yet.
    // editorLeft calls enableSubmit to decide whether it may come back.
    connect(txtNumber, &GridNumberEditor::entered, this, [this] { CmdUpdate->setEnabled(false); });
    connect(txtNumber, &GridNumberEditor::left, this, [this] { guarded([&] { editorLeft(); }); });
    // Tab confirms what was typed as Right does, rather than leaving it unwritten.
    txtNumber->installEventFilter(this);
}

bool RSalary::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtNumber && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Tab together with Ctrl or Alt is let through. Returning true below keeps Qt from also
        // moving the focus to the next control.
        if (key->key() == Qt::Key_Tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            guarded([&] { editorKey(GridNumberEditor::Key::Right); });
            return true;
        }
    }
    // The editor is left out because it is watched for its keys alone. The other watched controls
    // put Frame1 away, and the months box puts Frame2 away too.
    if (event->type() == QEvent::FocusIn && watched != txtNumber) {
        Frame1->hide();
        if (watched == TxtMonths)
            Frame2->hide();
    }
    return QWidget::eventFilter(watched, event);
}

// --- load -----------------------------------------------------------------------

void RSalary::runLoad()
{
    WorkingContext &c = ctx();
    guarded([&] {
        TxtRCenter->setText(localLevelText(c.selectedRID));
        TxtMonths->setText(QString::number(monthsFromHost(host_, int(Val(TxtMonths->text())))));
        // This result decides the mode: the sheet is told of it, and the branches below and the
        // restoring of the last period follow it.
        editing_ = ProfileSalaryFound(c.salaryTranID);
        sheet_.setEditing(editing_);
        if (editing_) {
            LblStatus->setText(ModeEditing.arg(c.salaryTranID));
            // Show comes last, as it refuses to load without chosen posts, chosen offices and a
            // period, which these three calls put in place.
            LoadTrDate();
            LoadLevel(false);
            LoadSchool(c.selectedRID, false, QString());
            CmdShow_Click();
        } else {
            LblStatus->setText(ModeAdding);
            // A new sheet starts with nothing selected and is not shown yet: the user picks posts
            // and offices first.
            LoadLevel(true);
            LoadSchool(c.selectedRID, true, c.selectedRIDs);
        }
    });
    Frame1->hide();
    Frame2->hide();
    // closeEvent asks about unsaved work while this is false, so a newly opened window begins as
    // not submitted.
    c.salarySubmitted = false;
    // A new sheet starts from the months and period of the last one; a saved
    // sheet keeps its own, which its totals were made with.
    if (!editing_) {
        // A 0 counts as nothing remembered, and the box then keeps its number.
        if (c.salaryMonths != 0)
            TxtMonths->setText(QString::number(c.salaryMonths));
        if (!c.salaryFromDate.isEmpty())
            TxtDate1->setText(c.salaryFromDate);
        if (!c.salaryToDate.isEmpty())
            TxtDate2->setText(c.salaryToDate);
    }
    // textChanged fires only when a text really changes, and the starting texts were set before
    // wire ran. Without this call, values such as the 180 festival days could miss the sheet's
    // inputs until the next load.
    readBoxes();
}

void RSalary::LoadTrDate()
{
    // Without a saved period the boxes stay as they are. Unlike ShowDate, this restores the number
    // of months too.
    if (const auto saved = savedPeriod(ctx().salaryTranID)) {
        TxtDate1->setText(saved->from);
        TxtDate2->setText(saved->to);
        TxtMonths->setText(QString::number(saved->months));
    }
}

void RSalary::ShowDate()
{
    // Called when the saved sheet is loaded again: the saved dates replace what was typed, while
    // the months box keeps its number.
    if (const auto saved = savedDates(ctx().salaryTranID)) {
        TxtDate1->setText(saved->from);
        TxtDate2->setText(saved->to);
    }
}

void RSalary::LoadLevel(bool isNew)
{
    const int tranId = ctx().salaryTranID;
    QList<int> saved;
    if (!isNew && tranId > 0)
        for (const ListItem &item : GetStrLevel(tranId))
            saved << item.key;
    fillList(TxtLevel, postItems(isNew, ctx().salaryLevelGroup), saved);
    // One saved post: it is also the current item, which is what lets a cell open.
    const QList<QListWidgetItem *> chosen = TxtLevel->selectedItems();
    if (chosen.size() == 1)
        TxtLevel->setCurrentItem(chosen.first(), QItemSelectionModel::NoUpdate);
    rebuildChosenLevels();
}

void RSalary::LoadSchool(int rid, bool isNew, const QString &ridList)
{
    const int tranId = ctx().salaryTranID;
    QList<int> saved;
    if (!isNew && tranId > 0)
        for (const ListItem &item : GetStrSID(tranId))
            saved << item.key;
    fillList(LstSchool, officeItems(rid, parseKeyList(ridList)), saved);
    rebuildChosenOffices();
}

void RSalary::Check1_Click()
{
    selectAllItems(TxtLevel, Check1->isChecked());
    rebuildChosenLevels();
}

void RSalary::Check2_Click()
{
    selectAllItems(LstSchool, Check2->isChecked());
    rebuildChosenOffices();
}

void RSalary::rebuildChosenLevels()
{
    // Kept apart from the sheet's inputs. load copies the list over, so a changed selection has no
    // effect on the sheet in view until the next Show or search.
    levels_ = selectedKeys(TxtLevel);
}

void RSalary::rebuildChosenOffices()
{
    offices_ = selectedKeys(LstSchool);
}

void RSalary::readBoxes()
{
    // Written straight into the sheet's own inputs, so a changed box counts before the next Show.
    // The allowance, posts, offices and search text are added by load.
    SheetInputs &in = sheet_.inputs();
    in.from = dateText(TxtDate1);
    in.to = dateText(TxtDate2);
    // The fraction is cut off, not rounded: 2.7 months count as 2. The festival days are cut the
    // same way, while the deductions and the grade months keep their fractions.
    in.months = int(Val(TxtMonths->text()));
    in.festivalDays = int(Val(TxtDMonth->text()));
    in.deductionPS = Val(TxtDAmount->text());
    in.deductionLS = Val(TxtDAmountLS->text());
    in.deductionSS = Val(TxtDAmountSS->text());
    in.gradeMonths = Val(TxtGM->text());
    in.basicOffices = ChPSOnly->isChecked();
    in.secondaryOffices = ChLSSSOnly->isChecked();
    in.lockedOnly = MnuLocked->isChecked();
}

SheetTicks RSalary::ticks() const
{
    // Taken at Show, where chooseSheet picks the kind of sheet from them; search does not look at
    // them and asks for the main sheet.
    SheetTicks t;
    t.increasedSalaryOnly = MnuIncreaseOnly->isChecked();
    t.providentFundOnly = MnuPF->isChecked();
    t.increasedGradeOnly = MnuIncreasePF->isChecked();
    t.optionOnly = ChOption->isChecked();
    return t;
}

AllowanceOptions RSalary::allowanceOptions() const
{
    // Until the user has clicked one of the two boxes both flags are false, and the months and
    // amount are the zeros set in buildFrames.
    AllowanceOptions o;
    o.headTeacher = ChHM->isChecked();
    o.other = ChOther->isChecked();
    o.months = Val(TxtOMonth->text());
    o.amount = Val(TxtOAmount->text());
    return o;
}

void RSalary::CmdShow_Click()
{
    Frame1->hide();
    Frame2->hide();
    // Cleared ahead of the early returns, so it is off even when Show stops for want of posts or
    // offices.
    ctx().partCalcApplying = false;
    // The missing choice is named and its frame opened, and the sheet in view is left as it was.
    // Posts are asked for before offices, so the user meets one message at a time.
    if (levels_.isEmpty()) {
        showInfo(MsgSelectLevel);
        Frame1->show();
        Frame1->raise();
        return;
    }
    if (offices_.isEmpty()) {
        showInfo(MsgSelectSchool);
        Frame2->show();
        Frame2->raise();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A typed fund holds against the rate rule while this is set. A fresh load drops it, so the
    // rule applies again until the next edit.
    ctx().pfEdited = false;
    ctx().partCalcApplying = false;
    bool complete = true;
    guarded([&] {
        const int tranId = ctx().salaryTranID;
        // The id must be above 0 and its rows found before the sheet counts as saved. chooseSheet
        // may return nothing; then no load takes place and complete stays true.
        const auto kind = chooseSheet(tranId, tranId > 0 && ProfileSalaryFound(tranId), ticks());
        if (kind)
            load(*kind, TxtSearch->text());
        // A save replaces every saved row of the release: it may only follow a
        // reload that lists them all.
        if (kind == SheetKind::Saved)
            complete = sheet_.staffCount() == savedRowCount(tranId);
    });
    // With 40 saved rows and 38 on the sheet this is false and Submit stays off, because saving
    // would lose the other two.
    listsEverySavedRow_ = complete;
    enableSubmit();
    resetPointer();
}

void RSalary::enableSubmit()
{
    // A search text means the list may be partial, and submitting it would leave out the rows that
    // are not shown.
    CmdUpdate->setEnabled(TxtSearch->text().isEmpty() && listsEverySavedRow_);
}

void RSalary::search()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The main sheet is asked for whatever the menu ticks say. Enter in an emptied box loads
    // without a search text, which lets enableSubmit turn Submit on again.
    guarded([&] { load(SheetKind::Main, TxtSearch->text()); });
    // A sheet built afresh from the present records.
    listsEverySavedRow_ = true;
    enableSubmit();
    resetPointer();
}

void RSalary::load(SheetKind kind, const QString &search)
{
    const SheetRule *rule = sheetRule(kind);
    if (!rule)
        return;
    // The saved dates go into the boxes before the period check, so the check judges them and not
    // what was typed.
    if (kind == SheetKind::Saved)
        ShowDate();
    // No sheet without a period: the pro-rata days need both dates.
    if (const auto refused = periodRefusal(TxtDate1->displayText(), TxtDate2->displayText())) {
        showInfo(refused->message);
        QLineEdit *box = refused->from ? TxtDate1 : TxtDate2;
        box->setFocus();
        box->selectAll();
        return;
    }
    // A deduction or allowance too long to be an amount is refused by name: no sheet from a cut figure.
    const auto hold = [](QGroupBox *frame, std::initializer_list<QLineEdit *> boxes) {
        // Stops at the first box that does not fit, so the user deals with one refused amount at a
        // time.
        for (QLineEdit *b : boxes)
            if (!isStorableAmount(b->text())) {
                frame->show(); // so the refused box can take the focus
                frame->raise();
                return amountBoxesHold({b});
            }
        return true;
    };
    if (!hold(Frame1, {TxtDAmount, TxtDAmountLS, TxtDAmountSS}))
        return;
    // The option amount is checked only while both ticks are on, so a leftover figure in the
    // hidden frame cannot block the other sheets.
    if (ChOption->isChecked() && ChOther->isChecked() && !hold(FrmOption, {TxtOAmount}))
        return;
    readBoxes();
    SheetInputs &in = sheet_.inputs();
    in.allowance = allowanceOptions();
    in.levels = levels_;
    in.offices = offices_;
    in.search = search;
    // Closed before the rows change, since the editor lies over a cell of the sheet that is about
    // to be replaced.
    txtNumber->dismiss();
    // When the sheet reports false, the columns, the record count and the current cell are left as
    // they were.
    if (sheet_.load(*rule))
        afterLoad();
}

void RSalary::afterLoad()
{
    // grid_ takes in the new sheet before the model reloads, because the model is built on grid_
    // and the view asks for cells as soon as it is told.
    grid_.loaded();
    model_->reload();
    const SheetLayout &lay = sheet_.layout();
    for (int c = 0; c < lay.columnCount(); ++c)
        MSFlexGrid1->setColumnWidthTwips(c, lay.widthTwips(c));
    // The level cell ends with the appointment date: the column widens to show it whole.
    const int levelWidth = MSFlexGrid1->columnWidth(SheetLayout::Level);
    MSFlexGrid1->resizeColumnToContents(SheetLayout::Level);
    // The wider of the two wins: with 120 set and 150 needed the column gets 150, with 120 set and
    // 90 needed it stays at 120.
    MSFlexGrid1->setColumnWidth(SheetLayout::Level, std::max(levelWidth, MSFlexGrid1->columnWidth(SheetLayout::Level)));
    // Making a cell current reaches selChange through the selection model, which sets the sheet's
    // current row and fills the status line. This needs the rows in place, so it follows the
    // reload.
    MSFlexGrid1->setCurrentIndex(model_->index(0, SheetLayout::Grade));
    LblRecords->setText(sheet_.recordsText());
    LblRecords->adjustSize();
    showFigures();
}

void RSalary::CmdUpdate_Click()
{
    guarded([&] {
        // An exception from submit skips the hiding below, so the window stays up with its
        // figures.
        sheet_.submit();
        // Inside an MDI area the surrounding subwindow has to go, as hiding this widget alone
        // would leave an empty frame. Hiding instead of closing also bypasses closeEvent and its
        // question.
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            sub->hide();
        else
            hide();
    });
}

void RSalary::CmdSave_Click()
{
    // The inputs are brought up to date first, so the save works with what the boxes say now.
    readBoxes();
    sheet_.save();
}

void RSalary::remember()
{
    WorkingContext &c = ctx();
    // Kept in the shared context, where runLoad of the next new sheet picks the values up.
    c.salaryMonths = int(Val(TxtMonths->text()));
    c.salaryFromDate = dateText(TxtDate1);
    c.salaryToDate = dateText(TxtDate2);
}

void RSalary::closeEvent(QCloseEvent *event)
{
    // A submitted sheet closes without a question. Otherwise a No keeps the window open, yet the
    // period and months are remembered even then.
    if (!ctx().salarySubmitted) {
        if (!askYesNo(MsgExitUnsaved, false)) {
            event->ignore();
            remember();
            return;
        }
        host_.setReplaceEnabled(false);
    }
    remember();
    if (calc_)
        calc_->close();
    event->accept();
}

// --- layout -----------------------------------------------------------------------

void RSalary::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutControls();
}

void RSalary::layoutControls()
{
    // Positions are computed anew from the current width and height. px(120), 8 pixels, serves as
    // the outer margin and px(60), 4 pixels, as the usual gap.
    const int w = width(), h = height();
    const int bar = menuBar->sizeHint().height();
    menuBar->setGeometry(0, 0, w, bar);
    const int boxH = TxtDate1->sizeHint().height();
    const int btnH = CmdShow->sizeHint().height();

    // The first line: mode, period, months and festival days.
    int y = bar + px(60);
    int x = px(120);
    LblStatus->setGeometry(x, y, px(3600), boxH);
    x += px(3700);
    // Sets one control on the line and moves x past it plus 4 pixels, so the order of the calls is
    // the order on the screen.
    const auto place = [&](QWidget *wgt, int width) {
        wgt->setGeometry(x, y, width, boxH);
        x += width + px(60);
    };
    // Wide enough for a whole date in the box's own font.
    QStyleOptionFrame frame;
    frame.initFrom(TxtDate1);
    // At least px(1300), which is 86 pixels, and more when the sample date plus 8 pixels needs it
    // once the style has added its frame.
    const int dateW = std::max(
        px(1300), TxtDate1->style()
                      ->sizeFromContents(QStyle::CT_LineEdit, &frame,
                                         QSize(TxtDate1->fontMetrics().horizontalAdvance(QStringLiteral(
                                                   "0000\u00F700\u00F700")) + 8, boxH), TxtDate1)
                      .width());
    place(periodLabels_[0], periodLabels_[0]->width());
    place(TxtDate1, dateW);
    place(periodLabels_[1], periodLabels_[1]->width());
    place(TxtDate2, dateW);
    place(periodLabels_[2], periodLabels_[2]->width());
    place(TxtMonths, px(500));
    place(periodLabels_[3], periodLabels_[3]->width());
    place(TxtDMonth, px(600));
    place(periodLabels_[4], periodLabels_[4]->width());

    // The second line: the frames' buttons, the option box and Show.
    y += boxH + px(60);
    CmdLevel->setGeometry(px(120), y, px(1200), btnH);
    CmdSchool->setGeometry(px(1380), y, px(1600), btnH);
    ChOption->setGeometry(px(3100), y, px(1600), btnH);
    // Measured from the right edge: in a window 1000 pixels wide, Show starts at 1000 - 8 - 80 =
    // 912.
    CmdShow->setGeometry(w - px(120) - px(1200), y, px(1200), btnH);
    const int top = y + btnH + px(60);

    // The frames share the grid's top edge and cover part of it while open. Each starts at the
    // left edge of the control that opens it, so these offsets must change together with those
    // above.
    Frame1->move(px(120), top);
    Frame2->move(px(1380), top);
    FrmOption->move(px(3100), top);

    // The grid, and the line of Submit below it.
    MSFlexGrid1->setGeometry(px(120), top, std::max(0, w - px(240)), std::max(0, h - top - px(600)));
    // Counted up from the bottom edge. The grid ends 40 pixels above that edge to leave room for
    // this line.
    const int bottom = h - px(120) - btnH;
    CmdUpdate->setGeometry(w - px(120) - px(1200), bottom, px(1200), btnH);
    const int low = bottom + px(60);
    LblSearch->move(px(120), low);
    TxtSearch->setGeometry(LblSearch->x() + LblSearch->width() + px(60), bottom, px(2000), boxH);
    LblRecords->move(TxtSearch->x() + TxtSearch->width() + px(60), low);
    TxtRCenter->setGeometry(LblRecords->x() + px(1000), bottom, px(1500), boxH);
    // The right part is laid out from Submit leftwards and the left part from the search label
    // rightwards; the status box takes what remains between them.
    TxtTotal->setGeometry(CmdUpdate->x() - px(120) - px(1800), bottom, px(1800), boxH);
    LblTotal->move(TxtTotal->x() - px(60) - LblTotal->width(), low);
    // Taken from the left edge of the record count and not from its width, so the status box does
    // not shift as the count grows longer.
    const int statusLeft = LblRecords->x() + px(1000);
    TxtStatus->setGeometry(statusLeft, bottom, std::max(0, LblTotal->x() - px(120) - statusLeft), boxH);
}

// --- the grid -----------------------------------------------------------------------

int RSalary::currentSheetRow() const
{
    const QModelIndex i = MSFlexGrid1->currentIndex();
    // Without a current cell the row is -1, which cannot be a sheet row, as those count from 0.
    return i.isValid() ? SheetModel::sheetRow(i.row()) : -1;
}

int RSalary::currentColumn() const
{
    const QModelIndex i = MSFlexGrid1->currentIndex();
    return i.isValid() ? i.column() : -1;
}

bool RSalary::postItemCurrent() const
{
    // The current item counts here, not the selected ones; LoadLevel makes a single saved post
    // current for this reason. Text that yields no number, or 0, does not count as a post.
    const QListWidgetItem *item = TxtLevel->currentItem();
    return item && Val(item->text()) != 0;
}

bool RSalary::onePostChosen()
{
    if (postItemCurrent())
        return true;
    // The cell would open for one post: say why it does not.
    const QModelIndex at = MSFlexGrid1->currentIndex();
    // Keeps quiet on cells that would not open anyway, so a key pressed on a read-only cell brings
    // no message about posts.
    if (at.isValid() && grid_.canEdit(SheetModel::sheetRow(at.row()), at.column()))
        showInfo(MsgEditOnePost);
    return false;
}

void RSalary::gridEditNumber(int keyCode)
{
    const QModelIndex at = MSFlexGrid1->currentIndex();
    if (!at.isValid())
        return;
    const int r = SheetModel::sheetRow(at.row());
    // Tested before the start text is worked out, so callers may pass on a key without asking
    // first whether the cell is open to typing.
    if (!grid_.canEdit(r, at.column()))
        return;
    txtNumber->openOver(at, GridNumberEditor::startText(keyCode, sheet_.cellText(r, at.column())));
}

void RSalary::gridTyped(int keyCode)
{
    if (onePostChosen())
        gridEditNumber(keyCode);
    // Runs whether or not the editor opened.
    refreshRow(currentSheetRow());
    updateDeleteRow();
}

void RSalary::leaveCell(const QModelIndex &previous)
{
    if (!previous.isValid())
        return;
    // With a row count of 12, rows 0 to 9 are handled below, and 10 and 11 return early.
    const int r = SheetModel::sheetRow(previous.row());
    // The last staff row and the closing row are left alone, as the header is.
    if (r >= sheet_.rowCount() - 2)
        return;
    // The editor closes before the sheet settles the cell, and the row is recomputed last, from
    // the settled value.
    txtNumber->dismiss();
    sheet_.leaveCell(r, previous.column());
    if (grid_.isStaffRow(r))
        refreshRow(r);
}

void RSalary::selChange(const QModelIndex &current)
{
    const int before = sheet_.currentRow();
    const int r = current.isValid() ? SheetModel::sheetRow(current.row()) : -1;
    // A move within one row changes nothing here. On a change of row both the old and the new one
    // are reported, since the sheet's current row differs for each; setCurrentRow comes first so
    // that the model finds the new state.
    if (before != r) {
        sheet_.setCurrentRow(r);
        model_->rowChanged(before);
        model_->rowChanged(r);
    }
    if (grid_.isStaffRow(r))
        refreshRow(r);
    updateDeleteRow();
    showFigures();
    refreshStatus();
}

void RSalary::gridFocused()
{
    Frame1->hide();
    // Focus coming back to the grid dismisses an open editor. This is why editorKey writes the
    // text before it gives the focus back.
    if (txtNumber->isOpen())
        txtNumber->dismiss();
    txtNumber->setInCellMode(false);
    updateDeleteRow();
    refreshStatus();
}

void RSalary::gridRightClick(const QPoint &globalPos)
{
    if (!grid_.isStaffRow(currentSheetRow()))
        return;
    // Judged at the moment of the click, as whether a column may be cleared depends on which one
    // is current.
    MnuDeleteColumn->setEnabled(grid_.columnDeletable(currentColumn()));
    MnuData->popup(globalPos);
}

void RSalary::editorKey(GridNumberEditor::Key key)
{
    using Key = GridNumberEditor::Key;
    // Taken at the start, because dismissing the editor and moving the current cell could change
    // what is read later. The lambdas and the refresh below all work on this one cell.
    const QModelIndex cell = txtNumber->cell();
    const int r = cell.isValid() ? SheetModel::sheetRow(cell.row()) : -1;
    const auto write = [&] {
        if (cell.isValid())
            grid_.writeCell(r, cell.column(), txtNumber->text());
    };
    const auto backToGrid = [&] {
        MSFlexGrid1->setFocus(Qt::OtherFocusReason);
        txtNumber->dismiss();
    };
    switch (key) {
    case Key::Enter:
        // Set before the write recomputes the row, or a typed fund gives way to the rate rule.
        ctx().pfEdited = true;
        write();
        backToGrid();
        refreshRow(r);
        // The move follows the refresh. It fires currentChanged, so leaveCell and selChange run
        // for a row that is already written and recomputed.
        MSFlexGrid1->moveCurrent(1, 0);
        break;
    case Key::Escape:
        // Nothing is written and pfEdited is not touched, so the cell keeps its former value.
        backToGrid();
        break;
    case Key::Left:
        ctx().pfEdited = true;
        // In this mode Left belongs to the text, so the edit goes on with nothing written.
        if (txtNumber->inCellMode())
            break;
        write();
        backToGrid();
        refreshRow(r);
        MSFlexGrid1->moveCurrent(0, -1);
        break;
    case Key::Right:
        ctx().pfEdited = true;
        write();
        backToGrid();
        refreshRow(r);
        MSFlexGrid1->moveCurrent(0, 1);
        break;
    case Key::Up:
    case Key::Down:
        // Both keys write and close the editor, but the current cell is not moved here.
        ctx().pfEdited = true;
        write();
        backToGrid();
        refreshRow(r);
        break;
    }
    showFigures();
}

void RSalary::editorLeft()
{
    txtNumber->dismiss();
    refreshRow(currentSheetRow());
    // enableSubmit is used in place of a plain setEnabled(true), so a search text or an incomplete
    // saved list still keeps Submit off after an edit.
    enableSubmit();
}

void RSalary::refreshRow(int r)
{
    grid_.refreshRow(r);
    showFigures();
}

void RSalary::showFigures()
{
    // The whole view is told and not a single row, because a changed amount also reaches the
    // office's figures and the sheet total.
    model_->cellsChanged();
    TxtTotal->setText(sheet_.totalText());
}

void RSalary::refreshStatus()
{
    TxtStatus->setText(grid_.GetStatus(currentSheetRow(), dateText(TxtDate1), dateText(TxtDate2)));
}

void RSalary::updateDeleteRow()
{
    MnuDelete->setEnabled(grid_.isStaffRow(currentSheetRow()));
}

// --- the menu -------------------------------------------------------------------------

void RSalary::deleteRowValues()
{
    // Works on the current row; updateDeleteRow keeps the menu entry off unless that is a staff
    // row.
    grid_.deleteRowValues(currentSheetRow());
    showFigures();
}

void RSalary::deleteColumnValue()
{
    grid_.deleteColumnValue(currentColumn());
    showFigures();
}

void RSalary::copyClipSalary()
{
    const QString from = dateText(TxtDate1), to = dateText(TxtDate2);
    // The text is on the clipboard before the spreadsheet opens, ready to be pasted there.
    putOnClipboard(grid_.copyClipSalaryText(ctx().office, from, to, getRNameFromSchool()));
    OpenExcelSheet();
}

void RSalary::openCalculator()
{
    // Made at first use and shown again afterwards, so one calculator at a time serves the window.
    if (!calc_)
        calc_ = new SalaryCalc(*this);
    calc_->showOnTop();
}

void RSalary::optionTicked(QCheckBox *box)
{
    // The two boxes exclude each other: the other allowance needs its amount.
    const bool other = box == ChOther ? ChOther->isChecked() : !ChHM->isChecked();
    // After a click exactly one box is ticked. Ticking ChOther gives true and clears ChHM;
    // unticking ChOther gives false and ticks ChHM in its place.
    ChOther->setChecked(other);
    ChHM->setChecked(!other);
    List3->setEnabled(other);
    TxtOAmount->setEnabled(other);
    // The amount goes back to zero, so allowanceOptions does not carry a figure that belonged to
    // the other choice.
    if (!other)
        TxtOAmount->setText(FormatMoney(0));
    // Opened for either choice, and nothing here closes it again.
    TxtOMonth->setEnabled(true);
}

} // namespace hv::salarysheet
