#pragma once
// The staff window driven through its controls, as a clerk would.
#include "fixture.h"

#include "staff/stafflistmodel.h"
#include "staff/teacherwindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>
#include <memory>

namespace hv::test {

class StaffWindowTest : public StaffTest {
protected:
    void TearDown() override
    {
        window.reset();
        StaffTest::TearDown();
    }

    staff::TeacherWindow &open()
    {
        window = std::make_unique<staff::TeacherWindow>();
        window->loadWindow();
        return *window;
    }

    template <class T>
    T *child(const char *name) const
    {
        T *c = window->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    QLineEdit *box(const char *name) const { return child<QLineEdit>(name); }
    QComboBox *combo(const char *name) const { return child<QComboBox>(name); }
    QCheckBox *tick(const char *name) const { return child<QCheckBox>(name); }
    QPushButton *button(const char *name) const { return child<QPushButton>(name); }
    QLabel *label(const char *name) const { return child<QLabel>(name); }
    QAction *action(const char *name) const { return child<QAction>(name); }

    static void leave(QWidget *w)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(w, &out);
    }
    static void enter(QWidget *w)
    {
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(w, &in);
    }
    static void pressEnter(QWidget *w)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &press);
    }
    // Typing into a box: the text and its change signal, as keys would give them.
    static void type(QLineEdit *b, const QString &text)
    {
        b->setText(text);
        emit b->textEdited(text);
    }
    // Typing a text into a box and leaving it.
    static void fill(QLineEdit *b, const QString &text)
    {
        type(b, text);
        leave(b);
    }
    // Picks the item of a fixed list and clicks it.
    static void pick(QComboBox *c, const QString &text)
    {
        const int index = c->findText(text, Qt::MatchExactly);
        ASSERT_GE(index, 0) << text.toStdString();
        c->setCurrentIndex(index);
        emit c->activated(index);
    }

    // The buttons as "caption/enabled" for Add, Edit and the action button.
    QStringList buttons() const
    {
        QStringList out;
        for (const char *name : {"CmdAdd", "CmdEdit", "CmdDelete"}) {
            const QPushButton *b = button(name);
            out << b->text() + (b->isEnabled() ? "/on" : "/off");
        }
        return out;
    }

    const staff::StaffListModel &list() const { return window->model(); }
    int listRow(int tid) const
    {
        for (int r = 0; r < list().rowCount(); ++r)
            if (list().tidAt(r) == tid)
                return r;
        return -1;
    }
    // Lists everybody and clicks the row of tid.
    void showStaff(int tid)
    {
        window->loadSchool();
        const int row = listRow(tid);
        ASSERT_GE(row, 0) << tid;
        window->rowClicked(row);
    }
    QList<int> listedKeys() const
    {
        QList<int> keys;
        for (int r = 0; r < list().rowCount(); ++r)
            keys << list().tidAt(r);
        return keys;
    }

    // Starts adding and fills the required fields for an office, on the primary post.
    void startNewStaff(const QString &name, const QString &officeTyped, const QString &apDate)
    {
        button("CmdAdd")->click();
        box("TxtName")->setText(name);
        fill(box("TxtSchool"), officeTyped);
        fill(box("TxtApDate"), apDate);
        pick(combo("TxtLevel"), QStringLiteral("001 Primary teacher"));
    }

    std::unique_ptr<staff::TeacherWindow> window;
};

} // namespace hv::test
