#pragma once
// What the centre window and the centre staff window share: the programme
// codes, the local-body choice, the location column, the save messages, the
// way a date box's text is judged before it is stored, the list search and
// the delete after its question.
#include "frame/kit/listcolumns.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <optional>

namespace hv {

// CentreType: the programme of a centre and of its staff.
inline const QString CentrePPC = QStringLiteral("lklk;L");
inline const QString CentreECD = QStringLiteral("Ol;l*");
inline const QString CentreOther = QStringLiteral("cGo");
QStringList centreTypes();

// The held flag's caption, also what the status column shows for a held row.
inline const QString HeldCaption = QStringLiteral("/f]Ssf");
inline const QString CentreFieldsHeading = QStringLiteral(";+rflnt sfo{qmd ljj/)F");
inline const QString HeldOnlyCaption = QStringLiteral("Rokka Record");
inline const QString SearchCaption = QStringLiteral("Search");
// The name a salary that is no amount is refused by.
inline const QString SalaryBoxName = QStringLiteral("Salary");

inline const QString DeleteRecordQuestion = QStringLiteral("Are you sure to delete record.");
inline const QString SelectSchoolMessage = QStringLiteral("Select School name from the list.");
inline const QString SelectVdcMessage = QStringLiteral("Select VDC/MUN from the list.");
inline const QString SelectProgramMessage = QStringLiteral("Select Program from the list.");

// One choice of the local-body list.
struct LocalBody {
    int sn = 0;
    QString name;
};

// The none marker under key 0 first, then every local body (VDC) by name.
QList<LocalBody> localBodyChoices();

// The location column: the local body's name (the none marker when there is
// none), "M ", then the ward number as stored.
QString locationText(const QVariant &localBodyName, const QVariant &ward);

// Where a refused save sends the user: the box to focus and the part of its
// text to select (selStart -1: nothing to select).
struct EntryFocus {
    QString box;
    int selStart = -1;
    int selLength = 0;
};

struct SaveOutcome {
    bool done = false; // written or deleted
    EntryFocus focus;  // after a refusal on a date: where the user goes
};

// The text a date box stores: the empty date for a box never typed into or left
// empty, else its text when that passes the date check. On a bad date the check's
// message is shown (information icon), focus names the box and the wrong part,
// and nothing is returned.
std::optional<QString> dateToStore(const QString &displayText, const QString &boxName, EntryFocus &focus);

// The box's key label as a number: 0 for an empty or non-numeric label.
int keyOfLabel(const QString &labelText);

// A number box's text as the whole number stored.
int wholeNumber(const QString &text);

// Narrows a list query (its WHERE clause last) to the rows whose column begins
// with search, letter case ignored; an empty search narrows nothing.
void whereBeginsWith(QString &sql, QVariantList &params, const QString &column, const QString &search);

// "&Delete": asks the question (No preselected) and on Yes runs deleteSql for
// key in one transaction. False, with nothing deleted, for key 0 or No.
bool deleteAfterQuestion(const QString &deleteSql, int key);

} // namespace hv
