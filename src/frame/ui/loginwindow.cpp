/*
 * Shows the login form and turns the logic's answers into focus moves, further windows and
 * signals. loadWindow() runs first: it places the window, lets the logic load and copies its
 * caption, user and years into the widgets through push(). Open, or Enter in the password box,
 * sends the typed values to the logic, whose answer keeps the form, opens the database switch or
 * admits the user. Accepting and cancelling both pass through done(), which tells them apart by
 * admitted_.
 */
#include "frame/ui/loginwindow.h"

#include "frame/kit/inputhelpers.h"
#include "frame/kit/prompts.h"
#include "frame/ui/dbswitchwindow.h"
#include "frame/ui/helpfile.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace hv {

LoginWindow::LoginWindow(QWidget *parent, QWidget *mainFrame)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      mainFrame_(mainFrame)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(logic_.caption);

    auto *title = new QLabel(login::Title, this);
    title->setObjectName(QStringLiteral("LblTitle"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);

    txtYear_ = new QComboBox(this);
    txtYear_->setObjectName(QStringLiteral("TxtYear"));
    txtUser_ = new QLineEdit(this);
    txtUser_->setObjectName(QStringLiteral("txtuser"));
    txtPassword_ = new QLineEdit(this);
    txtPassword_->setObjectName(QStringLiteral("txtpassword"));
    txtPassword_->setEchoMode(QLineEdit::Password);
    installSelectAllOnFocus(txtUser_);
    installSelectAllOnFocus(txtPassword_);

    auto *yearLabel = new QLabel(login::YearLabel, this);
    auto *userLabel = new QLabel(login::UserLabel, this);
    userLabel->setBuddy(txtUser_);
    auto *passwordLabel = new QLabel(login::PasswordLabel, this);
    passwordLabel->setBuddy(txtPassword_);

    cmdOk_ = new QPushButton(login::OpenCaption, this);
    cmdOk_->setObjectName(QStringLiteral("cmdok"));
    cmdCancel_ = new QPushButton(logic_.cancelCaption, this);
    cmdCancel_->setObjectName(QStringLiteral("cmdcancel"));
    // Enter is handled by the boxes themselves.
    cmdOk_->setAutoDefault(false);
    cmdCancel_->setAutoDefault(false);

    // The href is a mere token: the label does not open links itself, so activating it emits
    // linkActivated, which calls openHelpFile().
    lblHelp_ = new QLabel(QStringLiteral("<a href=\"help\">%1</a>").arg(login::HelpCaption), this);
    lblHelp_->setObjectName(QStringLiteral("Lblhelp"));
    lblHelp_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);

    auto *grid = new QGridLayout;
    grid->addWidget(yearLabel, 0, 0);
    grid->addWidget(txtYear_, 0, 1);
    grid->addWidget(userLabel, 1, 0);
    grid->addWidget(txtUser_, 1, 1);
    grid->addWidget(passwordLabel, 2, 0);
    grid->addWidget(txtPassword_, 2, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(lblHelp_);
    buttons->addStretch();
    buttons->addWidget(cmdOk_);
    buttons->addWidget(cmdCancel_);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(txtUser_, &QLineEdit::returnPressed, this, [this] { txtPassword_->setFocus(); });
    connect(txtPassword_, &QLineEdit::returnPressed, this, &LoginWindow::open);
    connect(cmdOk_, &QPushButton::clicked, this, &LoginWindow::open);
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(lblHelp_, &QLabel::linkActivated, this, [] { openHelpFile(); });
}

bool LoginWindow::loadWindow()
{
    adjustSize();
    // rect() has its final size only after adjustSize(), so the centring has to follow it.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // A re-login leaves the frame on screen behind; done() enables it again on either way out.
    if (logic_.reLogin && mainFrame_)
        mainFrame_->setEnabled(false);
    const bool ok = logic_.load();
    push();
    return ok;
}

void LoginWindow::push()
{
    setWindowTitle(logic_.caption);
    cmdCancel_->setText(logic_.cancelCaption);
    txtUser_->setText(logic_.user);
    txtPassword_->setText(logic_.password);
    txtYear_->clear();
    txtYear_->addItems(logic_.years);
    // addItems() on an empty list selects its first entry; -1 undoes that, so the user must choose
    // a year. open() turns it into an empty string, which the logic refuses except for the
    // maintenance account.
    txtYear_->setCurrentIndex(-1);
}

void LoginWindow::open()
{
    const QString year = txtYear_->currentIndex() < 0 ? QString() : txtYear_->currentText();
    switch (logic_.open(txtUser_->text(), txtPassword_->text(), year)) {
    case LoginLogic::Opened::Refused:
        if (logic_.focusUser)
            txtUser_->setFocus();
        else if (logic_.focusYear)
            txtYear_->setFocus();
        return;
    case LoginLogic::Opened::Maintenance: {
        // The login form stays open beneath with admitted_ still false. The switch window deletes
        // itself on closing, and the QPointer then reads null.
        auto *w = new DatabaseSwitchWindow(this);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->setWindowModality(Qt::ApplicationModal);
        switch_ = w;
        w->loadWindow();
        w->show();
        return;
    }
    case LoginLogic::Opened::LoggedIn:
        // Set before accept(), because accept() runs done(), which would otherwise emit
        // cancelled() after a good login.
        admitted_ = true;
        emit loggedIn();
        accept();
        return;
    }
}

void LoginWindow::done(int result)
{
    // The QPointer is null when no frame was given or it has been destroyed.
    if (mainFrame_)
        mainFrame_->setEnabled(true);
    QDialog::done(result);
    if (!admitted_)
        emit cancelled();
}

} // namespace hv
