/*
 * Lets the user pick one of six release reports with radio buttons, narrow it by two dates, a
 * value box and a search text, and then show, export or preview it. The constructor builds the
 * widgets, connects them and fills the dates from the database. A click on an option goes to
 * choose, which reloads the value lists, empties the shown list and locks Export and Preview;
 * showReport gathers the inputs, runs customReport and unlocks both. Export and preview work on
 * the list held by the base window, and shownMode_ remembers the mode it was made in.
 */
#include "reports/disbursement/customreportswindow.h"

#include "calendar/dateboxwidget.h"
#include "frame/connections.h"
#include "frame/kit/inputhelpers.h"
#include "frame/kit/windowparts.h"
#include "reports/common/reportexport.h"
#include "reports/disbursement/texts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace hv::disbursement {

CustomReportsWindow::CustomReportsWindow(QWidget *parent)
    : reports::ReportWindow(QStringLiteral("OtherReports"), CustomCaption, parent)
{
    QMenu *help = menuBar()->addMenu(QStringLiteral("Help"));
    help->addAction(QStringLiteral("About Development"));
    help->addAction(QStringLiteral("Help"));
    help->setEnabled(false);

    auto *frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFlat(true);
    // The options must share one parent: Qt makes sibling radio buttons exclusive, so checking one
    // unchecks the others, and mode() relies on that.
    const auto option = [frame](const QString &caption, const QString &name) {
        auto *o = new QRadioButton(caption, frame);
        o->setObjectName(name);
        return o;
    };
    const auto combo = [frame](const QString &name) {
        auto *c = new QComboBox(frame);
        c->setObjectName(name);
        c->setFont(legacyFont());
        // Value boxes start disabled because the date mode, checked at the start, has none; choose
        // enables the one that belongs to the picked option.
        c->setEnabled(false);
        c->setMinimumWidth(260);
        return c;
    };
    const auto dateBox = [frame](const QString &name) {
        auto *box = new QLineEdit(frame);
        box->setObjectName(name);
        box->setFont(legacyFont());
        SetupDateBox(box);
        installSelectAllOnFocus(box);
        return box;
    };
    OpDate = option(QStringLiteral("Date Wise Reports Only"), QStringLiteral("OpDate"));
    OpNikasa = option(QStringLiteral("Nisasa Wise Reports"), QStringLiteral("OpNikasa"));
    OpBank = option(QStringLiteral("Bank Wise Reports"), QStringLiteral("OpBank"));
    Opschool = option(QStringLiteral("School Wise Reports"), QStringLiteral("Opschool"));
    Opresource = option(QStringLiteral("Resource Centre Wise"), QStringLiteral("Opresource"));
    OpAll = option(QStringLiteral("All Records [All Nikasa]"), QStringLiteral("OpAll"));
    TxtDate1 = dateBox(QStringLiteral("TxtDate1"));
    TxtDate2 = dateBox(QStringLiteral("TxtDate2"));
    TxtNikasa = combo(QStringLiteral("TxtNikasa"));
    TxtNikasa->addItems(customInstalments());
    // Filling an empty combo makes its first entry current; -1 undoes that, so the choice is empty
    // until the user picks an instalment.
    TxtNikasa->setCurrentIndex(-1);
    TxtBank = combo(QStringLiteral("TxtBank"));
    TxtSchool = combo(QStringLiteral("TxtSchool"));
    TxtResource = combo(QStringLiteral("TxtResource"));
    TxtAll = combo(QStringLiteral("TxtAll"));
    // setChecked does not emit clicked, so choose does not run during construction.
    OpDate->setChecked(true);

    auto *grid = new QGridLayout(frame);
    auto *dates = new QHBoxLayout;
    dates->addWidget(TxtDate1);
    dates->addWidget(TxtDate2);
    grid->addWidget(OpDate, 0, 0);
    grid->addLayout(dates, 0, 1);
    grid->addWidget(OpNikasa, 1, 0);
    grid->addWidget(TxtNikasa, 1, 1);
    grid->addWidget(OpBank, 2, 0);
    grid->addWidget(TxtBank, 2, 1);
    grid->addWidget(Opschool, 0, 2);
    grid->addWidget(TxtSchool, 0, 3);
    grid->addWidget(Opresource, 1, 2);
    grid->addWidget(TxtResource, 1, 3);
    grid->addWidget(OpAll, 2, 2);
    grid->addWidget(TxtAll, 2, 3);
    auto *centred = new QHBoxLayout;
    centred->addStretch(1);
    centred->addWidget(frame);
    centred->addStretch(1);
    body()->insertLayout(0, centred);

    TxtSearch = new QLineEdit(this);
    TxtSearch->setObjectName(QStringLiteral("TxtSearch"));
    TxtSearch->setFont(legacyFont());
    installSelectAllOnFocus(TxtSearch);
    installQuoteFilter(TxtSearch);
    LblRecord = countLabel();
    LblRecord->setObjectName(QStringLiteral("LblRecord"));
    LblRecord->setText(QStringLiteral("0 Record(s)."));
    CmdShow = addButton(QStringLiteral("Show"), QStringLiteral("CmdShow"));
    CmdExport = addButton(QStringLiteral("Export"), QStringLiteral("CmdExport"));
    cmdPrint = addButton(QStringLiteral("Preview"), QStringLiteral("cmdPrint"));
    band()->addWidget(new QLabel(QStringLiteral("Search"), this));
    band()->addWidget(TxtSearch, 1);
    band()->addWidget(LblRecord);
    band()->addWidget(CmdShow);
    band()->addWidget(CmdExport);
    band()->addWidget(cmdPrint);

    // Connected to clicked and not toggled, so the setChecked inside choose cannot call choose
    // again.
    for (QRadioButton *o : {OpDate, OpNikasa, OpBank, Opschool, Opresource, OpAll})
        connect(o, &QRadioButton::clicked, this, [this, o] { choose(o); });
    connect(CmdShow, &QPushButton::clicked, this, [this] { showReport(); });
    connect(CmdExport, &QPushButton::clicked, this, [this] { exportList(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { preview(); });
    keys()->setEscapeHandler([this] {
        close();
        return true;
    });

    // When there are no release dates both boxes stay empty.
    run([&] {
        if (const auto range = customDateRange(mainDb())) {
            TxtDate1->setText(range->first);
            TxtDate2->setText(range->second);
        }
    });
}

// School is what remains when no other test matches, so a new option needs its own test above the
// last return.
CustomMode CustomReportsWindow::mode() const
{
    if (OpDate->isChecked())
        return CustomMode::Date;
    if (OpAll->isChecked())
        return CustomMode::All;
    if (OpBank->isChecked())
        return CustomMode::Bank;
    if (OpNikasa->isChecked())
        return CustomMode::Nikasa;
    if (Opresource->isChecked())
        return CustomMode::Resource;
    return CustomMode::School;
}

// Date has no value box and gives null: showReport tests for it, and choose leaves Date out of its
// loop.
QComboBox *CustomReportsWindow::comboOf(CustomMode m) const
{
    switch (m) {
    case CustomMode::Date: return nullptr;
    case CustomMode::Nikasa: return TxtNikasa;
    case CustomMode::Bank: return TxtBank;
    case CustomMode::School: return TxtSchool;
    case CustomMode::Resource: return TxtResource;
    case CustomMode::All: return TxtAll;
    }
    return nullptr;
}

// Checks the option first, so that a direct call acts like a click and mode() below already
// answers for the new option.
void CustomReportsWindow::choose(QRadioButton *option)
{
    option->setChecked(true);
    // All keeps the title of the option chosen before it.
    if (option != OpAll)
        setWindowTitle(option->text());
    run([&] {
        const auto refill = [](QComboBox *c, const QStringList &items) {
            c->clear();
            c->addItems(items);
            c->setCurrentIndex(-1);
        };
        if (option == OpBank)
            refill(TxtBank, customBanks(mainDb()));
        else if (option == Opschool)
            refill(TxtSchool, customOffices(mainDb()));
        else if (option == Opresource || option == OpAll) {
            // Resource and All offer the same local levels, so one query fills both boxes.
            const QStringList levels = customLocalLevels(mainDb());
            refill(TxtResource, levels);
            refill(TxtAll, levels);
        }
    });
    // The list on show belongs to the former choice, so it is emptied and its buttons stay locked
    // until showReport delivers a new one.
    CmdExport->setEnabled(false);
    cmdPrint->setEnabled(false);
    showList(reports::ReportList{}, false);
    LblRecord->setText(QStringLiteral("0 Record(s)."));
    // "Date" leaves the combos as they are.
    if (option == OpDate)
        return;
    // One box ends up enabled: for Bank, TxtBank is enabled and the other four are disabled.
    for (CustomMode m : {CustomMode::Nikasa, CustomMode::Bank, CustomMode::School, CustomMode::Resource, CustomMode::All})
        comboOf(m)->setEnabled(m == mode());
}

void CustomReportsWindow::showReport()
{
    const CustomMode m = mode();
    CustomInput in;
    in.from = TxtDate1->displayText();
    in.to = TxtDate2->displayText();
    if (QComboBox *c = comboOf(m))
        in.choice = c->currentText();
    in.search = TxtSearch->text();
    std::optional<CustomOutcome> out;
    run([&] { out = customReport(mainDb(), m, in); }, true);
    // Without a result the list, the count and shownMode_ go on describing the earlier report, so
    // they must change together and only after this test.
    if (!out)
        return;
    shownMode_ = m;
    showList(out->list, false);
    LblRecord->setText(customRecordCount(out->records));
    CmdExport->setEnabled(true);
    cmdPrint->setEnabled(true);
}

void CustomReportsWindow::exportList()
{
    run([&] { reports::exportList(shown()); });
}

void CustomReportsWindow::preview()
{
    run([&] { previewCustom(shown(), shownMode_, TxtDate1->displayText(), TxtDate2->displayText(), this); });
}

} // namespace hv::disbursement
