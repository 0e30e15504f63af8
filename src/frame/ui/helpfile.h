#pragma once
// The program's help file "Zub.chm" in the program's folder, opened with the
// desktop's handler for it.
#include <QString>
#include <QUrl>
#include <functional>

namespace hv {

inline const QString HelpFileName = QStringLiteral("Zub.chm");
inline const QString HelpFileMissing = QStringLiteral("The help file Zub.chm is not in the program folder.");

// <program folder>/Zub.chm
QString helpFilePath();

// Opens the help file. When the file is absent the user is told so (information
// icon) and false is returned; false also when the desktop could not open it
// (nothing is shown then, as with any shell "Open" that fails).
bool openHelpFile();

// Replaces the way a file is opened (tests); an empty function restores the desktop's.
void setFileOpener(std::function<bool(const QUrl &)> opener);
// Replaces the program folder the help file is looked for in (tests); empty restores it.
void setHelpFolder(const QString &folder);

} // namespace hv
