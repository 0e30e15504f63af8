#pragma once
// The record side of the staff window, free of widgets: its lists, showing one
// staff member (LoadValue), the field rules, the pay computation from the scale,
// and the save, update and delete with their checks, the one-head rule and the
// audit row. TeacherWindow copies its boxes into a StaffForm, calls these steps
// and shows the form again.
#include "staff/legacy_strings.h"

#include "frame/kit/entrymode.h"
#include "frame/kit/wholeread.h"
#include "organisation/messages.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace hv::staff {

// Days from the birth date to the default retirement date.
inline constexpr int RetirementAfterDays = 21914;

// What the record frame shows, box by box, with its hidden working values.
struct StaffForm {
    // Hidden working values.
    QString tid = ZeroText;  // LblTID
    QString sid = ZeroText;  // LblSID: "" or "0" when the office box names no office
    QString bid = ZeroText;  // LblBID: "" when "%}g" is chosen
    QString selSub = ZeroText; // TxtSelSub: subject codes "1,5,7", "0" when none
    int districtIndex = -1;  // the district list's position (LstDistrict follows it)
    int bankIndex = -1;      // the bank list's position

    // The fields, in the order Enter moves through them.
    QString name;
    QString school;
    QString sex;
    QString apDate = UntouchedDate;
    QString grade;
    bool hm = false;
    QString hmValue;
    QString status;  // "" while nothing is chosen
    QString level;   // post item "007 Name", "" for the empty item
    QString rDate = UntouchedDate;
    QString dob = UntouchedDate;
    QString eDate = UntouchedDate;
    QString lowLevel; // lower-post item, " " for none
    bool lowLevelEnabled = true;
    QString tCode;
    QString license;
    QString pan;
    QString bankNo;
    QString phone;
    QString policyNo;
    QString insurance; // yearly insurance premium
    QString lKosh;     // yearly investment-fund deposit
    QString lFund;
    QString pFund;
    QString mStatus;
    QString remarks;
    bool technical = false;
    bool block = false;
    bool retire = false;
    bool leave = false;
    bool local = false;
    bool localVisible = false;
    QString citizen;

    // The more-info panel.
    QString quali;
    QString father;
    QString address;
    QString appDate1 = UntouchedDate, appDate2 = UntouchedDate, appDate3 = UntouchedDate;
    QString aLevel1, aLevel2, aLevel3; // post items, " " for none
    QStringList selectedSubjects;      // LstSubjectSelected

    // Display only.
    QString officeBank;  // LblBank: the bank of the person's office
    QString officeClass; // LblClass
    QString checkedCaption = CapChecked;
    bool checkedEnabled = false;
};

// The lists of the record frame, as the window's load fills them.
struct RecordLists {
    QStringList levels;            // LoadLevel: "001 Name" ... then ""
    QStringList lowLevels;         // LoadLowLevel: the lower posts, then " "
    QStringList appointmentLevels; // LoadLevel1: " ", then every post
    QStringList districts;         // LoadDistrict: names by name, then "%}g"
    QList<int> districtKeys;       // LstDistrict: the SN of each named item
    QStringList banks;             // LoadBank: "%}g", then names by BID
    QList<int> bankKeys;           // the BID of each named item
    QStringList subjects;          // LoadSubjects: "001 Name" by SN

    int districtIndexOf(int dno) const;
    int bankIndexOf(int bid) const;
    // DNO of a district position: its SN, 0 for "%}g" or none.
    int districtKeyAt(int index) const;
    // LblBID of a bank position: its BID as text, "" for "%}g" or none.
    QString bankIdAt(int index) const;
};

// Each one query, ordered as the lists show them.
QStringList LoadLevel();
QStringList LoadLowLevel();
QStringList LoadLevel1();
void LoadDistrict(QStringList &names, QList<int> &keys);
void LoadBank(QStringList &names, QList<int> &keys);
QStringList LoadSubjects();
RecordLists loadRecordLists();

// The key of a post or subject item: the number before its first blank; 0 for a blank item.
int itemKey(const QString &item);

// The item of a list whose key is key; fallback when none is.
QString itemWithKey(const QStringList &items, int key, const QString &fallback);

// IsOther: the post exists, is sanctioned and earns no automatic grade.
bool IsOther(int post);

// The lower-post list is open for a sanctioned post without automatic grade held
// by permanent staff.
inline bool lowerPostOpen(bool postIsOther, const QString &status)
{
    return postIsOther && status == StatusPermanent;
}

// The scale row of a post (SalarySheet, LID = post); Null amounts read as 0.
struct ScaleRow {
    double salary = 0;
    double grade = 0; // one grade step
    double ins = 0;
    double a1 = 0;
};
std::optional<ScaleRow> scaleOf(int post);

// The pay columns a save stores.
struct PayColumns {
    double salary = 0;
    double grade = 0;
    double perGrade = 0;
    double pf = 0;
    double ins = 0;
    double a1 = 0;
    double hmValue = 0;

    bool operator==(const PayColumns &) const = default;
};

// The lower post whose scale salary is the provident-fund base (the lower-post
// list open and showing a post): its scale salary, nothing without a scale row.
struct LowerPost {
    std::optional<double> salary;
};

// The pay from the post's scale row (none: no row). The provident fund is a
// fixed 10 % of the scale salary (the lower post's when one is in use; 0 when
// that one has no scale row) plus the grade, paid with insurance to permanent
// staff only.
PayColumns computePay(const std::optional<ScaleRow> &scale, const QString &status,
                      const std::optional<LowerPost> &lower, double grade, double hmValue);

// GetPrePF: (the post's scale salary + grade) x 10 / 100; 0 without a scale row.
double GetPrePF(int post, double grade);

// The field rules while a record is entered.
// The head-teacher allowance proposed for an office of that level class.
QString headTeacherDefault(const QString &officeClass);
// The pay-from date after the appointment date is left: never earlier than it.
QString payFromDate(const QString &apDate, const QString &eDate);
// The retirement date after the birth date is left: birth + 21914 days, only
// into an empty ("0000÷00÷00") retirement box and for a real birth date.
QString retirementDate(const QString &dob, const QString &rDate);
// The PAN box left: its number without decimals ("0" when empty).
QString panOnLeave(const QString &text);
// The account and fund boxes left empty take "...".
QString accountOnLeave(const QString &text);
// The remarks box left empty takes "===".
QString remarksOnLeave(const QString &text);
// Subject codes of the selected list, joined by "," ("0" when empty).
QString subjectCodes(const QStringList &selected);
// The subject items whose codes are in the code text, in list order.
QStringList subjectsOfCodes(const QStringList &subjects, const QString &codes);

// The buttons of the record frame; their captions are the window's mode.
struct RecordButtons {
    QString addCaption = CaptionAdd;
    bool addEnabled = true;
    QString editCaption = CaptionEdit;
    bool editEnabled = true;
    QString actionCaption = CaptionDelete;
    bool actionEnabled = true;
    bool listEnabled = true;
    bool fieldsLocked = true; // Clock(true)

    bool adding() const { return addCaption == CaptionCancel; }
    bool editing() const { return editCaption == CaptionCancel; }
};

class RecordLogic {
public:
    // Changed: another user saved the record since it was shown; nothing was
    // written and the form shows the record as stored now. Amount and Length:
    // a box that holds no storable amount, a text longer than its column.
    enum class Refusal { None, Teacher, School, Name, Appointment, Changed, Amount, Length };
    struct SaveResult {
        bool saved = false;
        Refusal refusal = Refusal::None;
        QString field; // Amount: the box's name; Length: the column
        int tid = 0;
    };

    RecordLists lists;
    RecordButtons buttons;

    // The lists, once when the window opens.
    void loadLists() { lists = loadRecordLists(); }

    // LoadValue: shows the staff member. False (the form unchanged) when no row
    // of that TID has an office; Edit and Delete are then disabled. A read that
    // fails leaves the form unchanged, and Update and Delete refuse until one succeeds.
    bool loadValue(int tid, StaffForm &form);
    // Edit, Delete and "Create Teacher Profile" follow the last LoadValue.
    bool recordShown() const { return shown_; }

    // "&Add": refused for the role Common. Proposes the next TID (a display only),
    // empties the name and untouches the appointment date.
    bool add(StaffForm &form);
    // "&Edit": the role Common keeps its fields locked (commonLocked()).
    void edit();
    // "&Cancel" of either button.
    void cancel();
    // The role Common editing: office, grade, allowance, post, status and head tick stay locked.
    bool commonLocked() const { return commonLocked_; }

    // The action button by its caption. "&Save" and "&Update" write the record,
    // clear the other heads of the office and append the audit row in one
    // transaction; "&Delete" deletes after its checks and question. The defaults
    // of status, code and remarks are applied in every mode. "&Update" and
    // "&Delete" throw InputRefused after a LoadValue that failed.
    SaveResult act(StaffForm &form, const QString &caption);

    // The button "Checked": the office's verified flag, then disabled.
    void toggleOfficeChecked(StaffForm &form);

private:
    SaveResult save(StaffForm &form, bool isNew);
    bool remove(StaffForm &form);

    // The columns an update writes, as the last LoadValue (or save) found them.
    struct Held {
        int tid = 0;
        QVariantList values;
    };
    std::optional<Held> held_;
    WholeRead whole_;
    bool shown_ = false;
    bool commonLocked_ = false;
};

// The defaults of the action button, in every mode.
void applyDefaults(StaffForm &form);

// RecordFound: a saved salary row of the staff member with GTotal above 0.
bool RecordFound(int tid);

} // namespace hv::staff
