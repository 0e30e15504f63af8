#pragma once
// The grouping shared by both printed office lists: offices in local-level
// order become records of six text fields; every local level opens with an
// empty record, a heading record and a rule record, and its offices are
// numbered from 1. Two local levels of one name make one group.
#include "layouts/recordset.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace hv::office {

struct PrintOffice {
    QString localLevel;  // the local level's name
    QString name;        // sorted by local level, then by this
    int sid = 0;         // last key of the order, so equal names print alike on both engines
    QStringList values;  // the five fields after SN
};

// Sorts the offices by local-level name, then office name, then key.
void sortForPrint(QList<PrintOffice> &offices);

// fields: the six field names, SN first; ruleWidths: the "=" run of each field.
report::RecordSet groupByLocalLevel(const QStringList &fields, const QList<int> &ruleWidths,
                                    const QList<PrintOffice> &offices);

} // namespace hv::office
