#pragma once
// A prompter for tests: records every message and answers questions from a queue.
#include "frame/prompter.h"

#include <QList>
#include <QString>
#include <deque>

namespace hv::test {

class RecordingPrompter : public Prompter {
public:
    enum class Kind { Error, Info, Critical, Ask };
    struct Message {
        Kind kind;
        QString text;     // for errors: "<number>: <description>"
        int number = 0;   // errors only
    };

    void error(int number, QString description) override;
    void info(QString text) override;
    void critical(QString text) override;
    // Takes the next queued answer; with none queued, the default button.
    bool ask(QString question, bool defaultYes) override;

    void queueAnswer(bool yes) { answers_.push_back(yes); }

    const QList<Message> &messages() const { return messages_; }
    // Texts of the messages of one kind, in order.
    QStringList texts(Kind kind) const;
    bool empty() const { return messages_.isEmpty(); }
    void clear() { messages_.clear(); answers_.clear(); }

private:
    QList<Message> messages_;
    std::deque<bool> answers_;
};

// Installs a prompter for the lifetime of the object, restoring the previous one.
class ScopedPrompter {
public:
    explicit ScopedPrompter(Prompter &p) : previous_(setPrompter(&p)) {}
    ~ScopedPrompter() { setPrompter(previous_); }
    ScopedPrompter(const ScopedPrompter &) = delete;
    ScopedPrompter &operator=(const ScopedPrompter &) = delete;

private:
    Prompter *previous_;
};

} // namespace hv::test
