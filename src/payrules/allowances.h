#pragma once
// Allowance headings (table Allowance) and the model of the pay-rules window's
// allowance tab. The n-th heading in SN order owns the money column A<n> of the
// scale tables and of the staff records.
#include "payrules/payrules.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace hv::payrules {

struct AllowanceHeading {
    int sn = 0;
    QString name;
    bool headTeacher = false; // Status "HM"
};

// Every heading in SN order.
QList<AllowanceHeading> readAllowances();
// GetHM: the heading is the head-teacher allowance (a missing row or Null: false).
bool isHeadTeacherAllowance(int sn);
// Inserts a heading under the next key; returns the key.
int insertAllowance(const QString &name, bool headTeacher);
void updateAllowance(int sn, const QString &name, bool headTeacher);
void deleteAllowance(int sn);

// The allowance tab. The tab keeps at most one heading: Add is refused while the
// table holds a row, Delete while the list shows one heading or none. Headings
// write no audit row.
class AllowanceTab {
public:
    QStringList items;   // LstTopic
    int selected = -1;
    int key = 0;         // Lblsn2
    QString name;        // TxtTopic
    bool headTeacher = false; // Check1
    EntryButtons buttons;

    void load();
    void choose(int index);
    void add();   // needs GAdd
    void edit();  // needs GEdit
    void third(); // "&Save", "&Update" or "&Delete" (needs GDelete)
};

} // namespace hv::payrules
