/*
 * Builds the pay-rules window with its five tabs and connects the widgets to a model that holds
 * all the state. User input is written into the model's fields as it happens; buttons and lists
 * call a model action, after which a show method copies the model back into the widgets. The pages
 * must exist before wire() connects them, and the model is opened after that. The two open
 * functions at the end create the windows, the salary setting only after its checks.
 */
#include "payrules/salarysetting.h"

#include "calendar/money.h"
#include "frame/kit/inputhelpers.h"
#include "frame/kit/prompts.h"
#include "frame/kit/windowparts.h"
#include "frame/rights.h"
#include "payrules/scalegridview.h"
#include "payrules/taxrate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace hv::payrules {

namespace {

// The tab captions are coded for the legacy font and are readable only where legacyFont() is set,
// as on the tab bar.
const QString LevelsCaption = QStringLiteral("kb\u00F7tx ;]^ ug{]");
const QString AllowancesCaption = QStringLiteral("eQf lzif{s");
const QString RatesCaption = QStringLiteral("cGo ;]l^\u00E9");
const QString NewScaleCaption = QStringLiteral("gof tnadfg ;]^ ug{]");
const QString OldScaleCaption = QStringLiteral("k\"/fgf] tnadfg ;]^ ug{]");

QLabel *legacyLabel(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setFont(legacyFont());
    return l;
}

// An amount box refused by caption; the tab's logic shows it in shape when left.
QLineEdit *amountBox(const QString &name, const QString &caption, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setupAmountBox(box, caption, AmountLeave::AsTyped);
    return box;
}

QPushButton *button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

QComboBox *dropList(const QString &name, const QStringList &items, QWidget *parent)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->addItems(items);
    return c;
}

// A label kept as the key holder of a tab.
QLabel *keyLabel(const QString &name, QWidget *parent)
{
    auto *l = new QLabel(QStringLiteral("0"), parent);
    l->setObjectName(name);
    return l;
}

void setText(QLineEdit *box, const QString &text)
{
    // Rewriting an equal text would move the cursor and drop the selection, so the box is touched
    // only when the text differs.
    if (box->text() != text)
        box->setText(text);
}

// The list is refilled only when its texts changed, which keeps its scroll position over a plain
// redraw. Callers block the list's signals, since setCurrentRow would otherwise report a chosen
// row.
void setItems(QListWidget *list, const QStringList &items, int selected)
{
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
        shown << list->item(i)->text();
    if (shown != items) {
        list->clear();
        list->addItems(items);
    }
    list->setCurrentRow(selected);
    // With no row selected in the model, the highlight goes as well as the current row.
    if (selected < 0)
        list->clearSelection();
}

// Same rule as for the list widget; an index of -1 leaves the combo box without a choice.
void setItems(QComboBox *combo, const QStringList &items, int selected)
{
    QStringList shown;
    for (int i = 0; i < combo->count(); ++i)
        shown << combo->itemText(i);
    if (shown != items) {
        combo->clear();
        combo->addItems(items);
    }
    combo->setCurrentIndex(selected);
}

// A list's text shown as its index (-1 when the text is not listed).
void showChoice(QComboBox *combo, const QString &text)
{
    combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly));
}

void showButton(QPushButton *b, const QString &caption, bool enabled)
{
    b->setText(caption);
    b->setEnabled(enabled);
}

// A keeping tab's buttons, list and entry boxes as its EntryButtons say.
void showEntryButtons(const EntryButtons &b, QPushButton *add, QPushButton *edit, QPushButton *third,
                      QListWidget *list, const QList<QWidget *> &boxes)
{
    showButton(add, b.addCaption, b.addEnabled);
    showButton(edit, b.editCaption, b.editEnabled);
    showButton(third, b.thirdCaption, b.thirdEnabled);
    list->setEnabled(b.listEnabled);
    setLocked(boxes, b.boxesLocked);
}

// A pay-rules window opened as a fixed-size sub-window of the MDI area (normal,
// whatever state the other children are in), or as a window of its own when there is none.
void showFixedWindow(QWidget *w, QMdiArea *area)
{
    if (area) {
        showFixedChild(w, area);
    } else {
        // Setting window flags hides a widget, so show() has to come after it.
        w->setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint);
        w->show();
    }
}

} // namespace

SalarySetting::SalarySetting(QWidget *parent, RateSource rates)
    : QWidget(parent), model_(std::move(rates))
{
    setObjectName(QStringLiteral("SalarySetting"));
    setWindowTitle(WindowCaption);
    // The window deletes itself when closed, so a pointer returned by openSalarySetting is valid
    // only until then.
    setAttribute(Qt::WA_DeleteOnClose);

    auto *layout = new QVBoxLayout(this);
    menuBar = new QMenuBar(this);
    QMenu *data = menuBar->addMenu(QStringLiteral("Data"));
    data->addAction(QStringLiteral("Print Salay Scale")); // printing the scales is not part of the system
    QMenu *help = menuBar->addMenu(QStringLiteral("Help"));
    help->addAction(QStringLiteral("Help"), this, [] { showPlain(helpText()); });
    layout->setMenuBar(menuBar);

    XTab1 = new QTabWidget(this);
    XTab1->setObjectName(QStringLiteral("XTab1"));
    XTab1->tabBar()->setFont(legacyFont());
    // The order of these calls gives the tab indexes that tabChanged hands to the model and
    // compares with SalarySettingModel's tab constants; a tab moved here must move there too.
    XTab1->addTab(buildLevelsTab(), LevelsCaption);
    XTab1->addTab(buildAllowancesTab(), AllowancesCaption);
    XTab1->addTab(buildRatesTab(), RatesCaption);
    XTab1->addTab(buildScaleTab(model_.newScale, false), NewScaleCaption);
    XTab1->addTab(buildScaleTab(model_.oldScale, true), OldScaleCaption);
    layout->addWidget(XTab1);

    wire();

    FormKeys *keys = FormKeys::of(this);
    // The handler returns true once it has cancelled an open cell editor in one of the scale
    // grids, and false when neither grid has one open.
    keys->setEscapeHandler([this] {
        for (ScaleGridView *g : {MSFlexGrid1, MSFlexGrid11}) {
            if (g->editorOpen()) {
                g->cancelEditor();
                return true;
            }
        }
        return false;
    });

    // Opening: the first tab, the post levels loaded.
    XTab1->setCurrentIndex(0);
    // The first tab is already current at this point, so setCurrentIndex emits no signal and the
    // first load has to be asked for here.
    guarded([&] { model_.open(); });
    showAll();
    // The size is fixed last, once all tabs are built and filled.
    setFixedSize(sizeHint());
}

QString SalarySetting::helpText()
{
    return QStringLiteral("Steps for Setting:\n---------------------\n1. Set Teacher Level.\n2. Set Salary Headings.\n"
                          "3. Set Amount in respective headings.");
}

// Builds the post-level page: the list on the left over eight grid rows, the fields and buttons
// beside it. It only creates widgets; their contents come from showLevels and their connections
// from wire().
QWidget *SalarySetting::buildLevelsTab()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);

    LstLevel = new QListWidget(page);
    LstLevel->setObjectName(QStringLiteral("LstLevel"));
    LstLevel->setFont(legacyFont());
    grid->addWidget(LstLevel, 0, 0, 8, 1);

    // The list holds PostGroups in its own order, because wire() turns the chosen index back into
    // a code through that same list.
    TxtLevel1 = dropList(QStringLiteral("TxtLevel1"), PostGroups, page);
    TxtLevel1->setFont(legacyFont());
    // A combo box selects its first item when filled; -1 shows no group, as the model has none
    // until one is picked or a level is shown.
    TxtLevel1->setCurrentIndex(-1);
    grid->addWidget(legacyLabel(QStringLiteral(">])fLM"), page), 0, 1);
    grid->addWidget(TxtLevel1, 0, 2, 1, 2);

    TxtLevel = new QLineEdit(page);
    TxtLevel->setObjectName(QStringLiteral("TxtLevel"));
    TxtLevel->setFont(legacyFont());
    // Limits what the box accepts and shows. A longer stored name appears cut, while the model
    // keeps it whole until the box is edited.
    TxtLevel->setMaxLength(40);
    setupTextBox(TxtLevel);
    grid->addWidget(legacyLabel(QStringLiteral("tx ;]^ ug{]M"), page), 1, 1);
    grid->addWidget(TxtLevel, 1, 2, 1, 2);

    TxtRAllowance = amountBox(QStringLiteral("TxtRAllowance"), QStringLiteral("Remote Allowance"), page);
    grid->addWidget(legacyLabel(QStringLiteral("b\"u{d eQfM"), page), 2, 1);
    grid->addWidget(TxtRAllowance, 2, 2);

    TxtForLocal = amountBox(QStringLiteral("TxtForLocal"), QStringLiteral("For Local"), page);
    grid->addWidget(legacyLabel(QStringLiteral(":yfgLosf] nflu"), page), 3, 1);
    grid->addWidget(TxtForLocal, 3, 2);
    grid->addWidget(new QLabel(QStringLiteral("%"), page), 3, 3);

    ChAuto = new QCheckBox(QStringLiteral("Auto Calculation"), page);
    ChAuto->setObjectName(QStringLiteral("ChAuto"));
    ChDarbandi = new QCheckBox(QStringLiteral("Darbandi"), page);
    ChDarbandi->setObjectName(QStringLiteral("ChDarbandi"));
    grid->addWidget(ChAuto, 4, 2);
    grid->addWidget(ChDarbandi, 5, 2);

    LblSN1 = keyLabel(QStringLiteral("LblSN1"), page);
    grid->addWidget(LblSN1, 6, 1);

    auto *buttons = new QHBoxLayout;
    // These captions and the enabled states are replaced by showEntryButtons on the first redraw,
    // so the model's EntryButtons decide what the buttons say.
    CmdAdd1 = button(QStringLiteral("CmdAdd1"), CaptionAdd, page);
    CmdEdit1 = button(QStringLiteral("CmdEdit1"), CaptionEdit, page);
    CmdDelete1 = button(QStringLiteral("CmdDelete1"), CaptionDelete, page);
    buttons->addWidget(CmdAdd1);
    buttons->addWidget(CmdEdit1);
    buttons->addWidget(CmdDelete1);
    grid->addLayout(buttons, 7, 1, 1, 3);
    return page;
}

// Builds the allowance page on the same pattern as the post levels, with one text box and one
// check box as its fields.
QWidget *SalarySetting::buildAllowancesTab()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);

    LstTopic = new QListWidget(page);
    LstTopic->setObjectName(QStringLiteral("LstTopic"));
    LstTopic->setFont(legacyFont());
    grid->addWidget(LstTopic, 0, 0, 4, 1);

    TxtTopic = new QLineEdit(page);
    TxtTopic->setObjectName(QStringLiteral("TxtTopic"));
    TxtTopic->setFont(legacyFont());
    TxtTopic->setMaxLength(40);
    setupTextBox(TxtTopic);
    grid->addWidget(legacyLabel(QStringLiteral("cGo eQf lzif{s "), page), 0, 1);
    grid->addWidget(TxtTopic, 0, 2);

    Check1 = new QCheckBox(QStringLiteral("of] k|=c= eQf xf] ."), page);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setFont(legacyFont());
    grid->addWidget(Check1, 1, 2);

    Lblsn2 = keyLabel(QStringLiteral("Lblsn2"), page);
    grid->addWidget(Lblsn2, 2, 1);

    auto *buttons = new QHBoxLayout;
    CmdAdd2 = button(QStringLiteral("CmdAdd2"), CaptionAdd, page);
    CmdEdit2 = button(QStringLiteral("CmdEdit2"), CaptionEdit, page);
    CmdDelete2 = button(QStringLiteral("CmdDelete2"), CaptionDelete, page);
    buttons->addWidget(CmdAdd2);
    buttons->addWidget(CmdEdit2);
    buttons->addWidget(CmdDelete2);
    grid->addLayout(buttons, 3, 1, 1, 2);
    return page;
}

QWidget *SalarySetting::buildRatesTab()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    // One entry for each line of the page: the row label, the amount box and the list of types or
    // units next to it.
    struct Row {
        const char *label;
        // A reference to the window's member pointer, so that creating the box in the loop below
        // also sets the member that wire() and showRates use.
        QLineEdit *&box;
        const char *boxName;
        const char *caption; // the name a refused amount is shown with
        QComboBox *&type;
        const char *typeName;
        const QStringList &types;
    } rows[] = {
        {"Grade [+]", TxtGrade, "TxtGrade", "Grade", TxtGtype, "TxtGtype", RateTypes},
        {"Provident Fund [+]", TxtPF, "TxtPF", "PF", TxtPFType, "TxtPFType", RateTypes},
        {"Insurance [+]", TxtIns, "TxtIns", "Insurance", TxtInsType, "TxtInsType", RateTypes},
        {"Auto Grade Increase After", TxtGDays, "TxtGDays", "Auto Grade Increase After", TxtRaiseType, "TxtRaiseType",
         RaiseUnits},
    };
    // Counts the grid rows: the four entries take rows 0 to 3, and the Update button lands in row
    // 4.
    int r = 0;
    for (Row &row : rows) {
        row.box = amountBox(QString::fromLatin1(row.boxName), QString::fromLatin1(row.caption), page);
        row.type = dropList(QString::fromLatin1(row.typeName), row.types, page);
        grid->addWidget(new QLabel(QString::fromLatin1(row.label), page), r, 0);
        grid->addWidget(row.box, r, 1);
        grid->addWidget(row.type, r, 2);
        ++r;
    }
    CmdUpdate3 = button(QStringLiteral("CmdUpdate3"), CaptionUpdate, page);
    grid->addWidget(CmdUpdate3, r, 2);
    return page;
}

// Builds either scale page; the layout is the same, and the flag picks the object names, the
// members that are set and the extra Delete button of the old scale. The grid view works directly
// on the ScaleGrid passed in.
QWidget *SalarySetting::buildScaleTab(ScaleGrid &scale, bool old)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);

    auto *top = new QHBoxLayout;
    auto *list = new QComboBox(page);
    list->setObjectName(old ? QStringLiteral("LstLevelList1") : QStringLiteral("LstLevelList"));
    list->setFont(legacyFont());
    list->setMinimumContentsLength(30);
    auto *keyHolder = keyLabel(old ? QStringLiteral("LblLID1") : QStringLiteral("LblLID"), page);
    top->addWidget(legacyLabel(QStringLiteral("kb\u00F7tx"), page));
    top->addWidget(list);
    top->addWidget(keyHolder);
    top->addStretch();
    layout->addLayout(top);

    auto *gridView = new ScaleGridView(scale, page);
    gridView->setObjectName(old ? QStringLiteral("MSFlexGrid11") : QStringLiteral("MSFlexGrid1"));
    gridView->setMinimumSize(760, 90);
    layout->addWidget(gridView);

    auto *bottom = new QHBoxLayout;
    auto *total = new QLineEdit(FormatMoney(0), page);
    total->setObjectName(old ? QStringLiteral("TxtTotal1") : QStringLiteral("TxtTotal"));
    // The total is display only; showScale fills it from the model.
    total->setReadOnly(true);
    total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bottom->addWidget(legacyLabel(QStringLiteral("hDdf /sd ?="), page));
    bottom->addWidget(total);
    bottom->addStretch();
    auto *update = button(old ? QStringLiteral("CmdUpdate1") : QStringLiteral("CmdUpdate"), CaptionUpdate, page);
    bottom->addWidget(update);
    if (old) {
        CmdDelete11 = button(QStringLiteral("CmdDelete11"), CaptionDelete, page);
        bottom->addWidget(CmdDelete11);
    }
    layout->addLayout(bottom);

    // wire() and showScale reach the widgets through these members, so each page must store its
    // own set.
    if (old) {
        LstLevelList1 = list;
        MSFlexGrid11 = gridView;
        TxtTotal1 = total;
        CmdUpdate1 = update;
        LblLID1 = keyHolder;
    } else {
        LstLevelList = list;
        MSFlexGrid1 = gridView;
        TxtTotal = total;
        CmdUpdate = update;
        LblLID = keyHolder;
    }
    return page;
}

// Connects the widgets to the model. The signals textEdited and activated fire only on user input,
// so a redraw does not write back through them; toggled and currentRowChanged also fire on changes
// made in code, which is why the show methods block signals there.
void SalarySetting::wire()
{
    LevelTab &lv = model_.levels;
    wireKeepingTab(lv, LstLevel, CmdAdd1, CmdEdit1, TxtLevel, &SalarySetting::showLevels);
    connect(TxtLevel1, &QComboBox::activated, this, [&lv](int i) { lv.group = PostGroups.value(i); });
    connect(TxtLevel, &QLineEdit::textEdited, this, [&lv](const QString &t) { lv.name = t; });
    connect(TxtRAllowance, &QLineEdit::textEdited, this, [&lv](const QString &t) { lv.rAllText = t; });
    connect(TxtForLocal, &QLineEdit::textEdited, this, [&lv](const QString &t) { lv.forLocalText = t; });
    // Leaving the box lets the model rewrite its text, then the box shows it: a typed 1500 becomes
    // "1500.00", while a text that is no storable amount stays as typed.
    onLeave(TxtRAllowance, [this, &lv] { lv.leaveRAll(); setText(TxtRAllowance, lv.rAllText); }, FocusLoss::NotToPopup);
    onLeave(TxtForLocal, [this, &lv] { lv.leaveForLocal(); setText(TxtForLocal, lv.forLocalText); }, FocusLoss::NotToPopup);
    connect(ChAuto, &QCheckBox::toggled, this, [&lv](bool on) { lv.autoC = on; });
    connect(ChDarbandi, &QCheckBox::toggled, this, [&lv](bool on) { lv.darbandi = on; });
    // Unlike the other actions of this tab, this one redraws every tab, because reloading the post
    // levels also renews the level lists of the scale tabs.
    connect(CmdDelete1, &QPushButton::clicked, this, [this, &lv] {
        guarded([&] { lv.third(); });
        showAll();
    });

    AllowanceTab &al = model_.allowances;
    // The returned action serves the third button as well: only the allowance page changes, so its
    // own redraw is enough.
    const auto allowanceAction =
        wireKeepingTab(al, LstTopic, CmdAdd2, CmdEdit2, TxtTopic, &SalarySetting::showAllowances);
    connect(TxtTopic, &QLineEdit::textEdited, this, [&al](const QString &t) { al.name = t; });
    connect(Check1, &QCheckBox::toggled, this, [&al](bool on) { al.headTeacher = on; });
    connect(CmdDelete2, &QPushButton::clicked, this, [allowanceAction] { allowanceAction(&KeepingTab::third); });

    RatesTab &rt = model_.rates;
    // The text parameter refers to a field inside model_, so the lambdas may keep the reference
    // after bindRate has returned.
    const auto bindRate = [this](QLineEdit *box, QString &text, bool formatOnLeave) {
        connect(box, &QLineEdit::textEdited, this, [&text](const QString &t) { text = t; });
        if (formatOnLeave)
            onLeave(box, [box, &text] { RatesTab::leaveRate(text); setText(box, text); }, FocusLoss::NotToPopup);
    };
    bindRate(TxtGrade, rt.gradeText, true);
    bindRate(TxtPF, rt.pfText, true);
    bindRate(TxtIns, rt.insText, true);
    // The period is no money amount and is not rewritten on leaving: 30 stays "30".
    bindRate(TxtGDays, rt.raiseText, false);
    // The model keeps the type as text, the form in which it is stored and compared in applyRate,
    // not as a list index.
    const auto bindType = [this](QComboBox *list, QString &text) {
        connect(list, &QComboBox::activated, this, [list, &text](int) { text = list->currentText(); });
    };
    bindType(TxtGtype, rt.gradeType);
    bindType(TxtPFType, rt.pfType);
    bindType(TxtInsType, rt.insType);
    bindType(TxtRaiseType, rt.raiseType);
    // The boxes are redrawn after the save because it loads the row again and may have changed
    // their texts.
    connect(CmdUpdate3, &QPushButton::clicked, this, [this, &rt] {
        guarded([&] { rt.save(); });
        showRates();
    });

    for (bool old : {false, true}) {
        ScaleGrid &scale = old ? model_.oldScale : model_.newScale;
        QComboBox *list = old ? LstLevelList1 : LstLevelList;
        ScaleGridView *view = old ? MSFlexGrid11 : MSFlexGrid1;
        // The signal also comes when the entry already shown is picked again, so a second pick of
        // the same level calls pick() once more.
        connect(list, &QComboBox::activated, this, [this, &scale](int i) {
            guarded([&] { scale.pick(i); });
            showScale(scale);
        });
        if (!old)
            list->installEventFilter(this); // leaving the new-scale list reloads the chosen level
        // An edit in the grid changes the total and possibly the Update button, so both are
        // redrawn from the model.
        connect(view, &ScaleGridView::changed, this, [this, &scale] { showScale(scale); });
        connect(old ? CmdUpdate1 : CmdUpdate, &QPushButton::clicked, this, [&scale] { guarded([&] { scale.save(); }); });
    }
    connect(CmdDelete11, &QPushButton::clicked, this, [this] {
        try {
            model_.oldScale.deleteChosen();
        } catch (...) {
            showCurrentException(); // a failed delete must not pass for a done one
        }
        // This runs after a failed delete too, so the page shows whatever the model holds then.
        showScale(model_.oldScale);
    });

    // Connected last: adding the first tab made it current, and that change must not reach the
    // model before the window is ready.
    connect(XTab1, &QTabWidget::currentChanged, this, [this](int i) { tabChanged(i); });
}

// Connects what the two keeping tabs have in common: the list, Add and Edit. The returned function
// runs any step of the tab, redraws its page and sets the focus; a caller can use it for the third
// button.
std::function<void(void (KeepingTab::*)())> SalarySetting::wireKeepingTab(KeepingTab &tab, QListWidget *list,
                                                                          QPushButton *add, QPushButton *edit,
                                                                          QLineEdit *firstBox,
                                                                          void (SalarySetting::*show)())
{
    connect(list, &QListWidget::currentRowChanged, this, [this, &tab, show](int row) {
        // Clearing the list leaves no current row and reports -1, which is not a choice.
        if (row < 0)
            return;
        guarded([&] { tab.choose(row); });
        (this->*show)();
    });
    // Clicking the row already chosen shows it again.
    connect(list, &QListWidget::itemClicked, this, [this, list, &tab, show](QListWidgetItem *item) {
        const int row = list->row(item);
        // Cancelling an entry closes Delete, and after Add also Edit, without moving the current
        // row, so currentRowChanged would stay silent; this click opens them again. During an
        // entry the list is locked and a click does nothing.
        if (row != tab.selected || !tab.buttons.listEnabled)
            return;
        guarded([&] { tab.choose(row); });
        (this->*show)();
    });
    const auto action = [this, &tab, firstBox, show](void (KeepingTab::*step)()) {
        guarded([&] { (tab.*step)(); });
        (this->*show)();
        // The focus moves after the redraw, which has unlocked the boxes, and only while an entry
        // is open.
        if (!tab.buttons.browsing())
            firstBox->setFocus(Qt::OtherFocusReason);
    };
    connect(add, &QPushButton::clicked, this, [action] { action(&KeepingTab::add); });
    connect(edit, &QPushButton::clicked, this, [action] { action(&KeepingTab::edit); });
    return action;
}

// Watches the new scale's level list for loss of focus. A level chosen there is picked again and
// shown, which also covers one selected without the activated signal.
bool SalarySetting::eventFilter(QObject *watched, QEvent *event)
{
    // Opening the combo box's own drop-down takes the focus with the popup reason; without this
    // test the level would reload whenever the list is opened.
    if (watched == LstLevelList && event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
        const int i = LstLevelList->currentIndex();
        // With no level chosen there is nothing to load.
        if (i >= 0) {
            guarded([&] { model_.newScale.pick(i); });
            showScale(model_.newScale);
        }
    }
    // The event is passed on, so the combo box still handles its own loss of focus.
    return QWidget::eventFilter(watched, event);
}

// The model switches first and may load data for the tab; then just the page now in front is
// redrawn.
void SalarySetting::tabChanged(int index)
{
    guarded([&] { model_.switchTo(index); });
    switch (index) {
    case SalarySettingModel::LevelsTab: showLevels(); break;
    case SalarySettingModel::AllowancesTab: showAllowances(); break;
    case SalarySettingModel::RatesTabIndex: showRates(); break;
    case SalarySettingModel::NewScaleTab: showScale(model_.newScale); break;
    case SalarySettingModel::OldScaleTab: showScale(model_.oldScale); break;
    default: break;
    }
}

// Redraws all five pages, needed after opening and after a change of post levels, which reaches
// beyond its own tab.
void SalarySetting::showAll()
{
    showLevels();
    showAllowances();
    showRates();
    showScale(model_.newScale);
    showScale(model_.oldScale);
}

void SalarySetting::showLevels()
{
    const LevelTab &t = model_.levels;
    // Without these, setting the current row would call choose() from within the redraw, and the
    // check boxes would write back into the model.
    QSignalBlocker b1(LstLevel), b2(TxtLevel1), b3(ChAuto), b4(ChDarbandi);
    setItems(LstLevel, t.items, t.selected);
    showChoice(TxtLevel1, t.group);
    setText(TxtLevel, t.name);
    setText(TxtRAllowance, t.rAllText);
    setText(TxtForLocal, t.forLocalText);
    ChAuto->setChecked(t.autoC);
    ChDarbandi->setChecked(t.darbandi);
    // The label shows the key of the model: the row chosen, or the proposed key once Add has
    // started.
    LblSN1->setText(QString::number(t.key));
    showEntryButtons(t.buttons, CmdAdd1, CmdEdit1, CmdDelete1, LstLevel, {TxtLevel, TxtRAllowance, TxtForLocal});
}

void SalarySetting::showAllowances()
{
    const AllowanceTab &t = model_.allowances;
    // Blocked for the same reason as on the post-level page: a redraw must not count as a choice
    // or an edit.
    QSignalBlocker b1(LstTopic), b2(Check1);
    setItems(LstTopic, t.items, t.selected);
    setText(TxtTopic, t.name);
    Check1->setChecked(t.headTeacher);
    Lblsn2->setText(QString::number(t.key));
    showEntryButtons(t.buttons, CmdAdd2, CmdEdit2, CmdDelete2, LstTopic, {TxtTopic});
}

// No signals are blocked here, since the boxes and lists of this page are connected only through
// textEdited and activated, which code does not set off.
void SalarySetting::showRates()
{
    const RatesTab &t = model_.rates;
    setText(TxtGrade, t.gradeText);
    setText(TxtPF, t.pfText);
    setText(TxtIns, t.insText);
    setText(TxtGDays, t.raiseText);
    // A stored type that is not in the list shows as no choice, while the model keeps the stored
    // text until a type is picked.
    showChoice(TxtGtype, t.gradeType);
    showChoice(TxtPFType, t.pfType);
    showChoice(TxtInsType, t.insType);
    showChoice(TxtRaiseType, t.raiseType);
}

// Serves both scales; the kind of the ScaleGrid decides which set of widgets is filled, so a scale
// cannot be drawn on the other's page.
void SalarySetting::showScale(ScaleGrid &scale)
{
    const bool old = scale.kind() == ScaleKind::Old;
    QComboBox *list = old ? LstLevelList1 : LstLevelList;
    {
        QSignalBlocker b(list);
        setItems(list, scale.levelItems, scale.levelIndex);
    }
    (old ? LblLID1 : LblLID)->setText(QString::number(scale.key));
    ScaleGridView *view = old ? MSFlexGrid11 : MSFlexGrid1;
    // A refresh under an open cell editor could disturb the text being typed, so the grid waits;
    // total and button are still updated.
    if (!view->editorOpen())
        view->refresh();
    setText(old ? TxtTotal1 : TxtTotal, scale.total);
    (old ? CmdUpdate1 : CmdUpdate)->setEnabled(scale.updateEnabled);
}

QWidget *openSalarySetting(QWidget *parent)
{
    // The menu's gates: the data-correction role first, then the view gate.
    bool allowed = false;
    // The returns inside leave only the lambda. The flag is set as its last step, so a refusal or
    // an error during the checks leaves the window unopened.
    guarded([&] {
        if (isCommonUser()) {
            showCritical(CommonUserRefusal);
            return;
        }
        if (!canViewRecords()) {
            showCritical(NoViewAuthority);
            return;
        }
        allowed = true;
    });
    if (!allowed)
        return nullptr;

    // When the parent is an MDI area the window is created without a parent and showFixedChild
    // places it there; otherwise it belongs to the given parent, which may be null.
    auto *area = qobject_cast<QMdiArea *>(parent);
    auto *w = new SalarySetting(area ? nullptr : parent);
    showFixedWindow(w, area);
    // Centring comes after showing, when the window has its final frame.
    CentreInFrame(w);
    return w;
}

// Opens the tax-rate window with the same choice of parent as the salary setting; it is not
// centred here.
QWidget *openTaxRate(QWidget *parent)
{
    auto *area = qobject_cast<QMdiArea *>(parent);
    auto *w = new TaxRate(area ? nullptr : parent);
    showFixedWindow(w, area);
    return w;
}

// True while Add or Edit is open on the post-level or allowance tab. The rates and scale tabs have
// no such mode and do not count, even with changed boxes.
bool SalarySetting::entering() const
{
    return !model_.levels.buttons.browsing() || !model_.allowances.buttons.browsing();
}

} // namespace hv::payrules
