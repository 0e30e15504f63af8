#include "frame/kit/numbereditor.h"

#include "calendar/money.h"
#include "frame/context.h"
#include "frame/kit/expcalc.h"
#include "frame/kit/inputhelpers.h"
#include "frame/kit/keyfilters.h"
#include "frame/prompter.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QFont>
#include <QHeaderView>
#include <QTableView>
#include <QKeyEvent>

namespace hv {

GridNumberEditor::GridNumberEditor(QAbstractItemView *view) : QLineEdit(view->viewport()), view_(view)
{
    setObjectName(QStringLiteral("txtNumber"));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // No length bound: an amount too long for a cell is refused by name, never cut.
    setFrame(false);
    // Red 192, green 192, blue 255; a style sheet, so a grid's own sheet cannot hide it.
    setStyleSheet(QStringLiteral("QLineEdit { background: rgb(192, 192, 255); }"));
    hide();
    // A pasted text keeps what typing would have kept.
    validator_ = new AmountValidator(this);
    setValidator(validator_);
}

void GridNumberEditor::setMinusAllowed(bool on)
{
    minusAllowed_ = on;
    validator_->setMinusAllowed(on);
}

QString GridNumberEditor::startText(int keyCode, const QString &cellText)
{
    return keyCode <= 32 ? cellText : QString(QChar(keyCode));
}

void GridNumberEditor::openOver(const QModelIndex &cell, const QString &text)
{
    cell_ = cell;
    const QRect r = view_->visualRect(cell);
    setFont(view_->font());
    setGeometry(r.x() - 2, r.y() - 2, r.width() + 2, r.height() + 2);
    // The key it opens with is taken as any typed after it: a "-" only where one may be typed.
    QString start = text;
    int pos = int(start.size());
    validator_->validate(start, pos);
    setText(start);
    setCursorPosition(int(this->text().size()));
    opening_ = true;
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
}

void GridNumberEditor::dismiss()
{
    inCell_ = false;
    opening_ = false;
    if (isVisible())
        hide();
}

QString GridNumberEditor::headingFamily() const
{
    if (cell_.isValid()) {
        const QVariant font = cell_.model()->headerData(cell_.column(), Qt::Horizontal, Qt::FontRole);
        if (font.canConvert<QFont>())
            return qvariant_cast<QFont>(font).family();
    }
    if (const auto *table = qobject_cast<const QTableView *>(view_))
        return table->horizontalHeader()->font().family();
    return {};
}

double GridNumberEditor::number() const
{
    return Val(text());
}

bool GridNumberEditor::holdsAmount()
{
    if (amountFits(text()))
        return true;
    QString name = columnName_ ? columnName_(cell_) : QString();
    if (!columnName_ && cell_.isValid())
        name = cell_.model()->headerData(cell_.column(), Qt::Horizontal, Qt::DisplayRole).toString();
    name = name.simplified();
    // A heading in the legacy face is named in that face, readable as the grid shows it.
    if (headingFamily() == LegacyCaptionFamily)
        name = legacyCaption(name);
    // The message box takes the focus for a while; the editor is not left by it.
    refusing_ = true;
    prompter().critical(amountRefusal(name));
    refusing_ = false;
    if (isVisible())
        setFocus(Qt::OtherFocusReason);
    return false;
}

bool GridNumberEditor::writes(Key key) const
{
    switch (key) {
    case Key::Escape:
        return false;
    case Key::Left:
        return !inCell_;
    case Key::Right:
        return !(inCell_ && inCellRight_);
    default:
        return true;
    }
}

void GridNumberEditor::setCalcResult(double value)
{
    waitingForCalc_ = false;
    if (!cell_.isValid() || (canOpen_ && !canOpen_(cell_)))
        return;
    window()->activateWindow();
    view_->setCurrentIndex(cell_);
    openOver(cell_, calc::formatFixed(value, 2));
}

bool GridNumberEditor::takeWaitingCalcResult()
{
    if (!waitingForCalc_ || ctx().calcCallerTag != QLatin1String("Calc"))
        return false;
    ctx().calcCallerTag.clear();
    setCalcResult(ctx().calcResult);
    return true;
}

bool GridNumberEditor::acceptsCharacter(QChar c) const
{
    if (c == QLatin1Char('-'))
        return minusAllowed_ && !text().startsWith(QLatin1Char('-'));
    int code = c.unicode();
    FilterNumericKey(code, text(), true);
    return code != 0;
}

void GridNumberEditor::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    // A key that writes the cell is handed on only with a text the cell can take.
    const auto use = [this](Key key) {
        if (!writes(key) || holdsAmount())
            emit keyUsed(key);
    };
    if (mods == Qt::NoModifier || mods == Qt::ShiftModifier) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            use(Key::Enter);
            return;
        case Qt::Key_Escape:
            emit keyUsed(Key::Escape);
            return;
        case Qt::Key_Space:
            waitingForCalc_ = true;
            ExpCalc::openFromEditor(this, number());
            return;
        case Qt::Key_Left:
            if (inCell_)
                QLineEdit::keyPressEvent(event);
            use(Key::Left);
            return;
        case Qt::Key_Right:
            if (inCell_ && inCellRight_)
                QLineEdit::keyPressEvent(event);
            use(Key::Right);
            return;
        case Qt::Key_Up:
            use(Key::Up);
            return;
        case Qt::Key_Down:
            use(Key::Down);
            return;
        default:
            break;
        }
    }
    const QString typed = event->text();
    if (!typed.isEmpty() && typed.at(0).isPrint() && !(mods & Qt::ControlModifier)) {
        if (acceptsCharacter(typed.at(0)))
            QLineEdit::keyPressEvent(event);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void GridNumberEditor::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // Coming back from a pop-up menu or another program is no new entry.
    const Qt::FocusReason why = event->reason();
    if (!opening_ && (why == Qt::PopupFocusReason || why == Qt::ActiveWindowFocusReason))
        return;
    opening_ = false;
    // A zero is typed over, not edited; a lone minus sign is kept.
    if (text() != QLatin1String("-") && number() == 0)
        clear();
    emit entered();
}

void GridNumberEditor::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // A pop-up menu or another program taking the screen does not leave the cell.
    const Qt::FocusReason why = event->reason();
    const bool otherProgram = why == Qt::ActiveWindowFocusReason && !QApplication::activeWindow();
    if (why != Qt::PopupFocusReason && !otherProgram && !refusing_)
        emit left();
}

} // namespace hv
