// Personal details "Personal Information" with the photo and the data sheet, and
// the appointment-date correction "First Appointment Date Update".
#include "eventfixture.h"

#include "staff/apupdatewindow.h"
#include "staff/personalinfowindow.h"

#include "frame/kit/wholeread.h"
#include "frame/pictures.h"

#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

using namespace hv;
using namespace hv::staff;
using namespace hv::test;

// Runs the personal details window and the appointment window against the fixture's database by
// calling their handlers directly, then compares three things: the boxes on screen, the messages
// collected by shown(), and the values in TeacherInfo. A person is picked by row number, so each
// test first fixes what the list holds. The usual path is choose, edit, fill, update, then read
// the row back without the window. Messages pile up until say->clear(), so a test that expects one
// message clears first. The helpers in this class find controls by object name and make picture
// files whose exact bytes are known.
class PersonalTest : public EventTest {
protected:
    // Defaults to QLineEdit because most lookups here are text boxes; other kinds name their type,
    // as in box<QComboBox>(w, "TxtSex").
    template <class T = QLineEdit>
    static T *box(QWidget &w, const char *name)
    {
        T *c = w.findChild<T *>(QString::fromLatin1(name));
        // EXPECT does not leave the function, so a wrong object name is on record before the
        // caller uses the pointer.
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // Finds a row by its exact text, so tests do not depend on the order of the list. Gives -1
    // when nothing matches, and the last of these texts must match to the character, padding
    // included ("007 English").
    static int row(QListWidget *list, const QString &text)
    {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text() == text)
                return i;
        return -1;
    }
    // A picture file in the test's folder; its bytes.
    QByteArray pictureFile(const QString &name, Qt::GlobalColor colour, const char *format)
    {
        // 40 by 50 is the size the photo tests look for later, on the label, on the data sheet and
        // in the file read back.
        QImage image(40, 50, QImage::Format_RGB32);
        image.fill(colour);
        QByteArray bytes;
        // The picture is encoded into memory first and those bytes are then written out. The
        // returned array is therefore exactly what the file holds, which a byte-for-byte
        // comparison needs.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        QFile file(QDir(home()).filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        // The QFile closes on return and flushes its data, so the caller can open the file at
        // once.
        return bytes;
    }
    QByteArray storedPhoto(int tid) const
    {
        // Reads the column straight from the database, so a check on it does not rely on what the
        // window believes it saved.
        return readPicture(db(), fld::TeacherInfo::Photo, fld::TeacherInfo::TID, tid);
    }
    // Fills each box that Update insists on, plus the sex. It expects a window already in editing,
    // and leaves the date of birth, level and subjects as they are.
    void fillValid(PersonalInfoWindow &w)
    {
        box(w, "TxtTCode")->setText("00123");
        box(w, "TxtAddress")->setText("Banepa");
        box(w, "TxtPhone")->setText("98");
        box(w, "TxtFather")->setText("Hari");
        box(w, "TxtGfather")->setText("Shyam");
        box(w, "TxtMother")->setText("Gita");
        box(w, "TxtLicense")->setText("L-1");
        box(w, "TxtRemarks")->setText("M.Ed.");
        box<QComboBox>(w, "TxtSex")->setEditText(SexMale);
    }
};

TEST_P(PersonalTest, ListsShowsAndGuardsEditing)
{
    // A five-digit key tests the list text: short keys are padded to four digits ("0001"), while
    // this one must appear in full.
    addStaff(10234, "Hari Prasad", 1, 1, StatusRelief, 0);
    // Keys of one and two digits show the padding to three places: 1 becomes "001", 12 becomes
    // "012".
    exec(db(), "INSERT INTO Subjects (SN, SName) VALUES (1, 'Math'), (7, 'English'), (12, 'Science')");
    PersonalInfoWindow w;
    auto *list = box<QListWidget>(w, "LstTeacher");
    EXPECT_EQ(list->count(), 3); // every status
    EXPECT_EQ(list->item(0)->text(), "0001 Ram Bahadur");
    EXPECT_EQ(list->item(2)->text(), "10234 Hari Prasad");
    EXPECT_FALSE(box<QPushButton>(w, "CmdEdit")->isEnabled());
    EXPECT_FALSE(box<QPushButton>(w, "CmdPrint")->isEnabled());
    w.search("Sit");
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->currentRow(), -1); // a name selects no item
    // Clearing the search brings all three people back; row 2 below exists only in the full list.
    w.search("");

    w.personChosen(2);
    EXPECT_EQ(w.logic().chosen(), 10234);
    const PersonalForm f = w.form();
    // This person was added without personal details, so the form shows its fillers: zeros for the
    // code and licence, "===" for texts.
    EXPECT_EQ(f.tCode, "000000");
    EXPECT_EQ(f.address, "===");
    EXPECT_EQ(f.father, "===");
    EXPECT_EQ(f.license, "00000");
    EXPECT_EQ(f.dob, EmptyDate);
    EXPECT_EQ(f.faDate, "2065\u00F704\u00F701");
    EXPECT_EQ(f.level, " ");
    // "0" is the key list for no subjects, while the list of chosen subjects is truly empty.
    EXPECT_EQ(f.subjects, "0");
    EXPECT_TRUE(f.selectedSubjects.isEmpty());
    EXPECT_EQ(box<QLabel>(w, "Image1")->pixmap().toImage().size(), placeholderPhoto().size());
    EXPECT_TRUE(box<QPushButton>(w, "CmdEdit")->isEnabled());
    EXPECT_TRUE(box(w, "TxtTCode")->isReadOnly());

    login(Viewer);
    // Refusal must leave the form locked, which the read-only check after the message confirms.
    w.editClicked();
    EXPECT_EQ(shown(), QStringList{"C:No Authority to Edit record(s)."});
    EXPECT_TRUE(box(w, "TxtTCode")->isReadOnly());
    login(Clerk);
    w.editClicked();
    // The same button starts and cancels editing, so its caption tells which of the two the next
    // editClicked() will do.
    EXPECT_EQ(box<QPushButton>(w, "CmdEdit")->text(), "&Cancel");
    EXPECT_TRUE(box<QPushButton>(w, "CmdUpdate")->isEnabled());
    EXPECT_FALSE(box(w, "TxtTCode")->isReadOnly());
    // List and search are locked during editing, so the person cannot change under the typed
    // values.
    EXPECT_FALSE(list->isEnabled());
    EXPECT_FALSE(box(w, "TxtSearch")->isEnabled());

    // Subjects: assigned once, removed, the key list rebuilt.
    auto *subjects = box<QListWidget>(w, "LstSubjects");
    w.assignSubject(row(subjects, "007 English"));
    w.assignSubject(row(subjects, "001 Math"));
    w.assignSubject(row(subjects, "007 English"));
    // Keys follow the order of assignment, not their numeric order, and the second "007 English"
    // adds nothing: 7, 1, 7 gives "7,1".
    EXPECT_EQ(w.form().subjects, "7,1");
    EXPECT_EQ(w.form().selectedSubjects, (QStringList{"007 English", "001 Math"}));
    w.removeSubject(0);
    // Index 0 again, because after the first removal "001 Math" has moved up into its place.
    w.removeSubject(0);
    EXPECT_EQ(w.form().subjects, "0");
    w.assignSubject(row(subjects, "012 Science"));
    w.assignSubject(row(subjects, "001 Math"));

    // Cancel keeps the typed values on screen, unsaved.
    box(w, "TxtAddress")->setText("typed");
    w.editClicked();
    EXPECT_EQ(box(w, "TxtAddress")->text(), "typed");
    EXPECT_TRUE(box(w, "TxtAddress")->isReadOnly());
    // The row still has no address, so the text left on screen came from the box alone.
    EXPECT_TRUE(textOr(staffValue(10234, "Address")).isEmpty());
}

TEST_P(PersonalTest, UpdateChecksInOrderThenWritesTheRowWithoutAnAuditRow)
{
    exec(db(), "INSERT INTO Subjects (SN, SName) VALUES (3, 'Nepali'), (7, 'English')");
    PersonalInfoWindow w;
    w.personChosen(0);
    w.editClicked();
    // Blanks instead of empty strings, to show that a box holding only spaces counts as not filled
    // in.
    for (const char *name : {"TxtTCode", "TxtAddress", "TxtPhone", "TxtFather", "TxtGfather", "TxtMother",
                             "TxtLicense", "TxtRemarks"})
        box(w, name)->setText("  ");
    // Wrong from the start but reported last: its message appears only after all eight text boxes
    // have been mended.
    box<QComboBox>(w, "TxtSex")->setEditText("x");
    const struct {
        const char *box;
        QString value;
        QString message;
    } order[] = {
        {"TxtTCode", "00123", "Enter Teacher's Code or '00000'"},
        {"TxtAddress", "Banepa", "Enter Address or '...'"},
        {"TxtPhone", "...", "Enter Phone or '...'"},
        {"TxtFather", "Hari", "Enter Father's Name or '...'"},
        {"TxtGfather", "Shyam", "Enter Grand Father's Name or '...'"},
        {"TxtMother", "Gita", "Enter Mother's Name or '...'"},
        {"TxtLicense", "00000", "Enter License No or '00000'"},
        {"TxtRemarks", "M.Ed.", "Enter Remarks or '...'"},
    };
    // Each pass meets one message and mends that one box, so the next pass must stop at the next
    // row of the table. For example, the first pass asks for the code; with "00123" typed, the
    // second asks for the address. Changing the order of the checks in the window means changing
    // the order of this table.
    for (const auto &step : order) {
        say->clear();
        w.updateClicked();
        EXPECT_EQ(shown(), QStringList{"I:" + step.message});
        box(w, step.box)->setText(step.value);
    }
    say->clear();
    w.updateClicked();
    EXPECT_EQ(shown(), QStringList{"I:Select Male or Female or other from the list."});
    box<QComboBox>(w, "TxtSex")->setEditText(SexFemale);
    // An emptied date of birth is accepted and reaches the row as EmptyDate.
    box(w, "TxtDOB")->setText("");
    // Only the key in front of the post name is stored: "002 Post Two" becomes 2 in FaLevel.
    box<QComboBox>(w, "TxtLevel")->setEditText("002 Post Two");
    w.assignSubject(row(box<QListWidget>(w, "LstSubjects"), "007 English"));
    w.assignSubject(row(box<QListWidget>(w, "LstSubjects"), "003 Nepali"));
    say->clear();
    w.updateClicked();
    EXPECT_TRUE(shown().isEmpty());
    // The order of the columns here must match the order of the expected list below, and the loop
    // bound of 13 is their number.
    const auto r = firstRow(db(), "SELECT TCode, Address, Phone, Father, GFather, Mother, License, Remarks, Sex, DOB, "
                                  "FaDate, FaLevel, Subject FROM TeacherInfo WHERE TID = 1");
    ASSERT_TRUE(r);
    QStringList stored;
    for (int i = 0; i < 13; ++i)
        stored << r->value(i).toString();
    // "..." and "00000" are stored as typed, so the answers the messages offer are ordinary
    // values. The code keeps its leading zeros, and "7,3" keeps the order in which the subjects
    // were assigned.
    EXPECT_EQ(stored, (QStringList{"00123", "Banepa", "...", "Hari", "Shyam", "Gita", "00000", "M.Ed.", SexFemale,
                                   EmptyDate, "2065\u00F704\u00F701", "2", "7,3"}));
    EXPECT_TRUE(audit().isEmpty());
    // Afterwards Edit stays disabled until a person is chosen again.
    EXPECT_EQ(box<QPushButton>(w, "CmdEdit")->text(), "&Edit");
    EXPECT_FALSE(box<QPushButton>(w, "CmdEdit")->isEnabled());
    EXPECT_FALSE(box<QPushButton>(w, "CmdUpdate")->isEnabled());
    EXPECT_TRUE(box(w, "TxtTCode")->isReadOnly());
    w.personChosen(0);
    EXPECT_TRUE(box<QPushButton>(w, "CmdEdit")->isEnabled());
    // Choosing the person again turns the stored "7,3" back into list texts, still in stored
    // order.
    EXPECT_EQ(w.form().selectedSubjects, (QStringList{"007 English", "003 Nepali"}));
}

TEST_P(PersonalTest, APhotoIsStoredByteForByteAndThePlaceholderNever)
{
    const QByteArray jpeg = pictureFile("me.jpg", Qt::red, "JPG");
    // Opening for writing creates the file, and the temporary object closes it at the end of the
    // statement. What remains is an empty file that cannot be decoded as a picture.
    QFile(QDir(home()).filePath("not.gif")).open(QIODevice::WriteOnly);
    QString picked;
    PersonalInfoWindow w;
    // The lambda reads picked by reference, so assigning picked before a double click decides what
    // that click receives. No file dialog opens.
    w.setPhotoPicker([&] { return picked; });

    // Without a photo the placeholder shows; saving stores none.
    w.personChosen(1);
    w.editClicked();
    fillValid(w);
    w.updateClicked();
    EXPECT_TRUE(storedPhoto(Sita).isEmpty());
    // An empty byte array could come from NULL or from an empty value; this check makes sure the
    // column is really NULL.
    EXPECT_TRUE(staffValue(Sita, "Photo").isNull());

    // Outside editing a double click does nothing; a chosen file is stored as it is.
    w.personChosen(0);
    // A good picture is offered on purpose, so that the empty photo below can only be due to
    // editing being off.
    picked = QDir(home()).filePath("me.jpg");
    w.photoDoubleClicked();
    EXPECT_TRUE(w.logic().photoBytes().isEmpty());
    w.editClicked();
    picked = QDir(home()).filePath("not.gif"); // no picture: ignored without a message
    w.photoDoubleClicked();
    EXPECT_TRUE(w.logic().photoBytes().isEmpty());
    picked = QString(); // cancelled
    w.photoDoubleClicked();
    picked = QDir(home()).filePath("me.jpg");
    w.photoDoubleClicked();
    fillValid(w);
    w.updateClicked();
    EXPECT_TRUE(shown().isEmpty());
    // Compares encoded bytes, not pixels. Decoding a JPEG and encoding it again would normally
    // give other bytes, so the file must pass through untouched.
    EXPECT_EQ(storedPhoto(Ram), jpeg);

    // Read back: shown, and saved again unchanged.
    w.personChosen(1);
    w.personChosen(0);
    EXPECT_EQ(w.logic().photoBytes(), jpeg);
    EXPECT_EQ(box<QLabel>(w, "Image1")->pixmap().toImage().size(), QSize(40, 50));
    w.editClicked();
    // No picture is picked during this edit, and the boxes hold what the first save stored. The
    // update must therefore write back the photo it read.
    w.updateClicked();
    EXPECT_EQ(storedPhoto(Ram), jpeg);
    EXPECT_TRUE(storedPhoto(Sita).isEmpty());
}

TEST_P(PersonalTest, TheDataSheetAndItsBlankForm)
{
    exec(db(), "INSERT INTO Subjects (SN, SName) VALUES (3, 'Nepali'), (7, 'English')");
    // FaLevel gets a post other than the current one, so that F13 (Post One) and F18 (Post Two)
    // cannot be mixed up unnoticed.
    exec(db(), "UPDATE TeacherInfo SET DOB = ?, Sex = ?, Father = 'Hari', Subject = '7,3', Salary = 20000, "
               "Grade = 2500.5, PF = 2000, Retire = 1, FaLevel = 2, License = 'L-9' WHERE TID = 1",
         QVariantList{"2040\u00F712\u00F730", SexMale});
    // Office 9 has no entry and the subject list is empty, which prepares the fillers checked on
    // the second sheet.
    exec(db(), "UPDATE TeacherInfo SET SID = 9, Subject = '' WHERE TID = 2");
    const QByteArray png = pictureFile("p.png", Qt::blue, "PNG");
    writePicture(db(), fld::TeacherInfo::Photo, fld::TeacherInfo::TID, 1, png);

    PersonalInfoLogic logic;
    const auto sheet = logic.dataSheet(Ram);
    // Must be an ASSERT: the next line takes a reference into the sheet and would have nothing to
    // refer to.
    ASSERT_TRUE(sheet);
    const report::RecordSet &rs = sheet->records;
    ASSERT_EQ(rs.fieldCount(), 30);
    // Fields are named F1 to F30, so the number given here is the field's own number and not a
    // zero-based index.
    const auto f = [&](int n) { return rs.value(0, QStringLiteral("F%1").arg(n)).toString(); };
    EXPECT_EQ(f(1), "0001 Ram Bahadur");
    EXPECT_EQ(f(2), "===");
    EXPECT_EQ(f(4), "2040\u00F712\u00F730");
    EXPECT_EQ(f(5), SexMale);
    EXPECT_EQ(f(6), "41 jif{"); // 2081 - 2040, whatever the month and day
    EXPECT_EQ(f(7), "Hari");
    EXPECT_EQ(f(11), AlphaSchool);
    EXPECT_EQ(f(12), "2070\u00F701\u00F715");
    EXPECT_EQ(f(13), "Post One");
    EXPECT_EQ(f(14), StatusPermanent);
    EXPECT_EQ(f(15), "L-9");
    // Stored as "7,3", yet Nepali (3) comes before English (7): the sheet does not follow the
    // order of assignment.
    EXPECT_EQ(f(16), "Nepali, English");
    EXPECT_EQ(f(18), "Post Two");
    EXPECT_EQ(f(19), "===");
    EXPECT_EQ(f(20), "20000.00");
    // Amounts are written with two decimals, so 2500.5 reads "2500.50".
    EXPECT_EQ(f(21), "2500.50");
    EXPECT_EQ(f(22), "2000.00");
    EXPECT_EQ(f(23), "0.00");
    EXPECT_EQ(f(28), "%");
    EXPECT_EQ(f(29), "%}g");
    EXPECT_EQ(f(30), "===");
    EXPECT_EQ(sheet->photo.size(), QSize(40, 50));

    const auto other = logic.dataSheet(Sita);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->records.value(0, "F6").toString(), "==="); // no birth date, no age
    EXPECT_EQ(other->records.value(0, "F11").toString(), "%}g");
    EXPECT_EQ(other->records.value(0, "F16").toString(), "===");
    EXPECT_EQ(other->records.value(0, "F18").toString(), "%}g");
    exec(db(), "UPDATE TeacherInfo SET Subject = '0' WHERE TID = 2");
    // An empty Subject prints "===" but "0" prints nothing: "0" is a list known to hold no
    // subjects.
    EXPECT_EQ(logic.dataSheet(Sita)->records.value(0, "F16").toString(), "");
    // An unknown key gives no sheet and a message, so callers have to test the result before using
    // it.
    EXPECT_FALSE(logic.dataSheet(99).has_value());
    EXPECT_EQ(shown(), QStringList{"I:Record not found."});

    // Printed: the fields, headings and photo; the blank form prints no photo.
    PersonalInfoWindow w;
    w.personChosen(0);
    const std::unique_ptr<ReportJob> job = w.makeDataSheet();
    ASSERT_TRUE(job);
    const QStringList pages = pdfPages(*job);
    ASSERT_EQ(pages.size(), 1);
    for (const QString &s : {QString("JolQmut lzIfs ljj/)F"), QString("1 JolQmut ljj/)fM"), QString("4 cGo ljj/)fM"),
                             QString("lzIfssf] gfdM 0001 Ram Bahadur"), QString("pd]/M 41 jif{"),
                             QString("d'Vo ljifox?M Nepali, English"), QString("District Education Office")})
        EXPECT_TRUE(pages.first().contains(s)) << s.toStdString() << "\n" << pages.first().toStdString();
    const QString pdf = QDir(home()).filePath("report.pdf");
    // pdfimages -list prints two heading lines and then one line per image, so a single photo
    // gives 3 - 2 = 1. This must run before the blank form is printed, because that output takes
    // the same file name.
    EXPECT_EQ(runTool("pdfimages", {"-list", pdf}).count("\n") - 2, 1);
    const std::unique_ptr<ReportJob> blank = PersonalInfoWindow::makeBlankForm();
    const QStringList blankPages = pdfPages(*blank);
    ASSERT_EQ(blankPages.size(), 1);
    EXPECT_TRUE(blankPages.first().contains("lzIfssf] gfdM"));
    // Ram Bahadur is still chosen in the window, so this shows that the blank form takes nothing
    // from it.
    EXPECT_FALSE(blankPages.first().contains("Ram Bahadur"));
    EXPECT_EQ(runTool("pdfimages", {"-list", pdf}).count("\n") - 2, 0);
}

// Adds nothing to the fixture; it only gives the appointment tests a suite of their own.
class AppointmentTest : public EventTest {};

TEST_P(AppointmentTest, PermanentStaffOfTheOfficeOneAtATime)
{
    addStaff(12345, "Ramesh", 1, 7, StatusPermanent, 0); // post 7 is not in TLevel
    // Rita belongs to the same office but is temporary, so the later search for "Rit" must find
    // nobody.
    addStaff(3, "Rita", 1, 1, StatusTemporary, 0);
    exec(db(), "UPDATE TeacherInfo SET Retire = 1, TCode = '555', Quali = 'B.Ed.' WHERE TID = 1");
    exec(db(), "UPDATE TeacherInfo SET FaDate = NULL WHERE TID = 12345");
    AppointmentWindow w;
    auto *list = w.findChild<QListWidget *>("List1");
    // By account number; 0 and an unknown number list nobody.
    w.findChild<QLineEdit *>("TxtSearch")->setText("1001");
    w.accountEntered();
    EXPECT_EQ(w.logic().office(), 1);
    ASSERT_EQ(list->count(), 2); // permanent ones only, the retired one too
    EXPECT_EQ(list->item(0)->text(), "0001 Ram Bahadur");
    EXPECT_EQ(list->item(1)->text(), "12345 Ramesh");
    // Nobody was chosen by hand: filling the list already shows its first person.
    EXPECT_EQ(w.form(), (AppointmentForm{"2065\u00F704\u00F701", "Post One", "555", "B.Ed."}));
    w.findChild<QLineEdit *>("TxtTeacher")->setText("Rit");
    w.loadStaff();
    EXPECT_EQ(list->count(), 0);
    w.findChild<QLineEdit *>("TxtSearch")->setText("777");
    w.accountEntered();
    EXPECT_EQ(w.logic().office(), 0);
    EXPECT_EQ(list->count(), 0);
    // By name.
    w.findChild<QLineEdit *>("TxtSchoolS")->setText(AlphaSchool);
    w.officeNameLeft();
    w.findChild<QLineEdit *>("TxtTeacher")->setText("Ram");
    w.loadStaff();
    // "Ram" is the start of both "Ram Bahadur" and "Ramesh", so both rows are back and row 1 can
    // be chosen.
    ASSERT_EQ(list->count(), 2);

    // The five-digit key is read whole; a post missing from TLevel shows no post,
    // and nothing of the person shown before stays in the boxes.
    w.personChosen(1);
    EXPECT_EQ(w.logic().chosen(), 12345);
    // A NULL date shows as EmptyDate, and missing texts get their fillers, "0" for the code and
    // "===" for the qualification.
    EXPECT_EQ(w.form(), (AppointmentForm{EmptyDate, "", "0", "==="}));
    w.findChild<QLineEdit *>("TxtTcode")->setText("00123");
    w.findChild<QLineEdit *>("TxtQuali")->setText("");
    w.findChild<QLineEdit *>("TxtApDate")->setText("2066\u00F701\u00F702");
    auto *save = w.findChild<QPushButton *>("CmdUpdate");
    EXPECT_TRUE(save->isEnabled());
    w.saveClicked();
    // Save switches itself off after writing and comes back only with the next person chosen.
    EXPECT_FALSE(save->isEnabled());
    EXPECT_EQ(staffValue(12345, "TCode").toString(), "00123");
    EXPECT_EQ(staffValue(12345, "Quali").toString(), "===");
    EXPECT_EQ(staffValue(12345, "FaDate").toString(), "2066\u00F701\u00F702");
    // The other person's row must be untouched: the save is bound to the chosen key.
    EXPECT_EQ(staffValue(1, "TCode").toString(), "555");
    EXPECT_TRUE(audit().isEmpty());
    w.personChosen(0);
    EXPECT_TRUE(save->isEnabled());
    w.findChild<QLineEdit *>("TxtTcode")->setText("");
    w.saveClicked();
    // An emptied code is stored as "0" here, whereas the personal details window refuses a blank
    // one.
    EXPECT_EQ(staffValue(1, "TCode").toString(), "0");
    EXPECT_EQ(staffValue(1, "Quali").toString(), "B.Ed.");
}

// A person whose record cannot be read is never saved with the boxes of the
// person shown before.
TEST_P(AppointmentTest, APersonNotReadIsNotSaved)
{
    addStaff(77, "Ramesh", 1, 1, StatusPermanent, 0);
    // Values unlike Ram Bahadur's, so that saving his boxes into this row would show.
    exec(db(), "UPDATE TeacherInfo SET FaDate = '2070\u00F701\u00F701', TCode = '9' WHERE TID = 77");
    AppointmentWindow w;
    w.findChild<QLineEdit *>("TxtSearch")->setText("1001");
    w.accountEntered(); // Ram Bahadur shown
    ASSERT_EQ(w.findChild<QListWidget *>("List1")->count(), 2);
    // With the table gone, reading the person fails as a database error, which is a different case
    // from a post that is merely missing.
    exec(db(), "ALTER TABLE TLevel RENAME TO TLevelAway");
    w.personChosen(1);
    ASSERT_EQ(shown().size(), 1);
    // Only the prefix is checked, since the rest of the text is the error's own wording.
    EXPECT_TRUE(shown().first().startsWith("E:")) << shown().first().toStdString();
    w.saveClicked();
    // Second entry, as nothing was cleared in between. value() gives an empty string if there is
    // no second message, so the check fails plainly instead of reading past the end.
    EXPECT_EQ(shown().value(1), "C:" + NotReadWholeMsg);
    EXPECT_EQ(staffValue(77, "FaDate").toString(), "2070\u00F701\u00F701");
    EXPECT_EQ(staffValue(77, "TCode").toString(), "9");
    // Restores the table name before the fixture is torn down.
    exec(db(), "ALTER TABLE TLevelAway RENAME TO TLevel");
}

// TEST_P bodies run only for suites that are instantiated, so a new suite in this file needs a
// line of its own here.
HV_DB_TEST_SUITE(PersonalTest);
HV_DB_TEST_SUITE(AppointmentTest);

} // namespace
