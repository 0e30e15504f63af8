#pragma once
// The office register (table School): loading one office into the entry area,
// adding, editing, saving and deleting it with its rights checks and audit row.
// Free of widgets: the office window copies its boxes into an OfficeForm, calls
// these steps and shows the form again.
#include <QString>
#include <QVariantList>
#include <optional>

namespace hv::office {

// What the entry area shows, box by box, and the hidden labels beside it.
struct OfficeForm {
    // Hidden labels, as text: the key in hand and the three looked-up keys.
    QString code = QStringLiteral("0");
    QString rid = QStringLiteral("0");
    QString bid = QStringLiteral("0");
    QString vid = QStringLiteral("0");

    QString name;       // TxtName
    QString address;    // TxtAddress
    QString vdc;        // TxtVDC, local body's name
    QString wardNo;     // TxtWardNo
    QString bankCode;   // TxtBankCode
    QString acNo;       // TxtAccode
    QString schoolCode; // TxtSchoolCode
    QString level = QStringLiteral("cGo"); // LstLevel
    QString phone;      // TxtPhone
    QString source;     // TxtSource, local level's name
    QString bank;       // TxtBank, bank's name
    bool remote = false; // ChRemote
    QString email;      // TxtEMail
    QString pfNo;       // TxtPFNo
    QString insNo;      // TxtInsNo
    QString laganiNo;   // TxtLaganiNo
    QString klass;      // TxtClass
    QString pd, pr, sd, sr; // quota boxes
    QString head = QStringLiteral("==="); // TxtHeadMaster, never typed

    bool operator==(const OfficeForm &) const = default;
};

// The box a refused save puts the focus on.
enum class FormBox { None, Source, Bank, Level, Name, Address };

// The number an account text begins with (blanks before it skipped); 0 when it
// does not begin with a number. "0012-345" gives 12.
double accountNumberValue(const QString &acNo);

// A box read as a whole number: the number its text begins with, rounded.
// Throws AppError(ErrOverflow) beyond the integer range.
int wholeNumber(const QString &text);

// True for one of the six office level codes.
bool isLevelCode(const QString &text);

// What a box holds after the user leaves it.
QString wardOnLeave(const QString &text);      // the number it holds: "" -> "0", "07" -> "7"
QString zeroIfEmpty(const QString &text);      // the fund, insurance and investment numbers
QString classOnLeave(const QString &text);     // "" -> "==="

class SchoolLogic {
public:
    struct SaveResult {
        bool saved = false;
        FormBox focus = FormBox::None;
        int sid = 0; // the saved office
        // Another user saved the office after it was shown: nothing was written
        // and the form shows the office as stored now.
        bool changedByOther = false;
        // The column whose text is longer than the table holds (refused by its name).
        QString field;
    };

    // The key of the list row last clicked; 0 while none.
    int selectedKey() const { return selected_; }
    void setSelectedKey(int sid) { selected_ = sid; }

    // Shows one office: resets the labels and most boxes, then fills them from
    // the stored row (nothing more when there is none).
    void loadDetails(int sid, OfficeForm &form) const;

    // A list row clicked (or "Edit" of the Data menu): the selected key into
    // hand and its office shown.
    void selectOffice(OfficeForm &form);

    // The data-correction role: its bank, bank-number and account boxes are
    // locked whenever an office is loaded or editing starts.
    static bool bankFieldsLocked();

    // The Add button's checks (Common role, then ZeAdd), each with its message.
    bool mayAdd() const;
    // The Edit button's check (ZeEdit) with its message; the Common role may edit.
    bool mayEdit() const;

    // Adding started: empties the name, address, bank-number and account boxes
    // and proposes the next key. Every other box keeps what it showed.
    void startAdding(OfficeForm &form);
    // Adding cancelled: no key in hand.
    void cancelAdding(OfficeForm &form);

    // The save with its checks in order; saveCaption ("&Save" or "&Update")
    // says whether the office is new. Fills the placeholders into the form.
    // The row and its audit row are one transaction. On success the key in hand
    // and the name, address, bank-number and account boxes are emptied.
    SaveResult save(OfficeForm &form, const QString &saveCaption);

    // The delete of the office in hand with its checks and question. True when
    // the row was deleted; then the name, address, bank-number and account
    // boxes and the key in hand are emptied and no office is selected.
    bool remove(OfficeForm &form);

private:
    // The columns an update writes, as the last office shown had them.
    struct Held {
        int sid = 0;
        QVariantList values;
    };
    mutable std::optional<Held> held_;
    int selected_ = 0;
    bool proposed_ = false; // the key in hand is a proposal, not a stored office
};

} // namespace hv::office
