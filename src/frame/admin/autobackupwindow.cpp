/*
 * Shows the backup form and drives one DatabaseBackup object, which holds the path, the database
 * list and the choice. Opening loads that object and copies it into the controls; the browse
 * button and the list write changes back to it. Create Backup reads the controls again, runs the
 * checks, then blocks the window's thread until the backup ends. Errors from the logic are caught
 * by guarded, so a failure ends as a false result here.
 */
#include "frame/admin/autobackupwindow.h"

#include "frame/admin/adminchild_p.h"
#include "frame/kit/inputhelpers.h"
#include "frame/kit/prompts.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace hv {

Autobackup::Autobackup(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Autobackup"));
    setWindowTitle(BackupCaption);

    txtBLocation = new QLineEdit(this);
    txtBLocation->setObjectName(QStringLiteral("txtBLocation"));
    txtBLocation->setReadOnly(true);
    txtBLocation->setMinimumWidth(360);
    cmdBB = new QPushButton(QStringLiteral("..."), this);
    cmdBB->setObjectName(QStringLiteral("cmdBB"));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    cmdBackup = new QPushButton(QStringLiteral("Create Backup"), this);
    cmdBackup->setObjectName(QStringLiteral("cmdBackup"));
    CmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    CmdCancel->setObjectName(QStringLiteral("CmdCancel"));
    for (QPushButton *b : {cmdBB, cmdBackup, CmdCancel})
        b->setAutoDefault(false);

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    lblMSG = new QLabel(Picture1);
    lblMSG->setObjectName(QStringLiteral("lblMSG"));
    (new QHBoxLayout(Picture1))->addWidget(lblMSG);
    Picture1->hide();

    auto *frame = new QGroupBox(QStringLiteral("Backing up database"), this);
    auto *grid = new QGridLayout(frame);
    grid->addWidget(new QLabel(QStringLiteral("Backup Database As"), frame), 0, 0);
    grid->addWidget(txtBLocation, 0, 1);
    grid->addWidget(cmdBB, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Select database:"), frame), 1, 0);
    grid->addWidget(Combo1, 1, 1, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdBackup);
    buttons->addWidget(CmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Browse Database File for creating backup (*.BAK) File."), this));
    layout->addWidget(frame);
    layout->addWidget(Picture1);
    layout->addLayout(buttons);

    connect(cmdBB, &QPushButton::clicked, this, [this] { browse(); });
    connect(cmdBackup, &QPushButton::clicked, this, [this] { createBackup(); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] { closeForm(this); });
    connect(Combo1, &QComboBox::currentTextChanged, this, [this](const QString &t) { logic_.database = t; });
}

void Autobackup::load()
{
    guarded([this] { logic_.open(); });
    showFields();
}

// Filling the list fires currentTextChanged, which writes logic_.database. As open() lists at most
// one database, the selection still matches; with none, indexOf gives -1 and nothing is selected.
void Autobackup::showFields()
{
    txtBLocation->setText(logic_.path);
    Combo1->clear();
    Combo1->addItems(logic_.databases);
    Combo1->setCurrentIndex(int(logic_.databases.indexOf(logic_.database)));
}

// The dialog's own overwrite question is switched off because checks() asks about replacing an
// existing file. An emptied path is caught there too, and sends the focus back to this button.
void Autobackup::browse()
{
    // A cancelled dialog leaves the box empty.
    const QString chosen = QFileDialog::getSaveFileName(this, QStringLiteral("Save back up as"), logic_.path,
                                                        QStringLiteral("Backup File(*.BAK) (*.BAK)"), nullptr,
                                                        QFileDialog::DontConfirmOverwrite);
    logic_.path = chosen;
    txtBLocation->setText(chosen);
}

bool Autobackup::createBackup()
{
    logic_.path = txtBLocation->text();
    logic_.database = Combo1->currentText();
    // Stays false when checks() throws, so an error stops the backup just as a refused check does.
    bool ready = false;
    guarded([&] { ready = logic_.checks(); });
    if (!ready) {
        if (logic_.focus == DatabaseBackup::Focus::Browse)
            cmdBB->setFocus();
        else if (logic_.focus == DatabaseBackup::Focus::List)
            Combo1->setFocus();
        return false;
    }

    QApplication::setOverrideCursor(Qt::WaitCursor);
    CmdCancel->setEnabled(false);
    cmdBackup->setEnabled(false);
    lblMSG->setText(QStringLiteral("Backing up database ..."));
    Picture1->show();
    // The backup blocks the event loop, so the message and the disabled buttons must be painted
    // now. The buttons are disabled first, so a click handled here cannot start a second run or
    // close the form.
    QApplication::processEvents();

    const bool done = guarded([this] { logic_.run(); });
    resetPointer();
    // The buttons come back either way, so a failed run can be retried or the window closed.
    CmdCancel->setEnabled(true);
    cmdBackup->setEnabled(true);
    if (!done) {
        Picture1->hide();
        return false;
    }
    lblMSG->setText(QStringLiteral("Backing up completed"));
    CmdCancel->setText(QStringLiteral("Close"));
    // The success message stays for 1.5 seconds. The guarded pointer turns null if the panel is
    // deleted first, and the timer is dropped with the form.
    QPointer<QWidget> panel = Picture1;
    QTimer::singleShot(1500, this, [panel] {
        if (panel)
            panel->hide();
    });
    return true;
}

Autobackup *openAutobackup(QWidget *frame)
{
    // Created without a parent and loaded before it is shown, so it appears with its fields
    // filled. The form is deleted when closed, so callers must not use the returned pointer after
    // that.
    auto *form = new Autobackup;
    form->load();
    admin::showChild(form, frame);
    return form;
}

} // namespace hv
