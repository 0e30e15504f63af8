#pragma once
// The personal-details window "Personal Information" (form PInfo), free of
// widgets: the staff list and its search, showing one staff member, editing
// with the right ZeEdit, the subjects, the photo (bytes of TeacherInfo.Photo;
// the frame's placeholder is shown for a person without one and never stored),
// the update with its checks in order, and the records of the personal data
// sheet BioData and its blank form BioDataB.
#include "staff/legacy_strings.h"

#include "layouts/recordset.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace hv::staff {

inline const QString PInfoForm = QStringLiteral("PInfo"); // the window's name and its action

// A staff list item: the TID with at least four digits, a blank and the name.
QString staffItem(int tid, const QString &name);

// The subject key list of the assigned subject items ("3,7,12"; "0" for none).
QString subjectKeyList(const QStringList &subjectItems);
// The keys of a subject key list, in its order; empty text, "0" and what is no
// number give none.
QList<int> subjectKeys(const QString &keyList);

// What the window's boxes show.
struct PersonalForm {
    QString tCode;      // TxtTCode
    QString address;    // TxtAddress
    QString phone;      // TxtPhone
    QString gFather;    // TxtGfather
    QString father;     // TxtFather
    QString mother;     // TxtMother
    QString sex;        // TxtSex
    QString dob = UntouchedDate;    // TxtDOB
    QString faDate = UntouchedDate; // TxtAppdate
    QString level;      // TxtLevel, a post item "003 Name"
    QString license;    // TxtLicense
    QString remarks;    // TxtRemarks, "Qualification:"
    QString subjects = ZeroText;  // TxtSelSub, the subject key list
    QStringList selectedSubjects; // LstSubjectSelected

    bool operator==(const PersonalForm &) const = default;
};

struct PersonalControls {
    QString editCaption;
    bool editEnabled = false;
    bool updateEnabled = false;
    bool previewEnabled = false;
    bool fieldsLocked = true; // and the list and search enabled
};

class PersonalInfoLogic {
public:
    // The lists: staff whose name begins with prefix (by TID, every status), the
    // posts and the subjects (by SN).
    QStringList staffItems(const QString &prefix) const;
    QStringList levelItems() const;
    QStringList subjectItems() const;
    // The subject items of a key list, in its order.
    QStringList subjectItemsOf(const QString &keyList) const;
    // The names of the subjects of a key list, joined by ", " in SN order; "==="
    // for empty text, empty when no subject has such a key.
    QString subjectNames(const QString &keyList) const;

    // A staff item chosen: that staff member into the boxes with the photo.
    // False when there is no row (then Edit and Preview are disabled).
    bool choose(int tid, PersonalForm &form);
    int chosen() const { return tid_; }

    // "&Edit" and its "&Cancel"; refused without the right ZeEdit with
    // "No Authority to Edit record(s).".
    void toggleEdit();
    bool editing() const { return editing_; }

    // Subjects, only while editing: an item of the subject list assigned (once),
    // an assigned one removed.
    void assignSubject(PersonalForm &form, const QString &item) const;
    void removeSubject(PersonalForm &form, int index) const;

    // The photo: the bytes to store (the record's or a chosen file's; empty for
    // none) and what the window shows (the placeholder when there are none).
    const QByteArray &photoBytes() const { return photo_; }
    QImage shownPhoto() const;
    // A picture file chosen while editing; a file that is no picture changes nothing.
    bool choosePhoto(const QByteArray &fileBytes);

    // "&Update": the checks in order, then the texts and the photo in one
    // transaction; afterwards editing ends and Edit stays disabled until a
    // person is chosen again. True when written.
    bool update(PersonalForm &form);

    PersonalControls controls() const;

    // The thirty fields F1 to F30 of the personal data sheet of a staff member
    // and the photo it prints; nothing, with "Record not found.", without a row.
    struct DataSheet {
        report::RecordSet records;
        QImage photo;
    };
    std::optional<DataSheet> dataSheet(int tid) const;
    // The blank form: every field a single blank, no photo.
    static report::RecordSet blankSheet();

private:
    int tid_ = 0;
    bool found_ = false;
    bool editing_ = false;
    bool updated_ = false;
    QByteArray photo_;
};

} // namespace hv::staff
