/*
 * Runs the entry of service events for one staff member without touching a widget: each step takes
 * an EventForm, changes it and leaves the caller to show it. tid_, mode_, frame_, confirmed_ and
 * selected_ are the shared state, and controls() turns them into captions and enabled flags. An
 * entry goes through add() or edit(), then confirmFrame(), then save(), which writes nothing until
 * a frame was confirmed. open() must come first, because it loads the post names and the staff
 * member the other steps rely on.
 */
#include "staff/profile.h"

#include "staff/eventlog.h"

#include "calendar/datebox.h"
#include "calendar/money.h"
#include "frame/kit/keyfilters.h"
#include "frame/connections.h"
#include "frame/context.h"
#include "frame/kit/export.h"
#include "frame/kit/prompts.h"
#include "frame/lookups.h"
#include "frame/rights.h"
#include "frame/sql.h"
#include "schema/table.h"
#include "organisation/office/search.h"
#include "payrules/payrules.h"

#include <QSqlRecord>

namespace hv::staff {

namespace {

QString keyText(int key)
{
    return QString::number(key);
}

int numberOf(const QString &text)
{
    return payrules::leadingKey(text);
}

QString amount(double value)
{
    return FormatMoney(value);
}

// Adds two amounts that are held as text and formats the result the same way, so "100.00" and
// "20.50" give "120.50".
QString sumText(const QString &a, const QString &b)
{
    return amount(Val(a) + Val(b));
}

} // namespace

EventFrame frameOfAction(const QString &action)
{
    if (action == ActionTransfer)
        return EventFrame::Transfer;
    if (action == ActionPromotion)
        return EventFrame::Promotion;
    if (action == ActionRetirement)
        return EventFrame::Retirement;
    if (action == ActionServiceChange)
        return EventFrame::ServiceChange;
    // Three actions share one frame, so code that needs to tell them apart must look at the action
    // text and not at the frame.
    if (action == ActionStop || action == ActionOther || action == ActionLeave)
        return EventFrame::StopLeaveOther;
    // For text that is none of the known actions no frame opens. confirmFrame() then has nothing
    // to confirm, and Save stays disabled.
    return EventFrame::None;
}

// Fills the map for lookups by number and the list for the combo boxes in one pass, so that both
// hold the same posts. Both are emptied first because open() calls this again for a window that is
// already in use.
void ProfileLogic::loadLevels()
{
    levelNames_.clear();
    levelItems_.clear();
    for (const QSqlRecord &r : rows(mainDb(), QStringLiteral("SELECT SN, Name FROM TLevel ORDER BY SN"))) {
        const int sn = intOr(r.value(0));
        levelNames_.insert(sn, textOr(r.value(1)));
        levelItems_ << payrules::keyedItem(sn, textOr(r.value(1)));
    }
}

QString ProfileLogic::levelText(int level) const
{
    // Level 0 stands for no post and gives an empty text, which levelOf() reads back as 0.
    if (level == 0)
        return {};
    // The number is padded to three digits to match the list items: 7 becomes "007 " and the name,
    // or just "007" when TLevel has no such row.
    const QString number = QStringLiteral("%1").arg(level, 3, 10, QLatin1Char('0'));
    const auto found = levelNames_.constFind(level);
    return found == levelNames_.constEnd() ? number : number + QLatin1Char(' ') + *found;
}

int ProfileLogic::levelOf(const QString &item)
{
    return numberOf(item.trimmed());
}

void ProfileLogic::open(EventForm &form, bool first)
{
    const int tid = ctx().profileTID;
    // A new window takes the date and the staff number directly. The levels are loaded before
    // loadDefaults(), which needs their names to write the post texts.
    if (first) {
        form.date = ctx().todayBS;
        loadLevels();
        tid_ = tid;
        loadDefaults(form);
        loadRecord();
        return;
    }
    // Opened again: the new staff member, unless the same one is being worked on.
    if (mode_ != Mode::Browsing && tid == tid_)
        return;
    loadLevels();
    // While an event is being entered and the staff number is a different one, chooseStaff()
    // decides whether the entry is cancelled or started again.
    chooseStaff(tid, form);
}

// The typed text is bound as a value, not put into the SQL. The left join keeps staff members
// without a school, who get NoneMarker as their office, and TID as second sort key gives people of
// the same name a fixed order.
QList<NameMatch> ProfileLogic::nameMatches(const QString &typed) const
{
    QList<NameMatch> out;
    const QString sql = QStringLiteral("SELECT t.TID, t.Name, s.Name FROM TeacherInfo t LEFT JOIN School s ON s.SID = "
                                       "t.SID WHERE %1 ORDER BY t.Name, t.TID")
                            .arg(office::prefixCondition(QStringLiteral("t.Name")));
    for (const QSqlRecord &r : rows(mainDb(), sql, QVariantList{office::prefixPattern(typed)}))
        out << NameMatch{intOr(r.value(0)), textOr(r.value(1)), textOr(r.value(2), NoneMarker)};
    return out;
}

void ProfileLogic::chooseStaff(int tid, EventForm &form)
{
    // The mode is kept aside because the first branch below changes mode_, and the second test
    // must still see what it was on entry.
    const Mode was = mode_;
    tid_ = tid;
    ctx().profileTID = tid;
    if (was == Mode::Editing) {
        // The event being edited belongs to the previous staff member.
        mode_ = Mode::Browsing;
        frame_ = EventFrame::None;
        confirmed_ = false;
    }
    // form.action is not touched by loadDefaults(), so the new staff member gets the frame of the
    // action already chosen. Without a staff record, or with number 0, the entry ends and the
    // window is browsing again.
    if (was == Mode::Adding) {
        // A new event always starts from the current record of its staff member.
        if (tid_ == 0 || !loadDefaults(form)) {
            mode_ = Mode::Browsing;
            frame_ = EventFrame::None;
            confirmed_ = false;
        } else {
            confirmed_ = false;
            form.adate = UntouchedDate;
            openFrame(form, true);
        }
    } else {
        loadDefaults(form);
    }
    // Runs in every case, even when no staff record was found, so the event list belongs to the
    // new tid_ and the old selection is gone.
    loadRecord();
}

// Fills the boxes from the staff record as it stands now. The before and after values start out
// equal, and the user changes only the after side. The date, action, remarks and cause are not set
// here, so they keep what the form already holds.
bool ProfileLogic::loadDefaults(EventForm &form)
{
    // The salary is not taken from the staff record but looked up in SalarySheet by post, using
    // the row with the lowest SN. The one arg() fills both places marked %1 with the quoted column
    // name.
    const auto r = firstRow(
        mainDb(),
        QStringLiteral("SELECT t.Name, t.SID, s.Name, t.FaDate, t.Adate, t.%1, "
                       "(SELECT ss.Salary FROM SalarySheet ss WHERE ss.LID = t.%1 ORDER BY ss.SN LIMIT 1), "
                       "t.Grade, t.Status, t.HM, t.Retire, t.Tech, t.Stop, t.Leave "
                       "FROM TeacherInfo t LEFT JOIN School s ON s.SID = t.SID WHERE t.TID = ?")
            .arg(qi(QStringLiteral("Level"))),
        tid_);
    // Checked before the first assignment, so a missing record leaves the form exactly as it was.
    if (!r) {
        showCritical(MsgRecordNotFound);
        return false;
    }
    form.name = textOr(r->value(0));
    form.sid1 = form.sid2 = keyText(intOr(r->value(1)));
    form.school1 = form.school2 = textOr(r->value(2), NoneMarker);
    form.faDate = textOr(r->value(3), EmptyDate);
    form.adate = textOr(r->value(4), EmptyDate);
    form.rdate = ctx().todayBS;
    form.preLevel = form.level = levelText(intOr(r->value(5)));
    form.pSalary = form.salary = amount(doubleOr(r->value(6)));
    form.pGrade = form.grade = amount(doubleOr(r->value(7)));
    form.pTotal = form.total = sumText(form.pSalary, form.pGrade);
    form.status1 = form.status2 = textOr(r->value(8));
    form.hm = flag(r->value(9));
    form.retire = flag(r->value(10));
    form.technical = flag(r->value(11));
    form.rokka = flag(r->value(12));
    form.leave = flag(r->value(13));
    return true;
}

// The selection is dropped with the old list, because selected_ holds the SN of an event that may
// be deleted or belong to someone else.
void ProfileLogic::loadRecord()
{
    events_ = eventsOfStaff(tid_);
    selected_ = 0;
}

const QList<ListColumn> &ProfileLogic::listColumns()
{
    static const QList<ListColumn> columns{{ColSerial, 1000}, {ColAction, 1000}, {ColParticular, 7760},
                                           {ColRemarks, 5000}};
    return columns;
}

// The order of the four texts is relied on elsewhere: the window reads the SN back from the first
// one, and reportRecords() takes them by position.
QList<QStringList> ProfileLogic::listRows() const
{
    QList<QStringList> out;
    out.reserve(events_.size());
    for (const ListedEvent &l : events_)
        out << QStringList{keyText(l.event.sn), l.event.action, describeEvent(l.event, l.names, DescriptionForm::Window),
                           l.event.remarks};
    return out;
}

// Reads the event from the database again instead of using the list's copy, and leaves the form
// alone if it no longer exists. The staff name in the form is not changed.
void ProfileLogic::showEvent(int sn, EventForm &form)
{
    if (mode_ != Mode::Browsing)
        return;
    const std::optional<ListedEvent> found = readEvent(sn);
    if (!found)
        return;
    const ServiceEvent &e = found->event;
    form.action = e.action;
    form.date = e.date;
    form.sid1 = keyText(e.sid1);
    form.sid2 = keyText(e.sid2);
    form.school1 = found->names.office1;
    form.school2 = found->names.office2;
    form.faDate = e.faDate;
    form.adate = e.adate;
    form.rdate = e.rdate;
    form.preLevel = levelText(e.level1);
    form.level = levelText(e.level2);
    form.pSalary = amount(e.pSalary);
    form.pGrade = amount(e.pGrade);
    form.salary = amount(e.cSalary);
    form.grade = amount(e.cGrade);
    // The totals are not taken from the event but worked out again from the salary and grade texts
    // just set.
    form.pTotal = sumText(form.pSalary, form.pGrade);
    form.total = sumText(form.salary, form.grade);
    form.status1 = e.status1;
    form.status2 = e.status2;
    form.cause = e.cause;
    form.remarks = e.remarks;
    form.hm = e.hm;
    form.retire = e.retire;
    form.technical = e.technical;
    form.rokka = e.rokka;
    form.leave = e.leave;
    // Set only once the event has been found and copied, since edit() and deleteSelected() work on
    // this number.
    selected_ = sn;
}

// Chooses the frame from the action. With presets, for a new event, it also fills in what the
// action implies. An event being edited comes without presets, so that its stored values are not
// replaced.
void ProfileLogic::openFrame(EventForm &form, bool presets)
{
    frame_ = frameOfAction(form.action);
    if (!presets)
        return;
    if (frame_ == EventFrame::Promotion) {
        // The salary before promotion is taken afresh from GetSalary() for the previous post, so
        // the total has to follow. The grade from the staff record stays.
        form.pSalary = amount(GetSalary(levelOf(form.preLevel)));
        form.pTotal = sumText(form.pSalary, form.pGrade);
    } else if (frame_ == EventFrame::Retirement) {
        form.retire = true;
    }
}

namespace {

ProfileFocus focusOfFrame(EventFrame frame)
{
    switch (frame) {
    case EventFrame::Transfer:
        return ProfileFocus::NewSchool;
    case EventFrame::Promotion:
        return ProfileFocus::Level;
    case EventFrame::Retirement:
        return ProfileFocus::FaDate;
    case EventFrame::ServiceChange:
        return ProfileFocus::Status2;
    case EventFrame::StopLeaveOther:
        return ProfileFocus::Cause;
    case EventFrame::None:
        break;
    }
    return ProfileFocus::Unchanged;
}

} // namespace

// The same button starts and cancels an entry. Cancelling changes only the state and leaves the
// texts in the form. The returned focus is the first box to fill in the frame that opened.
ProfileFocus ProfileLogic::add(EventForm &form)
{
    if (mode_ == Mode::Adding) {
        mode_ = Mode::Browsing;
        frame_ = EventFrame::None;
        confirmed_ = false;
        return ProfileFocus::Unchanged;
    }
    if (mode_ != Mode::Browsing || tid_ == 0)
        return ProfileFocus::Unchanged;
    // Done before the mode changes, so a missing staff record leaves the window browsing.
    if (!loadDefaults(form))
        return ProfileFocus::Unchanged;
    mode_ = Mode::Adding;
    confirmed_ = false;
    // loadDefaults() has just put the date of the staff record here, and that must not pass for
    // the date of the new event.
    form.adate = UntouchedDate;
    openFrame(form, true);
    return focusOfFrame(frame_);
}

// Starts or cancels editing the event shown last by showEvent(). The form is not reloaded, so
// editing begins with the values in the boxes.
ProfileFocus ProfileLogic::edit(EventForm &form)
{
    if (mode_ == Mode::Editing) {
        mode_ = Mode::Browsing;
        frame_ = EventFrame::None;
        confirmed_ = false;
        return ProfileFocus::Unchanged;
    }
    if (mode_ != Mode::Browsing || selected_ == 0)
        return ProfileFocus::Unchanged;
    mode_ = Mode::Editing;
    confirmed_ = false;
    openFrame(form, false);
    return focusOfFrame(frame_);
}

// Checks the open frame and closes it. A failed check returns with frame_ unchanged, so the frame
// stays open for correction. Once it has closed, the only way to reopen it is to cancel and start
// the entry again.
ProfileFocus ProfileLogic::confirmFrame(EventForm &form)
{
    switch (frame_) {
    case EventFrame::Transfer:
        if (numberOf(form.sid1) == 0 || numberOf(form.sid2) == 0) {
            showCritical(MsgSelectSchool);
            return ProfileFocus::Unchanged;
        }
        break;
    case EventFrame::Promotion: {
        // Only the first failed check is reported, in the order written here. The pointer refers
        // to a message constant and is used before leaving the case.
        const QString *failed = nullptr;
        if (levelOf(form.preLevel) == 0)
            failed = &MsgSelectPreviousLevelList;
        else if (levelOf(form.level) == 0)
            failed = &MsgSelectCurrentLevelList;
        else if (form.status1.isEmpty())
            failed = &MsgSelectPreviousStatus;
        else if (form.status2.isEmpty())
            failed = &MsgSelectCurrentStatus;
        else if (storedDate(form.adate) == EmptyDate)
            failed = &MsgEnterPromotionDate;
        if (failed) {
            showCritical(*failed);
            return ProfileFocus::Unchanged;
        }
        break;
    }
    case EventFrame::StopLeaveOther:
        if (form.cause.trimmed().isEmpty()) {
            showInfo(MsgEnterCauses);
            return ProfileFocus::Unchanged;
        }
        break;
    case EventFrame::Retirement:
    case EventFrame::ServiceChange:
        break;
    case EventFrame::None:
        return ProfileFocus::Unchanged;
    }
    frame_ = EventFrame::None;
    confirmed_ = true;
    // Nothing in this class sets this back, so after the first confirmed frame the remarks stay
    // unlocked, also while browsing.
    remarksUnlocked_ = true;
    return ProfileFocus::Remarks;
}

// Goes by form.action as it is at the moment of saving. The action box stays enabled while
// editing, so the action may differ from the one whose frame was confirmed.
bool ProfileLogic::saveChecks(EventForm &form, ProfileFocus &focus) const
{
    const QString &a = form.action;
    const QString *failed = nullptr;
    if (a == ActionTransfer) {
        if (numberOf(form.sid1) == 0)
            failed = &MsgSelectFirstSchool;
        else if (numberOf(form.sid2) == 0)
            failed = &MsgSelectSecondSchool;
    } else if (a == ActionPromotion) {
        if (levelOf(form.preLevel) == 0)
            failed = &MsgSelectPreviousLevel;
        else if (levelOf(form.level) == 0)
            failed = &MsgSelectCurrentLevel;
        else if (form.status1.isEmpty())
            failed = &MsgSelectPreviousStatus;
        else if (form.status2.isEmpty())
            failed = &MsgSelectCurrentStatus;
    } else if (a == ActionRetirement) {
        const DateBoxCheck check = ValidateDateBoxText(form.rdate);
        if (!check.ok) {
            // The date check may offer a corrected text, which goes into the form although the
            // save is refused. An empty suggestion keeps what the user typed.
            form.rdate = check.newText.isEmpty() ? form.rdate : check.newText;
            if (!check.message.isEmpty()) {
                showInfo(check.message);
                focus = ProfileFocus::RDate;
            }
            return false;
        }
    } else if (a == ActionStop || a == ActionOther) {
        QString cause = form.cause;
        // A cause made up only of blanks counts as empty. The blanks are removed from a copy, so
        // the form keeps its text.
        cause.remove(QLatin1Char(' '));
        if (cause.isEmpty())
            failed = &MsgTypeCause;
    }
    if (failed) {
        showCritical(*failed);
        return false;
    }
    return true;
}

// Turns the texts back into numbers: the posts through levelOf(), so "003 Name" is stored as 3,
// and the amounts through Val(). The totals are left out, since they can be worked out again.
ServiceEvent ProfileLogic::eventOfForm(const EventForm &form) const
{
    ServiceEvent e;
    e.tid = tid_;
    e.date = form.date;
    e.action = form.action;
    e.sid1 = numberOf(form.sid1);
    e.sid2 = numberOf(form.sid2);
    e.faDate = form.faDate;
    e.adate = form.adate;
    e.rdate = form.rdate;
    e.level1 = levelOf(form.preLevel);
    e.level2 = levelOf(form.level);
    e.status1 = form.status1;
    e.status2 = form.status2;
    e.cause = form.cause;
    e.remarks = form.remarks;
    e.hm = form.hm;
    e.retire = form.retire;
    e.rokka = form.rokka;
    e.technical = form.technical;
    e.leave = form.leave;
    e.pSalary = Val(form.pSalary);
    e.pGrade = Val(form.pGrade);
    e.cSalary = Val(form.salary);
    e.cGrade = Val(form.grade);
    return e;
}

// All checks come before the write, and a failed one leaves mode_ and confirmed_ as they are, so
// the user can correct and save again.
bool ProfileLogic::save(EventForm &form, ProfileFocus &focus)
{
    focus = ProfileFocus::Unchanged;
    if (mode_ == Mode::Browsing || !confirmed_)
        return false;
    if (!saveChecks(form, focus))
        return false;
    if (!amountsStorable({{GradeBoxName, form.grade}}))
        return false;
    const ServiceEvent event = eventOfForm(form);
    // selected_ is needed here for the rewrite, so loadRecord(), which sets it to 0, may only
    // follow afterwards.
    if (mode_ == Mode::Adding)
        recordEvent(event, tid_);
    else
        rewriteEvent(selected_, event, tid_);
    saved_ = true;
    mode_ = Mode::Browsing;
    frame_ = EventFrame::None;
    confirmed_ = false;
    loadRecord();
    focus = ProfileFocus::NameSearch;
    return true;
}

// Tests mode, selection and the user's right before asking the question, so nobody is asked about
// a deletion that would then be refused.
bool ProfileLogic::deleteSelected()
{
    if (mode_ != Mode::Browsing)
        return false;
    if (selected_ == 0) {
        showCritical(MsgSelectProfileRecord);
        return false;
    }
    if (!hasRight(Right::ZeDelete, ctx().currentUID)) {
        showCritical(NoDeleteAuthority);
        return false;
    }
    if (!askYesNo(AskDeleteEvent, false))
        return false;
    deleteEvent(selected_, ProfileCaption);
    loadRecord();
    return true;
}

// Changes only the amounts after promotion. They depend on the previous salary and grade and on
// both posts, so it has to run again when the new post changes.
void ProfileLogic::fixPay(EventForm &form) const
{
    const PayFixing f = fixPromotionPay(Val(form.pSalary), Val(form.pGrade), levelOf(form.preLevel),
                                        levelOf(form.level));
    form.salary = amount(f.salaryAfter);
    form.grade = amount(f.gradeAfter);
    form.total = amount(f.totalAfter);
}

void ProfileLogic::totalAfterLeft(EventForm &form)
{
    form.total = sumText(form.salary, form.grade);
}

// Starts from the defaults of ProfileControls, and each mode sets only what differs. Save is
// therefore disabled while browsing, and both entry modes enable it only after a confirmed frame.
ProfileControls ProfileLogic::controls() const
{
    ProfileControls c;
    c.remarksLocked = !remarksUnlocked_;
    c.previewEnabled = !events_.isEmpty();
    c.frame = frame_;
    switch (mode_) {
    case Mode::Browsing:
        c.addCaption = QStringLiteral("&Add");
        c.addEnabled = tid_ != 0;
        c.editCaption = QStringLiteral("&Edit");
        c.editEnabled = selected_ != 0;
        c.saveCaption = saved_ ? ActionSave : QStringLiteral("Save");
        c.deleteEnabled = selected_ != 0;
        c.frame = EventFrame::None;
        break;
    case Mode::Adding:
        c.addCaption = QStringLiteral("&Cancel");
        c.addEnabled = true;
        c.editCaption = QStringLiteral("&Edit");
        c.saveCaption = ActionSave;
        c.saveEnabled = confirmed_;
        c.actionEnabled = false;
        c.listEnabled = false;
        break;
    case Mode::Editing:
        c.addCaption = QStringLiteral("&Add");
        c.editCaption = QStringLiteral("&Cancel");
        c.editEnabled = true;
        c.saveCaption = ActionUpdate;
        c.saveEnabled = confirmed_;
        c.listEnabled = false;
        break;
    }
    return c;
}

// Built from the same rows as the window's list, so the exported text and the list agree.
QString ProfileLogic::exportText() const
{
    return eventListExport(listColumns(), listRows());
}

report::RecordSet ProfileLogic::reportRecords() const
{
    report::RecordSet rs({QStringLiteral("SN"), QStringLiteral("Action"), QStringLiteral("Particular"),
                          QStringLiteral("Remarks")});
    for (const QStringList &row : listRows())
        rs.append(QVariantList{row.at(0), row.at(1), row.at(2), row.at(3)});
    return rs;
}

} // namespace hv::staff
