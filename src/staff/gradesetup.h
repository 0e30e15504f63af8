#pragma once
// Grade setting by hand "Grade Setup" (form OpeningBal), free of widgets: the
// staff list by office, status and name, one person's office, post,
// appointment date and grade, and their update. No right is asked, no
// question or audit row.
#include <QString>
#include <QStringList>

namespace hv::staff {

inline const QString GradeSetupForm = QStringLiteral("OpeningBal"); // the window's name and its action

struct GradeSetupFields {
    QString office;   // TxtSchool
    int sid = 0;      // LblSID
    QString level;    // TxtLevel (shown only)
    QString date;     // TxtDate
    QString grade;    // TxtVal, "0.00"
};

// What narrows the staff list.
struct GradeSetupFilter {
    QString prefix;        // TxtSearch
    int office = 0;        // the office filter's office; 0: every office
    bool noOffice = false; // ChNotSchool: only staff without an office
    QString status;        // empty: every status
};

class GradeSetup {
public:
    // The office filter's items: ";a}", then every office's name (kind "Name")
    // or account number (any other kind), sorted.
    static QStringList officeItems(const QString &kind);
    // The office of the filter's text: by name (kind "Name") or account number; 0 when none.
    static int officeOf(const QString &kind, const QString &text);
    // The office of a typed name; 0 when none.
    static int officeOfName(const QString &name);

    // "0007 Name" items by TID (wider keys as they are).
    static QStringList staffItems(const GradeSetupFilter &filter);
    // The staff key of an item: the number before its first blank.
    static int keyOf(const QString &item);

    // One person's record; false when the row is gone (the date then empty).
    static bool load(int tid, GradeSetupFields &out);
    // Update: grade, office and appointment date of the person.
    // A grade that is no storable amount is refused, naming the box; nothing is written.
    static bool update(int tid, const GradeSetupFields &fields);
};

} // namespace hv::staff
