/*
 * Tests the date box on a real window: its mask, its correction when the focus leaves, and its
 * check with message and selection. Each test gets a fresh window with the date box and a second
 * edit that can take the focus. The text rules are tested apart from the widget; here the events
 * and the focus matter, so events are processed after each focus change.
 */
#include "datebox.h"
#include "dateboxwidget.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include "qstring_print.h"

using namespace hv;

namespace {

QString D(const char *ascii)
{
    return QString::fromLatin1(ascii).replace(u'/', QChar(0x00F7));
}

class DateBoxWidget : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // A QApplication must exist before the first widget, and the fixture's window is built
        // right after this. QApplication keeps using argc and argv, so they are static like the
        // application itself.
        if (!QApplication::instance()) {
            static int argc = 1;
            static char name[] = "dateboxwidget_test";
            static char *argv[] = {name, nullptr};
            static QApplication app(argc, argv);
        }
    }

    void SetUp() override
    {
        // The window owns the layout and both edits and deletes them with itself.
        auto *layout = new QVBoxLayout(&window);
        box = new QLineEdit(&window);
        other = new QLineEdit(&window);
        layout->addWidget(box);
        layout->addWidget(other);
        SetupDateBox(box);
        window.show();
        // An edit gets the focus only in an active window.
        window.activateWindow();
        QApplication::processEvents();
    }

    // Moves the focus from the date box to the other edit, as a user tabbing on would.
    void LeaveBox()
    {
        // The box must hold the focus first, or leaving it would trigger no correction.
        box->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(box->hasFocus());
        other->setFocus();
        QApplication::processEvents();
    }

    QWidget window;
    QLineEdit *box = nullptr;
    QLineEdit *other = nullptr;
};

} // namespace

TEST_F(DateBoxWidget, MaskShowsPromptUntilTyped)
{
    EXPECT_EQ(box->displayText(), D("====/==/=="));
}

TEST_F(DateBoxWidget, CorrectedWhenFocusLeaves)
{
    const std::pair<const char *, const char *> cases[] = {
        {"2081/13/45", "2081/12/31"},
        {"2081/5=/7=", "2081/05/07"},
        {"208=/05/==", "208=/05/00"}, // blank year digit stays a blank of the mask
        {"1499/12/30", "0000/00/00"},
    };
    for (const auto &[typed, shown] : cases) {
        box->setText(D(typed));
        ASSERT_EQ(box->displayText(), D(typed));
        LeaveBox();
        EXPECT_EQ(box->displayText(), D(shown)) << typed;
        EXPECT_TRUE(other->hasFocus()) << typed; // the correction never pulls the focus back
    }
    box->clear();
    LeaveBox();
    EXPECT_EQ(box->displayText(), D("0000/00/00"));
}

TEST_F(DateBoxWidget, ValidateSelectsWrongPartAndReports)
{
    QStringList messages;
    const auto show = [&](const QString &m) { messages << m; };

    // Starting with the focus elsewhere shows that ValidateDateBox itself moves it to the box.
    other->setFocus();
    QApplication::processEvents();
    box->setText(D("2080/13/01"));
    EXPECT_FALSE(ValidateDateBox(box, show));
    QApplication::processEvents();
    EXPECT_TRUE(box->hasFocus());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], ValidateDateBoxText(D("2080/13/01")).message);
    // The month starts after four year digits and the separator.
    EXPECT_EQ(box->selectionStart(), 5);
    EXPECT_EQ(box->selectedText(), QStringLiteral("13"));

    // An empty date fails without a message, but the box is still rewritten to zeros.
    messages.clear();
    box->clear();
    EXPECT_FALSE(ValidateDateBox(box, show));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(box->displayText(), D("0000/00/00"));

    box->setText(D("2081/01/07"));
    EXPECT_TRUE(ValidateDateBox(box, show));
    EXPECT_TRUE(messages.isEmpty());
}
