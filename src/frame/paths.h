#pragma once
// Where the program keeps its files: never the program folder.
#include <QString>

namespace hv {

// $HALVOREN_HOME when set, else the per-user application data folder; created on
// demand, user-only (0700), with any missing folder above it. A folder that
// existed before keeps its mode: what the program puts in it is user-only.
QString dataFolder();

// A folder of the program's under the data folder (e.g. "Data"), created on
// demand, user-only (an existing one is made so).
QString dataSubfolder(const QString &name);

// A file of the data folder that a database engine will open: created empty and
// user-only (0600) when missing; an existing one is made user-only.
void preparePrivateFile(const QString &path);

} // namespace hv
