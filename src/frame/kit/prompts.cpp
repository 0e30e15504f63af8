/*
 * Sends each message and question through the one installed prompter, which either opens a modal
 * QMessageBox or, in tests, records the text and answers from a queue. The free helpers look the
 * prompter up at each call, so a replacement takes effect at once. Failures caught by guarded()
 * arrive in showCurrentException(), which picks the box by the exception's type.
 */
#include "frame/kit/prompts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

namespace hv {

namespace {

QWidget *boxParent()
{
    return QApplication::activeWindow();
}

// exec() runs its own event loop until the box is closed, so timers and other events of the
// program still run while the caller waits here.
void showBox(QMessageBox::Icon icon, const QString &text)
{
    QMessageBox box(icon, promptCaption(), text, QMessageBox::Ok, boxParent());
    box.exec();
}

} // namespace

QString promptCaption()
{
    const QString name = QGuiApplication::applicationDisplayName();
    return name.isEmpty() ? QStringLiteral("Halvoren") : name;
}

void MessageBoxPrompter::error(int number, QString description)
{
    showBox(QMessageBox::Critical, QString::number(number) + QStringLiteral(": ") + description);
}

void MessageBoxPrompter::info(QString text)
{
    showBox(QMessageBox::Information, text);
}

void MessageBoxPrompter::critical(QString text)
{
    showBox(QMessageBox::Critical, text);
}

void MessageBoxPrompter::plain(QString text)
{
    showBox(QMessageBox::NoIcon, text);
}

bool MessageBoxPrompter::ask(QString question, bool defaultYes)
{
    QMessageBox box(QMessageBox::Question, promptCaption(), question, QMessageBox::Yes | QMessageBox::No,
                    boxParent());
    box.setDefaultButton(defaultYes ? QMessageBox::Yes : QMessageBox::No);
    // Escape or closing the box counts as No, also when Yes is the default button that Enter
    // presses.
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

bool MessageBoxPrompter::confirm(QString question)
{
    QMessageBox box(QMessageBox::Information, promptCaption(), question, QMessageBox::Ok | QMessageBox::Cancel,
                    boxParent());
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}

// The object is static because the prompter is installed by pointer and must outlive every later
// box.
void installMessageBoxPrompter()
{
    static MessageBoxPrompter boxes;
    setPrompter(&boxes);
}

// Keeps the prompter it replaces, and the destructor puts that one back. Nested instances must
// therefore end in reverse order of their creation.
ScriptedPrompter::ScriptedPrompter()
    : previous_(setPrompter(this))
{
}

ScriptedPrompter::~ScriptedPrompter()
{
    setPrompter(previous_);
}

QStringList ScriptedPrompter::texts() const
{
    QStringList out;
    for (const Shown &s : shown_)
        out << s.text;
    return out;
}

QStringList ScriptedPrompter::texts(PromptKind kind) const
{
    QStringList out;
    for (const Shown &s : shown_)
        if (s.kind == kind)
            out << s.text;
    return out;
}

QString ScriptedPrompter::last() const
{
    return shown_.isEmpty() ? QString() : shown_.last().text;
}

// The text must match in full; an error is recorded with its number, so number 5 with "Bad date"
// is found only as "5: Bad date".
bool ScriptedPrompter::saw(PromptKind kind, const QString &text) const
{
    for (const Shown &s : shown_)
        if (s.kind == kind && s.text == text)
            return true;
    return false;
}

void ScriptedPrompter::error(int number, QString description)
{
    shown_.append({PromptKind::Error, QString::number(number) + QStringLiteral(": ") + description});
}

void ScriptedPrompter::info(QString text)
{
    shown_.append({PromptKind::Info, text});
}

void ScriptedPrompter::critical(QString text)
{
    shown_.append({PromptKind::Critical, text});
}

void ScriptedPrompter::plain(QString text)
{
    shown_.append({PromptKind::Plain, text});
}

// The question is recorded before an answer is sought. With Yes and then No queued, the first two
// questions get those, and a third gets defaultYes and raises unanswered_ to 1.
bool ScriptedPrompter::ask(QString question, bool defaultYes)
{
    shown_.append({PromptKind::Question, question, defaultYes});
    if (answers_.empty()) {
        ++unanswered_;
        return defaultYes;
    }
    const bool yes = answers_.front();
    answers_.pop_front();
    return yes;
}

void resetPointer()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    // Override cursors form a stack and each restore removes one, so two nested busy cursors need
    // two rounds.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

void ShowErrorBox(int number, const QString &description)
{
    prompter().error(number, description);
    resetPointer();
}

void ShowErrorBox(const AppError &e)
{
    ShowErrorBox(e.number(), e.description());
}

void showInfo(const QString &text)
{
    prompter().info(text);
}

void showCritical(const QString &text)
{
    prompter().critical(text);
}

void showPlain(const QString &text)
{
    if (auto *kit = dynamic_cast<KitPrompter *>(&prompter()))
        kit->plain(text);
    else
        prompter().info(text);
}

bool askYesNo(const QString &question, bool defaultYes)
{
    return prompter().ask(question, defaultYes);
}

// The bare throw needs an exception in flight; without one the program terminates. An InputRefused
// is shown as its description alone, without a number and without resetting the pointer.
// Exceptions that carry no number of their own are shown under ErrInvalidArgument.
void showCurrentException()
{
    try {
        throw;
    } catch (const InputRefused &e) {
        prompter().critical(e.description());
    } catch (const AppError &e) {
        ShowErrorBox(e);
    } catch (const std::exception &e) {
        ShowErrorBox(ErrInvalidArgument, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ShowErrorBox(ErrInvalidArgument, QStringLiteral("Unexpected error."));
    }
}

} // namespace hv
