/*
 * Appends each message to one list in order of arrival, from which texts() picks a kind without
 * removing anything.
 */
#include "support/recording_prompter.h"

namespace hv::test {

void RecordingPrompter::error(int number, QString description)
{
    // Number 6 with "Overflow" is kept as "6: Overflow".
    messages_.append({Kind::Error, QStringLiteral("%1: %2").arg(number).arg(description), number});
}

void RecordingPrompter::info(QString text)
{
    messages_.append({Kind::Info, text, 0});
}

void RecordingPrompter::critical(QString text)
{
    messages_.append({Kind::Critical, text, 0});
}

bool RecordingPrompter::ask(QString question, bool defaultYes)
{
    messages_.append({Kind::Ask, question, 0});
    // The question is already recorded, so a test sees it even when no answer was queued.
    if (answers_.empty())
        return defaultYes;
    const bool yes = answers_.front();
    answers_.pop_front();
    return yes;
}

QStringList RecordingPrompter::texts(Kind kind) const
{
    QStringList out;
    for (const Message &m : messages_)
        if (m.kind == kind)
            out.append(m.text);
    return out;
}

} // namespace hv::test
