/*
 * Checks the program's messages at two levels. The free functions pass a message to whichever
 * prompter is installed, and most tests install a scripted one that records messages and supplies
 * answers without opening a window. The last tests call the message box prompter directly and look
 * at the real QMessageBox from a timer while the call is blocked. The installed prompter and the
 * override cursor belong to the whole process, so a test that changes them must see them put back.
 */
#include "frame/kit/keyfilters.h"
#include "frame/kit/prompts.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <stdexcept>

using hv::PromptKind;

TEST(Prompts, ErrorBoxShowsNumberAndDescriptionAndResetsThePointer)
{
    hv::ScriptedPrompter prompts;
    // Qt keeps override cursors on a stack. Two are pushed because restoring just one would leave
    // the wait cursor in place and overrideCursor() would not be null.
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));

    hv::ShowErrorBox(hv::AppError(hv::ErrDatabase, QStringLiteral("no such table: Bank")));

    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown().at(0).kind, PromptKind::Error);
    EXPECT_EQ(prompts.last(), QStringLiteral("3146: no such table: Bank"));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(Prompts, GuardedTurnsFailuresIntoTheErrorBoxAndReportsThem)
{
    hv::ScriptedPrompter prompts;
    int ran = 0;

    EXPECT_TRUE(hv::guarded([&] { ++ran; }));
    // An AppError is shown under its own number and does not leave guarded(); the caller learns of
    // the failure from the false result.
    EXPECT_FALSE(hv::guarded([] { throw hv::AppError(hv::ErrFile, QStringLiteral("Path/File access error")); }));
    // A standard exception carries no number, so it is shown under 5 with its what() text.
    EXPECT_FALSE(hv::guarded([] { throw std::runtime_error("bad things"); }));

    EXPECT_EQ(ran, 1);
    EXPECT_EQ(prompts.texts(PromptKind::Error),
              (QStringList{QStringLiteral("75: Path/File access error"), QStringLiteral("5: bad things")}));
}

TEST(Prompts, ScriptedAnswersComeInOrderThenTheDefault)
{
    hv::ScriptedPrompter prompts;
    prompts.answer(false);
    prompts.answer(true);

    // The queued answer is the opposite of the default here and in the next question, so a
    // prompter that ignored its queue would fail both.
    EXPECT_FALSE(hv::askYesNo(QStringLiteral("Are you sure to delete the record ?"), true));
    EXPECT_TRUE(hv::askYesNo(QStringLiteral("Second ?"), false));
    EXPECT_FALSE(hv::askYesNo(QStringLiteral("Third ?"), false)); // nothing queued: the default
    EXPECT_TRUE(hv::askYesNo(QStringLiteral("Fourth ?"), true));

    // Counts the questions asked after the queue had run out, which are the third and the fourth.
    EXPECT_EQ(prompts.unanswered(), 2);
    EXPECT_EQ(prompts.texts(PromptKind::Question).size(), 4);
    EXPECT_FALSE(prompts.shown().at(2).defaultYes);
}

TEST(Prompts, EachKindIsRecordedAndTheScriptUninstallsItself)
{
    hv::Prompter *before = &hv::prompter();
    {
        // The inner scope sets the lifetime of the script: creating it installs it, and the
        // closing brace must bring back the prompter that was there before.
        hv::ScriptedPrompter prompts;
        EXPECT_EQ(&hv::prompter(), &prompts);
        hv::showInfo(QStringLiteral("Enter Address or ... for none."));
        hv::showCritical(QStringLiteral("No Authority to add record(s)."));
        hv::showPlain(QStringLiteral("Click New Button or Press F6."));
        EXPECT_TRUE(prompts.saw(PromptKind::Info, QStringLiteral("Enter Address or ... for none.")));
        EXPECT_TRUE(prompts.saw(PromptKind::Critical, QStringLiteral("No Authority to add record(s).")));
        EXPECT_TRUE(prompts.saw(PromptKind::Plain, QStringLiteral("Click New Button or Press F6.")));
    }
    EXPECT_EQ(&hv::prompter(), before);
}

namespace {
// A prompter that has no box without an icon.
class BasicPrompter final : public hv::Prompter {
public:
    // Overrides neither the plain message nor the confirmation, so the base class decides what
    // happens to them. Only info() keeps its text, which shows where a plain message ends up.
    void error(int, QString) override {}
    void info(QString text) override { infos << text; }
    void critical(QString) override {}
    bool ask(QString, bool d) override { return d; }
    QStringList infos;
};
} // namespace

TEST(Prompts, PlainMessageFallsBackToInformationOnABasicPrompter)
{
    BasicPrompter basic;
    // setPrompter() hands back the one it replaces. That one has to be installed again before
    // basic goes out of scope, or the global pointer would refer to a destroyed object.
    hv::Prompter *previous = hv::setPrompter(&basic);
    hv::showPlain(QStringLiteral("Click New Button or Press F6."));
    hv::setPrompter(previous);
    EXPECT_EQ(basic.infos, QStringList{QStringLiteral("Click New Button or Press F6.")});
}

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QLabel>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

namespace {

// What one box showed. It is filled while the box is open and read after the call that opened it
// has returned.
struct SeenBox {
    QString text;
    QString drawn;            // the text as the box draws it, without markup
    QStringList legacyParts;  // the parts drawn in the legacy family
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString defaultButton;
};

// Looks at the next modal box when it opens, then presses its default button.
void inspectNextBox(SeenBox &seen)
{
    // Has to be queued before the box is opened, because opening it blocks. The timer then fires
    // inside the box's own event loop. It holds seen by reference, so the caller's object must
    // still exist at that time.
    QTimer::singleShot(0, [&seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen.text = box->text();
        seen.icon = box->icon();
        // This is the object name that Qt gives to the label with the box's text.
        const auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        QTextDocument doc;
        // Decides between markup and plain text as QLabel does, including its guess for AutoText,
        // so that drawn holds what a user would read.
        const bool rich = label->textFormat() == Qt::RichText
                       || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
        if (rich)
            doc.setHtml(label->text());
        else
            doc.setPlainText(label->text());
        seen.drawn = doc.toPlainText();
        // A test reuses one SeenBox for several boxes, and the loop below appends, so the parts of
        // the box before must go first.
        seen.legacyParts.clear();
        // A fragment is a run of text with one character format, so a caption drawn throughout in
        // the legacy family gives a single entry.
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().fontFamilies().toStringList().contains(hv::LegacyCaptionFamily))
                    seen.legacyParts << it.fragment().text();
        QPushButton *d = box->defaultButton();
        seen.defaultButton = d ? box->standardButton(d) == QMessageBox::Yes ? QStringLiteral("Yes")
                                 : box->standardButton(d) == QMessageBox::No ? QStringLiteral("No")
                                                                              : QStringLiteral("Ok")
                               : QString();
        // The click ends the modal call with the default button's answer, which is why the result
        // of ask() below follows the default passed in. Without a default button the box is
        // accepted, so the test does not hang.
        if (d)
            d->click();
        else
            box->accept();
    });
}

} // namespace

TEST(MessageBoxes, TheRealBoxesShowTextIconAndDefaultButton)
{
    hv::MessageBoxPrompter boxes;
    SeenBox seen;

    inspectNextBox(seen);
    boxes.error(3146, QStringLiteral("no such table"));
    EXPECT_EQ(seen.text, QStringLiteral("3146: no such table"));
    EXPECT_EQ(seen.icon, QMessageBox::Critical);

    inspectNextBox(seen);
    boxes.plain(QStringLiteral("Click New Button or Press F6."));
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);

    inspectNextBox(seen);
    EXPECT_FALSE(boxes.ask(QStringLiteral("Are you sure to delete the record ?"), false));
    EXPECT_EQ(seen.icon, QMessageBox::Question);
    EXPECT_EQ(seen.defaultButton, QStringLiteral("No"));

    inspectNextBox(seen);
    EXPECT_TRUE(boxes.ask(QStringLiteral("Are sure to close the Program ?"), true));
    EXPECT_EQ(seen.defaultButton, QStringLiteral("Yes"));

    inspectNextBox(seen);
    // A confirmation offers Ok as its default instead of Yes or No, and pressing it counts as
    // consent.
    EXPECT_TRUE(boxes.confirm(QStringLiteral("Are you sure to Add UserName and Password ?")));
    EXPECT_EQ(seen.icon, QMessageBox::Information);
    EXPECT_EQ(seen.defaultButton, QStringLiteral("Ok"));
}

// A message naming a legacy caption draws that caption in the legacy family and
// the rest as before.
TEST(MessageBoxes, ALegacyCaptionIsDrawnInTheLegacyFace)
{
    hv::MessageBoxPrompter boxes;
    SeenBox seen;

    inspectNextBox(seen);
    // legacyCaption() marks the caption before it goes into the sentence. The marking must not
    // show in the drawn text and must end where the caption ends.
    boxes.critical(hv::amountRefusal(hv::legacyCaption(QStringLiteral("ejg lgdf{)f"))));
    EXPECT_EQ(seen.drawn, QStringLiteral("ejg lgdf{)f: type an amount of at most 12 digits before the point."));
    EXPECT_EQ(seen.legacyParts, QStringList{QStringLiteral("ejg lgdf{)f")});

    // Markup characters of a caption are drawn as they are.
    inspectNextBox(seen);
    // Unescaped, "<&>" could be taken for markup and vanish or split the caption. One part with
    // the same characters shows that it was escaped.
    boxes.critical(hv::amountRefusal(hv::legacyCaption(QStringLiteral("s<&>\u00F7"))));
    EXPECT_EQ(seen.legacyParts, QStringList{QStringLiteral("s<&>\u00F7")});

    inspectNextBox(seen);
    // A name that was not marked as a legacy caption goes through the same path and must not pick
    // up the legacy family anywhere.
    boxes.critical(hv::amountRefusal(QStringLiteral("Grade")));
    EXPECT_EQ(seen.drawn, QStringLiteral("Grade: type an amount of at most 12 digits before the point."));
    EXPECT_TRUE(seen.legacyParts.isEmpty());
}
