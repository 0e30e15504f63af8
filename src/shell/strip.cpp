/*
 * Builds the band along the top of the main frame and runs what its buttons and menus ask for.
 * buildParts() makes the widgets, buildMenus() turns the menu tree into actions, and
 * updateAvailability() enables them; startUp() then fills in what depends on the user and office.
 * A menu item, or a button that stands for one, goes through runEntry(), which checks the gate,
 * and runAction(), which serves the frame's own actions and hands the rest to the opener registry.
 * Separately, a timer drives tick(), which moves the tip line that setTip() fills.
 */
#include "shell/strip.h"

#include "calendar/bscalendar.h"
#include "frame/connections.h"
#include "frame/context.h"
#include "frame/kit/expcalc.h"
#include "frame/kit/prompts.h"
#include "frame/kit/windowparts.h"
#include "frame/rights.h"
#include "frame/upgrades.h"
#include "shell/about.h"
#include "shell/artwork.h"
#include "shell/frameservices.h"
#include "shell/frmlock.h"
#include "shell/maintenance.h"
#include "shell/mdiform.h"
#include "shell/openers.h"
#include "shell/twips.h"

#include "layouts/margins.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QtMath>
#include <QRandomGenerator>
#include <QTimer>

namespace hv {

namespace {

// Button layout, twips.
constexpr int ButtonLeft = 60;
constexpr int ButtonTop = 30;
constexpr int ButtonWidth = 1215;
constexpr int ButtonHeight = 825;
constexpr int ButtonGap = 15;
constexpr int EmblemSide = 780;
constexpr int TipTop = 870;
constexpr int TipHeight = 330;
constexpr int CornerWidth = 2100;
constexpr int CornerHeight = 1125;

// One row of the button table below. buildParts() pairs row i with the i-th pointer of its targets
// list, so both must keep the same order and count.
struct ToolButton {
    const char *name;
    const char *caption;
    const char *tip;
};

// Captions and tips in the legacy font, from the left edge.
const ToolButton Buttons[] = {
    {"CmdSource", ";|f]ts]Gb|", "ljBfno ;|f]t s]Gb|x?"},
    {"CmdSchool", "sfof{no", "ljBfno ;DalGw ljj/)f"},
    {"CmdOpen", "a}+svftf", "ljBfnosf nflu a}+s vftf ;]^ ug{]"},
    {"CmdLetters", "kqx?", "kq tyf lgj]bg ;]^ ug{]"},
    {"CmdNikasa", "lgsf;f", "lgsf;f lbg]"},
    {"CmdCalc", "sd{rf/L", "lzIfs k|f]kmfOn /fVg]"},
    {"CmdRemarks", "lzif{sx?", "vr{ lzif{sx? ;]^ ug{]"},
    {"CmdReports", "k|ltj]bg?", "k|ltj]bgx? x]g{]"},
};

QFont legacyFont(double points, bool bold)
{
    QFont f(LegacyFont);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// A caption as a label shows it: "&&" is one "&", a single "&" marks the next
// letter and is not drawn.
QString shownText(const QString &caption)
{
    QString out;
    out.reserve(caption.size());
    // "A&&B &C" becomes "A&B C": the pair gives one "&" and its second half is skipped, while the
    // single one before C is dropped.
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) {
                out += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        out += caption[i];
    }
    return out;
}

// A colour number as the old program stored it (red in the low byte).
QColor colourOf(quint32 n)
{
    // For example, 0x0080FF gives red 255, green 128 and blue 0.
    return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
}

// The actions runAction() serves with neither an opener nor a frame service, so they are available
// at all times. An action given its own branch there must also be listed here or in
// actionAvailable(), or its item stays disabled unless an opener has the same id.
bool isFrameAction(const QString &a)
{
    return a == act::Refresh || a == act::Exit || a == act::Lock || a == act::CompactRepair || a == act::RetireDate
        || a == act::About || a == act::Calculator;
}

} // namespace

QString LoadMsg(const QString &todayBS)
{
    Q_UNUSED(todayBS);
    return {};
}

QString computeTodayBS()
{
    return GetBSFromAD(ctx().now().date().toString(QStringLiteral("yyyy/MM/dd")));
}

// The order matters: updateAvailability() reads the buttons and actions that the two build steps
// create. Openers must be registered before the strip is built, because availability as a whole is
// worked out only here. startUp() is left to the caller; until it runs, the office labels are
// empty and the Administrator items disabled.
Main::Main(MDIForm1 *frame) : QWidget(nullptr), frame_(frame)
{
    setObjectName(QStringLiteral("Main"));
    setFocusPolicy(Qt::StrongFocus);
    setFixedHeight(twipsToPx(StripHeightTwips));
    buildParts();
    buildMenus(frame_->menuBar());
    updateAvailability();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(TipTimerMs);
    connect(Timer1, &QTimer::timeout, this, &Main::tick);
    Timer1->start();
}

Main::~Main() = default;

void Main::buildParts()
{
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAttribute(Qt::WA_StyledBackground);
    Picture1->setStyleSheet(QStringLiteral(
        "#Picture1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #4f86c6, stop:1 #a9c9ee); }"));
    Picture1->installEventFilter(this);

    QPushButton **targets[] = {&CmdSource, &CmdSchool, &CmdOpen, &CmdLetters, &CmdNikasa, &CmdCalc, &CmdRemarks, &CmdReports};
    int left = ButtonLeft;
    for (int i = 0; i < 8; ++i) {
        auto *b = new QPushButton(QString::fromLatin1(Buttons[i].caption), Picture1);
        b->setObjectName(QString::fromLatin1(Buttons[i].name));
        b->setFont(legacyFont(10.5, true));
        // Without focus the buttons leave the keyboard with the window the user is working in.
        b->setFocusPolicy(Qt::NoFocus);
        b->setGeometry(twipsToPx(left), twipsToPx(ButtonTop), twipsToPx(ButtonWidth), twipsToPx(ButtonHeight));
        b->setStyleSheet(QStringLiteral(
            "QPushButton { border: 1px solid #2f5c94; border-radius: 4px; color: #0b2a55;"
            " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:0.5 #eef3fb, stop:1 #c9dbf2); }"
            "QPushButton:hover { border-color: #e8a33c; }"
            "QPushButton:pressed { background: #c9dbf2; }"
            "QPushButton:disabled { color: #8a96a8; }"));
        b->installEventFilter(this);
        tips_.insert(b, QString::fromLatin1(Buttons[i].tip));
        *targets[i] = b;
        left += ButtonWidth + ButtonGap;
    }

    Image2 = new QLabel(Picture1);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(emblemPicture(twipsToPx(EmblemSide)));
    Image2->setGeometry(twipsToPx(left + 60), twipsToPx(ButtonTop), twipsToPx(EmblemSide), twipsToPx(EmblemSide));
    // Tracking delivers moves with no button held, which eventFilter() uses to bring the office's
    // name back to the tip line.
    Image2->setMouseTracking(true);
    Image2->installEventFilter(this);
    // The eight buttons leave left at 9900, so the emblem stands at 9960 and the office labels
    // start at 10830 twips, which is pixel 722.
    left += 60 + EmblemSide + 90;

    LblOffice = new QLabel(Picture1);
    LblOffice->setObjectName(QStringLiteral("LblOffice"));
    LblOffice->setFont(legacyFont(12, true));
    LblOffice->setStyleSheet(QStringLiteral("color: #e00000;"));
    LblOffice->move(twipsToPx(left), twipsToPx(60));

    LblAddress = new QLabel(Picture1);
    LblAddress->setObjectName(QStringLiteral("LblAddress"));
    LblAddress->setFont(legacyFont(9.75, true));
    LblAddress->setStyleSheet(QStringLiteral("color: #ffffc0;"));
    LblAddress->move(twipsToPx(left), twipsToPx(480));

    LblTips = new TipLine(Picture1);
    LblTips->setObjectName(QStringLiteral("LblTips"));
    LblTips->setFont(legacyFont(11.25, true));
    LblTips->setTextFormat(Qt::PlainText);

    Frame1 = new QFrame(Picture1);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::NoFrame);
    Frame1->resize(twipsToPx(CornerWidth), twipsToPx(CornerHeight));
    LblNewUpdate = new QLabel(QStringLiteral("New Update"), Frame1);
    LblNewUpdate->setObjectName(QStringLiteral("LblNewUpdate"));
    LblNewUpdate->setStyleSheet(QStringLiteral("color: #0b2a55; font-weight: bold;"));
    LblNewUpdate->move(twipsToPx(600), twipsToPx(90));
    MsgPicture = new QLabel(Frame1);
    MsgPicture->setObjectName(QStringLiteral("MsgPicture"));
    MsgPicture->setPixmap(messagePicture(twipsToPx(480)));
    MsgPicture->setGeometry(twipsToPx(60), twipsToPx(60), twipsToPx(480), twipsToPx(480));
    LblMsg = new QLabel(QStringLiteral("0") + RecordsSuffix, Frame1);
    LblMsg->setObjectName(QStringLiteral("LblMsg"));
    LblMsg->setCursor(Qt::PointingHandCursor);
    LblMsg->setStyleSheet(QStringLiteral("color: #8b0000; text-decoration: underline;"));
    LblMsg->setGeometry(twipsToPx(600), twipsToPx(390), twipsToPx(1440), twipsToPx(270));
    LblMsg->installEventFilter(this);

    // Until a tip or the pointer says otherwise, the line names the office.
    setTip(escapeMnemonic(ctx().office.officeName + QStringLiteral(", ") + ctx().office.districtName));

    // The menus do not exist yet at this point, so the handlers look up their menu or action by
    // name when the button is used.
    connect(CmdSource, &QPushButton::clicked, this, [this] { runButtonAction(QStringLiteral("MnuLocalLevel")); });
    connect(CmdSchool, &QPushButton::clicked, this, [this] { popupMenuAt(menu(QStringLiteral("MnuOffice")), CmdSchool); });
    connect(CmdOpen, &QPushButton::clicked, this, [this] { runButtonAction(QStringLiteral("MnuBank")); });
    connect(CmdLetters, &QPushButton::clicked, this, [this] { runButtonAction(QStringLiteral("MnuLetterHead")); });
    connect(CmdNikasa, &QPushButton::clicked, this, [this] { popupMenuAt(menu(QStringLiteral("MnuNikasa")), CmdNikasa); });
    connect(CmdCalc, &QPushButton::clicked, this, [this] { popupMenuAt(menu(QStringLiteral("MnuStaff")), CmdCalc); });
    connect(CmdRemarks, &QPushButton::clicked, this, &Main::openRemarks);
    // Reports opens on the mouse button itself, not on the click.
    connect(CmdReports, &QPushButton::pressed, this, [this] {
        // The opened menu can take the mouse release away from the button, which would then stay
        // drawn as pressed.
        CmdReports->setDown(false);
        popupMenuAt(menu(QStringLiteral("MnuReports")), CmdReports);
    });
}

// Reads the tree as a flat list in which each entry carries its depth and must come after its
// parent menu. Menus and actions are recorded by object name, and an action also by its index in
// the tree, which leads back to its entry.
void Main::buildMenus(QMenuBar *bar)
{
    const QList<MenuEntry> &tree = menuTree();
    QList<QMenu *> open; // the menu of each depth
    for (int i = 0; i < tree.size(); ++i) {
        const MenuEntry &e = tree[i];
        // Shrinking to this depth forgets the deeper menus that are now finished. After an entry
        // of depth 3, one of depth 1 leaves two slots, and its owner is the menu in slot 0.
        open.resize(e.depth + 1);
        QMenu *owner = e.depth > 0 ? open[e.depth - 1] : nullptr;
        switch (e.kind) {
        case MenuEntry::Menu: {
            auto *m = new QMenu(e.caption, this);
            m->setObjectName(e.objectName);
            m->menuAction()->setVisible(!e.hidden);
            if (owner)
                owner->addMenu(m);
            else {
                bar->addMenu(m);
                topMenus_ << m;
            }
            menus_.insert(e.objectName, m);
            open[e.depth] = m;
            break;
        }
        case MenuEntry::Separator:
            if (owner)
                owner->addSeparator();
            break;
        case MenuEntry::Item: {
            auto *a = new QAction(e.caption, this);
            a->setObjectName(e.objectName);
            if (!e.shortcut.isEmpty())
                a->setShortcut(QKeySequence(e.shortcut, QKeySequence::PortableText));
            a->setVisible(!e.hidden);
            if (owner)
                owner->addAction(a);
            actions_.insert(e.objectName, a);
            entryOf_.insert(a, i);
            items_ << a;
            connect(a, &QAction::triggered, this, [this, i] { runEntry(menuTree()[i]); });
            break;
        }
        }
    }
}

QAction *Main::menuAction(const QString &objectName) const
{
    return actions_.value(objectName);
}

QMenu *Main::menu(const QString &objectName) const
{
    return menus_.value(objectName);
}

QList<QPushButton *> Main::buttons() const
{
    return {CmdSource, CmdSchool, CmdOpen, CmdLetters, CmdNikasa, CmdCalc, CmdRemarks, CmdReports};
}

// An item is offered only when something can answer it: the frame itself, a service function that
// has been supplied, or a registered opener. An entry without an action is never available.
bool Main::actionAvailable(const QString &action) const
{
    if (action.isEmpty())
        return false;
    if (isFrameAction(action))
        return true;
    const FrameServices &s = frameServices();
    if (action == act::LogOff)
        return bool(s.login);
    if (action == act::ServerSetting)
        return bool(s.serverSettings);
    if (action == act::DatabaseSwitch)
        return bool(s.databaseSwitch);
    return hasOpener(action);
}

// Administrator items always end up disabled here, so startUp() has to run afterwards to open
// them.
void Main::updateAvailability()
{
    const QList<MenuEntry> &tree = menuTree();
    for (QAction *a : std::as_const(items_)) {
        const MenuEntry &e = tree[entryOf_.value(a)];
        bool on = e.gate != Gate::Disabled && actionAvailable(e.action);
        // Enabled for the Administrator by the start-up alone.
        if (e.gate == Gate::AdminOnly || e.gate == Gate::AdminTransfer)
            on = false;
        a->setEnabled(on);
    }
    // These three buttons copy the state of the menu item they run, so the tree must contain all
    // three names; a missing one would give a null action here. Buttons that drop down a menu are
    // left enabled.
    CmdSource->setEnabled(actions_.value(QStringLiteral("MnuLocalLevel"))->isEnabled());
    CmdOpen->setEnabled(actions_.value(QStringLiteral("MnuBank"))->isEnabled());
    CmdLetters->setEnabled(actions_.value(QStringLiteral("MnuLetterHead"))->isEnabled());
    CmdRemarks->setEnabled(hasOpener(act::Remarks));
}

void Main::startUp()
{
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        QApplication::setOverrideCursor(Qt::WaitCursor);
    tipPos_ = TipStartTwips;
    placeTipLine();
    // An exception skips the steps that follow it. If an upgrade fails, for example, the role is
    // not read and the Administrator items keep the state they had.
    const bool ok = guarded([&] {
        WorkingContext &c = ctx();
        frame_->setPanelText(1, LoginPanelPrefix + c.currentUserName);
        frame_->setPanelText(2, datePanelText());
        frame_->setPanelText(3, ConnectPanelPrefix + c.server.databaseName);
        if (!(frame_->windowState() & Qt::WindowMaximized))
            frame_->setWindowState(frame_->windowState() | Qt::WindowMaximized);

        LblOffice->setText(c.office.officeName);
        LblOffice->adjustSize();
        LblAddress->setText(c.office.officeAddressLine);
        LblAddress->adjustSize();
        layoutParts();

        LoadMargins();
        QSqlDatabase db = mainDb();
        upgradeOnStripStart(db);
        c.userRole = getUserRole(c.currentUID);

        const bool admin = isAdministrator(c.currentUID);
        // The result is assigned either way, so a run for another user can disable these items as
        // well as enable them.
        for (QAction *a : std::as_const(items_)) {
            const MenuEntry &e = menuTree()[entryOf_.value(a)];
            if (e.gate == Gate::AdminOnly || e.gate == Gate::AdminTransfer)
                a->setEnabled(admin && actionAvailable(e.action));
        }
    });
    if (ok)
        resetPointer();
}

void Main::runEntry(const MenuEntry &entry)
{
    // Nothing of the strip is touched once the action ran: it may have unloaded it.
    try {
        // This step comes before the gate, so it is carried out even when the gate then refuses
        // the entry.
        if (entry.fixAdvanceFirst) {
            QSqlDatabase db = mainDb();
            upgradeBeforeSummaryReports(db);
        }
        if (!passGate(entry.gate))
            return;
        runAction(entry);
    } catch (...) {
        // For such an entry the error is dropped without a message and only the pointer is
        // restored.
        if (entry.ignoreErrors)
            resetPointer();
        else
            showCurrentException();
    }
}

void Main::runAction(const MenuEntry &entry)
{
    const QString &a = entry.action;
    // The branches use this local copy, so they need not read a member of the strip after a call
    // that may have unloaded it.
    MDIForm1 *frame = frame_;
    if (a == act::Refresh) {
        frame->refresh();
    } else if (a == act::LogOff) {
        frame->logOff();
    } else if (a == act::Exit) {
        frame->exitFromProgram();
    } else if (a == act::ServerSetting || a == act::DatabaseSwitch) {
        // The service may call restart after the frame is gone; the guarded pointer is null by
        // then and the call does nothing.
        QPointer<MDIForm1> guard(frame);
        auto restart = [guard] {
            if (guard)
                guard->rerunStripStartUp();
        };
        if (a == act::ServerSetting) {
            ctx().reLoginMode = true;
            ctx().serverSettingFromMenu = true;
            frameServices().serverSettings(frame, restart);
        } else {
            frameServices().databaseSwitch(frame, restart);
        }
    } else if (a == act::Lock) {
        FrmLock::lockProgram(frame);
    } else if (a == act::CompactRepair) {
        compactAndRepairDatabase(mainDb());
    } else if (a == act::RetireDate) {
        // No question and no closing word: the caption shows the progress. An
        // error is reported, naming the staff member whose date failed.
        const QString caption = frame->windowTitle();
        int updated = 0;
        try {
            updated = retireDateSetting(mainDb(), [frame](int tid) {
                frame->setWindowTitle(QStringLiteral("Updating Retired Date: ") + QString::number(tid));
            });
        } catch (...) {
            // On an error the progress text gives way to the product's title, and the exception
            // goes on to runEntry(), which decides whether to show it.
            frame->setWindowTitle(ProductTitle);
            throw;
        }
        frame->setWindowTitle(caption);
    } else if (a == act::About) {
        About::showAbout(frame);
    } else if (a == act::Calculator) {
        ctx().calcCallerTag.clear();
        ExpCalc::openFromMenu();
    } else {
        runOpener(a, frame->mdiArea());
    }
}

// This button does not pass through runEntry(), so it has to check the gate and catch errors
// itself.
void Main::openRemarks()
{
    guarded([&] {
        if (!passGate(Gate::View))
            return;
        runOpener(act::Remarks, frame_->mdiArea());
    });
}

void Main::openMsgShow()
{
    guarded([&] { runOpener(act::MsgShow, frame_->mdiArea()); });
}

// Triggering the action takes the same path as choosing the menu item, so its gate and error
// handling apply to the button too. An unknown name or a disabled item does nothing.
void Main::runButtonAction(const QString &objectName)
{
    if (QAction *a = actions_.value(objectName); a && a->isEnabled())
        a->trigger();
}

void Main::popupMenuAt(QMenu *m, QWidget *button)
{
    if (m && button)
        m->popup(button->mapToGlobal(QPoint(0, button->height())));
}

void Main::setShortcutsActive(bool active)
{
    if (shortcutsActive_ == active)
        return;
    shortcutsActive_ = active;
    // A widget context on a menu that is not open never matches.
    for (QAction *a : std::as_const(items_)) {
        const QKeySequence key = a->shortcut();
        // The count is tested first because an item without a shortcut has no key[0]. While active
        // is false, plain F5 loses its reach across the window, but Ctrl+F5 would keep it because
        // of the modifier.
        const bool childKey = key.count() == 1 && key[0].keyboardModifiers() == Qt::NoModifier
                              && (key[0].key() == Qt::Key_F3 || key[0].key() == Qt::Key_F5 || key[0].key() == Qt::Key_F6);
        a->setShortcutContext(active || !childKey ? Qt::WindowShortcut : Qt::WidgetShortcut);
    }
}

// Each tick adds 400 twips. Starting from 300, the 39th tick reaches 15900 and the 40th would
// reach 16300, past the limit of 15999, so the line returns to 300 after about 1.6 seconds. Errors
// are swallowed because an exception must not escape from a slot into Qt's event loop; the next
// tick simply carries on.
void Main::tick()
{
    try {
        tipPos_ += TipStepTwips;
        if (tipPos_ > TipLastTwips) {
            tipPos_ = TipRestartTwips;
            // The product stays within 0 to 16777215 (0xFFFFFF), so the rounded number fits the
            // three colour bytes.
            const auto colour = quint32(qRound(QRandomGenerator::global()->generateDouble() * 16777215.0));
            QPalette pal = LblTips->palette();
            pal.setColor(QPalette::WindowText, colourOf(colour));
            LblTips->setPalette(pal);
            // Refreshed once per pass of the line, so the date moves on after midnight while the
            // program keeps running.
            ctx().todayBS = computeTodayBS();
            LblMsg->setText(LoadMsg(ctx().todayBS) + RecordsSuffix);
        }
        placeTipLine();
    } catch (...) {
    }
}

void Main::setTip(const QString &caption)
{
    // The caption is kept with its "&" marks for tipCaption(), while the label gets plain text
    // because it draws every character as it stands.
    tipCaption_ = caption;
    LblTips->setFont(legacyFont(11.25, true));
    LblTips->setText(shownText(caption));
    placeTipLine();
}

void Main::placeTipLine()
{
    if (!LblTips)
        return;
    LblTips->setTextLeft(twipsToPx(tipPos_));
}

TipLine::TipLine(QWidget *parent) : QLabel(parent)
{
    // The line lies over the band; clicks belong to the band.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Lays the text out again only when the text or font has changed, so a mere move costs no new
// layout. Const methods call it, hence the mutable fields. The width is rounded up with 2 pixels
// to spare, so the repainted area does not cut the last letter.
void TipLine::prepare() const
{
    if (preparedText_ == text() && preparedFont_ == font())
        return;
    preparedText_ = text();
    preparedFont_ = font();
    staticText_.setText(preparedText_);
    staticText_.setTextFormat(Qt::PlainText);
    staticText_.prepare(QTransform(), preparedFont_);
    textWidth_ = qCeil(staticText_.size().width()) + 2;
}

QRect TipLine::textRect() const
{
    prepare();
    return QRect(left_, 0, textWidth_, height());
}

void TipLine::setTextLeft(int px)
{
    if (px == left_)
        return;
    // The old place must be taken before left_ changes, or the old text would not be wiped. Moving
    // a text 100 pixels wide from 20 to 47 repaints from 20 to 147.
    const QRect before = textRect();
    left_ = px;
    update(before.united(textRect()));
}

void TipLine::paintEvent(QPaintEvent *)
{
    prepare();
    QPainter p(this);
    // The painter needs the font the text was prepared with; another one would force a new layout
    // while drawing.
    p.setFont(preparedFont_);
    p.setPen(palette().color(QPalette::WindowText));
    const qreal top = (height() - staticText_.size().height()) / 2;
    p.drawStaticText(QPointF(left_, top), staticText_);
}

void Main::layoutParts()
{
    try {
        Picture1->setGeometry(0, 0, width(), height());
        LblTips->setGeometry(0, twipsToPx(TipTop), width(), twipsToPx(TipHeight));
        // The corner keeps its size and follows the right edge: it is 140 pixels wide, so on a
        // band of 1100 it starts at 960. It is shown from exactly 15200 twips upwards.
        Frame1->move(width() - Frame1->width(), 0);
        Frame1->setVisible(frame_->clientWidthTwips() >= MessageCornerMinTwips);
    } catch (...) {
    }
}

void Main::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

void Main::mousePressEvent(QMouseEvent *event)
{
    frame_->activateStrip();
    QWidget::mousePressEvent(event);
}

// Handles the children on which buildParts() installed this filter. Returning false passes the
// event on, so a button still works while its tip appears. Only the message label's release is
// consumed, for every mouse button, though just the left one opens the window.
bool Main::eventFilter(QObject *watched, QEvent *event)
{
    auto *button = qobject_cast<QPushButton *>(watched);
    if (button && tips_.contains(button)) {
        if (event->type() == QEvent::Enter)
            setTip(tips_.value(button));
        return false;
    }
    if (watched == Image2 && (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter)) {
        setTip(escapeMnemonic(ctx().office.officeName + QStringLiteral(", ") + ctx().office.districtName));
        return false;
    }
    if (watched == LblMsg && event->type() == QEvent::MouseButtonRelease) {
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            openMsgShow();
        return true;
    }
    if (watched == Picture1 && event->type() == QEvent::MouseButtonPress) {
        frame_->activateStrip();
        return false;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace hv
