/*
 * Builds a small frame around the release entry window and drives it the way a user would, with a
 * scripted sheet behind it. SetUp makes a main window with an MDI area and three status labels. A
 * test then fills its tables and calls openWindow(), which also swaps the window's sheet factory.
 * The helpers that add, click, type and show come after that, since they work through the opened
 * window. What the sheet was asked to do collects in one call list owned by the fixture.
 */
#pragma once
// The entry window in a frame with a stand-in for the salary sheet: the sheet's
// public calls are recorded, its submit is scripted and its save records the
// release numbers it was handed (and can fail).
#include "entrytest.h"

#include "frame/kit/expcalc.h"
#include "frame/kit/numbereditor.h"
#include "frame/kit/paygridview.h"
#include "frame/kit/widget_test_util.h"
#include "frame/windowopeners.h"
#include "release/entrywindow.h"
#include "release/releasegrid.h"
#include "release/sheetcalls.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <functional>

namespace hv::test {

// Holds references to the host and the call list, so both must outlive it. The list belongs to the
// fixture, which lets a test read the calls after the sheet itself has been destroyed.
class StandInSheet : public release::SheetCalls {
public:
    StandInSheet(salarysheet::SalarySheetHost &host, QStringList &calls) : host_(host), calls_(calls) {}

    bool alive() const override { return !gone; }
    void LoadLevel(bool isNew) override { calls_ << QStringLiteral("LoadLevel %1").arg(isNew ? "new" : "saved"); }
    void LoadSchool(int rid, bool isNew, const QString &ridList) override
    {
        // The second arg() fills both remaining places in one pass, so a percent sign in ridList
        // is not taken for a placeholder. For rid 4, a new sheet and the list "1,2" the entry is
        // "LoadSchool 4 new [1,2]".
        calls_ << QStringLiteral("LoadSchool %1 %2 [%3]").arg(rid).arg(isNew ? "new" : "saved", ridList);
    }
    void selectAllOffices() override { calls_ << QStringLiteral("SelectAll"); }
    void CmdShow_Click() override { calls_ << QStringLiteral("Show"); }
    void showMaximised() override { calls_ << QStringLiteral("Shown"); }
    void CmdSave_Click() override
    {
        // Logged before the hook runs, so a save that fails inside onSave still leaves its entry.
        // The hook is tested first because calling an empty std::function throws.
        calls_ << QStringLiteral("Save");
        if (onSave)
            onSave(host_.releaseNumbers());
    }
    void closeSheet() override { calls_ << QStringLiteral("Close"); }

    // The sheet's submit as the real one does it.
    void submit(const QString &sids, const QString &amounts)
    {
        // The context is filled before the host is told, so whatever the host does in
        // setReplaceEnabled() already finds the submitted values.
        ctx().submittedSIDs = sids;
        ctx().submittedAmounts = amounts;
        ctx().salarySubmitted = true;
        host_.setReplaceEnabled(true);
    }

    bool gone = false;
    std::function<void(const salarysheet::ReleaseNumbers &)> onSave;

private:
    salarysheet::SalarySheetHost &host_;
    QStringList &calls_;
};

class EntryWindowFixture : public EntryTest {
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        // A skip or fatal failure in the base SetUp() returns from that function alone, so it has
        // to be checked here before building on it.
        if (IsSkipped() || HasFatalFailure())
            return;
        ctx().server.databaseName = QStringLiteral("ZUB2081");
        frame = std::make_unique<QMainWindow>();
        area = new QMdiArea(frame.get());
        frame->setCentralWidget(area);
        for (int i = 1; i <= 3; ++i) {
            auto *panel = new QLabel(frame->statusBar());
            panel->setObjectName(QStringLiteral("Panel%1").arg(i));
            frame->statusBar()->addWidget(panel);
        }
        frame->resize(1280, 800);
        activate(*frame);
    }

    void TearDown() override
    {
        if (ExpCalc *calc = ExpCalc::instance(false))
            calc->hide();
        // The window goes before the frame that contains it. The pointer is null if the test
        // opened no window or the window has already been destroyed, and deleting null does
        // nothing.
        delete w.data();
        frame.reset();
        setActionProbe({});
        setActionRunner({});
        EntryTest::TearDown();
    }

    // Opens the window once the tables hold what the test needs; the sheet is the stand-in.
    void openWindow()
    {
        w = release::ReleaseEntryWindow::open(area);
        w->makeSheet = [this](salarysheet::SalarySheetHost &host, QWidget *) {
            // The window receives ownership; the fixture keeps a bare pointer for scripting,
            // replaced each time the factory runs. It dangles once the window drops that sheet.
            auto s = std::make_unique<StandInSheet>(host, calls);
            sheet = s.get();
            return std::unique_ptr<release::SheetCalls>(std::move(s));
        };
        settle();
    }

    void addNew(const QString &level = BasicGroup, const QString &status = FirstInstalment)
    {
        w->ChRC->setChecked(true);
        w->TxtLevel->setEditText(level);
        w->TxtStatus->setEditText(status);
        w->CmdAdd->click();
        settle();
    }

    QModelIndex cell(int row, int column) const { return w->model()->index(row, column); }
    QString text(int row, int column) const { return w->draft().cellText(row, column); }

    // Setting the current index does not make a view emit clicked(), so the signal is sent by hand
    // after the move.
    void click(int row, int column)
    {
        w->MSFlexGrid1->setFocus();
        w->MSFlexGrid1->setCurrentIndex(cell(row, column));
        emit w->MSFlexGrid1->clicked(cell(row, column));
        settle();
    }

    // The first key goes to the grid and the rest to the number editor, with events settled in
    // between. For "125" the grid gets "1", the editor "25" and then Return.
    void typeAt(int row, int column, const QString &keys)
    {
        click(row, column);
        QTest::keyClicks(w->MSFlexGrid1, keys.left(1));
        settle();
        if (keys.size() > 1)
            QTest::keyClicks(w->txtNumber, keys.mid(1));
        QTest::keyClick(w->txtNumber, Qt::Key_Return);
        settle();
    }

    void showRelease(int tranId)
    {
        w->CmbTID->setEditText(QString::number(tranId));
        w->CmdShow->click();
        settle();
    }

    int masterCount() const { return count(QStringLiteral("Master")); }

    std::unique_ptr<QMainWindow> frame;
    QMdiArea *area = nullptr;
    // Becomes null by itself when the window is destroyed, so a test can close the window and
    // TearDown() still works.
    QPointer<release::ReleaseEntryWindow> w;
    QStringList calls;
    StandInSheet *sheet = nullptr;
};

} // namespace hv::test
