#pragma once
// Small pieces the office windows share: the report list, a type-ahead list
// that drops down under its box, and a step run when a box loses the focus.
#include "organisation/office/officelist.h"

#include <QList>
#include <QStringList>
#include <functional>

class QLineEdit;
class QListWidget;
class QTreeWidget;
class QWidget;

namespace hv::office {

// A list view in report form with column headings (legacy font, one row selected).
QTreeWidget *makeReportList(QWidget *parent, const QString &objectName);

// Clears the list's rows and columns and sets the columns anew.
void setListColumns(QTreeWidget *list, const QList<ListColumn> &columns);

// A hidden list that floats under box when it is shown (a drop-down of the box).
QListWidget *makeDropList(QWidget *form, QLineEdit *box, const QString &objectName);

// Runs step whenever widget loses the focus to another control of its window.
void onLeave(QWidget *widget, std::function<void()> step);

} // namespace hv::office
