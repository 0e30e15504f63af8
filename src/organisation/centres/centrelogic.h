#pragma once
// The child development centres (table BalBikash_Centre), one per office at
// most, free of widgets: the list, the centre of an office, and the one button
// that deletes, saves or updates by its caption. BalBikashKendraWindow is its face.
#include "organisation/centres/centrecommon.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

class QSqlRecord;

namespace hv {

inline const QString CentreTakenMessage = QStringLiteral("The School already has a Bal Bikash Kendra.");

// What the entry fields show. A staff entry (StaffEntry) extends it: its
// staff carry a copy of their centre's values.
struct CentreEntry {
    QString sidText;         // LblSID: the office's key, "" when the name matched none
    std::optional<int> vdc;  // the chosen local body's key; nothing when none is shown
    QString ward;
    QString type;            // the programme list's text, "" when nothing is chosen
    QString estd;            // the date box's display text
    QString male;
    QString female;
    bool held = false;
};

// A stored centre, as the entry fields show it; also the centre part of a
// stored staff row (StaffRecord).
struct CentreRecord {
    int sid = 0;
    QString schoolName; // the none marker when the office is gone
    int vdc = 0;
    QString ward;
    QString type;
    QString estd;
    QString male;
    QString female;
    bool held = false;
};

// What every save of a centre's values checks, in this order: an office chosen
// ("Select School name from the list."), a local body ("Select VDC/MUN from
// the list."), a programme ("Select Program from the list."). False after the
// failing check's message (critical icon).
bool centreValuesChosen(const CentreEntry &e);

// The values written for the columns VDC, WardNo, tType, Estd, Male, Female,
// uid and Rokka, in that order.
QVariantList centreValues(const CentreEntry &e, const QString &estd);

// Reads SID, the office's name, VDC, WardNo, tType, Estd, Male, Female and
// Rokka, in that order, from the columns of r starting at first.
void readCentre(const QSqlRecord &r, int first, CentreRecord &c);

// One row of the list: the office's key and the nine column texts.
struct CentreRow {
    int sid = 0;
    QStringList texts;
};

class CentreLogic {
public:
    static const QList<ListColumn> &columns();

    // The centres whose office name begins with search (letter case ignored;
    // empty: every centre), only the held ones when heldOnly; by office key.
    static QList<CentreRow> list(const QString &search, bool heldOnly);

    // The centre of an office, nothing when it has none.
    static std::optional<CentreRecord> record(int sid);
    static bool isKendraFound(int sid);

    // The office of the list row last clicked (0: none): the centre that
    // "&Update" rewrites and "&Delete" deletes.
    int clickedSid() const { return clicked_; }
    // A row clicked: remembers its office and reads its centre (nothing for
    // key 0 or an office without a centre).
    std::optional<CentreRecord> rowClicked(int sid);

    // The save button by its caption: "&Save" writes the centre of the office in
    // the box (updating the one it has), "&Update" rewrites the clicked centre,
    // moving it to the office in the box unless that office has a centre of its
    // own, "&Delete" deletes the clicked centre after the question. Checks show
    // their own messages; each write is one transaction.
    SaveOutcome save(const CentreEntry &entry, const QString &caption);

private:
    int clicked_ = 0;
};

} // namespace hv
