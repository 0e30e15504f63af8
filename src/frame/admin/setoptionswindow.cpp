/*
 * Shows the add, edit and delete rights of a chosen account as check boxes and saves them through
 * RightsAssignment. Choosing an account makes the logic read its rights, and showTicks() copies
 * them to the boxes. In the other direction the boxes are copied to the logic only when Save is
 * clicked.
 */
#include "frame/admin/setoptionswindow.h"

#include "frame/admin/adminchild_p.h"
#include "frame/kit/inputhelpers.h"
#include "frame/kit/prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace hv {

SetOptions::SetOptions(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SetOptions"));
    setWindowTitle(RightsCaption);

    TxtUser = new QComboBox(this);
    TxtUser->setObjectName(QStringLiteral("TxtUser"));
    TxtUser->setEditable(false);
    ChAdd = new QCheckBox(QStringLiteral("Add Record(s)"), this);
    ChEdit = new QCheckBox(QStringLiteral("Edit Record(s)"), this);
    ChDelete = new QCheckBox(QStringLiteral("Delete Record(s)"), this);
    ChAdd->setObjectName(QStringLiteral("ChAdd"));
    ChEdit->setObjectName(QStringLiteral("ChEdit"));
    ChDelete->setObjectName(QStringLiteral("ChDelete"));
    CmdSave = new QPushButton(QStringLiteral("&Save"), this);
    CmdSave->setObjectName(QStringLiteral("CmdSave"));
    CmdSave->setAutoDefault(false);

    auto *frame = new QGroupBox(QStringLiteral("Authentication"), this);
    auto *ticks = new QVBoxLayout(frame);
    ticks->addWidget(ChAdd);
    ticks->addWidget(ChEdit);
    ticks->addWidget(ChDelete);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Select User Account"), this));
    layout->addWidget(TxtUser);
    layout->addWidget(frame);
    layout->addWidget(CmdSave);

    // activated fires for a user's choice and not for setCurrentIndex(), so load() can reset the
    // list without starting a read.
    connect(TxtUser, &QComboBox::activated, this, [this](int index) {
        guarded([&] { logic_.choose(index); });
        showTicks();
    });
    connect(CmdSave, &QPushButton::clicked, this, [this] {
        logic_.add = ChAdd->isChecked();
        logic_.edit = ChEdit->isChecked();
        logic_.remove = ChDelete->isChecked();
        // Starts true so that an exception from save() is not mistaken for a missing selection;
        // focus moves to the list only when save() returned false with nothing chosen.
        bool saved = true;
        guarded([&] { saved = logic_.save(); });
        if (!saved && logic_.selected() < 0)
            TxtUser->setFocus();
    });

    FormKeys::of(this);
}

void SetOptions::load()
{
    guarded([this] { logic_.open(); });
    TxtUser->clear();
    TxtUser->addItems(logic_.items());
    // Cancels the automatic selection of the first item, matching the logic's selected() of -1
    // after open().
    TxtUser->setCurrentIndex(-1);
    showTicks();
}

void SetOptions::showTicks()
{
    ChAdd->setChecked(logic_.add);
    ChEdit->setChecked(logic_.edit);
    ChDelete->setChecked(logic_.remove);
}

// At 15 twips to the pixel, 3000 becomes 200 and 1800 becomes 120.
SetOptions *openSetOptions(QWidget *frame)
{
    auto *form = new SetOptions;
    form->load();
    // 3000 and 1800 twips from the frame area's left and top.
    admin::showChild(form, frame, QPoint(200, 120));
    return form;
}

} // namespace hv
