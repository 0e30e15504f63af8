#pragma once
// Where the program keeps its files: never the program folder.
#include <QString>

namespace hv {

// $HALVOREN_HOME when set, else the per-user application data folder; created on
// demand. It holds every pay record and password hash, so it is user-only (0700),
// and an existing one is tightened to that the first time it is asked for.
QString dataFolder();

// A folder under the data folder (e.g. "Data"), created on demand, user-only.
QString dataSubfolder(const QString &name);

// A file of the data folder that a database engine will open: created empty and
// user-only (0600) when missing; an existing one is made user-only.
void preparePrivateFile(const QString &path);

} // namespace hv
