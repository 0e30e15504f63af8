// The two windows as the user drives them: add, edit, delete, search and
// export, the button states after each, the office boxes and the date boxes.
#include "fixture.h"

#include "frame/kit/entrymode.h"
#include "frame/kit/export.h"
#include "frame/lookups.h"
#include "organisation/centres/centres.h"
#include "organisation/centres/centrewindow.h"
#include "organisation/centres/staffwindow.h"
#include "organisation/messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTreeWidget>
#include <QUrl>
#include <memory>

using namespace centres_test;

namespace {

// Runs the event loop a few times, because handling one event can post another. A focus change or
// repaint started by a click may need a later round before its effect can be checked.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Sends the key straight to the widget, whether or not it has the focus, and sends no release. The
// text is what a line edit inserts; the key code alone serves keys such as Return.
void press(QWidget *w, int key, const QString &text = {})
{
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &e);
}

// One key press for each character, so the window's key filters see the text as if typed; setText
// would bypass them. Qt's codes for Latin letters are those of the capitals, hence 'a' goes out as
// key 0x41 with the text "a".
void type(QWidget *w, const QString &text)
{
    for (QChar c : text)
        press(w, c.toUpper().unicode(), QString(c));
}

// Moving the focus also makes the previous box lose it. The tests rely on that, since offices,
// numbers and dates are put in order when their box is left.
void focus(QWidget *w)
{
    w->setFocus(Qt::OtherFocusReason);
    settle();
}

// The state of the three entry buttons: caption and enabled, as "caption+" or "caption-".
QString state(const QPushButton *b)
{
    // The caption keeps its mnemonic ampersand, so an enabled Add button reads "&Add+".
    return b->text() + (b->isEnabled() ? QStringLiteral("+") : QStringLiteral("-"));
}

// The keys from column 0 in the order shown, so comparing the result checks the sorting as well as
// the contents.
QList<int> listKeys(const QTreeWidget *list)
{
    QList<int> out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(0).toInt();
    return out;
}

// Common driver for both windows. W must be a widget with loadLocalBodies() and loadList(), and
// its children are found by object name, so renaming a child breaks the tests at run time and not
// at compile time.
template <class W>
class WindowTest : public CentresTest {
protected:
    void TearDown() override
    {
        // The window goes before the base class takes down the fixture it was opened on.
        window.reset();
        CentresTest::TearDown();
    }

    // Rows must be added before this call to be in the list, which is read here once. The local
    // bodies are loaded first, then the list, and only then is the window shown.
    void open()
    {
        window = std::make_unique<W>();
        window->loadLocalBodies();
        window->loadList();
        window->show();
        // Only a widget in the active window can hold the keyboard focus, so without this the
        // checks on focusWidget() would have nothing to find.
        QApplication::setActiveWindow(window.get());
        settle();
    }

    // A wrong name or type records a failure and returns null. EXPECT is used because an ASSERT
    // cannot leave a function that returns a value.
    template <class T>
    T *get(const char *name)
    {
        T *child = window->template findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    QPushButton *button(const char *name) { return get<QPushButton>(name); }
    QLineEdit *box(const char *name) { return get<QLineEdit>(name); }
    QTreeWidget *list() { return get<QTreeWidget>("ListView1"); }

    // Types into the office box and leaves it for next.
    void chooseOffice(const QString &typed, QWidget *next)
    {
        QLineEdit *school = box("TxtSchool");
        focus(school);
        // With the old text selected, the first key replaces it. Otherwise the typed letters would
        // be added to the name of the office chosen before.
        school->selectAll();
        type(school, typed);
        focus(next);
    }

    // The three captions in window order, as in "&Add+ &Edit- &Delete-". CmdSave carries Delete
    // when nothing is being entered, Save while adding and Update while editing.
    QString states() { return state(button("cmdNew")) + " " + state(button("CmdEdit")) + " " + state(button("CmdSave")); }

    std::unique_ptr<W> window;
};

// ---- Bal Bikash Kendra ----

class CentreWindowTest : public WindowTest<hv::BalBikashKendraWindow> {
protected:
    // Text boxes lock by becoming read-only, while the two combo boxes and the date box are
    // disabled. The ChRokka box stays enabled in both states.
    void fieldsLocked(bool locked)
    {
        EXPECT_EQ(box("TxtSchool")->isReadOnly(), locked);
        EXPECT_EQ(box("TxtWard")->isReadOnly(), locked);
        EXPECT_EQ(box("TxtMale")->isReadOnly(), locked);
        EXPECT_EQ(box("TxtFemale")->isReadOnly(), locked);
        EXPECT_EQ(get<QComboBox>("TxtVDC")->isEnabled(), !locked);
        EXPECT_EQ(get<QComboBox>("TxtType")->isEnabled(), !locked);
        EXPECT_EQ(box("TxtESTD")->isEnabled(), !locked);
        EXPECT_TRUE(get<QCheckBox>("ChRokka")->isEnabled());
    }
};

TEST_P(CentreWindowTest, AddingACentreThroughTheWindow)
{
    open();
    EXPECT_EQ(window->windowTitle(), "Bal Bikash Kendra");
    // With an empty table there is nothing to edit or delete, yet the fields are open before Add
    // is pressed.
    EXPECT_EQ(states(), "&Add+ &Edit- &Delete-");
    EXPECT_EQ(get<QLabel>("LblSID")->text(), "0");
    fieldsLocked(false);

    button("cmdNew")->click();
    settle();
    EXPECT_EQ(states(), "&Cancel+ &Edit- &Save+");
    EXPECT_FALSE(list()->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), box("TxtSchool"));

    // The start of the name is enough and case is ignored: leaving the box turns "chan" into
    // "Chandra School", puts its key 3 in LblSID and hides the suggestion list.
    chooseOffice(QStringLiteral("chan"), box("TxtWard"));
    EXPECT_EQ(box("TxtSchool")->text(), "Chandra School");
    EXPECT_EQ(get<QLabel>("LblSID")->text(), "3");
    EXPECT_FALSE(get<QListWidget>("LstSchool")->isVisible());

    auto *vdc = get<QComboBox>("TxtVDC");
    // The none marker comes first, then the two local bodies by name. Position and stored key
    // differ: Aaru stands at position 1 and is saved as 2.
    ASSERT_EQ(vdc->count(), 3);
    EXPECT_EQ(vdc->itemText(0), hv::NoneMarker);
    vdc->setCurrentIndex(1); // Aaru
    get<QComboBox>("TxtType")->setCurrentIndex(0);
    // The ward box takes digits only, so the x is dropped as it is typed.
    type(box("TxtWard"), QStringLiteral("7x"));
    EXPECT_EQ(box("TxtWard")->text(), "7");

    QLineEdit *male = box("TxtMale");
    focus(male);
    // Leading zeros stay while the box has the focus and go when it is left: "007" becomes "7".
    type(male, QStringLiteral("007"));
    QLineEdit *estd = box("TxtESTD");
    focus(estd);
    EXPECT_EQ(male->text(), "7");
    // Too large parts are pulled back on leaving the box: month 13 becomes 12, then day 45 becomes
    // 31.
    estd->setText(bs("2081-13-45"));
    focus(box("TxtFemale"));
    EXPECT_EQ(estd->displayText(), bs("2081-12-31"));
    // An emptied count turns into "0" when the box is left, so the save below finds a number
    // there.
    box("TxtFemale")->setText(QString());
    focus(male);
    EXPECT_EQ(box("TxtFemale")->text(), "0");

    button("CmdSave")->click();
    settle();
    EXPECT_TRUE(prompts.empty()) << prompts.messages().value(0).text.toStdString();
    // The row is keyed by the office, 3. Body 2, ward 7, type, date and the counts 7 and 0 follow,
    // and the last value is the ChRokka tick, 0 for not ticked.
    EXPECT_EQ(centreRow(3), (QStringList{"3", "2", "7", hv::CentrePPC, bs("2081-12-31"), "7", "0", "7", "0"}));
    EXPECT_EQ(states(), "&Add+ &Edit- &Delete-");
    EXPECT_TRUE(list()->isEnabled());
    EXPECT_EQ(listKeys(list()), QList<int>{3});
    // Column 3 joins the name of the local body, "M " and the ward, giving "AaruM 7" for ward 7 in
    // Aaru.
    EXPECT_EQ(list()->topLevelItem(0)->text(3), "AaruM 7");
    fieldsLocked(true);
}

// The states after a cancel are not those from before the entry. Cancelling an add leaves Delete
// enabled and the fields locked; cancelling an edit leaves Edit enabled, Delete disabled and the
// fields open.
TEST_P(CentreWindowTest, CancellingLeavesTheStatesOfTheTable)
{
    addCentre(1, 1, 2, hv::CentrePPC, 3, 4);
    open();
    button("cmdNew")->click();
    // While adding, the same button carries Cancel, so the second click ends the entry.
    button("cmdNew")->click(); // cancel adding
    settle();
    EXPECT_EQ(states(), "&Add+ &Edit- &Delete+");
    EXPECT_TRUE(list()->isEnabled());
    fieldsLocked(true);

    window->clickRow(0);
    EXPECT_EQ(states(), "&Add+ &Edit+ &Delete+");
    button("CmdEdit")->click();
    settle();
    EXPECT_EQ(states(), "&Add- &Cancel+ &Update+");
    EXPECT_FALSE(list()->isEnabled());
    fieldsLocked(false);
    EXPECT_EQ(QApplication::focusWidget(), box("TxtSchool"));
    button("CmdEdit")->click(); // cancel editing
    settle();
    EXPECT_EQ(states(), "&Add+ &Edit+ &Delete-");
    EXPECT_TRUE(list()->isEnabled());
    fieldsLocked(false);
    EXPECT_TRUE(prompts.empty());
}

// The office is the key of a centre, so choosing another office while editing moves the row. A
// move onto an office that already has a centre must be refused with both rows unchanged.
TEST_P(CentreWindowTest, EditingRefusesAnOccupiedOfficeThenMovesTheCentre)
{
    addCentre(1, 1, 2, hv::CentrePPC, 3, 4, true, bs("2070-05-06"));
    addCentre(2, 2, 6, hv::CentreOther, 8, 9);
    open();
    window->clickRow(0);
    EXPECT_EQ(box("TxtSchool")->text(), "Alpha School");
    EXPECT_EQ(get<QLabel>("LblSID")->text(), "1");
    EXPECT_EQ(get<QComboBox>("TxtVDC")->currentText(), "Zeta");
    EXPECT_EQ(box("TxtWard")->text(), "2");
    EXPECT_EQ(get<QComboBox>("TxtType")->currentText(), hv::CentrePPC);
    EXPECT_EQ(box("TxtESTD")->displayText(), bs("2070-05-06"));
    EXPECT_EQ(box("TxtMale")->text(), "3");
    EXPECT_EQ(box("TxtFemale")->text(), "4");
    EXPECT_TRUE(get<QCheckBox>("ChRokka")->isChecked());

    button("CmdEdit")->click();
    chooseOffice(QStringLiteral("Bhai"), box("TxtWard"));
    // Stops here unless the typed name really led to office 2, since the refusal below depends on
    // that key.
    ASSERT_EQ(get<QLabel>("LblSID")->text(), "2");
    const auto before1 = centreRow(1), before2 = centreRow(2);
    button("CmdSave")->click();
    settle();
    EXPECT_EQ(prompts.texts(Kind::Critical), QStringList{hv::CentreTakenMessage});
    EXPECT_EQ(centreRow(1), before1);
    EXPECT_EQ(centreRow(2), before2);
    // The refused save leaves the window in edit mode, so the next attempt can start from the same
    // entry.
    EXPECT_EQ(states(), "&Add- &Cancel+ &Update+");

    // Emptied so that the check after the second save sees only what that save showed.
    prompts.clear();
    chooseOffice(QStringLiteral("Chandra"), box("TxtWard"));
    button("CmdSave")->click();
    settle();
    EXPECT_TRUE(prompts.empty());
    EXPECT_FALSE(centreRow(1).has_value());
    // The same centre now stands under key 3 with its body, ward, type, date, counts and tick
    // carried over, and nothing is left under key 1.
    EXPECT_EQ(centreRow(3), (QStringList{"3", "1", "2", hv::CentrePPC, bs("2070-05-06"), "3", "4", "7", "1"}));
    // A finished update disables both Edit and Delete but leaves the fields open, unlike a
    // finished add, which locks them.
    EXPECT_EQ(states(), "&Add+ &Edit- &Delete-");
    fieldsLocked(false);
    EXPECT_EQ(listKeys(list()), (QList<int>{2, 3}));
}

// The delete must go by the row that was clicked. Here row 0 is centre 1 while LblSID already says
// 2, and a delete that read the label would take the wrong centre.
TEST_P(CentreWindowTest, DeleteTakesTheClickedCentreNotTheOfficeTypedSince)
{
    addCentre(1, 1, 2, hv::CentrePPC, 3, 4);
    addCentre(2, 2, 6, hv::CentreOther, 8, 9);
    open();
    window->clickRow(0);
    chooseOffice(QStringLiteral("Bhai"), box("TxtWard"));
    ASSERT_EQ(get<QLabel>("LblSID")->text(), "2");

    // The question is asked while the click is being handled, so its answer has to be waiting
    // beforehand.
    prompts.queueAnswer(true);
    button("CmdSave")->click();
    settle();
    EXPECT_EQ(prompts.texts(Kind::Ask), QStringList{hv::DeleteRecordQuestion});
    EXPECT_FALSE(centreRow(1).has_value());
    EXPECT_TRUE(centreRow(2).has_value());
    EXPECT_EQ(listKeys(list()), QList<int>{2});
    EXPECT_EQ(states(), "&Add+ &Edit+ &Delete-");
}

// Typing in the search box is followed by Return to refill the list. Ticking ChRokkaHo does not
// refill it here; the tick is read the next time the list is filled.
TEST_P(CentreWindowTest, SearchFillsOnEnterAndRokkaCountsAtTheNextFill)
{
    addCentre(1, 1, 2, hv::CentrePPC, 3, 4, true);
    addCentre(2, 1, 2, hv::CentrePPC, 3, 4);
    addCentre(4, 1, 2, hv::CentrePPC, 3, 4);
    open();
    EXPECT_EQ(listKeys(list()), (QList<int>{1, 2, 4}));
    ASSERT_EQ(list()->columnCount(), 9);
    EXPECT_EQ(list()->headerItem()->text(7), "hDdf");

    QLineEdit *search = box("TxtSearch");
    focus(search);
    type(search, QStringLiteral("Al"));
    press(search, Qt::Key_Return);
    settle();
    // "Al" finds Alpha School, 1, and Alpine School, 4, but not Bhairab School, 2.
    EXPECT_EQ(listKeys(list()), (QList<int>{1, 4}));

    get<QCheckBox>("ChRokkaHo")->setChecked(true);
    // Centre 4 is not held, yet it stays in the list until Return is pressed again.
    EXPECT_EQ(listKeys(list()), (QList<int>{1, 4}));
    focus(search);
    press(search, Qt::Key_Return);
    settle();
    EXPECT_EQ(listKeys(list()), QList<int>{1});
    EXPECT_EQ(list()->topLevelItem(0)->text(8), hv::HeldCaption);
}

// Leaving the date box lowers parts that are too large but lets a zero day stand. The check at
// saving then has to catch it.
TEST_P(CentreWindowTest, ABadDateStopsTheSaveOnItsWrongPart)
{
    open();
    button("cmdNew")->click();
    chooseOffice(QStringLiteral("Alpha"), box("TxtWard"));
    // The other choices are filled in so that the date is what stops the save.
    get<QComboBox>("TxtVDC")->setCurrentIndex(0);
    get<QComboBox>("TxtType")->setCurrentIndex(2);
    QLineEdit *estd = box("TxtESTD");
    estd->setText(bs("2081-05-00"));
    focus(box("TxtMale"));
    ASSERT_EQ(estd->displayText(), bs("2081-05-00")); // a zero day is left for the check
    button("CmdSave")->click();
    settle();
    EXPECT_EQ(prompts.texts(Kind::Info), QStringList{"Not a valid Day [Day must be in between 1 to 32]"});
    EXPECT_EQ(QApplication::focusWidget(), estd);
    // The day starts after the eight characters of "2081-05-". Only that part is selected, ready
    // to be typed over.
    EXPECT_EQ(estd->selectionStart(), 8);
    EXPECT_EQ(estd->selectedText(), "00");
    // Nothing was written and the window is still adding, so the date can be corrected and saved.
    EXPECT_EQ(count("BalBikash_Centre"), 0);
    EXPECT_EQ(states(), "&Cancel+ &Edit- &Save+");
}

// A name that matches no office empties LblSID instead of leaving an earlier key or the 0 shown at
// opening. The save then stops for want of an office.
TEST_P(CentreWindowTest, AnUnknownOfficeNameLeavesTheKeyEmptyAndSavingSaysSo)
{
    open();
    button("cmdNew")->click();
    chooseOffice(QStringLiteral("Nowhere"), box("TxtWard"));
    EXPECT_EQ(get<QLabel>("LblSID")->text(), "");
    get<QComboBox>("TxtVDC")->setCurrentIndex(0);
    get<QComboBox>("TxtType")->setCurrentIndex(0);
    button("CmdSave")->click();
    EXPECT_EQ(prompts.texts(Kind::Critical), QStringList{hv::SelectSchoolMessage});
    EXPECT_EQ(count("BalBikash_Centre"), 0);
}

// Tests written with TEST_P run only when their suite is instantiated, so each suite ends with
// this line.
HV_DB_TEST_SUITE(CentreWindowTest);

// ---- Bal Bikash ----

class StaffWindowTest : public WindowTest<hv::BalBikashWindow> {
protected:
    // The ward, the counts, the local body and the type belong to the centre of the chosen office
    // and are disabled in both states. TxtESTD and ChRokka stay enabled in both.
    void fieldsLocked(bool locked)
    {
        for (const char *name : {"TxtName", "TxtQualification", "TxtTraining", "TxtSalary", "TxtSchool"})
            EXPECT_EQ(box(name)->isReadOnly(), locked) << name;
        EXPECT_EQ(get<QComboBox>("TxtSex")->isEnabled(), !locked);
        EXPECT_EQ(box("TxtAdate")->isEnabled(), !locked);
        EXPECT_TRUE(box("TxtESTD")->isEnabled());
        EXPECT_TRUE(get<QCheckBox>("ChRokka")->isEnabled());
        for (const char *name : {"TxtWard", "TxtMale", "TxtFemale"})
            EXPECT_FALSE(box(name)->isEnabled()) << name;
        EXPECT_FALSE(get<QComboBox>("TxtVDC")->isEnabled());
        EXPECT_FALSE(get<QComboBox>("TxtType")->isEnabled());
    }
    // False as soon as one of the two buttons is disabled.
    bool exportEnabled() { return button("CmdExport")->isEnabled() && button("CmdPrint")->isEnabled(); }
};

// Choosing an office fills the centre's fields from its row, and the save writes those values into
// the staff row itself. A staff row therefore keeps its own copy of them.
TEST_P(StaffWindowTest, AddingCopiesTheCentreOfTheChosenOffice)
{
    addCentre(3, 2, 8, hv::CentreECD, 21, 22, false, bs("2069-09-09"));
    open();
    EXPECT_EQ(window->windowTitle(), "Bal Bikash");
    EXPECT_EQ(states(), "&Add+ &Edit- &Delete-");
    EXPECT_TRUE(exportEnabled());
    fieldsLocked(true);

    button("cmdNew")->click();
    settle();
    EXPECT_EQ(states(), "&Cancel+ &Edit- &Save+");
    EXPECT_FALSE(exportEnabled());
    EXPECT_FALSE(list()->isEnabled());
    fieldsLocked(false);
    EXPECT_EQ(QApplication::focusWidget(), box("TxtName"));

    type(box("TxtName"), QStringLiteral("Gita's"));
    // The apostrophe is replaced by character 210 as it is typed, and the replaced form is what is
    // saved.
    EXPECT_EQ(box("TxtName")->text(), QStringLiteral("Gita") + QChar(210) + "s");
    get<QComboBox>("TxtSex")->setCurrentIndex(1);
    QLineEdit *salary = box("TxtSalary");
    focus(salary);
    type(salary, QStringLiteral("1500"));

    // Only offices with a centre are offered.
    focus(box("TxtSchool"));
    type(box("TxtSchool"), QStringLiteral("Al"));
    // Alpha School and Alpine School both begin with "Al", but the only centre in this test is at
    // office 3, so nothing is suggested.
    EXPECT_EQ(get<QListWidget>("LstSchool")->count(), 0);
    // Leaving the salary box gave it two decimals. The row saved below still holds the plain
    // number, 1500.
    EXPECT_EQ(salary->text(), "1500.00");
    chooseOffice(QStringLiteral("ch"), box("TxtQualification"));
    EXPECT_EQ(box("TxtSchool")->text(), "Chandra School");
    EXPECT_EQ(get<QLabel>("LblSID")->text(), "3");
    EXPECT_EQ(get<QComboBox>("TxtVDC")->currentText(), "Aaru");
    EXPECT_EQ(box("TxtWard")->text(), "8");
    EXPECT_EQ(get<QComboBox>("TxtType")->currentText(), hv::CentreECD);
    EXPECT_EQ(box("TxtESTD")->displayText(), bs("2069-09-09"));
    EXPECT_EQ(box("TxtMale")->text(), "21");
    EXPECT_EQ(box("TxtFemale")->text(), "22");

    button("CmdSave")->click();
    settle();
    EXPECT_TRUE(prompts.empty()) << prompts.messages().value(0).text.toStdString();
    // The date box was never filled, so EmptyDateBS is saved, and the empty qualification and
    // training are saved as NothingGiven. Sex at position 1 is SexMale.
    EXPECT_EQ(staffRow(1), (QStringList{"1", "3", QStringLiteral("Gita") + QChar(210) + "s", hv::EmptyDateBS,
                                        hv::NothingGiven, hv::NothingGiven, hv::SexMale, "1500", "2", "8",
                                        hv::CentreECD, bs("2069-09-09"), "21", "22", "7", "0"}));
    EXPECT_EQ(states(), "&Add+ &Edit- &Delete-");
    EXPECT_TRUE(exportEnabled());
    fieldsLocked(true);
    EXPECT_EQ(listKeys(list()), QList<int>{1});
}

// An office without a centre is accepted by name, but there is nothing to copy, so the values of
// the office before it stay on show. An unknown name empties the key and leaves them too.
TEST_P(StaffWindowTest, AnOfficeWithoutACentreLeavesTheCentreFieldsAsTheyWere)
{
    addCentre(3, 2, 8, hv::CentreECD, 21, 22);
    open();
    button("cmdNew")->click();
    chooseOffice(QStringLiteral("Chandra School"), box("TxtName"));
    // The values must have arrived from Chandra School first, or their staying would prove
    // nothing.
    ASSERT_EQ(box("TxtWard")->text(), "8");
    chooseOffice(QStringLiteral("Alpha School"), box("TxtName"));
    EXPECT_EQ(box("TxtSchool")->text(), "Alpha School");
    EXPECT_EQ(box("TxtWard")->text(), "8");
    EXPECT_EQ(box("TxtMale")->text(), "21");
    EXPECT_EQ(get<QComboBox>("TxtType")->currentText(), hv::CentreECD);
    chooseOffice(QStringLiteral("Nowhere"), box("TxtName"));
    EXPECT_EQ(get<QLabel>("LblSID")->text(), "");
    EXPECT_EQ(box("TxtWard")->text(), "8");
}

// No centre is added here: clicking a row shows the centre values held in the staff row. The
// update must change only the row on show, and the delete afterwards takes the row clicked last.
TEST_P(StaffWindowTest, EditingAndDeletingTheRowOnShow)
{
    addStaff(1, 1, QStringLiteral("Ram"));
    addStaff(2, 2, QStringLiteral("Hari"), true, 1750.5);
    open();
    window->clickRow(1);
    EXPECT_EQ(get<QLabel>("LblTID")->text(), "2");
    EXPECT_EQ(box("TxtName")->text(), "Hari");
    EXPECT_EQ(box("TxtSalary")->text(), "1750.50");
    EXPECT_EQ(box("TxtSchool")->text(), "Bhairab School");
    EXPECT_EQ(box("TxtAdate")->displayText(), bs("2075-04-01"));
    EXPECT_EQ(get<QComboBox>("TxtSex")->currentText(), hv::SexFemale);
    EXPECT_EQ(get<QComboBox>("TxtVDC")->currentText(), "Zeta");
    EXPECT_TRUE(get<QCheckBox>("ChRokka")->isChecked());
    EXPECT_EQ(states(), "&Add+ &Edit+ &Delete+");

    button("CmdEdit")->click();
    settle();
    EXPECT_EQ(states(), "&Add- &Cancel+ &Update+");
    fieldsLocked(false);
    box("TxtName")->setText(QStringLiteral("Hari Prasad"));
    QLineEdit *adate = box("TxtAdate");
    focus(adate);
    adate->setText(bs("2080-03-32"));
    focus(box("TxtQualification"));
    EXPECT_EQ(adate->displayText(), bs("2080-03-31")); // Ashadh 2080 has 31 days
    box("TxtQualification")->clear();
    get<QCheckBox>("ChRokka")->setChecked(false);
    button("CmdSave")->click();
    settle();
    EXPECT_TRUE(prompts.empty());
    // The emptied qualification is saved as NothingGiven, while the training, not touched, keeps
    // its "===". The new name, the date cut back to day 31 and the cleared tick are there too.
    EXPECT_EQ(staffRow(2), (QStringList{"2", "2", "Hari Prasad", bs("2080-03-31"), hv::NothingGiven, "===",
                                        hv::SexFemale, "1750.5", "1", "3", hv::CentrePPC, bs("2070-01-01"), "10", "12",
                                        "7", "0"}));
    EXPECT_EQ(staffRow(1).value().at(2), "Ram");
    EXPECT_EQ(states(), "&Add+ &Edit- &Delete-");
    fieldsLocked(false);

    // After the update Delete is disabled, so a row has to be clicked before the button can be
    // used again.
    window->clickRow(0);
    prompts.queueAnswer(true);
    button("CmdSave")->click();
    settle();
    EXPECT_EQ(prompts.texts(Kind::Ask), QStringList{hv::DeleteRecordQuestion});
    EXPECT_FALSE(staffRow(1).has_value());
    EXPECT_EQ(listKeys(list()), QList<int>{2});
    EXPECT_FALSE(button("CmdSave")->isEnabled());
}

// One search box serves both the account number of the office and the name of the person.
// ChRokkaHo refills the list at once here, where the centre window waits for the next search.
TEST_P(StaffWindowTest, SearchByAccountOrNameAndRokkaRefillsAtOnce)
{
    addStaff(1, 2, QStringLiteral("Ram"));
    addStaff(2, 1, QStringLiteral("Rita"), true);
    addStaff(3, 2, QStringLiteral("Hari"), true);
    open();
    // The order goes by office before person: staff 2 is at office 1, staff 1 and 3 are at office
    // 2.
    EXPECT_EQ(listKeys(list()), (QList<int>{2, 1, 3}));
    QLineEdit *search = box("TxtSearch");
    focus(search);
    type(search, QStringLiteral("2222"));
    press(search, Qt::Key_Return);
    settle();
    // 2222 is the account of office 2, which brings up both people there.
    EXPECT_EQ(listKeys(list()), (QList<int>{1, 3}));
    get<QCheckBox>("ChRokkaHo")->setChecked(true);
    EXPECT_EQ(listKeys(list()), QList<int>{3});
    search->setText(QStringLiteral("r"));
    focus(search);
    press(search, Qt::Key_Return);
    settle();
    // The name is matched from its start and without regard to case. Hari is held too and contains
    // an r, but only Rita begins with one.
    EXPECT_EQ(listKeys(list()), QList<int>{2});
    get<QCheckBox>("ChRokkaHo")->setChecked(false);
    EXPECT_EQ(listKeys(list()), (QList<int>{2, 1}));
}

TEST_P(StaffWindowTest, ExportPutsTheListUnderThreeHeadingLinesOnTheClipboard)
{
    addStaff(1, 2, QStringLiteral("Ram"), true);
    addStaff(2, 4, QStringLiteral("Radha"));
    QList<QUrl> opened;
    // The opener is swapped for one that records the address and reports success, so no outside
    // program starts during the test.
    const hv::UrlOpener previous = hv::setUrlOpener([&](const QUrl &url) {
        opened << url;
        return true;
    });
    open();
    button("CmdExport")->click();
    // Put back before the checks, because a failing ASSERT leaves the test at once and the lambda
    // refers to the local list.
    hv::setUrlOpener(previous);

    // Cells are parted by tabs and lines by CR LF, with none after the last line. Empty cells keep
    // their tabs: Radha's office has no account and she is not held, so her fourth and last cells
    // are blank.
    const QString expected =
        QStringLiteral("District Education Office\r\nKaski\r\n")
        + QStringList{"sf]*", "lzIfssf] gfd", "ljBfnosf] gfd", "vftf g+=", "&]ufgf", "lsl;d", "afn", "aflnsf",
                      "s}lkmot"}
              .join('\t')
        + "\r\n" + QStringList{"1", "Ram", "Bhairab School", "2222", "ZetaM 3", hv::CentrePPC, "10", "12", hv::HeldCaption}.join('\t')
        + "\r\n" + QStringList{"2", "Radha", "Alpine School", "", "ZetaM 3", hv::CentrePPC, "10", "12", ""}.join('\t');
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
    EXPECT_EQ(prompts.texts(Kind::Info), QStringList{hv::PasteHint});
    ASSERT_EQ(opened.size(), 1);
    // The export hands over a local file, which must exist on disk when it is opened.
    EXPECT_TRUE(QFileInfo::exists(opened.first().toLocalFile()));
}

// The insert into the staff table is made to fail. One error box must appear, no row may remain,
// and the window must stay in adding mode with its Save button enabled.
TEST_P(StaffWindowTest, AFailedSaveShowsTheErrorBoxAndKeepsTheEntry)
{
    addCentre(3, 2, 8, hv::CentreECD, 21, 22);
    injectFailure(QStringLiteral("BalBikash_Teacher"), QStringLiteral("INSERT"));
    open();
    button("cmdNew")->click();
    box("TxtName")->setText(QStringLiteral("Ram"));
    get<QComboBox>("TxtSex")->setCurrentIndex(0);
    chooseOffice(QStringLiteral("Chandra"), box("TxtName"));
    button("CmdSave")->click();
    settle();
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(prompts.messages().first().kind, Kind::Error);
    EXPECT_EQ(prompts.messages().first().number, hv::ErrDatabase);
    EXPECT_EQ(count("BalBikash_Teacher"), 0);
    EXPECT_EQ(states(), "&Cancel+ &Edit- &Save+");
}

HV_DB_TEST_SUITE(StaffWindowTest);

// Uses the plain fixture, because the functions under test create the windows themselves.
class OpenersTest : public CentresTest {};

// The openers must load the local bodies and the list on their own, as nothing here calls the
// loading functions. The centre window opens at normal size and the staff window maximized.
TEST_P(OpenersTest, EachWindowOpensInTheFrameWithItsListsFilled)
{
    addCentre(1, 1, 2, hv::CentrePPC, 3, 4);
    addStaff(1, 1, QStringLiteral("Ram"));
    addStaff(2, 2, QStringLiteral("Hari"));
    QMdiArea area;
    area.resize(1200, 800);
    area.show();

    QWidget *centres = hv::openBalBikashKendra(&area);
    ASSERT_NE(centres, nullptr);
    // Sub-windows are listed in the order of creation, so the first is the centre window and the
    // last is the staff window.
    ASSERT_EQ(area.subWindowList().size(), 1);
    EXPECT_EQ(area.subWindowList().first()->widget(), centres);
    EXPECT_FALSE(area.subWindowList().first()->isMaximized());
    EXPECT_EQ(centres->findChild<QTreeWidget *>("ListView1")->topLevelItemCount(), 1);
    EXPECT_EQ(centres->findChild<QComboBox *>("TxtVDC")->count(), 3);

    QWidget *staff = hv::openBalBikash(&area);
    ASSERT_NE(staff, nullptr);
    ASSERT_EQ(area.subWindowList().size(), 2);
    EXPECT_TRUE(area.subWindowList().last()->isMaximized());
    EXPECT_EQ(staff->findChild<QTreeWidget *>("ListView1")->topLevelItemCount(), 2);
    EXPECT_EQ(staff->findChild<QComboBox *>("TxtVDC")->count(), 3);
    EXPECT_TRUE(prompts.empty());
    // The windows are closed and their events handled while the area they belong to still exists.
    area.closeAllSubWindows();
    settle();
}

HV_DB_TEST_SUITE(OpenersTest);

} // namespace
