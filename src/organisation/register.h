#pragma once
// The register windows of local levels, local bodies and banks share one way of
// browsing, adding, editing, saving and deleting. A RegisterSettings holds what one
// window differs in; RegisterLogic does the checks and the database work of any
// of them, free of widgets (RegisterWindow in registerwindow.h is its face).
#include "frame/fields.h"
#include "frame/kit/listcolumns.h"
#include "frame/kit/wholeread.h"
#include "frame/rights.h"
#include "organisation/messages.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace hv {

inline const QString RecordCountSuffix = QStringLiteral(" Record(s).");
inline const QString NoKeyInHand = QStringLiteral("Click New Button or Press F6.");
inline const QString DeleteAction = QStringLiteral("Delete");

// After an UPDATE or DELETE of one record by key: a record that is gone (another
// user deleted it) is an error, not a success.
void requireChanged(int changed, const Field &key, qint64 value);

// The checks before an action: the data-correction role first (where the
// window refuses it), then the user's right flag. A refusal shows its text
// (critical) and gives false.
bool mayAct(Right right, const QString &refusal, bool commonUserRefused = false);

// One entry box of a register window and the table column it keeps.
struct RegisterField {
    Field column;
    QString objectName;   // TxtName, TxtAddress
    QString label;        // legacy-font caption beside the box
    int maxLength = 45;
    QString emptyMessage; // information box when the box is left empty on saving
};

struct RegisterSettings {
    enum class AfterSave {
        EditKept,       // the Edit button keeps its state, the save button reads "&Save"
        EditDisabled,   // the Edit button is disabled; the save button keeps its caption
    };

    RegisterSettings(QString form, QString windowCaption, Field keyColumn)
        : formName(std::move(form)), caption(std::move(windowCaption)), key(keyColumn)
    {
    }

    QString formName;     // object name of the window
    QString caption;      // window caption and the audit row's Record
    Field key;            // the key column, numbered through getNextID
    std::vector<RegisterField> fields;
    QList<ListColumn> columns; // the key's column first, then one per field

    bool commonUserRefused = true; // the data-correction role may not add or delete
    Right addRight = Right::ZeAdd;
    Right editRight = Right::ZeEdit;
    Right deleteRight = Right::ZeDelete;

    // Columns of other tables that name the key; any of them refuses a delete
    // with its own message, which says what still names the record.
    struct Reference {
        Field column;
        QString message;
    };
    std::vector<Reference> referencedBy;

    bool fillOnSelect = true; // false: the boxes are filled when editing starts
    AfterSave afterSave = AfterSave::EditKept;
    bool selectionClearedByDelete = false;

    // Window furniture.
    QString exportCaption = QStringLiteral("&Export");
    QString exportObjectName = QStringLiteral("CmdExport");
    bool countRightAligned = false;
    bool helpMenu = true;          // the disabled "Help" menu
    bool disabledDataMenu = false; // a second, disabled "Data" menu
};

// The state and the actions of one register window. Every action shows its own
// refusals through the prompter; database errors throw AppError.
class RegisterLogic {
public:
    struct Row {
        int key = 0;
        QStringList texts; // the key, then one text per field (Null: empty)
    };

    struct SaveResult {
        bool saved = false;
        int focusField = -1; // the box to focus after a refusal (-1: none)
    };

    explicit RegisterLogic(const RegisterSettings &settings) : settings_(settings) {}

    const RegisterSettings &settings() const { return settings_; }

    // Every row of the table in key order.
    QList<Row> rows() const;
    static QString countText(qsizetype count);

    // The key of the list row last clicked (0: none) and the key in hand, as the
    // hidden label shows it ("0" at opening, "" after a save or a delete).
    int selectedKey() const { return selected_; }
    QString code() const { return code_; }

    // A row clicked. Returns the texts for the boxes when this window fills them
    // on selecting and a row is selected, else nothing. After a read that failed
    // (here or when editing starts) an update and a delete throw InputRefused
    // until a record is read.
    std::optional<QStringList> select(int key);

    // The stored texts of a record (the none marker for a missing value).
    QStringList recordTexts(int key) const;

    bool mayAdd() const;
    bool mayEdit() const;

    // Adding started: proposes the next key as the key in hand.
    int proposeKey();
    // Editing started: for a window that fills on editing, takes the selected key
    // into hand and returns its texts.
    std::optional<QStringList> startEditing();

    // Writes the record in hand; saveCaption ("&Save" or "&Update") says whether
    // it is new. The row and its audit row are one transaction.
    SaveResult save(const QStringList &values, const QString &saveCaption);

    // The delete of the record in hand with its checks and question. True when
    // the row was deleted.
    bool remove();

private:
    int codeKey() const;

    const RegisterSettings &settings_;
    int selected_ = 0;
    QString code_ = QStringLiteral("0");
    bool proposed_ = false; // the key in hand is a proposal, not a stored record
    WholeRead whole_;
};

} // namespace hv
