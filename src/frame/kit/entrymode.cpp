/*
 * Runs a form's browse, add and edit states without a mode variable: the button captions are the
 * state, and mode() reads them back. add() and edit() each flip between starting and cancelling,
 * depending on their own button's caption, and run the window's hooks inside guarded. An entry
 * ends when the save hook calls saved(), when the same button is pressed again, or on reset().
 */
#include "frame/kit/entrymode.h"

#include "frame/kit/inputhelpers.h"
#include "frame/kit/prompts.h"

#include <QAbstractButton>
#include <QWidget>

namespace hv {

EntryMode::EntryMode(QWidget *form, QAbstractButton *addButton, QAbstractButton *editButton,
                     QAbstractButton *saveButton, QList<QWidget *> fields, Fields style, Keys keys)
    : QObject(form), form_(form), add_(addButton), edit_(editButton), save_(saveButton), fields_(std::move(fields)),
      style_(style)
{
    reset();
    connect(add_, &QAbstractButton::clicked, this, [this] { add(); });
    connect(edit_, &QAbstractButton::clicked, this, [this] { edit(); });
    connect(save_, &QAbstractButton::clicked, this, [this] {
        if (save)
            guarded(save);
    });
    FormKeys *formKeys = FormKeys::of(form_);
    if (keys.testFlag(Key::Save)) {
        // The key bypasses the button, so the handler must test for itself that saving is enabled.
        // The save hook is looked up at each press and may be assigned after construction.
        formKeys->onKey(Qt::Key_F5, [this] {
            if (save_ && save_->isEnabled() && save)
                guarded(save);
        });
    }
    if (keys.testFlag(Key::Add)) {
        formKeys->onKey(Qt::Key_F6, [this] {
            if (add_ && add_->isEnabled())
                add();
        });
    }
    if (keys.testFlag(Key::Close))
        formKeys->closeOnKey(Qt::Key_F3);
}

EntryMode::Mode EntryMode::mode() const
{
    if (add_ && add_->text() == CaptionCancel)
        return Mode::Adding;
    if (edit_ && edit_->text() == CaptionCancel)
        return Mode::Editing;
    return Mode::Browsing;
}

QString EntryMode::saveCaption() const
{
    return save_ ? save_->text() : QString();
}

void EntryMode::lockFields(bool locked)
{
    if (style_ == Fields::LockedWhileBrowsing)
        setLocked(fields_, locked);
}

void EntryMode::add()
{
    guarded([&] {
        // Asked before cancelling too: a refusal then leaves adding in progress.
        if (mayAdd && !mayAdd())
            return;
        if (add_->text() == CaptionAdd) {
            lockFields(false);
            save_->setEnabled(true);
            save_->setText(CaptionSave);
            edit_->setEnabled(false);
            add_->setEnabled(true);
            add_->setText(CaptionCancel);
            // Runs last, when mode() already reports Adding, so the hook can rely on the new state
            // and move the focus into unlocked fields.
            if (startedAdding)
                startedAdding();
        } else {
            lockFields(true);
            save_->setEnabled(false);
            // Edit stays off after a cancelled add until setEditEnabled(true); cancelling an edit
            // does not touch it.
            edit_->setEnabled(false);
            add_->setEnabled(true);
            add_->setText(CaptionAdd);
            if (cancelled)
                cancelled();
        }
    });
}

void EntryMode::edit()
{
    guarded([&] {
        if (mayEdit && !mayEdit())
            return;
        if (edit_->text() == CaptionEdit) {
            lockFields(false);
            add_->setEnabled(false);
            save_->setEnabled(true);
            save_->setText(CaptionUpdate);
            edit_->setEnabled(true);
            edit_->setText(CaptionCancel);
            if (startedEditing)
                startedEditing();
        } else {
            lockFields(true);
            add_->setEnabled(true);
            save_->setEnabled(false);
            save_->setText(CaptionSave);
            edit_->setText(CaptionEdit);
            if (cancelled)
                cancelled();
        }
    });
}

// Leaves the save caption and Edit's enabled state alone; saved() and reset() differ in just
// these.
void EntryMode::toBrowsing()
{
    lockFields(true);
    save_->setEnabled(false);
    edit_->setText(CaptionEdit);
    add_->setText(CaptionAdd);
    add_->setEnabled(true);
}

void EntryMode::saved()
{
    toBrowsing();
    if (!keepSaveCaption_)
        save_->setText(CaptionSave);
}

void EntryMode::reset()
{
    toBrowsing();
    save_->setText(CaptionSave);
    edit_->setEnabled(false);
}

void EntryMode::setEditEnabled(bool on)
{
    edit_->setEnabled(on);
}

bool isEntering(const QWidget *window)
{
    if (!window)
        return false;
    if (window->property("entering").toBool())
        return true;
    const auto modes = window->findChildren<EntryMode *>();
    // The search covers nested children, so an entry in progress on an embedded form counts for
    // the outer window.
    for (const EntryMode *m : modes)
        if (!m->browsing())
            return true;
    return false;
}

} // namespace hv
