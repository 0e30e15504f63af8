#pragma once
// The appointment-date correction "First Appointment Date Update" (form
// ApUpdate), free of widgets: the office by account number or name, its
// permanent staff by name, one person's first appointment date, code and
// qualification, and their save. No right is asked and no audit row written.
#include "staff/legacy_strings.h"

#include "frame/kit/wholeread.h"

#include <QString>
#include <QStringList>

namespace hv::staff {

inline const QString ApUpdateForm = QStringLiteral("ApUpdate"); // the window's name and its action

struct AppointmentForm {
    QString apDate = UntouchedDate; // TxtApDate
    QString level;                  // TxtLevel, the post's name (shown only)
    QString tCode;                  // TxtTcode, digits
    QString quali;                  // TxtQuali

    bool operator==(const AppointmentForm &) const = default;
};

class AppointmentLogic {
public:
    // The first office whose BNum is the number; 0 when none.
    static int officeOfAccount(double number);
    // The office of that exact name; 0 when none.
    static int officeOfName(const QString &name);

    void chooseOffice(int sid) { sid_ = sid; }
    int office() const { return sid_; }

    // The office's permanent staff whose name begins with prefix, by TID (retired
    // and stopped ones too); nobody for office 0.
    QStringList staffItems(const QString &prefix) const;

    // A staff item chosen (its leading key): the boxes refilled from that person,
    // or cleared when the key is 0 or the row is gone; Save is enabled.
    void choose(int tid, AppointmentForm &form);
    int chosen() const { return tid_; }

    // The code box left: empty becomes "0".
    static QString codeOnLeave(const QString &code);

    // Save: the three columns of the chosen person; nothing without one, and
    // InputRefused (nothing written) when that person's record could not be read.
    // Afterwards Save is disabled until a person is chosen again.
    bool save(const AppointmentForm &form);
    bool saveEnabled() const { return saveEnabled_; }

private:
    int sid_ = 0;
    int tid_ = 0;
    WholeRead whole_;
    bool saveEnabled_ = true;
};

} // namespace hv::staff
