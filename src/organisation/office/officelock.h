#pragma once
// The office lock (LockUnlockSchool): lists offices with a tick for the held
// flag School.Rokka and writes every tick in one sweep. Free of widgets.
#include "organisation/office/officelist.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace hv::office {

// The five list columns.
const QList<ListColumn> &lockListColumns();

// The local-level combo: ";a}" (all), then every local level's name in name order.
QStringList lockLocalLevels();

enum class LockShow { All, Locked, Unlocked };

struct LockFilter {
    LockShow show = LockShow::All;
    QString localLevel; // the combo's text; a name that names no row means all
    QString search;     // beginning of the office name
};

struct LockRow {
    int sid = 0;
    bool held = false; // the tick
    QStringList texts; // key, bank, account number, office, remark
};

struct LockList {
    QList<LockRow> rows;
    int held = 0;
    int free = 0;

    QString heldText() const; // "<n> Record(s)."
    QString freeText() const;
};

LockList loadLockList(const LockFilter &filter);

// "Update": asks, and on Yes writes every listed office's tick (1 held, 0 free)
// in one transaction with one prepared statement; offices not listed are left
// alone. All or nothing: a failure leaves every flag as it was. True when written.
bool updateLocks(const QList<std::pair<int, bool>> &ticks);

} // namespace hv::office
