#pragma once
// The thin window of a report: the list (legacy font, tick boxes when the
// report has them) or a grid, the record count, the report's buttons and
// filters where its layout puts them, Enter to the next control, Esc as the
// report says, the busy pointer and the standard error box around every
// handler, and on closing "Connect to: " with the database name back in the
// frame's third status panel. What a report shows comes from its logic;
// the window only shows a ReportList and hands clicks and ticks back.
#include "reports/common/reportlist.h"

#include "frame/kit/windowparts.h"

#include <QPoint>
#include <QString>
#include <QWidget>
#include <functional>

class QHBoxLayout;
class QLabel;
class QMainWindow;
class QMenuBar;
class QPushButton;
class QTreeView;
class QVBoxLayout;

namespace hv {
class FormKeys;
}

namespace hv::reports {

class ReportGrid;
class ReportModel;

// The hourglass, the record count and the frame's status panels are the kit's.
using hv::BusyPointer;
using hv::frameOf;
using hv::recordCount;
using hv::restoreConnectPanel;
using hv::setFramePanel;

// Sets a list view's columns to those of the list its model shows: hidden
// ones hidden, the others at their widths.
void setReportColumns(QTreeView *view, const ReportList &list);

class ReportWindow : public QWidget {
    Q_OBJECT
public:
    ReportWindow(const QString &objectName, const QString &caption, QWidget *parent = nullptr);

    QMenuBar *menuBar() const { return menuBar_; }
    // The list view; its model (model()) shows every line with its bold,
    // colour and, where the list has them, its tick.
    QTreeView *list() const { return list_; }
    ReportModel *model() const { return model_; }
    QLabel *countLabel() const { return count_; }
    FormKeys *keys() const;
    // The band under the list that holds the filters and buttons.
    QHBoxLayout *band() const { return band_; }
    QVBoxLayout *body() const { return body_; }

    // A button of the window: Enter on it clicks it; never the default button.
    QPushButton *addButton(const QString &caption, const QString &objectName);

    // Runs one handler: the hourglass when busy, an error to the standard error box.
    bool run(const std::function<void()> &body, bool busy = false);
    // Runs a fill under the hourglass as run does; a fill that failed part-way
    // (PartialList) first shows the lines it added, then its error.
    bool runFill(const std::function<void()> &body);

    // Shows list (ticks when tickBoxes) and keeps it; count shows the data lines.
    void showList(ReportList list, bool tickBoxes);
    const ReportList &shown() const;

    // The grid form: a grid (made on the first call) takes the list's place.
    ReportGrid *grid();
    // Shows list in the grid and keeps it; count shows the data lines.
    void showGrid(ReportList list);
    // Rewrites one cell of the shown list, in the list and in the view showing it.
    void setCellText(int line, int column, const QString &text);

signals:
    void lineClicked(int line);
    void lineDoubleClicked(int line);
    // A tick set or cleared by the user; shown() already holds it.
    void lineTicked(int line, bool ticked);
    // The right button released over the list; line -1 when over no line.
    void lineMenuRequested(int line, QPoint globalPos);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QMenuBar *menuBar_ = nullptr;
    QTreeView *list_ = nullptr;
    ReportModel *model_ = nullptr;
    ReportGrid *grid_ = nullptr;
    QLabel *count_ = nullptr;
    QVBoxLayout *body_ = nullptr;
    QHBoxLayout *band_ = nullptr;
};

// Shows a report window as a child of the frame at its top left (or as a
// window of its own without a frame); deleted when closed.
void openReportWindow(ReportWindow *window, QWidget *parent);

// The open report window of that object name in parent's frame comes forward;
// false when none is open there.
bool bringForward(const QString &objectName, QWidget *parent);
// Opens the window that make gives, unless one of that object name is open:
// that one comes forward as it is, without loading anew.
void openReportWindowOnce(const QString &objectName, QWidget *parent, const std::function<ReportWindow *()> &make);
// The same, the window shown as a maximised child of the frame.
void openMaximised(const QString &objectName, QWidget *parent, const std::function<ReportWindow *()> &make);

} // namespace hv::reports
