/*
 * Builds, loads, marks, prints and exports the office list. loadOfficeList runs the two statements
 * from officeListStatements, one for the offices and one for those with staff, and combines them
 * in memory. The ids it collects are the input for printing: officeListRecords reads those offices
 * again in batches, then sorts and groups them for the layout. The review marks are written
 * straight to School, so a list loaded earlier does not show them until it is loaded again.
 */
#include "organisation/office/officelist.h"

#include "organisation/office/officeprint.h"
#include "organisation/office/search.h"
#include "organisation/office/texts.h"

#include "frame/connections.h"
#include "frame/kit/prompts.h"
#include "frame/sql.h"
#include "layouts/flatreports.h"
#include "layouts/printing.h"
#include "organisation/register.h"
#include "schema/table.h"

#include <algorithm>
#include <vector>

namespace hv::office {

namespace {

// Keys per statement of the print query: well inside every engine's limit of bound values.
constexpr int KeysPerStatement = 500;

// Three gives "?, ?, ?" and zero gives an empty text, which would leave "IN ()" in the statement.
// Both callers therefore pass at least one: the level condition is skipped for an empty list, and
// a batch of keys has at least one key.
QString placeholders(qsizetype n)
{
    QStringList marks;
    for (qsizetype i = 0; i < n; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

// With no field chosen the search falls back to the office name. The alias v exists only when
// officeListStatements adds the VDC join, which it does for LocalBody, so the two places have to
// agree.
QString searchColumn(SearchField field)
{
    switch (field) {
    case SearchField::LocalLevel:
        return QStringLiteral("rc.Name");
    case SearchField::Bank:
        return QStringLiteral("b.Name");
    case SearchField::Level:
        return QStringLiteral("s.") + qi(QStringLiteral("Level"));
    case SearchField::Address:
        return QStringLiteral("s.Address");
    case SearchField::LocalBody:
        return QStringLiteral("v.Name");
    case SearchField::AccountNo:
        return QStringLiteral("s.AcNo");
    case SearchField::Name:
    case SearchField::None:
        break;
    }
    return QStringLiteral("s.Name");
}

// The texts of small whole numbers (centre, bank, the post counts): the same few
// come back office after office, so each is made once and shared.
class NumberTexts {
public:
    // Numbers from 0 to 1023 are kept after first use: the first 7 makes the text, and later ones
    // return a QString sharing the same data. Others are made on each call. The test for negative
    // numbers has to come before the cast, which would turn -1 into a huge index. A null entry
    // means not made yet, as QString::number() does not return a null string.
    QString operator()(int n)
    {
        if (n < 0 || n >= int(texts_.size()))
            return QString::number(n);
        QString &t = texts_[std::size_t(n)];
        if (t.isNull())
            t = QString::number(n);
        return t;
    }

private:
    std::vector<QString> texts_ = std::vector<QString>(1024);
};

} // namespace

const QList<ListColumn> &officeListColumns()
{
    // loadOfficeList appends its texts in exactly this order; a column added or moved here needs
    // the same change there.
    static const QList<ListColumn> columns = {
        {QStringLiteral("l;=g+="), 600},      {QStringLiteral("gfd\u00F7&]ufgf"), 3600},
        {QStringLiteral("a}+s sf]]*"), 1800}, {QStringLiteral("a}+s vftf"), 1000},
        {QStringLiteral(";|f]ts]Gb|"), 1000}, {QStringLiteral("a}+s"), 600},
        {QStringLiteral("tx"), 1200},         {QStringLiteral("s}lkmot"), 1000},
        {QStringLiteral("r]s rf+r"), 1000},   {QStringLiteral("k|f=b="), 800},
        {QStringLiteral("k|f=/f="), 800},     {QStringLiteral("dflg=b="), 800},
        {QStringLiteral("dflg=/f="), 800}};
    return columns;
}

const QStringList &searchFieldCaptions()
{
    // The position of a caption equals the value in SearchField, from LocalLevel at 0 to AccountNo
    // at 6, so both must be reordered together.
    static const QStringList captions = {QStringLiteral(";|f]ts]Gb|"), QStringLiteral("a}+s"),
                                         QStringLiteral("tx"),         QStringLiteral("gfd"),
                                         QStringLiteral("&]ufgf"),     QStringLiteral("uf=lj=;="),
                                         QStringLiteral("vftf g+=")};
    return captions;
}

const QStringList &checkedFilterCaptions()
{
    // Same order as CheckedFilter from All at 0; None, at -1, has no caption.
    static const QStringList captions = {QStringLiteral("<All>"), QStringLiteral("Checked"),
                                         QStringLiteral("Unchecked")};
    return captions;
}

// An empty result makes officeListStatements leave the level condition out. No group ticked thus
// lists offices of every level, even those whose level is null, while all three ticked still
// limits the list to the three codes.
QStringList OfficeListFilter::levelList() const
{
    QStringList codes;
    if (basic)
        codes << BasicGroup;
    if (secondary)
        codes << SecondaryGroup;
    if (other)
        codes << OtherGroup;
    return codes;
}

QString OfficeList::keysText() const
{
    QStringList parts;
    for (int k : keys)
        parts << QString::number(k);
    return parts.join(u',');
}

QString OfficeList::countText() const
{
    return QString::number(rows.size()) + RecordCountSuffix;
}

OfficeListStatements officeListStatements(const OfficeListFilter &filter)
{
    const QString level = qi(QStringLiteral("Level"));
    QString sql = QStringLiteral("SELECT s.SID, s.RID, s.BID, s.Name, s.Address, s.%1, s.BCode, s.AcNo, s.Head, "
                                 "s.Phone, s.RemoteSchool, s.WardNo, s.Checked, s.PD, s.PR, s.SD, s.SR "
                                 "FROM School s INNER JOIN Bank b ON b.BID = s.BID "
                                 "INNER JOIN RCentre rc ON rc.RID = s.RID")
                      .arg(level);
    // Joined on demand because the join is inner: an office without a matching VDC row drops out
    // of a local-body search but stays in the list for the other fields.
    if (filter.searchField == SearchField::LocalBody)
        sql += QStringLiteral(" INNER JOIN VDC v ON v.SN = s.VDC");
    sql += QStringLiteral(" WHERE ") + prefixCondition(searchColumn(filter.searchField));
    // The search pattern is the first bound value and the level codes follow, matching the order
    // of the placeholders. With two groups ticked the statement holds "IN (?, ?)" and three values
    // are bound.
    QVariantList params{prefixPattern(filter.searchText)};
    if (filter.remoteOnly)
        sql += QStringLiteral(" AND s.RemoteSchool = 1");
    const QStringList levels = filter.levelList();
    if (!levels.isEmpty()) {
        sql += QStringLiteral(" AND s.%1 IN (%2)").arg(level, placeholders(levels.size()));
        for (const QString &code : levels)
            params << code;
    }
    // All and None both add no condition. An office whose Checked is null matches neither of the
    // two comparisons.
    if (filter.checked == CheckedFilter::Checked)
        sql += QStringLiteral(" AND s.Checked = 1");
    else if (filter.checked == CheckedFilter::Unchecked)
        sql += QStringLiteral(" AND s.Checked = 0");
    sql += QStringLiteral(" ORDER BY s.SID");
    // The offices that have staff, once for the whole list.
    return {sql, params, QStringLiteral("SELECT DISTINCT SID FROM TeacherInfo")};
}

OfficeList loadOfficeList(const OfficeListFilter &filter)
{
    const QSqlDatabase db = mainDb();
    const OfficeListStatements st = officeListStatements(filter);

    OfficeList list;
    NumberTexts number;
    const QString blank = QStringLiteral(" ");
    const QString zero = QStringLiteral("0");
    // The numbers passed to the row are positions in the select list of officeListStatements: 3 is
    // the name, 13 to 16 are the four post counts. Inserting a column there shifts those after it.
    forEachRow(db, st.offices, st.params, [&](const Row &r) {
        OfficeListRow row;
        row.sid = r.integer(0);
        // Built in place: each text is made once and moved in, never copied.
        QStringList &t = row.texts;
        t.reserve(13);
        t.append(QString::number(row.sid));
        t.append(r.text(3));
        t.append(r.text(6, zero));
        t.append(r.text(7, zero));
        t.append(number(r.integer(1)));
        t.append(number(r.integer(2)));
        t.append(r.text(5, Placeholder));
        t.append(r.flag(10) ? RemoteMark : blank);
        t.append(r.flag(12) ? CheckedMark : blank);
        t.append(number(r.integer(13)));
        t.append(number(r.integer(14)));
        t.append(number(r.integer(15)));
        t.append(number(r.integer(16)));
        // Key and row are appended together, so keys and rows have the same length and order.
        list.keys.append(row.sid);
        list.rows.append(std::move(row));
    });
    // The offices with staff as sorted keys, looked up once per listed office.
    std::vector<int> staffed;
    const int staffRows = forEachRow(db, st.staffed, [&](const Row &r) {
        if (!r.isNull(0))
            staffed.push_back(r.integer(0));
    });
    // binary_search needs sorted keys, and the staff statement has no ORDER BY. With staffed keys
    // 3 and 7, office 5 is marked as having no staff and office 7 is not.
    std::sort(staffed.begin(), staffed.end());
    // With no staff row at all nothing is marked.
    if (staffRows > 0) {
        for (OfficeListRow &row : list.rows)
            row.noStaff = !std::binary_search(staffed.cbegin(), staffed.cend(), row.sid);
    }
    return list;
}

void setOfficeChecked(int sid, bool checked)
{
    if (sid == 0)
        return;
    exec(mainDb(), QStringLiteral("UPDATE School SET Checked = ? WHERE SID = ?"), checked ? 1 : 0, sid);
}

bool resetOfficeChecks()
{
    if (!askYesNo(MsgResetChecks, false))
        return false;
    // There is no WHERE clause: the marks of all offices are cleared, including those the current
    // filter leaves out.
    exec(mainDb(), QStringLiteral("UPDATE School SET Checked = 0"));
    return true;
}

QList<QPair<QString, QVariantList>> officeListRecordStatements(const QList<int> &keys)
{
    QList<QPair<QString, QVariantList>> statements;
    // 1200 keys give batches of 500, 500 and 200, since mid() stops at the end of the list. No
    // keys give no statements, and officeListRecords then groups an empty list.
    for (qsizetype from = 0; from < keys.size(); from += KeysPerStatement) {
        const QList<int> chunk = keys.mid(from, KeysPerStatement);
        QVariantList params;
        for (int k : chunk)
            params << k;
        const QString sql = QStringLiteral("SELECT rc.Name, s.SID, s.Name, s.%1, b.Name, s.AcNo, s.RemoteSchool "
                                           "FROM School s INNER JOIN RCentre rc ON rc.RID = s.RID "
                                           "INNER JOIN Bank b ON b.BID = s.BID WHERE s.SID IN (%2)")
                                .arg(qi(QStringLiteral("Level")), placeholders(chunk.size()));
        statements.append({sql, params});
    }
    return statements;
}

report::RecordSet officeListRecords(const QList<int> &keys)
{
    const QSqlDatabase db = mainDb();
    QList<PrintOffice> offices;
    for (const auto &[sql, params] : officeListRecordStatements(keys)) {
        forEachRow(db, sql, params, [&](const Row &r) {
            PrintOffice o;
            o.localLevel = r.text(0);
            o.sid = r.integer(1);
            o.name = r.text(2);
            // The account number prints as stored, not as the number it begins with.
            o.values = {o.name, r.text(3), r.text(4), r.text(5), r.flag(6) ? RemoteMark : QStringLiteral(" ")};
            offices << std::move(o);
        });
    }
    // The batches are joined first and sorted as a whole, because offices of one local level may
    // come from different statements, and IN does not return rows in the order of the keys.
    sortForPrint(offices);
    return groupByLocalLevel({QStringLiteral("SN"), QStringLiteral("Name"), QStringLiteral("Level"),
                              QStringLiteral("Bank"), QStringLiteral("AcNo"), QStringLiteral("Remarks")},
                             {17, 52, 15, 26, 25, 16}, offices);
}

std::unique_ptr<ReportJob> officeListJob(report::RecordSet records)
{
    // Unlike flatReportJob, this keeps the headings of the layout unchanged. The records are moved
    // into the job, which the caller then owns.
    return std::make_unique<ReportJob>(layouts::FlatReports(), std::move(records));
}

ListData officeListData(const OfficeList &list)
{
    ListData data;
    for (const ListColumn &c : officeListColumns())
        data.captions << c.caption;
    // The noStaff mark is not part of the texts, so it does not reach the export.
    for (const OfficeListRow &r : list.rows)
        data.rows << r.texts;
    return data;
}

} // namespace hv::office
