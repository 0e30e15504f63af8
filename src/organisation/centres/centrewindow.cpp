#include "organisation/centres/centrewindow.h"

#include "organisation/centres/centres.h"
#include "organisation/centres/centrewidgets.h"
#include "organisation/childwindow.h"
#include "organisation/messages.h"

#include "calendar/dateboxwidget.h"
#include "calendar/money.h"
#include "frame/kit/entrymode.h"
#include "frame/kit/inputhelpers.h"
#include "frame/kit/prompts.h"
#include "frame/kit/typeahead.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace hv {

namespace {

QLineEdit *numberBox(QWidget *parent, const QString &name, int maxLength)
{
    auto *box = new QLineEdit(QStringLiteral("0"), parent);
    box->setObjectName(name);
    box->setMaxLength(maxLength);
    setupNumberBox(box, false);
    return box;
}

QString wholeNumberText(const QString &text)
{
    return QString::number(static_cast<qint64>(Val(text)));
}

} // namespace

BalBikashKendraWindow::BalBikashKendraWindow(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("BalBikashKendra"));
    setWindowTitle(QStringLiteral("Bal Bikash Kendra"));

    auto *menuBar = new QMenuBar(this);
    QMenu *settings = menuBar->addMenu(QStringLiteral("Bal Bikash Kendra Setting"));
    settings->setEnabled(false);

    school_ = new QLineEdit(this);
    school_->setObjectName(QStringLiteral("TxtSchool"));
    school_->setFont(legacyFont());
    school_->setMaxLength(45);
    schoolList_ = new QListWidget(this);
    schoolList_->setObjectName(QStringLiteral("LstSchool"));
    schoolList_->setFont(legacyFont());
    sid_ = new QLabel(QStringLiteral("0"), this);
    sid_->setObjectName(QStringLiteral("LblSID"));

    vdc_ = new QComboBox(this);
    vdc_->setObjectName(QStringLiteral("TxtVDC"));
    vdc_->setFont(legacyFont());
    ward_ = numberBox(this, QStringLiteral("TxtWard"), 2);
    type_ = new QComboBox(this);
    type_->setObjectName(QStringLiteral("TxtType"));
    type_->setFont(legacyFont());
    type_->addItems(centreTypes());
    type_->setCurrentIndex(-1);
    estd_ = new QLineEdit(this);
    estd_->setObjectName(QStringLiteral("TxtESTD"));
    estd_->setFont(legacyFont());
    SetupDateBox(estd_);
    installSelectAllOnFocus(estd_);
    male_ = numberBox(this, QStringLiteral("TxtMale"), 4);
    female_ = numberBox(this, QStringLiteral("TxtFemale"), 4);
    for (QLineEdit *box : {male_, female_})
        rewriteOnLeave(box, wholeNumberText);
    held_ = new QCheckBox(HeldCaption, this);
    held_->setObjectName(QStringLiteral("ChRokka"));
    held_->setFont(legacyFont());

    list_ = makeListView(this);
    int listWidth = 0;
    for (const ListColumn &c : CentreLogic::columns())
        listWidth += twipsToPixels(c.twips);
    list_->setMinimumSize(listWidth + 24, 240);
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("TxtSearch"));
    search_->setFont(legacyFont());
    search_->setMaxLength(45);
    setupTextBox(search_);
    heldOnly_ = new QCheckBox(HeldOnlyCaption, this);
    heldOnly_->setObjectName(QStringLiteral("ChRokkaHo"));

    add_ = new QPushButton(CaptionAdd, this);
    add_->setObjectName(QStringLiteral("cmdNew"));
    edit_ = new QPushButton(CaptionEdit, this);
    edit_->setObjectName(QStringLiteral("CmdEdit"));
    save_ = new QPushButton(CaptionDelete, this);
    save_->setObjectName(QStringLiteral("CmdSave"));
    for (QPushButton *b : {add_, edit_, save_})
        b->setAutoDefault(false);

    auto *heading = legacyLabel(CentreFieldsHeading, this);
    auto *fields = new QGridLayout;
    fields->addWidget(legacyLabel(QStringLiteral("ljBfnosf] gfd"), this), 0, 0);
    fields->addWidget(school_, 0, 1, 1, 3);
    fields->addWidget(sid_, 0, 4);
    fields->addWidget(legacyLabel(QStringLiteral("uflj;÷gkf"), this), 1, 0);
    fields->addWidget(vdc_, 1, 1);
    fields->addWidget(legacyLabel(QStringLiteral("j*f g+="), this), 1, 2);
    fields->addWidget(ward_, 1, 3);
    fields->addWidget(legacyLabel(QStringLiteral("lsl;d"), this), 2, 0);
    fields->addWidget(type_, 2, 1);
    fields->addWidget(legacyLabel(QStringLiteral(":yfkgf"), this), 2, 2);
    fields->addWidget(estd_, 2, 3);
    fields->addWidget(legacyLabel(QStringLiteral("afn"), this), 3, 0);
    fields->addWidget(male_, 3, 1);
    fields->addWidget(legacyLabel(QStringLiteral("aflnsf"), this), 3, 2);
    fields->addWidget(female_, 3, 3);
    fields->addWidget(held_, 3, 4);
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(SearchCaption, this));
    buttons->addWidget(search_, 1);
    buttons->addWidget(heldOnly_);
    buttons->addStretch(1);
    buttons->addWidget(add_);
    buttons->addWidget(edit_);
    buttons->addWidget(save_);

    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(heading);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->addWidget(list_, 1);

    typeAhead_ = new TypeAheadBox(school_, schoolList_, QLatin1Char('S'));
    typeAhead_->setIdLabel(sid_);
    typeAhead_->setFillOnFocus(true);
    dropDownUnder(schoolList_, school_);

    // The fields stay open while browsing; this window locks them itself (LockFld).
    mode_ = new EntryMode(this, add_, edit_, save_, {}, EntryMode::Fields::AlwaysOpen);
    FormKeys::of(this)->onKey(Qt::Key_F3, [] {});
    save_->setText(CaptionDelete);
    mode_->startedAdding = [this] {
        wasAdding_ = true;
        list_->setEnabled(false);
        lockFields(false);
        school_->setFocus();
    };
    mode_->startedEditing = [this] {
        wasAdding_ = false;
        list_->setEnabled(false);
        lockFields(false);
        school_->setFocus();
    };
    mode_->cancelled = [this] {
        save_->setText(CaptionDelete);
        list_->setEnabled(true);
        if (wasAdding_) {
            save_->setEnabled(true);
            lockFields(true);
        } else {
            save_->setEnabled(false);
        }
    };
    mode_->save = [this] { saveClicked(); };

    connect(search_, &QLineEdit::returnPressed, this, [this] { guarded([&] { loadList(); }); });
    connect(list_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { rowClicked(item); });
    connect(list_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (item)
            rowClicked(item);
    });
}

void BalBikashKendraWindow::loadLocalBodies()
{
    fillLocalBodies(vdc_);
}

void BalBikashKendraWindow::loadList()
{
    QList<QPair<int, QStringList>> rows;
    for (const CentreRow &r : CentreLogic::list(search_->text(), heldOnly_->isChecked()))
        rows << qMakePair(r.sid, r.texts);
    fillListView(list_, CentreLogic::columns(), rows);
}

void BalBikashKendraWindow::clickRow(int index)
{
    rowClicked(list_->topLevelItem(index));
}

void BalBikashKendraWindow::rowClicked(QTreeWidgetItem *item)
{
    if (!item || !list_->isEnabled())
        return;
    guarded([&] {
        const int sid = item->data(0, Qt::UserRole).toInt();
        const std::optional<CentreRecord> centre = logic_.rowClicked(sid);
        if (sid != 0) {
            if (centre)
                showRecord(*centre);
            edit_->setEnabled(centre.has_value());
            save_->setText(CaptionDelete);
            save_->setEnabled(centre.has_value());
        }
        schoolList_->hide();
    });
}

void BalBikashKendraWindow::showRecord(const CentreRecord &c)
{
    sid_->setText(QString::number(c.sid));
    school_->setText(c.schoolName);
    showLocalBody(vdc_, c.vdc);
    ward_->setText(c.ward);
    showChoice(type_, c.type);
    estd_->setText(c.estd);
    male_->setText(c.male);
    female_->setText(c.female);
    held_->setChecked(c.held);
}

CentreEntry BalBikashKendraWindow::entry() const
{
    CentreEntry e;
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

void BalBikashKendraWindow::lockFields(bool locked)
{
    setLocked({school_, vdc_, ward_, type_, male_, female_}, locked);
    estd_->setEnabled(!locked);
}

void BalBikashKendraWindow::saveClicked()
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
    list_->setEnabled(true);
    lockFields(caption == CaptionSave);
    loadList();
}

QWidget *openBalBikashKendra(QWidget *parent)
{
    auto *window = new BalBikashKendraWindow;
    showChildWindow(window, parent);
    guarded([&] {
        window->loadLocalBodies();
        window->loadList();
    });
    return window;
}

} // namespace hv
