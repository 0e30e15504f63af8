/*
 * Builds the tax-slab window and ties its twelve boxes to a TaxSlabModel. Typing goes into the
 * model's texts at once, leaving a box lets the model tidy its text, and showBoxes() carries the
 * texts back after a load or save. The boxes start with the model's initial texts, which stay on
 * screen when the first load fails.
 */
#include "payrules/taxrate.h"

#include "frame/kit/inputhelpers.h"
#include "frame/kit/prompts.h"
#include "frame/kit/windowparts.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace hv::payrules {

TaxRate::TaxRate(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TaxRate"));
    setWindowTitle(QStringLiteral("Tax Rate Setting"));
    // Closing deletes the window, so it must be created with new and not used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    QFont plain(QStringLiteral("MS Sans Serif"));
    plain.setPointSizeF(9.75);
    setFont(plain);

    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Tax Rate %"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Limit (Single)"), this), 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Limit (Couple)"), this), 0, 4);
    const char *rowLabels[] = {"SST", "TDS1", "TDS2", "TDS3"};
    for (int r = 0; r < 4; ++r) {
        grid->addWidget(new QLabel(QString::fromLatin1(rowLabels[r]), this), r + 1, 0);
        grid->addWidget(new QLabel(r == 3 ? QStringLiteral(">") : QStringLiteral("<="), this), r + 1, 2);
    }
    // The index is the TaxFigure order throughout: figure 6, TDS2LimitS, lands in grid row 6 % 4 +
    // 1 = 3, column 3.
    for (int i = 0; i < TaxFigureCount; ++i) {
        auto *box = new QLineEdit(TaxSlabModel::initialTexts()[size_t(i)], this);
        box->setObjectName(QStringLiteral("Txt") + taxColumn(i));
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setupAmountBox(box, taxFigureName(i), AmountLeave::AsTyped);
        // textEdited reports the user's typing but not setText(), so showBoxes() does not write
        // back into the model.
        connect(box, &QLineEdit::textEdited, this, [this, i](const QString &t) { model_.boxes[size_t(i)] = t; });
        onLeave(
            box,
            [this, i, box] {
                model_.leave(i);
                box->setText(model_.boxes[size_t(i)]);
            },
            FocusLoss::NotToPopup);
        // Rates in the first column, then the single and the couple limits.
        grid->addWidget(box, i % 4 + 1, i < 4 ? 1 : (i < 8 ? 3 : 4));
        boxes[size_t(i)] = box;
    }
    CmdSave = new QPushButton(QStringLiteral("Save"), this);
    CmdSave->setObjectName(QStringLiteral("CmdSave"));
    grid->addWidget(CmdSave, 5, 4);
    for (int i = 0; i + 1 < TaxFigureCount; ++i)
        setTabOrder(boxes[size_t(i)], boxes[size_t(i + 1)]);
    setTabOrder(boxes[TaxFigureCount - 1], CmdSave);

    connect(CmdSave, &QPushButton::clicked, this, [this] {
        guarded([&] { model_.save(); });
        showBoxes();
    });

    // Enter moves on; no other key is the window's, so Esc does not close it.
    FormKeys *keys = FormKeys::of(this);
    keys->setEscCloses(false);

    if (guarded([&] { model_.load(); }))
        showBoxes();
    setFixedSize(sizeHint());
}

// Equal texts are skipped because setText() would move the cursor and clear the box's undo
// history.
void TaxRate::showBoxes()
{
    for (int i = 0; i < TaxFigureCount; ++i)
        if (boxes[size_t(i)]->text() != model_.boxes[size_t(i)])
            boxes[size_t(i)]->setText(model_.boxes[size_t(i)]);
}

} // namespace hv::payrules
