/*
 * Runs the list and three-button entry cycle shared by the keeping tabs, and converts list items
 * and amount texts. EntryButtons holds the mode in its captions; KeepingTab reads those captions
 * to decide what a click means and calls the tab's own steps for the table work. A completed save,
 * update or delete reloads the list and returns the buttons to browsing.
 */
#include "payrules/payrules.h"

#include "calendar/money.h"
#include "frame/connections.h"
#include "frame/kit/keyfilters.h"
#include "frame/context.h"
#include "frame/lookups.h"
#include "frame/prompter.h"
#include "frame/rights.h"
#include "frame/sql.h"

namespace hv::payrules {

EntryButtons::EntryButtons() : addCaption(CaptionAdd), editCaption(CaptionEdit), thirdCaption(CaptionDelete) {}

bool EntryButtons::adding() const
{
    // The caption is the mode itself; no separate flag exists, so a caption must change together
    // with the locks.
    return addCaption == CaptionCancel;
}

bool EntryButtons::editing() const
{
    return editCaption == CaptionCancel;
}

void EntryButtons::startAdding()
{
    addCaption = CaptionCancel;
    editEnabled = false;
    thirdCaption = CaptionSave;
    thirdEnabled = true;
    listEnabled = false;
    boxesLocked = false;
}

void EntryButtons::cancelAdding()
{
    addCaption = CaptionAdd;
    editEnabled = false;
    thirdCaption = CaptionDelete;
    thirdEnabled = false;
    listEnabled = true;
    boxesLocked = true;
}

void EntryButtons::startEditing()
{
    editCaption = CaptionCancel;
    addEnabled = false;
    thirdCaption = CaptionUpdate;
    thirdEnabled = true;
    listEnabled = false;
    boxesLocked = false;
}

// editEnabled is left alone, so Edit can be pressed again at once, while Delete stays closed until
// a row is chosen.
void EntryButtons::cancelEditing()
{
    editCaption = CaptionEdit;
    addEnabled = true;
    thirdCaption = CaptionDelete;
    thirdEnabled = false;
    listEnabled = true;
    boxesLocked = true;
}

void EntryButtons::chosen()
{
    editEnabled = true;
    thirdEnabled = true;
}

void EntryButtons::done()
{
    addCaption = CaptionAdd;
    addEnabled = true;
    editCaption = CaptionEdit;
    editEnabled = false;
    thirdCaption = CaptionDelete;
    thirdEnabled = false;
    listEnabled = true;
    boxesLocked = true;
}

void KeepingTab::choose(int index)
{
    if (index < 0 || index >= items.size())
        return;
    const QString item = items.at(index);
    const int chosenKey = leadingKey(item);
    // Until a row is shown whole the fields are not written back over any row.
    whole_.run([&] { showChosen(chosenKey, item); });
    selected = index;
    key = chosenKey;
    buttons.chosen();
}

void KeepingTab::add()
{
    if (!hasRight(Right::GAdd, ctx().currentUID)) {
        prompter().critical(NoAddAuthority);
        return;
    }
    if (buttons.addCaption == CaptionAdd) {
        if (!mayStartAdding())
            return;
        const QSqlDatabase db = mainDb();
        const int next = inTransaction(db, [&] { return getNextID(db, keyField_); });
        // The mode changes only after the key was obtained, so a database error leaves the tab
        // browsing.
        buttons.startAdding();
        key = next;
    } else {
        buttons.cancelAdding();
    }
}

void KeepingTab::edit()
{
    if (!hasRight(Right::GEdit, ctx().currentUID)) {
        prompter().critical(NoEditAuthority);
        return;
    }
    if (buttons.editCaption == CaptionEdit)
        buttons.startEditing();
    else
        buttons.cancelEditing();
}

void KeepingTab::third()
{
    const QString caption = buttons.thirdCaption;
    // Update and Delete act on the row shown, so it must have been read whole; Save writes a new
    // row and needs no such check.
    if (caption == CaptionUpdate || caption == CaptionDelete)
        whole_.require();
    if (caption == CaptionSave) {
        key = insertShown();
        whole_.succeeded(); // the fields are the row just written
        reload();
    } else if (caption == CaptionUpdate) {
        updateShown();
        reload();
    } else if (caption == CaptionDelete) {
        if (!hasRight(Right::GDelete, ctx().currentUID)) {
            prompter().critical(NoDeleteAuthority);
            return;
        }
        // A refusal returns before done(), leaving the row chosen and the buttons open; a declined
        // question does reach done().
        if (!mayDelete())
            return;
        if (prompter().ask(AskDeleteRecord, true)) {
            deleteShown();
            reload();
        }
    } else {
        return;
    }
    buttons.done();
}

// Key 7 with name "Abc" gives "007 Abc", key 1234 gives "1234 Abc". The name goes in last, so a
// percent sign in it is not taken for a placeholder.
QString keyedItem(int key, const QString &name)
{
    return QStringLiteral("%1 %2").arg(key, 3, 10, QLatin1Char('0')).arg(name);
}

int leadingKey(const QString &item)
{
    qsizetype n = 0;
    while (n < item.size() && item.at(n) >= u'0' && item.at(n) <= u'9')
        ++n;
    bool ok = false;
    // "007 Abc" gives 7, read as decimal despite the zeros; digits too large for an int give 0.
    const int key = item.left(n).toInt(&ok);
    return ok ? key : 0;
}

QString amountBoxText(const QString &text)
{
    return isStorableAmount(text) ? FormatMoney(Val(text)) : text;
}

double amountBoxValue(const QString &text)
{
    return RoundPaisa(Val(text));
}

double amountBoxValue(const QString &text, const QString &boxName)
{
    if (!isStorableAmount(text))
        throw InputRefused(amountRefusal(boxName));
    return amountBoxValue(text);
}

} // namespace hv::payrules
