#pragma once
// The service-event window "PI Profile" (form PProfile), free of widgets: the
// staff member it shows, the defaults taken from the staff record, the event
// list, showing a stored event, adding and editing with the action's frame and
// its OK checks, the save with its checks, delete, the pay fixing of the
// promotion frame, the export text and the report's records. ProfileWindow
// copies its boxes into an EventForm, calls these steps and shows the form again.
#include "staff/events.h"
#include "staff/legacy_strings.h"

#include "frame/kit/listcolumns.h"
#include "layouts/recordset.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace hv::staff {

inline const QString ProfileForm = QStringLiteral("PProfile"); // the window's name and its action

// The frame each action opens while adding or editing.
enum class EventFrame { None, Transfer, Promotion, Retirement, ServiceChange, StopLeaveOther };
EventFrame frameOfAction(const QString &action);

// The box the focus goes to after a step.
enum class ProfileFocus { Unchanged, NewSchool, Level, FaDate, Status2, Cause, Remarks, RDate, NameSearch };

// What the window's boxes show.
struct EventForm {
    QString name;                   // Txtname
    QString date;                   // TxtDate
    QString action = ActionTransfer; // TxtAction
    QString remarks;                // TxtRemarks

    // Transfer frame.
    QString sid1 = ZeroText, sid2 = ZeroText; // LblSID1, LblSID2
    QString school1, school2;                 // TxtSchool1, TxtSchool2

    // Promotion frame: the post items "003 Name" (a post missing from TLevel
    // shows its number, no post shows empty) and the amounts "0.00".
    QString preLevel, level; // TxtPreLevel, TxtLevel
    QString pSalary, pGrade, pTotal, salary, grade, total;
    // The promotion date and the date of a service change are one value, shown
    // in TxtAdate1 and TxtAdate.
    QString adate = UntouchedDate;

    // Service-change frame.
    QString status1, status2; // TxtStatus1, TxtStatus2
    bool technical = false;   // ChTechnical
    bool hm = false;          // ChHM

    // Retirement frame.
    bool retire = false;             // ChRetire
    QString faDate = UntouchedDate;  // TxtFaDate
    QString rdate = UntouchedDate;   // TxtRDate

    // Stop, leave and other frame.
    bool leave = false; // ChLeave
    bool rokka = false; // ChRokka
    QString cause;      // TxtCause

    bool operator==(const EventForm &) const = default;
};

// The buttons, menu items and frames as the state table sets them.
struct ProfileControls {
    QString addCaption;
    bool addEnabled = false;
    QString editCaption;
    bool editEnabled = false;
    QString saveCaption;
    bool saveEnabled = false;
    bool actionEnabled = true;
    EventFrame frame = EventFrame::None;
    bool remarksLocked = true;
    bool deleteEnabled = false;  // "Delete Record"
    bool listEnabled = true;     // rows can be clicked
    bool previewEnabled = false; // Preview and Export
};

// A staff member offered by the name search.
struct NameMatch {
    int tid = 0;
    QString name;
    QString office; // "%}g" when none
};

class ProfileLogic {
public:
    enum class Mode { Browsing, Adding, Editing };

    // The window's staff member (0: none).
    int staff() const { return tid_; }
    Mode mode() const { return mode_; }
    int selectedEvent() const { return selected_; }
    const QList<ListedEvent> &events() const { return events_; }

    // Opening (first is true for a new window): today's date into the date box,
    // the post lists, the defaults and the events of ctx().profileTID. Opening
    // again takes the new ctx().profileTID the same way, without the date.
    void open(EventForm &form, bool first);

    // The post items "003 Name" in SN order.
    const QStringList &levelItems() const { return levelItems_; }
    // A post level as its box shows it.
    QString levelText(int level) const;
    // The level a box holds (the number in front of its blank; 0 for none).
    static int levelOf(const QString &item);

    // The staff members whose name begins with typed, ordered by name.
    QList<NameMatch> nameMatches(const QString &typed) const;
    // A staff member chosen by name becomes the window's and ctx().profileTID;
    // the defaults and the list are loaded. Adding starts again from the new
    // staff member's record; an edit of the previous one's event is cancelled.
    void chooseStaff(int tid, EventForm &form);

    // The defaults of the window's staff member; false with "Record not found."
    // (the boxes unchanged) when there is no staff record.
    bool loadDefaults(EventForm &form);
    // Refills the event list; no event is selected afterwards.
    void loadRecord();
    // The list's rows: SN, action, description, remarks.
    static const QList<ListColumn> &listColumns();
    QList<QStringList> listRows() const;

    // A row clicked: the stored event into the boxes (nothing when it is gone).
    // Ignored while adding or editing.
    void showEvent(int sn, EventForm &form);

    // Add and Edit, each toggling with its "&Cancel".
    ProfileFocus add(EventForm &form);
    ProfileFocus edit(EventForm &form);

    // OK of the open frame: its checks with their messages; on success the
    // frame closes, the remarks unlock and Save is enabled.
    ProfileFocus confirmFrame(EventForm &form);

    // Save (only once a frame was confirmed): the action's checks, then the
    // event recorded ("&Save") or the selected one rewritten ("&Update"), and
    // the list refilled. True when written.
    bool save(EventForm &form, ProfileFocus &focus);

    // "Delete Record" with its checks and question; true when deleted.
    bool deleteSelected();

    // The pay fixing of the promotion frame (a new post chosen, or TxtLevel left).
    void fixPay(EventForm &form) const;
    // TxtGrade or TxtSalary left: the total after recomputed.
    static void totalAfterLeft(EventForm &form);

    ProfileControls controls() const;

    // The export's clipboard text and the records of PIReport.
    QString exportText() const;
    report::RecordSet reportRecords() const;

private:
    void loadLevels();
    void openFrame(EventForm &form, bool presets);
    ServiceEvent eventOfForm(const EventForm &form) const;
    bool saveChecks(EventForm &form, ProfileFocus &focus) const;

    int tid_ = 0;
    Mode mode_ = Mode::Browsing;
    EventFrame frame_ = EventFrame::None;
    bool confirmed_ = false;
    bool remarksUnlocked_ = false;
    bool saved_ = false; // Save reads "Save" until the first save
    int selected_ = 0;
    QList<ListedEvent> events_;
    QMap<int, QString> levelNames_;
    QStringList levelItems_;
};

} // namespace hv::staff
