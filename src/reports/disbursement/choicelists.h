#pragma once
// The choices the disbursement windows offer: release dates and local levels.
// One query each.
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace hv::disbursement {

// The distinct release dates of Master, ascending.
QStringList releaseDatesAscending(const QSqlDatabase &db);

// One item per local level in RID order: "000" id, a blank and the name; the
// item keeps its RID.
QList<QPair<QString, QVariant>> localLevelItems(const QSqlDatabase &db);

} // namespace hv::disbursement
