/*
 * Keeps the printer margins in step between the PrintSetup table, the working context and the
 * margin window. LoadMargins and SaveMargins both end by copying the values to the context, so
 * code that reads it sees what was last loaded or saved. The window loads on construction and
 * saves on OK, turning its text into numbers through marginValue.
 */
#include "layouts/margins.h"

#include "calendar/error.h"
#include "frame/connections.h"
#include "frame/context.h"
#include "frame/kit/inputhelpers.h"
#include "frame/kit/prompts.h"
#include "frame/sql.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <limits>

namespace hv {

namespace {

void toContext(const Margins &m)
{
    WorkingContext &c = ctx();
    c.marginTop = m.top;
    c.marginBottom = m.bottom;
    c.marginLeft = m.left;
    c.marginRight = m.right;
}

} // namespace

Margins LoadMargins()
{
    Margins m;
    const std::optional<QSqlRecord> row =
        firstRow(mainDb(), QStringLiteral("SELECT TopM, ButtomM, LeftM, RightM FROM PrintSetup"));
    // A Null first column discards the whole row, whereas a Null further on costs only its own
    // value: 300, Null, 600, 700 gives 300, 400, 600, 700.
    if (row && !row->value(0).isNull()) {
        m.top = intOr(row->value(0), m.top);
        m.bottom = intOr(row->value(1), m.bottom);
        m.left = intOr(row->value(2), m.left);
        m.right = intOr(row->value(3), m.right);
    }
    toContext(m);
    return m;
}

void SaveMargins(const Margins &m)
{
    const QSqlDatabase db = mainDb();
    // Delete and insert share one transaction, so a failed insert cannot leave the table without
    // its row.
    inTransaction(db, [&] {
        exec(db, QStringLiteral("DELETE FROM PrintSetup"));
        exec(db, QStringLiteral("INSERT INTO PrintSetup (TopM, ButtomM, LeftM, RightM) VALUES (?, ?, ?, ?)"),
             m.top, m.bottom, m.left, m.right);
    });
    // Reached only when the transaction has not thrown, so the context never holds margins that
    // failed to save.
    toContext(m);
}

int marginValue(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok);
    // Parsing in 64 bits lets 2147483648 be read and then refused here. Text that is no whole
    // number, such as "12a", ends in the same error.
    if (!ok || v > std::numeric_limits<int>::max())
        throw AppError(ErrOverflow, QStringLiteral("Overflow"));
    return int(v);
}

MarginSetup::MarginSetup(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MarginSetup"));
    setWindowTitle(QStringLiteral("Printer Margin Setting"));

    auto *menuBar = new QMenuBar(this);
    QMenu *help = menuBar->addMenu(QStringLiteral("Help"));
    help->addAction(QStringLiteral("About Developement"));
    help->addAction(QStringLiteral("Help"));
    help->setEnabled(false);

    const auto box = [this](const QString &name) {
        auto *b = new QLineEdit(this);
        b->setObjectName(name);
        setupNumberBox(b, false);
        return b;
    };
    TxtTop = box(QStringLiteral("TxtTop"));
    TxtButtom = box(QStringLiteral("TxtButtom"));
    TxtLeft = box(QStringLiteral("TxtLeft"));
    TxtRight = box(QStringLiteral("TxtRight"));
    CmdOK = new QPushButton(QStringLiteral("&OK"), this);
    CmdOK->setObjectName(QStringLiteral("CmdOK"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Top Margin"), TxtTop);
    form->addRow(QStringLiteral("Buttom Margin"), TxtButtom);
    form->addRow(QStringLiteral("Left Margin"), TxtLeft);
    form->addRow(QStringLiteral("Right Margin"), TxtRight);
    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(form);
    layout->addWidget(CmdOK, 0, Qt::AlignRight);
    // Comes after all rows are added, because the size hint is worked out from the finished
    // layout.
    setFixedSize(sizeHint());

    FormKeys::of(this);
    connect(CmdOK, &QPushButton::clicked, this, [this] { save(); });

    // The boxes are filled only after the load returns, so a failed read leaves them empty.
    guarded([&] {
        const Margins m = LoadMargins();
        TxtTop->setText(QString::number(m.top));
        TxtButtom->setText(QString::number(m.bottom));
        TxtLeft->setText(QString::number(m.left));
        TxtRight->setText(QString::number(m.right));
    });
}

void MarginSetup::save()
{
    guarded([&] {
        // All four boxes are converted before anything is written; one bad value throws here, and
        // both the table and the OK button stay as they were. The order must match the members of
        // Margins.
        const Margins m{marginValue(TxtTop->text()), marginValue(TxtButtom->text()), marginValue(TxtLeft->text()),
                        marginValue(TxtRight->text())};
        SaveMargins(m);
        CmdOK->setEnabled(false);
    });
}

void MarginSetup::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A show event comes at every showing; the flag limits centring to the first, so a window
    // hidden and shown again keeps its place.
    if (!centred_) {
        centred_ = true;
        CentreInFrame(this);
    }
}

} // namespace hv
