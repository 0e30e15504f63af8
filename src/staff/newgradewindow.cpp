/*
 * Puts the re-basing listing in a tree view and drives it from buttons. Show fills logic_ and
 * copies its lines into the model, Apply has logic_ store them, and Export sends its text to the
 * clipboard. The state of the Apply and Export buttons follows the model's row count, so they work
 * only on a listing that is on view.
 */
#include "staff/newgradewindow.h"

#include "staff/legacy_strings.h"

#include "frame/kit/export.h"
#include "frame/kit/linesmodel.h"
#include "frame/kit/prompts.h"
#include "frame/kit/windowparts.h"
#include "organisation/childwindow.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>

namespace hv::staff {

NewGradeWindow::NewGradeWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName(NewGradeForm);
    setWindowTitle(NewGradeCaption);

    auto *heading = new QLabel(NewGradeHeading, this);
    heading->setObjectName(QStringLiteral("Label1"));
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.4);
    heading->setFont(bold);
    list_ = new QTreeView(this);
    setUpReportList(list_, QStringLiteral("ListView1"));
    // One width per heading, indexed by the same column number, so a new heading needs a new entry
    // here.
    const int widths[] = {0, 900, 3400, 2800, 1600, 1400, 1400, 1600, 1600};
    QList<ListColumn> columns;
    for (int c = 0; c < NewGradeHeadings.size(); ++c)
        columns << ListColumn{NewGradeHeadings.at(c), widths[c]};
    lines_ = new LinesModel(columns, this);
    for (int c = NgOldGrade; c <= NgNewGrade; ++c)
        lines_->setAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    list_->setModel(lines_);
    lines_->setWidthsOn(list_);
    // The id stays in the model, hidden, so that model columns and NewGradeColumn keep the same
    // numbers. Hiding works only after setModel(), when the view has columns.
    list_->setColumnHidden(NgId, true);
    cmdShow_ = makeButton(this, QStringLiteral("&Show"), QStringLiteral("CmdShow"));
    cmdExport_ = makeButton(this, QStringLiteral("&Export"), QStringLiteral("CmdExport"));
    cmdPrint_ = makeButton(this, QStringLiteral("&Print"), QStringLiteral("CmdPrint"));
    cmdApply_ = makeButton(this, QStringLiteral("&Apply Changes"), QStringLiteral("CmdApply"));
    cmdApply_->setEnabled(false);
    cmdExport_->setEnabled(false);
    cmdPrint_->setEnabled(false);

    auto *g = new QGridLayout(this);
    g->addWidget(heading, 0, 0);
    g->addWidget(cmdShow_, 0, 1);
    g->addWidget(cmdExport_, 0, 2);
    g->addWidget(cmdPrint_, 0, 3);
    g->addWidget(list_, 1, 0, 1, 4);
    g->addWidget(cmdApply_, 2, 3);
    g->setColumnStretch(0, 1);

    connect(cmdShow_, &QPushButton::clicked, this, [this] { showClicked(); });
    connect(cmdApply_, &QPushButton::clicked, this, [this] { applyClicked(); });
    connect(cmdExport_, &QPushButton::clicked, this, [this] { exportClicked(); });
}

void NewGradeWindow::showClicked()
{
    BusyPointer busy;
    // Clearing first means that a load() that throws leaves an empty list, although logic_ still
    // holds its earlier lines.
    lines_->show({});
    guarded([&] {
        logic_.load();
        lines_->show(logic_.lines());
    });
    // A successful load() gives at least the three closing lines, so this is true even when no
    // staff were found.
    const bool any = lines_->rowCount() > 0;
    cmdApply_->setEnabled(any);
    cmdExport_->setEnabled(any);
}

void NewGradeWindow::applyClicked()
{
    guarded([&] {
        // Declared inside the lambda, so it is destroyed before an exception from apply() reaches
        // guarded().
        BusyPointer busy;
        logic_.apply();
    });
}

void NewGradeWindow::exportClicked()
{
    guarded([&] {
        // The clipboard is filled before the sheet opens; if building the text throws, no sheet is
        // opened.
        putOnClipboard(logic_.exportText());
        OpenExcelSheet();
    });
}

QWidget *openNewGrade(QWidget *parent)
{
    auto *window = new NewGradeWindow(nullptr);
    showMaximisedChild(window, parent);
    return window;
}

} // namespace hv::staff
