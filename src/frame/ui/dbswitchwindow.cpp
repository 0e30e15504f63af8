/*
 * Shows the database list and the read-only office profile, and passes the user's choices to
 * DatabaseSwitchLogic. Each action follows one path: the handler calls the logic, then push()
 * copies its fields back into the widgets, whether or not the call succeeded. loadWindow() has to
 * run to fill the list, as the constructor only builds the widgets. A completed switch is
 * announced through switched().
 */
#include "frame/ui/dbswitchwindow.h"

#include "frame/kit/prompts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace hv {

namespace {

QLineEdit *infoBox(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    // Set on each box and not on the window, so the captions beside the boxes keep the dialog's
    // own font.
    e->setFont(QFont(QStringLiteral("FONTASY_HIMALI_TT")));
    e->setEnabled(false);
    return e;
}

} // namespace

DatabaseSwitchWindow::DatabaseSwitchWindow(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("DatabaseSwitch"));
    setWindowTitle(dbswitch::Caption);

    txtsCompany_ = new QComboBox(this);
    txtsCompany_->setObjectName(QStringLiteral("txtscompany"));
    cmdOk_ = new QPushButton(dbswitch::ApplyCaption, this);
    cmdOk_->setObjectName(QStringLiteral("cmdok"));
    // Buttons in a QDialog are auto-default, so Enter could otherwise start a switch without a
    // click.
    cmdOk_->setAutoDefault(false);
    lblDatabase_ = new QLabel(this);
    lblDatabase_->setObjectName(QStringLiteral("LblDatabase"));

    auto *info = new QGroupBox(QStringLiteral("Database Information"), this);
    auto *form = new QFormLayout(info);
    txtOfficeCode_ = infoBox(info, "TxtOfficeCode");
    txtName_ = infoBox(info, "txtName");
    txtDistrict_ = infoBox(info, "TxtDistrict");
    txtAddress_ = infoBox(info, "TxtAddress");
    txtPoBox_ = infoBox(info, "TxtPoBox");
    txtPhone_ = infoBox(info, "Txtphone");
    txtFyear_ = infoBox(info, "TxtFyear");
    txtEmail_ = infoBox(info, "TxtEmail");
    form->addRow(QStringLiteral("Office Code:"), txtOfficeCode_);
    form->addRow(QStringLiteral("Office Name:"), txtName_);
    form->addRow(QStringLiteral("Select District:"), txtDistrict_);
    form->addRow(QStringLiteral("Office Address:"), txtAddress_);
    form->addRow(QStringLiteral("PO Box:"), txtPoBox_);
    form->addRow(QStringLiteral("Tel/Fax No:"), txtPhone_);
    form->addRow(QStringLiteral("FYear:"), txtFyear_);
    form->addRow(QStringLiteral("Email Address:"), txtEmail_);

    auto *listRow = new QHBoxLayout;
    listRow->addWidget(new QLabel(QStringLiteral("Select Database Name"), this));
    listRow->addWidget(txtsCompany_, 1);
    listRow->addWidget(cmdOk_);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(listRow);
    layout->addWidget(lblDatabase_);
    layout->addWidget(info);
    // Holds the dialog at the size its contents ask for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // activated fires only when the user picks an entry. Filling the list or clearing the
    // selection in loadWindow() therefore does not call choose().
    connect(txtsCompany_, &QComboBox::activated, this, &DatabaseSwitchWindow::choose);
    connect(cmdOk_, &QPushButton::clicked, this, &DatabaseSwitchWindow::apply);
}

bool DatabaseSwitchWindow::loadWindow()
{
    const bool ok = logic_.open();
    txtsCompany_->clear();
    txtsCompany_->addItems(logic_.databases);
    // Adding items to an empty combo box selects the first one. Clearing that makes the user
    // choose, and apply() can tell that nothing was picked.
    txtsCompany_->setCurrentIndex(-1);
    push();
    // The size has to be settled before rect() is used for centring. A 400 x 300 window in a 1920
    // x 1040 area at the origin moves to (959 - 199, 519 - 149) = (760, 370).
    adjustSize();
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
    return ok;
}

void DatabaseSwitchWindow::push()
{
    const DatabaseSwitchBoxes &b = logic_.boxes;
    // This label names the database in use, not the one picked: choose() leaves labelDatabase
    // alone, and apply() changes it after the switch.
    lblDatabase_->setText(logic_.labelDatabase);
    txtOfficeCode_->setText(b.officeCode);
    txtName_->setText(b.name);
    txtDistrict_->setText(b.district);
    txtAddress_->setText(b.address);
    txtPoBox_->setText(b.poBox);
    txtPhone_->setText(b.phone);
    txtFyear_->setText(b.fyear);
    txtEmail_->setText(b.email);
}

void DatabaseSwitchWindow::choose(int index)
{
    if (index < 0)
        return;
    logic_.choose(txtsCompany_->itemText(index));
    push();
}

void DatabaseSwitchWindow::apply()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool done = logic_.apply(txtsCompany_->currentIndex() < 0 ? QString() : txtsCompany_->currentText());
    // The logic returns early on an empty choice, before its own resetPointer(), so the wait
    // cursor is cleared here too.
    resetPointer();
    push();
    // Emitted after push(), so receivers find the window already showing the new database.
    if (done)
        emit switched();
}

} // namespace hv
