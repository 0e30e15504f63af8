/*
 * Builds a filter row over a report grid and fills the grid from one query per Show. The
 * constructor wires the two buttons and the boxes, then puts up an empty list so the column
 * headings stand before the first query. showReport copies the controls into a RetirementInput,
 * and retirementList does the checking and reading. A result marked Shown replaces the list and
 * its count; exportList works on whatever list is shown at that moment.
 */
#include "reports/staff/retirementwindow.h"

#include "calendar/dateboxwidget.h"
#include "frame/connections.h"
#include "frame/kit/inputhelpers.h"
#include "frame/kit/windowparts.h"
#include "reports/common/reportexport.h"
#include "reports/staff/legacy_strings.h"
#include "reports/staff/retirement.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <optional>

namespace hv::staffreports {

namespace {

QLineEdit *dateBox(QWidget *parent, const QString &name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setFont(legacyFont());
    SetupDateBox(box);
    installSelectAllOnFocus(box);
    box->setMaximumWidth(140);
    return box;
}

QLabel *legacyLabel(QWidget *parent, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setFont(legacyFont());
    return l;
}

} // namespace

RetirementWindow::RetirementWindow(QWidget *parent)
    : reports::ReportWindow(QStringLiteral("RetireMent"), RetirementCaption, parent)
{
    keys()->setEscCloses(false);
    QMenu *data = menuBar()->addMenu(QStringLiteral("Data"));
    data->setObjectName(QStringLiteral("MnuData"));
    MnuExport = data->addAction(ExportToExcel);
    MnuExport->setObjectName(QStringLiteral("MnuExport"));

    Option1 = new QRadioButton(RetiredOption, this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(NotRetiredOption, this);
    Option2->setObjectName(QStringLiteral("Option2"));
    for (QRadioButton *o : {Option1, Option2})
        o->setFont(legacyFont());
    // Both radio buttons share this window as parent, so Qt keeps them exclusive, and showReport
    // needs to read only Option1.
    Option1->setChecked(true);
    TxtDate1 = dateBox(this, QStringLiteral("TxtDate1"));
    TxtDate2 = dateBox(this, QStringLiteral("TxtDate2"));
    TxtType = new QComboBox(this);
    TxtType->setObjectName(QStringLiteral("TxtType"));
    TxtType->setEditable(true);
    TxtType->setFont(legacyFont());
    for (const QString &s : RetirementStatuses)
        TxtType->addItem(s);
    // The box is editable, so this sets its text directly, and a status typed by hand reaches the
    // query through currentText just as a listed one does.
    TxtType->setCurrentText(ChoiceAll);
    CmdShow = addButton(QStringLiteral("&Show"), QStringLiteral("CmdShow"));
    countLabel()->setFont(legacyFont());
    countLabel()->setStyleSheet(QStringLiteral("color: #800000"));
    countLabel()->setText(retirementCount(0));

    auto *top = new QHBoxLayout;
    top->addWidget(Option1);
    top->addWidget(Option2);
    top->addWidget(legacyLabel(this, QStringLiteral("ldlt")));
    top->addWidget(TxtDate1);
    top->addWidget(legacyLabel(this, QStringLiteral("b]lv")));
    top->addWidget(TxtDate2);
    top->addWidget(legacyLabel(this, QStringLiteral(";Dd")));
    top->addWidget(TxtType);
    top->addWidget(countLabel());
    top->addStretch(1);
    top->addWidget(CmdShow);
    body()->insertLayout(0, top);

    connect(CmdShow, &QPushButton::clicked, this, [this] { showReport(); });
    connect(MnuExport, &QAction::triggered, this, [this] { exportList(); });

    showList(reports::ReportList{retirementColumns(), {}}, false);
    countLabel()->setText(retirementCount(0));
}

// A refused or uncompleted query returns before showList, so the previous list and count stay on
// screen together.
void RetirementWindow::showReport()
{
    const RetirementInput in{TxtDate1->displayText(), TxtDate2->displayText(), Option1->isChecked(),
                             TxtType->currentText()};
    // Stays empty if retirementList does not finish inside run, which the test below tells apart
    // from a refusal.
    std::optional<RetirementOutcome> out;
    run([&] { out = retirementList(mainDb(), in); }, true);
    if (!out || out->result != RetirementOutcome::Result::Shown)
        return;
    // Counted before the move below, which leaves out->list without dependable contents.
    const int rows = int(out->list.lines.size());
    showList(std::move(out->list), false);
    countLabel()->setText(retirementCount(rows));
}

void RetirementWindow::exportList()
{
    run([&] { reports::exportList(shown()); });
}

} // namespace hv::staffreports
