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

// The allowance tab: the list LstTopic, the key label Lblsn2. The tab keeps at
// most one heading: Add is refused while the table holds a row, Delete while
// the list shows one heading or none. Headings write no audit row.
class AllowanceTab final : public KeepingTab {
public:
    AllowanceTab();

    QString name;             // TxtTopic
    bool headTeacher = false; // Check1

    void load();

private:
    void showChosen(int chosenKey, const QString &item) override;
    bool mayStartAdding() override;
    bool mayDelete() override;
    int insertShown() override;
    void updateShown() override;
    void deleteShown() override;
    void reload() override { load(); }
};

} // namespace hv::payrules
