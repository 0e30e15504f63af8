/*
 * Lays out the personal-details window and passes its events to PersonalInfoLogic, which holds the
 * chosen id, the photo and the editing state. Typed text lives in the boxes: an action gathers it
 * with form(), lets the logic change that copy and puts it back with showForm. After a choice of
 * person, Edit or Update, refresh sets caption, locks and buttons from controls(). A click, the
 * arrow keys and a search all load a person through personChosen. Staff list and search are
 * disabled while editing, so the person cannot change under unsaved text.
 */
#include "staff/personalinfowindow.h"

#include "staff/staffwidgets.h"

#include "calendar/dateboxwidget.h"
#include "frame/context.h"
#include "frame/kit/inputhelpers.h"
#include "frame/kit/prompts.h"
#include "frame/kit/typeahead.h"
#include "frame/kit/windowparts.h"
#include "layouts/biodata.h"
#include "layouts/printing.h"
#include "organisation/childwindow.h"
#include "payrules/payrules.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace hv::staff {

namespace {

QListWidget *listOf(QWidget *parent, const QString &name, const QString &hint)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(name);
    list->setFont(legacyFont());
    list->setToolTip(hint);
    return list;
}

} // namespace

PersonalInfoWindow::PersonalInfoWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName(PInfoForm);
    setWindowTitle(PInfoCaption);
    picker_ = [this] {
        return QFileDialog::getOpenFileName(this, QString(), QString(), PhotoFilter);
    };
    // build must run first, since the lists are filled into widgets it creates. The levels go in
    // before search, because search may choose a person at once and set the level box. The refresh
    // at the end is still needed for the case that nobody was chosen.
    build();
    guarded([&] {
        txtLevel_->addItems(logic_.levelItems());
        search(QString());
        lstSubjects_->addItems(logic_.subjectItems());
    });
    refresh();
}

void PersonalInfoWindow::build()
{
    auto *menuBar = new QMenuBar(this);
    QMenu *data = menuBar->addMenu(QStringLiteral("Data"));
    data->setObjectName(QStringLiteral("MnuData"));
    QAction *blank = data->addAction(QStringLiteral("Blank Format"));
    blank->setObjectName(QStringLiteral("MnuBlank"));
    connect(blank, &QAction::triggered, this, [this] { guarded([&] { makeBlankForm()->preview(this); }); });

    auto *details = new QGroupBox(QStringLiteral("Personal Details:"), this);
    txtTCode_ = makeEntryBox(details, QStringLiteral("TxtTCode"), 20);
    txtAddress_ = makeEntryBox(details, QStringLiteral("TxtAddress"), 50);
    txtPhone_ = makeEntryBox(details, QStringLiteral("TxtPhone"), 30);
    txtGfather_ = makeEntryBox(details, QStringLiteral("TxtGfather"), 50);
    txtFather_ = makeEntryBox(details, QStringLiteral("TxtFather"), 50);
    txtMother_ = makeEntryBox(details, QStringLiteral("TxtMother"), 50);
    txtSex_ = listBox(details, QStringLiteral("TxtSex"), SexCodes, true);
    txtDOB_ = dateBox(details, QStringLiteral("TxtDOB"));
    txtAppdate_ = dateBox(details, QStringLiteral("TxtAppdate"));
    txtLevel_ = listBox(details, QStringLiteral("TxtLevel"), {}, false);
    txtLicense_ = makeEntryBox(details, QStringLiteral("TxtLicense"), 20);
    txtRemarks_ = makeEntryBox(details, QStringLiteral("TxtRemarks"), 40);
    for (QLineEdit *box : {txtTCode_, txtAddress_, txtPhone_, txtGfather_, txtFather_, txtMother_})
        setupTextBox(box);
    for (QLineEdit *box : {txtLicense_, txtRemarks_})
        installSelectAllOnFocus(box);
    installQuoteFilter(txtSex_);
    auto *g = new QGridLayout(details);
    // Each logical column takes three grid columns for label, box and unit: column 1 puts its
    // label in 3 and its box in 4, which leaves 5 for the "BS" beside the two dates.
    const auto place = [&](int row, int col, const QString &text, QWidget *box) {
        auto *label = new QLabel(text, details);
        g->addWidget(label, row, col * 3);
        g->addWidget(box, row, col * 3 + 1);
    };
    place(0, 0, QStringLiteral("Teacher Code:"), txtTCode_);
    place(1, 0, QStringLiteral("Permanent Address:"), txtAddress_);
    place(2, 0, QStringLiteral("Contact No:"), txtPhone_);
    place(3, 0, QStringLiteral("G Father:"), txtGfather_);
    place(4, 0, QStringLiteral("Father:"), txtFather_);
    place(5, 0, QStringLiteral("Mother:"), txtMother_);
    place(0, 1, QStringLiteral("Sex:"), txtSex_);
    place(1, 1, QStringLiteral("Date of Birth:"), txtDOB_);
    g->addWidget(new QLabel(QStringLiteral("BS"), details), 1, 5);
    place(2, 1, QStringLiteral("First App. Date:"), txtAppdate_);
    g->addWidget(new QLabel(QStringLiteral("BS"), details), 2, 5);
    place(3, 1, QStringLiteral("First App. Level:"), txtLevel_);
    place(4, 1, QStringLiteral("License No:"), txtLicense_);
    place(5, 1, QStringLiteral("Qualification:"), txtRemarks_);

    auto *subjects = new QGroupBox(QStringLiteral("Subjects Details:"), this);
    lstSubjects_ = listOf(subjects, QStringLiteral("LstSubjects"), TipAssignSubject);
    (new QVBoxLayout(subjects))->addWidget(lstSubjects_);
    auto *assigned = new QGroupBox(QStringLiteral("Subject Assign:"), this);
    lstSubjectSelected_ = listOf(assigned, QStringLiteral("LstSubjectSelected"), TipRemoveSubject);
    txtSelSub_ = makeEntryBox(assigned, QStringLiteral("TxtSelSub"), 255);
    // Disabled for good, as refresh leaves it alone. Its text follows the assigned list, yet
    // form() still reads it as the key list to be saved.
    txtSelSub_->setEnabled(false);
    auto *a = new QVBoxLayout(assigned);
    a->addWidget(lstSubjectSelected_);
    a->addWidget(new QLabel(QStringLiteral("Subject"), assigned));
    a->addWidget(txtSelSub_);

    image1_ = new QLabel(this);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setFrameShape(QFrame::Box);
    // The picture is stretched to the fixed box without keeping its proportions. A QLabel has no
    // double-click signal, so the event filter installed below catches the double click.
    image1_->setScaledContents(true);
    image1_->setFixedSize(twipsToPixels(1800), twipsToPixels(2100));
    image1_->setToolTip(QStringLiteral("Double Click to get Photo"));
    image1_->installEventFilter(this);

    auto *heading = makeCaption(this, CapStaffList);
    lstTeacher_ = listOf(this, QStringLiteral("LstTeacher"), QString());
    txtSearch_ = makeEntryBox(this, QStringLiteral("TxtSearch"), 60);
    setupTextBox(txtSearch_);
    txtSearch_->installEventFilter(this);

    cmdEdit_ = makeButton(this, QStringLiteral("&Edit"), QStringLiteral("CmdEdit"));
    cmdUpdate_ = makeButton(this, QStringLiteral("&Update"), QStringLiteral("CmdUpdate"));
    cmdPrint_ = makeButton(this, QStringLiteral("&Preview"), QStringLiteral("CmdPrint"));

    auto *left = new QGridLayout;
    left->addWidget(details, 0, 0, 1, 3);
    left->addWidget(subjects, 1, 0);
    left->addWidget(assigned, 1, 1);
    left->addWidget(image1_, 1, 2, Qt::AlignTop);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *b : {cmdEdit_, cmdUpdate_, cmdPrint_})
        buttons->addWidget(b);
    left->addLayout(buttons, 2, 0, 1, 3);
    auto *right = new QVBoxLayout;
    right->addWidget(heading);
    right->addWidget(lstTeacher_, 1);
    right->addWidget(new QLabel(QStringLiteral("Search"), this));
    right->addWidget(txtSearch_);
    auto *layout = new QHBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(left, 3);
    layout->addLayout(right, 1);
    setFixedSize(twipsToPixels(11415), twipsToPixels(7665));

    FormKeys::of(this);
    connect(txtSearch_, &QLineEdit::textEdited, this, [this](const QString &t) { guarded([&] { search(t); }); });
    // itemClicked comes from the mouse, so the setCurrentRow call in personChosen does not set it
    // off again.
    connect(lstTeacher_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { personChosen(lstTeacher_->row(item)); });
    connect(lstSubjects_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { assignSubject(lstSubjects_->row(item)); });
    connect(lstSubjectSelected_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { removeSubject(lstSubjectSelected_->row(item)); });
    connect(cmdEdit_, &QPushButton::clicked, this, [this] { editClicked(); });
    connect(cmdUpdate_, &QPushButton::clicked, this, [this] { updateClicked(); });
    connect(cmdPrint_, &QPushButton::clicked, this, [this] {
        guarded([&] {
            // A null job means that dataSheet has already shown its message. The job lives until
            // preview returns.
            if (auto job = makeDataSheet())
                job->preview(this);
        });
    });
    onLeave(txtSex_, [this] {
        // Just an early notice while editing; update makes the same check again and is what
        // refuses to save.
        if (logic_.editing() && !SexCodes.contains(txtSex_->currentText()))
            showInfo(MsgSelectSexFromList);
    }, FocusLoss::NotToPopup);
}

bool PersonalInfoWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == image1_ && event->type() == QEvent::MouseButtonDblClick) {
        photoDoubleClicked();
        return true;
    }
    if (watched == txtSearch_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            // The arrows move the staff list while the cursor stays in the search box. A key that
            // leaves the row as it was loads nothing again, but it is used up all the same.
            const int before = lstTeacher_->currentRow();
            MoveListSelection(key, lstTeacher_);
            if (lstTeacher_->currentRow() != before)
                personChosen(lstTeacher_->currentRow());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

PersonalForm PersonalInfoWindow::form() const
{
    PersonalForm f;
    f.tCode = txtTCode_->text();
    f.address = txtAddress_->text();
    f.phone = txtPhone_->text();
    f.gFather = txtGfather_->text();
    f.father = txtFather_->text();
    f.mother = txtMother_->text();
    f.sex = txtSex_->currentText();
    f.dob = txtDOB_->displayText();
    f.faDate = txtAppdate_->displayText();
    f.level = txtLevel_->currentText();
    f.license = txtLicense_->text();
    f.remarks = txtRemarks_->text();
    f.subjects = txtSelSub_->text();
    // Read row by row, so a row number in lstSubjectSelected_ is also the index in
    // selectedSubjects, on which removeSubject relies.
    for (int i = 0; i < lstSubjectSelected_->count(); ++i)
        f.selectedSubjects << lstSubjectSelected_->item(i)->text();
    return f;
}

void PersonalInfoWindow::showForm(const PersonalForm &f)
{
    txtTCode_->setText(f.tCode);
    txtAddress_->setText(f.address);
    txtPhone_->setText(f.phone);
    txtGfather_->setText(f.gFather);
    txtFather_->setText(f.father);
    txtMother_->setText(f.mother);
    setListBoxText(txtSex_, f.sex);
    txtDOB_->setText(f.dob);
    txtAppdate_->setText(f.faDate);
    setListBoxText(txtLevel_, f.level);
    txtLicense_->setText(f.license);
    txtRemarks_->setText(f.remarks);
    txtSelSub_->setText(f.subjects);
    // Cleared first, as addItems appends and the subjects would otherwise double with each call.
    lstSubjectSelected_->clear();
    lstSubjectSelected_->addItems(f.selectedSubjects);
}

void PersonalInfoWindow::refresh()
{
    const PersonalControls c = logic_.controls();
    cmdEdit_->setText(c.editCaption);
    cmdEdit_->setEnabled(c.editEnabled);
    cmdUpdate_->setEnabled(c.updateEnabled);
    cmdPrint_->setEnabled(c.previewEnabled);
    setLocked({txtTCode_, txtAddress_, txtPhone_, txtFather_, txtGfather_, txtMother_, txtSex_, txtLevel_,
               txtLicense_, txtRemarks_},
              c.fieldsLocked);
    // The element type is spelled out because the pointers are of different widget classes, and no
    // common type could be deduced from the braces.
    for (QWidget *w : std::initializer_list<QWidget *>{txtDOB_, txtAppdate_, lstSubjects_, lstSubjectSelected_})
        w->setEnabled(!c.fieldsLocked);
    // The opposite state of the boxes: choosing a person would end editing and overwrite unsaved
    // input.
    lstTeacher_->setEnabled(c.fieldsLocked);
    txtSearch_->setEnabled(c.fieldsLocked);
}

void PersonalInfoWindow::showPhoto()
{
    image1_->setPixmap(QPixmap::fromImage(logic_.shownPhoto()));
}

void PersonalInfoWindow::search(const QString &text)
{
    lstTeacher_->clear();
    lstTeacher_->addItems(logic_.staffItems(text));
    ShowListMatch(lstTeacher_, text);
    // A current row need not be selected, so both are asked; the row test comes first because
    // currentItem() is null without one. Typing thus loads a person as soon as ShowListMatch
    // leaves a row selected.
    if (lstTeacher_->currentRow() >= 0 && lstTeacher_->currentItem()->isSelected())
        personChosen(lstTeacher_->currentRow());
}

void PersonalInfoWindow::personChosen(int row)
{
    if (row < 0 || row >= lstTeacher_->count())
        return;
    lstTeacher_->setCurrentRow(row);
    guarded([&] {
        PersonalForm f = form();
        if (logic_.choose(payrules::leadingKey(lstTeacher_->item(row)->text()), f))
            showForm(f);
        // Read again with each choice, so subjects added or renamed since the last one appear.
        lstSubjects_->clear();
        lstSubjects_->addItems(logic_.subjectItems());
    });
    // Both run also when choose finds no row, since it has then cleared the photo and turned Edit
    // and Preview off.
    showPhoto();
    refresh();
}

void PersonalInfoWindow::editClicked()
{
    // toggleEdit may refuse or do nothing, so refresh reads the resulting state instead of
    // assuming a switch.
    guarded([&] { logic_.toggleEdit(); });
    refresh();
}

void PersonalInfoWindow::updateClicked()
{
    guarded([&] {
        // The logic works on a copy. If update refuses, the boxes keep what was typed; after a
        // write they show the dates in their stored form.
        PersonalForm f = form();
        if (logic_.update(f))
            showForm(f);
    });
    refresh();
}

void PersonalInfoWindow::assignSubject(int row)
{
    // The row must be tested here, because item(row) gives null outside the list. Outside editing
    // the logic leaves f as it is, and showForm puts the same texts back.
    if (row < 0 || row >= lstSubjects_->count())
        return;
    PersonalForm f = form();
    logic_.assignSubject(f, lstSubjects_->item(row)->text());
    showForm(f);
}

void PersonalInfoWindow::removeSubject(int row)
{
    // No row test is needed: the logic checks the index against the same list that form() has just
    // read.
    PersonalForm f = form();
    logic_.removeSubject(f, row);
    showForm(f);
}

void PersonalInfoWindow::photoDoubleClicked()
{
    if (!logic_.editing())
        return;
    // An empty path stands for a cancelled dialog. That, a file that cannot be opened and one that
    // is no picture leave the former photo in place.
    const QString path = picker_ ? picker_() : QString();
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    if (logic_.choosePhoto(file.readAll()))
        showPhoto();
}

std::unique_ptr<ReportJob> PersonalInfoWindow::makeDataSheet()
{
    // Read from the database by the chosen id, so text typed but not yet updated does not appear
    // in the preview, which stays available during editing.
    std::optional<PersonalInfoLogic::DataSheet> sheet = logic_.dataSheet(logic_.chosen());
    if (!sheet)
        return nullptr;
    auto job = std::make_unique<ReportJob>(layouts::BioData(), sheet->records);
    // The layout may have no such item, hence the test. The photo goes into the layout because the
    // record carries only the text fields.
    if (report::Item *photo = job->layout().item(QStringLiteral("Image1")))
        photo->picture = sheet->photo;
    job->layout().setCaption(QStringLiteral("LblToday"), ctx().todayBS);
    return job;
}

std::unique_ptr<ReportJob> PersonalInfoWindow::makeBlankForm()
{
    // Needs no chosen person and no query, so the menu entry works before any choice; only today's
    // date is filled in.
    auto job = std::make_unique<ReportJob>(layouts::BioDataB(), PersonalInfoLogic::blankSheet());
    job->layout().setCaption(QStringLiteral("LblToday"), ctx().todayBS);
    return job;
}

QWidget *openPersonalInfo(QWidget *parent)
{
    auto *window = new PersonalInfoWindow(nullptr);
    showChildWindow(window, parent);
    return window;
}

// True from a granted Edit until Cancel, a written update or another choice of person.
bool PersonalInfoWindow::entering() const
{
    return logic_.editing();
}

} // namespace hv::staff
