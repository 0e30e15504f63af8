/*
 * Holds an application-modal dialog open until mark_ reads "OK". It starts with only a hint
 * showing; Ctrl+Enter brings up the password box and buttons, and confirm() compares the typed
 * text with the login hash in ctx(), sets mark_ and closes. Both reject() and closeEvent() consult
 * mark_, so Esc and the title bar's close button are refused before then. An event filter on the
 * dialog and its children passes key presses to handleKey() before the controls see them.
 */
#include "shell/frmlock.h"

#include "frame/context.h"
#include "frame/kit/inputhelpers.h"
#include "frame/kit/prompts.h"
#include "frame/ui/passwords.h"
#include "shell/artwork.h"
#include "shell/frameservices.h"
#include "shell/mdiform.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace hv {

namespace {

// Does nothing when there is no main frame, so the lock also works without one.
void writeFirstPanel(const QString &text)
{
    if (MDIForm1 *frame = MDIForm1::instance())
        frame->setPanelText(1, text);
}

} // namespace

bool matchesLoginPassword(const QString &typed)
{
    const QByteArray &hash = ctx().loginPasswordHash;
    return verifyPassword(QString::fromLatin1(hash), typed);
}

FrmLock::FrmLock(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                                     | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmLock"));
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(emblemPicture(64));
    LblTitle = new QLabel(ProductTitle, this);
    LblTitle->setObjectName(QStringLiteral("LblTitle"));
    QFont title = LblTitle->font();
    title.setPointSize(20);
    title.setBold(true);
    LblTitle->setFont(title);
    LblHint = new QLabel(LockHint, this);
    LblHint->setObjectName(QStringLiteral("LblHint"));
    LblPassword = new QLabel(QStringLiteral("Password"), this);
    LblPassword->setObjectName(QStringLiteral("LblPassword"));
    TxtPassword = new QLineEdit(this);
    TxtPassword->setObjectName(QStringLiteral("TxtPassword"));
    TxtPassword->setEchoMode(QLineEdit::Password);
    installSelectAllOnFocus(TxtPassword);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // Buttons in a QDialog are auto-default unless told otherwise; turning that off here and on
    // "Exit" leaves plain Enter to handleKey().
    cmdOK->setAutoDefault(false);
    CmdExit = new QPushButton(QStringLiteral("Exit"), this);
    CmdExit->setObjectName(QStringLiteral("CmdExit"));
    CmdExit->setAutoDefault(false);

    auto *grid = new QGridLayout(this);
    grid->addWidget(Image1, 0, 0, 2, 1);
    grid->addWidget(LblTitle, 0, 1, 1, 3);
    grid->addWidget(LblHint, 1, 1, 1, 3);
    grid->addWidget(LblPassword, 2, 0);
    grid->addWidget(TxtPassword, 2, 1, 1, 3);
    grid->addWidget(cmdOK, 3, 2);
    grid->addWidget(CmdExit, 3, 3);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    // Hidden explicitly before the first show, because unlockPanelShown() reads that flag from
    // cmdOK.
    for (QWidget *w : {static_cast<QWidget *>(LblPassword), static_cast<QWidget *>(TxtPassword),
                       static_cast<QWidget *>(cmdOK), static_cast<QWidget *>(CmdExit)})
        w->hide();

    connect(cmdOK, &QPushButton::clicked, this, &FrmLock::confirm);
    connect(CmdExit, &QPushButton::clicked, this, &FrmLock::exitProgram);

    // The window sees keys before its controls.
    installEventFilter(this);
    // Must follow the creation of all the controls, as findChildren() finds only those that exist
    // now.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);

    setWindowTitle(QStringLiteral("Locked: [") + ctx().currentUserName + QStringLiteral("]"));
    mark_.clear();
    writeFirstPanel(QStringLiteral("LogOff: ") + ctx().currentUserName);
}

FrmLock *FrmLock::lockProgram(QWidget *frame)
{
    auto *lock = new FrmLock(frame);
    lock->show();
    lock->raise();
    lock->activateWindow();
    return lock;
}

bool FrmLock::unlockPanelShown() const
{
    // isHidden() reports the button's own state even while the dialog is off screen, when
    // isVisible() would be false for either state of the panel.
    return !cmdOK->isHidden();
}

void FrmLock::toggleUnlockPanel()
{
    const bool show = !unlockPanelShown();
    LblPassword->setVisible(show);
    TxtPassword->setVisible(show);
    cmdOK->setVisible(show);
    CmdExit->setVisible(show);
    LblHint->setVisible(!show);
    if (show)
        TxtPassword->setFocus(Qt::OtherFocusReason);
}

void FrmLock::confirm()
{
    guarded([&] {
        if (!matchesLoginPassword(TxtPassword->text())) {
            showCritical(LockInvalidPassword);
            TxtPassword->setFocus(Qt::OtherFocusReason);
            return;
        }
        // Set before close(), since closeEvent() would otherwise ignore the request and leave the
        // lock up.
        mark_ = QStringLiteral("OK");
        writeFirstPanel(QStringLiteral("Logon: ") + ctx().currentUserName);
        close();
    });
}

// Leaves mark_ untouched, so answering no returns to a window that is still locked.
void FrmLock::exitProgram()
{
    if (askYesNo(LockExitQuestion, false))
        endProgram();
}

void FrmLock::reject()
{
    // Esc and every other way out stay shut until the password was given.
    if (mark_ == QStringLiteral("OK"))
        QDialog::reject();
}

void FrmLock::closeEvent(QCloseEvent *event)
{
    if (mark_ != QStringLiteral("OK")) {
        event->ignore();
        return;
    }
    // For a visible dialog the base class calls reject() from here, so the mark is tested there
    // again and both tests must agree.
    QDialog::closeEvent(event);
}

void FrmLock::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (QScreen *screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        // Measures the frame rather than the contents, so the title bar counts towards the
        // centring.
        move(area.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    }
}

bool FrmLock::handleKey(QKeyEvent *key)
{
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (!enter)
        return false;
    // Enter on the number pad carries KeypadModifier; removing it makes Ctrl with either Enter key
    // compare equal to Ctrl alone.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier) {
        toggleUnlockPanel();
        return true;
    }
    // Other combinations, such as Shift+Enter or Ctrl+Shift+Enter, go on to the normal handling.
    if (mods != Qt::NoModifier)
        return false;
    if (focusWidget() == TxtPassword) {
        confirm();
        return true;
    }
    // Enter presses the focused button, so on "Exit" it asks the exit question instead of checking
    // the password.
    if (QPushButton *b = qobject_cast<QPushButton *>(focusWidget())) {
        b->click();
        return true;
    }
    // Anywhere else Enter acts like Tab, and is consumed even if nothing can take the focus.
    focusNextChild();
    return true;
}

bool FrmLock::eventFilter(QObject *watched, QEvent *event)
{
    Q_UNUSED(watched);
    if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent *>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

} // namespace hv
