/*
 * Collects the analysis criteria from its boxes and shows the resulting list. The constructor
 * builds and places the widgets, then fills headings, local levels and dates from the database.
 * Choosing a level group runs chooseGroup, which keeps the group's post levels in postLevels_;
 * showReport combines these with the other boxes into an AnalysisInput and hands it to
 * analysisReport. When that yields no list, the one on screen stays.
 */
#include "reports/disbursement/analysisreportwindow.h"

#include "calendar/money.h"
#include "frame/connections.h"
#include "frame/kit/calc.h"
#include "frame/kit/inputhelpers.h"
#include "frame/kit/keyfilters.h"
#include "frame/kit/windowparts.h"
#include "reports/disbursement/analysisreport.h"
#include "reports/disbursement/choicelists.h"
#include "reports/disbursement/texts.h"
#include "frame/kit/checklist.h"
#include "reports/disbursement/topicreport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace hv::disbursement {

AnalysisReportWindow::AnalysisReportWindow(QWidget *parent)
    : reports::ReportWindow(QStringLiteral("AnalysisReport"), AnalysisCaption, parent)
{
    menuBar()->hide();
    countLabel()->hide();
    const auto combo = [this](const QString &name, bool editable) {
        auto *c = new QComboBox(this);
        c->setObjectName(name);
        c->setEditable(editable);
        c->setFont(legacyFont());
        return c;
    };
    // Refused by caption at Show when too long to be an amount; left, shown as a plain number.
    const auto numberBox = [this](const QString &name, const QString &caption) {
        auto *box = new QLineEdit(QStringLiteral("0"), this);
        box->setObjectName(name);
        box->setFont(legacyFont());
        setupAmountBox(box, caption, AmountLeave::AsTyped);
        onLeave(box, [box] {
            if (amountFits(box->text()))
                box->setText(calc::plainNumber(Val(box->text())));
        }, FocusLoss::Any);
        return box;
    };
    TxtLevel = combo(QStringLiteral("TxtLevel"), false);
    TxtLevel->addItems(analysisLevelGroups());
    // Nothing is preselected: showReport passes an index below 0 on as empty text, which
    // analysisReport refuses.
    TxtLevel->setCurrentIndex(-1);
    TxtStatus = combo(QStringLiteral("TxtStatus"), false);
    TxtStatus->addItems(analysisStatuses());
    TxtStatus->setCurrentIndex(-1);
    LstResurce = combo(QStringLiteral("LstResurce"), false);
    LblLevel = new QLabel(QStringLiteral("0"), this);
    LblLevel->setObjectName(QStringLiteral("LblLevel"));
    TxtMonth = numberBox(QStringLiteral("TxtMonth"), QStringLiteral("Months"));
    TxtAmount = numberBox(QStringLiteral("TxtAmount"), QStringLiteral("Amount per person"));
    // The only editable combo box here: a date outside the list can be typed, and an empty text
    // lifts the date limit.
    LstDate = combo(QStringLiteral("LstDate"), true);
    CmdExport = addButton(QStringLiteral("&Export"), QStringLiteral("CmdExport"));
    CmdShow = addButton(QStringLiteral("&Show"), QStringLiteral("CmdShow"));
    List1 = new CheckFrame(QString(), QString(), QStringLiteral("List1"), this);
    List1->setFlat(true);
    List1->all()->hide();
    List1->setMaximumWidth(300);

    const auto caption = [this](const QString &text) {
        auto *l = new QLabel(text, this);
        l->setFont(legacyFont());
        return l;
    };
    auto *top = new QGridLayout;
    top->addWidget(caption(AnalysisGroupLabel), 0, 0);
    top->addWidget(TxtLevel, 1, 0);
    top->addWidget(caption(AnalysisStatusLabel), 0, 1);
    top->addWidget(TxtStatus, 1, 1);
    auto *localCaption = new QHBoxLayout;
    localCaption->addWidget(caption(AnalysisLocalLabel));
    localCaption->addWidget(LblLevel, 1);
    top->addLayout(localCaption, 0, 2);
    top->addWidget(LstResurce, 1, 2);
    top->addWidget(caption(AnalysisMonthsLabel), 0, 3);
    top->addWidget(TxtMonth, 1, 3);
    top->addWidget(caption(AnalysisPerPersonLabel), 0, 4);
    top->addWidget(TxtAmount, 1, 4);
    top->addWidget(caption(AnalysisDateLabel), 0, 5);
    top->addWidget(LstDate, 1, 5);
    top->setColumnStretch(2, 2);
    // The empty column 6 takes part of the spare width, which keeps the two buttons at the right
    // edge.
    top->setColumnStretch(6, 1);
    top->addWidget(CmdExport, 1, 7);
    top->addWidget(CmdShow, 1, 8);
    body()->insertLayout(0, top);
    // The heading list stands at the right of the report list.
    auto *row = new QHBoxLayout;
    // The list already stands in body(); it is taken out first so that it can share a row with the
    // heading list.
    body()->removeWidget(list());
    row->addWidget(list(), 1);
    row->addWidget(List1);
    body()->insertLayout(1, row, 1);

    // activated comes from a choice by the user, so setting the index in code does not query the
    // post levels.
    connect(TxtLevel, &QComboBox::activated, this, [this] { chooseGroup(); });
    connect(CmdShow, &QPushButton::clicked, this, [this] { showReport(); });

    // The bare columns go up before the first query, so the list has its headings whatever the
    // reading below gives.
    showList(reports::ReportList{analysisColumns(), {}}, false);
    run([&] {
        QList<QPair<QString, QVariant>> headings;
        for (const HeadingItem &h : topicItems(mainDb()))
            headings.append({h.text, h.id});
        List1->list()->setItems(headings);
        // Id 0 sets no local level condition in the queries. For the items that follow,
        // localLevelItems gives "007 Name"; cutting four characters and padding to two digits
        // shows "07 Name", with 7 kept as the data.
        LstResurce->addItem(AllLocalLevels, 0);
        // The item keeps its local level; two digits are only what it shows.
        for (const auto &[text, rid] : localLevelItems(mainDb()))
            LstResurce->addItem(QStringLiteral("%1 %2").arg(rid.toInt(), 2, 10, QLatin1Char('0')).arg(text.mid(4)),
                                rid);
        // Filling an empty combo box selects its first item. The index is reset so that no level
        // looks chosen, which showReport reads as 0; the date text is cleared because the earliest
        // date would otherwise limit the report.
        LstResurce->setCurrentIndex(-1);
        LstDate->addItems(analysisDates(mainDb()));
        LstDate->setEditText(QString());
    });
}

void AnalysisReportWindow::chooseGroup()
{
    run([&] {
        // The label is made from the stored list, so both agree: levels 4 and 5 show as "4,5". A
        // group without levels leaves both empty, and Show then refuses it.
        postLevels_ = postLevelsOf(mainDb(), TxtLevel->currentText());
        QStringList ids;
        for (int id : postLevels_)
            ids << QString::number(id);
        LblLevel->setText(ids.join(QLatin1Char(',')));
    });
}

void AnalysisReportWindow::showReport()
{
    if (!amountBoxesHold({TxtMonth, TxtAmount}))
        return;
    AnalysisInput in;
    in.group = TxtLevel->currentIndex() < 0 ? QString() : TxtLevel->currentText();
    in.postLevels = in.group.isEmpty() ? QList<int>{} : postLevels_;
    in.status = TxtStatus->currentIndex() < 0 ? QString() : TxtStatus->currentText();
    in.months = Val(TxtMonth->text());
    in.perPerson = Val(TxtAmount->text());
    in.rid = LstResurce->currentIndex() < 0 ? 0 : LstResurce->currentData().toInt();
    in.date = LstDate->currentText();
    in.headings = List1->list()->tickedIds();
    std::optional<reports::ReportList> list;
    run([&] { list = analysisReport(mainDb(), in); }, true);
    if (list)
        showList(*list, false);
}

} // namespace hv::disbursement
