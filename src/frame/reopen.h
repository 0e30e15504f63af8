#pragma once
// A connection whose server session ended (PostgreSQL: a restart, an
// administrator, the network) is opened again by the next statement of the SQL
// layer (sql.h) outside a transaction, which then goes on; inside a transaction
// the statement fails with LostConnectionText and the whole save with it, and
// the next action opens it again. Each reopening is told to the notice (the
// frame's status panel), with the connection's name.
#include <QString>
#include <functional>

namespace hv {

inline const QString LostConnectionText =
    QStringLiteral("The connection to the database was lost; nothing of this change was saved. "
                   "It is opened again for the next action.");

void setReopenedNotice(std::function<void(const QString &connectionName)> notice);

} // namespace hv
