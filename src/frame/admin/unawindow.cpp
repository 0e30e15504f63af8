/*
 * Presents the user accounts one at a time and passes typing, role choices and button clicks to
 * UserAccounts. The logic keeps a view record of texts, captions, locks and enabled states, and
 * refresh() copies that record to the controls. Buttons go through handle(), which runs the action
 * and then refreshes; typing only updates the logic. The refreshing_ flag keeps the copying from
 * being taken for user input.
 */
#include "frame/admin/unawindow.h"

#include "frame/admin/adminchild_p.h"
#include "frame/kit/inputhelpers.h"
#include "frame/kit/prompts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace hv {

// The refresh follows the guarded call, so the controls show the logic's state even after an
// action that failed part way.
template <class F>
void UNA::handle(F &&body)
{
    guarded(std::forward<F>(body));
    refresh();
}

UNA::UNA(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("UNA"));
    setWindowTitle(UserAccountsCaption);

    txtpid = new QLineEdit(this);
    txtpid->setObjectName(QStringLiteral("txtpid"));
    txtpid->setEnabled(false);
    txtuser = new QLineEdit(this);
    txtuser->setObjectName(QStringLiteral("txtuser"));
    installSelectAllOnFocus(txtuser);
    installQuoteFilter(txtuser);
    txtpassword = new QLineEdit(this);
    txtpassword->setObjectName(QStringLiteral("txtpassword"));
    txtpassword->setEchoMode(QLineEdit::Password);
    installSelectAllOnFocus(txtpassword);
    opsuper = new QCheckBox(QStringLiteral("Administrator"), this);
    opsuper->setObjectName(QStringLiteral("opsuper"));
    opsuper->setEnabled(false);

    Option1 = new QRadioButton(QStringLiteral("General User"), this);
    Option2 = new QRadioButton(QStringLiteral("ZELO User"), this);
    Option3 = new QRadioButton(QStringLiteral("Common User"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2->setObjectName(QStringLiteral("Option2"));
    Option3->setObjectName(QStringLiteral("Option3"));
    // The button ids are the UserRole values, so the id from idToggled casts straight back to a
    // role. UserRole::None has no button and shows as three cleared ones.
    roles_ = new QButtonGroup(this);
    roles_->addButton(Option1, int(UserRole::General));
    roles_->addButton(Option2, int(UserRole::Zelo));
    roles_->addButton(Option3, int(UserRole::Common));

    auto button = [this](const char *name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    cmdpre = button("cmdpre", QStringLiteral("<Back"));
    cmdnext = button("cmdnext", QStringLiteral("Next>"));
    cmdadd = button("cmdadd", QStringLiteral("Add"));
    cmdedit = button("cmdedit", QStringLiteral("Edit"));
    cmddelete = button("cmddelete", QStringLiteral("Delete"));
    cmdcancel = button("cmdcancel", QStringLiteral("Close"));

    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("User ID:"), this), 0, 0);
    fields->addWidget(txtpid, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("User Name:"), this), 1, 0);
    fields->addWidget(txtuser, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Password:"), this), 2, 0);
    fields->addWidget(txtpassword, 2, 1);
    fields->addWidget(opsuper, 3, 1);
    auto *roleRow = new QHBoxLayout;
    roleRow->addWidget(Option1);
    roleRow->addWidget(Option2);
    roleRow->addWidget(Option3);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {cmdpre, cmdnext, cmdadd, cmdedit, cmddelete, cmdcancel})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(roleRow);
    layout->addLayout(buttons);

    // Typing does not trigger a refresh: setText() would throw the cursor to the end of the box at
    // each key.
    connect(txtuser, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (!refreshing_)
            logic_.setName(t);
    });
    connect(txtpassword, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (!refreshing_)
            logic_.setPassword(t);
    });
    // A change of role toggles two buttons, one off and one on; only the one going on is recorded.
    // The signal also fires for setChecked(), so without the flag refresh() would write roles back
    // into the logic.
    connect(roles_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on && !refreshing_)
            logic_.setRole(UserRole(id));
    });
    connect(cmdpre, &QPushButton::clicked, this, [this] { handle([this] { logic_.back(); }); });
    connect(cmdnext, &QPushButton::clicked, this, [this] { handle([this] { logic_.next(); }); });
    connect(cmdadd, &QPushButton::clicked, this, [this] { handle([this] { logic_.add(); }); });
    connect(cmdedit, &QPushButton::clicked, this, [this] { handle([this] { logic_.edit(); }); });
    connect(cmddelete, &QPushButton::clicked, this, [this] { handle([this] { logic_.remove(); }); });
    connect(cmdcancel, &QPushButton::clicked, this, [this] {
        // Stays false if closeOrSave() throws, so a failed save leaves the window open with the
        // entry still there. Closing is the last step, after handle() has finished with the
        // controls.
        bool close = false;
        handle([&] { close = logic_.closeOrSave(); });
        if (close)
            closeForm(this);
    });

    // Enter moves on, Esc closes (abandoning an entry).
    FormKeys::of(this);
    // Shows the captions and enabled states the logic starts with, before load() has read any
    // account.
    refresh();
}

void UNA::load()
{
    handle([this] { logic_.open(); });
}

void UNA::refresh()
{
    // Covers the whole copy; it is cleared at the end, once the last control is set.
    refreshing_ = true;
    const UserAccountView &v = logic_.view();
    txtpid->setText(v.id);
    txtuser->setText(v.name);
    txtuser->setEnabled(v.nameEnabled);
    txtuser->setReadOnly(v.nameLocked);
    txtpassword->setText(v.password);
    txtpassword->setReadOnly(v.passwordLocked);
    opsuper->setChecked(v.adminTicked);
    // An exclusive group will not let its checked button be cleared. Going from a ZELO account to
    // one with no role has to clear all three, so exclusivity is lifted for the loop and restored
    // after it.
    roles_->setExclusive(false);
    for (QAbstractButton *b : roles_->buttons()) {
        b->setChecked(roles_->id(b) == int(v.role));
        b->setEnabled(v.rolesEnabled);
    }
    roles_->setExclusive(true);
    cmdadd->setText(v.addCaption);
    cmdedit->setText(v.editCaption);
    cmdcancel->setText(v.closeCaption);
    cmdadd->setEnabled(v.addEnabled);
    cmdedit->setEnabled(v.editEnabled);
    cmddelete->setEnabled(v.deleteEnabled);
    cmdpre->setEnabled(v.backEnabled);
    cmdnext->setEnabled(v.nextEnabled);
    cmdcancel->setEnabled(v.closeEnabled);
    // Comes after the enabling above, because a disabled control cannot take the focus. With no
    // request from the logic the focus stays where it is.
    if (v.focus == UserAccountView::Focus::Name)
        txtuser->setFocus();
    else if (v.focus == UserAccountView::Focus::Password)
        txtpassword->setFocus();
    refreshing_ = false;
}

// The form is shown before it is loaded, so an error from the read appears with the window already
// up.
UNA *openUNA(QWidget *frame)
{
    auto *form = new UNA;
    admin::showChild(form, frame);
    form->load();
    return form;
}

} // namespace hv
