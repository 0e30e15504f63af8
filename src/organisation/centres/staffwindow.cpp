#include "organisation/centres/staffwindow.h"

#include "organisation/centres/centres.h"
#include "organisation/centres/centrewidgets.h"
#include "organisation/childwindow.h"
#include "organisation/messages.h"

#include "calendar/dateboxwidget.h"
#include "calendar/money.h"
#include "frame/kit/entrymode.h"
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

QLineEdit *textBox(QWidget *parent, const QString &name, int maxLength)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setFont(legacyFont());
    box->setMaxLength(maxLength);
    setupTextBox(box);
    return box;
}

QLineEdit *dateBox(QWidget *parent, const QString &name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setFont(legacyFont());
    SetupDateBox(box);
    installSelectAllOnFocus(box);
    return box;
}

// A centre field: shown, never typed.
template <class W>
W *shownOnly(W *w, const QString &name)
{
    w->setObjectName(name);
    w->setFont(legacyFont());
    w->setEnabled(false);
    return w;
}

QString moneyText(const QString &text)
{
    return FormatMoney(Val(text));
}

} // namespace

BalBikashWindow::BalBikashWindow(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("BalBikash"));
    setWindowTitle(QStringLiteral("Bal Bikash"));

    name_ = textBox(this, QStringLiteral("TxtName"), 80);
    adate_ = dateBox(this, QStringLiteral("TxtAdate"));
    qualification_ = textBox(this, QStringLiteral("TxtQualification"), 30);
    training_ = textBox(this, QStringLiteral("TxtTraining"), 30);
    sex_ = new QComboBox(this);
    sex_->setObjectName(QStringLiteral("TxtSex"));
    sex_->setFont(legacyFont());
    sex_->addItems(sexCodes());
    sex_->setCurrentIndex(-1);
    salary_ = new QLineEdit(QStringLiteral("0"), this);
    salary_->setObjectName(QStringLiteral("TxtSalary"));
    salary_->setFont(legacyFont());
    salary_->setMaxLength(9);
    salary_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setupNumberBox(salary_, true);
    rewriteOnLeave(salary_, moneyText);
    held_ = new QCheckBox(HeldCaption, this);
    held_->setObjectName(QStringLiteral("ChRokka"));
    held_->setFont(legacyFont());

    school_ = new QLineEdit(this);
    school_->setObjectName(QStringLiteral("TxtSchool"));
    school_->setFont(legacyFont());
    school_->setMaxLength(45);
    schoolList_ = new QListWidget(this);
    schoolList_->setObjectName(QStringLiteral("LstSchool"));
    schoolList_->setFont(legacyFont());
    sid_ = new QLabel(QStringLiteral("0"), this);
    sid_->setObjectName(QStringLiteral("LblSID"));
    sid_->hide();
    tid_ = new QLabel(QStringLiteral("0"), this);
    tid_->setObjectName(QStringLiteral("LblTID"));
    tid_->hide();
    vdc_ = shownOnly(new QComboBox(this), QStringLiteral("TxtVDC"));
    ward_ = shownOnly(new QLineEdit(QStringLiteral("0"), this), QStringLiteral("TxtWard"));
    ward_->setMaxLength(2);
    type_ = shownOnly(new QComboBox(this), QStringLiteral("TxtType"));
    type_->addItems(centreTypes());
    type_->setCurrentIndex(-1);
    estd_ = dateBox(this, QStringLiteral("TxtESTD"));
    male_ = shownOnly(new QLineEdit(QStringLiteral("0"), this), QStringLiteral("TxtMale"));
    male_->setMaxLength(4);
    female_ = shownOnly(new QLineEdit(QStringLiteral("0"), this), QStringLiteral("TxtFemale"));
    female_->setMaxLength(4);

    list_ = makeListView(this);
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("TxtSearch"));
    search_->setFont(legacyFont());
    search_->setMaxLength(45);
    setupTextBox(search_);
    heldOnly_ = new QCheckBox(HeldOnlyCaption, this);
    heldOnly_->setObjectName(QStringLiteral("ChRokkaHo"));

    export_ = new QPushButton(QStringLiteral("&Export"), this);
    export_->setObjectName(QStringLiteral("CmdExport"));
    print_ = new QPushButton(QStringLiteral("&Print"), this);
    print_->setObjectName(QStringLiteral("CmdPrint"));
    add_ = new QPushButton(CaptionAdd, this);
    add_->setObjectName(QStringLiteral("cmdNew"));
    edit_ = new QPushButton(CaptionEdit, this);
    edit_->setObjectName(QStringLiteral("CmdEdit"));
    save_ = new QPushButton(CaptionDelete, this);
    save_->setObjectName(QStringLiteral("CmdSave"));
    for (QPushButton *b : {export_, print_, add_, edit_, save_})
        b->setAutoDefault(false);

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

    typeAhead_ = new TypeAheadBox(school_, schoolList_, QLatin1Char('C'));
    typeAhead_->setIdLabel(sid_);
    typeAhead_->setFillOnFocus(true);
    typeAhead_->setOnLeave([this] {
        if (const int sid = keyOfLabel(sid_->text()))
            guarded([&] { loadCentre(sid); });
    });
    dropDownUnder(schoolList_, school_);

    mode_ = new EntryMode(this, add_, edit_, save_, {}, EntryMode::Fields::AlwaysOpen);
    FormKeys::of(this)->onKey(Qt::Key_F3, [] {});
    save_->setText(CaptionDelete);
    lockFields(true);
    mode_->startedAdding = [this] {
        wasAdding_ = true;
        setListEnabled(false);
        lockFields(false);
        name_->setFocus();
    };
    mode_->startedEditing = [this] {
        wasAdding_ = false;
        setListEnabled(false);
        lockFields(false);
        name_->setFocus();
    };
    mode_->cancelled = [this] {
        save_->setText(CaptionDelete);
        setListEnabled(true);
        if (wasAdding_) {
            save_->setEnabled(true);
            lockFields(true);
        } else {
            save_->setEnabled(false);
        }
    };
    mode_->save = [this] { saveClicked(); };

    connect(search_, &QLineEdit::returnPressed, this, [this] { guarded([&] { loadList(); }); });
    connect(heldOnly_, &QCheckBox::toggled, this, [this] { guarded([&] { loadList(); }); });
    connect(export_, &QPushButton::clicked, this, [this] { exportList(); });
    connect(list_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { rowClicked(item); });
    connect(list_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (item)
            rowClicked(item);
    });
}

void BalBikashWindow::loadLocalBodies()
{
    fillLocalBodies(vdc_);
}

void BalBikashWindow::loadList()
{
    QList<QPair<int, QStringList>> rows;
    for (const StaffRow &r : CentreStaffLogic::list(search_->text(), heldOnly_->isChecked()))
        rows << qMakePair(r.tid, r.texts);
    fillListView(list_, CentreStaffLogic::columns(), rows);
}

void BalBikashWindow::clickRow(int index)
{
    rowClicked(list_->topLevelItem(index));
}

void BalBikashWindow::rowClicked(QTreeWidgetItem *item)
{
    if (!item || !list_->isEnabled())
        return;
    schoolList_->hide();
    const int tid = item->data(0, Qt::UserRole).toInt();
    if (tid == 0)
        return;
    // A row that cannot be read leaves the fields as they are, without a message.
    try {
        const std::optional<StaffRecord> s = CentreStaffLogic::record(tid);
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
        CentreRecord c;
        c.sid = s->sid;
        c.schoolName = s->schoolName;
        c.vdc = s->vdc;
        c.ward = s->ward;
        c.type = s->type;
        c.estd = s->estd;
        c.male = s->male;
        c.female = s->female;
        showCentre(c);
    } catch (...) {
    }
}

void BalBikashWindow::loadCentre(int sid)
{
    if (const std::optional<CentreRecord> c = CentreStaffLogic::centreOf(sid))
        showCentre(*c);
}

void BalBikashWindow::showCentre(const CentreRecord &c)
{
    sid_->setText(QString::number(c.sid));
    school_->setText(c.schoolName);
    showLocalBody(vdc_, c.vdc);
    ward_->setText(c.ward);
    showChoice(type_, c.type);
    estd_->setText(c.estd);
    male_->setText(c.male);
    female_->setText(c.female);
}

void BalBikashWindow::exportList()
{
    guarded([&] { CopyListToExcel(ListData::fromView(list_)); });
}

StaffEntry BalBikashWindow::entry() const
{
    StaffEntry e;
    e.tidText = tid_->text();
    e.name = name_->text();
    e.adate = adate_->displayText();
    e.qualification = qualification_->text();
    e.training = training_->text();
    e.sex = sex_->currentIndex() >= 0 ? sex_->currentText() : QString();
    e.salary = salary_->text();
    e.sidText = sid_->text();
    e.vdc = chosenLocalBody(vdc_);
    e.ward = ward_->text();
    e.type = type_->currentIndex() >= 0 ? type_->currentText() : QString();
    e.estd = estd_->displayText();
    e.male = male_->text();
    e.female = female_->text();
    e.held = held_->isChecked();
    return e;
}

void BalBikashWindow::lockFields(bool locked)
{
    // The centre's own values are never typed here; they stay disabled.
    setLocked({name_, qualification_, training_, sex_, salary_, school_}, locked);
    adate_->setEnabled(!locked);
}

void BalBikashWindow::setListEnabled(bool on)
{
    list_->setEnabled(on);
    export_->setEnabled(on);
    print_->setEnabled(on);
}

void BalBikashWindow::saveClicked()
{
    const QString caption = mode_->saveCaption();
    const SaveOutcome outcome = logic_.save(entry(), caption);
    if (!outcome.done) {
        focusEntry(this, outcome.focus);
        return;
    }
    if (caption == CaptionDelete) {
        save_->setEnabled(false);
        loadList();
        return;
    }
    mode_->saved();
    save_->setText(CaptionDelete);
    save_->setEnabled(false);
    edit_->setEnabled(false);
    setListEnabled(true);
    lockFields(caption == CaptionSave);
    loadList();
}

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
