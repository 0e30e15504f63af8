#pragma once
// The deposit letters and schedules ("Dakhila Reports", window
// BankReportIndvidual_School), free of widgets: the staff of a range of salary
// dates with what was withheld from them, and for one office the deposit letter
// with the schedule of one kind of deposit (PFReports, LaganiKosh). The dates,
// status and office are those of the last Show; the kind, bank and letter body
// are chosen after it.
#include "layouts/layout.h"
#include "layouts/recordset.h"
#include "letters/deductions.h"
#include "release/queries.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace hv::letters {

inline const QString Permanent = QStringLiteral(":yfoL");
inline const QString Temporary = QStringLiteral("c:yfoL");
inline const QString IndividualOfficeOnly = QStringLiteral("Dakhila Report for Individual School only.");

// The kinds of deposit, in list order.
enum class DepositKind { ProvidentFund, InvestmentFund, Insurance, SocialSecurityTax, IncomeTax };
QStringList depositKindNames();
std::optional<DepositKind> depositKind(const QString &name);

inline const StaffColumns DepositColumns{2, 11, 12, 13, 14, 15, 16, 17, 18};

// The statuses of the status box: ":yfoL" one, "c:yfoL" four, anything else all.
QStringList depositStatuses(const QString &box);

struct DepositBoxes {
    QString from, to;  // TxtDate, TxtDate1
    QString status;    // TxtStatus
    int sid = 0;       // LblSID: 0 for every office
};

release::SqlPart depositSql(const DepositBoxes &b);

// GetMonths: "<month> b]lv <month> ;Dd" over the salary rows of the range;
// throws when the range has none.
QString depositMonths(const QSqlDatabase &db, const QString &from, const QString &to);
// GetHeadMaster: the first head teacher of the office; empty when none.
QString headTeacher(const QSqlDatabase &db, int sid);

class DepositReport {
public:
    explicit DepositReport(QSqlDatabase db);

    DepositBoxes boxes;
    bool incomeTax = false; // ChTax: shown disabled and never ticked

    // Chosen after Show.
    QString kind;       // TxtReports
    QString bankName;   // TxtBank
    QString letterBody = QStringLiteral("Text1"); // TxtLetterBody

    bool show();
    const reports::ReportList &list() const { return list_; }
    double netTotal() const { return netTotal_; }
    bool actionsEnabled() const { return netTotal_ > 0; }

    struct Paper {
        report::Layout layout;
        report::RecordSet records;
        double amount = 0;
    };
    // Nothing when refused (every office) or no kind is chosen.
    std::optional<Paper> paper() const;
    bool preview(QWidget *parent) const;

private:
    QSqlDatabase db_;
    reports::ReportList list_;
    DepositBoxes shown_;
    double netTotal_ = 0;
};

} // namespace hv::letters
