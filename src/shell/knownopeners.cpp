// Connects the menu tree to the windows of the libraries that are built: each
// library announces its own windows through one register...Windows function.
// A library not built yet is skipped.
#include "shell/about.h"
#include "shell/frameservices.h"
#include "shell/menutree.h"
#include "shell/openers.h"

#include "frame/admin/openers.h"
#include "frame/ui/openers.h"
#include "layouts/openers.h"
#include "organisation/centres/openers.h"
#include "organisation/office/openers.h"
#include "organisation/openers.h"
#include "payrules/openers.h"

#if defined(HV_HAVE_STAFF) && __has_include("staff/openers.h")
#include "staff/openers.h"
#define HV_STAFF_WINDOWS 1
#endif
#if defined(HV_HAVE_SALARYSHEET) && __has_include("salarysheet/openers.h")
#include "salarysheet/openers.h"
#define HV_SALARYSHEET_WINDOWS 1
#endif
#if defined(HV_HAVE_RELEASE) && __has_include("release/openers.h")
#include "release/openers.h"
#define HV_RELEASE_WINDOWS 1
#endif
#if defined(HV_HAVE_LETTERS) && __has_include("letters/openers.h")
#include "letters/openers.h"
#define HV_LETTERS_WINDOWS 1
#endif
#if defined(HV_HAVE_REPORTS_DISBURSEMENT) && __has_include("reports/disbursement/openers.h")
#include "reports/disbursement/openers.h"
#define HV_DISBURSEMENT_REPORT_WINDOWS 1
#endif
#if defined(HV_HAVE_REPORTS_STAFF) && __has_include("reports/staff/openers.h")
#include "reports/staff/openers.h"
#define HV_STAFF_REPORT_WINDOWS 1
#endif
#if defined(HV_HAVE_REPORTS_FORECAST) && __has_include("reports/forecast/openers.h")
#include "reports/forecast/openers.h"
#define HV_FORECAST_REPORT_WINDOWS 1
#endif

namespace hv {

void registerKnownOpeners()
{
    setActionRunner(runOpener);
    setActionProbe(hasOpener);

    FrameServices &s = frameServices();
    if (!s.login)
        s.login = loginOverFrame;
    if (!s.serverSettings)
        s.serverSettings = showServerSettingsOverFrame;
    if (!s.databaseSwitch)
        s.databaseSwitch = showDatabaseSwitchOverFrame;

    // An action that already has an opener (a test's stub) keeps it.
    const OpenerSink add = [](const QString &action, FrameOpener opener) {
        if (!hasOpener(action))
            registerOpener(action, std::move(opener));
    };
    // The about box, for the windows' own "About Development" items (the strip opens it itself).
    add(act::About, [](QWidget *parent) { About::showAbout(parent ? parent->window() : nullptr); });
    registerFrameUiWindows(add);
    registerAdminWindows(add);
    registerLayoutsWindows(add);
    registerOrganisationWindows(add);
    registerOfficeWindows(add);
    registerCentreWindows(add);
    registerPayRulesWindows(add);
#ifdef HV_STAFF_WINDOWS
    registerStaffWindows(add);
#endif
#ifdef HV_SALARYSHEET_WINDOWS
    registerSalarySheetWindows(add);
#endif
#ifdef HV_RELEASE_WINDOWS
    registerReleaseWindows(add);
#endif
#ifdef HV_LETTERS_WINDOWS
    registerLettersWindows(add);
#endif
#ifdef HV_DISBURSEMENT_REPORT_WINDOWS
    registerDisbursementReportWindows(add);
#endif
#ifdef HV_STAFF_REPORT_WINDOWS
    registerStaffReportWindows(add);
#endif
#ifdef HV_FORECAST_REPORT_WINDOWS
    registerForecastReportWindows(add);
#endif
}

} // namespace hv
