/*
 * Moves one office between the School table and an OfficeForm, with the rights checks and the
 * audit row. loadDetails fills the form and keeps the stored values in held_; save puts them into
 * the WHERE clause of its update, so a change made by someone else in between is not overwritten.
 * selected_ is the row last clicked, form.code the key in hand, and proposed_ marks that key as
 * not stored yet. A save therefore needs an earlier selectOffice or startAdding. Refusals are
 * shown and returned, while database and overflow errors are thrown.
 */
#include "organisation/office/school.h"

#include "organisation/office/texts.h"

#include "calendar/error.h"
#include "calendar/money.h"
#include "frame/connections.h"
#include "frame/context.h"
#include "frame/kit/entrymode.h"
#include "frame/kit/keyfilters.h"
#include "frame/kit/prompts.h"
#include "frame/lookups.h"
#include "frame/rights.h"
#include "frame/sql.h"
#include "frame/sqlparts.h"
#include "organisation/messages.h"
#include "organisation/register.h"
#include "schema/table.h"

#include <cmath>
#include <limits>

namespace hv::office {

namespace {

// Zero stands for no key: toInt gives 0 for an empty or non-numeric label as well as for "0", so a
// code emptied by cancelAdding reads as nothing in hand.
int labelKey(const QString &label)
{
    return label.trimmed().toInt();
}

QString numberText(const QVariant &v, const QString &fallback = QStringLiteral("0"))
{
    return v.isNull() ? fallback : QString::number(v.toLongLong());
}

// The columns an update writes, as the office was shown: the update goes through
// only while the row still holds them. UID, the mark of who saved, is left out.
const QStringList &heldColumns()
{
    // The order matters: loadDetails stores the values in this order through heldSelect, and
    // stillHolds gets names and values as two parallel lists. A column added to the update belongs
    // here too, or another user's change to it would go unnoticed.
    static const QStringList columns{
        QStringLiteral("RID"),      QStringLiteral("Level"),    QStringLiteral("Name"),   QStringLiteral("Address"),
        QStringLiteral("Head"),     QStringLiteral("Phone"),    QStringLiteral("VDC"),    QStringLiteral("SchoolCode"),
        QStringLiteral("RemoteSchool"), QStringLiteral("WardNo"), QStringLiteral("PD"),   QStringLiteral("PR"),
        QStringLiteral("SD"),       QStringLiteral("SR"),       QStringLiteral("PFNo"),   QStringLiteral("InsNo"),
        QStringLiteral("LaganiNo"), QStringLiteral("Email"),    QStringLiteral("Class"),  QStringLiteral("BID"),
        QStringLiteral("BCode"),    QStringLiteral("AcNo"),     QStringLiteral("BNum")};
    return columns;
}

// The prefix s. is needed because the joined tables have columns of the same names, such as Name,
// RID and BID.
QString heldSelect()
{
    QStringList out;
    for (const QString &c : heldColumns())
        out << QStringLiteral("s.") + qi(c);
    return out.join(QStringLiteral(", "));
}

} // namespace

double accountNumberValue(const QString &acNo)
{
    return Val(acNo);
}

int wholeNumber(const QString &text)
{
    const double v = RoundWhole(Val(text));
    // The range is tested on the double, before the cast, since converting an out-of-range double
    // to int is undefined. "2147483647" passes and "2147483648" throws; infinity and NaN fail
    // isfinite.
    if (!std::isfinite(v) || v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min())
        throw AppError(ErrOverflow, QStringLiteral("Overflow"));
    return int(v);
}

// The match is exact and case-sensitive, so a code with a trailing blank is refused.
bool isLevelCode(const QString &text)
{
    return LevelCodes.contains(text);
}

// Format 'f' with 0 decimals prints neither fraction nor exponent: "1.6" becomes "2".
QString wardOnLeave(const QString &text)
{
    return QString::number(Val(text), 'f', 0);
}

QString zeroIfEmpty(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("0") : text;
}

QString classOnLeave(const QString &text)
{
    return text.isEmpty() ? Placeholder : text;
}

// The local body, bank, level, school code and quota boxes are not reset, so they keep their text
// when no row is found. The key labels are "0" by then, so a save after that is refused.
void SchoolLogic::loadDetails(int sid, OfficeForm &form) const
{
    form.code = form.rid = form.bid = form.vid = QStringLiteral("0");
    form.source.clear();
    form.name.clear();
    form.address.clear();
    form.bankCode.clear();
    form.acNo.clear();
    form.head.clear();
    form.phone.clear();
    form.pfNo.clear();
    form.insNo.clear();
    form.laganiNo.clear();
    form.email.clear();
    form.klass.clear();
    form.wardNo = QStringLiteral("0");
    form.remote = false;

    // The names come with the row, so one office costs one statement.
    const auto r = firstRow(
        mainDb(),
        QStringLiteral("SELECT s.SID, s.VDC, s.RID, s.BID, s.%1, s.Name, s.Address, s.BCode, s.AcNo, s.Head, "
                       "s.Phone, s.SchoolCode, s.WardNo, s.PD, s.PR, s.SD, s.SR, s.PFNo, s.InsNo, s.LaganiNo, "
                       "s.Email, s.%2, s.RemoteSchool, v.Name, rc.Name, b.Name, %3 "
                       "FROM School s LEFT JOIN VDC v ON v.SN = s.VDC LEFT JOIN RCentre rc ON rc.RID = s.RID "
                       "LEFT JOIN Bank b ON b.BID = s.BID WHERE s.SID = ?")
            .arg(qi(QStringLiteral("Level")), qi(QStringLiteral("Class")), heldSelect()),
        sid);
    // Dropped before the early return, so a missing office leaves no old values for save to
    // compare with.
    held_.reset();
    if (!r || r->value(0).isNull())
        return;
    // The columns named in the SELECT take positions 0 to 25, and those of heldSelect follow from
    // 26. A column added before them moves this number.
    constexpr int firstHeld = 26;
    Held held{sid, {}};
    for (int i = firstHeld; i < r->count(); ++i)
        held.values << r->value(i);
    held_ = std::move(held);

    form.vid = numberText(r->value(1));
    form.rid = numberText(r->value(2));
    form.bid = numberText(r->value(3));
    form.code = numberText(r->value(0));
    // The left joins keep an office whose local body, local level or bank has no row; the name
    // then arrives as NULL.
    form.vdc = textOr(r->value(23));
    form.source = textOr(r->value(24));
    form.bank = textOr(r->value(25));
    form.level = textOr(r->value(4));
    form.name = textOr(r->value(5));
    form.address = textOr(r->value(6), Placeholder);
    form.bankCode = textOr(r->value(7), QStringLiteral("0"));
    form.acNo = textOr(r->value(8), QStringLiteral("0"));
    form.head = textOr(r->value(9), Placeholder);
    form.phone = textOr(r->value(10), Placeholder);
    form.schoolCode = textOr(r->value(11), QStringLiteral("0"));
    form.wardNo = numberText(r->value(12));
    form.pd = numberText(r->value(13));
    form.pr = numberText(r->value(14));
    form.sd = numberText(r->value(15));
    form.sr = numberText(r->value(16));
    form.pfNo = textOr(r->value(17), QStringLiteral("0"));
    form.insNo = textOr(r->value(18), QStringLiteral("0"));
    form.laganiNo = textOr(r->value(19), QStringLiteral("0"));
    form.email = textOr(r->value(20), QStringLiteral("0"));
    form.klass = textOr(r->value(21), Placeholder);
    form.remote = flag(r->value(22));
}

// Call setSelectedKey first. loadDetails sets the code to "0" at once and restores the key when
// the row is found, so an office that is gone leaves no key in hand.
void SchoolLogic::selectOffice(OfficeForm &form)
{
    proposed_ = false;
    form.code = QString::number(selected_);
    loadDetails(selected_, form);
}

bool SchoolLogic::bankFieldsLocked()
{
    return isCommonUser();
}

bool SchoolLogic::mayAdd() const
{
    // The role is tested before the right, so a common user is refused even when ZeAdd is granted.
    if (isCommonUser()) {
        showCritical(CommonUserRefusal);
        return false;
    }
    if (!hasRight(Right::ZeAdd, ctx().currentUID)) {
        showCritical(NoAddAuthority);
        return false;
    }
    return true;
}

bool SchoolLogic::mayEdit() const
{
    if (!hasRight(Right::ZeEdit, ctx().currentUID)) {
        showCritical(NoEditAuthority);
        return false;
    }
    return true;
}

// The local-level, bank and local-body keys stay set along with their boxes, so the next office
// can reuse them. held_ stays too; save ignores it when adding.
void SchoolLogic::startAdding(OfficeForm &form)
{
    form.name.clear();
    form.address.clear();
    form.bankCode.clear();
    form.acNo.clear();
    const int key = inTransaction(mainDb(), [] { return getNextID(fld::School::SID); });
    form.code = QString::number(key);
    proposed_ = true;
}

void SchoolLogic::cancelAdding(OfficeForm &form)
{
    form.code.clear();
    proposed_ = false;
}

// The checks run from top to bottom and the first that fails returns, naming the box to focus
// where there is one. A caption equal to CaptionSave means insert; any other means update of the
// key in form.code.
SchoolLogic::SaveResult SchoolLogic::save(OfficeForm &form, const QString &saveCaption)
{
    if (labelKey(form.rid) == 0) {
        showInfo(MsgSelectCentre);
        return {false, FormBox::Source};
    }
    if (labelKey(form.bid) == 0) {
        showInfo(MsgSelectBank);
        return {false, FormBox::Bank};
    }
    if (form.level.isEmpty()) {
        showInfo(MsgSelectLevel);
        return {false, FormBox::Level};
    }
    if (form.name.isEmpty()) {
        showInfo(MsgEnterName);
        return {false, FormBox::Name};
    }
    if (form.address.isEmpty()) {
        showInfo(MsgEnterAddress);
        return {false, FormBox::Address};
    }
    // The code is empty after cancelAdding or a finished save, so a second save without a new
    // choice stops here.
    if (labelKey(form.code) == 0) {
        showPlain(NoKeyInHand);
        return {};
    }
    // From here on the form itself is changed, and the placeholders stay in it even when a later
    // check refuses the save.
    form.pfNo = zeroIfEmpty(form.pfNo);
    form.insNo = zeroIfEmpty(form.insNo);
    form.laganiNo = zeroIfEmpty(form.laganiNo);
    if (form.email.isEmpty())
        form.email = NonePlaceholder;
    if (form.klass.isEmpty())
        form.klass = NonePlaceholder;
    // The level box can be typed into, so its text may lie outside the list; the empty case had
    // its own message above.
    if (!isLevelCode(form.level)) {
        showInfo(MsgProperLevel);
        return {false, FormBox::Level};
    }
    // Both engines alike: a text longer than its column is refused here by the
    // column's name, never by the driver.
    const QString tooLong = schema::firstTooLong(
        QStringLiteral("School"),
        {{QStringLiteral("Level"), form.level},       {QStringLiteral("Name"), form.name},
         {QStringLiteral("Address"), form.address},   {QStringLiteral("BCode"), form.bankCode},
         {QStringLiteral("AcNo"), form.acNo},         {QStringLiteral("Head"), form.head},
         {QStringLiteral("Phone"), form.phone},       {QStringLiteral("SchoolCode"), form.schoolCode},
         {QStringLiteral("PFNo"), form.pfNo},         {QStringLiteral("InsNo"), form.insNo},
         {QStringLiteral("LaganiNo"), form.laganiNo}, {QStringLiteral("Email"), form.email},
         {QStringLiteral("Class"), form.klass}});
    if (!tooLong.isEmpty()) {
        showCritical(textTooLong(tooLong, schema::textWidth(QStringLiteral("School"), tooLong)));
        SaveResult refused;
        refused.field = tooLong;
        return refused;
    }

    // The numbers are converted before the transaction opens, so an overflow is thrown with
    // nothing written.
    const int pd = wholeNumber(form.pd), pr = wholeNumber(form.pr);
    const int sd = wholeNumber(form.sd), sr = wholeNumber(form.sr);
    const int ward = wholeNumber(form.wardNo);
    const int vdc = labelKey(form.vid);
    const int rid = labelKey(form.rid), bid = labelKey(form.bid);
    const int remote = form.remote ? 1 : 0;
    // BNum is derived from the account text, so AcNo and BNum are written together or, under
    // keepBank, both left out.
    const double bnum = accountNumberValue(form.acNo);
    const bool adding = saveCaption == CaptionSave;
    // A data-correction user may correct an office but not its bank particulars.
    const bool keepBank = !adding && isCommonUser();

    const QSqlDatabase db = mainDb();
    const QString level = qi(QStringLiteral("Level")), klass = qi(QStringLiteral("Class"));
    int sid = 0;
    // What the office was shown with; an update made without it checks nothing.
    const std::optional<Held> loaded =
        !adding && held_ && held_->sid == labelKey(form.code) ? held_ : std::nullopt;
    const bool written = inTransaction(db, [&] {
        if (adding) {
            // Taken again now: an office added meanwhile moves this one to the next number.
            sid = getNextID(fld::School::SID);
            // The form takes the number really used: proposed as 41, the office may be stored as
            // 42.
            form.code = QString::number(sid);
            // Values are bound by position, so the list must follow the column names one for one,
            // 25 of each.
            exec(db,
                 QStringLiteral("INSERT INTO School (SID, RID, BID, %1, Name, Address, BCode, AcNo, Head, Phone, "
                                "BNum, VDC, SchoolCode, RemoteSchool, UID, WardNo, PD, PR, SD, SR, PFNo, InsNo, "
                                "LaganiNo, Email, %2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                "?, ?, ?, ?, ?, ?, ?, ?)")
                     .arg(level, klass),
                 QVariantList{sid, rid, bid, form.level, form.name, form.address, form.bankCode, form.acNo,
                              form.head, form.phone, bnum, vdc, form.schoolCode, remote, ctx().currentUID, ward, pd,
                              pr, sd, sr, form.pfNo, form.insNo, form.laganiNo, form.email, form.klass});
        } else {
            sid = labelKey(form.code);
            QString sets = QStringLiteral("RID = ?, %1 = ?, Name = ?, Address = ?, Head = ?, Phone = ?, VDC = ?, "
                                          "SchoolCode = ?, RemoteSchool = ?, UID = ?, WardNo = ?, PD = ?, PR = ?, "
                                          "SD = ?, SR = ?, PFNo = ?, InsNo = ?, LaganiNo = ?, Email = ?, %2 = ?")
                               .arg(level, klass);
            QVariantList params{rid,        form.level, form.name, form.address, form.head,
                                form.phone, vdc,        form.schoolCode, remote,   ctx().currentUID,
                                ward,       pd,         pr,        sd,           sr,
                                form.pfNo,  form.insNo, form.laganiNo, form.email, form.klass};
            // Parameters are appended in the order of the question marks: the SET columns, the
            // bank columns, the key, then the held values.
            if (!keepBank) {
                sets += QStringLiteral(", BID = ?, BCode = ?, AcNo = ?, BNum = ?");
                params << bid << form.bankCode << form.acNo << bnum;
            }
            params << sid;
            QString where = QStringLiteral("SID = ?");
            // The comparison covers the bank columns even when keepBank leaves them out of the
            // SET, so a bank change saved meanwhile also stops a common user's update.
            if (loaded) {
                const SqlPart held = stillHolds(heldColumns(), loaded->values);
                where += QStringLiteral(" AND ") + held.sql;
                params += held.params;
            }
            // No row updated means either that the held values no longer match or that the row is
            // gone; hasRow tells the two apart. Returning false skips the audit row below.
            if (execCount(db, QStringLiteral("UPDATE School SET %1 WHERE %2").arg(sets, where), params) == 0) {
                // Still there, but no longer as shown: another user saved it meanwhile.
                if (loaded && hasRow(db, QStringLiteral("SELECT 1 FROM School WHERE SID = ?"), sid))
                    return false;
                throw AppError(ErrDatabase, QStringLiteral("Office %1 is no longer in the register.").arg(sid));
            }
        }
        addUserRecord(SchoolCaption, sid, saveCaption);
        return true;
    });
    // loadDetails also renews held_, so the next save is compared with the values now shown.
    if (!written) {
        showCritical(MsgChangedByOther);
        selected_ = sid;
        proposed_ = false;
        loadDetails(sid, form);
        return {false, FormBox::None, sid, true};
    }

    form.code.clear();
    form.name.clear();
    form.address.clear();
    form.bankCode.clear();
    form.acNo.clear();
    proposed_ = false;
    held_.reset(); // the next update starts from the office shown again
    return {true, FormBox::None, sid};
}

// False leaves the form as it was. The user has seen the reason, except when no stored office was
// in hand or the answer was No.
bool SchoolLogic::remove(OfficeForm &form)
{
    const int sid = labelKey(form.code);
    // A proposed key has no stored row yet, so there is nothing to delete.
    if (sid == 0 || proposed_)
        return false;
    if (isCommonUser()) {
        showCritical(CommonUserRefusal);
        return false;
    }
    if (!hasRight(Right::ZeDelete, ctx().currentUID)) {
        showCritical(NoDeleteAuthority);
        return false;
    }
    // Releases, staff and a child development centre each keep the office.
    const struct {
        Field column;
        const QString &message;
    } guards[] = {{fld::Master::SID, MsgTransactionFound},
                  {fld::TeacherInfo::SID, MsgStaffFound},
                  {fld::BalBikash_Centre::SID, MsgCentreFound}};
    // The first reference found ends the check, so one message appears even when several tables
    // refer to the office.
    for (const auto &g : guards) {
        if (isReferenced(g.column, sid)) {
            showCritical(g.message);
            return false;
        }
    }
    // Asked last, so nobody confirms a delete that would then be refused.
    if (!askYesNo(DeleteQuestion, false))
        return false;

    const QSqlDatabase db = mainDb();
    inTransaction(db, [&] {
        // No row deleted means the office went away meanwhile; throwing here keeps addUserRecord
        // from logging a delete that did not happen.
        if (execCount(db, QStringLiteral("DELETE FROM School WHERE SID = ?"), sid) == 0)
            throw AppError(ErrDatabase, QStringLiteral("Office %1 is no longer in the register.").arg(sid));
        addUserRecord(SchoolCaption, sid, DeleteAction);
    });
    form.name.clear();
    form.address.clear();
    form.bankCode.clear();
    form.acNo.clear();
    form.code.clear();
    // With no key selected, the list's pop-up menu stays closed until another row is clicked.
    selected_ = 0;
    return true;
}

} // namespace hv::office
