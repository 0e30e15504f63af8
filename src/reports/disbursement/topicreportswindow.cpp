/*
 * Lets the user pick two dates and a set of expense headings, runs topicReport on them and shows
 * or exports the result. The constructor builds the controls and loads the headings into Frame1
 * once; after that the ticks and the date boxes are the only input to Show. Frame1 opens and
 * closes with CmdTopics, and closes when a date box takes the focus or Show starts.
 */
#include "reports/disbursement/topicreportswindow.h"

#include "calendar/dateboxwidget.h"
#include "frame/connections.h"
#include "frame/kit/inputhelpers.h"
#include "frame/kit/windowparts.h"
#include "reports/common/reportexport.h"
#include "reports/disbursement/texts.h"
#include "frame/kit/checklist.h"
#include "reports/disbursement/topicreport.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>

namespace hv::disbursement {

TopicReportsWindow::TopicReportsWindow(QWidget *parent)
    : reports::ReportWindow(QStringLiteral("TopicReports"), TopicCaption, parent)
{
    menuBar()->hide();
    countLabel()->hide();
    const auto dateBox = [this](const QString &name) {
        auto *box = new QLineEdit(this);
        box->setObjectName(name);
        box->setFont(legacyFont());
        SetupDateBox(box);
        installSelectAllOnFocus(box);
        return box;
    };
    TxtDate1 = dateBox(QStringLiteral("TxtDate1"));
    TxtDate2 = dateBox(QStringLiteral("TxtDate2"));
    CmdTopics = addButton(QStringLiteral("&Show Topic"), QStringLiteral("CmdTopics"));
    CmdShow = addButton(QStringLiteral("&Show"), QStringLiteral("CmdShow"));
    CmdExport = addButton(QStringLiteral("&Export"), QStringLiteral("CmdExport"));
    Frame1 = new CheckFrame(TopicFrameTitle, QStringLiteral("Check All"), QStringLiteral("Frame1"), this);
    Frame1->list()->setObjectName(QStringLiteral("List1"));
    Frame1->all()->setObjectName(QStringLiteral("Check1"));
    Frame1->setMinimumHeight(220);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("From"), this));
    top->addWidget(TxtDate1);
    top->addWidget(new QLabel(QStringLiteral("To"), this));
    top->addWidget(TxtDate2);
    top->addWidget(CmdTopics);
    top->addStretch(1);
    top->addWidget(CmdShow);
    top->addWidget(CmdExport);
    body()->insertLayout(0, top);
    body()->insertWidget(1, Frame1);

    // A date box taking the focus hides the heading frame.
    for (QLineEdit *box : {TxtDate1, TxtDate2})
        box->installEventFilter(this);
    // Toggles on the frame's actual visibility, so it stays right after the event filter or
    // showReport has hidden the frame.
    connect(CmdTopics, &QPushButton::clicked, this, [this] { Frame1->setVisible(!Frame1->isVisible()); });
    connect(CmdShow, &QPushButton::clicked, this, [this] { showReport(); });
    connect(CmdExport, &QPushButton::clicked, this, [this] { exportList(); });

    run([&] {
        QList<QPair<QString, QVariant>> items;
        // The id travels as the item's value beside the text, so the number in front of the name
        // need not be parsed back.
        for (const HeadingItem &h : topicItems(mainDb()))
            items.append({h.text, h.id});
        Frame1->list()->setItems(items);
    });
}

bool TopicReportsWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && (watched == TxtDate1 || watched == TxtDate2))
        Frame1->hide();
    // The event is passed on after the frame is hidden, so the date box still gets its focus
    // handling.
    return reports::ReportWindow::eventFilter(watched, event);
}

void TopicReportsWindow::showReport()
{
    Frame1->hide();
    const QList<int> ids = Frame1->list()->tickedIds();
    std::optional<reports::ReportList> list;
    // displayText keeps the blanks of an unfilled mask, which text() would drop; the characters of
    // a partly typed date therefore hold their positions in the comparison.
    run([&] { list = topicReport(mainDb(), TxtDate1->displayText(), TxtDate2->displayText(), ids); }, true);
    // With no heading ticked the report comes back empty, and the list already on display stays.
    if (list)
        showList(*list, false);
}

void TopicReportsWindow::exportList()
{
    // The qualifier is needed: inside the class, the plain name finds this method instead of the
    // export function. It passes on the list held by the window, so dates edited since the last
    // Show have no effect on the export.
    run([&] { reports::exportList(shown()); });
}

} // namespace hv::disbursement
