/*
 * Registers, under fixed names, a function for each window that creates a fresh one at every call,
 * and one that prints the release entry window's letter without opening a window of this library.
 */
#include "letters/openers.h"

#include "letters/bankwindows.h"
#include "letters/entryletter.h"
#include "letters/reportprintwindow.h"
#include "release/openers.h"

namespace hv {

void registerLettersWindows(const OpenerSink &add)
{
    add(QStringLiteral("ReportPrint"),
        [](QWidget *parent) { reports::openReportWindow(new letters::ReportPrintWindow, parent); });
    add(QStringLiteral("BankReport1"),
        [](QWidget *parent) { reports::openReportWindow(new letters::BankReportWindow, parent); });
    add(QStringLiteral("BankReportIndvidual"),
        [](QWidget *parent) { reports::openReportWindow(new letters::StaffBankWindow, parent); });
    add(QStringLiteral("BankReportIndvidual_School"),
        [](QWidget *parent) { reports::openReportWindow(new letters::DepositWindow, parent); });
    // "Print Letter" of the release entry window, with the row it handed over.
    add(release::EntryLetterAction, [](QWidget *parent) {
        // The request is read when the action runs, not at registration, so it has to be set
        // before the opener is called.
        const release::EntryLetterRequest request = release::entryLetterRequest();
        letters::printEntryLetter(request.releaseRow, request.instalment, parent);
    });
}

} // namespace hv
