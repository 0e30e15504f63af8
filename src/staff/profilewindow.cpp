/*
 * Shows the boxes, buttons and event list of the service-event window and passes what the user
 * does on to ProfileLogic. Nearly every action goes through withForm(): the boxes are read into an
 * EventForm, the logic changes it, and the boxes and controls are set again from the result. The
 * event list is not part of that form, so actions that change the events also call fillList(). The
 * frames for the different actions lie over the list outside the layout and are shown and placed
 * by refresh(). openProfile() creates the window or reuses an open one.
 */
#include "staff/profilewindow.h"

#include "staff/staffwidgets.h"

#include "calendar/dateboxwidget.h"
#include "frame/context.h"
#include "frame/kit/export.h"
#include "frame/kit/inputhelpers.h"
#include "frame/kit/prompts.h"
#include "frame/kit/typeahead.h"
#include "frame/kit/windowparts.h"
#include "layouts/printing.h"
#include "layouts/staffevents.h"
#include "organisation/childwindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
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
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace hv::staff {

namespace {

// Frames stand 2400 twips below the window's top.
constexpr int FrameTop = 2400;

// The background is filled because the frame lies over the event list, which would otherwise show
// through. It starts hidden, and refresh() shows it when its action is being entered.
QGroupBox *frame(QWidget *parent, const QString &name, const QString &title)
{
    auto *f = new QGroupBox(title, parent);
    f->setObjectName(name);
    f->setFont(legacyFont());
    f->setAutoFillBackground(true);
    f->hide();
    return f;
}

QCheckBox *tick(QWidget *parent, const QString &name, const QString &caption)
{
    auto *c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    c->setFont(legacyFont());
    return c;
}

} // namespace

// The order matters: wire() connects widgets that both build steps create, and refresh() sets the
// state of all of them.
ProfileWindow::ProfileWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName(ProfileForm);
    setWindowTitle(ProfileCaption);
    build();
    buildFrames();
    wire();
    refresh();
}

void ProfileWindow::build()
{
    auto *menuBar = new QMenuBar(this);
    // This menu serves twice: in the menu bar, and as the context menu of the event list in
    // wire().
    dataMenu_ = menuBar->addMenu(QStringLiteral("Data"));
    dataMenu_->setObjectName(QStringLiteral("MnuData"));
    dataMenu_->addAction(QStringLiteral("Print Profile"))->setObjectName(QStringLiteral("MnuPrint"));
    dataMenu_->addAction(QStringLiteral("Export to Ms Excel"))->setObjectName(QStringLiteral("MnuExport"));
    dataMenu_->addSeparator();
    mnuDelete_ = dataMenu_->addAction(QStringLiteral("Delete Record"));
    mnuDelete_->setObjectName(QStringLiteral("MnuDelete"));

    txtNameS_ = makeEntryBox(this, QStringLiteral("TxtnameS"), 60);
    lstName_ = makeDropList(this, txtNameS_, QStringLiteral("LstName"));
    txtSchool_ = makeEntryBox(this, QStringLiteral("TxtSchool"), 130);
    // Shows the office of the name highlighted in the search list, so it cannot be typed in.
    txtSchool_->setReadOnly(true);
    txtName_ = makeEntryBox(this, QStringLiteral("Txtname"), 60);
    txtName_->setReadOnly(true);
    txtDate_ = dateBox(this, QStringLiteral("TxtDate"));
    txtAction_ = listBox(this, QStringLiteral("TxtAction"), ActionCodes, true);
    txtAction_->setEditText(ActionTransfer);
    txtRemarks_ = makeEntryBox(this, QStringLiteral("TxtRemarks"), 199);

    cmdAdd_ = makeButton(this, QStringLiteral("&Add"), QStringLiteral("CmdAdd"));
    cmdEdit_ = makeButton(this, QStringLiteral("&Edit"), QStringLiteral("CmdEdit"));
    cmdSave_ = makeButton(this, QStringLiteral("Save"), QStringLiteral("CmdSave"));
    cmdPrint_ = makeButton(this, QStringLiteral("&Preview"), QStringLiteral("CmdPrint"));
    cmdExport_ = makeButton(this, QStringLiteral("&Export"), QStringLiteral("CmdExport"));

    list_ = makeReportList(this, QStringLiteral("ListView1"));
    // Descriptions can take several lines. With uniform heights Qt would give all rows the height
    // of the first one.
    list_->setUniformRowHeights(false);
    // Without this policy the list does not emit customContextMenuRequested, which wire() uses to
    // open the menu.
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    setListColumns(list_, ProfileLogic::listColumns());

    auto *top = new QGridLayout;
    top->addWidget(makeCaption(this, CapStaffName), 0, 0);
    top->addWidget(txtNameS_, 0, 1);
    top->addWidget(txtSchool_, 0, 2, 1, 3);
    // The name, date, action and remarks boxes were created as children of the window. Adding them
    // to this group's layout makes them children of the group.
    auto *frame1 = new QGroupBox(this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto *f1 = new QGridLayout(frame1);
    txtDate_->setFixedWidth(twipsToPixels(1700));
    txtAction_->setMinimumWidth(twipsToPixels(2000));
    f1->addWidget(txtName_, 0, 0, 1, 2);
    f1->addWidget(makeCaption(frame1, CapDateColon), 0, 2);
    f1->addWidget(txtDate_, 0, 3);
    f1->addWidget(txtAction_, 0, 4);
    f1->addWidget(makeCaption(frame1, CapRemarksColon), 1, 0);
    f1->addWidget(txtRemarks_, 1, 1, 1, 4);
    top->addWidget(frame1, 1, 0, 1, 5);
    f1->setColumnStretch(1, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *b : {cmdAdd_, cmdEdit_, cmdSave_, cmdPrint_, cmdExport_})
        buttons->addWidget(b);

    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(top);
    layout->addLayout(buttons);
    // Only the list has a stretch factor, so it takes the spare height when the window grows.
    layout->addWidget(list_, 1);
}

// Builds the five frames, one for each EventFrame except None. Each has its own OK button, but all
// lead to okClicked(), because the logic knows which frame is open. The frames are not added to
// the window's layout, so placeFrames() has to size and position them.
void ProfileWindow::buildFrames()
{
    // Transfer.
    frmSaruwa_ = frame(this, QStringLiteral("FrmSaruwa"), ActionTransfer);
    txtSchool1_ = makeEntryBox(frmSaruwa_, QStringLiteral("TxtSchool1"), 130);
    // The office before the transfer comes from the staff record or the stored event, so it is
    // shown but cannot be changed.
    txtSchool1_->setEnabled(false);
    txtSchool2_ = makeEntryBox(frmSaruwa_, QStringLiteral("TxtSchool2"), 130);
    // The two office lists are given the window as parent and not the frame, since a child of the
    // frame would be cut off at its edge.
    lstSchool1_ = makeDropList(this, txtSchool1_, QStringLiteral("LstSchool1"));
    lstSchool2_ = makeDropList(this, txtSchool2_, QStringLiteral("LstSchool2"));
    // The hidden labels carry the office numbers between form() and showForm(). The logic tests
    // and stores these numbers, not the names in the boxes.
    lblSID1_ = makeHiddenLabel(frmSaruwa_, QStringLiteral("LblSID1"));
    lblSID2_ = makeHiddenLabel(frmSaruwa_, QStringLiteral("LblSID2"));
    auto *ok = makeButton(frmSaruwa_, QStringLiteral("OK"), QStringLiteral("CmdOK"));
    // In Qt a child takes over its parent's font, so the button is given the application's font
    // instead of the frame's legacyFont().
    ok->setFont(QApplication::font());
    auto *g = new QGridLayout(frmSaruwa_);
    g->addWidget(makeCaption(frmSaruwa_, CapSchoolBefore), 0, 0);
    g->addWidget(txtSchool1_, 0, 1);
    g->addWidget(makeCaption(frmSaruwa_, CapSchoolAfter), 1, 0);
    g->addWidget(txtSchool2_, 1, 1);
    g->addWidget(ok, 2, 1, Qt::AlignRight);
    txtSchool2_->setMinimumWidth(twipsToPixels(5000));
    connect(ok, &QPushButton::clicked, this, [this] { okClicked(); });

    // Promotion.
    frmBaduwa_ = frame(this, QStringLiteral("FrmBaduwa"), ActionPromotion);
    // Both post boxes are created empty. showForm() fills them once the logic has loaded the
    // levels.
    txtPreLevel_ = listBox(frmBaduwa_, QStringLiteral("TxtPreLevel"), {}, false);
    txtPreLevel_->setEnabled(false);
    txtLevel_ = listBox(frmBaduwa_, QStringLiteral("TxtLevel"), {}, false);
    txtPSalary_ = amountBox(frmBaduwa_, QStringLiteral("TxtPSalary"), true);
    txtPGrade_ = amountBox(frmBaduwa_, QStringLiteral("TxtPGrade"), true);
    txtPTotal_ = amountBox(frmBaduwa_, QStringLiteral("TxtPTotal"), true);
    txtSalary_ = amountBox(frmBaduwa_, QStringLiteral("TxtSalary"), true);
    // The grade after promotion is the only amount created with false here, and the only one
    // wire() sets up as an amount box.
    txtGrade_ = amountBox(frmBaduwa_, QStringLiteral("TxtGrade"), false);
    txtTotal_ = amountBox(frmBaduwa_, QStringLiteral("TxtTotal"), true);
    txtAdate1_ = dateBox(frmBaduwa_, QStringLiteral("TxtAdate1"));
    auto *ok1 = makeButton(frmBaduwa_, QStringLiteral("OK"), QStringLiteral("CmdOK1"));
    ok1->setFont(QApplication::font());
    g = new QGridLayout(frmBaduwa_);
    g->addWidget(txtPreLevel_, 0, 0, 1, 2);
    g->addWidget(txtLevel_, 0, 2, 1, 2);
    g->addWidget(makeCaption(frmBaduwa_, CapPayBefore), 1, 0, 1, 4);
    g->addWidget(txtPSalary_, 2, 0);
    g->addWidget(txtPGrade_, 2, 1);
    g->addWidget(txtPTotal_, 2, 2);
    g->addWidget(makeCaption(frmBaduwa_, CapPayAfter), 3, 0, 1, 4);
    g->addWidget(txtSalary_, 4, 0);
    g->addWidget(txtGrade_, 4, 1);
    g->addWidget(txtTotal_, 4, 2);
    g->addWidget(makeCaption(frmBaduwa_, CapDateColon), 5, 0);
    g->addWidget(txtAdate1_, 5, 1);
    g->addWidget(ok1, 5, 3, Qt::AlignRight);
    connect(ok1, &QPushButton::clicked, this, [this] { okClicked(); });

    // Service change.
    frmService_ = frame(this, QStringLiteral("FrmService"), ActionServiceChange);
    // The promotion checks need both status texts too, although these boxes stand in the
    // service-change frame. For a promotion they hold what the staff record or the stored event
    // gave.
    txtStatus1_ = listBox(frmService_, QStringLiteral("TxtStatus1"), StatusCodes, false);
    txtStatus1_->setEnabled(false);
    txtStatus2_ = listBox(frmService_, QStringLiteral("TxtStatus2"), StatusCodes, false);
    chTechnical_ = tick(frmService_, QStringLiteral("ChTechnical"), CapTechnical);
    chHM_ = tick(frmService_, QStringLiteral("ChHM"), DescHead);
    txtAdate_ = dateBox(frmService_, QStringLiteral("TxtAdate"));
    auto *ok4 = makeButton(frmService_, QStringLiteral("OK"), QStringLiteral("CmdOK4"));
    ok4->setFont(QApplication::font());
    g = new QGridLayout(frmService_);
    g->addWidget(makeCaption(frmService_, CapBefore), 0, 0);
    g->addWidget(txtStatus1_, 0, 1);
    g->addWidget(makeCaption(frmService_, CapNow), 1, 0);
    g->addWidget(txtStatus2_, 1, 1);
    g->addWidget(chTechnical_, 2, 0);
    g->addWidget(chHM_, 2, 1);
    g->addWidget(makeCaption(frmService_, CapDateColon), 3, 0);
    g->addWidget(txtAdate_, 3, 1);
    g->addWidget(ok4, 4, 1, Qt::AlignRight);
    connect(ok4, &QPushButton::clicked, this, [this] { okClicked(); });

    // Retirement.
    frmAbakash_ = frame(this, QStringLiteral("FrmAbakash"), ActionRetirement);
    chRetire_ = tick(frmAbakash_, QStringLiteral("ChRetire"), CapRetire);
    txtFaDate_ = dateBox(frmAbakash_, QStringLiteral("TxtFaDate"));
    txtRDate_ = dateBox(frmAbakash_, QStringLiteral("TxtRDate"));
    auto *ok2 = makeButton(frmAbakash_, QStringLiteral("OK"), QStringLiteral("CmdOk2"));
    ok2->setFont(QApplication::font());
    g = new QGridLayout(frmAbakash_);
    g->addWidget(chRetire_, 0, 0);
    g->addWidget(makeCaption(frmAbakash_, CapFirstAppointment), 1, 0);
    g->addWidget(txtFaDate_, 1, 1);
    g->addWidget(makeCaption(frmAbakash_, CapRetireDate), 2, 0);
    g->addWidget(txtRDate_, 2, 1);
    g->addWidget(ok2, 3, 1, Qt::AlignRight);
    connect(ok2, &QPushButton::clicked, this, [this] { okClicked(); });

    // Stop, other and leave.
    frmRokka_ = frame(this, QStringLiteral("FrmRokka"), CapStopLeaveOther);
    chLeave_ = tick(frmRokka_, QStringLiteral("ChLeave"), CapLeave);
    chRokka_ = tick(frmRokka_, QStringLiteral("ChRokka"), CapBlock);
    txtCause_ = makeEntryBox(frmRokka_, QStringLiteral("TxtCause"), 199);
    txtCause_->setMinimumWidth(twipsToPixels(5000));
    auto *ok3 = makeButton(frmRokka_, QStringLiteral("OK"), QStringLiteral("CmdOK3"));
    ok3->setFont(QApplication::font());
    g = new QGridLayout(frmRokka_);
    g->addWidget(chLeave_, 0, 0);
    g->addWidget(chRokka_, 0, 1);
    g->addWidget(makeCaption(frmRokka_, CapCause), 1, 0);
    g->addWidget(txtCause_, 1, 1);
    g->addWidget(ok3, 2, 1, Qt::AlignRight);
    connect(ok3, &QPushButton::clicked, this, [this] { okClicked(); });
}

void ProfileWindow::wire()
{
    FormKeys::of(this);
    for (QLineEdit *box : {txtNameS_, txtRemarks_, txtCause_, txtSchool1_, txtSchool2_})
        setupTextBox(box);
    setupAmountBox(txtGrade_, GradeBoxName, AmountLeave::AsTyped); // the total is shown when it is left
    for (QLineEdit *box : {txtDate_, txtAdate1_})
        installSelectAllOnFocus(box);

    connect(cmdAdd_, &QPushButton::clicked, this, [this] { addClicked(); });
    connect(cmdEdit_, &QPushButton::clicked, this, [this] { editClicked(); });
    connect(cmdSave_, &QPushButton::clicked, this, [this] { saveClicked(); });
    connect(cmdPrint_, &QPushButton::clicked, this, [this] { previewClicked(); });
    connect(cmdExport_, &QPushButton::clicked, this, [this] { exportClicked(); });
    connect(mnuDelete_, &QAction::triggered, this, [this] { deleteClicked(); });
    connect(list_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { rowClicked(item); });
    connect(list_, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        // The menu opens only while an event is selected. The signal gives the position relative
        // to the viewport, so that is the widget to convert it from.
        if (logic_.selectedEvent() != 0)
            dataMenu_->exec(list_->viewport()->mapToGlobal(pos));
    });

    // The name search.
    txtNameS_->installEventFilter(this);
    // textEdited reports only typing. A name set by the code does not start another search.
    connect(txtNameS_, &QLineEdit::textEdited, this, [this](const QString &text) {
        nameChosen_ = false;
        guarded([&] { searchNames(text); });
    });
    connect(lstName_, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        // The clicked row is made the current one first, because nameEntered() takes its choice
        // from the list's current item.
        lstName_->setCurrentItem(item);
        nameEntered();
    });
    onLeave(txtNameS_, [this] { guarded([&] { nameLeft(); }); }, FocusLoss::NotToPopup);

    // The offices of a transfer.
    auto *first = new TypeAheadBox(txtSchool1_, lstSchool1_, QLatin1Char('S'));
    // The type-ahead box works with the hidden label, from which form() reads the office number.
    first->setIdLabel(lblSID1_);
    auto *second = new TypeAheadBox(txtSchool2_, lstSchool2_, QLatin1Char('S'));
    second->setIdLabel(lblSID2_);
    second->setFillOnFocus(true);

    // The pay fixing.
    connect(txtLevel_, &QComboBox::activated, this, [this] { payFixing(); });
    onLeave(txtLevel_, [this] { payFixing(); }, FocusLoss::NotToPopup);
    onLeave(txtGrade_, [this] { totalAfter(); }, FocusLoss::Any);
    onLeave(txtSalary_, [this] { totalAfter(); }, FocusLoss::Any);

    // The promotion date and the date of a service change are one value.
    onLeave(txtAdate1_, [this] {
        CorrectDateBox(txtAdate1_);
        txtAdate_->setText(txtAdate1_->displayText());
    }, FocusLoss::Any);
    // form() reads the date from txtAdate1_ only. Without this copy a date typed in the
    // service-change frame would be lost at the next step.
    onLeave(txtAdate_, [this] {
        CorrectDateBox(txtAdate_);
        txtAdate1_->setText(txtAdate_->displayText());
    }, FocusLoss::Any);

    // Enter in the remarks goes to Save.
    txtRemarks_->installEventFilter(this);
}

// Handles the keys of the name search and Enter in the remarks. Returning true keeps the key from
// the box, and what is not handled goes on to QWidget.
bool ProfileWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A list left open from an earlier search is closed when the search box is entered. Returning
    // false lets the box receive the focus event as usual.
    if (event->type() == QEvent::FocusIn && watched == txtNameS_) {
        lstName_->hide();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == txtNameS_) {
        // Up and Down move the selection in the list while the focus stays in the search box, so
        // typing can go on. The office has to be refreshed by hand, since no selection signal of
        // the list is connected.
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            MoveListSelection(key, lstName_);
            nameSelectionMoved();
            return true;
        }
        if (enter) {
            nameEntered();
            // The focus change is queued, so it happens after this key press has been dealt with
            // and not in the middle of it.
            QMetaObject::invokeMethod(this, [this] { cmdAdd_->setFocus(); }, Qt::QueuedConnection);
            return true;
        }
    }
    if (watched == txtRemarks_ && enter) {
        QMetaObject::invokeMethod(this, [this] { cmdSave_->setFocus(); }, Qt::QueuedConnection);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Reads the boxes into a fresh EventForm. Each field must also be set in showForm(): withForm()
// uses both in turn, and a field missing from one would be lost or reset at every step. The date
// boxes are read with displayText(), which keeps the blanks of an input mask that text() would
// drop.
EventForm ProfileWindow::form() const
{
    EventForm f;
    f.name = txtName_->text();
    f.date = txtDate_->displayText();
    f.action = txtAction_->currentText();
    f.remarks = txtRemarks_->text();
    f.sid1 = lblSID1_->text();
    f.sid2 = lblSID2_->text();
    f.school1 = txtSchool1_->text();
    f.school2 = txtSchool2_->text();
    f.preLevel = txtPreLevel_->currentText();
    f.level = txtLevel_->currentText();
    f.pSalary = txtPSalary_->text();
    f.pGrade = txtPGrade_->text();
    f.pTotal = txtPTotal_->text();
    f.salary = txtSalary_->text();
    f.grade = txtGrade_->text();
    f.total = txtTotal_->text();
    f.adate = txtAdate1_->displayText();
    f.status1 = txtStatus1_->currentText();
    f.status2 = txtStatus2_->currentText();
    f.technical = chTechnical_->isChecked();
    f.hm = chHM_->isChecked();
    f.retire = chRetire_->isChecked();
    f.faDate = txtFaDate_->displayText();
    f.rdate = txtRDate_->displayText();
    f.leave = chLeave_->isChecked();
    f.rokka = chRokka_->isChecked();
    f.cause = txtCause_->text();
    return f;
}

// Sets the boxes from the form, including those in hidden frames, since form() reads them all back
// at the next step.
void ProfileWindow::showForm(const EventForm &f)
{
    txtName_->setText(f.name);
    txtDate_->setText(f.date);
    txtAction_->setEditText(f.action);
    txtRemarks_->setText(f.remarks);
    lblSID1_->setText(f.sid1);
    lblSID2_->setText(f.sid2);
    txtSchool1_->setText(f.school1);
    txtSchool2_->setText(f.school2);
    // Refilling clears the current choice in both boxes, so it has to come before the post texts
    // are set below. At the first call the boxes are empty and get their items here.
    if (txtLevel_->count() != logic_.levelItems().size()) {
        for (QComboBox *c : {txtPreLevel_, txtLevel_}) {
            c->clear();
            c->addItems(logic_.levelItems());
        }
    }
    setListBoxText(txtPreLevel_, f.preLevel);
    setListBoxText(txtLevel_, f.level);
    txtPSalary_->setText(f.pSalary);
    txtPGrade_->setText(f.pGrade);
    txtPTotal_->setText(f.pTotal);
    txtSalary_->setText(f.salary);
    txtGrade_->setText(f.grade);
    txtTotal_->setText(f.total);
    // Both boxes get the one date, so they agree whichever frame opens next.
    txtAdate1_->setText(f.adate);
    txtAdate_->setText(f.adate);
    setListBoxText(txtStatus1_, f.status1);
    setListBoxText(txtStatus2_, f.status2);
    chTechnical_->setChecked(f.technical);
    chHM_->setChecked(f.hm);
    chRetire_->setChecked(f.retire);
    txtFaDate_->setText(f.faDate);
    txtRDate_->setText(f.rdate);
    chLeave_->setChecked(f.leave);
    chRokka_->setChecked(f.rokka);
    txtCause_->setText(f.cause);
    // An open office list belongs to the text that was just replaced, so both lists are closed.
    lstSchool1_->hide();
    lstSchool2_->hide();
}

// The round trip for one step: boxes to form, step, form to boxes. If the step throws, showForm()
// is not reached and the boxes keep their texts. The step returns nothing, so callers bring
// results out through variables captured by reference.
template <class F>
void ProfileWindow::withForm(F &&step)
{
    guarded([&] {
        EventForm f = form();
        step(f);
        showForm(f);
    });
    // Always needed after a step: the mode, the open frame and the selection live in the logic and
    // not in the form, and only refresh() carries them over to the controls.
    refresh();
}

// The staff member comes from ctx().profileTID, which therefore has to be set before this is
// called.
void ProfileWindow::openFor(bool first)
{
    withForm([&](EventForm &f) { logic_.open(f, first); });
    fillList();
}

void ProfileWindow::refresh()
{
    const ProfileControls c = logic_.controls();
    cmdAdd_->setText(c.addCaption);
    cmdAdd_->setEnabled(c.addEnabled);
    cmdEdit_->setText(c.editCaption);
    cmdEdit_->setEnabled(c.editEnabled);
    cmdSave_->setText(c.saveCaption);
    cmdSave_->setEnabled(c.saveEnabled);
    txtAction_->setEnabled(c.actionEnabled);
    txtRemarks_->setReadOnly(c.remarksLocked);
    mnuDelete_->setEnabled(c.deleteEnabled);
    cmdPrint_->setEnabled(c.previewEnabled);
    cmdExport_->setEnabled(c.previewEnabled);
    list_->setEnabled(c.listEnabled);
    const std::pair<EventFrame, QGroupBox *> frames[] = {{EventFrame::Transfer, frmSaruwa_},
                                                         {EventFrame::Promotion, frmBaduwa_},
                                                         {EventFrame::Retirement, frmAbakash_},
                                                         {EventFrame::ServiceChange, frmService_},
                                                         {EventFrame::StopLeaveOther, frmRokka_}};
    // At most one frame is visible. EventFrame::None is not in the table, so it hides all five.
    for (const auto &[kind, box] : frames)
        box->setVisible(kind == c.frame);
    // Comes after the visibility is set, because placeFrames() passes over hidden frames.
    placeFrames();
}

// To be called after the logic has reloaded its events. It ends with refresh(), because Preview
// and Export depend on whether there are rows.
void ProfileWindow::fillList()
{
    setListColumns(list_, ProfileLogic::listColumns());
    fillMultiLineRows(list_, logic_.listRows());
    refresh();
}

void ProfileWindow::placeFrames()
{
    for (QGroupBox *f : {frmSaruwa_, frmBaduwa_, frmService_, frmAbakash_, frmRokka_}) {
        // isHidden() and not isVisible(): while the window itself is not yet shown, isVisible() is
        // false for every child, and an open frame would not be placed.
        if (f->isHidden())
            continue;
        // No layout of the window gives the frame a size, so it takes the one its own contents ask
        // for.
        f->adjustSize();
        // Over the list, never over the boxes and buttons above it.
        const int top = qMax(twipsToPixels(FrameTop), list_->geometry().top() + twipsToPixels(120));
        // Centred across the window: in a window 1000 pixels wide a frame of 600 starts at 200. A
        // frame wider than the window starts at 0, so its left edge stays in view.
        f->move(qMax(0, (width() - f->width()) / 2), top);
        // The frame and the list are children of the same window, so the frame has to be brought
        // to the front to lie over it.
        f->raise();
    }
}

// The layout does not know the frames, so an open one has to be centred again after each change of
// size.
void ProfileWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeFrames();
}

// Moves the focus to the box a step asked for. Call it after withForm(), when refresh() has
// already shown the frame the box stands in.
void ProfileWindow::focusBox(ProfileFocus focus)
{
    QWidget *target = nullptr;
    switch (focus) {
    case ProfileFocus::NewSchool: target = txtSchool2_; break;
    case ProfileFocus::Level: target = txtLevel_; break;
    case ProfileFocus::FaDate: target = txtFaDate_; break;
    case ProfileFocus::Status2: target = txtStatus2_; break;
    case ProfileFocus::Cause: target = txtCause_; break;
    case ProfileFocus::Remarks: target = txtRemarks_; break;
    case ProfileFocus::RDate: target = txtRDate_; break;
    case ProfileFocus::NameSearch: target = txtNameS_; break;
    case ProfileFocus::Unchanged: break;
    }
    // A box in a hidden frame is passed over, and the focus stays where it is.
    if (target && target->isVisible())
        target->setFocus();
}

// The logic returns the focus while the frame is still hidden, so it is kept in a variable and
// used only after withForm() has shown the frame. Edit and OK work the same way.
void ProfileWindow::addClicked()
{
    ProfileFocus focus = ProfileFocus::Unchanged;
    withForm([&](EventForm &f) { focus = logic_.add(f); });
    focusBox(focus);
}

void ProfileWindow::editClicked()
{
    ProfileFocus focus = ProfileFocus::Unchanged;
    withForm([&](EventForm &f) { focus = logic_.edit(f); });
    focusBox(focus);
}

// Shared by the OK buttons of all frames. On success the frame is closed, and the focus goes to
// the remarks, which refresh() has unlocked by then.
void ProfileWindow::okClicked()
{
    ProfileFocus focus = ProfileFocus::Unchanged;
    withForm([&](EventForm &f) { focus = logic_.confirmFrame(f); });
    focusBox(focus);
}

// A refused save still shows the form again, because the checks may have corrected the retirement
// date in it.
void ProfileWindow::saveClicked()
{
    ProfileFocus focus = ProfileFocus::Unchanged;
    bool saved = false;
    withForm([&](EventForm &f) { saved = logic_.save(f, focus); });
    // Only a written event changes the list. After a refusal the rows stay as they are.
    if (saved)
        fillList();
    focusBox(focus);
}

// Does not use withForm(), since deleting changes no box: the values of the deleted event stay on
// show until another step replaces them. The final refresh() brings the controls into line whether
// or not something was deleted.
void ProfileWindow::deleteClicked()
{
    bool deleted = false;
    guarded([&] { deleted = logic_.deleteSelected(); });
    if (deleted)
        fillList();
    refresh();
}

void ProfileWindow::rowClicked(QTreeWidgetItem *item)
{
    if (!item)
        return;
    // Column 0 holds the event's SN, as listRows() put it there, and that number identifies the
    // event to the logic.
    withForm([&](EventForm &f) { logic_.showEvent(item->text(0).toInt(), f); });
}

void ProfileWindow::exportClicked()
{
    guarded([&] {
        // The text goes to the clipboard before the sheet is opened, so it is ready for pasting.
        putOnClipboard(logic_.exportText());
        OpenExcelSheet();
    });
}

// Builds the report from the rows of the list and hands the job over to the caller. The name comes
// from txtName_, which shows the staff member loaded, and not from the search box, where another
// name may be half typed.
std::unique_ptr<ReportJob> ProfileWindow::makeReport() const
{
    auto job = std::make_unique<ReportJob>(layouts::PIReport(), logic_.reportRecords());
    job->layout().setCaption(QStringLiteral("Lblname"), txtName_->text());
    job->layout().setCaption(QStringLiteral("LblDate"), ReportDatePrefix + ctx().todayBS);
    return job;
}

void ProfileWindow::previewClicked()
{
    // The job is a temporary that is destroyed when this statement ends, so nothing may keep a
    // pointer to it after preview() returns.
    guarded([&] { makeReport()->preview(this); });
}

void ProfileWindow::searchNames(const QString &typed)
{
    lstName_->clear();
    for (const NameMatch &m : logic_.nameMatches(typed)) {
        auto *item = new QListWidgetItem(m.name, lstName_);
        // Several people can have the same name, so each row carries its staff number, by which
        // the choice is made. The office goes along so that moving through the list needs no
        // further query.
        item->setData(Qt::UserRole, m.tid);
        item->setData(Qt::UserRole + 1, m.office);
    }
    ShowListMatch(lstName_, typed);
    // Also needed when nothing was found: the office of the previous search is then cleared.
    nameSelectionMoved();
}

void ProfileWindow::nameSelectionMoved()
{
    QListWidgetItem *item = lstName_->currentItem();
    // A list can have a current item that is not selected. Only a selected one counts as a choice,
    // here as well as in nameEntered() and nameLeft().
    txtSchool_->setText(item && item->isSelected() ? item->data(Qt::UserRole + 1).toString() : QString());
}

void ProfileWindow::nameEntered()
{
    QListWidgetItem *item = lstName_->currentItem();
    nameChosen_ = true;
    lstName_->hide();
    // Without a choice the search text is cleared and the window keeps its staff member.
    if (!item || !item->isSelected()) {
        txtNameS_->clear();
        return;
    }
    // setText() does not emit textEdited, so the list is not filled again and item stays valid for
    // the line below.
    txtNameS_->setText(item->text());
    chooseStaff(item->data(Qt::UserRole).toInt());
}

// Leaving the search box takes over the person matching the text. If nothing matches, the text
// stays, unlike with Enter, which clears it.
void ProfileWindow::nameLeft()
{
    const QString text = txtNameS_->text();
    if (!text.trimmed().isEmpty()) {
        const int found = FindListItem(text, lstName_);
        if (found >= 0) {
            lstName_->setCurrentRow(found);
            txtNameS_->setText(lstName_->item(found)->text());
            nameChosen_ = true;
        }
    }
    lstName_->hide();
    QListWidgetItem *item = lstName_->currentItem();
    // The person already shown is not chosen again. That would reload the defaults and so throw
    // away a new event being entered, or cancel an edit. It also keeps a choice made with Enter
    // from being loaded a second time when the focus moves on.
    if (item && item->isSelected() && item->data(Qt::UserRole).toInt() != logic_.staff())
        chooseStaff(item->data(Qt::UserRole).toInt());
}

// The new staff member has other events, so the list is filled again after the boxes.
void ProfileWindow::chooseStaff(int tid)
{
    withForm([&](EventForm &f) { logic_.chooseStaff(tid, f); });
    fillList();
}

void ProfileWindow::payFixing()
{
    // With the promotion frame closed the boxes may show a stored event, whose amounts must not be
    // worked out anew.
    if (frmBaduwa_->isHidden())
        return;
    withForm([&](EventForm &f) { logic_.fixPay(f); });
}

// Only the total changes. The salary and grade stay as they stand in their boxes, so a grade typed
// by hand is kept.
void ProfileWindow::totalAfter()
{
    withForm([&](EventForm &f) { ProfileLogic::totalAfterLeft(f); });
}

namespace {

// The frame's MDI area at or above w (the register hands over its own sub-window).
QMdiArea *areaAbove(QWidget *w)
{
    for (; w; w = w->parentWidget())
        if (QMdiArea *area = mdiAreaOf(w))
            return area;
    // Reached for a null w as well. openProfile() then opens a window of its own.
    return nullptr;
}

} // namespace

// Keeps one profile window in an MDI area: if one is open, it is reused and returned. Outside an
// MDI area no search is made, and each call creates a new window.
QWidget *openProfile(QWidget *parent)
{
    // Opened again: the open window takes the new staff member and comes to the front.
    if (QMdiArea *area = areaAbove(parent)) {
        for (QMdiSubWindow *sub : area->subWindowList()) {
            if (auto *open = qobject_cast<ProfileWindow *>(sub->widget())) {
                // With false the date in the boxes is kept, and an entry for the same staff member
                // goes on undisturbed.
                open->openFor(false);
                area->setActiveSubWindow(sub);
                return open;
            }
        }
    }
    auto *window = new ProfileWindow(nullptr);
    // Loaded before it is shown, so the window appears with its data in place.
    window->openFor(true);
    if (QMdiArea *area = areaAbove(parent)) {
        QMdiSubWindow *sub = area->addSubWindow(window);
        // Closing a sub-window otherwise only hides it. It would stay in the area's list, and the
        // loop above would find it again with its old state.
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // The size hint applies where it is larger, and 14400 by 8400 twips is the least in each
        // direction.
        sub->resize(sub->sizeHint().expandedTo(QSize(twipsToPixels(14400), twipsToPixels(8400))));
        sub->show();
        CentreInFrame(window);
    } else {
        window->setAttribute(Qt::WA_DeleteOnClose);
        // Qt::Window keeps it a separate window although it has a parent, which then also deletes
        // it. setParent() hides the widget, so show() has to come afterwards.
        window->setParent(parent, Qt::Window);
        window->show();
    }
    window->activateWindow();
    return window;
}

// Stays true after OK of a frame, since the event is not written yet. It turns false when a save,
// a cancel or a change of staff member puts the logic back to browsing.
bool ProfileWindow::entering() const
{
    return logic_.mode() != ProfileLogic::Mode::Browsing;
}

} // namespace hv::staff
