/*
 * Builds three report windows over the main database and connects their boxes to logic objects
 * that hold the choices, run the queries and build the lists. Choices flow one way: a pick in one
 * box is copied into the logic object, whose query then fills the next box, so a later box has
 * entries only after the earlier ones were used. Show has two halves in each window, load() to
 * copy the boxes and run the query, and showLoaded() to put the resulting list and button states
 * on screen. Preview, letter and export then work from the logic object, not from the rows on
 * screen. Slots that reach the database through the logic do so inside run().
 */
#include "letters/bankwindows.h"

#include "calendar/error.h"
#include "calendar/money.h"
#include "frame/connections.h"
#include "frame/kit/inputhelpers.h"
#include "frame/kit/prompts.h"
#include "frame/kit/windowparts.h"
#include "frame/sql.h"
#include "letters/texts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

namespace hv::letters {

namespace {

// An editable combo normally adds typed text to its own items when Enter is pressed. NoInsert
// prevents that, so the drop-down keeps offering just what the queries returned while the typed
// text can still be read with currentText().
QComboBox *combo(QWidget *parent, const QString &name, bool editable = true)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(editable);
    c->setFont(legacyFont());
    if (editable)
        c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

// The start text goes in through the constructor, before either helper is installed on the box.
// With digits true the box is set up for numbers, otherwise it selects its whole text on focus so
// that typing replaces it.
QLineEdit *box(QWidget *parent, const QString &name, const QString &text, bool digits)
{
    auto *b = new QLineEdit(text, parent);
    b->setObjectName(name);
    if (digits)
        setupNumberBox(b, false);
    else
        installSelectAllOnFocus(b);
    return b;
}

// Pass legacy as false for captions written in ordinary Latin letters, such as "Break by" or "%".
// They keep the default font, while the other captions hold text keyed for the legacy font and are
// readable only in it.
QLabel *caption(QWidget *parent, const QString &text, bool legacy = true)
{
    auto *l = new QLabel(text, parent);
    if (legacy)
        l->setFont(legacyFont());
    return l;
}

// The record count and the buttons go into the band, in the order given.
void placeInBand(QHBoxLayout *band, QLabel *count, std::initializer_list<QPushButton *> buttons)
{
    // The count may be null: the deposit window hides its count label and passes nullptr here.
    if (count)
        band->addWidget(count);
    for (QPushButton *b : buttons)
        band->addWidget(b);
}

// Adding items to an empty combo selects the first one, so the index is set back to -1 and the
// edit text emptied, leaving the choice to the user. Nothing here emits textActivated, which Qt
// sends for user actions only, so filling a box does not start the next step of a cascade.
void fill(QComboBox *c, const QStringList &items)
{
    c->clear();
    c->addItems(items);
    c->setCurrentIndex(-1);
    c->setEditText(QString());
}

// The letter numbers of a letter-text table, refilled each time the box gets the
// focus so that a letter added meanwhile is offered; the box keeps its text. A
// failed refill is told in a plain message box.
void refillLettersOnFocus(QComboBox *box, const QString &sql)
{
    // The handler runs long after this function has returned, so it holds its own copies of the
    // box pointer and the SQL text. Errors are caught inside it because an exception must not
    // escape into Qt's event handling.
    onEnter(box, [box, sql] {
        try {
            // All numbers are read before the box is touched, so a failing query leaves the old
            // items and text in place.
            QStringList ids;
            for (const QSqlRecord &r : rows(mainDb(), sql))
                ids << textOr(r.value(0));
            const QString kept = box->currentText();
            // Clearing and refilling would otherwise announce index and text changes although the
            // user has chosen nothing.
            const QSignalBlocker quiet(box);
            box->clear();
            box->addItems(ids);
            // findText gives -1 for a number that was typed but is not in the table. Setting the
            // edit text afterwards restores it in that case too.
            box->setCurrentIndex(box->findText(kept));
            box->setEditText(kept);
        } catch (const AppError &e) {
            showPlain(QString::number(e.number()) + QStringLiteral(": ") + e.description());
        }
    });
}

} // namespace

// The filters form a chain: date, local levels, level, release number, release type, bank. Only
// the dates are filled here, and each further list is filled by the handler of the box before it.
// Heading, break, margin, percentage and tax stand outside the chain and are simply read when
// needed.
BankReportWindow::BankReportWindow(QWidget *parent)
    : reports::ReportWindow(QStringLiteral("BankReport1"), QStringLiteral("Reports for Bank"), parent),
      logic_(mainDb())
{
    QMenu *help = menuBar()->addMenu(QStringLiteral("Help"));
    mnuResource = help->addAction(QStringLiteral("Show Resource Centre"));
    mnuResource->setCheckable(true);
    help->addSeparator();
    help->addAction(QStringLiteral("About Development"));
    help->addAction(QStringLiteral("Help"));
    menuBar()->addMenu(QStringLiteral("Reports"))->addAction(QStringLiteral("Preview Reports"));

    auto *grid = new QGridLayout;
    TxtDate = combo(this, QStringLiteral("TxtDate"));
    CmdResource = new QPushButton(QStringLiteral("Select Local Level"), this);
    TxtLevel = combo(this, QStringLiteral("TxtLevel"));
    TxtRecord = combo(this, QStringLiteral("TxtRecord"));
    TxtNikasa = combo(this, QStringLiteral("TxtNikasa"));
    TxtTopic = combo(this, QStringLiteral("TxtTopic"));
    TxtTopic->addItems({SalaryHeadings, OtherHeadings, AllHeadings});
    // Set after the items are added, since adding them selects the first heading. readBoxes takes
    // the text of the box, so this text is what counts until the user changes it.
    TxtTopic->setCurrentText(AllHeadings);
    TxtBank = combo(this, QStringLiteral("TxtBank"), false);
    TxtCheque = box(this, QStringLiteral("TxtCheque"), QStringLiteral("==="), false);
    installQuoteFilter(TxtCheque);
    TxtBreak = box(this, QStringLiteral("TxtBreak"), QStringLiteral("25"), true);
    TxtMargin = box(this, QStringLiteral("TxtMargin"), QStringLiteral("2000"), true);
    TxtRelease = box(this, QStringLiteral("TxtRelease"), QStringLiteral("100"), true);
    ChSTax = new QCheckBox(QStringLiteral("Social Tax (1%)"), this);
    TxtLetters = new QPlainTextEdit(BankLetterBody, this);
    TxtLetters->setFont(legacyFont());
    TxtLetters->setMaximumHeight(60);
    int col = 0;
    // Each call fills one column, the caption in row 0 and the widget below it in row 1. The
    // column moves on only after the widget is placed. A check box carries its own text, so it is
    // added straight to row 1 with the same counter.
    auto put = [&](const QString &label, QWidget *w, bool legacy = true) {
        grid->addWidget(caption(this, label, legacy), 0, col);
        grid->addWidget(w, 1, col++);
    };
    put(QStringLiteral("lgsf;f ldlt"), TxtDate);
    put(LocalLevelLabel, CmdResource);
    put(QStringLiteral("sfof{nosf] tx"), TxtLevel);
    put(ReleaseNumberLabel, TxtRecord);
    put(ReleaseCaption, TxtNikasa);
    put(QStringLiteral("lzif{s"), TxtTopic);
    put(BankLabel, TxtBank);
    put(QStringLiteral("Break by"), TxtBreak, false);
    put(QStringLiteral("B.Margin"), TxtMargin, false);
    put(QStringLiteral("%"), TxtRelease, false);
    grid->addWidget(ChSTax, 1, col++);
    body()->insertLayout(0, grid);

    // The tick list for the local levels is a frame inside the window, placed directly under the
    // filter row and hidden until its button is pressed. Hiding it loses nothing, as each tick is
    // taken over when it is made.
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *fl = new QVBoxLayout(Frame1);
    List1 = new QListWidget(Frame1);
    List1->setFont(legacyFont());
    Check1 = new QCheckBox(QStringLiteral("Select All"), Frame1);
    CmdOK = new QPushButton(QStringLiteral("OK"), Frame1);
    fl->addWidget(List1);
    fl->addWidget(Check1);
    fl->addWidget(CmdOK);
    Frame1->hide();
    body()->insertWidget(1, Frame1);

    band()->addWidget(caption(this, QStringLiteral("lr&&Lsf] Joxf]/f")));
    band()->addWidget(TxtLetters, 1);
    band()->addWidget(TxtCheque);
    CmdLetter = addButton(QStringLiteral("Covering Letter"), QStringLiteral("CmdLetter"));
    CmdExport = addButton(QStringLiteral("&Export"), QStringLiteral("CmdExport"));
    CmdShow = addButton(QStringLiteral("&Show"), QStringLiteral("CmdShow"));
    CmdPreview = addButton(QStringLiteral("Preview"), QStringLiteral("CmdPreview"));
    placeInBand(band(), countLabel(), {CmdLetter, CmdExport, CmdShow, CmdPreview});
    // There is no list to print before the first Show; showLoaded sets these buttons from the
    // logic's actionsEnabled afterwards.
    for (QPushButton *b : {CmdLetter, CmdExport, CmdPreview})
        b->setEnabled(false);

    run([this] { fill(TxtDate, bankReleaseDates(mainDb())); });

    connect(CmdResource, &QPushButton::clicked, this, [this] { Frame1->setVisible(!Frame1->isVisible()); });
    connect(CmdOK, &QPushButton::clicked, Frame1, &QWidget::hide);
    // clicked comes from the user only, unlike toggled. The box sets every item to its own state,
    // so unticking it also clears ticks that were made one by one.
    connect(Check1, &QCheckBox::clicked, this, [this](bool on) {
        for (int i = 0; i < List1->count(); ++i)
            List1->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        run([this] { tickLocalLevels(); });
    });
    // itemChanged fires for a tick made by hand and for each item that Select All changes. It
    // would also fire while the list is being filled, which is why chooseDate blocks the list's
    // signals.
    connect(List1, &QListWidget::itemChanged, this, [this] { run([this] { tickLocalLevels(); }); });
    connect(TxtDate, &QComboBox::textActivated, this, [this] { run([this] { chooseDate(); }); });
    // A date typed in runs the cascade when the box is left, as a pick does.
    onLeave(
        TxtDate,
        [this] {
            // Without the comparison, merely passing through the box would run chooseDate again
            // and rebuild the list with every local level unticked. A date picked from the
            // drop-down is already in cascadedDate_, so leaving the box after a pick does nothing
            // more.
            if (!TxtDate->currentText().isEmpty() && TxtDate->currentText() != cascadedDate_)
                run([this] { chooseDate(); });
        },
        FocusLoss::NotToPopup);
    connect(TxtLevel, &QComboBox::textActivated, this, [this] { run([this] { chooseLevel(); }); });
    connect(TxtRecord, &QComboBox::textActivated, this, [this] { run([this] { chooseReleaseNo(); }); });
    connect(TxtNikasa, &QComboBox::textActivated, this, [this] { run([this] { chooseType(); }); });
    // The bank goes to the logic at the moment it is picked. readBoxes does not copy it, so any
    // code that sets this box itself has to call chooseBank as well.
    connect(TxtBank, &QComboBox::textActivated, this, [this](const QString &t) { logic_.chooseBank(t); });
    connect(mnuResource, &QAction::toggled, this, [this](bool on) { logic_.boxes.showResourceCentre = on; });
    connect(CmdShow, &QPushButton::clicked, this, [this] { run([this] { showList(); }, true); });
    connect(CmdPreview, &QPushButton::clicked, this, [this] {
        Frame1->hide();
        run([this] {
            readBoxes();
            logic_.preview(this);
        });
    });
    connect(CmdLetter, &QPushButton::clicked, this, [this] {
        Frame1->hide();
        run([this] {
            readBoxes();
            logic_.letter(this);
        });
    });
    connect(CmdExport, &QPushButton::clicked, this, [this] { run([this] { logic_.exportList(); }); });
}

// Copies the boxes that can be read at any time; each cascade step calls it first so that its
// query sees the current choices. The ticked local levels, the bank and Show Resource Centre are
// left out because their own handlers store them. That lets tickLocalLevels call this without
// losing the ids it has just collected.
void BankReportWindow::readBoxes()
{
    BankBoxes &b = logic_.boxes;
    b.date = TxtDate->currentText();
    b.level = TxtLevel->currentText();
    b.releaseNo = TxtRecord->currentText();
    b.type = TxtNikasa->currentText();
    b.heading = TxtTopic->currentText();
    b.letterBody = TxtLetters->toPlainText();
    b.cheque = TxtCheque->text();
    b.breakBy = TxtBreak->text();
    b.margin = TxtMargin->text();
    b.percent = TxtRelease->text();
    b.tax = ChSTax->isChecked();
}

void BankReportWindow::chooseDate()
{
    readBoxes();
    if (logic_.boxes.date.isEmpty())
        return;
    // Noted before the query runs, so if the query fails, leaving the box with the same date does
    // not repeat it. Picking the date again does.
    cascadedDate_ = logic_.boxes.date;
    // Setting the check state of an item already in the list emits itemChanged, which would run
    // tickLocalLevels once for each row added.
    const QSignalBlocker block(List1);
    List1->clear();
    for (const QString &item : bankLocalLevels(mainDb(), logic_.boxes.date)) {
        // Giving List1 as the parent adds the item to the list and makes the list its owner, so
        // the clear() above deletes the earlier items.
        auto *i = new QListWidgetItem(item, List1);
        i->setCheckState(Qt::Unchecked);
    }
    // The new rows are all unticked, and with the signals blocked tickLocalLevels has not run, so
    // the stored ids must be emptied here.
    logic_.boxes.localLevels.clear();
}

// Rebuilds the stored choice from the whole list on every change instead of adding or removing one
// id, so the ids stay in list order whatever the order of ticking.
void BankReportWindow::tickLocalLevels()
{
    BankBoxes &b = logic_.boxes;
    b.localLevels.clear();
    b.firstLocalLevelName.clear();
    for (int i = 0; i < List1->count(); ++i) {
        const QString t = List1->item(i)->text();
        if (List1->item(i)->checkState() != Qt::Checked)
            continue;
        // Tested before the id is appended, as the empty list is what marks the first ticked row.
        // The name starts after three digits and a space: "012 Name" gives "Name".
        if (b.localLevels.isEmpty())
            b.firstLocalLevelName = t.mid(4);
        // The first three characters are the id, so "012 Name" is stored as 12.
        b.localLevels << int(Val(t.left(3)));
    }
    // When the last tick is removed no query runs, and the level box keeps its entries.
    if (!b.localLevels.isEmpty()) {
        readBoxes();
        fill(TxtLevel, bankLevels(mainDb(), b.date, b.localLevels));
    }
}

void BankReportWindow::chooseLevel()
{
    readBoxes();
    fill(TxtRecord, bankReleaseNumbers(mainDb(), logic_.boxes));
}

void BankReportWindow::chooseReleaseNo()
{
    readBoxes();
    fill(TxtNikasa, bankReleaseTypes(mainDb(), logic_.boxes));
}

// reloadBanks also sets the logic's bank back to 0, so the box is left without a selection to
// match. The user has to pick a bank again, which reaches the logic through textActivated.
void BankReportWindow::chooseType()
{
    readBoxes();
    const QStringList banks = logic_.reloadBanks();
    TxtBank->clear();
    TxtBank->addItems(banks);
    TxtBank->setCurrentIndex(-1);
}

// When load returns false, the list, count and buttons stay as the previous Show left them.
void BankReportWindow::showList()
{
    if (load())
        showLoaded();
}

bool BankReportWindow::load()
{
    Frame1->hide();
    readBoxes();
    return logic_.show();
}

void BankReportWindow::showLoaded()
{
    // Show can change the break value and lock the box, so the logic's answer is written back. The
    // next readBoxes then picks up this value, not the one typed before.
    TxtBreak->setText(logic_.breakBox);
    TxtBreak->setEnabled(logic_.breakEnabled);
    TxtBreak->setReadOnly(!logic_.breakEnabled);
    // The base class is named because this window's own showList() hides the version that takes a
    // list.
    reports::ReportWindow::showList(logic_.list(), false);
    countLabel()->setText(QStringLiteral("%1 Record(s)").arg(logic_.officeCount()));
    for (QPushButton *b : {CmdLetter, CmdExport, CmdPreview})
        b->setEnabled(logic_.actionsEnabled);
}

// Here the date alone fills the bank list, and the two tax boxes exclude each other though both
// may be off. Apart from the letter button, which waits for a Show that allows it, the buttons are
// not disabled at the start.
StaffBankWindow::StaffBankWindow(QWidget *parent)
    : reports::ReportWindow(QStringLiteral("BankReportIndvidual"), QStringLiteral("Reports for Bank-Individuals"),
                            parent),
      logic_(mainDb())
{
    QMenu *help = menuBar()->addMenu(QStringLiteral("Help"));
    help->addAction(QStringLiteral("About Development"));
    help->addAction(QStringLiteral("Help"));
    help->setEnabled(false);

    auto *grid = new QGridLayout;
    TxtDate = combo(this, QStringLiteral("TxtDate"));
    TxtBank = combo(this, QStringLiteral("TxtBank"), false);
    TxtLetter = combo(this, QStringLiteral("TxtLetter"));
    TxtCheque = box(this, QStringLiteral("TxtCheque"), QStringLiteral("==="), false);
    installQuoteFilter(TxtCheque);
    TxtBreak = box(this, QStringLiteral("TxtBreak"), QStringLiteral("0"), true);
    ChTax = new QCheckBox(QStringLiteral("dfl;s cfos/ u)fgf ug{]"), this);
    ChAnnualTax = new QCheckBox(QStringLiteral("jflif{s cfos/ u)fgf ug{]"), this);
    for (QCheckBox *c : {ChTax, ChAnnualTax})
        c->setFont(legacyFont());
    int col = 0;
    auto put = [&](const QString &label, QWidget *w, bool legacy = true) {
        grid->addWidget(caption(this, label, legacy), 0, col);
        grid->addWidget(w, 1, col++);
    };
    put(QStringLiteral("lgsf;f ldlt"), TxtDate);
    put(BankLabel, TxtBank);
    grid->addWidget(ChTax, 1, col++);
    grid->addWidget(ChAnnualTax, 1, col++);
    put(QStringLiteral("LtrNo"), TxtLetter, false);
    put(QStringLiteral("Chq No"), TxtCheque, false);
    put(QStringLiteral("Break by"), TxtBreak, false);
    body()->insertLayout(0, grid);

    CmdShow = addButton(QStringLiteral("&Show"), QStringLiteral("CmdShow"));
    CmdLetter = addButton(QStringLiteral("Covering Letter"), QStringLiteral("CmdLetter"));
    CmdExport = addButton(QStringLiteral("&Export"), QStringLiteral("CmdExport"));
    CmdPreview = addButton(QStringLiteral("Preview"), QStringLiteral("CmdPreview"));
    band()->addStretch(1);
    placeInBand(band(), countLabel(), {CmdShow, CmdLetter, CmdExport, CmdPreview});
    CmdLetter->setEnabled(false);

    run([this] { fill(TxtDate, salaryDates(mainDb())); });
    connect(TxtDate, &QComboBox::textActivated, this, [this] { run([this] { chooseDate(); }); });
    connect(TxtBank, &QComboBox::textActivated, this, [this](const QString &t) { logic_.chooseBank(t); });
    // toggled is needed here, not clicked, because the other box is unticked by code and the logic
    // must hear of that too. With the annual box on, ticking this one calls tickMonthly(true),
    // then unticks the annual box, whose handler calls tickAnnual(false). It stops there, since on
    // is false and nothing is unticked in return.
    connect(ChTax, &QCheckBox::toggled, this, [this](bool on) {
        logic_.tickMonthly(on);
        if (on)
            ChAnnualTax->setChecked(false);
    });
    connect(ChAnnualTax, &QCheckBox::toggled, this, [this](bool on) {
        logic_.tickAnnual(on);
        if (on)
            ChTax->setChecked(false);
    });
    connect(CmdShow, &QPushButton::clicked, this, [this] { run([this] { showList(); }, true); });
    connect(CmdPreview, &QPushButton::clicked, this, [this] { run([this] { logic_.preview(this); }); });
    connect(CmdLetter, &QPushButton::clicked, this, [this] {
        run([this] {
            // Letter number and cheque are read when the button is pressed, so they can be changed
            // between letters without another Show.
            logic_.letterNo = TxtLetter->currentText();
            logic_.cheque = TxtCheque->text();
            logic_.letter(this);
        });
    });
    connect(CmdExport, &QPushButton::clicked, this,
            [this] { run([this] { reports::exportList(logic_.list()); }); });
    run([this] {
        QStringList ids;
        for (const QSqlRecord &r : rows(mainDb(), QStringLiteral("SELECT LID FROM BLetters ORDER BY LID")))
            ids << textOr(r.value(0));
        fill(TxtLetter, ids);
    });
    // The box is filled once above so that it starts with its numbers and no text; from here on
    // each focus reads the table again. Both use the same query and have to stay alike.
    refillLettersOnFocus(TxtLetter, QStringLiteral("SELECT LID FROM BLetters ORDER BY LID"));
}

// reloadBanks takes no arguments and works from logic_.date, so the date is stored first. An empty
// date returns before the bank box is touched.
void StaffBankWindow::chooseDate()
{
    logic_.date = TxtDate->currentText();
    if (logic_.date.isEmpty())
        return;
    const QStringList banks = logic_.reloadBanks();
    TxtBank->clear();
    TxtBank->addItems(banks);
    TxtBank->setCurrentIndex(-1);
}

void StaffBankWindow::showList()
{
    try {
        if (!load())
            return;
    } catch (...) {
        // The rows before the failing one stay in the list.
        reports::ReportWindow::showList(logic_.list(), false);
        // Rethrown so that the caller still learns of the failure. showLoaded is skipped, so the
        // count and the letter button keep their state from the Show before.
        throw;
    }
    showLoaded();
}

bool StaffBankWindow::load()
{
    // Read again at Show, because a date that was typed in may not have passed through chooseDate.
    logic_.date = TxtDate->currentText();
    return logic_.show();
}

void StaffBankWindow::showLoaded()
{
    reports::ReportWindow::showList(logic_.list(), false);
    countLabel()->setText(QStringLiteral("%1 Record(s)").arg(logic_.staffCount()));
    CmdLetter->setEnabled(logic_.letterEnabled());
}

// The boxes here do not form a chain: dates, letters, banks and offices are all loaded at the
// start. Show depends on the two dates, the status and the office, while report kind, bank and
// letter body are read only for the preview.
DepositWindow::DepositWindow(QWidget *parent)
    : reports::ReportWindow(QStringLiteral("BankReportIndvidual_School"), QStringLiteral("Dakhila Reports"), parent),
      logic_(mainDb())
{
    QMenu *help = menuBar()->addMenu(QStringLiteral("Help"));
    help->addAction(QStringLiteral("About Development"));
    help->addAction(QStringLiteral("Help"));
    help->setEnabled(false);

    auto *grid = new QGridLayout;
    TxtDate = combo(this, QStringLiteral("TxtDate"));
    TxtDate1 = combo(this, QStringLiteral("TxtDate1"));
    TxtStatus = combo(this, QStringLiteral("TxtStatus"));
    TxtStatus->addItems({Permanent, Temporary, AllTypes});
    TxtStatus->setCurrentIndex(-1);
    TxtStatus->setEditText(QString());
    TxtBank = combo(this, QStringLiteral("TxtBank"), false);
    TxtLetter = combo(this, QStringLiteral("TxtLetter"));
    TxtReports = combo(this, QStringLiteral("TxtReports"), false);
    TxtReports->addItems(depositKindNames());
    TxtReports->setCurrentIndex(-1);
    TxtSchool = combo(this, QStringLiteral("TxtSchool"), false);
    LblSID = caption(this, QStringLiteral("k|sf/"));
    ChTax = new QCheckBox(QStringLiteral("cfos/ u)fgf ug{]"), this);
    ChTax->setFont(legacyFont());
    ChTax->setEnabled(false);
    // Empty until a letter is chosen or typed: the body prints as it stands.
    TxtLetterBody = new QPlainTextEdit(this);
    TxtLetterBody->setFont(legacyFont());
    TxtLetterBody->setMaximumHeight(60);
    int col = 0;
    auto put = [&](const QString &label, QWidget *w) {
        grid->addWidget(caption(this, label), 0, col);
        grid->addWidget(w, 1, col++);
    };
    put(QStringLiteral("ldlt b]lv"), TxtDate);
    put(QStringLiteral(";Dd"), TxtDate1);
    put(QStringLiteral("k|sf/"), TxtStatus);
    put(QStringLiteral("ljBfno"), TxtSchool);
    put(BankLabel, TxtBank);
    put(QStringLiteral("kq g+="), TxtLetter);
    put(QStringLiteral("k|ltj]bg"), TxtReports);
    grid->addWidget(ChTax, 1, col++);
    // It only holds the chosen office's id for Show and Preview: the office box names the office.
    LblSID->hide();
    body()->insertLayout(0, grid);
    band()->addWidget(TxtLetterBody, 1);
    CmdShow = addButton(QStringLiteral("Show"), QStringLiteral("CmdShow"));
    CmdExport = addButton(QStringLiteral("Export"), QStringLiteral("CmdExport"));
    CmdPrint = addButton(QStringLiteral("Preview"), QStringLiteral("CmdPrint"));
    // This window shows no record count.
    countLabel()->hide();
    placeInBand(band(), nullptr, {CmdShow, CmdExport, CmdPrint});

    run([this] {
        const QStringList dates = salaryDates(mainDb());
        fill(TxtDate, dates);
        fill(TxtDate1, dates);
        // The office list starts with the entry for all offices, so it stands above the sorted
        // names. The three queries finish before any of their boxes is filled, so if one fails,
        // the letter, bank and office boxes all stay empty while the dates are already there.
        QStringList ids, banks, offices{AllEntry};
        for (const QSqlRecord &r : rows(mainDb(), QStringLiteral("SELECT LID FROM Letters ORDER BY LID")))
            ids << textOr(r.value(0));
        for (const QSqlRecord &r : rows(mainDb(), QStringLiteral("SELECT Name FROM Bank ORDER BY Name")))
            banks << textOr(r.value(0));
        for (const QSqlRecord &r : rows(mainDb(), QStringLiteral("SELECT Name FROM School ORDER BY Name")))
            offices << textOr(r.value(0));
        fill(TxtLetter, ids);
        fill(TxtBank, banks);
        fill(TxtSchool, offices);
    });
    refillLettersOnFocus(TxtLetter, QStringLiteral("SELECT LID FROM Letters ORDER BY LID"));
    connect(TxtSchool, &QComboBox::textActivated, this, [this] { run([this] { chooseOffice(); }); });
    connect(TxtLetter, &QComboBox::textActivated, this, [this](const QString &id) {
        run([this, id] {
            // Choosing a letter replaces whatever is in the body box, and a number without a row
            // empties it. The text can be edited afterwards, since preview() takes the body from
            // the box and not from the table.
            const auto r = firstRow(mainDb(), QStringLiteral("SELECT Remarks FROM Letters WHERE LID = ?"), {int(Val(id))});
            TxtLetterBody->setPlainText(r ? textOr(r->value(0)) : QString());
        });
    });
    connect(CmdShow, &QPushButton::clicked, this, [this] { run([this] { showList(); }, true); });
    connect(CmdPrint, &QPushButton::clicked, this, [this] { run([this] { preview(); }); });
    connect(CmdExport, &QPushButton::clicked, this,
            [this] { run([this] { reports::exportList(logic_.list()); }); });
}

// Turns the chosen name into an id and keeps it in the hidden label, where load() reads it. If two
// offices share a name, say with ids 12 and 40, the order by SID makes it 12. A name without a row
// empties the label, so the previous office's id does not linger.
void DepositWindow::chooseOffice()
{
    const auto r = firstRow(mainDb(), QStringLiteral("SELECT SID FROM School WHERE Name = ? ORDER BY SID"),
                            {TxtSchool->currentText()});
    LblSID->setText(r ? textOr(r->value(0)) : QString());
}

// A refused Show puts the cursor in the first date box. If load throws, the list as far as the
// logic has built it is shown before the error is passed on, and the buttons are left alone.
void DepositWindow::showList()
{
    try {
        if (!load()) {
            TxtDate->setFocus();
            return;
        }
    } catch (...) {
        reports::ReportWindow::showList(logic_.list(), false);
        throw;
    }
    showLoaded();
}

bool DepositWindow::load()
{
    DepositBoxes &b = logic_.boxes;
    b.from = TxtDate->currentText();
    b.to = TxtDate1->currentText();
    b.status = TxtStatus->currentText();
    // The office comes from the hidden label, not from the office box, so code that changes the
    // box must also run chooseOffice.
    b.sid = int(Val(LblSID->text()));
    return logic_.show();
}

void DepositWindow::showLoaded()
{
    reports::ReportWindow::showList(logic_.list(), false);
    CmdExport->setEnabled(logic_.actionsEnabled());
    CmdPrint->setEnabled(logic_.actionsEnabled());
}

// These three are read at each press, so the same list can be previewed with another report kind,
// bank or letter body without a new Show. Dates, status and office are not read here; a change to
// them takes effect with the next Show.
void DepositWindow::preview()
{
    logic_.kind = TxtReports->currentText();
    logic_.bankName = TxtBank->currentText();
    logic_.letterBody = TxtLetterBody->toPlainText();
    logic_.preview(this);
}

} // namespace hv::letters
