#pragma once
// The expense headings: what the window "Expenses Setting" lists, adds, edits
// and deletes, free of widgets (HeadingsWindow in headingswindow.h is its face).
// Heading n owns the money column Exp<n> of Master: adding a heading adds the
// column, deleting the last heading drops it, each in one transaction with the
// heading row and its audit row.
#include "frame/kit/listcolumns.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace hv::release {

inline const QString HeadingsCaption = QStringLiteral("Expenses Setting");
inline const QString HeadingsAuditRecord = QStringLiteral("Expenses Heading");
inline const QString RemarkMissing = QStringLiteral("Enter text for Remarks or ... for none.");
inline const QString HeadingNameMissing = QStringLiteral("Enter text as remarks.");
inline const QString HeadingIdMissing = QStringLiteral("Click New Button or Press F6 to add new record.");
inline const QString DeleteFromTheLast = QStringLiteral("Delete topic from the last.");
inline const QString HeadingHoldsAmounts = QStringLiteral("Record found int this heading.");

// The five columns of the headings list.
QList<ListColumn> headingListColumns();

// The level a heading shows: its stored level when it is one of the known
// codes, else the "all" code.
QString shownHeadingLevel(const QString &stored);

// What the entry boxes, the level list and the two check boxes hold.
struct HeadingEntry {
    QString name;    // TxtExp
    QString remark;  // TxtName
    QString account; // TxtBN
    QString level;   // the level list's text
    bool isSalary = false;
    bool salaryRelated = false;
};

class HeadingsLogic {
public:
    struct Row {
        int id = 0;
        QStringList cells; // the five columns' texts
        bool used = false; // drawn in dark red
    };

    // Every heading in id order with its use, in a fixed number of queries.
    QList<Row> rows() const;
    static QString countText(qsizetype count);

    // The heading last clicked (0: none) and the id in hand, as the hidden label
    // shows it ("" when none).
    int selectedId() const { return selected_; }
    QString code() const { return code_; }

    // A list row clicked (0: a click on no row). Returns the heading's texts
    // (the none marker for a missing value) when a heading is selected.
    std::optional<HeadingEntry> select(int id);
    // A click on the list where no heading is selected: nothing to do.
    bool hasSelection() const { return selected_ != 0; }

    bool mayAdd() const;
    bool mayEdit() const;
    // Adding started: the next id is put in hand.
    int proposeId();
    // Editing started: the selected heading is the one in hand.
    void startEditing();

    enum class Focus { None, Name, Remark };
    struct SaveResult {
        bool saved = false;
        Focus focus = Focus::None;
        int id = 0; // the heading saved
    };
    // Saves the heading in hand: adding when saveCaption is "&Save", else updating.
    SaveResult save(HeadingEntry entry, const QString &saveCaption);

    // The pop-up's Delete, with its checks. True when the heading was deleted.
    bool remove();

private:
    int selected_ = 0;
    QString code_;
};

} // namespace hv::release
