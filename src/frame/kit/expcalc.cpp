/*
 * Shows one floating calculator window and carries its result back to the field that opened it.
 * openFromMenu and openFromEditor both fetch the single instance; the editor path also sets the
 * caller tag and editor_, which handBack needs to find its target. Input arrives through
 * eventFilter: Enter sends the worksheet to calc::enter, which leaves the value in
 * ctx().calcResult, and Esc hands that value to the CalcTarget and hides the window. A close
 * command typed in the worksheet discards the window instead, so the next opening builds a new
 * one.
 */
#include "frame/kit/expcalc.h"

#include "calendar/money.h"
#include "frame/context.h"
#include "frame/kit/inputhelpers.h"
#include "frame/kit/prompts.h"

#include <QAction>
#include <QActionGroup>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextBlock>
#include <QVBoxLayout>

namespace hv {

namespace {

// Goes null by itself when the calculator is deleted, so instance() cannot return a dead window.
QPointer<ExpCalc> &loaded()
{
    static QPointer<ExpCalc> calc;
    return calc;
}

const QString CallerTagCalc = QStringLiteral("Calc");

// A line edit that takes the calculator's result back.
class CalcEditorLink final : public QObject, public CalcTarget {
public:
    // Owned by the editor it watches, so the raw editor_ pointer stays valid for as long as the
    // link lives.
    explicit CalcEditorLink(QLineEdit *editor) : QObject(editor), editor_(editor) {}

    void setCalcResult(double value) override
    {
        editor_->setVisible(true);
        // Two decimals whatever the calculator's own setting: 1.2345 arrives as "1.23".
        editor_->setText(calc::formatFixed(value, 2));
        editor_->setFocus(Qt::OtherFocusReason);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        // Only a bare blank opens the calculator; with a modifier it is typed as usual. Returning
        // true below keeps the blank out of the text.
        if (key->key() != Qt::Key_Space || key->modifiers() != Qt::NoModifier)
            return false;
        ExpCalc::openFromEditor(this, Val(editor_->text()));
        return true;
    }

private:
    QLineEdit *editor_;
};

QLabel *makeLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setMouseTracking(true);
    return label;
}

} // namespace

ExpCalc::ExpCalc()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("ExpCalc"));
    setWindowTitle(QStringLiteral("Express Calculator"));

    menuPicture_ = makeLabel(QStringLiteral("\u2261"), this);
    title_ = makeLabel(QStringLiteral("Express Calculator"), this);
    settings_ = makeLabel(QStringLiteral("Settings"), this);
    help_ = makeLabel(QStringLiteral("?"), this);
    closePicture_ = makeLabel(QStringLiteral("\u00D7"), this);
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);

    sheet_ = new QPlainTextEdit(this);
    sheet_->setObjectName(QStringLiteral("worksheet"));
    QFont sheetFont(QStringLiteral("Verdana"));
    sheetFont.setPointSizeF(8.25);
    sheet_->setFont(sheetFont);
    sheet_->setMouseTracking(true);
    // Without tracking, moves arrive only while a button is held, and eventFilter could not clear
    // the Settings highlight when the pointer comes back to the sheet.
    sheet_->viewport()->setMouseTracking(true);

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(4, 2, 4, 2);
    bar->addWidget(menuPicture_);
    bar->addWidget(title_, 1);
    bar->addWidget(settings_);
    bar->addWidget(help_);
    bar->addWidget(closePicture_);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(1);
    layout->addLayout(bar);
    layout->addWidget(sheet_, 1);
    resize(260, 200);
    setMouseTracking(true);

    menu_ = new QMenu(this);
    placesMenu_ = menu_->addMenu(QStringLiteral("Decimal Place"));
    auto *group = new QActionGroup(this);
    for (int n = 2; n <= 6; ++n) {
        QAction *a = placesMenu_->addAction(QStringLiteral("%1 Decimal Places").arg(n));
        a->setCheckable(true);
        a->setShortcut(QKeySequence(Qt::Key_F2 + (n - 2)));
        a->setShortcutContext(Qt::WindowShortcut);
        group->addAction(a);
        addAction(a); // the shortcuts act without the menu open
        connect(a, &QAction::triggered, this, [this, n] { choosePlaces(n); });
        placeActions_[n - 2] = a;
    }
    // No exclusion: updateMenu sets every tick from places_, which also corrects the toggle that a
    // click makes by itself.
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    onTopAction_ = menu_->addAction(QStringLiteral("Always on top"));
    onTopAction_->setCheckable(true);
    connect(onTopAction_, &QAction::triggered, this, [this] { setKeepOnTop(!keepOnTop_); });
    // The text after the tab is only shown in the shortcut column; Esc is handled in eventFilter
    // and hands the result back, which this entry does not.
    QAction *close = menu_->addAction(QStringLiteral("Close\tEsc"));
    connect(close, &QAction::triggered, this, [this] { hide(); });

    for (QWidget *w : {static_cast<QWidget *>(this), static_cast<QWidget *>(title_), static_cast<QWidget *>(help_),
                       static_cast<QWidget *>(menuPicture_), static_cast<QWidget *>(closePicture_),
                       static_cast<QWidget *>(settings_), static_cast<QWidget *>(sheet_),
                       sheet_->viewport()})
        w->installEventFilter(this);

    // A fresh calculator: 2 places, on top, at the screen's left edge 6000 twips down.
    sheet_->setPlainText(QStringLiteral("= "));
    updateMenu();
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // A twip is 1/1440 inch: at 96 dpi this is 6000 * 96 / 1440 = 400 pixels below the top.
        move(area.left(), area.top() + int(6000 * screen->logicalDotsPerInchY() / 1440));
    }
}

ExpCalc::~ExpCalc() = default;

ExpCalc *ExpCalc::instance(bool load)
{
    if (!loaded() && load)
        loaded() = new ExpCalc();
    return loaded();
}

void ExpCalc::openFromMenu()
{
    ExpCalc *calc = instance();
    // Without the tag Esc only hides the window; the worksheet keeps its earlier text.
    ctx().calcCallerTag.clear();
    calc->editor_ = nullptr;
    calc->showSheet();
}

void ExpCalc::openFromEditor(QObject *editor, double number)
{
    ExpCalc *calc = instance();
    // The tag and editor_ go together: handBack delivers only when the tag matches and the object
    // is a CalcTarget.
    ctx().calcCallerTag = CallerTagCalc;
    calc->editor_ = editor;
    calc->sheet_->setPlainText(QStringLiteral("= ") + calc::plainNumber(number));
    calc->showSheet();
}

void ExpCalc::showSheet()
{
    show();
    raise();
    activateWindow();
    sheet_->moveCursor(QTextCursor::End); // the caret after the number
    sheet_->setFocus(Qt::OtherFocusReason);
}

void ExpCalc::choosePlaces(int n)
{
    places_ = calc::choosePlaces(places_, n);
    updateMenu();
}

void ExpCalc::setKeepOnTop(bool on)
{
    keepOnTop_ = on;
    SetWindowTopMost(this, on);
    updateMenu();
}

void ExpCalc::updateMenu()
{
    for (int n = 2; n <= 6; ++n)
        placeActions_[n - 2]->setChecked(n == places_);
    onTopAction_->setChecked(keepOnTop_);
}

QString ExpCalc::helpText()
{
    return QStringList{QStringLiteral("EXAMPLES:"),
                       QString(),
                       QStringLiteral("Eg1: \t= 50+20 <Enter key>"),
                       QStringLiteral("Eg2: \t= 20*(20+5)-10 <Enter key>"),
                       QStringLiteral("Eg3: \t= 250*10% <Enter key>"),
                       QString(),
                       QStringLiteral("Close: \t= CLOSE <Enter key> or = EXIT <Enter key>"),
                       QStringLiteral("Clear: \t= CLS <Enter key> or = CLEAR <Enter key>"),
                       QStringLiteral("Next line: \t= NEXT <Enter key>")}
        .join(QLatin1Char('\n'));
}

void ExpCalc::showHelp()
{
    // The box must not hide behind the calculator, nor the calculator stay above it.
    const bool onTop = keepOnTop_;
    SetWindowTopMost(this, !onTop);
    showInfo(helpText());
    SetWindowTopMost(this, onTop);
}

void ExpCalc::handBack()
{
    if (ctx().calcCallerTag == CallerTagCalc) {
        // The cast gives null when there is no editor or it cannot take a result; the value is
        // then dropped. What is handed over is the last evaluated value, not text still waiting
        // for Enter.
        if (auto *target = dynamic_cast<CalcTarget *>(editor_.data()))
            target->setCalcResult(ctx().calcResult);
        ctx().calcCallerTag.clear();
    }
    editor_ = nullptr;
    hide();
}

void ExpCalc::enterLine()
{
    calc::Worksheet ws{sheet_->toPlainText(), sheet_->textCursor().position()};
    switch (calc::enter(ws, places_, ctx().calcResult)) {
    case calc::EnterAction::Close:
        unload();
        return;
    case calc::EnterAction::Cleared:
    case calc::EnterAction::Inserted:
        break;
    }
    // setPlainText puts the caret back at the start, so the position from calc::enter is set
    // again, then moved to the line's end.
    sheet_->setPlainText(ws.text);
    QTextCursor cursor = sheet_->textCursor();
    cursor.setPosition(ws.caret);
    cursor.movePosition(QTextCursor::EndOfBlock);
    sheet_->setTextCursor(cursor);
    sheet_->ensureCursorVisible();
}

void ExpCalc::unload()
{
    // Cleared at once, as deletion waits for the event loop; an opening in between must get a new
    // window.
    if (loaded() == this)
        loaded() = nullptr;
    hide();
    // Deleting here directly would destroy the sheet whose key press is still being handled.
    deleteLater();
}

bool ExpCalc::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == sheet_) {
        if (event->type() == QEvent::FocusIn && sheet_->toPlainText().isEmpty()) {
            sheet_->insertPlainText(QStringLiteral("= "));
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            enterLine();
            return true;
        case Qt::Key_Escape:
            handBack();
            return true;
        // Let through ahead of the filter below, since Delete can carry a control character that
        // keyAllowed does not list.
        case Qt::Key_Delete:
            return false;
        default:
            break;
        }
        // Arrows, Home and other keys without text pass; upper-case letters are dropped, as only
        // the lower-case command letters are allowed.
        if (!key->text().isEmpty() && !calc::keyAllowed(key->text().at(0)))
            return true; // dropped
        return false;
    }

    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape
        && watched == this) {
        handBack();
        return true;
    }

    auto *w = qobject_cast<QWidget *>(watched);
    if (!w)
        return false;
    const bool draggable = w == this || w == title_ || w == help_;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *m = static_cast<QMouseEvent *>(event);
        if (m->button() == Qt::LeftButton) {
            if (w == menuPicture_) {
                menu_->popup(m->globalPosition().toPoint());
                return true;
            }
            if (w == settings_) {
                // The highlight stays until the pointer moves over the sheet or the window itself,
                // see MouseMove.
                settings_->setStyleSheet(QStringLiteral("background: palette(highlight); color: palette(highlighted-text);"));
                placesMenu_->popup(settings_->mapToGlobal(QPoint(0, settings_->height())));
                return true;
            }
            if (draggable) {
                // Keeps the grip point: pressed at (500, 300) with the window at (480, 290) the
                // offset is (20, 10), so a move to (600, 400) puts the window at (580, 390).
                dragOffset_ = m->globalPosition().toPoint() - frameGeometry().topLeft();
                dragged_ = false;
                return true;
            }
        } else if (m->button() == Qt::RightButton && draggable) {
            menu_->popup(m->globalPosition().toPoint());
            return true;
        }
        return false;
    }
    case QEvent::MouseMove: {
        auto *m = static_cast<QMouseEvent *>(event);
        if (w == sheet_->viewport() || w == this)
            settings_->setStyleSheet(QString());
        if (draggable && (m->buttons() & Qt::LeftButton)) {
            move(m->globalPosition().toPoint() - dragOffset_);
            dragged_ = true;
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonRelease: {
        auto *m = static_cast<QMouseEvent *>(event);
        if (m->button() != Qt::LeftButton)
            return false;
        if (w == closePicture_) {
            hide();
            return true;
        }
        // The help label is also a drag handle; dragged_ tells a click from the end of a drag.
        if (w == help_ && !dragged_) {
            showHelp();
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

void attachCalculator(QLineEdit *editor)
{
    // The link becomes the editor's child, so there is nothing for the caller to keep or delete.
    editor->installEventFilter(new CalcEditorLink(editor));
}

} // namespace hv
