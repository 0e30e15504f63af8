/*
 * Builds the dialog's controls and carries their contents to and from ServerSettingLogic, which
 * makes the decisions. Most handlers take the same path: pull() copies the boxes into the logic's
 * form, one logic method works on it, and push() shows the result, with showFocus() after it where
 * a check may have refused. Saving runs in two parts around a separate modal build-up window, so
 * it ends in a slot and not in save() itself. However the window closes, the logic is asked first;
 * it may keep the window open, and otherwise closedWith tells the listener what comes next.
 */
#include "frame/ui/serversettingwindow.h"

#include "frame/kit/inputhelpers.h"
#include "frame/kit/prompts.h"
#include "frame/pictures.h"
#include "frame/ui/buildupwindow.h"
#include "frame/ui/yeardb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace hv {

using namespace serversetting;

namespace {

const QString LegacyFont = QStringLiteral("FONTASY_HIMALI_TT");
// The filter only narrows what the file dialog lists. Whether a chosen file is usable is decided
// in pickLogoFile() by decoding its bytes, so a listed extension is no promise that the file is
// accepted.
const QString LogoFilter = QStringLiteral("Photo Files (bmp,jpg,jpeg,psd,gif file) (*.bmp *.jpg *.jpeg *.psd *.gif)");

// A maxLength of 0 means no limit of our own: the box keeps Qt's default. The fiscal-year boxes
// pass 0 because their input mask fixes the length.
QLineEdit *lineEdit(QWidget *parent, const char *name, int maxLength, bool legacyFont)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    if (legacyFont)
        e->setFont(QFont(LegacyFont));
    return e;
}

// Push buttons inside a QDialog are auto-default unless told otherwise, and Enter in a text box
// would then click one of them. Turning that off leaves Enter free for other key handling.
QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// The label takes the field's parent, so the field must already have been created with the group
// or widget that owns the grid.
void addRow(QGridLayout *grid, int row, const QString &caption, QWidget *field)
{
    grid->addWidget(new QLabel(caption, field->parentWidget()), row, 0);
    grid->addWidget(field, row, 1);
}

} // namespace

ServerSettingWindow::ServerSettingWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ServerSetting"));
    setWindowTitle(Caption);

    // Office identity.
    auto *office = new QWidget(this);
    auto *officeGrid = new QGridLayout(office);
    txtOfficeCode_ = lineEdit(office, "TxtOfficeCode", 15, true);
    txtName_ = lineEdit(office, "TxtName", 80, true);
    txtDistrict_ = new QComboBox(office);
    txtDistrict_->setObjectName(QStringLiteral("TxtDistrict"));
    txtDistrict_->setEditable(true);
    txtDistrict_->setInsertPolicy(QComboBox::NoInsert);
    txtDistrict_->setFont(QFont(LegacyFont));
    lblDID_ = new QLabel(office);
    lblDID_->setObjectName(QStringLiteral("LblDID"));
    lblDID_->hide();
    txtAddress_ = lineEdit(office, "TxtAddress", 80, true);
    txtPOBox_ = lineEdit(office, "TxtPOBox", 20, true);
    txtPhone_ = lineEdit(office, "TxtPhone", 48, true);
    txtEmail_ = lineEdit(office, "Txtemail", 48, false);
    txtFyear_ = lineEdit(office, "TxtFyear", 0, false);
    txtFyear_->setInputMask(QStringLiteral("0000\u00F700;_"));
    addRow(officeGrid, 0, QStringLiteral("Office Code"), txtOfficeCode_);
    addRow(officeGrid, 1, QStringLiteral("Office Name:"), txtName_);
    addRow(officeGrid, 2, QStringLiteral("Select District"), txtDistrict_);
    addRow(officeGrid, 3, QStringLiteral("Office Address:"), txtAddress_);
    addRow(officeGrid, 4, QStringLiteral("ProvinceNo:"), txtPOBox_);
    addRow(officeGrid, 5, QStringLiteral("Tel/Fax No:"), txtPhone_);
    addRow(officeGrid, 6, QStringLiteral("Emal Address:"), txtEmail_);
    addRow(officeGrid, 7, QStringLiteral("FYear:"), txtFyear_);

    // Logo.
    logoFrame_ = new QGroupBox(QStringLiteral("Office Logo"), this);
    image2_ = new QLabel(logoFrame_);
    image2_->setObjectName(QStringLiteral("Image2"));
    image2_->setFixedSize(120, 120);
    image2_->setFrameShape(QFrame::Box);
    image2_->setAlignment(Qt::AlignCenter);
    // With this policy a right click emits customContextMenuRequested, which is connected to
    // showLogoMenu() below.
    image2_->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *logoLayout = new QVBoxLayout(logoFrame_);
    logoLayout->addWidget(image2_);
    dataMenu_ = new QMenu(QStringLiteral("Data"), this);
    dataMenu_->setObjectName(QStringLiteral("Data"));
    getLogo_ = dataMenu_->addAction(QStringLiteral("Get Logo"));
    getLogo_->setObjectName(QStringLiteral("GetLogo"));
    unloadLogo_ = dataMenu_->addAction(QStringLiteral("Unload Logo"));
    unloadLogo_->setObjectName(QStringLiteral("UnloadLogo"));

    // Server.
    auto *serverFrame = new QGroupBox(QStringLiteral("Server Setting"), this);
    auto *serverGrid = new QGridLayout(serverFrame);
    txtServer_ = new QComboBox(serverFrame);
    txtServer_->setObjectName(QStringLiteral("TxtServer"));
    txtServer_->setEditable(true);
    txtServer_->setInsertPolicy(QComboBox::NoInsert);
    // "." is this computer: the embedded database, which needs no server.
    txtServer_->addItem(QStringLiteral("."));
    // Adding the first item to an empty combo box selects it. Going back to -1 keeps the box from
    // proposing "." before a form has been shown.
    txtServer_->setCurrentIndex(-1);
    txtDatabase_ = lineEdit(serverFrame, "TxtDatabase", 30, false);
    txtAlias_ = lineEdit(serverFrame, "TxtAlias", 20, false);
    // The alias is not typed here; it arrives from the form through push(). A read-only box still
    // takes the focus while it is enabled, so leaving it still runs aliasLeft() through
    // eventFilter().
    txtAlias_->setReadOnly(true);
    txtLogin_ = lineEdit(serverFrame, "TxtLogin", 0, false);
    txtPassword_ = lineEdit(serverFrame, "TxtPassword", 0, false);
    txtPassword_->setEchoMode(QLineEdit::Password);
    check1_ = new QCheckBox(QStringLiteral("Set as Default"), serverFrame);
    check1_->setObjectName(QStringLiteral("Check1"));
    // The box is disabled, so the user cannot change it; its state comes from the form, and pull()
    // reads the same state back.
    check1_->setChecked(true);
    check1_->setEnabled(false);
    // A second fiscal-year box, out of sight: nothing fills or reads it.
    txtFiYear1_ = lineEdit(serverFrame, "TxtFiYear1", 0, false);
    txtFiYear1_->setInputMask(QStringLiteral("0000/00;_"));
    txtFiYear1_->hide();
    addRow(serverGrid, 0, QStringLiteral("Server Name"), txtServer_);
    addRow(serverGrid, 1, QStringLiteral("Database Name"), txtDatabase_);
    addRow(serverGrid, 2, QStringLiteral("Alias"), txtAlias_);
    addRow(serverGrid, 3, QStringLiteral("User Name"), txtLogin_);
    addRow(serverGrid, 4, QStringLiteral("Password"), txtPassword_);
    serverGrid->addWidget(check1_, 5, 1);

    auto *listRow = new QHBoxLayout;
    txtComList_ = new QComboBox(this);
    txtComList_->setObjectName(QStringLiteral("TxtComList"));
    listRow->addWidget(new QLabel(QStringLiteral("Select Database"), this));
    listRow->addWidget(txtComList_, 1);

    cmdRefresh_ = button(this, "CmdRefresh", QStringLiteral("Refresh"));
    cmdTest_ = button(this, "CmdTest", QStringLiteral("Test Connection"));
    cmdCancel_ = button(this, "CmdCancel", CancelCaption);
    cmdAdd_ = button(this, "CmdAdd", QStringLiteral("Add New"));
    cmdOk_ = button(this, "cmdok", QStringLiteral("Save"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdRefresh_);
    buttons->addWidget(cmdAdd_);
    buttons->addStretch();
    buttons->addWidget(cmdTest_);
    buttons->addWidget(cmdOk_);
    buttons->addWidget(cmdCancel_);

    auto *top = new QHBoxLayout;
    top->addWidget(office, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(logoFrame_);
    right->addWidget(serverFrame);
    top->addLayout(right);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(listRow);
    layout->addLayout(buttons);

    for (QWidget *box : {static_cast<QWidget *>(txtOfficeCode_), static_cast<QWidget *>(txtName_),
                         static_cast<QWidget *>(txtAddress_), static_cast<QWidget *>(txtPOBox_),
                         static_cast<QWidget *>(txtPhone_), static_cast<QWidget *>(txtEmail_),
                         static_cast<QWidget *>(txtAlias_), static_cast<QWidget *>(txtLogin_)})
        setupTextBox(box);
    // The password goes to the server as typed and is never stored in a table,
    // so its quotes are not replaced.
    installSelectAllOnFocus(txtPassword_);
    FormKeys::of(this);

    // These controls need reactions to focus or mouse events that they offer no fitting signal
    // for, so eventFilter() watches them. The casts are required: the list mixes line edits, combo
    // boxes and a label, and a braced list needs one element type.
    for (QObject *o : {static_cast<QObject *>(txtFyear_), static_cast<QObject *>(txtAlias_),
                       static_cast<QObject *>(txtDistrict_), static_cast<QObject *>(txtFiYear1_),
                       static_cast<QObject *>(txtComList_), static_cast<QObject *>(image2_)})
        o->installEventFilter(this);

    connect(cmdTest_, &QPushButton::clicked, this, &ServerSettingWindow::testConnection);
    connect(cmdOk_, &QPushButton::clicked, this, &ServerSettingWindow::save);
    connect(cmdCancel_, &QPushButton::clicked, this, &ServerSettingWindow::cancel);
    connect(cmdAdd_, &QPushButton::clicked, this, &ServerSettingWindow::addNew);
    // activated comes only from a choice by the user, not from setCurrentText(), so the push() at
    // the end cannot start this handler again.
    connect(txtDistrict_, &QComboBox::activated, this, [this] {
        pull();
        logic_.districtChosen();
        push();
    });
    // The item's text is handed over, not its index: the profile number stands at the front of the
    // text, so the choice does not depend on the position in the list.
    connect(txtComList_, &QComboBox::activated, this, [this](int index) {
        pull();
        logic_.profileChosen(txtComList_->itemText(index));
        push();
    });
    connect(image2_, &QWidget::customContextMenuRequested, this, &ServerSettingWindow::showLogoMenu);
    connect(unloadLogo_, &QAction::triggered, this, [this] {
        pull();
        logic_.form.logo.clear();
        push();
    });

    // Shows the form's defaults until loadWindow() runs: Save is disabled and the closing button
    // reads "Cancel".
    push();
}

// Fills the window from the logic and must run before the user works with it. The controls are
// refreshed even when load() returns false, so that first-time entry or a correction starts from
// whatever the form then holds.
bool ServerSettingWindow::loadWindow()
{
    SetWindowTopMost(this, true);
    const bool inUse = logic_.load();
    // The list has to be filled before push(). Adding items to the emptied combo box selects the
    // first district, and push() then replaces that text with the form's own; the other way round,
    // the first district would appear as the office's.
    txtDistrict_->clear();
    txtDistrict_->addItems(logic_.districts);
    push();
    return inUse;
}

// Reads only what the user can edit. The profile number, district key, logo, enabled flags and
// button caption belong to the logic and are left as they are. Call it before a logic method that
// is followed by push(), since push() overwrites the boxes and would lose text not yet read.
void ServerSettingWindow::pull()
{
    ServerSettingForm &f = logic_.form;
    f.officeCode = txtOfficeCode_->text();
    f.name = txtName_->text();
    f.district = txtDistrict_->currentText();
    f.address = txtAddress_->text();
    f.poBox = txtPOBox_->text();
    f.phone = txtPhone_->text();
    f.email = txtEmail_->text();
    f.fyear = txtFyear_->text();
    f.server = txtServer_->currentText();
    f.database = txtDatabase_->text();
    f.alias = txtAlias_->text();
    f.login = txtLogin_->text();
    f.password = txtPassword_->text();
    f.setAsDefault = check1_->isChecked();
}

// Overwrites all the boxes from the form. Text longer than a box's limit is cut on the way in, and
// the next pull() takes the cut text back: an address of 90 characters returns as 80.
void ServerSettingWindow::push()
{
    const ServerSettingForm &f = logic_.form;
    txtOfficeCode_->setText(f.officeCode);
    txtName_->setText(f.name);
    txtDistrict_->setCurrentText(f.district);
    txtDistrict_->setEnabled(f.districtEnabled);
    lblDID_->setText(QString::number(f.districtKey));
    txtAddress_->setText(f.address);
    txtPOBox_->setText(f.poBox);
    txtPhone_->setText(f.phone);
    txtEmail_->setText(f.email);
    txtFyear_->setText(f.fyear);
    txtFyear_->setEnabled(f.fyearEnabled);
    txtServer_->setCurrentText(f.server);
    txtDatabase_->setText(f.database);
    txtAlias_->setText(f.alias);
    txtAlias_->setEnabled(f.aliasEnabled);
    txtLogin_->setText(f.login);
    txtPassword_->setText(f.password);
    check1_->setChecked(f.setAsDefault);
    cmdOk_->setEnabled(f.saveEnabled);
    cmdCancel_->setText(f.cancelCaption);

    // The label shows a scaled copy only: in its 120 by 120 area a picture of 400 by 200 is drawn
    // at 120 by 60, while form.logo keeps the full bytes. Bytes that do not decode clear the label
    // and disable "Unload Logo".
    const QImage logo = pictureFromBytes(f.logo);
    if (logo.isNull())
        image2_->clear();
    else
        image2_->setPixmap(QPixmap::fromImage(logo).scaled(image2_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    unloadLogo_->setEnabled(!logo.isNull());
}

// Moves the cursor to the box a refused check named; None leaves the focus alone. Where a handler
// also pushes, this comes second, because push() may enable a box and a disabled one cannot take
// the focus.
void ServerSettingWindow::showFocus()
{
    using F = ServerSettingLogic::Focus;
    QWidget *target = nullptr;
    switch (logic_.focus) {
    case F::Server: target = txtServer_; break;
    case F::Database: target = txtDatabase_; break;
    case F::Alias: target = txtAlias_; break;
    case F::Name: target = txtName_; break;
    case F::Address: target = txtAddress_; break;
    case F::Phone: target = txtPhone_; break;
    case F::PoBox: target = txtPOBox_; break;
    case F::FiscalYear: target = txtFyear_; break;
    case F::None: break;
    }
    if (target)
        target->setFocus();
}

void ServerSettingWindow::testConnection()
{
    pull();
    // The test runs in this thread and blocks the window, hence the wait cursor. An override
    // cursor stays until it is taken off, so an early return added before resetPointer() would
    // leave it showing.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    logic_.testConnection();
    resetPointer();
    push();
    showFocus();
}

// Runs the first half of saving and returns while the build-up window is still open; the finished
// handler does the rest. A refused check ends here, before any build-up window exists.
void ServerSettingWindow::save()
{
    pull();
    if (!logic_.prepareSave()) {
        push();
        showFocus();
        return;
    }
    // loadWindow() made this window topmost. That is lifted first so that it does not stand over
    // the build-up window.
    SetWindowTopMost(this, false);
    auto *w = new BuildupWindow(this);
    w->setAttribute(Qt::WA_DeleteOnClose);
    // show() does not block, so modality is what keeps the user from editing the form or pressing
    // Save again between prepareSave() and finishSave().
    w->setWindowModality(Qt::ApplicationModal);
    buildup_ = w;
    // finished is emitted however the dialog ends, so success is read from its logic and not from
    // the result code. Delete-on-close is deferred to the event loop, so w is still valid here;
    // afterwards the QPointer buildup_ turns null by itself.
    connect(w, &QDialog::finished, this, [this, w] {
        logic_.finishSave(w->logic().succeeded);
        push();
    });
    w->show();
}

void ServerSettingWindow::cancel()
{
    const ServerSettingLogic::AfterClose next = logic_.cancel();
    if (next == ServerSettingLogic::AfterClose::Stay) {
        showFocus();
        return;
    }
    // The logic has already decided. While the flag is set, a done() that arrives during closing
    // goes straight to the base class, and neither asks closing() nor emits closedWith a second
    // time.
    closing_ = true;
    QDialog::done(QDialog::Rejected);
    closing_ = false;
    emit closedWith(next);
}

// Qt's accept() and reject() both end in done(), and Esc and the close box go through reject(), so
// this one override catches them all. Returning without calling the base class keeps the dialog
// open.
void ServerSettingWindow::done(int result)
{
    if (closing_) {
        QDialog::done(result);
        return;
    }
    // Esc, the close box, or the window closed from outside.
    const ServerSettingLogic::AfterClose next = logic_.closing();
    if (next == ServerSettingLogic::AfterClose::Stay) {
        // A window of the open year was kept: so is the year, and this window.
        showFocus();
        return;
    }
    QDialog::done(result);
    // Emitted last, so the listener finds this window already closed when it opens a login window
    // or restarts the strip.
    emit closedWith(next);
}

void ServerSettingWindow::addNew()
{
    pull();
    logic_.addNew();
    push();
}

// Filling an empty combo box selects its first entry; -1 removes that, so no profile looks chosen.
// None of these calls emits activated, so no profile is loaded until the user picks one.
void ServerSettingWindow::fillProfileList()
{
    txtComList_->clear();
    txtComList_->addItems(logic_.profileItems());
    txtComList_->setCurrentIndex(-1);
}

void ServerSettingWindow::pickLogoFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // The file's own bytes go into the form, not a re-encoded picture; decoding serves only as a
    // test. Both refusals return before pull(), so the form and the controls stay untouched.
    const QByteArray bytes = file.readAll();
    if (pictureFromBytes(bytes).isNull())
        return;
    pull();
    logic_.form.logo = bytes;
    push();
}

void ServerSettingWindow::showLogoMenu(const QPoint &pos)
{
    unloadLogo_->setEnabled(!logic_.form.logo.isEmpty() && !pictureFromBytes(logic_.form.logo).isNull());
    // The position arrives in the label's coordinates, but popup() expects screen coordinates. It
    // returns at once; the choice comes later through the action's triggered signal.
    dataMenu_->popup(image2_->mapToGlobal(pos));
}

// Turns focus changes into the logic's box events. Qt also sends FocusOut when the whole window
// loses activation or a popup opens, so the handlers must bear being run repeatedly on unchanged
// text. Focus events are passed on, because the controls need them for their own cursor and
// selection.
bool ServerSettingWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == txtFyear_) {
            pull();
            logic_.fiscalYearLeft();
            push();
        } else if (watched == txtAlias_) {
            pull();
            logic_.aliasLeft();
            push();
        } else if (watched == txtDistrict_) {
            pull();
            logic_.districtChosen();
            push();
        } else if (watched == txtFiYear1_) {
            if (!isValidfy(txtFiYear1_->displayText()))
                showInfo(FiscalYearLike);
        }
    } else if (event->type() == QEvent::FocusIn && watched == txtComList_) {
        // The list is asked for anew each time the box gains the focus, so that it can show
        // profiles saved since the window opened.
        fillProfileList();
    } else if (event->type() == QEvent::MouseButtonDblClick && watched == image2_) {
        const QString path = QFileDialog::getOpenFileName(this, QString(), QString(), LogoFilter);
        if (!path.isEmpty())
            pickLogoFile(path);
        // The double click is used up here, even when the file dialog was cancelled and gave an
        // empty path.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace hv
