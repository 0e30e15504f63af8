#pragma once
// The salary sheet as the release window drives it: the public calls of the
// sheet window (RSalary), behind one small interface so that tests can stand
// a scripted sheet in its place. The real one is made by makeSalarySheet.
#include "salarysheet/host.h"

#include <QString>
#include <memory>

class QWidget;

namespace hv::release {

class SheetCalls {
public:
    virtual ~SheetCalls() = default;
    // False once the sheet window is gone (closed by its user).
    virtual bool alive() const = 0;
    virtual void LoadLevel(bool isNew) = 0;
    virtual void LoadSchool(int rid, bool isNew, const QString &ridList) = 0;
    // "Select All" of the office list ticked and applied.
    virtual void selectAllOffices() = 0;
    virtual void CmdShow_Click() = 0;
    // Shown and maximised when it is not already.
    virtual void showMaximised() = 0;
    // The staff rows of the release (joins the caller's transaction; throws AppError).
    virtual void CmdSave_Click() = 0;
    // Closes the window; one that refuses (its question answered No) is closed anyway,
    // for its host is going.
    virtual void closeSheet() = 0;
};

// The real sheet window over the host, shown in the frame's area.
std::unique_ptr<SheetCalls> makeSalarySheet(salarysheet::SalarySheetHost &host, QWidget *frame);

} // namespace hv::release
