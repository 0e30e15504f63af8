// The screen lock opens only with the password typed at login.
#include "framefixture.h"

#include "frame/context.h"
#include "frame/sql.h"
#include "shell/frmlock.h"

#if __has_include("frame/ui/passwords.h")
#include "frame/ui/passwords.h"
#define HV_TEST_UI_PASSWORDS 1
#else
#include <sodium.h>
#endif

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>

using namespace hv;
using namespace hv::test;

namespace {

// The hash the login keeps of the password typed there.
QByteArray loginHash(const QString &password)
{
#ifdef HV_TEST_UI_PASSWORDS
    return hashPassword(password).toLatin1();
#else
    // crypto_pwhash_str writes a text of at most crypto_pwhash_STRBYTES bytes, closing zero
    // included. It holds the salt and the cost too, so two hashes of one password differ and can
    // only be checked by verifying.
    char out[crypto_pwhash_STRBYTES];
    const QByteArray p = password.toUtf8();
    // sodium_init gives 1 when the library is already set up, so only a negative result is a
    // failure. An empty hash then stands for the failure.
    if (sodium_init() < 0
        || crypto_pwhash_str(out, p.constData(), p.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                             crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return QByteArray(out);
#endif
}

void press(QWidget *target, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent e(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(target, &e);
}

} // namespace

class FrmLockTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        openFrameAs(GeneralUser);
        ctx().loginPasswordHash = loginHash(QStringLiteral("Secret1"));
    }
    void TearDown() override
    {
        // The lock goes before the frame. If it has already been deleted the QPointer is null and
        // the delete does nothing.
        delete lock;
        FrameTest::TearDown();
    }
    // Chooses the real menu item, then searches the visible top-level windows, since the item
    // hands back no pointer. The result is null when no lock appeared, so each test asserts on it
    // before using lock.
    FrmLock *openLock()
    {
        for (const auto &[path, a] : menuItems(frame->menuBar()))
            if (path == QStringLiteral("Tools > Lock Program"))
                a->trigger();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *l = qobject_cast<FrmLock *>(w); l && l->isVisible())
                lock = l;
        return lock;
    }
    QPointer<FrmLock> lock;
};

TEST_P(FrmLockTest, OpensModalOverEverythingAndMarksTheStatusBar)
{
    ASSERT_NE(openLock(), nullptr);
    EXPECT_EQ(lock->windowTitle(), QStringLiteral("Locked: [Ram]"));
    EXPECT_EQ(lock->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(frame->panelText(1), QStringLiteral("LogOff: Ram"));
    EXPECT_TRUE(lock->unlockMark().isEmpty());
    EXPECT_TRUE(lock->LblHint->isVisible());
    EXPECT_EQ(lock->LblHint->text(), QStringLiteral("Press Ctrl+ Enter to start."));
    EXPECT_EQ(lock->LblTitle->text(), QStringLiteral("Halvoren"));
    EXPECT_FALSE(lock->unlockPanelShown());
    EXPECT_EQ(lock->TxtPassword->echoMode(), QLineEdit::Password);
}

TEST_P(FrmLockTest, CtrlEnterShowsAndHidesTheUnlockPanel)
{
    ASSERT_NE(openLock(), nullptr);
    press(lock, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(lock->unlockPanelShown());
    EXPECT_TRUE(lock->TxtPassword->isVisible());
    EXPECT_FALSE(lock->LblHint->isVisible());
    // Enter on the number pad is Key_Enter with KeypadModifier, and it must count as the same
    // switch. It is sent to the password box, which must not keep the key to itself.
    press(lock->TxtPassword, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_FALSE(lock->unlockPanelShown());
    EXPECT_TRUE(lock->LblHint->isVisible());
    // Enter with Shift as well is not the switch.
    press(lock, Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(lock->unlockPanelShown());
}

TEST_P(FrmLockTest, OnlyThePasswordTypedAtLoginUnlocks)
{
    ASSERT_NE(openLock(), nullptr);
    lock->toggleUnlockPanel();
    // The account's password changed since the login: the lock does not care.
    exec(db(), QStringLiteral("UPDATE UserProfile SET Pwd = 'Other' WHERE UID = ?"), GeneralUser.uid);
    // Each wrong text misses in its own way: other case, one character short, the new password
    // stored in the database, and none at all. The prompts are cleared each round so that one
    // message per try is proved.
    for (const char *wrong : {"secret1", "Secret", "Other", ""}) {
        prompts.clear();
        lock->TxtPassword->setText(QString::fromLatin1(wrong));
        press(lock->TxtPassword, Qt::Key_Return);
        EXPECT_EQ(prompts.texts(RecordingPrompter::Kind::Critical), QStringList{QStringLiteral("Invalid Password Entered.")})
            << wrong;
        EXPECT_TRUE(lock->isVisible());
        EXPECT_TRUE(lock->unlockMark().isEmpty());
    }
    // The lock must refuse both the window's close and Esc, or it could be left without the
    // password.
    EXPECT_FALSE(lock->close());
    press(lock, Qt::Key_Escape);
    EXPECT_TRUE(lock->isVisible());

    prompts.clear();
    lock->TxtPassword->setText(QStringLiteral("Secret1"));
    lock->cmdOK->click();
    EXPECT_TRUE(prompts.empty());
    EXPECT_EQ(lock->unlockMark(), QStringLiteral("OK"));
    EXPECT_FALSE(lock->isVisible());
    EXPECT_EQ(frame->panelText(1), QStringLiteral("Logon: Ram"));
}

TEST_P(FrmLockTest, NoHashNeverUnlocks)
{
    // An empty hash must match nothing, not even an empty password.
    ctx().loginPasswordHash.clear();
    ASSERT_NE(openLock(), nullptr);
    lock->TxtPassword->setText(QString());
    lock->confirm();
    EXPECT_TRUE(lock->isVisible());
    // Comparing this as plain text would match and unlock, so the test shows that the value is
    // verified as a hash.
    ctx().loginPasswordHash = QByteArray("Secret1"); // a text, not a hash
    lock->TxtPassword->setText(QStringLiteral("Secret1"));
    lock->confirm();
    EXPECT_TRUE(lock->isVisible());
}

TEST_P(FrmLockTest, ExitAsksWithNoAsTheDefault)
{
    ASSERT_NE(openLock(), nullptr);
    lock->toggleUnlockPanel();
    lock->CmdExit->click();
    EXPECT_EQ(prompts.texts(RecordingPrompter::Kind::Ask), QStringList{QStringLiteral("Are you sure to exit from Program ?")});
    // With no answer queued the prompter gives the question's default, so the program must go on
    // and the lock stay.
    EXPECT_EQ(endCalls, 0) << "No is the default";
    EXPECT_TRUE(lock->isVisible());
    prompts.queueAnswer(true);
    lock->CmdExit->click();
    EXPECT_EQ(endCalls, 1);
}

HV_DB_TEST_SUITE(FrmLockTest);
