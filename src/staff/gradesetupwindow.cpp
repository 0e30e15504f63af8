/*
 * Shows a filtered staff list beside the boxes of one person and saves that person's office, date
 * and grade. The filter controls lead to loadTeacher, which refills the list; a click or an arrow
 * key leads to personChosen, which reads the record into the boxes; the button leads to
 * updateClicked, which writes them back. chosen_ carries the staff key from choice to update,
 * office_ holds the office filter as last looked up, and whole_ refuses an update until a record
 * has been read. Database work runs inside guarded, whose result tells whether it went through.
 */
#include "staff/gradesetupwindow.h"

#include "staff/legacy_strings.h"
#include "staff/staffwidgets.h"

#include "calendar/money.h"
#include "frame/kit/export.h"
#include "frame/kit/inputhelpers.h"
#include "frame/kit/prompts.h"
#include "frame/kit/typeahead.h"
#include "frame/kit/windowparts.h"
#include "organisation/childwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace hv::staff {

GradeSetupWindow::GradeSetupWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName(GradeSetupForm);
    setWindowTitle(GradeSetupCaption);
    build();
}

void GradeSetupWindow::build()
{
    setWindowColour(this, QColor(192, 192, 255));

    txtType_ = new QComboBox(this);
    txtType_->setObjectName(QStringLiteral("TxtType"));
    // These texts are also the kind handed to GradeSetup, which compares with "Name" literally, so
    // they cannot be reworded as mere captions.
    txtType_->addItems({QStringLiteral("Name"), QStringLiteral("AcNo")});
    txtType_->setCurrentText(QStringLiteral("AcNo"));
    cbSchool_ = new QComboBox(this);
    cbSchool_->setObjectName(QStringLiteral("CbSchool"));
    cbSchool_->setEditable(true);
    cbSchool_->setFont(legacyFont());
    setupTextBox(cbSchool_->lineEdit());
    chNotSchool_ = new QCheckBox(NoOfficeTick, this);
    chNotSchool_->setObjectName(QStringLiteral("ChNotSchool"));
    chNotSchool_->setFont(legacyFont());
    chNotSchool_->setStyleSheet(QStringLiteral("QCheckBox { color: white; background: rgb(255, 128, 0); }"));
    opAll_ = new QRadioButton(AllOffices, this);
    opPermanent_ = new QRadioButton(StatusPermanent, this);
    opTemporary_ = new QRadioButton(StatusTemporary, this);
    opRelief_ = new QRadioButton(StatusRelief, this);
    // The names go to the buttons by position, so this array and the list in the loop must keep
    // the same order.
    const char *names[] = {"OpAll", "OpPermanent", "OpTemporory", "OptRahat"};
    int i = 0;
    for (QRadioButton *op : {opAll_, opPermanent_, opTemporary_, opRelief_}) {
        op->setObjectName(QString::fromLatin1(names[i++]));
        op->setFont(legacyFont());
    }
    opAll_->setChecked(true);
    lstName_ = new QListWidget(this);
    lstName_->setObjectName(QStringLiteral("LstName"));
    lstName_->setFont(legacyFont());
    lblRecord_ = new QLabel(CountStart, this);
    lblRecord_->setObjectName(QStringLiteral("LblRecord"));
    chSearch_ = new QCheckBox(CapSearch, this);
    chSearch_->setObjectName(QStringLiteral("ChSearch"));
    txtSearch_ = makeEntryBox(this, QStringLiteral("TxtSearch"), 0);
    setupTextBox(txtSearch_);

    txtSchool_ = makeEntryBox(this, QStringLiteral("TxtSchool"), 0);
    lstSchool_ = makeDropList(this, txtSchool_, QStringLiteral("LstSchool"));
    // Holds the key of the office in the box; fields() takes the office to save from here, not
    // from the name shown.
    lblSID_ = makeHiddenLabel(this, QStringLiteral("LblSID"), QString());
    txtLevel_ = makeEntryBox(this, QStringLiteral("TxtLevel"), 0);
    txtLevel_->setReadOnly(true);
    txtDate_ = dateBox(this, QStringLiteral("TxtDate"));
    txtVal_ = amountBox(this, QStringLiteral("TxtVal"), false);
    setupAmountBox(txtVal_, GradeBoxName);
    cmdUpdate_ = makeButton(this, QStringLiteral("Update"), QStringLiteral("CmdUpdate"));

    auto *g = new QGridLayout(this);
    g->addWidget(makeCaption(this, QStringLiteral("lzIFsx?sf] gfd")), 0, 0, 1, 2);
    g->addWidget(txtType_, 1, 0);
    g->addWidget(cbSchool_, 1, 1);
    g->addWidget(chNotSchool_, 2, 0, 1, 2);
    auto *options = new QHBoxLayout;
    for (QRadioButton *op : {opAll_, opPermanent_, opTemporary_, opRelief_})
        options->addWidget(op);
    g->addLayout(options, 3, 0, 1, 2);
    g->addWidget(lstName_, 4, 0, 6, 2);
    g->addWidget(lblRecord_, 10, 0);
    g->addWidget(chSearch_, 11, 0);
    g->addWidget(txtSearch_, 11, 1);
    g->addWidget(makeCaption(this, QStringLiteral("ljBfnosf] gfd")), 0, 2);
    g->addWidget(txtSchool_, 1, 2, 1, 2);
    g->addWidget(makeCaption(this, CapLevel), 2, 2);
    g->addWidget(txtLevel_, 3, 2, 1, 2);
    g->addWidget(makeCaption(this, QStringLiteral("lgo\"lQm ldlt")), 4, 2);
    g->addWidget(txtDate_, 5, 2);
    g->addWidget(makeCaption(this, QStringLiteral("xfn ;Ddsf] u|]*")), 6, 2);
    g->addWidget(txtVal_, 7, 2);
    g->addWidget(cmdUpdate_, 8, 3);
    setFixedSize(twipsToPixels(9600), twipsToPixels(6600));

    auto *office = new TypeAheadBox(txtSchool_, lstSchool_, QLatin1Char('S'));
    office->setIdLabel(lblSID_);
    // Leaving the office box with a name in it puts that name on the clipboard; a blank box leaves
    // the clipboard alone.
    office->setOnLeave([this] {
        if (!txtSchool_->text().trimmed().isEmpty())
            putOnClipboard(txtSchool_->text());
    });
    // clicked comes once for a user's choice, whereas toggled would also report the button going
    // off and reload the list twice.
    for (QRadioButton *op : {opAll_, opPermanent_, opTemporary_, opRelief_})
        connect(op, &QRadioButton::clicked, this, [this] { loadTeacher(); });
    connect(chNotSchool_, &QCheckBox::clicked, this, [this] { loadTeacher(); });
    // Choosing an item is handled here, and text typed without choosing is handled when the focus
    // leaves. Both may run for one choice, which only repeats the same look-up.
    connect(cbSchool_, &QComboBox::activated, this, [this] { officeFilterLeft(); });
    onLeave(cbSchool_, [this] { officeFilterLeft(); }, FocusLoss::NotToPopup);
    // The office filter drops its list down on getting the focus (once the focus has settled).
    onEnter(cbSchool_, [this] {
        // The focus is checked again because it may have moved on before the timer fires. With the
        // combo box as context, the call is dropped if the box is destroyed first.
        QTimer::singleShot(0, cbSchool_, [this] {
            if (cbSchool_->hasFocus())
                cbSchool_->showPopup();
        });
    });
    cbSchool_->installEventFilter(this);
    connect(txtType_, &QComboBox::activated, this, [this] { loadSchool(); });
    // Without the tick, typing does not reload the list, yet filter() still reads this box, so the
    // text takes effect at the next reload from another control.
    connect(txtSearch_, &QLineEdit::textEdited, this, [this] {
        if (chSearch_->isChecked())
            loadTeacher();
    });
    connect(lstName_, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { personChosen(lstName_->row(item)); });
    connect(cmdUpdate_, &QPushButton::clicked, this, [this] { updateClicked(); });
    txtSearch_->installEventFilter(this);

    loadTeacher();
    loadSchool();
}

bool GradeSetupWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the office filter moves to the search box.
    if (watched == cbSchool_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Moving the focus also sets off the leave handler of the office filter, so the list
            // follows the office just typed.
            txtSearch_->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    if (watched == txtSearch_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            // The record is read only when the selection really moved, so a key pressed at the end
            // of the list does not overwrite edits in the boxes.
            const int before = lstName_->currentRow();
            MoveListSelection(key, lstName_);
            if (lstName_->currentRow() != before)
                personChosen(lstName_->currentRow());
            // The key is consumed even when nothing moved, so the search box never acts on it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

GradeSetupFilter GradeSetupWindow::filter() const
{
    GradeSetupFilter f;
    f.prefix = txtSearch_->text();
    // The office comes from the last look-up, not from the text now in the combo box; that text
    // counts once officeFilterLeft has run.
    f.office = office_;
    f.noOffice = chNotSchool_->isChecked();
    // With the button for all chosen the status stays empty, which staffItems takes as no
    // condition.
    if (opPermanent_->isChecked())
        f.status = StatusPermanent;
    else if (opTemporary_->isChecked())
        f.status = StatusTemporary;
    else if (opRelief_->isChecked())
        f.status = StatusRelief;
    return f;
}

void GradeSetupWindow::loadTeacher()
{
    guarded([&] {
        // Clearing comes first, so a failed read leaves an empty list rather than one that no
        // longer fits the filter. chosen_ is not touched: an update still goes to the person
        // chosen last, even if the new list lacks that person.
        lstName_->clear();
        lstName_->addItems(GradeSetup::staffItems(filter()));
        lblRecord_->setText(QString::number(lstName_->count()) + CountSuffix);
    });
}

void GradeSetupWindow::officeFilterLeft()
{
    // If the look-up fails, office_ keeps its former value and the list is reloaded with that.
    guarded([&] { office_ = GradeSetup::officeOf(txtType_->currentText(), cbSchool_->currentText()); });
    loadTeacher();
}

void GradeSetupWindow::loadSchool()
{
    guarded([&] {
        cbSchool_->clear();
        // Filling an emptied combo box makes its first item current, here the one for all offices.
        // This does not emit activated, so office_ stays as it was until the filter is used or
        // left.
        cbSchool_->addItems(GradeSetup::officeItems(txtType_->currentText()));
    });
}

GradeSetupFields GradeSetupWindow::fields() const
{
    GradeSetupFields f;
    f.office = txtSchool_->text();
    f.sid = int(Val(lblSID_->text()));
    f.level = txtLevel_->text();
    // displayText keeps the prompt characters of an input mask, which text() would drop;
    // storedDate needs them to tell an untouched box from a partly filled one.
    f.date = txtDate_->displayText();
    f.grade = txtVal_->text();
    return f;
}

void GradeSetupWindow::personChosen(int row)
{
    // Also covers row -1, which the list reports when nothing is current.
    if (row < 0 || row >= lstName_->count())
        return;
    lstName_->setCurrentRow(row);
    // The key is taken before the record is read, so after a failed read it already names the new
    // person while the boxes may still show the former one.
    chosen_ = GradeSetup::keyOf(lstName_->item(row)->text());
    // Boxes left from someone else are never written over this person: Update
    // refuses until a person's record is read.
    const bool ok = guarded([&] {
        whole_.run([&] {
            GradeSetupFields f;
            // The result can be ignored because a missing row still fills f with defaults: the
            // boxes then show 0.00 and the empty date, not the former person's values.
            GradeSetup::load(chosen_, f);
            txtVal_->setText(f.grade);
            lblSID_->setText(QString::number(f.sid));
            txtSchool_->setText(f.office);
            txtLevel_->setText(f.level);
            txtDate_->setText(f.date);
        });
    });
    if (!ok)
        txtDate_->setText(EmptyDate);
    // Enabled after a failed read too; the check in updateClicked is what holds the update back
    // then.
    cmdUpdate_->setEnabled(true);
    txtDate_->setEnabled(true);
    lstSchool_->hide();
}

void GradeSetupWindow::updateClicked()
{
    bool saved = false;
    const bool ok = guarded([&] {
        // Throws inside guarded when no record was read, so ok turns false and nothing is written.
        whole_.require();
        saved = GradeSetup::update(chosen_, fields());
    });
    if (!ok || !saved) {
        // No error but nothing saved means the grade was refused, so the focus goes back to its
        // box with the entries kept for correction.
        if (ok)
            txtVal_->setFocus(Qt::OtherFocusReason);
        return;
    }
    txtSchool_->clear();
    txtLevel_->clear();
    txtDate_->setText(EmptyDate);
    txtVal_->setText(FormatMoney(0));
    txtSearch_->setFocus();
    // Stays off until personChosen enables it again, so the emptied boxes cannot be saved over the
    // person just updated.
    cmdUpdate_->setEnabled(false);
    lstSchool_->hide();
}

QWidget *openGradeSetup(QWidget *parent)
{
    // A dialog of its own over the frame, not one of its child windows.
    QWidget *owner = parent ? parent->window() : nullptr;
    auto *window = new GradeSetupWindow(owner);
    // Given a parent, a plain QWidget would be drawn inside it; the dialog flag makes it a window
    // of its own. Changing the flags hides a widget, so this comes before show.
    window->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The window deletes itself on closing, so the pointer returned is valid only while it is open
    // and must not be deleted again afterwards.
    window->setAttribute(Qt::WA_DeleteOnClose);
    CentreInFrame(window);
    window->show();
    SetWindowTopMost(window, true);
    return window;
}

} // namespace hv::staff
