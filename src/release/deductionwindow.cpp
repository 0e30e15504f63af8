/*
 * Puts a DeductionSheet on screen and turns clicks, keys and menu picks into calls on it. The
 * window owns the sheet, while the table model holds a reference and no copy of the cells, so code
 * that changes a cell must also tell the model and refresh the total box. A Show reads the filter
 * boxes, lets the sheet load its rows and then resets the model. Typing goes through the grid's
 * number editor, whose keys end in editorKey(), where the cell is written. Widgets must be built
 * before they are wired, since the connections use them directly.
 */
#include "release/deductionwindow.h"

#include "release/codes.h"
#include "release/legacy_strings.h"
#include "release/releasedraft.h"
#include "release/releasegrid.h"

#include "calendar/money.h"
#include "frame/connections.h"
#include "frame/context.h"
#include "frame/kit/export.h"
#include "frame/kit/progress.h"
#include "frame/kit/inputhelpers.h"
#include "frame/kit/numbereditor.h"
#include "frame/kit/paygridview.h"
#include "frame/kit/prompts.h"
#include "frame/kit/typeahead.h"
#include "frame/kit/windowparts.h"
#include "organisation/childwindow.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace hv::release {

// The deduction grid over the sheet: headers bold and centred, the remaining
// column light orange, the deduction columns white.
class DeductionModel : public QAbstractTableModel {
public:
    // Keeps a reference to the sheet, which must therefore outlive each view that still asks this
    // model for cells.
    DeductionModel(DeductionSheet &sheet, QObject *parent) : QAbstractTableModel(parent), sheet_(sheet)
    {
        font_ = legacyFont();
        bold_ = font_;
        bold_.setBold(true);
    }
    // A flat table: a valid parent index means a cell, and cells have no rows below them.
    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : sheet_.rowCount(); }
    int columnCount(const QModelIndex &p = {}) const override
    {
        return p.isValid() ? 0 : DeductionSheet::ColumnCount;
    }
    QVariant data(const QModelIndex &i, int role) const override
    {
        if (!i.isValid())
            return {};
        switch (role) {
        case Qt::DisplayRole:
            return sheet_.cellText(i.row(), i.column());
        case Qt::FontRole:
            // Bold marks the row that the last search found, and only in its advance cell.
            return i.row() == boldRow_ && i.column() == DeductionSheet::AdvanceColumn ? bold_ : font_;
        case Qt::TextAlignmentRole:
            return i.column() >= DeductionSheet::AmountColumn ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                               : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::BackgroundRole:
            if (i.column() == DeductionSheet::RemainingColumn)
                return gridColour(ReleasedColour);
            if (i.column() == DeductionSheet::AdvanceColumn || i.column() == DeductionSheet::BerujuColumn)
                return QColor(Qt::white);
            return {};
        default:
            return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o != Qt::Horizontal)
            return {};
        if (role == Qt::DisplayRole)
            return sheet_.headerText(section);
        if (role == Qt::FontRole)
            return bold_;
        if (role == Qt::TextAlignmentRole)
            return Qt::AlignCenter;
        return {};
    }
    // Call this after the sheet has taken its new rows. The bold mark goes because its row number
    // belonged to the old list.
    void reload()
    {
        beginResetModel();
        boldRow_ = -1;
        endResetModel();
    }
    // Announces the whole row, because the remaining amount changes along with the advance or
    // beruju. Rows outside the list are ignored, so callers may pass -1 for "no row".
    void rowChanged(int r)
    {
        if (r >= 0 && r < sheet_.rowCount())
            emit dataChanged(index(r, 0), index(r, DeductionSheet::ColumnCount - 1));
    }
    void setBoldRow(int r)
    {
        // The old row must be repainted too, or its bold would stay on screen. If the mark goes
        // from row 9 to row 4, both are announced; the first time the old row is -1 and is
        // skipped.
        const int before = boldRow_;
        boldRow_ = r;
        rowChanged(before);
        rowChanged(r);
    }

private:
    DeductionSheet &sheet_;
    QFont font_, bold_;
    int boldRow_ = -1;
};

namespace {

// A QComboBox picks its first item when items are added to an empty one. Setting the index back to
// -1 leaves the box unpicked, so filter() reads empty text until the clerk chooses.
QComboBox *dropList(QWidget *parent, const QString &objectName, const QStringList &items)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(objectName);
    c->setFont(legacyFont());
    c->addItems(items);
    c->setCurrentIndex(-1);
    return c;
}

QLabel *fontLabel(QStringView text, QWidget *parent)
{
    auto *l = new QLabel(text.toString(), parent);
    l->setFont(legacyFont());
    return l;
}

} // namespace

// The sheet is constructed before the body runs, because build() hands it to the model and takes
// the cell rule from it.
DeductionWindow::DeductionWindow(QWidget *parent) : QWidget(parent), sheet_(mainDb())
{
    setObjectName(DeductionObjectName);
    setWindowTitle(DeductionCaption);
    build();
    wire();
    loadLists();
}

// Deletes the child widgets here, while sheet_ still exists. Left to the QWidget destructor they
// would go after the members, and the grid could still ask the model for cells of a destroyed
// sheet. The editor's signals are cut first, so that its going does not call back into this
// window.
DeductionWindow::~DeductionWindow()
{
    closing_ = true;
    txtNumber->disconnect(this);
    qDeleteAll(findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
}

DeductionWindow *DeductionWindow::open(QWidget *parent)
{
    auto *w = new DeductionWindow;
    showMaximisedChild(w, parent);
    return w;
}

void DeductionWindow::build()
{
    ChRC = new QCheckBox(legacy::kAllLocalLevelsShort.toString(), this);
    ChRC->setObjectName(QStringLiteral("ChRC"));
    ChRC->setFont(legacyFont());
    TxtSource = new QLineEdit(this);
    TxtSource->setObjectName(QStringLiteral("TxtSource"));
    TxtSource->setFont(legacyFont());
    TxtSource->setMaxLength(45);
    setupTextBox(TxtSource);
    LstSource = makeDropList(this, TxtSource, QStringLiteral("LstSource"));
    // This hidden label stores the id of the picked centre as text. filter() turns it into a
    // number, and an empty label gives 0.
    LblRid = new QLabel(QString(), this);
    LblRid->setObjectName(QStringLiteral("LblRid"));
    LblRid->hide();
    sourceTypeAhead_ = new TypeAheadBox(TxtSource, LstSource, QLatin1Char('R'));
    sourceTypeAhead_->setIdLabel(LblRid);
    TxtLevel = dropList(this, QStringLiteral("TxtLevel"), nikasaLevels());
    TxtStatus = dropList(this, QStringLiteral("TxtStatus"), releaseTypes());
    LstDate = dropList(this, QStringLiteral("LstDate"), {});
    TxtHeading = dropList(this, QStringLiteral("TxtHeading"), {});
    CmdShow = makeButton(this, QStringLiteral("Sho&w"), QStringLiteral("CmdShow"));

    MSFlexGrid1 = new PayGridView(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setFont(legacyFont());
    model_ = new DeductionModel(sheet_, this);
    // setModel() gives the view a new selection model, so wire() can connect to selectionModel()
    // only after this line.
    MSFlexGrid1->setModel(model_);
    MSFlexGrid1->horizontalHeader()->setFont(legacyFont());
    MSFlexGrid1->setColumnWidthTwips(DeductionSheet::SerialColumn, 900);
    MSFlexGrid1->setColumnWidthTwips(DeductionSheet::OfficeColumn, 5200);
    for (int c = DeductionSheet::AmountColumn; c <= DeductionSheet::RemainingColumn; ++c)
        MSFlexGrid1->setColumnWidthTwips(c, 1500);
    // Width 0 keeps the office id out of sight while the column still counts in the model.
    MSFlexGrid1->setColumnWidthTwips(DeductionSheet::OfficeIdColumn, 0);
    txtNumber = MSFlexGrid1->editor();
    // Twelve characters hold amounts up to 999999999.99.
    txtNumber->setMaxLength(12);
    // Hands the editor the sheet's own rule for cells that take typing, the same one
    // gridEditNumber() asks.
    txtNumber->setCanOpen([this](const QModelIndex &i) { return sheet_.editable(i.row(), i.column()); });

    TxtSearch = new QLineEdit(this);
    TxtSearch->setObjectName(QStringLiteral("TxtSearch"));
    TxtSearch->setFont(legacyFont());
    installQuoteFilter(TxtSearch);
    TxtAmount = new QLineEdit(QStringLiteral("0.00"), this);
    TxtAmount->setObjectName(QStringLiteral("TxtAmount"));
    TxtAmount->setReadOnly(true);
    TxtAmount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    CmdUpdate = makeButton(this, QStringLiteral("&Update"), QStringLiteral("CmdUpdate"));
    Lblcount = new QLabel(QStringLiteral("0 Record(s)"), this);
    Lblcount->setObjectName(QStringLiteral("Lblcount"));

    auto *top = new QHBoxLayout;
    top->addWidget(ChRC);
    top->addWidget(TxtSource, 2);
    top->addWidget(fontLabel(legacy::kLevelCaption, this));
    top->addWidget(TxtLevel, 1);
    top->addWidget(fontLabel(legacy::kNikasaLabel, this));
    top->addWidget(TxtStatus, 1);
    top->addWidget(fontLabel(legacy::kReleaseDateLabel, this));
    top->addWidget(LstDate, 1);
    top->addWidget(fontLabel(legacy::kReleaseHeadingLabel, this));
    top->addWidget(TxtHeading, 2);
    top->addWidget(CmdShow);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Search"), this));
    bottom->addWidget(TxtSearch, 1);
    bottom->addWidget(Lblcount);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // Stays hidden here; CmdShow_Click() lends the bar to a ProgressRun for the length of a Show.
    ProgressBar1->hide();
    bottom->addWidget(ProgressBar1, 2);
    bottom->addStretch(2);
    bottom->addWidget(TxtAmount);
    bottom->addWidget(CmdUpdate);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(MSFlexGrid1, 1);
    layout->addLayout(bottom);

    menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);
    MnuData = menuBar->addMenu(QStringLiteral("Data"));
    MnuData->setObjectName(QStringLiteral("MnuData"));
    MnuExport = MnuData->addAction(QStringLiteral("Export to Excel"));
    MnuExport->setObjectName(QStringLiteral("MnuExport"));
}

// Runs once, from the constructor, so dates or headings stored later appear in a newly opened
// window only.
void DeductionWindow::loadLists()
{
    guarded([&] {
        LstDate->clear();
        LstDate->addItems(sheet_.releaseDates());
        LstDate->setCurrentIndex(-1);
        TxtHeading->clear();
        TxtHeading->addItems(sheet_.headingItems());
        TxtHeading->setCurrentIndex(-1);
    });
}

void DeductionWindow::wire()
{
    // Ticking "all" empties both the centre's text and its id, so no old pick lingers behind the
    // disabled box. Unticking only enables the box again; the centre has to be picked anew.
    connect(ChRC, &QCheckBox::toggled, this, [this](bool on) {
        TxtSource->setEnabled(!on);
        if (on) {
            TxtSource->clear();
            LblRid->clear();
            LstSource->hide();
        }
    });
    connect(CmdShow, &QPushButton::clicked, this, [this] { CmdShow_Click(); });
    connect(CmdUpdate, &QPushButton::clicked, this, [this] { CmdUpdate_Click(); });
    // exportGrid() has no guarded() of its own, unlike the Show and Update handlers, so the
    // connection supplies it.
    connect(MnuExport, &QAction::triggered, this, [this] { guarded([&] { exportGrid(); }); });
    TxtSearch->installEventFilter(this);
    MSFlexGrid1->installEventFilter(this);

    connect(MSFlexGrid1, &PayGridView::typed, this, [this](int code) { guarded([&] { gridEditNumber(code); }); });
    // F2 and a double click both pass code 32, for which gridEditNumber() opens a cell worth 0
    // empty.
    connect(MSFlexGrid1, &PayGridView::f2Pressed, this, [this] { guarded([&] { gridEditNumber(32); }); });
    connect(MSFlexGrid1, &QTableView::doubleClicked, this, [this] { guarded([&] { gridEditNumber(32); }); });
    connect(MSFlexGrid1, &PayGridView::keyDone, this, [this] { refreshTotal(); });
    connect(MSFlexGrid1, &PayGridView::focusEntered, this, [this] {
        const QModelIndex i = MSFlexGrid1->currentIndex();
        if (i.isValid())
            rowTouched(i.row());
    });
    connect(MSFlexGrid1, &QTableView::clicked, this, [this](const QModelIndex &i) {
        rowTouched(i.row());
        // A mouse click records the office for other windows through the shared context. Moving
        // with the keyboard repaints the row but leaves statementSID as it was.
        if (i.row() >= 0 && i.row() < sheet_.rowCount())
            ctx().statementSID = sheet_.rows().at(i.row()).sid;
    });
    connect(MSFlexGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                if (current.isValid())
                    rowTouched(current.row());
            });
    // The editor lies over one cell, and scrolling would leave it over another. It is dismissed
    // without a writeCell(), so the text typed so far is not stored.
    for (QScrollBar *bar : {MSFlexGrid1->verticalScrollBar(), MSFlexGrid1->horizontalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            if (txtNumber->isOpen())
                txtNumber->dismiss();
        });
    connect(txtNumber, &GridNumberEditor::keyUsed, this,
            [this](GridNumberEditor::Key key) { guarded([&] { editorKey(int(key)); }); });
    // Leaving the editor also drops its text, since only editorKey() writes cells. While the
    // window closes, closing_ keeps this handler from touching the editor.
    connect(txtNumber, &GridNumberEditor::left, this, [this] {
        if (!closing_)
            txtNumber->dismiss();
    });
}

DeductionFilter DeductionWindow::filter() const
{
    DeductionFilter f;
    f.allLevels = ChRC->isChecked();
    // With all levels chosen the id is forced to 0, whatever the label holds.
    f.rid = f.allLevels ? 0 : LblRid->text().toInt();
    f.level = TxtLevel->currentText();
    f.status = TxtStatus->currentText();
    f.date = LstDate->currentText();
    // Heading items start with the id in three digits: "012 Name" gives "012", hence 12.
    f.headingId = int(Val(TxtHeading->currentText().left(3)));
    return f;
}

// The editor is dismissed first, because its cell belongs to rows about to be replaced. When the
// sheet refuses the filter, the grid, total and count stay as they were.
void DeductionWindow::CmdShow_Click()
{
    guarded([&] {
        BusyPointer busy;
        txtNumber->dismiss();
        {
            // The inner block ends the progress run before the grid is refreshed, and also on the
            // early return.
            ProgressRun run(ProgressBar1);
            if (!sheet_.show(filter(), run.reporter()))
                return;
        }
        model_->reload();
        refreshTotal();
        Lblcount->setText(QStringLiteral("%1 Record(s).").arg(sheet_.rowCount()));
    });
}

void DeductionWindow::CmdUpdate_Click()
{
    guarded([&] {
        // An editor still open is closed as by Escape, so an amount not yet committed is not part
        // of the update.
        if (txtNumber->isOpen())
            editorKey(int(GridNumberEditor::Key::Escape));
        BusyPointer busy;
        sheet_.update();
    });
}

void DeductionWindow::rowTouched(int row)
{
    // The remaining amount follows the row's cells (computed when shown).
    model_->rowChanged(row);
}

// The sheet sends no signal when a cell changes, so each path that writes or clears one must call
// this itself.
void DeductionWindow::refreshTotal()
{
    TxtAmount->setText(FormatMoney(sheet_.total()));
}

void DeductionWindow::gridEditNumber(int keyCode)
{
    const QModelIndex at = MSFlexGrid1->currentIndex();
    if (!at.isValid() || !sheet_.editable(at.row(), at.column()))
        return;
    QString start = GridNumberEditor::startText(keyCode, sheet_.cellText(at.row(), at.column()));
    // A value of 0 is emptied when the editor opens on it.
    if (Val(start) == 0 && keyCode == 32)
        start.clear();
    txtNumber->openOver(at, start);
}

// Takes the key as an int because the header only forward-declares GridNumberEditor and cannot
// name its nested Key type.
void DeductionWindow::editorKey(int key)
{
    using Key = GridNumberEditor::Key;
    // Asked for at the start, since the branches below dismiss the editor that knows the cell.
    const QModelIndex cell = txtNumber->cell();
    const int row = cell.isValid() ? cell.row() : -1;
    const auto commit = [&] {
        // The text must be read before the focus moves to the grid, as the handler of the editor's
        // left signal dismisses it.
        if (cell.isValid())
            sheet_.writeCell(row, cell.column(), txtNumber->text());
        model_->rowChanged(row);
        MSFlexGrid1->setFocus(Qt::OtherFocusReason);
        txtNumber->dismiss();
    };
    switch (Key(key)) {
    case Key::Escape:
        MSFlexGrid1->setFocus(Qt::OtherFocusReason);
        txtNumber->dismiss();
        break;
    case Key::Enter:
        commit();
        MSFlexGrid1->moveCurrent(1, 0);
        break;
    case Key::Up:
        commit();
        if (row > 0)
            MSFlexGrid1->moveCurrent(-1, 0);
        break;
    case Key::Down:
        commit();
        // On the last row Down commits and stays: with 3 rows, row 2 fails the test 2 < 2.
        if (row < sheet_.rowCount() - 1)
            MSFlexGrid1->moveCurrent(1, 0);
        break;
    case Key::Left:
    case Key::Right:
        commit();
        MSFlexGrid1->moveCurrent(0, Key(key) == Key::Left ? -1 : 1);
        break;
    }
    refreshTotal();
}

// Without a match the current cell and the earlier bold mark stay. A match makes the advance cell
// current and gives the grid the focus, so the clerk can type the amount directly.
void DeductionWindow::runSearch()
{
    const std::optional<int> row = sheet_.search(TxtSearch->text());
    if (!row)
        return;
    const QModelIndex at = model_->index(*row, DeductionSheet::AdvanceColumn);
    MSFlexGrid1->setCurrentIndex(at);
    MSFlexGrid1->scrollTo(at, QAbstractItemView::PositionAtTop);
    model_->setBoldRow(*row);
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
}

void DeductionWindow::exportGrid()
{
    CopyGridToExcel(sheet_.exportData());
}

// Returning true consumes the key, so the widget's own handling does not run as well. With no
// current cell, copy and Delete fall through to the grid.
bool DeductionWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (watched == TxtSearch && enter) {
            runSearch();
            return true;
        }
        if (watched == MSFlexGrid1) {
            const QModelIndex i = MSFlexGrid1->currentIndex();
            if (i.isValid() && key->matches(QKeySequence::Copy)) {
                copySelection(*MSFlexGrid1, [this](int r, int c) { return sheet_.cellText(r, c); });
                return true;
            }
            if (i.isValid() && key->key() == Qt::Key_Delete) {
                // Delete empties the cell without the editor, so it has to do the repaint and the
                // new total that a commit would do.
                sheet_.clearCell(i.row(), i.column());
                model_->rowChanged(i.row());
                refreshTotal();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Change events arrive already during construction, as the title is set before build() makes the
// editor. The type test therefore has to come before txtNumber is used. ActivationChange is sent
// on losing activation too, hence isActiveWindow().
void DeductionWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Back from the calculator: its result comes into the editor.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        txtNumber->takeWaitingCalcResult();
}

void DeductionWindow::closeEvent(QCloseEvent *event)
{
    // Set before anything else, so that an editor losing focus during the close is left alone.
    closing_ = true;
    restoreConnectPanel(this);
    QWidget::closeEvent(event);
}

} // namespace hv::release
