/*
 * Keeps one map from action id to opener, which the functions here reach through registry().
 */
#include "shell/openers.h"

#include <QWidget>
#include <map>

namespace hv {

namespace {

// The map is built on the first call, so registering works even during static initialisation
// elsewhere.
std::map<QString, FrameOpener> &registry()
{
    static std::map<QString, FrameOpener> openers;
    return openers;
}

} // namespace

void registerOpener(const QString &action, FrameOpener opener)
{
    if (action.isEmpty())
        return;
    // An empty function erases the entry, so a stored opener can be called without a check.
    if (opener)
        registry()[action] = std::move(opener);
    else
        registry().erase(action);
}

void unregisterOpener(const QString &action)
{
    registry().erase(action);
}

bool hasOpener(const QString &action)
{
    return !action.isEmpty() && registry().count(action) != 0;
}

bool runOpener(const QString &action, QWidget *parent)
{
    auto it = registry().find(action);
    if (it == registry().end())
        return false;
    // A copy: the opener may re-register itself while it runs.
    FrameOpener opener = it->second;
    opener(parent);
    return true;
}

QStringList registeredActions()
{
    QStringList ids;
    for (const auto &[id, opener] : registry())
        ids << id;
    return ids;
}

} // namespace hv
