#include "shell/mdiform.h"

#include "calendar/bscalendar.h"
#include "frame/admin/billingtransferwindow.h"
#include "frame/context.h"
#include "frame/kit/prompts.h"
#include "frame/kit/windowparts.h"
#include "frame/kit/entrymode.h"
#include "frame/reopen.h"
#include "frame/windowopeners.h"
#include "shell/artwork.h"
#include "shell/frameservices.h"
#include "shell/strip.h"
#include "shell/twips.h"

#include "layouts/margins.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTimer>

namespace hv {

namespace {

MDIForm1 *running = nullptr;

// Whether w is ancestor or one of its windows (its dialogs and their boxes).
bool within(const QWidget *w, const QWidget *ancestor)
{
    for (; w; w = w->parentWidget())
        if (w == ancestor)
            return true;
    return false;
}

} // namespace

QString datePanelText()
{
    QString today = computeTodayBS();
    today.replace(QChar(0x00F7), QLatin1Char('/'));
    return DatePanelPrefix + today;
}

MDIForm1::MDIForm1(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(ProductTitle);
    setAttribute(Qt::WA_DeleteOnClose, false);
    running = this;

    area_ = new QMdiArea(this);
    area_->setObjectName(QStringLiteral("MDIArea"));
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area_->setBackground(QBrush(framePicture(QSize(1280, 800))));
    area_->viewport()->setMouseTracking(true);
    area_->viewport()->installEventFilter(this);
    // Each child keeps the state it was given: activating, opening, hiding or
    // closing one never maximises or restores the others.
    area_->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    setCentralWidget(area_);
    connect(area_, &QMdiArea::subWindowActivated, this, &MDIForm1::subWindowActivated);

    dock_ = new QDockWidget(this);
    dock_->setObjectName(QStringLiteral("MainDock"));
    dock_->setTitleBarWidget(new QWidget(dock_));
    dock_->setFeatures(QDockWidget::NoDockWidgetFeatures);
    dock_->setAllowedAreas(Qt::TopDockWidgetArea);
    addDockWidget(Qt::TopDockWidgetArea, dock_);
    dock_->hide();

    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    const int stretch[3] = {1, 1, 2};
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QLabel(bar);
        panels_[i]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        panels_[i]->setFrameShape(QFrame::StyledPanel);
        panels_[i]->setFrameShadow(QFrame::Sunken);
        panels_[i]->setContentsMargins(4, 0, 4, 0);
        bar->addWidget(panels_[i], stretch[i]);
    }

    menuBar()->setObjectName(QStringLiteral("MenuBar"));
    // The menu skin: Arial 9.75 point, a gradient bar, the selected item in its colour.
    menuBar()->setStyleSheet(QStringLiteral(
        "QMenuBar { font-family: Arial; font-size: 9.75pt;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #d6e4f5); }"
        "QMenuBar::item { padding: 3px 9px; background: transparent; }"
        "QMenuBar::item:selected { background: rgb(95, 126, 173); color: white; }"
        "QMenu { font-family: Arial; font-size: 9.75pt; background: #fbfcfe; border: 1px solid #7f9db9; }"
        "QMenu::item { padding: 4px 28px 4px 22px; }"
        "QMenu::item:selected { background: rgb(95, 126, 173); color: white; }"
        "QMenu::item:disabled { color: #9a9a9a; }"
        "QMenu::separator { height: 1px; background: #b8c8dc; margin: 3px 6px; }"));

    writeLoadPanels();

    // The carry-forward writes its progress here; painted at once, as the copy
    // does not return to the event loop until it ends.
    setTransferStatusWriter([this](const QString &text) {
        if (panels_[1]->text() == text)
            return;
        panels_[1]->setText(text);
        panels_[1]->repaint();
    });
    // A connection the server had ended and the next statement opened again.
    setReopenedNotice([this](const QString &) {
        setPanelText(3, ReopenedPanelPrefix + ctx().server.databaseName);
    });
    setYearWindowCloser([this](QWidget *keep) { return closeYearWindows(keep); });
}

MDIForm1::~MDIForm1()
{
    // The children still open close while the base classes tear down: the area's
    // activation signal must no longer reach this half-destroyed frame.
    disconnect(area_, nullptr, this, nullptr);
    if (running == this) {
        running = nullptr;
        setTransferStatusWriter({});
        setReopenedNotice({});
        setYearWindowCloser({});
    }
}

MDIForm1 *MDIForm1::instance()
{
    return running;
}

QString MDIForm1::panelText(int panel) const
{
    if (panel < 1 || panel > 3)
        return {};
    return panels_[panel - 1]->text();
}

void MDIForm1::setPanelText(int panel, const QString &text)
{
    if (panel < 1 || panel > 3)
        return;
    panels_[panel - 1]->setText(text);
}

void MDIForm1::writeLoadPanels()
{
    guarded([&] {
        setPanelText(1, LoginPanelPrefix + ctx().currentUserName);
        setPanelText(2, datePanelText());
        setPanelText(3, ConnectedPanelPrefix + ctx().server.databaseName);
        LoadMargins();
    });
}

Main *MDIForm1::loadStrip()
{
    if (strip_)
        unloadStrip();
    auto *strip = new Main(this);
    strip_ = strip;
    dock_->setWidget(strip);
    dock_->show();
    strip->startUp();
    activateStrip();
    return strip;
}

void MDIForm1::unloadStrip()
{
    if (!strip_)
        return;
    Main *old = strip_;
    strip_ = nullptr;
    old->Timer1->stop();
    menuBar()->clear();
    dock_->hide();
    old->hide();
    // Later: the strip may be unloading from inside one of its own menu items.
    old->deleteLater();
}

void MDIForm1::rerunStripStartUp()
{
    if (strip_)
        strip_->startUp();
}

void MDIForm1::refresh()
{
    loadStrip();
}

void MDIForm1::logOff()
{
    unloadStrip();
    const auto &login = frameServices().login;
    if (login && login(this))
        loadStrip();
    else
        endProgram();
}

void MDIForm1::exitFromProgram()
{
    if (askYesNo(ExitQuestion, true))
        endProgram();
}

int MDIForm1::clientWidthTwips() const
{
    return pxToTwips(width());
}

bool MDIForm1::closeYearWindows(QWidget *keep)
{
    // The area's children first, then the frame's windows of their own.
    QList<QPointer<QWidget>> windows;
    for (QMdiSubWindow *sub : area_->subWindowList())
        windows << sub;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w == this || !w->isVisible() || (keep && within(w, keep)) || !within(w, this))
            continue;
        const Qt::WindowType type = w->windowType();
        if (type == Qt::Popup || type == Qt::ToolTip || qobject_cast<QMenu *>(w))
            continue;
        windows << w;
    }

    // Every question before anything closes: one "No" keeps them all.
    for (const QPointer<QWidget> &w : windows) {
        auto *sub = qobject_cast<QMdiSubWindow *>(w.data());
        QWidget *form = sub && sub->widget() ? sub->widget() : w.data();
        if (isEntering(form) && !askYesNo(CloseEnteringQuestion.arg(form->windowTitle()), false))
            return false;
    }

    for (const QPointer<QWidget> &w : windows) {
        if (!w)
            continue; // went with a window closed before it
        const bool deleteOnClose = w->testAttribute(Qt::WA_DeleteOnClose);
        if (!w->close())
            return false;
        // Now, not later: what the window holds of MainConn must be gone before it moves.
        if (deleteOnClose && w)
            delete w.data();
    }
    activateStrip();
    return true;
}

void MDIForm1::activateStrip()
{
    area_->setActiveSubWindow(nullptr);
    if (strip_) {
        strip_->setEnabled(true);
        strip_->setShortcutsActive(true);
        strip_->setFocus(Qt::OtherFocusReason);
    }
}

void MDIForm1::subWindowActivated(QMdiSubWindow *window)
{
    if (strip_)
        strip_->setShortcutsActive(window == nullptr);
    // Closing a child window gives the focus back to the strip.
    if (window && !window->property("hvWatched").toBool()) {
        window->setProperty("hvWatched", true);
        window->installEventFilter(this);
    }
}

bool MDIForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Close) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(watched)) {
            // Once the close is done (a window may still refuse it).
            QPointer<QMdiSubWindow> closing(sub);
            QTimer::singleShot(0, this, [this, closing] {
                if (!closing || !closing->isVisible())
                    activateStrip();
            });
        }
    }
    if (watched == area_->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                activateStrip();
            break;
        case QEvent::MouseMove:
            if (strip_) {
                strip_->setTip(escapeMnemonic(ctx().office.officeName + QStringLiteral(", ")
                                              + ctx().office.districtName));
            }
            break;
        case QEvent::MouseButtonRelease: {
            auto *me = static_cast<QMouseEvent *>(event);
            if (me->button() == Qt::RightButton && strip_)
                if (QMenu *window = strip_->menu(QStringLiteral("MnuWindow")))
                    window->popup(me->globalPosition().toPoint());
            break;
        }
        case QEvent::Resize:
            area_->setBackground(QBrush(framePicture(area_->viewport()->size())));
            break;
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MDIForm1::closeEvent(QCloseEvent *event)
{
    event->accept();
    if (ending_)
        return;
    ending_ = true;
    endProgram();
}

void MDIForm1::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (strip_)
        strip_->layoutParts();
}

} // namespace hv
