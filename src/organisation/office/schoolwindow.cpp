/*
 * Builds the office window and carries data between its boxes and SchoolLogic. A step typically
 * copies the boxes into an OfficeForm with form(), lets logic_ change it and puts it back with
 * showForm(). mode_ (EntryMode) runs the add, edit and save buttons and calls the hooks set in
 * wireEntry, while the list is switched off during entry so that a click cannot replace the office
 * being typed. Hidden labels carry the keys behind the names, and listed_ keeps the last loaded
 * list for printing. build() must run before wireEntry(), which uses its widgets.
 */
#include "organisation/office/schoolwindow.h"

#include "organisation/office/office.h"
#include "organisation/office/texts.h"

#include "frame/kit/entrymode.h"
#include "frame/kit/export.h"
#include "frame/kit/inputhelpers.h"
#include "frame/kit/prompts.h"
#include "frame/kit/typeahead.h"
#include "layouts/printing.h"
#include "organisation/childwindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace hv::office {

namespace {

QLineEdit *lineEdit(QWidget *parent, const QString &name, int maxLength, bool legacy = true)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    // QLineEdit applies the limit to setText as well as to typing, so it also bounds what showForm
    // can put into the box.
    box->setMaxLength(maxLength);
    if (legacy)
        box->setFont(legacyFont());
    return box;
}

// QLabel takes an ampersand as a shortcut mark when it has a buddy, so captions of entry boxes
// must double it. The quota headings are made without a buddy and show their text as written.
QLabel *caption(QWidget *parent, const QString &text, QWidget *buddy = nullptr)
{
    auto *label = new QLabel(text, parent);
    label->setFont(legacyFont());
    if (buddy)
        label->setBuddy(buddy); // a doubled ampersand shows as one
    return label;
}

// The label works as storage, not display: form() reads its text as a key and showForm() writes
// it. It starts at "0", which save() takes as no key.
QLabel *hiddenLabel(QWidget *parent, const QString &name)
{
    auto *label = new QLabel(QStringLiteral("0"), parent);
    label->setObjectName(name);
    label->hide();
    return label;
}

} // namespace

SchoolWindow::SchoolWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("School"));
    setWindowTitle(SchoolCaption);
    build();
    wireEntry();
}

void SchoolWindow::build()
{
    auto *menuBar = new QMenuBar(this);
    dataMenu_ = addDataMenu(menuBar);
    // The check commands are added to the menu inside dataMenu_, the same object that showPopup
    // hands over for a right click on the list.
    QMenu *data = dataMenu_.menu;
    data->addSeparator();
    QAction *checked = data->addAction(QStringLiteral("Checked"));
    checked->setObjectName(QStringLiteral("MnuChecked"));
    QAction *unchecked = data->addAction(QStringLiteral("Unchecked"));
    unchecked->setObjectName(QStringLiteral("MnuUnchecked"));
    QAction *reset = data->addAction(QStringLiteral("Reset All Check List"));
    reset->setObjectName(QStringLiteral("MnuReset"));
    QMenu *reports = menuBar->addMenu(QStringLiteral("Reports"));
    reports->setObjectName(QStringLiteral("MnuReports"));
    QAction *print = reports->addAction(QStringLiteral("Print Repors"));
    print->setObjectName(QStringLiteral("MnuPrint"));
    QAction *exportAction = reports->addAction(QStringLiteral("Export to Ms Excel"));
    exportAction->setObjectName(QStringLiteral("MnuExport"));
    QMenu *help = menuBar->addMenu(QStringLiteral("Help"));
    help->setObjectName(QStringLiteral("mnuhelp"));
    help->setEnabled(false);

    // Each of these methods runs its work inside guarded, since Qt does not support exceptions
    // passing out of a slot.
    connect(dataMenu_.edit, &QAction::triggered, this, [this] { selectOffice(); });
    connect(dataMenu_.del, &QAction::triggered, this, [this] { deleteOffice(); });
    connect(checked, &QAction::triggered, this, [this] { markChecked(true); });
    connect(unchecked, &QAction::triggered, this, [this] { markChecked(false); });
    connect(reset, &QAction::triggered, this, [this] { resetChecks(); });
    connect(print, &QAction::triggered, this, [this] { printList(); });
    connect(exportAction, &QAction::triggered, this, [this] { exportList(); });

    // Entry area, in the order Enter moves through it.
    txtName_ = lineEdit(this, QStringLiteral("TxtName"), 99);
    txtAddress_ = lineEdit(this, QStringLiteral("TxtAddress"), 45);
    txtVDC_ = lineEdit(this, QStringLiteral("TxtVDC"), 45);
    txtWardNo_ = lineEdit(this, QStringLiteral("TxtWardNo"), 45, false);
    txtBankCode_ = lineEdit(this, QStringLiteral("TxtBankCode"), 45, false);
    txtAccode_ = lineEdit(this, QStringLiteral("TxtAccode"), 45);
    txtSchoolCode_ = lineEdit(this, QStringLiteral("TxtSchoolCode"), 45);
    lstLevel_ = new QComboBox(this);
    lstLevel_->setObjectName(QStringLiteral("LstLevel"));
    // Typed text may differ from the listed codes, and NoInsert keeps it from being added to them.
    // The check comes later, on leaving the box and again in save().
    lstLevel_->setEditable(true);
    lstLevel_->setInsertPolicy(QComboBox::NoInsert);
    lstLevel_->setFont(legacyFont());
    lstLevel_->addItems(LevelCodes);
    lstLevel_->setEditText(LevelOther);
    txtPhone_ = lineEdit(this, QStringLiteral("TxtPhone"), 45);
    txtSource_ = lineEdit(this, QStringLiteral("TxtSource"), 45);
    txtBank_ = lineEdit(this, QStringLiteral("TxtBank"), 45);
    chRemote_ = new QCheckBox(QStringLiteral("b\"u{dIf]q"), this);
    chRemote_->setObjectName(QStringLiteral("ChRemote"));
    chRemote_->setFont(legacyFont());
    txtEMail_ = lineEdit(this, QStringLiteral("TxtEMail"), 30, false);
    txtPFNo_ = lineEdit(this, QStringLiteral("TxtPFNo"), 15);
    txtInsNo_ = lineEdit(this, QStringLiteral("TxtInsNo"), 15);
    txtLaganiNo_ = lineEdit(this, QStringLiteral("TxtLaganiNo"), 15);
    txtClass_ = lineEdit(this, QStringLiteral("TxtClass"), 15);
    txtPD_ = lineEdit(this, QStringLiteral("TxtPD"), 45, false);
    txtPR_ = lineEdit(this, QStringLiteral("TxtPR"), 45, false);
    txtSD_ = lineEdit(this, QStringLiteral("TxtSD"), 45, false);
    txtSR_ = lineEdit(this, QStringLiteral("TxtSR"), 45, false);
    txtHead_ = lineEdit(this, QStringLiteral("TxtHeadMaster"), 45);
    txtHead_->setText(Placeholder);
    // The box is for display: it is disabled and left out of the tab order. form() still reads it,
    // so an update writes the shown text back.
    txtHead_->setEnabled(false);

    // The local body, local level and bank boxes are in none of these three groups; wireEntry
    // gives them to TypeAheadBox instead.
    for (QLineEdit *box : {txtName_, txtAddress_, txtBankCode_, txtAccode_, txtPhone_, txtEMail_, txtClass_})
        setupTextBox(box);
    for (QLineEdit *box : {txtWardNo_, txtSchoolCode_, txtPFNo_, txtInsNo_, txtLaganiNo_})
        setupNumberBox(box, false);
    for (QLineEdit *box : {txtPD_, txtPR_, txtSD_, txtSR_, txtHead_})
        installSelectAllOnFocus(box);
    installQuoteFilter(lstLevel_);
    installSelectAllOnFocus(lstLevel_);

    lblCode_ = hiddenLabel(this, QStringLiteral("LblCode"));
    lblRID_ = hiddenLabel(this, QStringLiteral("LblRID"));
    lblBid_ = hiddenLabel(this, QStringLiteral("LblBid"));
    lblVID_ = hiddenLabel(this, QStringLiteral("LblVID"));

    auto *entry = new QGridLayout;
    // Each logical column takes two grid columns, caption then box: place(4, 1, ...) puts the
    // caption in grid column 2 and the box in column 3.
    const auto place = [&](int row, int col, const QString &text, QWidget *box) {
        entry->addWidget(caption(this, text, box), row, col * 2);
        entry->addWidget(box, row, col * 2 + 1);
    };
    place(0, 0, QStringLiteral("sfof{nosf] gfd"), txtName_);
    place(1, 0, QStringLiteral("&&]ufgf"), txtAddress_);
    place(2, 0, QStringLiteral("g=kf=\u00F7g=kf="), txtVDC_);
    place(3, 0, QStringLiteral("jf*{ g+="), txtWardNo_);
    place(4, 0, QStringLiteral("a}+s g+="), txtBankCode_);
    place(5, 0, QStringLiteral("vf=g+="), txtAccode_);
    place(6, 0, QStringLiteral("sfof{nosf] sf]*"), txtSchoolCode_);
    place(7, 0, QStringLiteral("sfof{nosf] tx"), lstLevel_);
    place(0, 1, QStringLiteral("kmf]gM"), txtPhone_);
    place(1, 1, QStringLiteral(";|f]ts]Gb|"), txtSource_);
    place(2, 1, QStringLiteral("a}+ssf] gfd"), txtBank_);
    // The check box carries its own text, so it goes straight into the box column, in the row that
    // place() skips for logical column 1.
    entry->addWidget(chRemote_, 3, 3);
    place(4, 1, QStringLiteral("Od]n"), txtEMail_);
    place(5, 1, QStringLiteral(";+rosf]if g+="), txtPFNo_);
    place(6, 1, QStringLiteral("aLdfsf]* g+="), txtInsNo_);
    place(7, 1, QStringLiteral("gf=n=sf]=g+="), txtLaganiNo_);
    place(8, 1, QStringLiteral(";+rflnt sIff"), txtClass_);
    place(8, 0, QStringLiteral("k|=c=sf] gfd"), txtHead_);

    auto *quota = new QGroupBox(QStringLiteral("b/aGbL sf]^f"), this);
    quota->setFont(legacyFont());
    auto *quotaGrid = new QGridLayout(quota);
    quotaGrid->addWidget(caption(quota, QStringLiteral("b/aGbL")), 0, 1);
    quotaGrid->addWidget(caption(quota, QStringLiteral("/fxt")), 0, 2);
    quotaGrid->addWidget(caption(quota, QStringLiteral("cfwf/e't tx")), 1, 0);
    quotaGrid->addWidget(txtPD_, 1, 1);
    quotaGrid->addWidget(txtPR_, 1, 2);
    quotaGrid->addWidget(caption(quota, QStringLiteral("dfWolds tx")), 2, 0);
    quotaGrid->addWidget(txtSD_, 2, 1);
    quotaGrid->addWidget(txtSR_, 2, 2);
    // The quota group spans rows 0 to 4 of grid column 4; the buttons take rows 5 to 8 below it.
    entry->addWidget(quota, 0, 4, 5, 1);

    cmdNew_ = new QPushButton(CaptionAdd, this);
    cmdNew_->setObjectName(QStringLiteral("cmdNew"));
    cmdEdit_ = new QPushButton(CaptionEdit, this);
    cmdEdit_->setObjectName(QStringLiteral("CmdEdit"));
    cmdSave_ = new QPushButton(CaptionSave, this);
    cmdSave_->setObjectName(QStringLiteral("CmdSave"));
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {cmdNew_, cmdEdit_, cmdSave_}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    entry->addLayout(buttons, 5, 4, 4, 1);

    // Tab order: the order of the entry table.
    QWidget *order[] = {txtName_,  txtAddress_, txtVDC_,   txtWardNo_,    txtBankCode_, txtAccode_,
                        txtSchoolCode_, lstLevel_, txtPhone_, txtSource_, txtBank_,     chRemote_,
                        txtEMail_, txtPFNo_,    txtInsNo_, txtLaganiNo_,  txtClass_,    txtPD_,
                        txtPR_,    txtSD_,      txtSR_};
    // setTabOrder links two widgets at a time, so the chain is built pair by pair, starting from
    // the second box. A new entry box has to be put into the array at its place, or it keeps the
    // position its creation gave it.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // The list and its filters.
    listView_ = makeReportList(this, QStringLiteral("ListView1"), LastColumn::AsSet);
    listView_->setContextMenuPolicy(Qt::CustomContextMenu);
    setListColumns(listView_, officeListColumns());
    // A few rows at least; on a small screen the list gives up height before the filters go out of sight.
    listView_->setMinimumSize(columnsWidth(officeListColumns()) + 24, 160);

    chPS_ = new QCheckBox(QStringLiteral("BL"), this);
    chPS_->setObjectName(QStringLiteral("ChPS"));
    chSS_ = new QCheckBox(QStringLiteral("SL"), this);
    chSS_->setObjectName(QStringLiteral("ChSS"));
    chOT_ = new QCheckBox(QStringLiteral("OTHER"), this);
    chOT_->setObjectName(QStringLiteral("ChOT"));
    chRMOnly_ = new QCheckBox(QStringLiteral("Remote Only"), this);
    chRMOnly_->setObjectName(QStringLiteral("ChRMOnly"));
    // The three level boxes start ticked and Remote Only does not, so the first load is not
    // narrowed to remote offices.
    for (QCheckBox *c : {chPS_, chSS_, chOT_})
        c->setChecked(true);
    txtChecked_ = new QComboBox(this);
    txtChecked_->setObjectName(QStringLiteral("TxtChecked"));
    txtChecked_->addItems(checkedFilterCaptions());
    // Index -1 leaves the combo blank until the user picks an entry; filter() passes that -1 on.
    txtChecked_->setCurrentIndex(-1);
    txtSearchIn_ = new QComboBox(this);
    txtSearchIn_->setObjectName(QStringLiteral("TxtSearchIn"));
    txtSearchIn_->setFont(legacyFont());
    txtSearchIn_->addItems(searchFieldCaptions());
    txtSearchIn_->setCurrentIndex(-1);
    txtSearch_ = lineEdit(this, QStringLiteral("TxtSearch"), 45);
    setupTextBox(txtSearch_);
    lblCount_ = new QLabel(QStringLiteral("0 Record(s)"), this);
    lblCount_->setObjectName(QStringLiteral("LblCount"));

    auto *filters = new QHBoxLayout;
    for (QCheckBox *c : {chPS_, chSS_, chOT_, chRMOnly_})
        filters->addWidget(c);
    filters->addWidget(txtChecked_);
    filters->addWidget(new QLabel(QStringLiteral("Search In"), this));
    filters->addWidget(txtSearchIn_);
    filters->addWidget(new QLabel(QStringLiteral("Search"), this));
    filters->addWidget(txtSearch_, 1);
    filters->addWidget(lblCount_);

    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(entry);
    layout->addWidget(listView_, 1);
    layout->addLayout(filters);

    // The drop lists are not added to any layout here; each is tied to the box it serves, which
    // must exist by now.
    lstVDC_ = makeDropList(this, txtVDC_, QStringLiteral("LstVDC"), 120);
    lstSource_ = makeDropList(this, txtSource_, QStringLiteral("LstSource"), 120);
    lstBank_ = makeDropList(this, txtBank_, QStringLiteral("LstBank"), 120);

    connect(listView_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { rowClicked(item); });
    connect(listView_, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) { showPopup(pos); });
    // Enter in the search box is what reloads the list by hand. The filter boxes and combos have
    // no connection of their own here, so a change to them takes effect at the next load.
    connect(txtSearch_, &QLineEdit::returnPressed, this, [this] { guarded([&] { loadList(); }); });
}

void SchoolWindow::wireEntry()
{
    // setIdLabel ties each box to its hidden label. save() judges the local level and bank by
    // these keys and not by the names in the boxes, so a name without a key is refused.
    auto *vdc = new TypeAheadBox(txtVDC_, lstVDC_, u'V');
    vdc->setIdLabel(lblVID_);
    vdc->setFillOnFocus(true);
    auto *source = new TypeAheadBox(txtSource_, lstSource_, u'R');
    source->setIdLabel(lblRID_);
    auto *bank = new TypeAheadBox(txtBank_, lstBank_, u'B');
    bank->setIdLabel(lblBid_);

    // Another window or a pop-up taking the activation is no leaving.
    const auto leave = [](QWidget *box, std::function<void()> step) {
        onLeave(box, std::move(step), FocusLoss::WithinWindow);
    };
    leave(txtWardNo_, [this] { guarded([&] { txtWardNo_->setText(wardOnLeave(txtWardNo_->text())); }); });
    // The pointer is captured by value, because the loop variable is gone by the time the box
    // loses the focus.
    for (QLineEdit *box : {txtPFNo_, txtInsNo_, txtLaganiNo_})
        leave(box, [box] { box->setText(zeroIfEmpty(box->text())); });
    leave(txtClass_, [this] { txtClass_->setText(classOnLeave(txtClass_->text())); });
    // Leaving with a wrong level brings a message but does not hold the focus; save() is what
    // refuses it.
    leave(lstLevel_, [this] {
        if (!isLevelCode(lstLevel_->currentText()))
            showInfo(MsgProperLevel);
    });

    mode_ = new EntryMode(this, cmdNew_, cmdEdit_, cmdSave_, {}, EntryMode::Fields::AlwaysOpen);
    cmdEdit_->setEnabled(true);
    // Both hooks just answer yes or no; the message for a refusal has already been shown by
    // logic_.
    mode_->mayAdd = [this] { return logic_.mayAdd(); };
    mode_->mayEdit = [this] { return logic_.mayEdit(); };
    // startAdding changes the code, name, address, bank number and account in the copy, so writing
    // the whole form back leaves the other boxes as they were.
    mode_->startedAdding = [this] {
        OfficeForm f = form();
        logic_.startAdding(f);
        showForm(f);
        addingStarted_ = true;
        setListEnabled(false);
        txtName_->setFocus();
    };
    // The form is not loaded again: editing goes on from the boxes as shown, and save() compares
    // with the values kept when the office was loaded.
    mode_->startedEditing = [this] {
        addingStarted_ = false;
        setListEnabled(false);
        lockBankFields();
        txtName_->setFocus();
    };
    // A cancelled addition gives up the proposed key. A cancelled edit leaves the boxes as typed;
    // clicking the row again brings back the stored values.
    mode_->cancelled = [this] {
        if (addingStarted_) {
            OfficeForm f = form();
            logic_.cancelAdding(f);
            showForm(f);
        }
        addingStarted_ = false;
        setListEnabled(true);
    };
    mode_->save = [this] { saveOffice(); };
}

// The counterpart of showForm(). A field has to appear in both, because a field missing here would
// go back to its default in the boxes on the next showForm().
OfficeForm SchoolWindow::form() const
{
    OfficeForm f;
    f.code = lblCode_->text();
    f.rid = lblRID_->text();
    f.bid = lblBid_->text();
    f.vid = lblVID_->text();
    f.name = txtName_->text();
    f.address = txtAddress_->text();
    f.vdc = txtVDC_->text();
    f.wardNo = txtWardNo_->text();
    f.bankCode = txtBankCode_->text();
    f.acNo = txtAccode_->text();
    f.schoolCode = txtSchoolCode_->text();
    f.level = lstLevel_->currentText();
    f.phone = txtPhone_->text();
    f.source = txtSource_->text();
    f.bank = txtBank_->text();
    f.remote = chRemote_->isChecked();
    f.email = txtEMail_->text();
    f.pfNo = txtPFNo_->text();
    f.insNo = txtInsNo_->text();
    f.laganiNo = txtLaganiNo_->text();
    f.klass = txtClass_->text();
    f.pd = txtPD_->text();
    f.pr = txtPR_->text();
    f.sd = txtSD_->text();
    f.sr = txtSR_->text();
    f.head = txtHead_->text();
    return f;
}

void SchoolWindow::showForm(const OfficeForm &f)
{
    lblCode_->setText(f.code);
    lblRID_->setText(f.rid);
    lblBid_->setText(f.bid);
    lblVID_->setText(f.vid);
    txtName_->setText(f.name);
    txtAddress_->setText(f.address);
    txtVDC_->setText(f.vdc);
    txtWardNo_->setText(f.wardNo);
    txtBankCode_->setText(f.bankCode);
    txtAccode_->setText(f.acNo);
    txtSchoolCode_->setText(f.schoolCode);
    lstLevel_->setEditText(f.level);
    txtPhone_->setText(f.phone);
    txtSource_->setText(f.source);
    txtBank_->setText(f.bank);
    chRemote_->setChecked(f.remote);
    txtEMail_->setText(f.email);
    txtPFNo_->setText(f.pfNo);
    txtInsNo_->setText(f.insNo);
    txtLaganiNo_->setText(f.laganiNo);
    txtClass_->setText(f.klass);
    txtPD_->setText(f.pd);
    txtPR_->setText(f.pr);
    txtSD_->setText(f.sd);
    txtSR_->setText(f.sr);
    txtHead_->setText(f.head);
    // Done last, so that no drop list the new texts may have opened stays over the window.
    for (QListWidget *l : {lstVDC_, lstSource_, lstBank_})
        l->hide();
}

OfficeListFilter SchoolWindow::filter() const
{
    OfficeListFilter f;
    f.basic = chPS_->isChecked();
    f.secondary = chSS_->isChecked();
    f.other = chOT_->isChecked();
    f.remoteOnly = chRMOnly_->isChecked();
    // The combo index is cast directly, so the captions must stand in the order of the enum
    // values. With nothing chosen the enum holds -1, which loadOfficeList has to accept.
    f.checked = static_cast<CheckedFilter>(txtChecked_->currentIndex());
    f.searchField = static_cast<SearchField>(txtSearchIn_->currentIndex());
    f.searchText = txtSearch_->text();
    return f;
}

// Called when the window opens, on Enter in the search box, and after a save or delete. It can
// throw, so its callers wrap it in guarded.
void SchoolWindow::loadList()
{
    OfficeList loaded = loadOfficeList(filter());
    setListColumns(listView_, officeListColumns());
    QList<QTreeWidgetItem *> items;
    items.reserve(loaded.rows.size());
    for (const OfficeListRow &row : loaded.rows) {
        auto *item = new QTreeWidgetItem(row.texts);
        // The key travels with the row, and rowClicked reads it back from the same column and
        // role; the shown text is not parsed.
        item->setData(0, Qt::UserRole, row.sid);
        // An office without staff stands out in bold red. Foreground and font belong to single
        // cells, so each column is set.
        if (row.noStaff) {
            QFont bold = listView_->font();
            bold.setBold(true);
            for (int c = 0; c < row.texts.size(); ++c) {
                item->setForeground(c, Qt::red);
                item->setFont(c, bold);
            }
        }
        items << item;
    }
    listView_->addTopLevelItems(items);
    lblCount_->setText(loaded.countText());
    // Moved last, once rows and count text are taken from it. printList relies on its keys, so a
    // print matches the list as loaded even if the filters were changed since.
    listed_ = std::move(loaded);
}

// The key is stored before selectOffice runs, as that method loads whatever key logic_ holds.
// Without an item the earlier selection is shown again.
void SchoolWindow::rowClicked(QTreeWidgetItem *item)
{
    guarded([&] {
        if (item)
            logic_.setSelectedKey(item->data(0, Qt::UserRole).toInt());
        selectOffice();
    });
}

// Also reached from the Data menu's Edit, where the row last clicked is used. Since showForm
// replaces the boxes, anything typed and not saved is lost.
void SchoolWindow::selectOffice()
{
    guarded([&] {
        OfficeForm f = form();
        logic_.selectOffice(f);
        showForm(f);
        cmdEdit_->setEnabled(true);
        setListEnabled(true);
        lockBankFields();
    });
}

void SchoolWindow::saveOffice()
{
    OfficeForm f = form();
    SchoolLogic::SaveResult result;
    // The caption from mode_ tells save() whether to insert or update. If the step fails, result
    // keeps its defaults and means nothing, hence the test of ran further down.
    const bool ran = guarded([&] { result = logic_.save(f, mode_->saveCaption()); });
    // Shown whatever the outcome, because save() may have filled in placeholders or a new key,
    // emptied boxes or reloaded the office.
    showForm(f);
    if (!ran)
        return;
    if (result.changedByOther) {
        // Editing ends over the office as stored now; Edit starts again from it.
        mode_->edit();
        return;
    }
    if (!result.saved) {
        QWidget *box = focusBox(result.focus);
        // A text that is too long is reported by column and with FormBox::None, so the box is
        // looked up by the column name. If neither lookup finds one, the focus stays where it is.
        if (!result.field.isEmpty())
            box = fieldBox(result.field);
        if (box)
            box->setFocus();
        return;
    }
    // Read before mode_->saved() and put back after it, so the button keeps the caption it had for
    // this save.
    const QString caption = cmdSave_->text();
    mode_->saved();
    cmdSave_->setText(caption);
    // save() has emptied the key in hand, so there is nothing to edit until selectOffice switches
    // the button on again.
    cmdEdit_->setEnabled(false);
    addingStarted_ = false;
    cmdNew_->setFocus();
    // Guarded on its own: the office is already stored, and a failed reload must not keep the list
    // from being switched on again.
    guarded([&] { loadList(); });
    setListEnabled(true);
}

void SchoolWindow::deleteOffice()
{
    guarded([&] {
        OfficeForm f = form();
        // Covers refusals and a No alike; boxes, list and buttons then stay as they are.
        if (!logic_.remove(f))
            return;
        showForm(f);
        loadList();
        // No office is in hand after a delete, so Edit and Save go off, and Save returns to its
        // caption for a new office.
        cmdEdit_->setEnabled(false);
        cmdSave_->setEnabled(false);
        cmdSave_->setText(CaptionSave);
    });
}

// Acts on the row last clicked, not on the key in the form. The list is not reloaded, so the rows
// shown stay the same until the next load.
void SchoolWindow::markChecked(bool checked)
{
    guarded([&] { setOfficeChecked(logic_.selectedKey(), checked); });
}

void SchoolWindow::resetChecks()
{
    guarded([&] { resetOfficeChecks(); });
}

void SchoolWindow::printList()
{
    guarded([&] {
        // The records are fetched anew for the keys of the last load. The job belongs to this
        // block and is destroyed once preview() returns.
        std::unique_ptr<ReportJob> job = officeListJob(officeListRecords(listed_.keys));
        job->preview(this);
    });
}

void SchoolWindow::exportList()
{
    // Export takes the rows from the list widget itself, unlike printing, which goes through
    // listed_.keys.
    guarded([&] { CopyListToExcel(ListData::fromView(listView_)); });
}

// Called after an office is loaded and when editing starts. Adding needs no call, since mayAdd
// refuses the same role. Read-only boxes still show their text, and save() leaves the bank columns
// out for that role.
void SchoolWindow::lockBankFields()
{
    const bool locked = SchoolLogic::bankFieldsLocked();
    for (QLineEdit *box : {txtBank_, txtBankCode_, txtAccode_})
        box->setReadOnly(locked);
}

// The search box goes with the list because Enter in it reloads the rows. Each way out of entry
// has to switch both on again, as the cancelled hook and saveOffice do.
void SchoolWindow::setListEnabled(bool on)
{
    listView_->setEnabled(on);
    txtSearch_->setEnabled(on);
}

void SchoolWindow::showPopup(const QPoint &pos)
{
    // Zero means that no row has been clicked yet or that the office was just deleted, so the menu
    // would have no office to act on.
    if (logic_.selectedKey() == 0)
        return;
    popUpDataMenu(dataMenu_, listView_, pos);
}

// Maps a column name from SaveResult::field to its box. Head is checked for length too but has no
// entry, as its box is disabled and cannot take the focus; the result is then null.
QWidget *SchoolWindow::fieldBox(const QString &column) const
{
    const std::pair<const char *, QWidget *> boxes[] = {
        {"Level", lstLevel_},  {"Name", txtName_},         {"Address", txtAddress_}, {"BCode", txtBankCode_},
        {"AcNo", txtAccode_},  {"Phone", txtPhone_},       {"SchoolCode", txtSchoolCode_}, {"PFNo", txtPFNo_},
        {"InsNo", txtInsNo_},  {"LaganiNo", txtLaganiNo_}, {"Email", txtEMail_},     {"Class", txtClass_},
    };
    for (const auto &[name, box] : boxes)
        if (column.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return box;
    return nullptr;
}

QWidget *SchoolWindow::focusBox(FormBox box) const
{
    // There is no default label, so a compiler can warn when a new FormBox value is not handled
    // here.
    switch (box) {
    case FormBox::Source:
        return txtSource_;
    case FormBox::Bank:
        return txtBank_;
    case FormBox::Level:
        return lstLevel_;
    case FormBox::Name:
        return txtName_;
    case FormBox::Address:
        return txtAddress_;
    case FormBox::None:
        break;
    }
    return nullptr;
}

QWidget *openSchool(QWidget *parent)
{
    // Created without a parent; showChildWindow receives the caller's widget instead. The window
    // is shown before the list is loaded, so a failed load still leaves it open, and the pointer
    // is returned either way.
    auto *window = new SchoolWindow(nullptr);
    showChildWindow(window, parent);
    guarded([&] { window->loadList(); });
    return window;
}

} // namespace hv::office
