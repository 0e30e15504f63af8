// The four windows bind their logic to their controls.
#include "frame/admin/adminwindows.h"
#include "frame/connections.h"
#include "frame/context.h"
#include "frame/sql.h"
#include "frame/ui/passwords.h"
#include "schema/table.h"
#include "support/dbtest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using Kind = hv::test::RecordingPrompter::Kind;

// Windows are opened inside a QMdiArea on frame_, and each test reads the subwindow list, the
// public controls, the recorded prompts and the rows in db() to see what a click did.
class AdminWindowsTest : public hv::test::DbTest {
protected:
    void SetUp() override
    {
        // A skip or fatal failure in the base SetUp only ends that function, so it has to be
        // tested for here; otherwise the insert would run without a usable database.
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The tests count on exactly these two accounts: the next free UID is 3, the row count
        // stays 2 when nothing is saved, and ram is the one entry in the rights list.
        hv::exec(db(), "INSERT INTO UserProfile (UID, UName, Admin, General, ZELO) VALUES (1, 'Administrator', 1, 0, 0),"
                       " (2, 'ram', 0, 0, 1)");
        hv::ctx().currentUID = 1;
        // The main window owns the area and deletes it. It has to be set before a window is
        // opened, because area() finds it again through centralWidget().
        frame_.setCentralWidget(new QMdiArea);
    }
    QMdiArea *area() { return qobject_cast<QMdiArea *>(frame_.centralWidget()); }

    QMainWindow frame_;
};

// The two buttons change roles while an account is being added: cmdadd becomes Cancel and
// cmdcancel becomes Save. The same cmdcancel therefore first saves and, once its caption is back
// to Close, closes the window.
TEST_P(AdminWindowsTest, UserAccountsWindowAddsAnAccountThroughItsControls)
{
    hv::UNA *w = hv::openUNA(&frame_);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(area()->subWindowList().size(), 1);
    EXPECT_EQ(w->windowTitle(), " User Account Setting");
    EXPECT_EQ(w->txtuser->text(), "Administrator");
    EXPECT_FALSE(w->txtuser->isEnabled());
    EXPECT_TRUE(w->opsuper->isChecked());
    EXPECT_FALSE(w->opsuper->isEnabled());
    EXPECT_TRUE(w->txtpassword->text().isEmpty());

    w->cmdadd->click();
    EXPECT_EQ(w->cmdadd->text(), "Cancel");
    EXPECT_EQ(w->cmdcancel->text(), "Save");
    // UIDs 1 and 2 are taken by SetUp, so the new account is offered 3, the key the saved row is
    // looked up by below.
    EXPECT_EQ(w->txtpid->text(), "3");
    EXPECT_TRUE(w->Option1->isChecked() && w->Option1->isEnabled());
    EXPECT_FALSE(w->cmdnext->isEnabled());
    // Typed as key events rather than set with setText, so the input passes through the control's
    // own key handling. The apostrophe is there to be replaced by character 210.
    QTest::keyClicks(w->txtuser, "hari's");
    QTest::keyClicks(w->txtpassword, "pw");
    w->Option3->click();
    // The answer must be queued before the click, because the save runs to its end inside click().
    prompts.queueAnswer(true);
    w->cmdcancel->click();

    const auto row = hv::firstRow(db(), "SELECT UName, Pwd, Common FROM UserProfile WHERE UID = 3");
    // An assertion rather than an expectation, since the lines after it dereference the optional.
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->value(0).toString(), QString("hari") + QChar(210) + "s") << "the quote filter applies";
    // The stored text is checked through verifyPassword, because it is not the typed password
    // itself.
    EXPECT_TRUE(hv::verifyPassword(row->value(1).toString(), "pw"));
    EXPECT_EQ(hv::intOr(row->value(2)), 1);
    EXPECT_EQ(w->cmdadd->text(), "Add");
    EXPECT_EQ(w->cmdcancel->text(), "Close");
    EXPECT_TRUE(w->Option3->isChecked());
    EXPECT_FALSE(w->Option3->isEnabled());

    // "Close" closes the window.
    w->cmdcancel->click();
    // Closing can finish through posted events, so the queue is drained before the windows are
    // counted; w is not used after this.
    QCoreApplication::processEvents();
    EXPECT_TRUE(area()->subWindowList().isEmpty());
}

// Name and password are both filled in, so there is something that could be saved when Esc
// arrives. No answer is queued, and the last check shows that none was asked for.
TEST_P(AdminWindowsTest, EscWhileAddingClosesTheWindowAndSavesNothing)
{
    hv::UNA *w = hv::openUNA(&frame_);
    w->cmdadd->click();
    QTest::keyClicks(w->txtuser, "hari");
    QTest::keyClicks(w->txtpassword, "pw");
    QTest::keyClick(w->txtpassword, Qt::Key_Escape);
    // The second round picks up events that were posted while the first was being handled.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(area()->subWindowList().isEmpty());
    EXPECT_EQ(hv::intOr(hv::scalar(db(), "SELECT COUNT(*) FROM UserProfile")), 2);
    EXPECT_TRUE(prompts.texts(Kind::Ask).isEmpty());
}

TEST_P(AdminWindowsTest, RightsWindowShowsAndSavesTheChosenAccount)
{
    hv::SetOptions *w = hv::openSetOptions(&frame_);
    // The Administrator is not offered. An entry is the UID padded to three digits and the name,
    // so UID 2 gives "002 ram".
    ASSERT_EQ(w->TxtUser->count(), 1);
    EXPECT_EQ(w->TxtUser->itemText(0), "002 ram");
    EXPECT_EQ(w->TxtUser->currentIndex(), -1);
    w->CmdSave->click();
    EXPECT_EQ(prompts.texts(Kind::Info), QStringList{"Select User Account from the list."});

    w->TxtUser->setCurrentIndex(0);
    // Qt emits activated only when a user picks an entry, not on setCurrentIndex, so the test
    // emits it to make the window load the account.
    emit w->TxtUser->activated(0);
    w->ChEdit->setChecked(true);
    w->CmdSave->click();
    // ram was inserted with ZELO 1 and General 0: the tick goes to ZeEdit, while GEdit stays NULL
    // instead of being written as 0.
    EXPECT_EQ(hv::intOr(hv::scalar(db(), "SELECT ZeEdit FROM UserProfile WHERE UID = 2")), 1);
    EXPECT_TRUE(hv::scalar(db(), "SELECT GEdit FROM UserProfile WHERE UID = 2").isNull());
}

TEST_P(AdminWindowsTest, BackupWindowWritesTheBackupOfTheDatabaseInUse)
{
    // The row has to exist before the window opens, as the preselected database comes from it. The
    // column name Using is a reserved word and goes through qi() to be quoted.
    hv::exec(hv::openConfig(), QStringLiteral("INSERT INTO Settings (CID, Dbase, %1) VALUES (1, ?, 1)").arg(hv::qi("Using")),
             dbName());
    hv::Autobackup *w = hv::openAutobackup(&frame_);
    EXPECT_EQ(w->Combo1->currentText(), dbName());
    EXPECT_TRUE(w->txtBLocation->isReadOnly());
    ASSERT_TRUE(w->createBackup());
    EXPECT_TRUE(QFileInfo(w->txtBLocation->text()).isFile());
    // A backup is two files: the copy itself and an information file whose name is derived from
    // the copy's path.
    EXPECT_TRUE(QFileInfo(hv::GetInfoFileName(w->txtBLocation->text())).isFile());
    EXPECT_EQ(w->CmdCancel->text(), "Close");
    EXPECT_TRUE(w->cmdBackup->isEnabled() && w->CmdCancel->isEnabled());
    EXPECT_EQ(w->lblMSG->text(), "Backing up completed");
}

TEST_P(AdminWindowsTest, TransferWindowOpensForTheAdministratorOnly)
{
    // As ram the opener returns null after its message and leaves no subwindow behind.
    hv::ctx().currentUID = 2;
    EXPECT_EQ(hv::openBillingTransfer(&frame_), nullptr);
    EXPECT_EQ(prompts.texts(Kind::Critical), QStringList{"No Authority to transfer record(s)."});
    EXPECT_TRUE(area()->subWindowList().isEmpty());

    hv::ctx().currentUID = 1;
    const QString source = createScratchYearDatabase("ZUBwin");
    hv::BillingTransfer *w = hv::openBillingTransfer(&frame_);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Account Transfer");
    EXPECT_GE(w->txtscompany->findText(source), 0);
    EXPECT_EQ(w->txtscompany->currentIndex(), -1);
    EXPECT_FALSE(w->ProgressBar1->isVisible());
    // The refusal from the first half is still recorded, and the comparison below expects exactly
    // one message.
    prompts.clear();
    w->cmdtransfer->click();
    EXPECT_EQ(prompts.texts(Kind::Critical), QStringList{"Select Source Database from the list."});
}

TEST_P(AdminWindowsTest, TransferBarsTakeTheirOwnRoomAndAFinishedCopyIsSaid)
{
    const QString source = createScratchYearDatabase("ZUBsrc");
    const QString target = createScratchYearDatabase("ZUBdst");
    frame_.resize(1024, 700);
    // isVisible() is true only when all the parents are shown too, so the frame must be on screen
    // for the checks on the bars.
    frame_.show();
    hv::BillingTransfer *w = hv::openBillingTransfer(&frame_);
    ASSERT_NE(w, nullptr);
    // Forces the pending layout, so that the geometry recorded next is the settled one.
    w->layout()->activate();
    QCoreApplication::processEvents();
    QWidget *sourceBox = w->txtscompany->parentWidget();
    QWidget *targetBox = w->txtdcompany->parentWidget();
    const QRect sourceBefore = sourceBox->geometry(), targetBefore = targetBox->geometry();
    const QSize sizeBefore = w->size();

    // Shown, the bars stand clear of the lists, which keep their size.
    hv::YearTransfer::Progress p;
    // Made-up figures are enough here: bars() is called directly and nothing is copied.
    p.tableMax = 20;
    p.total = 100;
    w->logic().bars(true, p);
    w->layout()->activate();
    QCoreApplication::processEvents();
    EXPECT_EQ(w->size(), sizeBefore);
    EXPECT_EQ(sourceBox->geometry(), sourceBefore);
    EXPECT_EQ(targetBox->geometry(), targetBefore);
    for (QProgressBar *bar : {w->ProgressBar1, w->ProgressBar2}) {
        EXPECT_TRUE(bar->isVisible());
        EXPECT_GT(bar->height(), 0);
        EXPECT_FALSE(bar->geometry().intersects(sourceBox->geometry())) << bar->objectName().toStdString();
        EXPECT_FALSE(bar->geometry().intersects(targetBox->geometry())) << bar->objectName().toStdString();
        EXPECT_FALSE(bar->geometry().intersects(w->cmdtransfer->geometry())) << bar->objectName().toStdString();
    }
    EXPECT_FALSE(w->ProgressBar1->geometry().intersects(w->ProgressBar2->geometry()));
    w->logic().bars(false, p);

    // A finished copy says so, and the status writer hears the progress.
    QStringList status;
    hv::setTransferStatusWriter([&](const QString &text) { status << text; });
    // By now the bars are hidden again, and the copy starts from the state a user would see.
    // Indexes are looked up by name because other databases may be in the lists.
    w->txtscompany->setCurrentIndex(w->txtscompany->findText(source));
    w->txtdcompany->setCurrentIndex(w->txtdcompany->findText(target));
    prompts.clear();
    // One yes for each of the two questions the transfer asks.
    prompts.queueAnswer(true);
    prompts.queueAnswer(true);
    EXPECT_TRUE(w->transfer()) << prompts.texts(Kind::Error).join(" / ").toStdString();
    // The writer holds a reference to the local status list and would outlive it if it were left
    // installed.
    hv::setTransferStatusWriter({});
    EXPECT_EQ(prompts.texts(Kind::Info), QStringList{hv::TransferDone.arg(source, target)});
    ASSERT_FALSE(status.isEmpty());
    // The number is left open: the total also counts rows that are not carried, such as retired
    // staff, so the last percentage can stay below 100.
    EXPECT_TRUE(status.last().startsWith("Status :") && status.last().endsWith("% Completed."))
        << status.last().toStdString();
}

HV_DB_TEST_SUITE(AdminWindowsTest);

} // namespace
