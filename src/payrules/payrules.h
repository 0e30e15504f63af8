#pragma once
// Texts, codes and small rules shared by the pay-rules window, its tabs and the
// tax-slab window.
#include "frame/fields.h"
#include "frame/kit/entrymode.h"
#include "frame/kit/wholeread.h"

#include <QString>
#include <QStringList>

namespace hv::payrules {

// Caption of the pay-rules window; also the audit row's Record.
inline const QString WindowCaption = QStringLiteral("Salary Setting");

// Post groups of TLevel.Level (legacy font), in the order the group list offers them.
inline const QStringList PostGroups = {QStringLiteral("k|f=lj="), QStringLiteral("lg=df=lj="),
                                       QStringLiteral("df=lj="), QStringLiteral("p=df=lj="),
                                       QStringLiteral("cGo=")};
// The code posts of a class are stored with: offices and the report choices name
// the class "other" "cGo", its posts carry "cGo=".
inline QString postClassCode(const QString &officeClass)
{
    return officeClass == QStringLiteral("cGo") ? PostGroups.last() : officeClass;
}
inline QStringList postClassCodes(const QStringList &officeClasses)
{
    QStringList codes;
    for (const QString &c : officeClasses)
        codes << postClassCode(c);
    return codes;
}
// Shown for a post level whose stored group is Null.
inline const QString DefaultPostGroup = QStringLiteral("k|f=lj=");

// Rate types of OtherSetting and the units of the grade-increase period.
inline const QString RatePercent = QStringLiteral("Percent");
inline const QString RateValue = QStringLiteral("Value");
inline const QStringList RateTypes = {RateValue, RatePercent};
inline const QStringList RaiseUnits = {QStringLiteral("Days"), QStringLiteral("Months")};

// Allowance heading marked as the head-teacher allowance.
inline const QString HeadTeacherStatus = QStringLiteral("HM");

// Messages.
inline const QString StaffHoldsLevel = QStringLiteral("Record found in Teachers Profile.");
inline const QString AskDeleteRecord = QStringLiteral("Are you sure to delete the record?");
inline const QString AllowanceExists = QStringLiteral("Allowance topic already Exists.");
inline const QString KeepOneAllowance = QStringLiteral("At least one record must be here.\n\nRecord will not be deleted.");
inline const QString SelectLevelFirst = QStringLiteral("Select Teacher Level from the list.");
inline const QString AskDeleteScale = QStringLiteral("Are you sure to delete record(s)?");
inline const QString AskUpdateTax = QStringLiteral("Are sure to update Tax Rate ?");
inline const QString CaptionDelete = QStringLiteral("&Delete");

// The three buttons of a keeping tab (post levels, allowance headings) and what
// they lock: Add and Edit turn into "&Cancel"; the third button reads "&Delete"
// while browsing and doubles as "&Save" after Add and "&Update" after Edit.
struct EntryButtons {
    QString addCaption;
    bool addEnabled = true;
    QString editCaption;
    bool editEnabled = false;
    QString thirdCaption;
    bool thirdEnabled = false;
    bool listEnabled = true;
    bool boxesLocked = true;

    EntryButtons();
    bool adding() const;
    bool editing() const;
    bool browsing() const { return !adding() && !editing(); }

    void startAdding();
    void cancelAdding();
    void startEditing();
    void cancelEditing();
    // A row chosen in the list: Edit and Delete open.
    void chosen();
    // After a save, an update, a delete or a declined delete.
    void done();
};

// What a keeping tab does with its list and its three buttons; each tab (post
// levels, allowance headings) brings its table's steps. Every action reads and
// writes the database at once; a database error throws AppError and leaves the
// tab as it was.
class KeepingTab {
public:
    // The list and its selection.
    QStringList items;
    int selected = -1;
    // The key of the row shown (the tab's key label).
    int key = 0;
    EntryButtons buttons;

    // A row of the list chosen: shows its row; Edit and Delete open. A row that
    // cannot be shown leaves the fields as they were, and Update and Delete
    // refuse (InputRefused) until a row is shown.
    void choose(int index);
    // The Add button (also when it reads "&Cancel"); needs GAdd. Starting proposes
    // the next key; the save takes it again.
    void add();
    // The Edit button (also when it reads "&Cancel"); needs GEdit.
    void edit();
    // The third button by its caption: "&Save", "&Update" or "&Delete" (needs
    // GDelete, then the question). Any of them, the delete declined too, ends
    // the entry.
    void third();

protected:
    explicit KeepingTab(Field keyField) : keyField_(keyField) {}
    ~KeepingTab() = default;

    // The tab's own steps.
    // The fields take the chosen row (key and list item); nothing changes when it throws.
    virtual void showChosen(int chosenKey, const QString &item) = 0;
    // A refusal of Add or Delete beyond the right, with its message.
    virtual bool mayStartAdding() { return true; }
    virtual bool mayDelete() = 0;
    // The fields as a new row (its key returned), over the row key, or key's row deleted.
    virtual int insertShown() = 0;
    virtual void updateShown() = 0;
    virtual void deleteShown() = 0;
    // Refills the list.
    virtual void reload() = 0;

private:
    Field keyField_;
    WholeRead whole_;
};

// A list item of a keyed row: the key with at least three digits, a blank and the name.
QString keyedItem(int key, const QString &name);

// The number formed by an item's leading digits (0 when it starts otherwise).
int leadingKey(const QString &item);

// An amount box left by the user: its leading number written "0.00"; a text
// that is no storable amount stays as it is, for the save to refuse.
QString amountBoxText(const QString &text);

// The text as stored: never Null, an empty text stays empty.
inline QString storedText(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

// The amount a box holds, as it shows once left: its leading number to the paisa.
double amountBoxValue(const QString &text);
// The same for a save: a text that is no storable amount throws InputRefused
// naming the box, before anything is written.
double amountBoxValue(const QString &text, const QString &boxName);

} // namespace hv::payrules
