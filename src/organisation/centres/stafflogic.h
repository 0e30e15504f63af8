#pragma once
// The staff of the child development centres (table BalBikash_Teacher), free
// of widgets: the list and its search, one staff row, the centre values copied
// from an office's centre, and the one button that deletes, saves or updates by
// its caption. BalBikashWindow is its face.
#include "organisation/centres/centrecommon.h"
#include "organisation/centres/centrelogic.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace hv {

inline const QString EnterNameMessage = QStringLiteral("Enter Teacher's name.");
inline const QString SelectSexMessage = QStringLiteral("Select Sex of the from the list.");
// Sex codes: female, male, other.
inline const QString SexFemale = QStringLiteral("dlxnf");
inline const QString SexMale = QStringLiteral("kÚ?if");
inline const QString SexOther = QStringLiteral("cGo");
// What an empty qualification or training is stored as.
inline const QString NothingGiven = QStringLiteral("===");

QStringList sexCodes();

// What the entry fields show: the centre fields (held is the staff row's own
// flag) and the staff's own.
struct StaffEntry : CentreEntry {
    QString tidText; // LblTID: the staff row on show
    QString name;
    QString adate;   // the appointment date box's display text
    QString qualification;
    QString training;
    QString sex;     // "" when nothing is chosen
    QString salary;
};

// A stored staff row, as the entry fields show it: the copy of its centre's
// values (held is the staff row's own flag) and the staff's own.
struct StaffRecord : CentreRecord {
    int tid = 0;
    QString name;
    QString adate;
    QString qualification;
    QString training;
    QString sex;
    double salary = 0;
};

struct StaffRow {
    int tid = 0;
    QStringList texts; // the nine column texts
};

class CentreStaffLogic {
public:
    static const QList<ListColumn> &columns();

    // A search whose numeric value is not 0 lists the staff of the offices whose
    // account number (BNum) is that value; any other lists those whose names
    // begin with it (letter case ignored; empty: everybody). heldOnly keeps the
    // held rows. By office, then key.
    static QList<StaffRow> list(const QString &search, bool heldOnly);

    static std::optional<StaffRecord> record(int tid);

    // The centre whose values a staff row copies when its office is chosen.
    static std::optional<CentreRecord> centreOf(int sid) { return CentreLogic::record(sid); }

    // The save button by its caption: "&Save" adds a row under the next key,
    // "&Update" rewrites the row on show, "&Delete" deletes it after the
    // question. The five checks run first for all three. Each write is one
    // transaction. Key of the last row added (0: none) in lastAdded().
    SaveOutcome save(const StaffEntry &entry, const QString &caption);
    int lastAdded() const { return lastAdded_; }

private:
    int lastAdded_ = 0;
};

} // namespace hv
