/*
 * Lays out the shared entry widgets for the centres and connects them to logic_. The base class
 * drives the window through overrides: listRows supplies the rows, rowClicked loads one into the
 * fields, and saveEntry passes the fields and the caption to logic_. Because logic_ remembers the
 * clicked office, rowClicked has to run before an update or delete can know its target. The opener
 * shows the window first and then fills its lists.
 */
#include "organisation/centres/centrewindow.h"

#include "organisation/centres/centres.h"
#include "organisation/childwindow.h"
#include "organisation/messages.h"

#include "frame/kit/inputhelpers.h"
#include "frame/kit/prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace hv {

BalBikashKendraWindow::BalBikashKendraWindow(QWidget *parent)
    : CentreEntryWindow(parent)
{
    setObjectName(QStringLiteral("BalBikashKendra"));
    setWindowTitle(QStringLiteral("Bal Bikash Kendra"));

    auto *menuBar = new QMenuBar(this);
    QMenu *settings = menuBar->addMenu(QStringLiteral("Bal Bikash Kendra Setting"));
    settings->setEnabled(false);

    // Qt's default tab order follows the order in which widgets are created, so the order of these
    // calls, not the layout below, decides where Tab goes.
    makeOfficeBox();
    makeCentreFields(CentreFields::Typed);
    makeHeldBox();
    makeListControls();
    list_->setMinimumSize(columnsWidth(CentreLogic::columns()) + 24, 240);
    makeEntryButtons();

    auto *heading = legacyLabel(CentreFieldsHeading, this);
    auto *fields = new QGridLayout;
    fields->addWidget(legacyLabel(QStringLiteral("ljBfnosf] gfd"), this), 0, 0);
    fields->addWidget(school_, 0, 1, 1, 3);
    fields->addWidget(sid_, 0, 4);
    fields->addWidget(legacyLabel(QStringLiteral("uflj;÷gkf"), this), 1, 0);
    fields->addWidget(vdc_, 1, 1);
    fields->addWidget(legacyLabel(QStringLiteral("j*f g+="), this), 1, 2);
    fields->addWidget(ward_, 1, 3);
    fields->addWidget(legacyLabel(QStringLiteral("lsl;d"), this), 2, 0);
    fields->addWidget(type_, 2, 1);
    fields->addWidget(legacyLabel(QStringLiteral(":yfkgf"), this), 2, 2);
    fields->addWidget(estd_, 2, 3);
    fields->addWidget(legacyLabel(QStringLiteral("afn"), this), 3, 0);
    fields->addWidget(male_, 3, 1);
    fields->addWidget(legacyLabel(QStringLiteral("aflnsf"), this), 3, 2);
    fields->addWidget(female_, 3, 3);
    fields->addWidget(held_, 3, 4);
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(SearchCaption, this));
    buttons->addWidget(search_, 1);
    buttons->addWidget(heldOnly_);
    buttons->addStretch(1);
    buttons->addWidget(add_);
    buttons->addWidget(edit_);
    buttons->addWidget(save_);

    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(heading);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->addWidget(list_, 1);

    makeTypeAhead(QLatin1Char('S'));
    startEntryMode(school_);
}

const QList<ListColumn> &BalBikashKendraWindow::listColumns() const
{
    return CentreLogic::columns();
}

QList<QPair<int, QStringList>> BalBikashKendraWindow::listRows(const QString &search, bool heldOnly) const
{
    QList<QPair<int, QStringList>> rows;
    for (const CentreRow &r : CentreLogic::list(search, heldOnly))
        rows << qMakePair(r.sid, r.texts);
    return rows;
}

void BalBikashKendraWindow::rowClicked(QTreeWidgetItem *item)
{
    // currentItemChanged can still arrive while the list is disabled for an entry; returning here
    // keeps the typed values.
    if (!item || !list_->isEnabled())
        return;
    guarded([&] {
        const int sid = item->data(0, Qt::UserRole).toInt();
        // The logic is told even about key 0, so its remembered office follows the row; fields and
        // buttons are touched only for a real key.
        const std::optional<CentreRecord> centre = logic_.rowClicked(sid);
        if (sid != 0) {
            if (centre) {
                showCentre(*centre);
                held_->setChecked(centre->held);
            }
            // An office whose centre is gone gives no record: the fields keep their old values,
            // and Edit and Delete are disabled so that neither works on them.
            edit_->setEnabled(centre.has_value());
            save_->setText(CaptionDelete);
            save_->setEnabled(centre.has_value());
        }
        schoolList_->hide();
    });
}

CentreEntry BalBikashKendraWindow::entry() const
{
    CentreEntry e;
    readCentreFields(e);
    return e;
}

void BalBikashKendraWindow::lockFields(bool locked)
{
    setLocked({school_, vdc_, ward_, type_, male_, female_}, locked);
    // The date box is switched with setEnabled instead of setLocked; held_ is touched by neither
    // call.
    estd_->setEnabled(!locked);
}

SaveOutcome BalBikashKendraWindow::saveEntry(const QString &caption)
{
    return logic_.save(entry(), caption);
}

QWidget *openBalBikashKendra(QWidget *parent)
{
    auto *window = new BalBikashKendraWindow;
    showChildWindow(window, parent);
    guarded([&] {
        // showCentre looks a centre's local body up in this box, and an empty box would show
        // nothing for any key.
        window->loadLocalBodies();
        window->loadList();
    });
    return window;
}

} // namespace hv
