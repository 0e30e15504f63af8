#pragma once
// The staff lists by status and post (window TeacherReports, "Teacher
// Reports"), free of widgets: the serving staff of the ticked statuses and
// posts by local level, office, post and staff key, in the particulars layout
// (26 columns) or the pay layout (35). The local body and the three earlier
// posts come in the one staff statement as joins.
#include "frame/sqlparts.h"
#include "reports/common/reportlist.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace hv::staffreports {

// A post of a tick list: its key and the item text, the key written with at
// least two digits, a blank and the name ("07 Name", "101 Name").
struct PostItem {
    int key = 0;
    QString name;
    QString text() const;
};

// LoadStatus: every status held in the staff records (retired ones
// included), in ascending order; a Null status is left out.
QStringList statusesInUse(const QSqlDatabase &db);
// The salary and grade report's post list: every post, by key.
QList<PostItem> allPosts(const QSqlDatabase &db);
// LoadLevel: the posts held by staff of the picked statuses (retired ones
// included), by key.
QList<PostItem> postsOfStatuses(const QSqlDatabase &db, const QStringList &statuses);

// The columns of a layout (MakeColumn).
QList<reports::ReportColumn> teacherReportColumns(bool pay);

struct TeacherReportInput {
    QStringList statuses; // ticked statuses
    QList<int> posts;     // ticked post keys
    bool pay = false;     // Option2: the pay layout
};

struct TeacherReportOutcome {
    enum class Result { NoStatus, NoPost, Shown } result = Result::Shown;
    reports::ReportList list; // Shown only
};

// The one staff statement of a Show (the list's own order).
SqlPart teacherReportSql(const TeacherReportInput &in);

// Show: "Select Teacher's Status from the list." and "Select Teacher's Level
// from the list." (critical icon) refuse; else the list.
TeacherReportOutcome teacherReport(const QSqlDatabase &db, const TeacherReportInput &in);

} // namespace hv::staffreports
