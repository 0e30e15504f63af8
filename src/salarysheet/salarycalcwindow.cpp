/*
 * Lists the pay items of one staff row of the sheet window with their amounts for part of the
 * month, lets those amounts be typed over, and applies them to the sheet. The figures live in
 * calc_, and the grid and total box are redrawn from it: a typed amount goes from the editor
 * through writeEditor into calc_ and back through showItems and GetTotal. Keys and focus changes
 * of the one editor drive this, with quiet_ telling its own keys from any other way of leaving it.
 * The sheet's rows change only on Apply.
 */
#include "salarysheet/salarycalcwindow.h"

#include "calendar/money.h"
#include "frame/kit/inputhelpers.h"
#include "frame/kit/keyfilters.h"
#include "frame/kit/paygridview.h"
#include "frame/kit/prompts.h"
#include "frame/kit/windowparts.h"
#include "frame/windowopeners.h"
#include "salarysheet/legacy_strings.h"
#include "salarysheet/rsalarywindow.h"
#include "salarysheet/sheetmodel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace hv::salarysheet {

namespace {

constexpr int AmountColumn = 3; // the amounts for the days, the only column typed into

// Whole-number division at 15 twips a pixel: the window's 8295 by 5100 twips become 553 by 340
// pixels.
constexpr int px(int twips)
{
    return twips / 15;
}

} // namespace

// The sheet's window is the parent, so Qt deletes this one with it; sheet_ is only a reference and
// must outlive the calculator. build comes before wire, which connects to the widgets build
// creates, and before MakeColumn, which reads the days box and fills the grid.
SalaryCalc::SalaryCalc(RSalary &sheetWindow)
    : QWidget(sheetWindow.window(),
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      sheet_(sheetWindow)
{
    setObjectName(QStringLiteral("SalaryCalc"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(CalcCaption);
    build();
    wire();
    setFixedSize(px(8295), px(5100));
    guarded([&] { MakeColumn(); });
}

void SalaryCalc::build()
{
    Txtname = new QLineEdit(this);
    Txtname->setObjectName(QStringLiteral("Txtname"));
    Txtname->setReadOnly(true);
    Txtname->setFont(legacyFont());
    Label1 = new QLabel(QStringLiteral("Days:"), this);
    TxtDays = new QLineEdit(QStringLiteral("0"), this);
    TxtDays->setObjectName(QStringLiteral("TxtDays"));
    TxtDays->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setupNumberBox(TxtDays, false);
    CmdOK = new QPushButton(QStringLiteral("&OK"), this);

    MSFlexGrid1 = new PayGridView(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setFont(legacyFont());
    items_ = new QStandardItemModel(0, 4, this);
    // The model is set before wire runs, because setModel gives the view a new selection model and
    // wire connects to the one it finds.
    MSFlexGrid1->setModel(items_);
    QFont heading = legacyFont();
    heading.setBold(true);
    MSFlexGrid1->horizontalHeader()->setFont(heading);
    MSFlexGrid1->verticalHeader()->setDefaultSectionSize(MSFlexGrid1->fontMetrics().height() + 6);
    const int widths[] = {800, 2800, 2100, 2100};
    for (int c = 0; c < 4; ++c)
        MSFlexGrid1->setColumnWidthTwips(c, widths[c]);
    txtNumber = MSFlexGrid1->editor();
    txtNumber->setCanOpen([](const QModelIndex &i) { return i.isValid() && i.column() == AmountColumn; });

    CmdApply = new QPushButton(QStringLiteral("&Apply"), this);
    Label2 = new QLabel(QStringLiteral("Total:"), this);
    TxtTotal = new QLineEdit(FormatMoney(0), this);
    TxtTotal->setObjectName(QStringLiteral("TxtTotal"));
    TxtTotal->setReadOnly(true);
    TxtTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto *top = new QHBoxLayout;
    top->addWidget(Txtname, 1);
    top->addWidget(Label1);
    top->addWidget(TxtDays);
    top->addWidget(CmdOK);
    TxtDays->setFixedWidth(px(900));
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(CmdApply);
    bottom->addStretch(1);
    bottom->addWidget(Label2);
    bottom->addWidget(TxtTotal);
    TxtTotal->setFixedWidth(px(2100));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(MSFlexGrid1, 1);
    layout->addLayout(bottom);
}

void SalaryCalc::wire()
{
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    connect(CmdApply, &QPushButton::clicked, this, [this] { CmdApply_Click(); });
    installSelectAllOnFocus(TxtDays);

    // A typed key opens the editor; F2 does nothing here.
    connect(MSFlexGrid1, &PayGridView::typed, this, [this](int code) {
        guarded([&] {
            gridEditNumber(code);
            GetTotal();
        });
    });
    // A double click opens the editor in in-cell mode, where Left stays with the editor instead of
    // writing the amount and moving to the previous column.
    connect(MSFlexGrid1, &QTableView::doubleClicked, this, [this] {
        guarded([&] {
            gridEditNumber(32);
            txtNumber->setInCellMode(true);
        });
    });
    connect(MSFlexGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        guarded([&] {
            // Leaving a cell drops what the editor holds; its own leaving wrote it already.
            txtNumber->dismiss();
            GetTotal();
        });
    });
    connect(txtNumber, &GridNumberEditor::keyUsed, this,
            [this](GridNumberEditor::Key key) { guarded([&] { editorKey(key); }); });
    // Apply is off while an amount is being typed, and both ways out of the editor, backToGrid and
    // editorLeft, turn it on again.
    connect(txtNumber, &GridNumberEditor::entered, this, [this] { CmdApply->setEnabled(false); });
    connect(txtNumber, &GridNumberEditor::left, this, [this] { guarded([&] { editorLeft(); }); });
}

void SalaryCalc::showOnTop()
{
    // Only the first showing centres the window and puts it on top; later ones leave it where the
    // user has moved it.
    if (!placed_) {
        placed_ = true;
        QWidget *frame = sheet_.window();
        if (QMdiArea *area = mdiAreaOf(frame)) {
            QWidget *inner = area->viewport();
            // This is a top-level window, so the position inside the MDI viewport is turned into
            // screen coordinates by adding the viewport's global origin.
            move(inner->mapToGlobal(QPoint(0, 0)) + centredPosition(inner->size(), frameGeometry().size()));
        } else {
            CentreInFrame(this);
        }
        SetWindowTopMost(this, true);
    }
    show();
    raise();
    activateWindow();
}

void SalaryCalc::MakeColumn()
{
    calc_.build(sheet_.sheet(), sheet_.currentSheetRow(), TxtDays->text());
    showItems();
}

void SalaryCalc::showItems()
{
    const QList<PartMonthItem> &items = calc_.items();
    // Cells of rows that stay are reused, and only those the model lacks are created. Clearing the
    // model here instead would lose the current cell each time writeEditor redraws the grid.
    items_->setRowCount(int(items.size()));
    items_->setHorizontalHeaderLabels(
        {CalcHeaderPosition, CalcHeaderItem, CalcHeaderMonth, calc_.daysHeading()});
    const QColor sheetColour = gridColour(ColourSheet);
    const QColor white = gridColour(ColourEditable);
    for (int i = 0; i < items.size(); ++i) {
        const PartMonthItem &item = items.at(i);
        const QStringList texts{QString::number(item.position), item.heading, FormatMoney(item.monthly),
                                item.forDays};
        for (int c = 0; c < 4; ++c) {
            QStandardItem *cell = items_->item(i, c);
            if (!cell) {
                cell = new QStandardItem;
                // Qt's own item editing is off, as an amount must go through txtNumber to reach
                // calc_.
                cell->setEditable(false);
                items_->setItem(i, c, cell);
            }
            cell->setText(texts.at(c));
            cell->setBackground(c == AmountColumn ? white : sheetColour);
            cell->setTextAlignment(c == 1 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    Txtname->setText(calc_.name());
}

void SalaryCalc::GetTotal()
{
    TxtTotal->setText(calc_.totalText());
}

void SalaryCalc::CmdOK_Click()
{
    guarded([&] {
        // Builds from whichever sheet row is current now, which may belong to another staff member
        // than before.
        MakeColumn();
        GetTotal();
    });
}

void SalaryCalc::CmdApply_Click()
{
    guarded([&] {
        if (calc_.apply(sheet_.grid()))
            sheet_.refreshFigures();
    });
}

int SalaryCalc::currentItem() const
{
    const QModelIndex i = MSFlexGrid1->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void SalaryCalc::gridEditNumber(int keyCode)
{
    const QModelIndex at = MSFlexGrid1->currentIndex();
    if (!at.isValid() || at.column() != AmountColumn)
        return;
    txtNumber->openOver(at, GridNumberEditor::startText(keyCode, items_->data(at).toString()));
}

void SalaryCalc::writeEditor(bool showZero)
{
    const QModelIndex cell = txtNumber->cell();
    // Without a valid cell or an amount in the editor nothing is written, and calc_ keeps its
    // former value.
    if (!cell.isValid() || !txtNumber->holdsAmount())
        return;
    if (showZero)
        calc_.setForDaysShown(cell.row(), txtNumber->text());
    else
        calc_.setForDays(cell.row(), txtNumber->text());
    showItems();
}

void SalaryCalc::editorKey(GridNumberEditor::Key key)
{
    using Key = GridNumberEditor::Key;
    // quiet_ is up only while the focus moves, since that makes the editor report its leaving at
    // once; editorLeft would otherwise write the amount again in the "0.00" form, and after Escape
    // would store what was to be dropped. Callers write first, because dismiss drops the editor's
    // content.
    const auto backToGrid = [&] {
        quiet_ = true;
        MSFlexGrid1->setFocus(Qt::OtherFocusReason);
        quiet_ = false;
        txtNumber->dismiss();
        CmdApply->setEnabled(true);
    };
    switch (key) {
    case Key::Enter:
        writeEditor(false);
        backToGrid();
        MSFlexGrid1->moveCurrent(1, 0);
        break;
    case Key::Escape:
        backToGrid();
        break;
    case Key::Left:
        if (txtNumber->inCellMode())
            return;
        writeEditor(false);
        backToGrid();
        MSFlexGrid1->moveCurrent(0, -1);
        break;
    case Key::Right:
        writeEditor(false);
        backToGrid();
        MSFlexGrid1->moveCurrent(0, 1);
        break;
    // Up and Down write the amount and close the editor, but the current cell is not moved here.
    case Key::Up:
    case Key::Down:
        writeEditor(false);
        backToGrid();
        break;
    }
    GetTotal();
}

void SalaryCalc::editorLeft()
{
    // Leaving the editor any other way (a click on the grid, on Apply, or the
    // expression calculator) keeps what was typed, written "0.00" even for 0.
    if (!quiet_ && txtNumber->isOpen()) {
        writeEditor(true);
        txtNumber->dismiss();
        GetTotal();
    }
    CmdApply->setEnabled(true);
}

} // namespace hv::salarysheet
