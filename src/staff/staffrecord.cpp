/*
 * Loads, checks, prices, writes and deletes the record of one staff member. loadValue fills the
 * form and also keeps the raw column values in held_; act() then turns the caption of the action
 * button into an insert, an update or a delete. An update goes through only while the row still
 * holds the kept values, which stops two users from overwriting each other. The button captions
 * are working state: they decide whether Add, Edit and the action button start, finish or cancel
 * something. Update and Delete further depend on whole_, which refuses them after a failed read.
 * The free functions supply the choice lists and the rules for single fields.
 */
#include "staff/staffrecord.h"

#include "calendar/bscalendar.h"
#include "calendar/money.h"
#include "frame/connections.h"
#include "frame/context.h"
#include "frame/fields.h"
#include "frame/kit/keyfilters.h"
#include "frame/kit/prompts.h"
#include "frame/lookups.h"
#include "frame/rights.h"
#include "frame/sql.h"
#include "frame/sqlparts.h"
#include "schema/table.h"
#include "organisation/register.h"
#include "payrules/payrules.h"

#include <QSet>
#include <utility>

namespace hv::staff {

namespace {

// At most eight allowance headings own a column A1 .. A8.
constexpr int MaxAllowances = 8;

QString levelColumn()
{
    return qi(QStringLiteral("Level"));
}

// One read of the posts serves the three post lists, which differ in the posts they take and in
// where their blank entry stands.
struct Post {
    int sn = 0;
    QString item;
    bool lower = false; // AutoC and Darbandi: a post whose scale is a provident-fund base
};

QList<Post> readPosts()
{
    QList<Post> posts;
    QSqlQuery q = exec(mainDb(), QStringLiteral("SELECT SN, Name, AutoC, Darbandi FROM TLevel ORDER BY SN"));
    while (q.next()) {
        const int sn = intOr(q.value(0));
        posts << Post{sn, payrules::keyedItem(sn, textOr(q.value(1))), flag(q.value(2)) && flag(q.value(3))};
    }
    return posts;
}

QStringList levelItems(const QList<Post> &posts)
{
    QStringList items;
    for (const Post &p : posts)
        items << p.item;
    // The empty entry at the end lets the box show no post.
    items << QString();
    return items;
}

QStringList lowLevelItems(const QList<Post> &posts)
{
    QStringList items;
    for (const Post &p : posts)
        if (p.lower)
            items << p.item;
    // loadValue falls back to this same single blank when the record has no lower post, so the two
    // texts must stay equal.
    items << QStringLiteral(" ");
    return items;
}

QStringList appointmentItems(const QList<Post> &posts)
{
    // Here the blank comes first, unlike in the two lists above.
    QStringList items{QStringLiteral(" ")};
    for (const Post &p : posts)
        items << p.item;
    return items;
}

// A date column as the boxes show it: Null is the empty date.
QString dateText(const QVariant &v)
{
    return textOr(v, EmptyDate);
}

// A text column as shown: Null shows its placeholder.
QString shown(const QVariant &v, const QString &placeholder)
{
    return v.isNull() ? placeholder : v.toString();
}

// Stricter than shown(): that one replaces only Null, while this one also replaces empty text and
// text of blanks. It is used on the way to the database.
QString blankTo(const QString &text, const QString &placeholder)
{
    return text.trimmed().isEmpty() ? placeholder : text;
}

QString untouchedToEmpty(const QString &date)
{
    return date == UntouchedDate ? EmptyDate : date;
}

int intText(const QString &text)
{
    // Text without a leading number gives 0, which the callers treat as no key.
    return int(Val(text));
}

// The columns an update writes from the form, as loadValue read them: the update
// goes through only while the row still holds them. UID and Checked, the marks
// of who saved and who checked, are left out.
const QStringList &heldColumns()
{
    // The order is shared: heldSelect, readHeld and the tail of loadValue's query produce values
    // in it, and save() pairs them with these names again. A column newly written by save()
    // belongs here too, or another user's change to it would go unnoticed.
    static const QStringList columns{
        QStringLiteral("SID"),      QStringLiteral("TCode"),   QStringLiteral("Name"),     QStringLiteral("Sex"),
        QStringLiteral("Level"),    QStringLiteral("DOB"),     QStringLiteral("Adate"),    QStringLiteral("EDate"),
        QStringLiteral("Rdate"),    QStringLiteral("Status"),  QStringLiteral("Stop"),     QStringLiteral("HM"),
        QStringLiteral("Grade"),    QStringLiteral("HMValue"), QStringLiteral("Tech"),     QStringLiteral("Retire"),
        QStringLiteral("Leave"),    QStringLiteral("PreLevel"), QStringLiteral("DNO"),     QStringLiteral("Cno"),
        QStringLiteral("License"),  QStringLiteral("Address"), QStringLiteral("Phone"),    QStringLiteral("Father"),
        QStringLiteral("FaDate"),   QStringLiteral("FaDate2"), QStringLiteral("FaDate3"),  QStringLiteral("FaLevel"),
        QStringLiteral("FaLevel2"), QStringLiteral("FaLevel3"), QStringLiteral("Subject"), QStringLiteral("Remarks"),
        QStringLiteral("Salary"),   QStringLiteral("PF"),      QStringLiteral("Ins"),      QStringLiteral("A1"),
        QStringLiteral("PerGrade"), QStringLiteral("IsLocal"), QStringLiteral("PAN"),      QStringLiteral("AcNo"),
        QStringLiteral("LFund"),    QStringLiteral("PFund"),   QStringLiteral("BID"),      QStringLiteral("MStatus"),
        QStringLiteral("InsAmt"),   QStringLiteral("KoshAmt"), QStringLiteral("PolicyNo"), QStringLiteral("Quali"),
        QStringLiteral("Gtotal")};
    return columns;
}

// "t.SID, t.TCode, ..." of the held columns.
QString heldSelect()
{
    QStringList out;
    for (const QString &c : heldColumns())
        out << QStringLiteral("t.") + qi(c);
    return out.join(QStringLiteral(", "));
}

// Gives the values in heldColumns() order, or nothing when the row is gone.
std::optional<QVariantList> readHeld(const QSqlDatabase &db, int tid)
{
    const auto r = firstRow(db, QStringLiteral("SELECT %1 FROM TeacherInfo t WHERE t.TID = ?").arg(heldSelect()), tid);
    if (!r)
        return std::nullopt;
    QVariantList values;
    for (int i = 0; i < r->count(); ++i)
        values << r->value(i);
    return values;
}

} // namespace

// Gives -1, no selection, for a key that is not in the list.
int RecordLists::districtIndexOf(int dno) const
{
    return int(districtKeys.indexOf(dno));
}

// With bank keys 4 and 9, key 9 is at position 1 and so has index 2 in the box; bankIdAt(2) leads
// back to "9".
int RecordLists::bankIndexOf(int bid) const
{
    const qsizetype at = bankKeys.indexOf(bid);
    return at < 0 ? -1 : int(at) + 1; // after the "%}g" item
}

// The none item stands after the last district and has no key, so its index gives 0, as does -1.
int RecordLists::districtKeyAt(int index) const
{
    return index >= 0 && index < districtKeys.size() ? districtKeys.at(index) : 0;
}

// Index 0 is the none item and gives empty text, which save() turns into bank key 0.
QString RecordLists::bankIdAt(int index) const
{
    return index >= 1 && index <= bankKeys.size() ? QString::number(bankKeys.at(index - 1)) : QString();
}

QStringList LoadLevel()
{
    return levelItems(readPosts());
}

QStringList LoadLowLevel()
{
    return lowLevelItems(readPosts());
}

QStringList LoadLevel1()
{
    return appointmentItems(readPosts());
}

void LoadDistrict(QStringList &names, QList<int> &keys)
{
    names.clear();
    keys.clear();
    const QString district = qi(QStringLiteral("District"));
    QSqlQuery q = exec(mainDb(), QStringLiteral("SELECT SN, %1 FROM District ORDER BY %1, SN").arg(district));
    while (q.next()) {
        keys << intOr(q.value(0));
        names << textOr(q.value(1));
    }
    // Added last, so that a name and its key share one index; names is one longer than keys.
    names << NoneItem;
}

void LoadBank(QStringList &names, QList<int> &keys)
{
    // Here the none item comes first, so names[i + 1] belongs to keys[i]. bankIndexOf and bankIdAt
    // make up for that shift.
    names = QStringList{NoneItem};
    keys.clear();
    QSqlQuery q = exec(mainDb(), QStringLiteral("SELECT BID, Name FROM Bank ORDER BY BID"));
    while (q.next()) {
        keys << intOr(q.value(0));
        names << textOr(q.value(1));
    }
}

QStringList LoadSubjects()
{
    QStringList items;
    QSqlQuery q = exec(mainDb(), QStringLiteral("SELECT SN, SName FROM Subjects ORDER BY SN"));
    while (q.next())
        items << payrules::keyedItem(intOr(q.value(0)), textOr(q.value(1)));
    return items;
}

RecordLists loadRecordLists()
{
    RecordLists l;
    const QList<Post> posts = readPosts();
    l.levels = levelItems(posts);
    l.lowLevels = lowLevelItems(posts);
    l.appointmentLevels = appointmentItems(posts);
    LoadDistrict(l.districts, l.districtKeys);
    l.subjects = LoadSubjects();
    LoadBank(l.banks, l.bankKeys);
    return l;
}

int itemKey(const QString &item)
{
    return payrules::leadingKey(item.trimmed());
}

// A key below 1 returns the fallback before any comparison, so an entry whose own key reads 0 is
// not taken by mistake. The fallback also covers a key whose entry has left the list.
QString itemWithKey(const QStringList &items, int key, const QString &fallback)
{
    if (key < 1)
        return fallback;
    for (const QString &item : items)
        if (itemKey(item) == key)
            return item;
    return fallback;
}

// True for a post with Darbandi set and AutoC not set, whereas Post::lower needs both. loadValue
// makes the same test on its joined columns, so a change here must be made there as well.
bool IsOther(int post)
{
    const auto r = firstRow(mainDb(), QStringLiteral("SELECT SN, Darbandi, AutoC FROM TLevel WHERE SN = ?"), post);
    return r && !r->value(0).isNull() && flag(r->value(1)) && !flag(r->value(2));
}

// When a post has several scale rows, the one with the lowest SN counts. A post without a row
// gives nothing, and computePay then fills in only the grade and the head-teacher amount.
std::optional<ScaleRow> scaleOf(int post)
{
    const auto r = firstRow(mainDb(),
                            QStringLiteral("SELECT Salary, Grade, Ins, A1 FROM SalarySheet WHERE LID = ? ORDER BY SN"),
                            post);
    if (!r)
        return std::nullopt;
    return ScaleRow{doubleOr(r->value(0)), doubleOr(r->value(1)), doubleOr(r->value(2)), doubleOr(r->value(3))};
}

// Provident fund and insurance are set for permanent staff only. With a scale salary of 30000 and
// a grade of 1000 the fund is 10 percent of 31000, 3100; with a lower post whose salary is 20000
// it is 10 percent of 21000, 2100. A lower post that has no scale row gives no fund at all, which
// is why an absent lower and a lower without a salary are kept apart.
PayColumns computePay(const std::optional<ScaleRow> &scale, const QString &status,
                      const std::optional<LowerPost> &lower, double grade, double hmValue)
{
    PayColumns pay;
    pay.grade = RoundPaisa(grade);
    pay.hmValue = RoundPaisa(hmValue);
    if (!scale)
        return pay;
    pay.salary = RoundPaisa(scale->salary);
    pay.a1 = RoundPaisa(scale->a1);
    pay.perGrade = RoundPaisa(scale->grade);
    if (status == StatusPermanent) {
        if (!lower)
            pay.pf = (Money::of(pay.salary) + Money::of(pay.grade)).percent(10).value();
        else if (lower->salary)
            pay.pf = (Money::of(*lower->salary) + Money::of(pay.grade)).percent(10).value();
        pay.ins = RoundPaisa(scale->ins);
    }
    return pay;
}

// The same 10 percent as in computePay, with the given post as the base; 0 when the post has no
// scale row.
double GetPrePF(int post, double grade)
{
    const std::optional<ScaleRow> scale = scaleOf(post);
    return scale ? (Money::of(scale->salary) + Money::of(grade)).percent(10).value() : 0;
}

// Classes not named here, ClassBasic among them, get "0.00".
QString headTeacherDefault(const QString &officeClass)
{
    if (officeClass == ClassPrimary)
        return QStringLiteral("200.00");
    if (officeClass == ClassLowerSecondary)
        return QStringLiteral("300.00");
    if (officeClass == ClassSecondary || officeClass == ClassHigherSecondary)
        return QStringLiteral("500.00");
    return QStringLiteral("0.00");
}

// Gives the later of the two dates, so pay cannot start before the appointment. The dates are
// compared as text, which orders them correctly only if they are written year first with fixed
// widths.
QString payFromDate(const QString &apDate, const QString &eDate)
{
    return eDate < apDate ? apDate : eDate;
}

// A retirement date already entered is kept, and without a birth date none is worked out.
QString retirementDate(const QString &dob, const QString &rDate)
{
    if (dob == EmptyDate || rDate != EmptyDate)
        return rDate;
    return AddBSDays(dob, RetirementAfterDays);
}

// Keeps the leading number alone: "12345 x" becomes "12345" and text without a number becomes "0".
// The 'f' format keeps long numbers from turning into exponent form.
QString panOnLeave(const QString &text)
{
    return QString::number(Val(text), 'f', 0);
}

QString accountOnLeave(const QString &text)
{
    return text.isEmpty() ? NoneTyped : text;
}

QString remarksOnLeave(const QString &text)
{
    return text.isEmpty() ? Placeholder : text;
}

// The items "003 ..." and "007 ..." give "3,7"; no selection gives "0".
QString subjectCodes(const QStringList &selected)
{
    QStringList codes;
    for (const QString &item : selected)
        codes << QString::number(itemKey(item));
    return codes.isEmpty() ? ZeroText : codes.join(u',');
}

// The way back from subjectCodes. Codes of 0 are skipped, since "0" stands for no subject. The
// result follows the order of the list, not of the codes, and codes without a listed subject drop
// out.
QStringList subjectsOfCodes(const QStringList &subjects, const QString &codes)
{
    QSet<int> wanted;
    for (const QString &code : codes.split(u',', Qt::SkipEmptyParts)) {
        const int key = intText(code);
        if (key > 0)
            wanted.insert(key);
    }
    QStringList out;
    for (const QString &item : subjects)
        if (wanted.contains(itemKey(item)))
            out << item;
    return out;
}

void applyDefaults(StaffForm &form)
{
    if (form.status.isEmpty())
        form.status = StatusPermanent;
    if (form.tCode.isEmpty())
        form.tCode = ZeroText;
    if (form.remarks.isEmpty())
        form.remarks = Placeholder;
}

// True once a salary profile with a total above 0 exists for the staff member; remove() then
// refuses to delete.
bool RecordFound(int tid)
{
    return hasRow(mainDb(), QStringLiteral("SELECT 1 FROM SalaryProfile WHERE TID = ? AND GTotal > 0 LIMIT 1"), tid);
}

bool RecordLogic::loadValue(int tid, StaffForm &form)
{
    // Until this read succeeds the form holds another record's boxes: Update and
    // Delete refuse them.
    return whole_.run([&] {
        // The values are read by position: 0 to 51 are the columns named here, and the held
        // columns follow from 52. A column added before them moves firstHeld and the indexes after
        // it. An office row is required, while a missing bank or post only leaves its columns
        // Null.
        const QString sql =
            QStringLiteral(
                "SELECT t.TID, t.Name, s.Name, t.SID, t.Status, t.Sex, t.Adate, t.Rdate, t.DOB, t.EDate, "
                "t.FaDate, t.FaDate2, t.FaDate3, t.%1, t.PreLevel, t.FaLevel, t.FaLevel2, t.FaLevel3, "
                "t.Grade, t.HMValue, t.InsAmt, t.KoshAmt, t.Stop, t.HM, t.Retire, t.Leave, t.Tech, t.IsLocal, "
                "t.TCode, t.License, t.Cno, t.Address, t.Phone, t.Father, t.Quali, t.Remarks, t.PAN, t.AcNo, "
                "t.LFund, t.PFund, t.PolicyNo, t.MStatus, t.Subject, t.BID, t.DNO, "
                "s.RemoteSchool, s.Checked, s.%2, ob.Name, l.SN, l.Darbandi, l.AutoC, %3 "
                "FROM TeacherInfo t INNER JOIN School s ON s.SID = t.SID "
                "LEFT JOIN Bank ob ON ob.BID = s.BID LEFT JOIN TLevel l ON l.SN = t.%1 WHERE t.TID = ?")
                .arg(levelColumn(), qi(QStringLiteral("Class")), heldSelect());
        const auto found = firstRow(mainDb(), sql, tid);
        // All of this is set before the early return, so a staff key that is not found leaves Edit
        // and Delete disabled and no values of the previous record in held_.
        shown_ = found.has_value();
        held_.reset();
        buttons.editEnabled = shown_;
        buttons.actionEnabled = shown_;
        if (!found)
            return false;
        const QSqlRecord &r = *found;
        const auto v = [&r](int i) { return r.value(i); };

        form.tid = QString::number(intOr(v(0)));
        form.name = textOr(v(1));
        form.school = textOr(v(2));
        form.sid = QString::number(intOr(v(3)));
        const QString status = textOr(v(4));
        // A code stored with stray blanks is still the code the list offers.
        form.status = StatusCodes.contains(status.trimmed()) ? status.trimmed() : status;
        form.sex = v(5).isNull() ? QStringLiteral(" ") : v(5).toString();
        form.apDate = dateText(v(6));
        form.rDate = dateText(v(7));
        form.dob = dateText(v(8));
        form.eDate = dateText(v(9));
        form.appDate1 = dateText(v(10));
        form.appDate2 = dateText(v(11));
        form.appDate3 = dateText(v(12));

        const int post = intOr(v(13));
        form.level = itemWithKey(lists.levels, post, QString());
        // Repeats IsOther on the joined row and so saves a query. A Null l.SN means that the post
        // no longer exists.
        const bool postIsOther = !v(49).isNull() && flag(v(50)) && !flag(v(51));
        // With the box closed form.lowLevel is not touched, and save() then writes 0 for it
        // whatever it contains.
        form.lowLevelEnabled = lowerPostOpen(postIsOther, form.status);
        if (form.lowLevelEnabled)
            form.lowLevel = itemWithKey(lists.lowLevels, intOr(v(14)), QStringLiteral(" "));
        form.aLevel1 = itemWithKey(lists.appointmentLevels, intOr(v(15)), QStringLiteral(" "));
        form.aLevel2 = itemWithKey(lists.appointmentLevels, intOr(v(16)), QStringLiteral(" "));
        form.aLevel3 = itemWithKey(lists.appointmentLevels, intOr(v(17)), QStringLiteral(" "));

        form.grade = FormatMoney(doubleOr(v(18)));
        form.hmValue = FormatMoney(doubleOr(v(19)));
        form.insurance = FormatMoney(doubleOr(v(20)));
        form.lKosh = FormatMoney(doubleOr(v(21)));

        form.block = flag(v(22));
        form.hm = flag(v(23));
        form.retire = flag(v(24));
        form.leave = flag(v(25));
        form.technical = flag(v(26));
        // The office decides whether the local mark is offered. Where it is not, the mark reads as
        // off even if it is stored, and a later save writes 0.
        form.localVisible = flag(v(45));
        form.local = form.localVisible && flag(v(27));

        form.tCode = shown(v(28), ZeroText);
        form.license = shown(v(29), ZeroText);
        form.citizen = shown(v(30), ZeroText);
        form.address = shown(v(31), Placeholder);
        form.phone = shown(v(32), Placeholder);
        form.father = shown(v(33), Placeholder);
        form.quali = shown(v(34), Placeholder);
        form.remarks = shown(v(35), Placeholder);
        form.pan = shown(v(36), Placeholder);
        form.bankNo = shown(v(37), Placeholder);
        form.lFund = shown(v(38), Placeholder);
        form.pFund = shown(v(39), Placeholder);
        form.policyNo = shown(v(40), Placeholder);
        form.mStatus = shown(v(41), Married);
        form.selSub = shown(v(42), ZeroText);
        form.selectedSubjects = subjectsOfCodes(lists.subjects, form.selSub);

        form.bankIndex = lists.bankIndexOf(intOr(v(43)));
        if (form.bankIndex < 0)
            form.bankIndex = 0; // "%}g"
        form.bid = lists.bankIdAt(form.bankIndex);
        form.districtIndex = lists.districtIndexOf(intOr(v(44)));
        // An unknown district falls back to the one with key 0, or to -1 when there is none.
        if (form.districtIndex < 0)
            form.districtIndex = lists.districtIndexOf(0);

        form.officeBank = textOr(v(48));
        form.officeClass = shown(v(47), NoneTyped);
        // The caption names what the next click will write, not the present state;
        // toggleOfficeChecked derives its value from it. The flag is the office's, not the staff
        // member's.
        form.checkedCaption = flag(v(46)) ? CapUnchecked : CapChecked;
        form.checkedEnabled = true;

        constexpr int firstHeld = 52;
        Held held{tid, {}};
        for (int i = firstHeld; i < r.count(); ++i)
            held.values << v(i);
        // Kept raw, as the database gave them, because the form's texts are already formatted or
        // replaced by placeholders. This comes after the form is filled, so a read that throws on
        // the way leaves held_ empty.
        held_ = std::move(held);

        buttons.actionCaption = CaptionDelete;
        return true;
    });
}

bool RecordLogic::add(StaffForm &form)
{
    // While adding, the same button reads Cancel, so a second press ends the entry.
    if (buttons.adding()) {
        cancel();
        return false;
    }
    if (isCommonUser()) {
        prompter().critical(CommonUserRefusal);
        return false;
    }
    const QSqlDatabase db = mainDb();
    // This number is provisional: save() draws one again inside its own transaction, and the
    // record may end up with another.
    const int next = inTransaction(db, [&] { return getNextID(db, fld::TeacherInfo::TID); });
    buttons.addCaption = CaptionCancel;
    buttons.editEnabled = false;
    buttons.actionCaption = CaptionSave;
    buttons.actionEnabled = true;
    buttons.listEnabled = false;
    buttons.fieldsLocked = false;
    form.tid = QString::number(next);
    form.name.clear();
    // save() refuses the untouched date, so the appointment must be entered for each new record.
    // Boxes not set here keep what they showed before.
    form.apDate = UntouchedDate;
    return true;
}

void RecordLogic::edit()
{
    // As with Add, a second press on the button cancels.
    if (buttons.editing()) {
        cancel();
        return;
    }
    buttons.addEnabled = false;
    buttons.editCaption = CaptionCancel;
    buttons.editEnabled = true;
    buttons.actionCaption = CaptionUpdate;
    buttons.actionEnabled = true;
    buttons.listEnabled = false;
    buttons.fieldsLocked = false;
    if (isCommonUser())
        commonLocked_ = true;
}

// Returns the buttons to rest. Edit and Delete stay disabled until a record is loaded, so a caller
// that still shows one must enable them again, as save() does after a conflict.
void RecordLogic::cancel()
{
    buttons.addCaption = CaptionAdd;
    buttons.addEnabled = true;
    buttons.editCaption = CaptionEdit;
    buttons.editEnabled = false;
    buttons.actionCaption = CaptionDelete;
    buttons.actionEnabled = false;
    buttons.listEnabled = true;
    buttons.fieldsLocked = true;
}

// The caption passed in chooses the action; one that matches none does nothing and leaves the
// result as created. Save is exempt from whole_.require() because a new record does not build on
// one that was read.
RecordLogic::SaveResult RecordLogic::act(StaffForm &form, const QString &caption)
{
    applyDefaults(form);
    if (caption == CaptionUpdate || caption == CaptionDelete)
        whole_.require();
    if (caption == CaptionSave || caption == CaptionUpdate)
        return save(form, caption == CaptionSave);
    SaveResult result;
    if (caption == CaptionDelete)
        result.saved = remove(form);
    return result;
}

// Runs the checks first and stops at the first one that fails, with a message and nothing written.
// Then it completes the form, computes the pay, and writes the row, the head-teacher change and
// the audit record in one transaction. The form and the buttons follow only after that.
RecordLogic::SaveResult RecordLogic::save(StaffForm &form, bool isNew)
{
    SaveResult result;
    // Returns a copy of result, so a refusal that names a field must set result.field before the
    // call.
    const auto refuse = [&](Refusal refusal, const QString &message) {
        prompter().critical(message);
        result.refusal = refusal;
        return result;
    };
    if (intText(form.tid) == 0)
        return refuse(Refusal::Teacher, MsgSelectTeacher);
    const int sid = intText(form.sid);
    if (sid == 0)
        return refuse(Refusal::School, MsgSelectSchool);
    if (form.name.trimmed().isEmpty())
        return refuse(Refusal::Name, MsgEnterName);
    if (form.apDate == UntouchedDate)
        return refuse(Refusal::Appointment, MsgEnterAppointment);
    const std::pair<QString, QString> amounts[] = {{GradeBoxName, form.grade},
                                                   {HeadAllowanceBoxName, form.hmValue},
                                                   {InsuranceBoxName, form.insurance},
                                                   {InvestmentBoxName, form.lKosh}};
    for (const auto &[box, text] : amounts)
        if (!isStorableAmount(text)) {
            result.field = box;
            return refuse(Refusal::Amount, amountRefusal(box));
        }

    // apDate is missing from this list because an untouched one was refused above. The step must
    // come before payFromDate, which would otherwise compare the untouched text as a date.
    for (QString *date : {&form.rDate, &form.dob, &form.eDate, &form.appDate1, &form.appDate2, &form.appDate3})
        *date = untouchedToEmpty(*date);
    form.eDate = payFromDate(form.apDate, form.eDate);

    // The pay from the post's scale row.
    const int post = itemKey(form.level);
    const int lowerPost = form.lowLevelEnabled ? itemKey(form.lowLevel) : 0;
    std::optional<LowerPost> lower;
    if (form.status == StatusPermanent && lowerPost != 0) {
        // Set even if the scale lookup finds nothing: a lower post without a salary means no
        // provident fund, while no lower post means the fund is taken from the post's own salary.
        lower.emplace();
        if (const std::optional<ScaleRow> lowerScale = scaleOf(lowerPost))
            lower->salary = lowerScale->salary;
    }
    const PayColumns pay = computePay(scaleOf(post), form.status, lower, payrules::amountBoxValue(form.grade),
                                      payrules::amountBoxValue(form.hmValue));

    // The replacements go into the form itself, so after the save the boxes show what was stored.
    form.citizen = blankTo(form.citizen, ZeroText);
    form.license = blankTo(form.license, ZeroText);
    form.address = blankTo(form.address, Placeholder);
    form.father = blankTo(form.father, Placeholder);
    form.quali = blankTo(form.quali, Placeholder);
    form.phone = blankTo(form.phone, ZeroText);
    form.pan = blankTo(form.pan, ZeroText);
    form.bankNo = blankTo(form.bankNo, Placeholder);
    form.lFund = blankTo(form.lFund, Placeholder);
    form.pFund = blankTo(form.pFund, Placeholder);
    form.mStatus = blankTo(form.mStatus, Married);
    form.policyNo = blankTo(form.policyNo, ZeroText);

    // Column and value, as both statements write them.
    QList<std::pair<QString, QVariant>> cols = {
        {QStringLiteral("SID"), sid},
        {QStringLiteral("TCode"), form.tCode},
        {QStringLiteral("Name"), form.name},
        {QStringLiteral("Sex"), form.sex},
        {QStringLiteral("Level"), post},
        {QStringLiteral("DOB"), form.dob},
        {QStringLiteral("Adate"), form.apDate},
        {QStringLiteral("EDate"), form.eDate},
        {QStringLiteral("Rdate"), form.rDate},
        {QStringLiteral("Status"), form.status},
        {QStringLiteral("Stop"), form.block ? 1 : 0},
        {QStringLiteral("HM"), form.hm ? 1 : 0},
        {QStringLiteral("Grade"), pay.grade},
        {QStringLiteral("HMValue"), pay.hmValue},
        {QStringLiteral("Tech"), form.technical ? 1 : 0},
        {QStringLiteral("Retire"), form.retire ? 1 : 0},
        {QStringLiteral("Leave"), form.leave ? 1 : 0},
        {QStringLiteral("UID"), ctx().currentUID},
        {QStringLiteral("Checked"), 1},
        {QStringLiteral("PreLevel"), lowerPost},
        {QStringLiteral("DNO"), lists.districtKeyAt(form.districtIndex)},
        {QStringLiteral("Cno"), form.citizen},
        {QStringLiteral("License"), form.license},
        {QStringLiteral("Address"), form.address},
        {QStringLiteral("Phone"), form.phone},
        {QStringLiteral("Father"), form.father},
        {QStringLiteral("FaDate"), form.appDate1},
        {QStringLiteral("FaDate2"), form.appDate2},
        {QStringLiteral("FaDate3"), form.appDate3},
        {QStringLiteral("FaLevel"), itemKey(form.aLevel1)},
        {QStringLiteral("FaLevel2"), itemKey(form.aLevel2)},
        {QStringLiteral("FaLevel3"), itemKey(form.aLevel3)},
        {QStringLiteral("Subject"), form.selSub},
        {QStringLiteral("Remarks"), form.remarks},
        {QStringLiteral("Salary"), pay.salary},
        {QStringLiteral("PF"), pay.pf},
        {QStringLiteral("Ins"), pay.ins},
        {QStringLiteral("A1"), pay.a1},
        {QStringLiteral("PerGrade"), pay.perGrade},
        {QStringLiteral("IsLocal"), form.local ? 1 : 0},
        {QStringLiteral("PAN"), form.pan},
        {QStringLiteral("AcNo"), form.bankNo},
        {QStringLiteral("LFund"), form.lFund},
        {QStringLiteral("PFund"), form.pFund},
        {QStringLiteral("BID"), intText(form.bid)},
        {QStringLiteral("MStatus"), form.mStatus},
        {QStringLiteral("InsAmt"), payrules::amountBoxValue(form.insurance)},
        {QStringLiteral("KoshAmt"), payrules::amountBoxValue(form.lKosh)},
        {QStringLiteral("PolicyNo"), form.policyNo},
        {QStringLiteral("Quali"), form.quali},
    };

    // Both engines alike: a text longer than its column is refused here, never by the driver.
    if (const QString column = schema::firstTooLong(QStringLiteral("TeacherInfo"), cols); !column.isEmpty()) {
        // Here the field is a column name, whereas a refused amount reports the name of its box.
        result.field = column;
        return refuse(Refusal::Length, textTooLong(column, schema::textWidth(QStringLiteral("TeacherInfo"), column)));
    }

    const QSqlDatabase db = mainDb();
    const QString action = isNew ? CaptionSave : CaptionUpdate;
    int tid = intText(form.tid);
    // What the form was loaded from; an update made without it checks nothing.
    const std::optional<Held> loaded = !isNew && held_ && held_->tid == tid ? held_ : std::nullopt;
    const bool written = inTransaction(db, [&] {
        // Gtotal: the monthly pay as salary assignment sums it, with the allowances
        // beyond A1 as they stand in the row (a new row has none).
        const int allowances = std::min(MaxAllowances, getAllowanceCount());
        Money others;
        if (isNew) {
            // Drawn inside the transaction that inserts the row, and used from here on in place of
            // the number shown in the form.
            tid = getNextID(db, fld::TeacherInfo::TID);
        } else if (allowances > 1) {
            // A1 comes from the scale and is added with the pay below, so the list starts at A2:
            // three headings read A2 and A3.
            QStringList extra;
            for (int n = 2; n <= allowances; ++n)
                extra << QStringLiteral("A%1").arg(n);
            if (const auto row = firstRow(db, QStringLiteral("SELECT %1 FROM TeacherInfo WHERE TID = ?")
                                                  .arg(extra.join(QStringLiteral(", "))),
                                          tid)) {
                for (int i = 0; i < row->count(); ++i)
                    others += Money::of(doubleOr(row->value(i)));
            }
        }
        // With A2 and A3 together 700, salary 30000, grade 1000, fund 3100, insurance 400,
        // head-teacher amount 500 and A1 800, Gtotal is 36500.
        Money sum = others;
        for (const double a : {pay.salary, pay.grade, pay.pf, pay.ins, pay.hmValue, pay.a1})
            sum += Money::of(a);
        const double gtotal = sum.value();
        cols << std::pair<QString, QVariant>{QStringLiteral("Gtotal"), gtotal};

        QStringList names;
        QVariantList values;
        for (const auto &[column, value] : std::as_const(cols)) {
            names << qi(column);
            values << value;
        }
        if (isNew) {
            // Poshak starts at 0 in a new row; an update does not name it and so leaves it as it
            // is.
            names << QStringLiteral("TID") << QStringLiteral("Poshak");
            values << tid << 0.0;
            QStringList marks;
            for (qsizetype i = 0; i < names.size(); ++i)
                marks << QStringLiteral("?");
            exec(db, QStringLiteral("INSERT INTO TeacherInfo (%1) VALUES (%2)")
                         .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                 values);
        } else {
            QStringList sets;
            for (const QString &n : std::as_const(names))
                sets << n + QStringLiteral(" = ?");
            // The values must follow the question marks: first the SET list, then the staff key,
            // then the held values. Without a loaded record the key alone selects the row.
            values << tid;
            const SqlPart held = loaded ? stillHolds(heldColumns(), loaded->values) : SqlPart{};
            if (!held.sql.isEmpty())
                values += held.params;
            const int changed = execCount(db, QStringLiteral("UPDATE TeacherInfo SET %1 WHERE TID = ?%2")
                                                  .arg(sets.join(QStringLiteral(", ")),
                                                       held.sql.isEmpty() ? QString() : QStringLiteral(" AND ") + held.sql),
                                          values);
            // Still there, but no longer as the form was loaded: another user saved it meanwhile.
            if (changed == 0 && loaded && hasRow(db, QStringLiteral("SELECT 1 FROM TeacherInfo WHERE TID = ?"), tid))
                return false;
            // When a record had been loaded, a count of 0 that reaches this line means that the
            // row is gone.
            requireChanged(changed, fld::TeacherInfo::TID, tid);
        }
        // One head per office.
        if (form.hm && pay.hmValue > 0)
            exec(db, QStringLiteral("UPDATE TeacherInfo SET HM = 0, HMValue = 0 WHERE SID = ? AND TID <> ?"), sid,
                 tid);
        // Part of the same transaction, so the audit entry and the change it describes are stored
        // together.
        addUserRecord(TeacherCaption, tid, action);
        return true;
    });
    if (!written) {
        prompter().critical(MsgChangedByOther);
        // Replaces the user's entries with what is stored now. cancel() then disables Edit and
        // Delete, so they are set again from shown_, which is false if the record has vanished
        // meanwhile.
        loadValue(tid, form);
        cancel();
        buttons.editEnabled = shown_;
        buttons.actionEnabled = shown_;
        result.refusal = Refusal::Changed;
        return result;
    }
    // The next update starts from what is stored now.
    if (const std::optional<QVariantList> stored = readHeld(db, tid))
        held_ = Held{tid, *stored};
    whole_.succeeded(); // the form is the record just written

    // The key and both amounts are shown as stored, since the key may have changed and the amounts
    // were rounded.
    form.tid = QString::number(tid);
    form.grade = FormatMoney(pay.grade);
    form.hmValue = FormatMoney(pay.hmValue);
    buttons.addCaption = CaptionAdd;
    buttons.addEnabled = true;
    buttons.editCaption = CaptionEdit;
    // After an update the record can be edited again at once; after an insert Edit stays off.
    // Delete is off in both cases.
    buttons.editEnabled = !isNew;
    buttons.actionCaption = CaptionDelete;
    buttons.actionEnabled = false;
    buttons.listEnabled = true;
    result.saved = true;
    result.tid = tid;
    return result;
}

// Rights, key and existing salary profiles are checked before the question is asked, so nobody
// confirms a deletion that would then be refused.
bool RecordLogic::remove(StaffForm &form)
{
    if (isCommonUser()) {
        prompter().critical(MsgCommonDelete);
        return false;
    }
    if (!hasRight(Right::ZeDelete, ctx().currentUID)) {
        prompter().critical(NoDeleteAuthority);
        return false;
    }
    const int tid = intText(form.tid);
    if (tid == 0) {
        prompter().critical(MsgSelectTeacher);
        return false;
    }
    if (RecordFound(tid)) {
        prompter().critical(MsgTransactionFound);
        return false;
    }
    if (!askYesNo(AskDelete, false))
        return false;
    const QSqlDatabase db = mainDb();
    const bool deleted = inTransaction(db, [&] {
        // A release saved meanwhile still keeps the person.
        if (RecordFound(tid))
            return false;
        // Reports a row that someone else deleted after the question was asked.
        requireChanged(execCount(db, QStringLiteral("DELETE FROM TeacherInfo WHERE TID = ?"), tid),
                       fld::TeacherInfo::TID, tid);
        return true;
    });
    if (!deleted) {
        prompter().critical(MsgTransactionFound);
        return false;
    }
    buttons.addCaption = CaptionAdd;
    buttons.addEnabled = true;
    buttons.actionCaption = CaptionDelete;
    buttons.actionEnabled = false;
    buttons.listEnabled = true;
    return true;
}

// Writes the value the caption names to the office row. The button then stays disabled until
// loadValue reads the flag again and sets a fresh caption.
void RecordLogic::toggleOfficeChecked(StaffForm &form)
{
    const int value = form.checkedCaption == CapChecked ? 1 : 0;
    exec(mainDb(), QStringLiteral("UPDATE School SET Checked = ? WHERE SID = ?"), value, intText(form.sid));
    form.checkedEnabled = false;
}

} // namespace hv::staff
