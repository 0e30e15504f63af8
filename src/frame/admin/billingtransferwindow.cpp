/*
 * Copies records from one chosen database to another by way of YearTransfer, which reports back
 * through hooks set in the constructor: busy for the pointer, bars for sizing and showing the two
 * progress bars, progress for moving them. openBillingTransfer checks permission, fills the lists
 * and shows the form; a click on the button then runs transfer(). Progress text goes to a single
 * writer shared by the whole process and set from outside.
 */
#include "frame/admin/billingtransferwindow.h"

#include "frame/admin/adminchild_p.h"
#include "frame/kit/prompts.h"
#include "frame/prompter.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace hv {

namespace {

// The holder is built on first use, so a writer can be set before any window exists.
std::function<void(const QString &)> &statusWriter()
{
    static std::function<void(const QString &)> w;
    return w;
}

// Narrows a 64-bit count to the int that QProgressBar takes: 3,000,000,000 becomes 2,147,483,647,
// where a plain cast could turn negative. Only the upper end is held.
int barValue(qint64 v)
{
    return int(std::min<qint64>(v, std::numeric_limits<int>::max()));
}

} // namespace

void setTransferStatusWriter(std::function<void(const QString &)> writer)
{
    statusWriter() = std::move(writer);
}

BillingTransfer::BillingTransfer(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("BillingTransfer"));
    setWindowTitle(TransferCaption);

    txtscompany = new QComboBox(this);
    txtscompany->setObjectName(QStringLiteral("txtscompany"));
    txtdcompany = new QComboBox(this);
    txtdcompany->setObjectName(QStringLiteral("txtdcompany"));
    cmdtransfer = new QPushButton(QStringLiteral("Transfer"), this);
    cmdtransfer->setObjectName(QStringLiteral("cmdtransfer"));
    cmdtransfer->setAutoDefault(false);
    ProgressBar2 = new QProgressBar(this);
    ProgressBar2->setObjectName(QStringLiteral("ProgressBar2"));
    ProgressBar2->setMaximumWidth(120);
    ProgressBar2->hide();
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->hide();
    // The window has a fixed size: the bars keep their room while hidden, so
    // showing them squeezes nothing.
    for (QProgressBar *bar : {ProgressBar1, ProgressBar2}) {
        QSizePolicy policy = bar->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        bar->setSizePolicy(policy);
    }

    auto group = [this](const QString &title, const QString &label, QComboBox *list) {
        auto *box = new QGroupBox(title, this);
        auto *l = new QVBoxLayout(box);
        l->addWidget(new QLabel(label, box));
        l->addWidget(list);
        return box;
    };
    auto *lists = new QHBoxLayout;
    lists->addWidget(group(QStringLiteral("Source"), QStringLiteral("Source Database"), txtscompany));
    lists->addWidget(group(QStringLiteral("Destination"), QStringLiteral("Destination Database"), txtdcompany));
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(ProgressBar2);
    bottom->addStretch();
    bottom->addWidget(cmdtransfer);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addWidget(ProgressBar1);
    layout->addLayout(bottom);

    logic_.busy = [](bool on) {
        if (on)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            resetPointer();
    };
    logic_.bars = [this](bool shown, const YearTransfer::Progress &p) {
        if (shown) {
            // A range of 0 to 0 turns a QProgressBar into an endless busy display, so a transfer
            // with nothing to count gets a maximum of 1.
            ProgressBar2->setRange(0, std::max(1, p.tableMax));
            ProgressBar2->setValue(0);
            ProgressBar1->setRange(0, barValue(std::max<qint64>(1, p.total)));
            ProgressBar1->setValue(0);
        }
        ProgressBar2->setVisible(shown);
        ProgressBar1->setVisible(shown);
    };
    logic_.progress = [this](const YearTransfer::Progress &p) {
        // QProgressBar ignores a value outside its range, so a count past the maximum is held
        // there and the bar still fills.
        ProgressBar2->setValue(std::min(p.table, ProgressBar2->maximum()));
        ProgressBar1->setValue(std::min(barValue(p.step), ProgressBar1->maximum()));
        // Tested at every step because calling an empty std::function throws.
        if (statusWriter())
            statusWriter()(transferStatusText(p.step, p.total));
    };

    connect(cmdtransfer, &QPushButton::clicked, this, [this] { transfer(); });
}

void BillingTransfer::load()
{
    try {
        // Fetched before the lists are cleared, so a failed read leaves their present entries in
        // place.
        const QStringList names = logic_.listDatabases();
        txtscompany->clear();
        txtdcompany->clear();
        txtscompany->addItems(names);
        txtdcompany->addItems(names);
        // Adding items to an empty combo box selects the first one. Index -1 undoes that, so
        // neither database is preselected and currentText() stays empty until a choice is made.
        txtscompany->setCurrentIndex(-1);
        txtdcompany->setCurrentIndex(-1);
    } catch (const AppError &e) {
        prompter().info(QStringLiteral("%1: %2").arg(e.number()).arg(e.description()));
    } catch (const std::exception &e) {
        prompter().info(QStringLiteral("%1: %2").arg(int(ErrInvalidArgument)).arg(QString::fromLocal8Bit(e.what())));
    }
}

bool BillingTransfer::transfer()
{
    // Stays false unless run() returns true, so a run ended by an exception is not announced as
    // done.
    bool done = false;
    const QString source = txtscompany->currentText(), target = txtdcompany->currentText();
    guarded([&] { done = logic_.run(source, target); });
    // Restores the pointer even when the run stopped before busy(false), and does so before the
    // closing message appears.
    resetPointer();
    if (done)
        showInfo(TransferDone.arg(source, target));
    return done;
}

BillingTransfer *openBillingTransfer(QWidget *frame)
{
    // Starts as refused, so a permission check that throws opens nothing.
    bool allowed = false;
    guarded([&] { allowed = mayTransfer(); });
    if (!allowed)
        return nullptr;
    auto *form = new BillingTransfer;
    form->load();
    admin::showChild(form, frame);
    return form;
}

} // namespace hv
