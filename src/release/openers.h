#pragma once
// The fund-release windows, announced to the shell's menus.
#include "frame/windowopeners.h"

#include <QString>

namespace hv {

void registerReleaseWindows(const OpenerSink &add);

namespace release {

// "Print Letter" of the entry window: the release row and the instalment box it
// hands to the letters' action, which prints the row's letter.
inline const QString EntryLetterAction = QStringLiteral("PrintEntryLetter");
struct EntryLetterRequest {
    int releaseRow = 0;
    QString instalment;
};
EntryLetterRequest &entryLetterRequest();

} // namespace release

} // namespace hv
