/*
 * Loads one staff member from TeacherInfo into a form, guards the switch into editing, writes the
 * changed form and photo back, and builds the record of the printed data sheet. choose comes
 * first: it sets the id, photo and flags that toggleEdit, choosePhoto, update and controls then
 * read. The form's texts live with the caller and pass in and out by reference. Subjects travel as
 * a comma-separated key list, turned into items for display and back after an assignment or
 * removal. dataSheet reads the database anew and uses none of that state.
 */
#include "staff/personalinfo.h"

#include "staff/events.h"

#include "calendar/money.h"
#include "frame/connections.h"
#include "frame/context.h"
#include "frame/kit/prompts.h"
#include "frame/lookups.h"
#include "frame/pictures.h"
#include "frame/rights.h"
#include "frame/sql.h"
#include "schema/table.h"
#include "organisation/office/search.h"
#include "payrules/payrules.h"

#include <QSqlRecord>

namespace hv::staff {

namespace {

// Must equal the number of values dataSheet collects. They are appended without names, so their
// order alone ties them to F1, F2 and so on.
constexpr int SheetFields = 30;

QStringList sheetFieldNames()
{
    QStringList names;
    for (int i = 1; i <= SheetFields; ++i)
        names << QStringLiteral("F%1").arg(i);
    return names;
}

// The subjects of the keys, by SN: one statement with the keys bound.
QList<QSqlRecord> subjectsOf(const QList<int> &keys)
{
    // One mark and one bound value per key: keys 3 and 7 give IN (?, ?). An empty list would give
    // IN (), so both callers return before this when no key is left.
    QStringList marks;
    QVariantList params;
    for (int k : keys) {
        marks << QStringLiteral("?");
        params << k;
    }
    return rows(mainDb(),
                QStringLiteral("SELECT SN, SName FROM Subjects WHERE SN IN (%1) ORDER BY SN")
                    .arg(marks.join(QStringLiteral(", "))),
                params);
}

QString orPlaceholder(const QVariant &v)
{
    return textOr(v, Placeholder);
}

} // namespace

QString staffItem(int tid, const QString &name)
{
    // The name goes in by a separate, last arg call, so a name containing %1 is not taken for a
    // place marker. TID 7 becomes 0007, while 12345 keeps its five digits.
    return QStringLiteral("%1 %2").arg(tid, 4, 10, QLatin1Char('0')).arg(name);
}

QString subjectKeyList(const QStringList &subjectItems)
{
    // Repeats are not removed here; assignSubject keeps them out beforehand. The order of the
    // items is kept.
    QStringList keys;
    for (const QString &item : subjectItems)
        keys << QString::number(payrules::leadingKey(item));
    return keys.isEmpty() ? ZeroText : keys.join(QLatin1Char(','));
}

QList<int> subjectKeys(const QString &keyList)
{
    QList<int> out;
    for (const QString &part : keyList.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        // A part counts only if it is a whole number other than 0 and not yet in the list: "3,
        // 7,x,3,0" gives 3 and 7.
        const int key = part.trimmed().toInt(&ok);
        if (ok && key != 0 && !out.contains(key))
            out << key;
    }
    return out;
}

QStringList PersonalInfoLogic::staffItems(const QString &prefix) const
{
    QStringList out;
    const QString sql = QStringLiteral("SELECT TID, Name FROM TeacherInfo WHERE %1 ORDER BY TID")
                            .arg(office::prefixCondition(QStringLiteral("Name")));
    for (const QSqlRecord &r : rows(mainDb(), sql, QVariantList{office::prefixPattern(prefix)}))
        out << staffItem(intOr(r.value(0)), textOr(r.value(1)));
    return out;
}

QStringList PersonalInfoLogic::levelItems() const
{
    QStringList out;
    for (const QSqlRecord &r : rows(mainDb(), QStringLiteral("SELECT SN, Name FROM TLevel ORDER BY SN")))
        out << payrules::keyedItem(intOr(r.value(0)), textOr(r.value(1)));
    return out;
}

QStringList PersonalInfoLogic::subjectItems() const
{
    QStringList out;
    for (const QSqlRecord &r : rows(mainDb(), QStringLiteral("SELECT SN, SName FROM Subjects ORDER BY SN")))
        out << payrules::keyedItem(intOr(r.value(0)), textOr(r.value(1)));
    return out;
}

QStringList PersonalInfoLogic::subjectItemsOf(const QString &keyList) const
{
    const QList<int> keys = subjectKeys(keyList);
    if (keys.isEmpty())
        return {};
    // The query answers in SN order, but the items have to follow the key list, so the names are
    // looked up through a map. With keys 7,3,9 and no subject 9, the result is the items of 7 and
    // 3.
    QMap<int, QString> names;
    for (const QSqlRecord &r : subjectsOf(keys))
        names.insert(intOr(r.value(0)), textOr(r.value(1)));
    QStringList out;
    for (int k : keys)
        if (names.contains(k))
            out << payrules::keyedItem(k, names.value(k));
    return out;
}

QString PersonalInfoLogic::subjectNames(const QString &keyList) const
{
    if (keyList.isEmpty())
        return Placeholder;
    const QList<int> keys = subjectKeys(keyList);
    if (keys.isEmpty())
        return {};
    QStringList names;
    for (const QSqlRecord &r : subjectsOf(keys))
        names << textOr(r.value(1));
    return names.join(QStringLiteral(", "));
}

bool PersonalInfoLogic::choose(int tid, PersonalForm &form)
{
    // The flags are reset before the query, so choosing anyone, even the same person again, ends
    // editing and lifts the block that a finished update puts on Edit.
    tid_ = tid;
    editing_ = false;
    updated_ = false;
    const auto r = firstRow(mainDb(),
                            QStringLiteral("SELECT t.TCode, t.Address, t.Phone, t.Father, t.GFather, t.Mother, t.Sex, "
                                           "t.Remarks, t.DOB, t.FaDate, t.FaLevel, l.Name, t.License, t.Subject, "
                                           "t.Photo FROM TeacherInfo t LEFT JOIN TLevel l ON l.SN = t.FaLevel "
                                           "WHERE t.TID = ?"),
                            tid);
    found_ = r.has_value();
    if (!r) {
        // The former person's photo must go, or shownPhoto would still show it. The form is left
        // as it came in.
        photo_.clear();
        return false;
    }
    form.tCode = textOr(r->value(0), CodeNone);
    form.address = orPlaceholder(r->value(1));
    form.phone = orPlaceholder(r->value(2));
    form.father = orPlaceholder(r->value(3));
    form.gFather = orPlaceholder(r->value(4));
    form.mother = orPlaceholder(r->value(5));
    form.sex = orPlaceholder(r->value(6));
    form.remarks = orPlaceholder(r->value(7));
    form.dob = textOr(r->value(8), EmptyDate);
    form.faDate = textOr(r->value(9), EmptyDate);
    const int faLevel = intOr(r->value(10));
    // The left join keeps a person whose FaLevel matches no TLevel row; the level then shows as
    // one blank instead of an item.
    form.level = r->value(11).isNull() ? QStringLiteral(" ") : payrules::keyedItem(faLevel, textOr(r->value(11)));
    form.license = textOr(r->value(12), LicenseNone);
    // Missing or placeholder text becomes ZeroText, because update writes form.subjects back to
    // the record as its key list.
    QString keys = textOr(r->value(13), ZeroText);
    if (keys == Placeholder)
        keys = ZeroText;
    form.subjects = keys;
    form.selectedSubjects = subjectItemsOf(keys);
    photo_ = r->value(14).isNull() ? QByteArray() : r->value(14).toByteArray();
    return true;
}

void PersonalInfoLogic::toggleEdit()
{
    // The right is checked on both ways through the switch, Cancel included. Without a found row,
    // or after an update until the next choose, nothing happens and no message appears.
    if (!hasRight(Right::ZeEdit, ctx().currentUID)) {
        showCritical(NoEditAuthority);
        return;
    }
    if (!found_ || updated_)
        return;
    editing_ = !editing_;
}

void PersonalInfoLogic::assignSubject(PersonalForm &form, const QString &item) const
{
    // Repeats are found by comparing whole item texts, which works because subjectItems and
    // subjectItemsOf both build them with keyedItem from SN and SName.
    if (!editing_ || item.isEmpty() || form.selectedSubjects.contains(item))
        return;
    form.selectedSubjects << item;
    form.subjects = subjectKeyList(form.selectedSubjects);
}

void PersonalInfoLogic::removeSubject(PersonalForm &form, int index) const
{
    if (!editing_ || index < 0 || index >= form.selectedSubjects.size())
        return;
    form.selectedSubjects.removeAt(index);
    form.subjects = subjectKeyList(form.selectedSubjects);
}

QImage PersonalInfoLogic::shownPhoto() const
{
    return staffPhotoOrPlaceholder(photo_);
}

bool PersonalInfoLogic::choosePhoto(const QByteArray &fileBytes)
{
    // The bytes are decoded only as a test; the file's own bytes are kept unchanged until update
    // writes them.
    if (!editing_ || pictureFromBytes(fileBytes).isNull())
        return false;
    photo_ = fileBytes;
    return true;
}

bool PersonalInfoLogic::update(PersonalForm &form)
{
    if (!editing_)
        return false;
    // The order of this table decides which single message appears when several boxes are blank:
    // the code comes before the address. Blanks alone count as empty, but the text itself is
    // stored untrimmed.
    const struct {
        const QString &text;
        const QString &message;
    } required[] = {{form.tCode, MsgEnterCode},         {form.address, MsgEnterAddress},
                    {form.phone, MsgEnterPhone},        {form.father, MsgEnterFather},
                    {form.gFather, MsgEnterGrandFather}, {form.mother, MsgEnterMother},
                    {form.license, MsgEnterLicense},    {form.remarks, MsgEnterRemarks}};
    for (const auto &r : required) {
        if (r.text.trimmed().isEmpty()) {
            showInfo(r.message);
            return false;
        }
    }
    if (!SexCodes.contains(form.sex)) {
        showInfo(MsgSelectSexFromList);
        return false;
    }
    // Converted in the form itself, so that the caller can show the dates just as they were
    // stored.
    form.dob = storedDate(form.dob);
    form.faDate = storedDate(form.faDate);
    const QSqlDatabase db = mainDb();
    const bool written = inTransaction(db, [&] {
        const int changed = execCount(
            db,
            QStringLiteral("UPDATE TeacherInfo SET TCode = ?, Address = ?, Phone = ?, Father = ?, Mother = ?, "
                           "GFather = ?, Sex = ?, License = ?, Remarks = ?, DOB = ?, FaDate = ?, FaLevel = ?, "
                           "Subject = ? WHERE TID = ?"),
            QVariantList{form.tCode, form.address, form.phone, form.father, form.mother, form.gFather, form.sex,
                         form.license, form.remarks, form.dob, form.faDate, payrules::leadingKey(form.level),
                         form.subjects, tid_});
        // Without a changed row the photo is skipped and the whole step counts as not written.
        // Texts and photo share one transaction so that neither is kept without the other.
        if (changed == 0)
            return false;
        writePicture(db, fld::TeacherInfo::Photo, fld::TeacherInfo::TID, tid_, photo_);
        return true;
    });
    if (!written) {
        showInfo(MsgRecordNotFound);
        return false;
    }
    // Editing ends only after a successful write; after a refusal it goes on, so the input can be
    // corrected and sent again.
    editing_ = false;
    updated_ = true;
    return true;
}

PersonalControls PersonalInfoLogic::controls() const
{
    PersonalControls c;
    c.editCaption = editing_ ? QStringLiteral("&Cancel") : QStringLiteral("&Edit");
    // During editing this stays true, because the same button then serves as Cancel.
    c.editEnabled = found_ && !updated_;
    c.updateEnabled = editing_;
    c.previewEnabled = found_;
    c.fieldsLocked = !editing_;
    return c;
}

std::optional<PersonalInfoLogic::DataSheet> PersonalInfoLogic::dataSheet(int tid) const
{
    const auto r = firstRow(
        mainDb(),
        QStringLiteral("SELECT t.TID, t.Name, t.Address, t.Phone, t.DOB, t.Sex, t.Father, t.GFather, t.Mother, "
                       "t.Remarks, s.Name, t.Adate, l.Name, t.Status, t.License, t.Subject, t.FaDate, fl.Name, "
                       "t.Salary, t.Grade, t.PF, t.Ins, t.A1, t.HMValue, t.PerGrade, t.Gtotal, t.Retire, t.Stop, "
                       "t.Photo, t.SID FROM TeacherInfo t "
                       "LEFT JOIN School s ON s.SID = t.SID "
                       "LEFT JOIN TLevel l ON l.SN = t.%1 "
                       "LEFT JOIN TLevel fl ON fl.SN = COALESCE(t.FaLevel, 0) WHERE t.TID = ?")
            .arg(qi(QStringLiteral("Level"))),
        tid);
    if (!r) {
        showInfo(MsgRecordNotFound);
        return std::nullopt;
    }
    const auto text = [&](int i) { return orPlaceholder(r->value(i)); };
    const auto money = [&](int i) { return FormatMoney(doubleOr(r->value(i))); };
    const auto mark = [&](int i) { return flag(r->value(i)) ? YesMark : NoneMarker; };

    QStringList f;
    f << (r->value(1).isNull() ? NoNameItem : staffItem(intOr(r->value(0)), textOr(r->value(1))));
    f << text(2) << text(3) << text(4) << text(5);
    // The age is the difference of the year numbers; a person without a birth date has none.
    const int birthYear = textOr(r->value(4)).left(4).toInt();
    // Only the first four characters of each date count: birth year 2045 and current year 2080
    // give 35, whatever the months. Missing or non-numeric text reads as 0 and gives the
    // placeholder.
    f << (birthYear == 0 ? Placeholder
                         : QString::number(ctx().todayBS.left(4).toInt() - birthYear) + YearsSuffix);
    f << text(6) << text(7) << text(8) << text(9);
    f << (r->value(10).isNull() ? NoneMarker : textOr(r->value(10)));
    f << text(11);
    f << (r->value(12).isNull() ? NoneMarker : textOr(r->value(12)));
    f << text(13) << text(14);
    f << subjectNames(textOr(r->value(15), ZeroText));
    f << text(16);
    f << (r->value(17).isNull() ? NoneMarker : textOr(r->value(17)));
    f << Placeholder;
    // Columns 18 to 25, Salary to Gtotal, fill F20 to F27, so a column added or moved in the
    // SELECT shifts what is printed there.
    for (int i = 18; i <= 25; ++i)
        f << money(i);
    f << mark(26) << mark(27) << Placeholder;

    DataSheet sheet{report::RecordSet(sheetFieldNames()), staffPhotoOrPlaceholder(r->value(28).toByteArray())};
    QVariantList values;
    for (const QString &v : f)
        values << v;
    sheet.records.append(values);
    return sheet;
}

report::RecordSet PersonalInfoLogic::blankSheet()
{
    report::RecordSet rs(sheetFieldNames());
    QVariantList values;
    for (int i = 0; i < SheetFields; ++i)
        values << QStringLiteral(" ");
    rs.append(values);
    return rs;
}

} // namespace hv::staff
