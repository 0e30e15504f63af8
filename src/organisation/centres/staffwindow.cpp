/*
 * Builds the entry window for the staff of the centres on top of CentreEntryWindow and leaves
 * reading and writing to CentreStaffLogic. A clicked list row is read again by its key and fills
 * the fields; on saving, entry() gathers the fields and saveEntry() passes them on with the
 * button's caption. Two hidden labels hold the keys between these steps: tid_ for the staff row,
 * sid_ for the office. The centre fields show the row's own copy until the user leaves the office
 * type-ahead with an office chosen, when loadCentre() overwrites them with that office's centre.
 */
#include "organisation/centres/staffwindow.h"

#include "organisation/centres/centres.h"
#include "organisation/childwindow.h"
#include "organisation/messages.h"

#include "calendar/money.h"
#include "frame/kit/export.h"
#include "frame/kit/inputhelpers.h"
#include "frame/kit/prompts.h"
#include "frame/kit/typeahead.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace hv {

namespace {

// The length limit also cuts text set by the program, so a stored value longer than maxLength
// would be shown shortened and written back shortened by an update.
QLineEdit *textBox(QWidget *parent, const QString &name, int maxLength)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setFont(legacyFont());
    box->setMaxLength(maxLength);
    setupTextBox(box);
    return box;
}

} // namespace

BalBikashWindow::BalBikashWindow(QWidget *parent)
    : CentreEntryWindow(parent)
{
    setObjectName(QStringLiteral("BalBikash"));
    setWindowTitle(QStringLiteral("Bal Bikash"));

    // Qt tabs through widgets in the order they are made unless told otherwise, so the staff
    // fields come before the office and centre fields, and the buttons last.
    name_ = textBox(this, QStringLiteral("TxtName"), 80);
    adate_ = makeDateBox(this, QStringLiteral("TxtAdate"));
    qualification_ = textBox(this, QStringLiteral("TxtQualification"), 30);
    training_ = textBox(this, QStringLiteral("TxtTraining"), 30);
    sex_ = new QComboBox(this);
    sex_->setObjectName(QStringLiteral("TxtSex"));
    sex_->setFont(legacyFont());
    sex_->addItems(sexCodes());
    // Filling an empty combo box selects its first item; -1 undoes that, so a sex nobody chose
    // reaches the save as empty and not as the first code.
    sex_->setCurrentIndex(-1);
    salary_ = new QLineEdit(QStringLiteral("0"), this);
    salary_->setObjectName(QStringLiteral("TxtSalary"));
    salary_->setFont(legacyFont());
    salary_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // No length bound: a salary too long to be an amount is refused by name at the save.
    setupAmountBox(salary_, SalaryBoxName);
    makeHeldBox();

    makeOfficeBox();
    sid_->hide();
    // Text "0" stands for no staff row on show; rowClicked() puts the row's key here and entry()
    // sends it to the save as text.
    tid_ = new QLabel(QStringLiteral("0"), this);
    tid_->setObjectName(QStringLiteral("LblTID"));
    tid_->hide();
    makeCentreFields(CentreFields::ShownOnly);

    makeListControls();
    export_ = makeButton(this, QStringLiteral("&Export"), QStringLiteral("CmdExport"));
    print_ = makeButton(this, QStringLiteral("&Print"), QStringLiteral("CmdPrint"));
    makeEntryButtons();

    auto *staff = new QGridLayout;
    staff->addWidget(legacyLabel(QStringLiteral("lzIfssf] gfd"), this), 0, 0);
    staff->addWidget(name_, 0, 1, 1, 3);
    staff->addWidget(legacyLabel(QStringLiteral("lgo\"lQm ldlt"), this), 1, 0);
    staff->addWidget(adate_, 1, 1);
    staff->addWidget(legacyLabel(QStringLiteral("ln+u"), this), 1, 2);
    staff->addWidget(sex_, 1, 3);
    staff->addWidget(legacyLabel(QStringLiteral("of]Uotf"), this), 2, 0);
    staff->addWidget(qualification_, 2, 1, 1, 3);
    staff->addWidget(legacyLabel(QStringLiteral("tflnd"), this), 3, 0);
    staff->addWidget(training_, 3, 1, 1, 3);
    staff->addWidget(legacyLabel(QStringLiteral("tna"), this), 4, 0);
    staff->addWidget(salary_, 4, 1);
    staff->addWidget(held_, 4, 3);
    staff->setColumnStretch(1, 1);
    staff->setColumnStretch(3, 1);

    auto *centre = new QGridLayout;
    centre->addWidget(legacyLabel(CentreFieldsHeading, this), 0, 0, 1, 4);
    centre->addWidget(legacyLabel(QStringLiteral("afnljsf; s]Gb|"), this), 1, 0);
    centre->addWidget(school_, 1, 1, 1, 3);
    centre->addWidget(legacyLabel(QStringLiteral("uflj;÷gkf"), this), 2, 0);
    centre->addWidget(vdc_, 2, 1);
    centre->addWidget(legacyLabel(QStringLiteral("j*f g+="), this), 2, 2);
    centre->addWidget(ward_, 2, 3);
    centre->addWidget(legacyLabel(QStringLiteral("lsl;d"), this), 3, 0);
    centre->addWidget(type_, 3, 1);
    centre->addWidget(legacyLabel(QStringLiteral(":yfkgf"), this), 3, 2);
    centre->addWidget(estd_, 3, 3);
    centre->addWidget(legacyLabel(QStringLiteral("afn"), this), 4, 0);
    centre->addWidget(male_, 4, 1);
    centre->addWidget(legacyLabel(QStringLiteral("aflnsf"), this), 4, 2);
    centre->addWidget(female_, 4, 3);
    centre->setColumnStretch(1, 1);
    centre->setColumnStretch(3, 1);

    // No photo is kept for these staff: a fixed placeholder.
    auto *photo = new QLabel(QStringLiteral("Photo"), this);
    photo->setObjectName(QStringLiteral("Picture1"));
    photo->setFrameShape(QFrame::Box);
    photo->setAlignment(Qt::AlignCenter);
    photo->setFixedSize(110, 130);

    auto *top = new QHBoxLayout;
    top->addLayout(staff, 1);
    top->addLayout(centre, 1);
    top->addWidget(photo, 0, Qt::AlignTop | Qt::AlignRight);

    // Buttons from the right edge: the save button, Add, Edit, Print, Export.
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(SearchCaption, this));
    bottom->addWidget(search_, 1);
    bottom->addWidget(heldOnly_);
    bottom->addStretch(1);
    bottom->addWidget(export_);
    bottom->addWidget(print_);
    bottom->addWidget(edit_);
    bottom->addWidget(add_);
    bottom->addWidget(save_);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(list_, 1);
    layout->addLayout(bottom);

    makeTypeAhead(QLatin1Char('C'));
    // Leaving the type-ahead loads the centre of the office whose key is in sid_. A key of 0 loads
    // nothing, and the fields stay as they are.
    typeAhead_->setOnLeave([this] {
        if (const int sid = keyOfLabel(sid_->text()))
            guarded([&] { loadCentre(sid); });
    });
    startEntryMode(name_);
    // Comes after the fields are made, because lockFields() reaches into them.
    lockFields(true);

    // The list is read again, as the held filter is applied by the query in listRows() and not on
    // the rows already shown.
    connect(heldOnly_, &QCheckBox::toggled, this, [this] { guarded([&] { loadList(); }); });
    connect(export_, &QPushButton::clicked, this, [this] { exportList(); });
}

const QList<ListColumn> &BalBikashWindow::listColumns() const
{
    return CentreStaffLogic::columns();
}

// Pairs the key with the column texts, since the key is what rowClicked() later needs to find the
// row again.
QList<QPair<int, QStringList>> BalBikashWindow::listRows(const QString &search, bool heldOnly) const
{
    QList<QPair<int, QStringList>> rows;
    for (const StaffRow &r : CentreStaffLogic::list(search, heldOnly))
        rows << qMakePair(r.tid, r.texts);
    return rows;
}

void BalBikashWindow::rowClicked(QTreeWidgetItem *item)
{
    if (!item || !list_->isEnabled())
        return;
    schoolList_->hide();
    // An item without a stored key gives 0 here and is passed over.
    const int tid = item->data(0, Qt::UserRole).toInt();
    if (tid == 0)
        return;
    // A row that cannot be read leaves the fields as they are, without a message.
    try {
        const std::optional<StaffRecord> s = CentreStaffLogic::record(tid);
        // The row may have been deleted since the list was filled. Edit and the save button are
        // then switched off, so the values still on show from an earlier row cannot be changed or
        // deleted through them.
        edit_->setEnabled(s.has_value());
        save_->setEnabled(s.has_value());
        if (!s)
            return;
        tid_->setText(QString::number(s->tid));
        name_->setText(s->name);
        adate_->setText(s->adate);
        qualification_->setText(s->qualification);
        training_->setText(s->training);
        showChoice(sex_, s->sex);
        salary_->setText(FormatMoney(s->salary));
        held_->setChecked(s->held);
        // A StaffRecord is also a CentreRecord, so this shows the centre values copied into the
        // staff row, which can differ from what the centre itself holds now.
        showCentre(*s);
    } catch (...) {
    }
}

// Changes only the fields on screen; the staff row gets the new copy when it is saved. Errors are
// not caught here, so a caller wraps the call in guarded(), as the type-ahead does.
void BalBikashWindow::loadCentre(int sid)
{
    if (const std::optional<CentreRecord> c = CentreStaffLogic::centreOf(sid))
        showCentre(*c);
}

// Takes the rows from the list on screen, so the export follows the search and held filter last
// loaded.
void BalBikashWindow::exportList()
{
    guarded([&] { CopyListToExcel(ListData::fromView(list_)); });
}

StaffEntry BalBikashWindow::entry() const
{
    StaffEntry e;
    readCentreFields(e);
    e.tidText = tid_->text();
    e.name = name_->text();
    // With an input mask, text() leaves out the mask's blanks while displayText() keeps them.
    e.adate = adate_->displayText();
    e.qualification = qualification_->text();
    e.training = training_->text();
    e.sex = sex_->currentIndex() >= 0 ? sex_->currentText() : QString();
    // Goes out as typed; turning it into an amount, or refusing it, is left to the save.
    e.salary = salary_->text();
    return e;
}

void BalBikashWindow::lockFields(bool locked)
{
    // The centre's own values are never typed here; they stay disabled.
    setLocked({name_, qualification_, training_, sex_, salary_, school_}, locked);
    adate_->setEnabled(!locked);
}

// Export and Print work from the list, so they are switched on and off together with it.
void BalBikashWindow::setListEnabled(bool on)
{
    CentreEntryWindow::setListEnabled(on);
    export_->setEnabled(on);
    print_->setEnabled(on);
}

SaveOutcome BalBikashWindow::saveEntry(const QString &caption)
{
    return logic_.save(entry(), caption);
}

// The window deletes itself on closing, so the returned pointer is good only until then. Loading
// follows the showing and is guarded, so a failed read still leaves an open window.
QWidget *openBalBikash(QWidget *parent)
{
    auto *window = new BalBikashWindow;
    showMaximisedChild(window, parent);
    guarded([&] {
        window->loadLocalBodies();
        window->loadList();
    });
    return window;
}

} // namespace hv
