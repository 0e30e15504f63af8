/*
 * Puts the relief list on screen: it gathers the school level, the ticked posts and the days, has
 * reliefList work out the lines and hands them to the base window to show. Printing and exporting
 * work from the list the base holds as shown, so they run no query for the list again. The post
 * frame lies outside the layouts, so the window places it itself, following the list through an
 * event filter.
 */
#include "reports/staff/reliefwindow.h"

#include "calendar/dateboxwidget.h"
#include "frame/connections.h"
#include "frame/context.h"
#include "frame/kit/checklist.h"
#include "frame/kit/inputhelpers.h"
#include "frame/kit/windowparts.h"
#include "frame/sql.h"
#include "layouts/printing.h"
#include "layouts/staffing.h"
#include "reports/common/reportexport.h"
#include "reports/common/reportpreview.h"
#include "reports/staff/legacy_strings.h"

#include <QEvent>
#include <QTreeWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace hv::staffreports {

// Builds the controls before anything that uses them: the event filter needs Frame1, and LoadLevel
// fills TxtLevel. The window opens with an empty list that already has its column headings.
ReliefWindow::ReliefWindow(QWidget *parent)
    : reports::ReportWindow(QStringLiteral("DisasterTemplete"), ReliefCaption, parent)
{
    countLabel()->hide();
    TxtSType = new QComboBox(this);
    TxtSType->setObjectName(QStringLiteral("TxtSType"));
    TxtSType->addItems(reliefSchoolLevels());
    // Starts with nothing chosen, so the user has to pick a level before reliefList will go on.
    TxtSType->setCurrentIndex(-1);
    TxtDate = new QLineEdit(this);
    TxtDate->setObjectName(QStringLiteral("TxtDate"));
    TxtDate->setFont(legacyFont());
    SetupDateBox(TxtDate);
    TxtDate->setText(ctx().todayBS);
    TxtDay = new QLineEdit(QStringLiteral("3"), this);
    TxtDay->setObjectName(QStringLiteral("TxtDay"));
    setupNumberBox(TxtDay, false);
    // The same limit as the clamp in reliefList, so a number typed here is not cut down there.
    TxtDay->setMaxLength(ReliefDaysDigits);
    TxtDay->setMaximumWidth(60);
    OsenXPButton1 = addButton(QStringLiteral("Show Level"), QStringLiteral("OsenXPButton1"));
    CmdShowD = addButton(QStringLiteral("Show Details"), QStringLiteral("CmdShowD"));
    CmdShowS = addButton(QStringLiteral("Show School"), QStringLiteral("CmdShowS"));
    CmdPrint = addButton(QStringLiteral("Print"), QStringLiteral("CmdPrint"));
    CmdExport = addButton(QStringLiteral("Export"), QStringLiteral("CmdExport"));

    Frame1 = new QGroupBox(QStringLiteral("Select Level"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    TxtLevel = new CheckList(Frame1, QStringLiteral("TxtLevel"));
    auto *frameBox = new QVBoxLayout(Frame1);
    frameBox->addWidget(TxtLevel);
    Frame1->setMaximumSize(360, 320);

    auto *levelLabel = new QLabel(ReliefSchoolLevelLabel, this);
    auto *dateLabel = new QLabel(ReliefDateLabel, this);
    levelLabel->setFont(legacyFont());
    dateLabel->setFont(legacyFont());
    auto *top = new QHBoxLayout;
    top->addWidget(levelLabel);
    top->addWidget(TxtSType);
    top->addWidget(dateLabel);
    top->addWidget(TxtDate);
    top->addWidget(OsenXPButton1);
    top->addWidget(TxtDay);
    top->addStretch(1);
    // At the right edge: Show Details, Show School, Print, Export.
    top->addWidget(CmdShowD);
    top->addWidget(CmdShowS);
    top->addWidget(CmdPrint);
    top->addWidget(CmdExport);
    body()->insertLayout(0, top);
    // The post frame floats over the list, at its top left, from the opening on.
    Frame1->setAutoFillBackground(true);
    // No layout manages the frame, so its size has to be set by hand.
    Frame1->resize(360, 320);
    list()->installEventFilter(this);

    connect(OsenXPButton1, &QPushButton::clicked, this, [this] {
        // isHidden tells whether the frame itself was hidden, whatever the state of the window
        // around it, so each click switches it over. It is placed again because the list may have
        // moved meanwhile.
        Frame1->setVisible(Frame1->isHidden());
        placeFrame();
    });
    connect(CmdShowS, &QPushButton::clicked, this, [this] { showList(false); });
    connect(CmdShowD, &QPushButton::clicked, this, [this] { showList(true); });
    connect(CmdPrint, &QPushButton::clicked, this, [this] { printReport(); });
    connect(CmdExport, &QPushButton::clicked, this, [this] { exportList(); });

    // The base's showList is named in full because this class's own showList(bool) hides it.
    ReportWindow::showList(reports::ReportList{reliefColumns(), {}}, false);
    run([this] { LoadLevel(); });
}

// The list may sit inside other widgets, so its corner is first mapped to the window, whose
// coordinates move() takes for a direct child. raise() keeps the frame above the list.
void ReliefWindow::placeFrame()
{
    const QPoint at = list()->mapTo(this, QPoint(0, 0));
    Frame1->move(at.x() + 4, at.y() + 4);
    Frame1->raise();
}

// Only watches: the frame follows each move or resize of the list, and the event then goes on to
// the base class.
bool ReliefWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == list() && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        placeFrame();
    return reports::ReportWindow::eventFilter(watched, event);
}

// Clears first, so that a repeated call doesn't list the posts twice. Each entry is keyed by its
// SN, the number that reliefSql compares with the staff's level.
void ReliefWindow::LoadLevel()
{
    TxtLevel->clearItems();
    QSqlQuery q = exec(mainDb(), QStringLiteral("SELECT SN, Name FROM TLevel ORDER BY SN"));
    while (q.next())
        TxtLevel->addKeyed(q.value(0).toLongLong(), 3, q.value(1).toString());
}

void ReliefWindow::showList(bool details)
{
    // With no level chosen the text is passed as empty, which reliefList answers with its first
    // refusal.
    const ReliefInput in{TxtSType->currentIndex() >= 0 ? TxtSType->currentText() : QString(), TxtLevel->tickedIds(),
                         TxtDay->text(), details};
    std::optional<ReliefOutcome> out;
    runFill([&] { out = reliefList(mainDb(), in); });
    // The optional stays empty when reliefList throws instead of returning. After that or a
    // refusal, the post frame stays open so the choices can be changed.
    if (!out || out->result != ReliefOutcome::Result::Shown)
        return;
    Frame1->hide();
    ReportWindow::showList(std::move(out->list), false);
}

void ReliefWindow::printReport()
{
    run([this] {
        reports::previewReport(layouts::Disaster(), reliefRecords(shown()), this, [](ReportJob &job) {
            job.layout().setCaption(QStringLiteral("LblDate"), DatePrefix + ctx().todayBS);
        });
    });
}

// The namespace is needed in the call, as the plain name would find this method.
void ReliefWindow::exportList()
{
    run([this] { reports::exportList(shown()); });
}

} // namespace hv::staffreports
