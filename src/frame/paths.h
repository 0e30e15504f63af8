#pragma once
// Where the program keeps its files: never the program folder.
#include <QString>

namespace hv {

// $HALVOREN_HOME when set, else the per-user application data folder; created on demand.
QString dataFolder();

// A folder under the data folder (e.g. "Data"), created on demand.
QString dataSubfolder(const QString &name);

} // namespace hv
