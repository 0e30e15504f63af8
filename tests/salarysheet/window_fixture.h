#pragma once
// The sheet window under a scripted release window: it opens the window as the
// release window does (browse a new release, edit a saved one) in an MDI area,
// and drives its grid, editor and menu with keys and clicks.
#include "calendar/money.h"
#include "fixture.h"
#include "frame/kit/expcalc.h"
#include "frame/kit/paygridview.h"
#include "frame/windowopeners.h"
#include "salarysheet/rsalarywindow.h"
#include "salarysheet/salarycalcwindow.h"
#include "salarysheet/sheetmodel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

namespace salarysheet_test {

inline void settle()
{
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
}

inline void press(QWidget *w, int key, const QString &text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent e(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &e);
    settle();
}

inline void type(QWidget *w, const QString &text)
{
    for (QChar c : text)
        press(w, c.toUpper().unicode(), QString(c));
}

inline void mouse(QWidget *viewport, QEvent::Type kind, const QPoint &at, Qt::MouseButton button)
{
    QMouseEvent e(kind, at, viewport->mapToGlobal(at), button,
                  kind == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QApplication::sendEvent(viewport, &e);
    settle();
}

// Every office's subtotal is the sum of its staff rows, and the sheet total the
// sum of the subtotals' nets; "" when they agree, else what differs.
inline QString totalsDisagree(const SalarySheet &sheet)
{
    const SheetLayout &lay = sheet.layout();
    double nets = 0;
    for (int s = 1; s < sheet.rowCount(); ++s) {
        if (!sheet.row(s).isSubtotal())
            continue;
        nets += sheet.row(s).amount(lay.net());
        for (int c = SheetLayout::FirstAmount; c <= lay.lastAmount(); ++c) {
            double sum = 0;
            for (int r = s + 1; r < sheet.rowCount() && sheet.row(r).isStaff() && sheet.row(r).subtotalRow == s; ++r)
                sum += sheet.row(r).amount(c);
            if (hv::FormatMoney(sum) != hv::FormatMoney(sheet.row(s).amount(c)))
                return QStringLiteral("row %1 column %2: %3 against %4")
                    .arg(s)
                    .arg(c)
                    .arg(hv::FormatMoney(sheet.row(s).amount(c)), hv::FormatMoney(sum));
        }
    }
    if (hv::FormatMoney(nets) != sheet.totalText())
        return QStringLiteral("total %1 against %2").arg(sheet.totalText(), hv::FormatMoney(nets));
    return {};
}

class WindowTest : public SheetTest {
protected:
    void SetUp() override
    {
        SheetTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        area.resize(1280, 800);
        area.show();
        QApplication::setActiveWindow(&area);
        settle();
    }

    void TearDown() override
    {
        if (window)
            delete window.data();
        if (hv::ExpCalc *c = hv::ExpCalc::instance(false))
            delete c;
        SheetTest::TearDown();
    }

    void addLocalLevel(int rid, const QString &name)
    {
        hv::exec(db(), "INSERT INTO RCentre (RID, Name) VALUES (?, ?)", rid, name);
    }

    // A saved sheet row of release tranId.
    void addProfile(int sn, int tranId, int sid, int tid, int months = 1, const QString &from = From,
                    const QString &to = To)
    {
        hv::exec(db(),
                 "INSERT INTO SalaryProfile (SN, SID, TID, TrID, Tdate, tFrom, tTo, Salary, MC, GTotal, NTotal) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, 1000, ?, 1000, 1000)",
                 QVariantList{sn, sid, tid, tranId, To, from, to, months});
    }

    // The window as the release window's browse button opens it for a new release.
    RSalary *openNew(const QString &levelGroup, int rid = 0, const QString &rids = {})
    {
        hv::WorkingContext &c = hv::ctx();
        c.salaryLevelGroup = levelGroup;
        c.selectedRID = rid;
        c.selectedRIDs = rids;
        c.salaryTranID = 0;
        auto *w = new RSalary(host);
        w->LoadLevel(true);
        w->LoadSchool(rid, true, rids);
        w->Check2->setChecked(true);
        w->Check2_Click();
        return show(w);
    }

    // The window as the release window's edit button opens it for a saved release.
    RSalary *openSaved(int tranId, int rid = 0)
    {
        hv::WorkingContext &c = hv::ctx();
        c.selectedRID = rid;
        c.salaryTranID = tranId;
        auto *w = new RSalary(host);
        w->LoadLevel(false);
        w->LoadSchool(rid, false, QString());
        c.salaryLevelGroup.clear();
        w->CmdShow_Click();
        return show(w);
    }

    RSalary *show(RSalary *w)
    {
        window = w;
        hv::showInFrame(w, &area);
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
            sub->showMaximized();
        hv::ctx().salarySubmitted = false;
        QApplication::setActiveWindow(&area);
        settle();
        return w;
    }

    // A new sheet of every post and office for the test period, shown.
    RSalary *openShown(const QString &levelGroup = Primary)
    {
        RSalary *w = openNew(levelGroup);
        w->TxtDate1->setText(From);
        w->TxtDate2->setText(To);
        w->Check1->setChecked(true);
        w->Check1_Click();
        w->CmdShow_Click();
        settle();
        return w;
    }

    // Makes a post the level list's current item (a click on it), leaving the selection alone.
    static void makePostCurrent(RSalary *w, int index = 0)
    {
        w->TxtLevel->selectionModel()->setCurrentIndex(w->TxtLevel->model()->index(index, 0),
                                                       QItemSelectionModel::NoUpdate);
    }

    // Puts the grid's current cell on a sheet row and column and gives the grid the focus.
    static void goTo(RSalary *w, int sheetRow, int column)
    {
        w->MSFlexGrid1->setFocus(Qt::OtherFocusReason);
        w->MSFlexGrid1->setCurrentIndex(w->model()->index(SheetModel::modelRow(sheetRow), column));
        settle();
    }

    static QPoint cellCentre(RSalary *w, int sheetRow, int column)
    {
        return w->MSFlexGrid1->visualRect(w->model()->index(SheetModel::modelRow(sheetRow), column)).center();
    }

    static void doubleClick(RSalary *w, int sheetRow, int column)
    {
        QWidget *vp = w->MSFlexGrid1->viewport();
        const QPoint at = cellCentre(w, sheetRow, column);
        mouse(vp, QEvent::MouseButtonPress, at, Qt::LeftButton);
        mouse(vp, QEvent::MouseButtonRelease, at, Qt::LeftButton);
        mouse(vp, QEvent::MouseButtonDblClick, at, Qt::LeftButton);
        mouse(vp, QEvent::MouseButtonRelease, at, Qt::LeftButton);
    }

    // A right click on a cell; the Data menu it opens is closed again.
    static void rightClick(RSalary *w, int sheetRow, int column)
    {
        QWidget *vp = w->MSFlexGrid1->viewport();
        const QPoint at = cellCentre(w, sheetRow, column);
        mouse(vp, QEvent::MouseButtonPress, at, Qt::RightButton);
        mouse(vp, QEvent::MouseButtonRelease, at, Qt::RightButton);
        w->MnuData->hide();
        settle();
    }

    static QString text(RSalary *w, int sheetRow, int column) { return w->sheet().cellText(sheetRow, column); }

    QMdiArea area;
    QPointer<RSalary> window;
};

} // namespace salarysheet_test
