#pragma once
// The message boxes of every window. Windows never open a QMessageBox: they go
// through hv::prompter() (frame/prompter.h) with the helpers below, so tests
// replace the boxes with a ScriptedPrompter.
//
//   hv::guarded([&] { ...handler body... });   // failures -> ShowErrorBox
//   hv::showInfo("Enter Address or ... for none.");
//   if (!hv::askYesNo("Are you sure to delete the record ?", false)) return;
#include "calendar/error.h"
#include "frame/prompter.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <exception>

namespace hv {

enum class PromptKind { Error, Info, Critical, Plain, Question };

// A prompter that can also show a box without an icon ("Click New Button or Press F6.").
class KitPrompter : public Prompter {
public:
    virtual void plain(QString text) = 0;
};

// The real boxes: QMessageBox over the active window, caption the program's name.
class MessageBoxPrompter final : public KitPrompter {
public:
    void error(int number, QString description) override;
    void info(QString text) override;
    void critical(QString text) override;
    void plain(QString text) override;
    bool ask(QString question, bool defaultYes) override;
    bool confirm(QString question) override;
};

// Installs the real boxes for the running program (once, at start-up).
void installMessageBoxPrompter();

// The caption of every box.
QString promptCaption();

// For tests: installs itself while it lives, answers questions from a queue and
// records everything shown.
class ScriptedPrompter final : public KitPrompter {
public:
    struct Shown {
        PromptKind kind;
        QString text;            // errors as "<number>: <description>"
        bool defaultYes = false; // questions only
    };

    ScriptedPrompter();
    ~ScriptedPrompter() override;
    ScriptedPrompter(const ScriptedPrompter &) = delete;
    ScriptedPrompter &operator=(const ScriptedPrompter &) = delete;

    // Queues the answer of the next question (Yes = true).
    void answer(bool yes) { answers_.push_back(yes); }

    const QList<Shown> &shown() const { return shown_; }
    QStringList texts() const;                  // every text shown, in order
    QStringList texts(PromptKind kind) const;   // those of one kind
    QString last() const;                       // the last text, "" when none
    bool saw(PromptKind kind, const QString &text) const;
    void clear() { shown_.clear(); }
    // Questions asked when no answer was queued (they took their default).
    int unanswered() const { return unanswered_; }

    void error(int number, QString description) override;
    void info(QString text) override;
    void critical(QString text) override;
    void plain(QString text) override;
    bool ask(QString question, bool defaultYes) override;

private:
    QList<Shown> shown_;
    std::deque<bool> answers_;
    int unanswered_ = 0;
    Prompter *previous_ = nullptr;
};

// The standard error box: "<number>: <description>", critical icon; then the
// mouse pointer is reset (every override cursor removed).
void ShowErrorBox(const AppError &e);
void ShowErrorBox(int number, const QString &description);

void showInfo(const QString &text);
void showCritical(const QString &text);
// No icon; a prompter without that box shows it as information.
void showPlain(const QString &text);
// Yes/No with the question icon; defaultYes puts the focus on Yes.
bool askYesNo(const QString &question, bool defaultYes = true);

// Removes every override cursor (the pointer back to normal).
void resetPointer();

// Shows the error box for the exception in flight (call inside catch).
void showCurrentException();

// Runs one event handler's body: an AppError or any other exception becomes the
// standard error box and the window stays as it was. Returns false on failure.
template <class F>
bool guarded(F &&body) noexcept
{
    try {
        body();
        return true;
    } catch (...) {
        showCurrentException();
        return false;
    }
}

} // namespace hv
