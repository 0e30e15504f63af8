/*
 * Offers names from a register table under a text box and turns the chosen name into its record's
 * key. An edit runs refresh(), which fills the list and selects the first match; the keys then
 * move in that list or take its selected name. When the focus leaves, leave() completes the text
 * from the same list, looks up the id, hides the list and calls the owner's callback. Database
 * errors raised in these two steps end in guarded(), so they do not escape into Qt's event
 * handling.
 */
#include "frame/kit/typeahead.h"

#include "frame/connections.h"
#include "frame/kit/inputhelpers.h"
#include "frame/kit/keyfilters.h"
#include "frame/kit/prompts.h"
#include "frame/lookups.h"
#include "frame/sql.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace hv {

namespace {

// The query of each kind; the typed text and its length are the only values.
QString nameListSql(QChar kind)
{
    // The column goes into both the condition and the ORDER BY, so the query on two tables passes
    // it with its alias. The typed text is no part of this string; nameList() hands it over
    // separately as parameters.
    const auto prefix = [](const QString &column) {
        return QLatin1Char(' ') + beginsWithSql(column) + QStringLiteral(" ORDER BY ") + column;
    };
    switch (kind.toUpper().unicode()) {
    case 'R':
        return QStringLiteral("SELECT Name FROM RCentre WHERE") + prefix(QStringLiteral("Name"));
    case 'B':
        return QStringLiteral("SELECT Name FROM Bank WHERE") + prefix(QStringLiteral("Name"));
    case 'S':
        return QStringLiteral("SELECT Name FROM School WHERE") + prefix(QStringLiteral("Name"));
    case 'V':
        return QStringLiteral("SELECT Name FROM VDC WHERE") + prefix(QStringLiteral("Name"));
    case 'C':
        // EXISTS gives a school once however many centres it has; a join would repeat its name for
        // each of them.
        return QStringLiteral("SELECT s.Name FROM School s WHERE EXISTS "
                              "(SELECT 1 FROM BalBikash_Centre c WHERE c.SID = s.SID) AND")
               + prefix(QStringLiteral("s.Name"));
    // The empty string tells nameList() that the kind is unknown. It then returns nullopt, which
    // differs from an empty list, meaning that no name matched.
    default:
        return {};
    }
}

// The key and name columns of each kind, for the id look-up on leaving.
std::optional<std::pair<Field, Field>> idFields(QChar kind)
{
    switch (kind.toUpper().unicode()) {
    case 'R':
        return std::pair{fld::RCentre::RID, fld::RCentre::Name};
    case 'B':
        return std::pair{fld::Bank::BID, fld::Bank::Name};
    // The names of both kinds come from School, so both share its key.
    case 'S':
    case 'C':
        return std::pair{fld::School::SID, fld::School::Name};
    case 'V':
        return std::pair{fld::VDC::SN, fld::VDC::Name};
    default:
        return std::nullopt;
    }
}

QStringList itemTexts(const QListWidget *list)
{
    QStringList out;
    out.reserve(list->count());
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

} // namespace

std::optional<QStringList> nameList(const QSqlDatabase &db, QChar kind, const QString &typed)
{
    const QString sql = nameListSql(kind);
    if (sql.isEmpty())
        return std::nullopt;
    QStringList names;
    for (const QSqlRecord &r : rows(db, sql, beginsWithParams(typed)))
        names << textOr(r.value(0));
    return names;
}

void FillNameList(QChar kind, QListWidget *list, const QString &typed)
{
    const std::optional<QStringList> names = nameList(mainDb(), kind, typed);
    if (!names)
        return;
    // Cleared only after the query has succeeded; clearing first would lose the old names when
    // nameList() throws.
    list->clear();
    list->addItems(*names);
}

int FindListItem(const QString &text, QListWidget *list)
{
    const int index = FindListItem(text, itemTexts(list));
    if (index >= 0)
        list->scrollToItem(list->item(index), QAbstractItemView::PositionAtTop);
    return index;
}

void ShowListMatch(QListWidget *list, const QString &text)
{
    list->setVisible(true);
    const int index = FindListItem(text, list);
    if (index >= 0) {
        list->setCurrentRow(index);
    } else {
        // GetListText() reads the selection, so a selection left over from an earlier match would
        // be taken by Enter for a text that matches nothing.
        list->clearSelection();
        list->setCurrentItem(nullptr);
    }
}

void MoveListSelection(int qtKey, QListWidget *list)
{
    if (qtKey != Qt::Key_Up && qtKey != Qt::Key_Down)
        return;
    list->setVisible(true);
    const QList<QListWidgetItem *> selected = list->selectedItems();
    // -1 stands for no selected item.
    const int current = selected.isEmpty() ? -1 : list->row(selected.first());
    const int next = MoveListSelection(qtKey, current, list->count());
    if (next != current && next >= 0)
        list->setCurrentRow(next);
}

QString GetListText(QListWidget *list)
{
    const QList<QListWidgetItem *> selected = list->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

// The box is the QObject parent, so this object is deleted with it. The list is held as a plain
// pointer and must exist as long as the box still sends events.
TypeAheadBox::TypeAheadBox(QLineEdit *box, QListWidget *list, QChar kind)
    : QObject(box), box_(box), list_(list), kind_(kind)
{
    list_->setVisible(false);
    list_->setFocusPolicy(Qt::NoFocus);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    setupTextBox(box_);
    box_->installEventFilter(this);
    // textEdited comes only from the user's typing, not from setText(), so taking or completing a
    // name does not refill the list.
    connect(box_, &QLineEdit::textEdited, this, [this] { refresh(); });
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        box_->setText(item->text());
        box_->setFocus(Qt::OtherFocusReason);
        box_->selectAll();
    });
}

void TypeAheadBox::refresh()
{
    guarded([&] {
        if (filler_)
            filler_(list_, box_->text());
        else
            FillNameList(kind_, list_, box_->text());
        // A list with no name to offer stays closed: it would only hide the boxes below.
        if (list_->count() == 0)
            list_->setVisible(false);
        else
            ShowListMatch(list_, box_->text());
    });
}

// The kind decides the table even when a filler supplies the names; a kind without a table gives a
// null QVariant without a query.
QVariant TypeAheadBox::idOfText() const
{
    const auto fields = idFields(kind_);
    if (!fields)
        return {};
    return getFieldByText(fields->first, box_->text(), fields->second);
}

bool TypeAheadBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != box_)
        return false;
    // Another window taking or giving back the activation is no focus change of the box.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
    }
    switch (event->type()) {
    case QEvent::FocusIn:
        if (fillOnFocus_)
            refresh();
        // Has to follow refresh(), which opens the list when it finds names: on focus the list is
        // filled but stays closed.
        list_->setVisible(false);
        break;
    case QEvent::FocusOut:
        // A click on the list keeps the focus in the box (the list takes none).
        leave();
        break;
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            box_->setText(GetListText(list_));
            box_->selectAll();
            return false; // the window's Enter moves on
        }
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            // MoveListSelection() opens the list, so it is skipped when there is nothing to show.
            // The key is consumed either way.
            if (list_->count() > 0)
                MoveListSelection(key->key(), list_);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return false;
}

// The text is completed before the id is looked up, because the look-up goes by the box's text:
// "ban" first becomes "Bank A" if that is the first item beginning with it. A failure skips the
// rest of the guarded part, but the list is still hidden and onLeave_ still runs.
void TypeAheadBox::leave()
{
    guarded([&] {
        if (!box_->text().trimmed().isEmpty()) {
            const int index = FindListItem(box_->text(), list_);
            if (index >= 0)
                box_->setText(list_->item(index)->text());
        }
        // Without a label, or once it has been destroyed and the QPointer is null, no query is
        // made.
        if (idLabel_) {
            const QVariant id = idOfText();
            idLabel_->setText(id.isNull() ? QString() : id.toString());
        }
    });
    list_->setVisible(false);
    if (onLeave_)
        onLeave_();
}

} // namespace hv
