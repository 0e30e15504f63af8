/*
 * Lets the user find a staff member by office and name and correct the first appointment date,
 * staff code and qualification held for that person. An office is set by account number or by
 * name, which leads to loadStaff; this fills the list and passes its first row to personChosen,
 * which shows that person in the boxes. Saving hands the boxes back to logic_ as one
 * AppointmentForm. The window keeps no record itself: the chosen office and person are held by
 * logic_, so an office and then a person must be chosen before a save.
 */
#include "staff/apupdatewindow.h"

#include "staff/staffwidgets.h"

#include "calendar/money.h"
#include "frame/kit/inputhelpers.h"
#include "frame/kit/prompts.h"
#include "frame/kit/typeahead.h"
#include "frame/kit/windowparts.h"
#include "organisation/childwindow.h"
#include "payrules/payrules.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>

namespace hv::staff {

AppointmentWindow::AppointmentWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName(ApUpdateForm);
    setWindowTitle(ApUpdateCaption);
    build();
}

void AppointmentWindow::build()
{
    auto *menuBar = new QMenuBar(this);
    menuBar->addMenu(QStringLiteral("Data"))->setObjectName(QStringLiteral("MnuData"));

    auto *acNo = new QCheckBox(QStringLiteral("AcNo"), this);
    acNo->setEnabled(false);
    txtSearch_ = new QLineEdit(this);
    txtSearch_->setObjectName(QStringLiteral("TxtSearch"));
    txtSchoolS_ = makeEntryBox(this, QStringLiteral("TxtSchoolS"), 130);
    // Stays out of the grid below; the type-ahead works it together with its box.
    lstSchoolS_ = makeDropList(this, txtSchoolS_, QStringLiteral("LstSchoolS"));
    list1_ = new QListWidget(this);
    list1_->setObjectName(QStringLiteral("List1"));
    list1_->setFont(legacyFont());
    txtTeacher_ = makeEntryBox(this, QStringLiteral("TxtTeacher"), 45);
    txtApDate_ = dateBox(this, QStringLiteral("TxtApDate"));
    txtTcode_ = new QLineEdit(this);
    txtTcode_->setObjectName(QStringLiteral("TxtTcode"));
    txtTcode_->setMaxLength(45);
    txtQuali_ = makeEntryBox(this, QStringLiteral("TxtQuali"), 30);
    txtLevel_ = makeEntryBox(this, QStringLiteral("TxtLevel"), 60);
    txtLevel_->setEnabled(false);
    cmdUpdate_ = makeButton(this, QStringLiteral("&Save"), QStringLiteral("CmdUpdate"));

    setupTextBox(txtSearch_);
    setupTextBox(txtTeacher_);
    setupTextBox(txtQuali_);
    setupNumberBox(txtTcode_, false);

    auto *g = new QGridLayout(this);
    g->setMenuBar(menuBar);
    g->addWidget(acNo, 0, 0);
    g->addWidget(txtSearch_, 0, 1);
    g->addWidget(txtSchoolS_, 1, 0, 1, 2);
    g->addWidget(list1_, 2, 0, 1, 2);
    g->addWidget(makeCaption(this, CapStaffName), 3, 0);
    g->addWidget(txtTeacher_, 3, 1);
    g->addWidget(makeCaption(this, CapFirstAppointment), 4, 0);
    g->addWidget(txtApDate_, 4, 1);
    g->addWidget(makeCaption(this, CapStaffCode), 5, 0);
    g->addWidget(txtTcode_, 5, 1);
    g->addWidget(makeCaption(this, CapQuali), 6, 0);
    g->addWidget(txtQuali_, 6, 1);
    g->addWidget(makeCaption(this, CapPostLevel), 7, 0);
    g->addWidget(txtLevel_, 7, 1);
    g->addWidget(cmdUpdate_, 8, 1, Qt::AlignRight);
    // A twip is 1/1440 inch, so at 96 dpi this comes to 523 by 418 pixels.
    setFixedSize(twipsToPixels(7845), twipsToPixels(6270));

    FormKeys::of(this);
    auto *office = new TypeAheadBox(txtSchoolS_, lstSchoolS_, QLatin1Char('S'));
    office->setFillOnFocus(true);
    office->setOnLeave([this] { officeNameLeft(); });
    // Qt calls the filter installed last first, so for the office box this window sees a key
    // before any filter set on the box earlier.
    txtSearch_->installEventFilter(this);
    txtSchoolS_->installEventFilter(this);
    txtTeacher_->installEventFilter(this);
    // textEdited fires on typing only, not on setText, so the list narrows with each keystroke of
    // the user.
    connect(txtTeacher_, &QLineEdit::textEdited, this, [this] { loadStaff(); });
    connect(list1_, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { personChosen(list1_->row(item)); });
    connect(cmdUpdate_, &QPushButton::clicked, this, [this] { saveClicked(); });
    onLeave(txtTcode_, [this] { txtTcode_->setText(AppointmentLogic::codeOnLeave(txtTcode_->text())); },
            FocusLoss::Any);
}

bool AppointmentWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (watched == txtSearch_ && enter) {
            accountEntered();
            // Queued, so that the focus moves only once the key press has been dealt with.
            QMetaObject::invokeMethod(this, [this] { txtTeacher_->setFocus(); }, Qt::QueuedConnection);
            return true;
        }
        if (watched == txtSchoolS_ && enter) {
            // The type-ahead takes the name; leaving the box then lists the office's staff.
            txtSearch_->clear();
            // The key is not consumed here: it falls through to the base class, which lets it go
            // on to the box, and the queued focus change follows afterwards.
            QMetaObject::invokeMethod(this, [this] { txtTeacher_->setFocus(); }, Qt::QueuedConnection);
        }
        if (watched == txtTeacher_ && (key == Qt::Key_Up || key == Qt::Key_Down)) {
            const int before = list1_->currentRow();
            MoveListSelection(key, list1_);
            // Moving the selection from code emits no itemClicked, so the person is chosen by
            // hand. If the row did not change, choosing again would overwrite corrections already
            // typed into the boxes.
            if (list1_->currentRow() != before)
                personChosen(list1_->currentRow());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

AppointmentForm AppointmentWindow::form() const
{
    return {txtApDate_->displayText(), txtLevel_->text(), txtTcode_->text(), txtQuali_->text()};
}

void AppointmentWindow::showForm(const AppointmentForm &f)
{
    txtApDate_->setText(f.apDate);
    txtLevel_->setText(f.level);
    txtTcode_->setText(f.tCode);
    txtQuali_->setText(f.quali);
}

void AppointmentWindow::accountEntered()
{
    guarded([&] {
        logic_.chooseOffice(AppointmentLogic::officeOfAccount(Val(txtSearch_->text())));
        loadStaff();
    });
}

void AppointmentWindow::officeNameLeft()
{
    guarded([&] {
        // An office number of 0 is still passed to logic_, but the list is not read again for it.
        const int sid = AppointmentLogic::officeOfName(txtSchoolS_->text());
        logic_.chooseOffice(sid);
        if (sid != 0)
            loadStaff();
    });
}

void AppointmentWindow::loadStaff()
{
    guarded([&] {
        list1_->clear();
        list1_->addItems(logic_.staffItems(txtTeacher_->text()));
    });
    // Stands outside the guarded block because personChosen has its own; an empty list chooses
    // nobody.
    if (list1_->count() > 0)
        personChosen(0);
}

void AppointmentWindow::personChosen(int row)
{
    if (row < 0 || row >= list1_->count())
        return;
    list1_->setCurrentRow(row);
    guarded([&] {
        // The form goes in as the boxes stand, so a field that choose leaves alone is shown
        // unchanged. The person's key is taken from the front of the list item's text, which
        // staffItems must therefore supply.
        AppointmentForm f = form();
        logic_.choose(payrules::leadingKey(list1_->item(row)->text()), f);
        showForm(f);
    });
    // Asked again after every choice, because logic_ decides whether saving is allowed and sends
    // no signal when that changes.
    cmdUpdate_->setEnabled(logic_.saveEnabled());
}

void AppointmentWindow::saveClicked()
{
    guarded([&] { logic_.save(form()); });
    cmdUpdate_->setEnabled(logic_.saveEnabled());
    txtTeacher_->setFocus();
}

QWidget *openAppointmentUpdate(QWidget *parent)
{
    auto *window = new AppointmentWindow(nullptr);
    showChildWindow(window, parent);
    return window;
}

} // namespace hv::staff
