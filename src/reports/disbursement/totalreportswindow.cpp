/*
 * Shows heading-wise totals for everything, for a chosen kind of grouping, or for one named office
 * or local level. The kind in TxtRType decides whether TxtSchool is enabled and which register its
 * type-ahead searches; the id found is kept in the hidden label LblSID, where showReport picks it
 * up. chooseKind must therefore have run for the current kind before Show reads that id.
 */
#include "reports/disbursement/totalreportswindow.h"

#include "calendar/money.h"
#include "frame/connections.h"
#include "frame/kit/typeahead.h"
#include "frame/kit/windowparts.h"
#include "reports/common/reportexport.h"
#include "reports/disbursement/texts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>

namespace hv::disbursement {

TotalReportsWindow::TotalReportsWindow(QWidget *parent)
    : reports::ReportWindow(QStringLiteral("TotalReports"), TotalsCaption, parent)
{
    menuBar()->hide();
    TxtRType = new QComboBox(this);
    TxtRType->setObjectName(QStringLiteral("TxtRType"));
    TxtRType->addItems(totalKinds());
    TxtRType->setCurrentIndex(0);
    TxtSchool = new QLineEdit(this);
    TxtSchool->setObjectName(QStringLiteral("TxtSchool"));
    TxtSchool->setFont(legacyFont());
    TxtSchool->setMaxLength(45);
    TxtSchool->setMinimumWidth(320);
    // Disabled to match the first kind in the list; chooseKind enables it once a kind that takes a
    // name is picked.
    TxtSchool->setEnabled(false);
    LstSchool = makeDropList(this, TxtSchool, QStringLiteral("LstSchool"));
    typeAhead_ = new TypeAheadBox(TxtSchool, LstSchool, QLatin1Char('S'));
    LblSID = new QLabel(QStringLiteral("0"), this);
    LblSID->setObjectName(QStringLiteral("LblSID"));
    LblSID->hide();
    typeAhead_->setIdLabel(LblSID);
    CmdShow = addButton(QStringLiteral("&Show"), QStringLiteral("CmdShow"));
    CmdPrint = addButton(QStringLiteral("&Export"), QStringLiteral("CmdPrint"));
    countLabel()->hide();

    // The controls stand above the list.
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Report of"), this));
    top->addWidget(TxtRType);
    top->addWidget(TxtSchool);
    top->addStretch(1);
    top->addWidget(CmdShow);
    top->addWidget(CmdPrint);
    body()->insertLayout(0, top);

    // Puts an empty list with its headings on display, so the columns stand before the first Show.
    showList(reports::ReportList{totalsColumns(), {}}, false);

    // activated fires for a user's choice, even of the same entry, and leaving the box runs
    // chooseKind again. The repeat does no harm, because an unchanged register returns early.
    connect(TxtRType, &QComboBox::activated, this, [this] { chooseKind(); });
    onLeave(TxtRType, [this] { chooseKind(); }, FocusLoss::NotToPopup);
    connect(CmdShow, &QPushButton::clicked, this, [this] { showReport(); });
    connect(CmdPrint, &QPushButton::clicked, this, [this] { exportList(); });
}

TotalKind TotalReportsWindow::kind() const
{
    // A text that names no known kind counts as All, so callers always get a valid kind.
    return totalKindOf(TxtRType->currentText()).value_or(TotalKind::All);
}

void TotalReportsWindow::chooseKind()
{
    const TotalKind k = kind();
    TxtSchool->setEnabled(kindTakesName(k));
    if (!kindTakesName(k))
        return;
    const QChar register_ = k == TotalKind::SelectedSchool ? QLatin1Char('S') : QLatin1Char('R');
    // Returning here keeps an id already picked; a new lookup is needed only when the register
    // changes.
    if (typeAhead_->kind() == register_)
        return;
    // The id in hand names a record of the other register: look the text up anew.
    typeAhead_->setKind(register_);
    run([&] {
        const QVariant id = typeAhead_->idOfText();
        // A text unknown in the new register clears the label, so the id of the old register
        // cannot be used for the wrong record.
        LblSID->setText(id.isNull() ? QString() : id.toString());
    });
}

void TotalReportsWindow::showReport()
{
    const TotalKind k = kind();
    // LblSID may still hold an id from an earlier choice. If 57 was picked and the kind is then
    // set to one without a name, 0 is passed and not 57.
    const int id = kindTakesName(k) ? int(Val(LblSID->text())) : 0;
    std::optional<reports::ReportList> list;
    run(
        [&] {
            // Clears the old figures before the query, so a failure does not leave them standing
            // under the newly chosen kind.
            showList(reports::ReportList{totalsColumns(), {}}, false);
            list = headingTotals(mainDb(), k, id);
        },
        true);
    if (list)
        showList(*list, false);
}

void TotalReportsWindow::exportList()
{
    run([&] { reports::exportList(shown()); });
}

} // namespace hv::disbursement
