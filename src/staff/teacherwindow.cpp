/*
 * Runs the staff register: a record form on top, a list of staff beside a pay summary, a search
 * row, and an advanced filter frame that floats over the rest. The widgets hold the working state,
 * some of it in hidden labels that carry record keys. form() copies them into a StaffForm, logic_
 * works on that copy, and showForm() writes it back. Searches gather their criteria in
 * currentSearch() and end in fillList(), while picking a row goes through loadValue(). The
 * constructor builds the widgets before wiring them, and loadWindow() must then run once to fill
 * the choice lists.
 */
#include "staff/teacherwindow.h"

#include "staff/stafflistmodel.h"

#include "calendar/dateboxwidget.h"
#include "calendar/money.h"
#include "frame/context.h"
#include "frame/fields.h"
#include "frame/kit/export.h"
#include "frame/kit/inputhelpers.h"
#include "frame/kit/keyfilters.h"
#include "frame/kit/prompts.h"
#include "frame/kit/typeahead.h"
#include "frame/kit/windowparts.h"
#include "frame/lookups.h"
#include "frame/sql.h"
#include "frame/windowopeners.h"
#include "organisation/childwindow.h"
#include "payrules/payrules.h"
#include "schema/table.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace hv::staff {

namespace {

// A box for a text column of the staff table: its length the window's own,
// never beyond the column; the column is kept to name the box in refusals.
QLineEdit *staffTextBox(QWidget *parent, const QString &name, const char *column, int windowLimit, bool legacy = true)
{
    const QString c = QString::fromLatin1(column);
    QLineEdit *box = makeEntryBox(parent, name, schema::textBoxLength(QStringLiteral("TeacherInfo"), c, windowLimit), legacy);
    // actionClicked() compares this property with the field named in a refusal to find the box
    // that gets the focus.
    box->setProperty("column", c);
    return box;
}

// It has the same name and parameters as the function declared in staffwidgets.h, so including
// that header here would make the unqualified calls below ambiguous.
QLineEdit *dateBox(QWidget *parent, const QString &name)
{
    auto *box = makeEntryBox(parent, name, 0, false);
    SetupDateBox(box);
    box->setText(UntouchedDate);
    installSelectAllOnFocus(box);
    return box;
}

QComboBox *comboBox(QWidget *parent, const QString &name, bool editable, const QStringList &items = {})
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setFont(legacyFont());
    combo->setEditable(editable);
    if (editable)
        combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(items);
    // Adding items to an empty combo box selects the first one. Going back to -1 leaves the field
    // blank, so an untouched box does not read as a choice.
    combo->setCurrentIndex(-1);
    return combo;
}

QCheckBox *checkBox(QWidget *parent, const QString &name, const QString &caption, bool legacy = true)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    if (legacy)
        box->setFont(legacyFont());
    return box;
}

QLabel *valueLabel(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(80);
    return label;
}

// An editable box shows whatever text it is given. A fixed list can show only its own items, so an
// unlisted text leaves it blank at index -1, and form() then reads an empty string from it.
void setCombo(QComboBox *combo, const QString &text)
{
    if (combo->isEditable()) {
        combo->setEditText(text);
        return;
    }
    combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly));
}

bool isEnter(const QEvent *event)
{
    // The type is tested first because the cast below is valid for key events only. Key releases
    // do not count, so one press gives one Enter.
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The next control that takes the focus by Tab, from w.
void focusNext(QWidget *w)
{
    // Goes round the focus chain once and stops on coming back to w; when no control qualifies,
    // the focus stays where it is.
    for (QWidget *n = w->nextInFocusChain(); n && n != w; n = n->nextInFocusChain()) {
        // A widget with a focus proxy hands the focus on. The line edit inside an editable combo
        // box is one: stopping there would return the focus to the box just left.
        if (n->window() != w->window() || n->focusProxy())
            continue;
        // Fields that are hidden, such as those of frmMore_ while it is closed, or locked by
        // clock() are passed over.
        if (!n->isVisible() || !n->isEnabled() || !(n->focusPolicy() & Qt::TabFocus))
            continue;
        n->setFocus(Qt::TabFocusReason);
        return;
    }
}

// Enter moves on from a field once the field has had its own say, as a typed Tab would.
class EnterMovesOn : public QObject {
public:
    // The filter is a child of its field and goes away with it, so the callers need not keep the
    // pointer.
    explicit EnterMovesOn(QWidget *field) : QObject(field) { field->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!isEnter(event))
            return false;
        // Guarded, because the field may be gone by the time the timer fires.
        QPointer<QWidget> from = qobject_cast<QWidget *>(watched);
        // The zero timer lets the key event finish first, so the field's own handling of Enter is
        // done before the focus moves.
        QTimer::singleShot(0, this, [from] {
            if (from)
                focusNext(from);
        });
        // An editable list would otherwise take the typed text as a new item.
        return qobject_cast<QComboBox *>(watched) != nullptr;
    }
};

// A run of events in one window's handlers: failures become the error box.
template <class F>
void run(F &&body)
{
    // The result of guarded() is dropped here. A step that must know whether its body finished
    // calls guarded() itself, as actionClicked() does.
    guarded(std::forward<F>(body));
}

// A search box of the register with its name list: getting the focus refills
// the list (hidden), typing refills and shows it, Up and Down move in it, a
// click on a name takes it; Enter, leaving and other keys run the window's steps.
class SearchNameBox : public QObject {
public:
    // The object is a child of its box, so the box's lifetime ends it and callers may let go of
    // the pointer once the hooks are set.
    SearchNameBox(QLineEdit *box, QListWidget *list, QChar kind, bool withAllItem)
        : QObject(box), box_(box), list_(list), kind_(kind), withAllItem_(withAllItem)
    {
        list_->setFont(legacyFont());
        // The list must not take the focus: a click in it would otherwise count as leaving the
        // box, which hides the list before the click is done.
        list_->setFocusPolicy(Qt::NoFocus);
        list_->hide();
        setupTextBox(box_);
        box_->installEventFilter(this);
        // Leaving as the kit counts it: a window going away is no leaving.
        onLeave(
            box_,
            [this] {
                run([&] {
                    // The name is completed first, so the leave step looks up the full name and
                    // not the part that was typed.
                    complete();
                    if (leave)
                        leave();
                });
                // Outside run(), so the list closes even when the leave step fails.
                list_->hide();
            },
            FocusLoss::WithinWindow);
        // textEdited comes from typing only. Text set by code, as in complete() or after a click
        // on a name, does not open the list.
        connect(box_, &QLineEdit::textEdited, this, [this] {
            run([&] { refill(); });
            list_->show();
            if (moved)
                moved();
        });
        // A click only puts the name in the box. The window's own steps follow later, on Enter or
        // when the box is left.
        connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
            box_->setText(item->text());
            box_->setFocus(Qt::OtherFocusReason);
        });
    }

    // Optional hooks, set by the owner after construction and skipped while empty. The first three
    // run inside run(), so their failures reach the error box; moved is called bare and must not
    // throw.
    std::function<void()> enter, leave, keyReleased, moved;

    // The names that begin with the box's text, the match selected.
    void refill()
    {
        FillNameList(kind_, list_, box_->text());
        if (withAllItem_)
            list_->addItem(AllItem);
        // Comes after AllItem is added, so that the match is sought in the complete list.
        ShowListMatch(list_, box_->text());
    }

    // Completes the box's text from the list when some name begins with it.
    void complete()
    {
        // A blank box stays blank. officeBoxLeave() starts no search for an empty one, and
        // completing it could put in a name nobody typed.
        if (box_->text().trimmed().isEmpty())
            return;
        // A negative index means no match; the typed text then stays, and the look-up by exact
        // name decides what it is worth.
        const int index = FindListItem(box_->text(), list_);
        if (index >= 0)
            box_->setText(list_->item(index)->text());
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Another window or a pop-up taking the activation is no focus change of the box.
        if (event->type() == QEvent::FocusIn) {
            const Qt::FocusReason r = static_cast<QFocusEvent *>(event)->reason();
            if (r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason)
                return false;
        }
        switch (event->type()) {
        case QEvent::FocusIn:
            run([&] { refill(); });
            list_->hide();
            // Selecting at once would be undone when a mouse press gave the focus, since the press
            // then places the cursor. The timer selects after that.
            QTimer::singleShot(0, box_, [box = box_] { box->selectAll(); });
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Enter is consumed even when no enter step is set, so neither the box nor a handler
            // further out acts on it.
            if (isEnter(event)) {
                if (enter)
                    run(enter);
                return true;
            }
            if (key == Qt::Key_Up || key == Qt::Key_Down) {
                // The arrows move the selection in the list while the cursor stays in the box, so
                // typing can go on without a change of focus.
                MoveListSelection(key, list_);
                if (moved)
                    moved();
                return true;
            }
            break;
        }
        case QEvent::KeyRelease: {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Enter is left out because its press has already run the enter step. Releases of Up
            // and Down do get here, so a hook that reads the selected name sees it after the move.
            if (key != Qt::Key_Return && key != Qt::Key_Enter && keyReleased)
                run(keyReleased);
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    QLineEdit *box_;
    QListWidget *list_;
    QChar kind_;
    bool withAllItem_;
};

// The key of the office of that exact name, as the hidden label holds it ("" when none).
QString officeKeyText(const QString &name)
{
    // A look-up by name and not by key: the text must match the stored name exactly, which is why
    // the boxes complete a name before asking.
    const QVariant sid = getFieldByText(fld::School::SID, name, fld::School::Name);
    return sid.isNull() ? QString() : sid.toString();
}

} // namespace

TeacherWindow::TeacherWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Teacher"));
    setWindowTitle(TeacherCaption);
    // Held as a function member, so another chooser can be put in its place without touching
    // photoDoubleClicked(). A cancelled dialog gives an empty path.
    choosePhoto_ = [this] {
        return QFileDialog::getOpenFileName(this, QString(), QString(), PhotoFilter);
    };
    // Must come before the wiring: both wire steps connect widgets through pointers that are set
    // only here.
    build();
    wireRecord();
    wireRegister();
    FormKeys *keys = FormKeys::of(this);
    keys->setEnterMovesOn(false); // each box says what its Enter does
    // Reports whether it had something to close. It hides the frame as cmdClose_ does and leaves
    // advancedMode_ on, so later searches still count as advanced; only cmdCancel_ turns that off.
    keys->setEscapeHandler([this] {
        if (frame2_->isVisible()) {
            frame2_->hide();
            return true;
        }
        return false;
    });
}

// The child widgets are deleted by the base class, after the members of this class are gone. A
// focus loss at that point would call the lambda from wireRecord() on what is left of the window.
TeacherWindow::~TeacherWindow()
{
    // The office box's leave step must not run on a form that is going away.
    txtSchool_->removeEventFilter(officeTypeAhead_);
}

// Lays out the fixed parts from top to bottom. lstSchoolS_ and frame2_ belong to no layout of the
// window: they float above it, and placeFloating() alone sets where they stand.
void TeacherWindow::build()
{
    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(buildMenu());

    auto *top = new QHBoxLayout;
    top->addStretch(1);
    top->addWidget(buildRecordFrame());
    top->addStretch(1);
    layout->addLayout(top);

    model_ = new StaffListModel(this);
    listView_ = new QTreeView(this);
    listView_->setObjectName(QStringLiteral("ListView1"));
    listView_->setFont(legacyFont());
    listView_->setRootIsDecorated(false);
    // Lets the view measure one row and use its height for the others, which keeps long lists
    // quick; rows of differing heights would be drawn wrongly.
    listView_->setUniformRowHeights(true);
    listView_->setAllColumnsShowFocus(true);
    listView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    listView_->setSelectionMode(QAbstractItemView::SingleSelection);
    listView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Needed for the customContextMenuRequested signal that wireRegister() uses to open the data
    // menu over a row.
    listView_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Must precede the width loop below, because the view has no columns to size until it has a
    // model.
    listView_->setModel(model_);
    listView_->header()->setStretchLastSection(false);
    const QList<ListColumn> &columns = staffListColumns();
    for (int c = 0; c < columns.size(); ++c)
        listView_->setColumnWidth(c, twipsToPixels(columns.at(c).twips));
    listView_->setMinimumHeight(160);

    auto *middle = new QHBoxLayout;
    middle->addWidget(listView_, 1);
    middle->addWidget(buildSummary());
    layout->addLayout(middle, 1);
    layout->addWidget(buildSearchRow());

    buildAdvancedFrame();
}

QMenuBar *TeacherWindow::buildMenu()
{
    auto *bar = new QMenuBar(this);
    mnuData_ = bar->addMenu(MnuData);
    mnuData_->setObjectName(QStringLiteral("MnuData"));
    mnuProfile_ = mnuData_->addAction(MnuProfile);
    mnuProfile_->setObjectName(QStringLiteral("MnuProfile"));
    // Starts disabled; showButtons() opens it once a record is shown and its action is registered.
    mnuProfile_->setEnabled(false);
    mnuData_->addSeparator();
    QMenu *sortBy = mnuData_->addMenu(MnuSortBy);
    mnusortID_ = sortBy->addAction(MnuSortID);
    mnusortID_->setObjectName(QStringLiteral("MnusortID"));
    mnusortID_->setCheckable(true);
    mnusortName_ = sortBy->addAction(MnuSortName);
    mnusortName_->setObjectName(QStringLiteral("mnusortName"));
    mnusortName_->setCheckable(true);
    mnusortName_->setChecked(true);
    mnuData_->addSeparator();
    mnuExport_ = mnuData_->addAction(MnuExport);
    mnuExport_->setObjectName(QStringLiteral("MnuExport"));
    mnuExport_->setEnabled(false);
    mnuData_->addSeparator();
    mnuAdvance_ = mnuData_->addAction(MnuAdvance);
    mnuAdvance_->setObjectName(QStringLiteral("MnuAdvance"));
    // Giving the action to the window as well makes the shortcut work from whichever child has the
    // focus. With this context, an action held only by the menu would answer only while the menu
    // itself had it.
    mnuAdvance_->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    mnuAdvance_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(mnuAdvance_);
    mnuData_->addSeparator();
    mnuByAC_ = mnuData_->addAction(MnuByAC);
    mnuByAC_->setObjectName(QStringLiteral("MnuByAC"));
    mnuByAC_->setCheckable(true);
    // This is only the starting caption. rowClicked() replaces it with MnuCheck or MnuUncheck to
    // suit the person picked.
    mnuchecked_ = mnuData_->addAction(CapChecked);
    mnuchecked_->setObjectName(QStringLiteral("mnuchecked"));
    mnuData_->addSeparator();
    mnuTeacherReports_ = mnuData_->addAction(MnuTeacherReports);
    mnuTeacherReports_->setObjectName(QStringLiteral("MnuTeacherReports"));
    mnuTeacherReports_->setEnabled(false);
    QMenu *help = bar->addMenu(MnuHelp);
    help->setObjectName(QStringLiteral("MnuHelp"));
    help->addAction(MnuHelp);
    help->setEnabled(false);
    help->menuAction()->setEnabled(false);

    // The states are refreshed each time the menu opens, since an action may have been registered
    // with the shell after this window was built.
    connect(mnuData_, &QMenu::aboutToShow, this, [this] { showButtons(); });
    connect(mnuProfile_, &QAction::triggered, this, [this] { createProfile(); });
    // The tick has already changed when triggered arrives, so the other item takes the opposite:
    // unticking mnusortID_ ticks mnusortName_. setChecked() sends no triggered signal, so the two
    // handlers do not call each other.
    connect(mnusortID_, &QAction::triggered, this, [this](bool on) { mnusortName_->setChecked(!on); });
    connect(mnusortName_, &QAction::triggered, this, [this](bool on) { mnusortID_->setChecked(!on); });
    connect(mnuExport_, &QAction::triggered, this, [this] { exportList(); });
    connect(mnuAdvance_, &QAction::triggered, this, [this] { showAdvanced(); });
    connect(mnuchecked_, &QAction::triggered, this, [this] { toggleTeacherChecked(); });
    connect(mnuTeacherReports_, &QAction::triggered, this, [this] { openTeacherReports(); });
    return bar;
}

QWidget *TeacherWindow::buildRecordFrame()
{
    frame1_ = new QGroupBox(this);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    // The record frame keeps its height; the list below takes what is left.
    frame1_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    QWidget *f = frame1_;

    txtName_ = staffTextBox(f, QStringLiteral("TxtName"), "Name", 60);
    txtSchool_ = makeEntryBox(f, QStringLiteral("TxtSchool"), 99);
    txtSex_ = comboBox(f, QStringLiteral("TxtSex"), true, SexCodes);
    txtSex_->setEditText(QString());
    txtApDate_ = dateBox(f, QStringLiteral("TxtApDate"));
    txtGrade_ = makeEntryBox(f, QStringLiteral("TxtGrade"), 60, false);
    chHM_ = checkBox(f, QStringLiteral("ChHM"), CapHM);
    txtHM_ = makeEntryBox(f, QStringLiteral("TxtHM"), 60, false);
    txtType_ = comboBox(f, QStringLiteral("TxtType"), false, StatusCodes);
    txtLevel_ = comboBox(f, QStringLiteral("TxtLevel"), false);
    txtRDate_ = dateBox(f, QStringLiteral("TxtRDate"));
    txtDOB_ = dateBox(f, QStringLiteral("TxtDOB"));
    txtEDate_ = dateBox(f, QStringLiteral("TxtEDate"));
    txtLowLevel_ = comboBox(f, QStringLiteral("TxtLowLevel"), false);
    txtTCode_ = staffTextBox(f, QStringLiteral("TxtTCode"), "TCode", 20);
    txtLicense_ = staffTextBox(f, QStringLiteral("TxtLicense"), "License", 20);
    txtPAN_ = staffTextBox(f, QStringLiteral("TxtPAN"), "PAN", 9, false);
    txtBank_ = comboBox(f, QStringLiteral("TxtBank"), false);
    txtBankNo_ = staffTextBox(f, QStringLiteral("TxtBankNo"), "AcNo", 30);
    txtPhone_ = staffTextBox(f, QStringLiteral("TxtPhone"), "Phone", 30);
    txtPolicyNo_ = staffTextBox(f, QStringLiteral("TxtPolicyNo"), "PolicyNo", 30);
    txtInsurance_ = makeEntryBox(f, QStringLiteral("TxtInsurance"), 30, false);
    txtLKosh_ = makeEntryBox(f, QStringLiteral("TxtLKosh"), 30, false);
    txtLFund_ = staffTextBox(f, QStringLiteral("TxtLFund"), "LFund", 30);
    txtPFund_ = staffTextBox(f, QStringLiteral("TxtPFund"), "PFund", 30);
    txtMStatus_ = comboBox(f, QStringLiteral("TxtMStatus"), true, MaritalCodes);
    txtMStatus_->setEditText(QString());
    txtRemarks_ = staffTextBox(f, QStringLiteral("TxtRemarks"), "Remarks", 40);
    chTechnical_ = checkBox(f, QStringLiteral("ChTechnical"), CapTechnical);
    chBlock_ = checkBox(f, QStringLiteral("ChBlock"), CapBlock);
    chRetire_ = checkBox(f, QStringLiteral("ChRetire"), CapRetire);
    chLeave_ = checkBox(f, QStringLiteral("ChLeave"), CapLeave);
    chLocal_ = checkBox(f, QStringLiteral("ChLocal"), CapLocal);
    // Kept out of sight until the office box is left with a remote school in it, or until
    // showForm() shows a record that had it visible.
    chLocal_->hide();
    txtCitizen_ = staffTextBox(f, QStringLiteral("TxtCitizen"), "Cno", 15);
    txtDistrict_ = comboBox(f, QStringLiteral("TxtDistrict"), false);

    // These labels and txtSelSub_ are state, not display: they carry the keys and subject codes of
    // the record on show. form() reads them back, so whatever changes the visible choice must also
    // bring the matching key up to date.
    lblTID_ = makeHiddenLabel(f, QStringLiteral("LblTID"));
    lblSID_ = makeHiddenLabel(f, QStringLiteral("LblSID"));
    lblBID_ = makeHiddenLabel(f, QStringLiteral("LblBID"));
    txtSelSub_ = makeEntryBox(f, QStringLiteral("TxtSelSub"), 0, false);
    txtSelSub_->setText(ZeroText);
    txtSelSub_->hide();

    lblBank_ = new QLabel(f);
    lblBank_->setObjectName(QStringLiteral("LblBank"));
    lblBank_->setFont(legacyFont());
    lblClass_ = new QLabel(f);
    lblClass_->setObjectName(QStringLiteral("LblClass"));
    lblClass_->setFont(legacyFont());
    chSalary_ = checkBox(f, QStringLiteral("ChSalary"), CapSalaryInfo, false);
    chMoreInfo_ = checkBox(f, QStringLiteral("ChMoreInfo"), CapMoreInfo, false);
    cmdChecked_ = makeButton(f, CapChecked, QStringLiteral("CmdChecked"));
    cmdChecked_->setEnabled(false);

    // Four label-and-field pairs a row, in the order of the record table.
    lblLowLevel_ = makeCaption(f, CapLowLevel, txtLowLevel_);
    lblLowLevel_->setObjectName(QStringLiteral("LblLowLevel"));
    const std::pair<QWidget *, QWidget *> pairs[] = {
        {makeCaption(f, CapName, txtName_), txtName_},
        {makeCaption(f, CapSchool, txtSchool_), txtSchool_},
        {makeCaption(f, CapSex, txtSex_), txtSex_},
        {makeCaption(f, CapApDate, txtApDate_), txtApDate_},
        {makeCaption(f, CapGrade, txtGrade_), txtGrade_},
        {chHM_, txtHM_}, // the allowance box stands beside the head-teacher tick
        {makeCaption(f, CapType, txtType_), txtType_},
        {makeCaption(f, CapLevel, txtLevel_), txtLevel_},
        {makeCaption(f, CapRDate, txtRDate_), txtRDate_},
        {makeCaption(f, CapDOB, txtDOB_), txtDOB_},
        {makeCaption(f, CapEDate, txtEDate_), txtEDate_},
        {lblLowLevel_, txtLowLevel_},
        {makeCaption(f, CapTCode, txtTCode_), txtTCode_},
        {makeCaption(f, CapLicense, txtLicense_), txtLicense_},
        {makeCaption(f, CapPAN, txtPAN_), txtPAN_},
        {makeCaption(f, CapBank, txtBank_), txtBank_},
        {makeCaption(f, CapBankNo, txtBankNo_), txtBankNo_},
        {makeCaption(f, CapPhone, txtPhone_), txtPhone_},
        {makeCaption(f, CapPolicyNo, txtPolicyNo_), txtPolicyNo_},
        {makeCaption(f, CapInsurance, txtInsurance_), txtInsurance_},
        {makeCaption(f, CapLKosh, txtLKosh_), txtLKosh_},
        {makeCaption(f, CapLFund, txtLFund_), txtLFund_},
        {makeCaption(f, CapPFund, txtPFund_), txtPFund_},
        {makeCaption(f, CapMStatus, txtMStatus_), txtMStatus_},
        {makeCaption(f, CapRemarks, txtRemarks_), txtRemarks_},
        {makeCaption(f, CapCitizen, txtCitizen_), txtCitizen_},
        {makeCaption(f, CapDistrict, txtDistrict_), txtDistrict_},
    };
    auto *grid = new QGridLayout;
    // Pair i goes to row i / 4 and to columns (i % 4) * 2 and the one after it. The head-teacher
    // pair is number 5, so it lands in row 1, columns 2 and 3. A pair inserted in the array shifts
    // the ones that follow.
    for (int i = 0; i < int(std::size(pairs)); ++i) {
        grid->addWidget(pairs[i].first, i / 4, (i % 4) * 2);
        grid->addWidget(pairs[i].second, i / 4, (i % 4) * 2 + 1);
    }

    auto *ticks = new QHBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(chTechnical_), static_cast<QWidget *>(chBlock_),
                       static_cast<QWidget *>(chRetire_), static_cast<QWidget *>(chLeave_),
                       static_cast<QWidget *>(chLocal_)})
        ticks->addWidget(w);
    ticks->addSpacing(20);
    ticks->addWidget(lblBank_);
    ticks->addWidget(lblClass_);
    ticks->addStretch(1);
    ticks->addWidget(chSalary_);
    ticks->addWidget(chMoreInfo_);
    ticks->addWidget(cmdChecked_);

    auto *v = new QVBoxLayout(f);
    v->addLayout(grid);
    v->addLayout(ticks);
    // Must run before the order array below is built, because it creates the last nine fields
    // named there.
    v->addWidget(buildMoreInfo());

    // Enter and Tab walk the fields in the order of the record table.
    QWidget *order[] = {txtName_,    txtSchool_,  txtSex_,       txtApDate_,  txtGrade_,   chHM_,
                        txtHM_,      txtType_,    txtLevel_,     txtRDate_,   txtDOB_,     txtEDate_,
                        txtLowLevel_, txtTCode_,  txtLicense_,   txtPAN_,     txtBank_,    txtBankNo_,
                        txtPhone_,   txtPolicyNo_, txtInsurance_, txtLKosh_,  txtLFund_,   txtPFund_,
                        txtMStatus_, txtRemarks_, chTechnical_,  chBlock_,    chRetire_,   chLeave_,
                        chLocal_,    txtCitizen_, txtDistrict_,  txtQuali_,   txtFather_,  txtAddress_,
                        txtAppDate1_, txtALevel1_, txtAppDate2_, txtALevel2_, txtAppDate3_, txtALevel3_};
    // Each call links one field to the next, so this array alone decides the order. A new field
    // has to be put in it to be reached in its place by Tab and to get the Enter handling.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    // Qt asks the filter installed last first. The type-ahead that wireRecord() puts on the office
    // box therefore sees Enter before this one does.
    for (QWidget *w : order)
        new EnterMovesOn(w);
    return frame1_;
}

// Builds the part of the record that chMoreInfo_ opens. It is created inside frame1_ and placed by
// buildRecordFrame(), which also needs its fields for the tab order.
QWidget *TeacherWindow::buildMoreInfo()
{
    frmMore_ = new QWidget(frame1_);
    frmMore_->setObjectName(QStringLiteral("FrmMore"));
    QWidget *f = frmMore_;
    txtQuali_ = staffTextBox(f, QStringLiteral("TxtQuali"), "Quali", 30);
    txtFather_ = staffTextBox(f, QStringLiteral("TxtFather"), "Father", 50);
    txtAddress_ = staffTextBox(f, QStringLiteral("TxtAddress"), "Address", 50);
    txtAppDate1_ = dateBox(f, QStringLiteral("TxtAppdate1"));
    txtAppDate2_ = dateBox(f, QStringLiteral("TxtAppDate2"));
    txtAppDate3_ = dateBox(f, QStringLiteral("TxtAppDate3"));
    txtALevel1_ = comboBox(f, QStringLiteral("TxtALevel1"), false);
    txtALevel2_ = comboBox(f, QStringLiteral("TxtALevel2"), false);
    txtALevel3_ = comboBox(f, QStringLiteral("TxtALevel3"), false);
    lstSubjects_ = new QListWidget(f);
    lstSubjects_->setObjectName(QStringLiteral("LstSubjects"));
    lstSubjects_->setFont(legacyFont());
    lstSubjects_->setToolTip(TipAssignSubject);
    lstSubjectSelected_ = new QListWidget(f);
    lstSubjectSelected_->setObjectName(QStringLiteral("LstSubjectSelected"));
    lstSubjectSelected_->setFont(legacyFont());
    lstSubjectSelected_->setToolTip(TipRemoveSubject);
    for (QListWidget *l : {lstSubjects_, lstSubjectSelected_})
        l->setMaximumHeight(110);
    image4_ = new QLabel(f);
    image4_->setObjectName(QStringLiteral("Image4"));
    image4_->setFixedSize(96, 110);
    image4_->setFrameShape(QFrame::Box);
    image4_->setScaledContents(true);
    // A label has no double-click signal, so the window's eventFilter() watches for one and offers
    // the choice of a photo.
    image4_->installEventFilter(this);

    auto *grid = new QGridLayout(f);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(makeCaption(f, CapQuali, txtQuali_), 0, 0);
    grid->addWidget(txtQuali_, 0, 1);
    grid->addWidget(makeCaption(f, CapFather, txtFather_), 1, 0);
    grid->addWidget(txtFather_, 1, 1);
    grid->addWidget(makeCaption(f, CapAddress, txtAddress_), 2, 0);
    grid->addWidget(txtAddress_, 2, 1);
    const QString dateCaps[] = {CapFirstAppointment, CapFirstPromotion, CapSecondPromotion};
    QLineEdit *dates[] = {txtAppDate1_, txtAppDate2_, txtAppDate3_};
    QComboBox *levels[] = {txtALevel1_, txtALevel2_, txtALevel3_};
    // Each appointment takes one grid row: its date in columns 2 and 3 and its level in columns 4
    // and 5. The three arrays must stay in the same order, or a date would stand beside another
    // appointment's level.
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(makeCaption(f, dateCaps[i], dates[i]), i, 2);
        grid->addWidget(dates[i], i, 3);
        grid->addWidget(makeCaption(f, CapAppointmentLevel, levels[i]), i, 4);
        grid->addWidget(levels[i], i, 5);
    }
    grid->addWidget(lstSubjects_, 0, 6, 3, 1);
    grid->addWidget(lstSubjectSelected_, 0, 7, 3, 1);
    grid->addWidget(image4_, 0, 8, 3, 1);
    frmMore_->hide();
    frmMore_->setEnabled(false);
    return frmMore_;
}

// Builds the pay panel with every count and amount at zero. showSummary() writes the figures later
// through the label pointers set here.
QWidget *TeacherWindow::buildSummary()
{
    frmSalary_ = new QGroupBox(this);
    frmSalary_->setObjectName(QStringLiteral("FrmSalary"));
    // The panel takes the list's height; on a short screen its lines scroll.
    auto *scroll = new QScrollArea(frmSalary_);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget(scroll);
    QWidget *f = content;
    auto *grid = new QGridLayout(f);
    grid->setVerticalSpacing(2);
    auto *officeHead = makeCaption(f, SumOfficeHeading);
    grid->addWidget(officeHead, 0, 0, 1, 2);
    lblCAT_ = new QLabel(f);
    lblCAT_->setObjectName(QStringLiteral("LblCAT"));
    grid->addWidget(lblCAT_, 0, 2, Qt::AlignRight);
    int row = 1;
    // The labels are handed back through references to the member pointers, and row is shared, so
    // each call takes the next line. The four office lines fill rows 1 to 4, below the heading in
    // row 0.
    const auto officeLine = [&](const QString &text, QLabel *&count, const char *countName, QLabel *&amount,
                                const char *amountName) {
        grid->addWidget(makeCaption(f, text), row, 0);
        count = valueLabel(f, QString::fromLatin1(countName), ZeroText);
        amount = valueLabel(f, QString::fromLatin1(amountName), FormatMoney(0));
        grid->addWidget(count, row, 1);
        grid->addWidget(amount, row, 2);
        ++row;
    };
    officeLine(SumSanctioned, lblSD_, "LblSD", lblSalary_, "LblSalary");
    officeLine(SumRelief, lblRD_, "LblRD", lblRahat_, "LblRahat");
    officeLine(SumRemote, lblRemotecount_, "LblRemotecount", lblRemoteTotal_, "LblRemoteTotal");
    officeLine(SumTotal, lblTotal_, "LblTotal", lblSTotal_, "LblSTotal");
    grid->addWidget(makeCaption(f, SumPersonHeading), row++, 0, 1, 3);
    // The person's heading takes row 5, so these nine lines fill rows 6 to 14.
    const auto personLine = [&](const QString &text, QLabel *&value, const char *name) {
        grid->addWidget(makeCaption(f, text), row, 0, 1, 2);
        value = valueLabel(f, QString::fromLatin1(name), FormatMoney(0));
        grid->addWidget(value, row, 2);
        ++row;
    };
    personLine(SumScale, lblScale_, "LblScale");
    personLine(SumGrade, lblGrade_, "LblGrade");
    personLine(SumPF, lblPF_, "LblPF");
    personLine(SumIns, lblIns_, "LblIns");
    personLine(SumHMValue, lblHMValue_, "LblHMValue");
    personLine(SumAllowance, lblAllow_, "LblAllow");
    personLine(SumRemoteAllowance, lblRemote_, "LblRemote");
    personLine(SumMonthly, lblMonthly_, "LblMonthly");
    personLine(SumQuarterly, lblQuarterly_, "LblQuarterly");
    // By now row is 15 and empty. It takes the spare height, so the lines above stay together at
    // the top.
    grid->setRowStretch(row, 1);
    scroll->setWidget(content);
    // Sideways scrolling is off, so the panel must be wide enough for the content and the vertical
    // bar together; otherwise the bar would cover part of the amounts.
    scroll->setMinimumWidth(content->sizeHint().width() + scroll->verticalScrollBar()->sizeHint().width());
    auto *outer = new QVBoxLayout(frmSalary_);
    outer->setContentsMargins(2, 2, 2, 2);
    outer->addWidget(scroll);
    frmSalary_->hide();
    return frmSalary_;
}

QWidget *TeacherWindow::buildSearchRow()
{
    // The search boxes keep Enter to themselves: it runs the search.
    searchRow_ = new QWidget(this);
    QWidget *f = searchRow_;
    txtSchoolS_ = makeEntryBox(f, QStringLiteral("TxtSchoolS"), 99);
    txtSearch_ = makeEntryBox(f, QStringLiteral("TxtSearch"), 60);
    setupTextBox(txtSearch_);
    // The key of the office to search in. It follows the office box and is read by
    // currentSearch(), so it must be set before a search starts.
    lblSIDS_ = makeHiddenLabel(f, QStringLiteral("LBLSIDS"), QString());
    chSearch_ = checkBox(f, QStringLiteral("ChSearch"), CapAcNo, false);
    opAll_ = new QRadioButton(OptionAll, f);
    opAll_->setObjectName(QStringLiteral("OpAll"));
    opAll_->setChecked(true);
    opPS_ = new QRadioButton(OptionBL, f);
    opPS_->setObjectName(QStringLiteral("OpPS"));
    opLS_ = new QRadioButton(OptionSL, f);
    opLS_->setObjectName(QStringLiteral("OpLS"));
    opHL_ = new QRadioButton(OptionHL, f);
    opHL_->setObjectName(QStringLiteral("OpHL"));
    lblCount_ = new QLabel(CountStart, f);
    lblCount_->setObjectName(QStringLiteral("LblCount"));

    // Created on the window but placed in the row's layout further down, which makes searchRow_
    // their parent.
    cmdAdd_ = makeButton(this, CaptionAdd, QStringLiteral("CmdAdd"));
    cmdEdit_ = makeButton(this, CaptionEdit, QStringLiteral("CmdEdit"));
    cmdDelete_ = makeButton(this, CaptionDelete, QStringLiteral("CmdDelete"));

    auto *row = new QHBoxLayout(f);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(makeCaption(f, CapSchool, txtSchoolS_));
    row->addWidget(txtSchoolS_, 2);
    row->addWidget(new QLabel(CapSearch, f));
    row->addWidget(txtSearch_, 2);
    row->addWidget(chSearch_);
    for (QRadioButton *o : {opAll_, opPS_, opLS_, opHL_})
        row->addWidget(o);
    row->addWidget(lblCount_);
    row->addStretch(1);
    for (QPushButton *b : {cmdAdd_, cmdEdit_, cmdDelete_})
        row->addWidget(b);

    // The office list opens upward, above its box at the window's foot.
    lstSchoolS_ = new QListWidget(this);
    lstSchoolS_->setObjectName(QStringLiteral("LstSchoolS"));
    auto *office = new SearchNameBox(txtSchoolS_, lstSchoolS_, u'S', false);
    office->enter = [this] { officeBoxEnter(); };
    office->leave = [this] { officeBoxLeave(); };
    // Keeps the key in step with the selected name while the user types or moves in the list,
    // without waiting for the box to be left.
    office->keyReleased = [this] { lblSIDS_->setText(officeKeyText(GetListText(lstSchoolS_))); };
    // Places the list again after typing or an arrow key, because the list may just have been
    // opened.
    office->moved = [this] { placeFloating(); };
    // The window hears of the list being shown through eventFilter(), and places it then.
    lstSchoolS_->installEventFilter(this);
    txtSearch_->installEventFilter(this);
    return searchRow_;
}

// Builds the floating filter. Its controls are only read, by currentSearch(), so changing one has
// no effect on the staff list until the next search.
void TeacherWindow::buildAdvancedFrame()
{
    frame2_ = new QFrame(this);
    frame2_->setObjectName(QStringLiteral("Frame2"));
    frame2_->setFrameShape(QFrame::StyledPanel);
    frame2_->setAutoFillBackground(true);
    QWidget *f = frame2_;
    txtSource_ = makeEntryBox(f, QStringLiteral("TxtSource"), 60);
    lblRID_ = makeHiddenLabel(f, QStringLiteral("LblRID"), QString());
    txtLevel1_ = comboBox(f, QStringLiteral("TxtLevel1"), false, ClassChoices);
    lstLevel_ = new QListWidget(f);
    lstLevel_->setObjectName(QStringLiteral("LstLevel"));
    lstLevel_->setFont(legacyFont());
    lstLevel_->hide();
    cmdSelect_ = makeButton(f, CapSelect, QStringLiteral("CmdSelect"));
    chDOB_ = checkBox(f, QStringLiteral("ChDOB"), CapAppointmentFilter);
    txtOp_ = comboBox(f, QStringLiteral("TxtOp"), false, Comparisons);
    // comboBox() sets the legacy font; this list goes back to the window's own.
    txtOp_->setFont(font());
    txtDateOnly_ = dateBox(f, QStringLiteral("TxtDateOnly"));
    // Both stay closed until chDOB_ is ticked.
    txtOp_->setEnabled(false);
    txtDateOnly_->setEnabled(false);
    chRetireOnly_ = checkBox(f, QStringLiteral("ChRetireOnly"), CapRetireOnly);
    chStopOnly_ = checkBox(f, QStringLiteral("ChStopOnly"), CapStopOnly);
    chTechOnly_ = checkBox(f, QStringLiteral("ChTechOnly"), CapTechOnly);
    chLeaveOnly_ = checkBox(f, QStringLiteral("ChLeaveOnly"), CapLeaveOnly);
    chHMOnly_ = checkBox(f, QStringLiteral("ChHMOnly"), CapHMOnly);
    txtGroup_ = comboBox(f, QStringLiteral("TxtGroup"), false, OrderColumns);
    txtGroup_->setFont(font());
    cmdClose_ = makeButton(f, CapClose, QStringLiteral("CmdClose"));
    cmdCancel_ = makeButton(f, CapCancel, QStringLiteral("CmdCancel"));

    auto *grid = new QGridLayout(f);
    grid->addWidget(makeCaption(f, CapSource, txtSource_), 0, 0);
    grid->addWidget(txtSource_, 0, 1, 1, 3);
    grid->addWidget(makeCaption(f, CapClass, txtLevel1_), 1, 0);
    grid->addWidget(txtLevel1_, 1, 1, 1, 2);
    grid->addWidget(cmdSelect_, 1, 3);
    grid->addWidget(lstLevel_, 2, 0, 1, 4);
    grid->addWidget(chDOB_, 3, 0);
    grid->addWidget(txtOp_, 3, 1);
    grid->addWidget(txtDateOnly_, 3, 2, 1, 2);
    auto *flags = new QHBoxLayout;
    for (QCheckBox *c : {chRetireOnly_, chStopOnly_, chTechOnly_, chLeaveOnly_, chHMOnly_})
        flags->addWidget(c);
    grid->addLayout(flags, 4, 0, 1, 4);
    grid->addWidget(new QLabel(CapOrderBy, f), 5, 0);
    grid->addWidget(txtGroup_, 5, 1);
    grid->addWidget(cmdClose_, 5, 2);
    grid->addWidget(cmdCancel_, 5, 3);
    frame2_->hide();

    // A child of the frame, so hiding the frame takes an open list away with it.
    lstSource_ = new QListWidget(frame2_);
    lstSource_->setObjectName(QStringLiteral("LstSource"));
    dropDownUnder(lstSource_, txtSource_, 120);
    // With AllItem in the list, the user can ask for no particular source; sourceBoxLeave() turns
    // that into an empty key.
    auto *source = new SearchNameBox(txtSource_, lstSource_, u'R', true);
    source->enter = [this] { sourceBoxEnter(); };
    source->leave = [this] { sourceBoxLeave(); };

    QWidget *order[] = {txtSource_, txtLevel1_, cmdSelect_, chDOB_, txtOp_, txtDateOnly_, chRetireOnly_,
                        chStopOnly_, chTechOnly_, chLeaveOnly_, chHMOnly_, txtGroup_, cmdClose_, cmdCancel_};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    // txtSource_ is left out because sourceBoxEnter() decides what its Enter does. The flags and
    // buttons get no such filter either.
    for (QWidget *w : {static_cast<QWidget *>(txtLevel1_), static_cast<QWidget *>(chDOB_),
                       static_cast<QWidget *>(txtOp_), static_cast<QWidget *>(txtDateOnly_),
                       static_cast<QWidget *>(txtGroup_)})
        new EnterMovesOn(w);
}

// Connects the record form: filters on what may be typed, steps that tidy a field as it is left,
// and the record buttons. Setting text from code runs none of the leave steps, so showForm() can
// write a stored record without altering it.
void TeacherWindow::wireRecord()
{
    lstSchool_ = makeDropList(frame1_, txtSchool_, QStringLiteral("LstSchool"), 140);
    officeTypeAhead_ = new TypeAheadBox(txtSchool_, lstSchool_, u'S');
    TypeAheadBox *office = officeTypeAhead_;
    office->setIdLabel(lblSID_);
    // Reads the key from lblSID_, which the type-ahead was given just above. An empty label
    // converts to 0.
    office->setOnLeave([this] {
        run([&] { chLocal_->setVisible(isRemoteSchool(lblSID_->text().toInt())); });
    });

    for (QLineEdit *box : {txtName_, txtTCode_, txtLicense_, txtCitizen_, txtPhone_, txtPolicyNo_, txtBankNo_,
                           txtLFund_, txtPFund_, txtQuali_, txtFather_, txtAddress_, txtRemarks_})
        setupTextBox(box);
    installQuoteFilter(txtSex_);
    installQuoteFilter(txtMStatus_);
    setupAmountBox(txtGrade_, GradeBoxName);
    setupAmountBox(txtHM_, HeadAllowanceBoxName);
    setupNumberBox(txtPAN_, false);
    // Whole rupees typed; shown in shape by their own leave step below.
    setupAmountBox(txtInsurance_, InsuranceBoxName, AmountLeave::AsTyped, false);
    setupAmountBox(txtLKosh_, InvestmentBoxName, AmountLeave::AsTyped, false);

    // Wraps a field's leave step so that it runs inside run(), and only when the focus moves to
    // another part of the same window. Switching to another program does not correct or complain
    // about a half-typed field.
    const auto leave = [](QWidget *box, std::function<void()> step) {
        onLeave(box, [step = std::move(step)] { run(step); }, FocusLoss::WithinWindow);
    };
    for (QLineEdit *box : {txtInsurance_, txtLKosh_})
        leave(box, [box] {
            // Text that cannot be stored as an amount is left as typed, so the user can still see
            // and mend it.
            if (isStorableAmount(box->text()))
                box->setText(payrules::amountBoxText(box->text()));
        });
    leave(txtPAN_, [this] { txtPAN_->setText(panOnLeave(txtPAN_->text())); });
    for (QLineEdit *box : {txtBankNo_, txtLFund_, txtPFund_})
        leave(box, [box] { box->setText(accountOnLeave(box->text())); });
    leave(txtRemarks_, [this] { txtRemarks_->setText(remarksOnLeave(txtRemarks_->text())); });
    // Only a message: neither the text nor the focus is changed, so an unlisted code remains in
    // the box.
    leave(txtSex_, [this] {
        if (!SexCodes.contains(txtSex_->currentText()))
            prompter().critical(MsgSelectSex);
    });
    // Both dates are corrected before payFromDate() reads them, because it works on the displayed
    // text. Its result then replaces the pay date.
    leave(txtApDate_, [this] {
        CorrectDateBox(txtApDate_);
        CorrectDateBox(txtEDate_);
        txtEDate_->setText(payFromDate(txtApDate_->displayText(), txtEDate_->displayText()));
    });
    // The retirement date follows from the birth date, so the birth date is put right first. The
    // old retirement text is handed in too, and the answer overwrites the box.
    leave(txtDOB_, [this] {
        CorrectDateBox(txtDOB_);
        txtRDate_->setText(retirementDate(txtDOB_->displayText(), txtRDate_->displayText()));
    });
    leave(chHM_, [this] { leaveHeadTick(); });
    leave(txtType_, [this] { updateLowerPost(true); });
    leave(txtLevel_, [this] { updateLowerPost(false); });
    // activated comes from a choice by the user and not from setCurrentIndex(), so showing a
    // record does not set this off.
    connect(txtType_, &QComboBox::activated, this, [this] { run([&] { updateLowerPost(true); }); });
    connect(txtLevel_, &QComboBox::activated, this, [this] { run([&] { updateLowerPost(true); }); });
    connect(txtBank_, &QComboBox::activated, this, [this](int index) {
        // A failing look-up is ignored.
        lblBID_->setText(logic_.lists.bankIdAt(index));
    });

    connect(lstSubjects_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        // A subject already chosen is not added a second time; the comparison is on the exact
        // text.
        if (lstSubjectSelected_->findItems(item->text(), Qt::MatchExactly).isEmpty())
            lstSubjectSelected_->addItem(item->text());
        subjectsChanged();
    });
    connect(lstSubjectSelected_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        // takeItem() passes ownership to the caller, so the item must be deleted here.
        delete lstSubjectSelected_->takeItem(lstSubjectSelected_->row(item));
        subjectsChanged();
    });

    connect(cmdAdd_, &QPushButton::clicked, this, [this] { addClicked(); });
    connect(cmdEdit_, &QPushButton::clicked, this, [this] { editClicked(); });
    connect(cmdDelete_, &QPushButton::clicked, this, [this] { actionClicked(); });
    // Only the button's enabled state is copied back from f. Calling showForm() instead would
    // rewrite the whole record form for a change that concerns the office.
    connect(cmdChecked_, &QPushButton::clicked, this, [this] {
        run([&] {
            StaffForm f = form();
            logic_.toggleOfficeChecked(f);
            cmdChecked_->setEnabled(f.checkedEnabled);
        });
    });
    connect(chMoreInfo_, &QCheckBox::toggled, this, [this](bool on) { setMoreInfoVisible(on); });
    connect(chSalary_, &QCheckBox::toggled, this, [this](bool on) { setSummaryVisible(on); });
}

// Connects the staff list, the search row and the filter frame. Picking a row leads to
// rowClicked(), the class buttons start a search at once, and the filter controls only change what
// the next search will read.
void TeacherWindow::wireRegister()
{
    connect(listView_, &QTreeView::clicked, this, [this](const QModelIndex &index) { rowClicked(index.row()); });
    // A mouse press changes the current row too, but clicked then reports it. Skipping the change
    // while a button is down keeps the record from being loaded twice.
    connect(listView_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // Keys moving through the list show each row, as clicks do.
                if (current.isValid() && QApplication::mouseButtons() == Qt::NoButton)
                    rowClicked(current.row());
            });
    connect(listView_, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        // No menu until a person has been picked, since several of its entries act on currentTID_.
        if (currentTID_ != 0)
            mnuData_->popup(listView_->viewport()->mapToGlobal(pos));
    });
    // clicked and not toggled: changing the choice toggles two radio buttons and would search
    // twice.
    for (QRadioButton *o : {opAll_, opPS_, opLS_, opHL_})
        connect(o, &QRadioButton::clicked, this, [this] { search(); });
    // search() asks mnuByAC_, not this box, so the tick is passed on. setChecked() on the box
    // would not emit clicked, which is why officeBoxEnter() uses click().
    connect(chSearch_, &QCheckBox::clicked, this, [this](bool on) {
        mnuByAC_->setChecked(on);
        txtSearch_->setFocus();
    });
    connect(txtLevel1_, &QComboBox::activated, this, [this] {
        run([&] {
            loadLevelList();
        });
    });
    // Changing a tick arrives as itemChanged, so the stored keys follow each tick.
    connect(lstLevel_, &QListWidget::itemChanged, this, [this] { levelListChanged(); });
    connect(cmdSelect_, &QPushButton::clicked, this, [this] {
        // The caption is the switch: CapSelectLevel means that this click opens the list, and with
        // another caption the click closes it.
        if (cmdSelect_->text() == CapSelectLevel) {
            lstLevel_->show();
            cmdSelect_->setText(CapOK);
        } else {
            lstLevel_->hide();
            cmdSelect_->setText(CapSelectLevel);
        }
        // No layout of the window holds the frame, so it has to be resized and placed by hand when
        // the list inside it appears or goes.
        frame2_->adjustSize();
        placeFloating();
    });
    connect(chDOB_, &QCheckBox::toggled, this, [this](bool on) {
        txtOp_->setEnabled(on);
        txtDateOnly_->setEnabled(on);
    });
    connect(cmdClose_, &QPushButton::clicked, this, [this] { frame2_->hide(); });
    // Closing keeps advancedMode_ as it is and cancelling clears it. Neither resets the filter
    // controls, so the old choices are still there when the frame is opened again.
    connect(cmdCancel_, &QPushButton::clicked, this, [this] {
        frame2_->hide();
        advancedMode_ = false;
    });
}

// Fills the choice lists and sets the starting state. It runs after the window is built and leaves
// the staff list empty until the user searches or picks a class.
void TeacherWindow::loadWindow()
{
    run([&] {
        logic_.loadLists();
        const RecordLists &l = logic_.lists;
        // Silent until the lambda ends, so that nothing reacts to the halfway states while the
        // lists are emptied and refilled.
        const QSignalBlocker b1(txtLevel_), b2(txtLowLevel_), b3(txtBank_), b4(txtDistrict_);
        txtLevel_->clear();
        txtLevel_->addItems(l.levels);
        txtLevel_->setCurrentIndex(-1);
        for (QComboBox *c : {txtALevel1_, txtALevel2_, txtALevel3_}) {
            c->clear();
            c->addItems(l.appointmentLevels);
            c->setCurrentIndex(-1);
        }
        model_->setRows({});
        txtLowLevel_->clear();
        txtLowLevel_->addItems(l.lowLevels);
        txtLowLevel_->setCurrentIndex(-1);
        txtDistrict_->clear();
        txtDistrict_->addItems(l.districts);
        txtDistrict_->setCurrentIndex(-1);
        lstSubjects_->clear();
        lstSubjects_->addItems(l.subjects);
        txtBank_->clear();
        txtBank_->addItems(l.banks);
        txtBank_->setCurrentIndex(-1);
        // The record starts locked; addClicked() and editClicked() are what open it.
        clock(true);
        // comboBox() left both boxes without a choice. A fixed list accepts only a text it holds,
        // so this name and the sign below must be among the items or the box stays blank.
        txtGroup_->setCurrentText(QStringLiteral("Name"));
        txtOp_->setCurrentText(QStringLiteral(">="));
        // Run once here so that levelKeys_ is set before a first search, even if the filter frame
        // is never opened.
        loadLevelList();
    });
    // After run(), so the buttons show their state even when loading a list failed.
    showButtons();
}

// Takes a copy of the whole record form, with its keys and some enabled and visible states.
// showForm() is its counterpart: a field added to one and not to the other is lost when the record
// goes through logic_.
StaffForm TeacherWindow::form() const
{
    StaffForm f;
    f.tid = lblTID_->text();
    f.sid = lblSID_->text();
    f.bid = lblBID_->text();
    f.selSub = txtSelSub_->text();
    f.districtIndex = txtDistrict_->currentIndex();
    f.bankIndex = txtBank_->currentIndex();
    f.name = txtName_->text();
    f.school = txtSchool_->text();
    f.sex = txtSex_->currentText();
    // displayText() keeps the mask's blanks and separators, which text() would strip. The date
    // helpers are given the same form, so an unfilled date keeps its shape.
    f.apDate = txtApDate_->displayText();
    f.grade = txtGrade_->text();
    f.hm = chHM_->isChecked();
    f.hmValue = txtHM_->text();
    f.status = txtType_->currentText();
    f.level = txtLevel_->currentText();
    f.rDate = txtRDate_->displayText();
    f.dob = txtDOB_->displayText();
    f.eDate = txtEDate_->displayText();
    f.lowLevel = txtLowLevel_->currentText();
    f.lowLevelEnabled = txtLowLevel_->isEnabled();
    f.tCode = txtTCode_->text();
    f.license = txtLicense_->text();
    f.pan = txtPAN_->text();
    f.bankNo = txtBankNo_->text();
    f.phone = txtPhone_->text();
    f.policyNo = txtPolicyNo_->text();
    f.insurance = txtInsurance_->text();
    f.lKosh = txtLKosh_->text();
    f.lFund = txtLFund_->text();
    f.pFund = txtPFund_->text();
    f.mStatus = txtMStatus_->currentText();
    f.remarks = txtRemarks_->text();
    f.technical = chTechnical_->isChecked();
    f.block = chBlock_->isChecked();
    f.retire = chRetire_->isChecked();
    f.leave = chLeave_->isChecked();
    f.local = chLocal_->isChecked();
    // isVisible() would also be false when a parent is hidden, for instance before the window is
    // shown. isHidden() tells only about the tick box itself.
    f.localVisible = !chLocal_->isHidden();
    f.citizen = txtCitizen_->text();
    f.quali = txtQuali_->text();
    f.father = txtFather_->text();
    f.address = txtAddress_->text();
    f.appDate1 = txtAppDate1_->displayText();
    f.appDate2 = txtAppDate2_->displayText();
    f.appDate3 = txtAppDate3_->displayText();
    f.aLevel1 = txtALevel1_->currentText();
    f.aLevel2 = txtALevel2_->currentText();
    f.aLevel3 = txtALevel3_->currentText();
    for (int i = 0; i < lstSubjectSelected_->count(); ++i)
        f.selectedSubjects << lstSubjectSelected_->item(i)->text();
    f.officeBank = lblBank_->text();
    f.officeClass = lblClass_->text();
    f.checkedCaption = cmdChecked_->text();
    f.checkedEnabled = cmdChecked_->isEnabled();
    return f;
}

// Writes a record copy into the form without running the leave steps, so stored values appear as
// they are. It does not change the locks; clock() is called separately for that.
void TeacherWindow::showForm(const StaffForm &f)
{
    lblTID_->setText(f.tid);
    lblSID_->setText(f.sid);
    lblBID_->setText(f.bid);
    txtSelSub_->setText(f.selSub);
    // These are positions in the lists that loadWindow() filled. The boxes must keep the order of
    // logic_.lists, or the same number would show another district or bank.
    txtDistrict_->setCurrentIndex(f.districtIndex);
    txtBank_->setCurrentIndex(f.bankIndex);
    txtName_->setText(f.name);
    txtSchool_->setText(f.school);
    txtSex_->setEditText(f.sex);
    txtApDate_->setText(f.apDate);
    txtGrade_->setText(f.grade);
    chHM_->setChecked(f.hm);
    txtHM_->setText(f.hmValue);
    // A stored code that is no longer in the list shows as blank.
    setCombo(txtType_, f.status);
    setCombo(txtLevel_, f.level);
    txtRDate_->setText(f.rDate);
    txtDOB_->setText(f.dob);
    txtEDate_->setText(f.eDate);
    setCombo(txtLowLevel_, f.lowLevel);
    txtLowLevel_->setEnabled(f.lowLevelEnabled);
    lblLowLevel_->setEnabled(f.lowLevelEnabled);
    txtTCode_->setText(f.tCode);
    txtLicense_->setText(f.license);
    txtPAN_->setText(f.pan);
    txtBankNo_->setText(f.bankNo);
    txtPhone_->setText(f.phone);
    txtPolicyNo_->setText(f.policyNo);
    txtInsurance_->setText(f.insurance);
    txtLKosh_->setText(f.lKosh);
    txtLFund_->setText(f.lFund);
    txtPFund_->setText(f.pFund);
    txtMStatus_->setEditText(f.mStatus);
    txtRemarks_->setText(f.remarks);
    chTechnical_->setChecked(f.technical);
    chBlock_->setChecked(f.block);
    chRetire_->setChecked(f.retire);
    chLeave_->setChecked(f.leave);
    chLocal_->setChecked(f.local);
    chLocal_->setVisible(f.localVisible);
    txtCitizen_->setText(f.citizen);
    txtQuali_->setText(f.quali);
    txtFather_->setText(f.father);
    txtAddress_->setText(f.address);
    txtAppDate1_->setText(f.appDate1);
    txtAppDate2_->setText(f.appDate2);
    txtAppDate3_->setText(f.appDate3);
    setCombo(txtALevel1_, f.aLevel1);
    setCombo(txtALevel2_, f.aLevel2);
    setCombo(txtALevel3_, f.aLevel3);
    lstSubjectSelected_->clear();
    lstSubjectSelected_->addItems(f.selectedSubjects);
    lblBank_->setText(f.officeBank);
    lblClass_->setText(f.officeClass);
    cmdChecked_->setText(f.checkedCaption);
    cmdChecked_->setEnabled(f.checkedEnabled);
    // Closes the office drop list in case it was still open when another record took its place.
    lstSchool_->hide();
}

// Copies the button states that logic_ keeps to the screen. The captions are more than labels:
// actionClicked() hands the caption of cmdDelete_ to logic_ to say what was asked for. Call this
// after a step that may change logic_.buttons.
void TeacherWindow::showButtons()
{
    const RecordButtons &b = logic_.buttons;
    cmdAdd_->setText(b.addCaption);
    cmdAdd_->setEnabled(b.addEnabled);
    cmdEdit_->setText(b.editCaption);
    cmdEdit_->setEnabled(b.editEnabled);
    cmdDelete_->setText(b.actionCaption);
    cmdDelete_->setEnabled(b.actionEnabled);
    listView_->setEnabled(b.listEnabled);
    // The windows of later subsystems open once they are registered with the shell.
    mnuProfile_->setEnabled(logic_.recordShown() && hasAction(ServiceEventAction));
    mnuTeacherReports_->setEnabled(hasAction(StaffReportsAction));
}

// Passing true locks the main fields and false opens them. The fields not named here, such as the
// phone or the remarks, are left alone.
void TeacherWindow::clock(bool lock)
{
    txtName_->setReadOnly(lock);
    txtSchool_->setReadOnly(lock);
    for (QWidget *w : {static_cast<QWidget *>(chBlock_), static_cast<QWidget *>(chHM_),
                       static_cast<QWidget *>(chRetire_), static_cast<QWidget *>(chTechnical_),
                       static_cast<QWidget *>(chLeave_), static_cast<QWidget *>(chLocal_),
                       static_cast<QWidget *>(txtApDate_), static_cast<QWidget *>(txtLevel_),
                       static_cast<QWidget *>(txtType_), static_cast<QWidget *>(txtSex_)})
        w->setEnabled(!lock);
    // Comes last so that the common lock wins over an opening: clock(false) may have just enabled
    // the level, and this closes it again.
    applyCommonLock();
}

// Only closes and never opens, so it can be called at any time without undoing another lock.
void TeacherWindow::applyCommonLock()
{
    if (!logic_.commonLocked())
        return;
    txtSchool_->setReadOnly(true);
    txtGrade_->setReadOnly(true);
    txtHM_->setReadOnly(true);
    txtLevel_->setEnabled(false);
    txtType_->setEnabled(false);
    chHM_->setEnabled(false);
}

void TeacherWindow::addClicked()
{
    run([&] {
        // Taken before add(), which may change the state. Without it, ending an entry could not be
        // told from a click that started nothing.
        const bool wasAdding = logic_.buttons.adding();
        StaffForm f = form();
        const bool started = logic_.add(f);
        // A new record shows what add() put in f and opens the fields. If nothing started but an
        // entry was under way, that entry is over and the form is locked; otherwise the lock stays
        // as it was.
        if (started) {
            showForm(f);
            clock(false);
            txtName_->setFocus();
        } else if (wasAdding) {
            clock(true);
        }
    });
    showButtons();
}

void TeacherWindow::editClicked()
{
    run([&] {
        // The same button starts and ends editing, so the state before edit() tells which of the
        // two this click was. If edit() fails, neither branch runs and the lock is unchanged.
        const bool wasEditing = logic_.buttons.editing();
        logic_.edit();
        if (wasEditing) {
            clock(true);
        } else {
            clock(false);
            txtName_->setFocus();
        }
    });
    showButtons();
}

// Runs whatever the action button stands for at the moment, shows the outcome, and on a refusal
// puts the focus on the field to blame.
void TeacherWindow::actionClicked()
{
    StaffForm f = form();
    const QString caption = cmdDelete_->text();
    RecordLogic::SaveResult result;
    // guarded() is used directly because the outcome matters below. When the body throws, result
    // keeps its default value.
    const bool ran = guarded([&] { result = logic_.act(f, caption); });
    // Done even after a refusal, so the boxes agree with the copy that logic_ worked on.
    showForm(f);
    showButtons();
    if (!ran || !result.saved) {
        switch (result.refusal) {
        case RecordLogic::Refusal::School:
            txtSchool_->setFocus();
            break;
        case RecordLogic::Refusal::Name:
            txtName_->setFocus();
            break;
        case RecordLogic::Refusal::Appointment:
            txtApDate_->setFocus();
            break;
        case RecordLogic::Refusal::Amount:
        case RecordLogic::Refusal::Length:
            // result.field holds either the name given to setupAmountBox() or a column name kept
            // by staffTextBox(), so both are compared.
            for (QLineEdit *box : findChildren<QLineEdit *>())
                if (amountBoxName(box) == result.field || box->property("column").toString() == result.field)
                    box->setFocus();
            break;
        case RecordLogic::Refusal::Changed:
            clock(true); // browsing the record as stored now
            break;
        default:
            break;
        }
        return;
    }
    // Reached only after success, so a refused action leaves the staff list and its scroll
    // position alone.
    afterChange();
}

void TeacherWindow::afterChange()
{
    run([&] { refreshList(); });
    showButtons();
}

// Opens or closes the lower post according to the post chosen. With requirePermanent the status in
// txtType_ counts as well; without it the post alone decides. The text is not cleared, so form()
// passes the enabled state along with it.
void TeacherWindow::updateLowerPost(bool requirePermanent)
{
    const bool other = IsOther(itemKey(txtLevel_->currentText()));
    const bool open = requirePermanent ? lowerPostOpen(other, txtType_->currentText()) : other;
    txtLowLevel_->setEnabled(open);
    lblLowLevel_->setEnabled(open);
}

// Puts in the default allowance for the office's level, but only when the tick is set and the
// amount is zero. An allowance of 500 typed earlier is kept, and removing the tick does not clear
// the amount.
void TeacherWindow::leaveHeadTick()
{
    if (chHM_->isChecked() && Val(txtHM_->text()) == 0)
        txtHM_->setText(headTeacherDefault(getSchoolLevel(lblSID_->text().toInt())));
}

// Works the codes out again from the whole list instead of adding or removing one, so txtSelSub_
// cannot drift away from what lstSubjectSelected_ shows.
void TeacherWindow::subjectsChanged()
{
    QStringList selected;
    for (int i = 0; i < lstSubjectSelected_->count(); ++i)
        selected << lstSubjectSelected_->item(i)->text();
    txtSelSub_->setText(subjectCodes(selected));
}

void TeacherWindow::photoDoubleClicked()
{
    if (logic_.buttons.adding() || logic_.buttons.editing()) {
        // Shown only; a file that cannot be read is ignored.
        const QString path = choosePhoto_ ? choosePhoto_() : QString();
        QPixmap picture;
        // load() returns false for a file that is no picture, and the one shown before then stays.
        if (!path.isEmpty() && picture.load(path))
            image4_->setPixmap(picture);
    }
}

// Starts from the form's present contents, lets logic_ put the person's values into the copy, and
// shows it only when logic_ reports success. Otherwise the form stays as it was.
void TeacherWindow::loadValue(int tid)
{
    run([&] {
        StaffForm f = form();
        if (logic_.loadValue(tid, f)) {
            showForm(f);
            // The pay look-up is made only while the panel is switched on, which spares it when
            // the user is just moving through the list.
            if (chSalary_->isChecked())
                showSummary(f.sid.toInt(), tid);
        }
    });
    showButtons();
}

void TeacherWindow::rowClicked(int row)
{
    const int tid = model_->tidAt(row);
    // No person stands at that row, so the record and currentTID_ stay as they are.
    if (tid == 0)
        return;
    run([&] {
        currentTID_ = tid;
        // toggleTeacherChecked() reads this caption to know which way to switch, so it must suit
        // the person just picked.
        mnuchecked_->setText(isTeacherChecked(currentTID_) ? MnuUncheck : MnuCheck);
    });
    // Outside run(), so the record is still loaded when the check above fails.
    loadValue(currentTID_);
    lstSchool_->hide();
}

// Falls back to All when none of the three class buttons is down.
ClassOption TeacherWindow::classOption() const
{
    if (opPS_->isChecked())
        return ClassOption::BL;
    if (opLS_->isChecked())
        return ClassOption::SL;
    if (opHL_->isChecked())
        return ClassOption::HL;
    return ClassOption::All;
}

// Collects the criteria of the search row and the filter frame in one place. The two keys come
// from hidden labels, so the box steps must have set those labels first.
NameSearch TeacherWindow::currentSearch() const
{
    NameSearch s;
    s.rid = int(Val(lblRID_->text()));
    s.sid = int(Val(lblSIDS_->text()));
    s.levelKeys = parseLevelKeys(levelKeys_);
    s.retire = chRetireOnly_->isChecked();
    s.stop = chStopOnly_->isChecked();
    s.tech = chTechOnly_->isChecked();
    s.leave = chLeaveOnly_->isChecked();
    s.hm = chHMOnly_->isChecked();
    s.dateSwitch = chDOB_->isChecked();
    // Handed over whether or not the date switch is on; the switch goes along in the same
    // structure.
    s.comparison = txtOp_->currentText();
    s.date = txtDateOnly_->displayText();
    s.namePrefix = txtSearch_->text();
    s.option = classOption();
    s.advanced = advancedMode_;
    s.orderBy = txtGroup_->currentText();
    return s;
}

void TeacherWindow::search()
{
    run([&] {
        // The key is taken from the name selected in the list, not from the box's text, so an
        // arrow move counts even before the box is completed.
        lblSIDS_->setText(officeKeyText(GetListText(lstSchoolS_)));
        // The account search passes only the text and the class, with 0 as its second argument.
        // The office and the filter frame play no part in it.
        if (runsAccountSearch(mnuByAC_->isChecked(), txtSearch_->text()))
            fillList(LoadSchoolBy(txtSearch_->text(), 0, classOption()));
        else
            loadSchool();
    });
}

void TeacherWindow::loadSchool()
{
    fillList(LoadSchool(currentSearch()));
}

// Repeats the search after a change to a record. Here the value of the search text alone decides:
// 123 leads to the account search, while a name or an empty box leads to the ordinary one.
void TeacherWindow::refreshList()
{
    if (Val(txtSearch_->text()) != 0)
        fillList(LoadSchoolBy(txtSearch_->text(), 0, classOption()));
    else
        loadSchool();
}

// The common end of the searches. The rows are already loaded and are moved into the model, then
// the count and the export entry are set from what the model holds.
void TeacherWindow::fillList(QList<StaffListRow> rows)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    model_->setRows(std::move(rows));
    // Forgets the person chosen for a profile; createProfile() sets it anew.
    ctx().profileTID = 0;
    QApplication::restoreOverrideCursor();
    lblCount_->setText(countText(model_->rowCount()));
    mnuExport_->setEnabled(model_->rowCount() > 0);
}

void TeacherWindow::showSummary(int sid, int tid)
{
    // Read once, so the figures and the class caption belong to the same choice.
    const ClassOption option = classOption();
    const PaySummary p = LoadSalaryInfo(sid, tid, option);
    lblSD_->setText(QString::number(p.sanctionedCount));
    lblSalary_->setText(FormatMoney(p.sanctionedAmount));
    lblRD_->setText(QString::number(p.reliefCount));
    lblRahat_->setText(FormatMoney(p.reliefAmount));
    lblRemotecount_->setText(QString::number(p.remoteCount));
    lblRemoteTotal_->setText(FormatMoney(p.remoteAmount));
    lblTotal_->setText(QString::number(p.totalCount));
    lblSTotal_->setText(FormatMoney(p.totalAmount));
    lblScale_->setText(FormatMoney(p.scale));
    lblGrade_->setText(FormatMoney(p.grade));
    lblPF_->setText(FormatMoney(p.pf));
    lblIns_->setText(FormatMoney(p.ins));
    lblHMValue_->setText(FormatMoney(p.hmValue));
    lblAllow_->setText(FormatMoney(p.allowance));
    lblRemote_->setText(FormatMoney(p.remote));
    lblMonthly_->setText(FormatMoney(p.monthly));
    lblQuarterly_->setText(FormatMoney(p.quarterly));
    lblCAT_->setText(summaryClassCaption(option));
}

void TeacherWindow::setSummaryVisible(bool on)
{
    frmSalary_->setVisible(on);
}

// Visible and enabled change together, as buildMoreInfo() starts with both off.
void TeacherWindow::setMoreInfoVisible(bool on)
{
    frmMore_->setVisible(on);
    frmMore_->setEnabled(on);
}

void TeacherWindow::createProfile()
{
    // The person is passed to the profile window through ctx(), so this must be set before the
    // action runs. With nobody picked it becomes 0 and the message follows.
    ctx().profileTID = currentTID_;
    if (currentTID_ == 0) {
        prompter().critical(MsgSelectTeacherRecord);
        return;
    }
    run([&] { runAction(ServiceEventAction, parentWidget()); });
}

void TeacherWindow::exportList()
{
    run([&] { CopyListToExcel(ListData::fromView(listView_)); });
}

void TeacherWindow::toggleTeacherChecked()
{
    // The caption says what the click will do, so MnuCheck means the person is not yet checked and
    // is to become so.
    run([&] { setTeacherChecked(currentTID_, mnuchecked_->text() == MnuCheck); });
}

void TeacherWindow::openTeacherReports()
{
    run([&] { runAction(StaffReportsAction, parentWidget()); });
}

// From here on searches count as advanced, until cmdCancel_ is pressed.
void TeacherWindow::showAdvanced()
{
    advancedMode_ = true;
    frame2_->adjustSize();
    frame2_->show();
    frame2_->raise();
    // Must follow show(), since placeFloating() passes over a hidden frame.
    placeFloating();
    txtSource_->setFocus();
}

void TeacherWindow::loadLevelList()
{
    {
        // Every post of the class, ticked.
        const QSignalBlocker block(lstLevel_);
        lstLevel_->clear();
        for (const QString &item : LoadLevelList(txtLevel1_->currentText())) {
            auto *it = new QListWidgetItem(item, lstLevel_);
            it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
            it->setCheckState(Qt::Checked);
        }
    }
    levelListChanged();
}

// Brings levelKeys_ in line with the ticks. currentSearch() reads that member and not the list, so
// a change made while signals are blocked needs this call afterwards.
void TeacherWindow::levelListChanged()
{
    QStringList ticked;
    for (int i = 0; i < lstLevel_->count(); ++i)
        if (lstLevel_->item(i)->checkState() == Qt::Checked)
            ticked << lstLevel_->item(i)->text();
    levelKeys_ = levelKeysOf(ticked);
}

// Enter in the office box starts a fresh search by office: it drops the name search and the
// account switch, then takes the name selected in the list.
void TeacherWindow::officeBoxEnter()
{
    txtSearch_->clear();
    if (chSearch_->isChecked()) {
        // click() runs the handler in wireRegister(), which also unticks mnuByAC_; setChecked()
        // would not. That handler moves the focus to txtSearch_ as well.
        chSearch_->click();
    }
    txtSchoolS_->setText(GetListText(lstSchoolS_));
    // Must come before loadSchool(), because currentSearch() reads the key from this label.
    lblSIDS_->setText(officeKeyText(txtSchoolS_->text()));
    loadSchool();
    lstSchoolS_->hide();
}

// The key follows the box's text even when it was emptied, so an old office does not linger in the
// next search. A search starts only when a name is there.
void TeacherWindow::officeBoxLeave()
{
    lblSIDS_->setText(officeKeyText(txtSchoolS_->text()));
    if (!txtSchoolS_->text().isEmpty())
        loadSchool();
}

void TeacherWindow::sourceBoxEnter()
{
    // With the list open, Enter takes the selected name and stays in the box with its text
    // selected, so typing replaces it. With the list closed, Enter moves on, so a second press
    // goes to the next field.
    if (lstSource_->isVisible()) {
        txtSource_->setText(GetListText(lstSource_));
        lstSource_->hide();
        txtSource_->selectAll();
    } else {
        focusNext(txtSource_);
    }
}

void TeacherWindow::sourceBoxLeave()
{
    // AllItem and a name that is not found both end as an empty key.
    const QVariant rid = txtSource_->text() == AllItem
                             ? QVariant()
                             : getFieldByText(fld::RCentre::RID, txtSource_->text(), fld::RCentre::Name);
    lblRID_->setText(rid.isNull() ? QString() : rid.toString());
}

// Handles what the watched widgets have no signal for. A double-click on the photo and Enter in
// the search box are used up here; the other events go on to their widget.
bool TeacherWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == image4_ && event->type() == QEvent::MouseButtonDblClick) {
        photoDoubleClicked();
        return true;
    }
    if (watched == txtSearch_ && isEnter(event)) {
        search();
        return true;
    }
    // The event is not consumed: the list is placed and then shown as usual.
    if (watched == lstSchoolS_ && event->type() == QEvent::Show)
        placeFloating();
    return QWidget::eventFilter(watched, event);
}

// The floating parts are outside the layouts, so they have to follow each change of size here.
void TeacherWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeFloating();
}

void TeacherWindow::placeFloating()
{
    // Errors while laying out are ignored; nothing here can fail.
    if (lstSchoolS_->isVisible()) {
        const QPoint at = txtSchoolS_->mapTo(this, QPoint(0, 0));
        const int height = 160;
        // The list ends where its box begins. With the box at 500 its top is 340; with the box at
        // 100 the sum gives -60, and the top is held at 0.
        lstSchoolS_->setGeometry(at.x(), std::max(0, at.y() - height), txtSchoolS_->width(), height);
        lstSchoolS_->raise();
    }
    if (frame2_->isVisible()) {
        const QSize size = frame2_->sizeHint();
        // The frame hangs from the window's lower right corner at fixed distances, so its place
        // depends on its own size. In a low window its top is held at 0.
        frame2_->setGeometry(width() - twipsToPixels(470) - size.width(),
                             std::max(0, height() - twipsToPixels(900) - size.height()), size.width(),
                             size.height());
        frame2_->raise();
    }
}

QWidget *openTeacher(QWidget *parent)
{
    // One staff window: a second call brings it forward.
    static QPointer<TeacherWindow> open;
    if (open) {
        // Inside the shell the window sits in an MDI sub-window, which has to be activated through
        // its area. Standing alone, it is raised like any other window.
        if (auto *sub = qobject_cast<QMdiSubWindow *>(open->parentWidget())) {
            if (QMdiArea *area = sub->mdiArea())
                area->setActiveSubWindow(sub);
        } else {
            open->raise();
            open->activateWindow();
        }
        return open;
    }
    open = new TeacherWindow(nullptr);
    showMaximisedChild(open, parent);
    // Loaded once, after the window is on the screen. A later call that only brings the window
    // forward does not refill the lists or disturb a record being edited.
    open->loadWindow();
    return open;
}

bool TeacherWindow::entering() const
{
    return logic_.buttons.adding() || logic_.buttons.editing();
}

} // namespace hv::staff
