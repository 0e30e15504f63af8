#pragma once
// The program's help file "Zub.chm" in the program's folder, opened with the
// desktop's handler for it.
#include <QString>
#include <QUrl>
#include <functional>

namespace hv {

inline const QString HelpFileName = QStringLiteral("Zub.chm");

// <program folder>/Zub.chm
QString helpFilePath();

// Opens the help file; false when the desktop could not open it (nothing is shown,
// as with any shell "Open" that fails).
bool openHelpFile();

// Replaces the way a file is opened (tests); an empty function restores the desktop's.
void setFileOpener(std::function<bool(const QUrl &)> opener);

} // namespace hv
