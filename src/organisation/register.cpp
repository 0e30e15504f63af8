/*
 * Turns one window's settings into the checks and SQL behind its list, boxes and buttons.
 * select(), proposeKey() and, for windows that fill late, startEditing() put a key in hand in
 * code_, with proposed_ telling a suggested number from a stored record. save() and remove() act
 * on that key and clear it once their transaction has ended. Texts, boxes and SQL parameters share
 * the order of the settings' fields, so a change of order in one place must reach the others.
 */
#include "organisation/register.h"

#include "calendar/error.h"
#include "frame/connections.h"
#include "frame/context.h"
#include "frame/kit/prompts.h"
#include "frame/lookups.h"
#include "frame/sql.h"

namespace hv {

namespace {

// Fills the pattern once per field and joins the results: columns A and B with "%1 = ?" give "A =
// ?, B = ?", apart from any quoting by columnSql(). An empty list would leave a stray comma in the
// statements below, so a register needs at least one field.
QString fieldList(const std::vector<RegisterField> &fields, const QString &pattern)
{
    QStringList parts;
    for (const RegisterField &f : fields)
        parts << pattern.arg(f.column.columnSql());
    return parts.join(QStringLiteral(", "));
}

} // namespace

void requireChanged(int changed, const Field &key, qint64 value)
{
    if (changed == 0)
        throw AppError(ErrDatabase, QStringLiteral("Record %1 is no longer in %2.").arg(value).arg(key.tableName()));
}

bool mayAct(Right right, const QString &refusal, bool commonUserRefused)
{
    if (commonUserRefused && isCommonUser()) {
        showCritical(CommonUserRefusal);
        return false;
    }
    if (!hasRight(right, ctx().currentUID)) {
        showCritical(refusal);
        return false;
    }
    return true;
}

QList<RegisterLogic::Row> RegisterLogic::rows() const
{
    // The key column comes first, so value 0 of a record is the key and value i belongs to field i
    // - 1.
    const QString sql = QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1")
                            .arg(settings_.key.columnSql(), fieldList(settings_.fields, QStringLiteral("%1")),
                                 settings_.key.tableSql());
    QList<Row> list;
    // The hv:: is needed because the member rows() hides the free function of the same name.
    for (const QSqlRecord &r : hv::rows(mainDb(), sql)) {
        Row row;
        row.key = intOr(r.value(0));
        row.texts << textOr(r.value(0));
        for (int i = 1; i < r.count(); ++i)
            row.texts << textOr(r.value(i));
        list << row;
    }
    return list;
}

QString RegisterLogic::countText(qsizetype count)
{
    return QString::number(count) + RecordCountSuffix;
}

std::optional<QStringList> RegisterLogic::select(int key)
{
    // The key is taken before the read, so after a failed read it is whole_ and not a missing key
    // that holds back an update or a delete.
    selected_ = key;
    code_ = QString::number(key);
    proposed_ = false;
    if (key == 0 || !settings_.fillOnSelect)
        return std::nullopt;
    // The boxes keep another record's texts until this read succeeds.
    return whole_.run([&] { return recordTexts(key); });
}

QStringList RegisterLogic::recordTexts(int key) const
{
    QStringList texts;
    // One lookup per field, in the order in which the window made its boxes.
    for (const RegisterField &f : settings_.fields)
        texts << getFieldByID(f.column, settings_.key, key);
    return texts;
}

bool RegisterLogic::mayAdd() const
{
    return mayAct(settings_.addRight, NoAddAuthority, settings_.commonUserRefused);
}

bool RegisterLogic::mayEdit() const
{
    // The role argument stays at its default of false: commonUserRefused bars adding and deleting,
    // not editing.
    return mayAct(settings_.editRight, NoEditAuthority);
}

int RegisterLogic::proposeKey()
{
    // The transaction ends here while the row is written much later, so the number is a suggestion
    // and save() takes a fresh one.
    const int key = inTransaction(mainDb(), [&] { return getNextID(settings_.key); });
    code_ = QString::number(key);
    proposed_ = true;
    return key;
}

std::optional<QStringList> RegisterLogic::startEditing()
{
    // Such a window read the texts when the row was clicked, so its boxes are left as they are.
    if (settings_.fillOnSelect)
        return std::nullopt;
    code_ = QString::number(selected_);
    proposed_ = false;
    return whole_.run([&] { return recordTexts(selected_); });
}

int RegisterLogic::codeKey() const
{
    // toInt() gives 0 for text that is no number, so "0" at opening and "" after a save both mean
    // that no key is in hand.
    return code_.trimmed().toInt();
}

RegisterLogic::SaveResult RegisterLogic::save(const QStringList &values, const QString &saveCaption)
{
    const bool adding = saveCaption == QStringLiteral("&Save");
    // A new record does not build on texts read earlier, so just the update asks for a completed
    // read.
    if (!adding)
        whole_.require();
    // Stops at the first empty box and reports its index: with the second of two boxes empty the
    // result is {false, 1}. A text of blanks counts as filled.
    for (int i = 0; i < int(settings_.fields.size()); ++i) {
        if (values.value(i).isEmpty()) {
            showInfo(settings_.fields[size_t(i)].emptyMessage);
            return {false, i};
        }
    }
    // When adding, the proposed key merely shows that an entry was started; the number stored is
    // taken below.
    if (codeKey() == 0) {
        showPlain(NoKeyInHand);
        return {};
    }

    const QSqlDatabase db = mainDb();
    const QString table = settings_.key.tableSql();
    QVariantList params;
    for (int i = 0; i < int(settings_.fields.size()); ++i)
        params << values.at(i);
    // The user comes right after the fields in both statements; the key is put in front for the
    // INSERT and at the end for the UPDATE.
    params << ctx().currentUID;

    inTransaction(db, [&] {
        int key = 0;
        if (adding) {
            // Taken again now: a row added meanwhile moves the new one to the next number.
            key = getNextID(settings_.key);
            // With two fields the repeated part is "?, ?, ", which gives VALUES (?, ?, ?, ?) for
            // the key, both fields and the user.
            exec(db,
                 QStringLiteral("INSERT INTO %1 (%2, %3, UID) VALUES (?, %4?)")
                     .arg(table, settings_.key.columnSql(), fieldList(settings_.fields, QStringLiteral("%1")),
                          QStringLiteral("?, ").repeated(int(settings_.fields.size()))),
                 QVariantList{key} + params);
        } else {
            key = codeKey();
            const int changed = execCount(db,
                                          QStringLiteral("UPDATE %1 SET %2, UID = ? WHERE %3 = ?")
                                              .arg(table, fieldList(settings_.fields, QStringLiteral("%1 = ?")),
                                                   settings_.key.columnSql()),
                                          params + QVariantList{key});
            // Throws before the audit row is written, so no update of a vanished record is logged.
            requireChanged(changed, settings_.key, key);
        }
        addUserRecord(settings_.caption, key, saveCaption);
    });
    // Reached when the transaction did not throw; after a failed save the key stays in hand for
    // another try.
    code_.clear();
    proposed_ = false;
    selected_ = 0;
    return {true, -1};
}

bool RegisterLogic::remove()
{
    whole_.require();
    if (!mayAct(settings_.deleteRight, NoDeleteAuthority, settings_.commonUserRefused))
        return false;
    // A proposed key names no stored record (another user's row may hold it by now).
    const int key = codeKey();
    if (key == 0 || proposed_)
        return false;
    // The first column found to name the key ends the delete with its own message, before the user
    // is asked anything.
    for (const RegisterSettings::Reference &r : settings_.referencedBy) {
        if (isReferenced(r.column, key)) {
            showCritical(r.message);
            return false;
        }
    }
    if (!askYesNo(DeleteQuestion, false))
        return false;

    const QSqlDatabase db = mainDb();
    inTransaction(db, [&] {
        const int changed = execCount(
            db, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(settings_.key.tableSql(), settings_.key.columnSql()),
            QVariantList{key});
        requireChanged(changed, settings_.key, key);
        addUserRecord(settings_.caption, key, DeleteAction);
    });
    code_.clear();
    if (settings_.selectionClearedByDelete)
        selected_ = 0;
    return true;
}

} // namespace hv
