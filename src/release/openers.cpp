/*
 * Ties a name for each release window to a function that opens it under a given parent, and keeps
 * the letter request.
 */
#include "release/openers.h"

#include "release/entrywindow.h"
#include "release/deductionwindow.h"
#include "release/headingswindow.h"

namespace hv {

void registerReleaseWindows(const OpenerSink &add)
{
    add(QStringLiteral("Remarks"), [](QWidget *parent) { release::HeadingsWindow::open(parent); });
    add(release::EntryObjectName, [](QWidget *parent) { release::ReleaseEntryWindow::open(parent); });
    add(release::DeductionObjectName, [](QWidget *parent) { release::DeductionWindow::open(parent); });
}

release::EntryLetterRequest &release::entryLetterRequest()
{
    // Built on the first call and shared by later ones.
    static EntryLetterRequest request;
    return request;
}

} // namespace hv
