#pragma once
// Grade re-basing "New Grade Adjustment" (form NewGrade), free of widgets: the
// list of permanent staff with the old grade and step (as first recorded in
// GradeHistry) and the new step and grade in whole new steps, its three closing
// lines, the Apply that writes the history and the new grades, and the export.
#include "frame/kit/wholeread.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace hv::staff {

inline const QString NewGradeForm = QStringLiteral("NewGrade"); // the window's name and its action

enum NewGradeColumn { NgId = 0, NgSerial, NgOffice, NgName, NgPost, NgOldGrade, NgOldStep, NgNewStep, NgNewGrade };

class GradeRebasing {
public:
    // Show: the staff rows, then a separator, the total line and a separator. A
    // failure part-way leaves the lines as they were, and Apply writes nothing
    // until a Show succeeds.
    void load();
    const QList<QStringList> &lines() const { return lines_; }
    int staffCount() const { return staff_; }

    // Apply: the history emptied and one row written per listed staff member with
    // the new grade and step, in one transaction, then "Record(s) Updated.".
    // Throws AppError on a database error, and InputRefused after a Show that
    // failed; nothing stays written then.
    void apply();

    // The clipboard text: office name, district, the headings and every line.
    QString exportText() const;

private:
    QList<QStringList> lines_;
    int staff_ = 0;
    WholeRead whole_;
};

} // namespace hv::staff
