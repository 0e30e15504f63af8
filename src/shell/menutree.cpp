/*
 * Lays the menus out as one flat list in which nesting is expressed only by each entry's depth and
 * its position after its parent. Small helpers make the rows, buildTree puts them in order, and
 * menuTree keeps the finished list for the lookups by object name and by index. The gate stored in
 * a row is only data here; passGate evaluates it against the current user when a caller asks, so a
 * change of user needs no new tree.
 */
#include "shell/menutree.h"

#include "frame/context.h"
#include "frame/kit/prompts.h"
#include "frame/rights.h"

namespace hv {

namespace {

// Action and shortcut stay empty and the gate stays None: a menu only opens what follows it one
// level deeper.
MenuEntry menu(int depth, const char *caption, const char *name)
{
    MenuEntry e;
    e.kind = MenuEntry::Menu;
    e.depth = depth;
    e.caption = QString::fromLatin1(caption);
    e.objectName = QString::fromLatin1(name);
    return e;
}

// The action comes as a QString because it may be a shared act id as well as a window name wrapped
// by w(). Captions pass through fromLatin1, so they must stay within Latin-1.
MenuEntry item(int depth, const char *caption, const char *name, const QString &action, const char *shortcut = "",
               Gate gate = Gate::None)
{
    MenuEntry e;
    e.kind = MenuEntry::Item;
    e.depth = depth;
    e.caption = QString::fromLatin1(caption);
    e.objectName = QString::fromLatin1(name);
    e.action = action;
    e.shortcut = QString::fromLatin1(shortcut);
    e.gate = gate;
    return e;
}

// Works on its own copy and returns it, so it can wrap an item() call inside a row. The entry
// stays in the list with its indexes and can still be found by name.
MenuEntry hidden(MenuEntry e)
{
    e.hidden = true;
    return e;
}

// Has neither caption nor object name, which is why findMenuEntry passes over this kind.
MenuEntry separator(int depth)
{
    MenuEntry e;
    e.kind = MenuEntry::Separator;
    e.depth = depth;
    return e;
}

QString w(const char *name)
{
    return QString::fromLatin1(name);
}

// Row order matters: an entry belongs to the nearest menu above it that is one level shallower, so
// moving a row can change its parent. Several windows are offered twice, such as School under
// MnuOfficeEntry and MnuOfficeName. Each such row needs its own object name and its own gate, and
// the shortcut is given to one of them only, since Qt treats a key shared by two active actions as
// ambiguous.
QList<MenuEntry> buildTree()
{
    const Gate V = Gate::View;
    const Gate CV = Gate::CommonThenView;
    QList<MenuEntry> t;

    t << menu(0, "Window", "MnuWindow");
    // Serves as a heading: it has no action, and its gate refuses everybody.
    t << item(1, "Select Program Menu.", "MnuSelect", QString(), "", Gate::Disabled);
    t << separator(1);
    t << menu(1, "Open", "MnuOpen");
    t << item(2, "Local Level", "MnuLocalLevel", w("RCentre"), "Ctrl+R");
    t << item(2, "Officel Name Entry", "MnuOfficeEntry", w("School"), "Ctrl+I");
    t << item(2, "Bank Accounts", "MnuBank", w("Bank"), "Ctrl+B", V);
    t << item(2, "Staff Records", "MnuStaffRecords", w("Teacher"), "Ctrl+N");
    t << item(2, "Transaction Entry", "MnuTransaction", w("Master"), "Ctrl+T", CV);
    t << item(2, "Letter Head Setting", "MnuLetterHead", w("LetterSet"), "Ctrl+L");
    t << item(2, "Scale Setting", "MnuScale", w("SalarySetting"), "", CV);
    t << item(2, "Tax Rate Setting", "MnuTaxRate", w("TaxRate"));
    t << item(1, "Change Database", "MnuDatabaseSwitch", act::DatabaseSwitch);
    t << separator(1);
    t << menu(1, "Reports", "MnuReports");
    t << menu(2, "Office Reports", "MnuOfficeReports");
    t << item(3, "Officel Record Reports", "MnuFlatReport", w("FlatReport"), "Ctrl+F");
    t << item(3, "Office wise disbursement", "MnuSummaryReport", w("SummaryReport"), "", V);
    t << item(3, "Office Requisition Form", "MnuReportsDemand", w("DemandForm"), "", V);
    t << item(3, "Staff Darbandi [Quota]", "MnuDarbandi", w("Darbandi"));
    t << item(3, "Staff Reports (Status)", "MnuDarbandiStatus", w("DarbandiStatus"));
    {
        // Built outside the chain because item() has no parameter for fixAdvanceFirst.
        MenuEntry e = item(2, "Letters && Summary Reports", "MnuReportPrint", w("ReportPrint"), "Ctrl+M", V);
        e.fixAdvanceFirst = true;
        t << e;
    }
    t << menu(2, "Letter for Bank", "MnuLetterForBank");
    t << item(3, "School Wise Reports", "MnuBankReport1", w("BankReport1"), "Ctrl+K");
    t << item(3, "Individual Reports Monthly", "MnuBankIndividual", w("BankReportIndvidual"));
    // No window of its own yet: which report it shows is not settled.
    t << item(3, "Individual Reports Yearly", "MnuBankIndividualYearly", w("BankReportIndvidualYearly"));
    t << item(2, "Dakhila Reports", "MnuDakhila", w("BankReportIndvidual_School"));
    t << item(2, "Heading wise Nikasa <All>", "MnuTotalReports", w("TotalReports"));
    t << item(2, "Selected heading wise Nikasa", "MnuTopicReports", w("TopicReports"));
    t << item(2, "Analysis Reports", "MnuAnalysis", w("AnalysisReport"));
    t << item(2, "Comprehensive Reports", "MnuComprehensive", w("Reports"), "Ctrl+D", V);
    t << item(2, "Custom Reports", "MnuCustom", w("OtherReports"), "Ctrl+O", V);
    t << item(2, "Staff Nikasa Reports", "MnuTeacherNikasa", w("TeacherNikasa"), "", V);
    t << menu(2, "Forecast Reports", "MnuForecast");
    t << item(3, "Annual Budget Requirement", "MnuAnnualRequirement", w("AnualRequirement"), "", V);
    t << item(3, "Retirement Reports", "MnuRetirement", w("RetireMent"));
    t << item(3, "Staff's Activities Reports", "MnuActivities", act::MsgShow);
    t << item(3, "Reports by Query", "MnuQuery", w("SQLStatement"), "Ctrl+Q");
    t << item(2, "Disaster Templete", "MnuDisaster", w("DisasterTemplete"));
    t << separator(1);
    t << item(1, "Refresh", "MnuRefresh", act::Refresh, "F5");
    t << item(1, "Log Off", "MnuLogOff", act::LogOff, "Ctrl+F1");
    t << item(1, "Exit From Program", "MnuExit", act::Exit, "Ctrl+F4");

    t << menu(0, "Tools", "MnuTools");
    t << item(1, "User Accounts", "MnuUserAccounts", w("UNA"), "Ctrl+U", Gate::AdminOnly);
    t << separator(1);
    t << item(1, "Server Setting", "MnuServerSetting", act::ServerSetting, "Ctrl+S");
    t << item(1, "Create Backup", "MnuBackup", w("Autobackup"));
    t << item(1, "Lock Program", "MnuLock", act::Lock, "Ctrl+Y");
    t << separator(1);
    t << item(1, "Info Transfer", "MnuInfoTransfer", w("BillingTransfer"), "", Gate::AdminTransfer);
    t << separator(1);
    t << item(1, "New Grade Adjustment", "MnuNewGrade", w("NewGrade"));
    t << item(1, "Appointment Date Entry", "MnuAppointment", w("ApUpdate"));
    t << item(1, "Compact && Repair Database", "MnuCompact", act::CompactRepair);
    t << item(1, "Security Option", "MnuSecurity", w("SetOptions"), "", Gate::AdminOnly);
    t << hidden(item(1, "Page Setup", "MnuPageSetup", w("MarginSetup"), "Ctrl+P"));
    t << separator(1);
    t << item(1, "Retire Date Setting", "MnuRetireDate", act::RetireDate);

    t << menu(0, "Office", "MnuOffice");
    t << item(1, "Palika Settings", "MnuPalika", w("VDC"));
    t << item(1, "Office Name Entry", "MnuOfficeName", w("School"));
    t << item(1, "Lock/Unlock School", "MnuLockSchool", w("LockUnlockSchool"), "", Gate::Common);
    t << item(1, "Office Requisition Form", "MnuDemandForm", w("DemandForm"), "", V);
    t << hidden(item(1, "Bal Bikash Kendra", "MnuBalBikashKendra", w("BalBikashKendra")));
    {
        // ignoreErrors is likewise set by hand, and on this entry alone.
        MenuEntry e = item(1, "Annual Salary && Nikasa", "MnuAnnualExp", w("AnnualExp"));
        e.ignoreErrors = true;
        t << e;
    }
    t << item(1, "Talab Pratibedan", "MnuTalab", w("TalabPratibedan"));
    t << item(1, "Subject Setting", "MnuSubjects", w("Subjects"));

    t << menu(0, "Staff", "MnuStaff");
    t << item(1, "Scale Setting", "MnuStaffScale", w("SalarySetting"), "", CV);
    t << item(1, "Tax Rate Setting", "MnuStaffTaxRate", w("TaxRate"));
    t << item(1, "Staff Records", "MnuStaffTeacher", w("Teacher"));
    t << hidden(item(1, "Staff Recrods (Bal Bikash)", "MnuBalBikash", w("BalBikash")));
    t << hidden(item(1, "Personal Information", "MnuPInfo", w("PInfo")));
    t << item(1, "Grade Setting", "MnuGradeSetting", w("OpeningBal"), "", V);
    t << item(1, "Salary Asign", "MnuSalaryAssign", w("SalaryDetails"), "", CV);
    t << item(1, "Grade Plus Asign", "MnuGradePlus", w("GradeUpdate"), "", CV);
    t << separator(1);
    t << item(1, "Staff Salary Statement", "MnuStatement", w("TStatement"), "", V);
    t << item(1, "Staff Details Reports", "MnuTeacherDetails", w("TeacherDetails"));
    t << item(1, "Staff Grade Count Reports", "MnuGradeCount", w("DarbandiDetailsGrade"));

    t << menu(0, "Nikasa", "MnuNikasa");
    t << item(1, "Nikasa Entry", "MnuNikasaEntry", w("Master"), "", CV);
    t << item(1, "Advance && Beruju", "MnuDeduction", w("Deduction"), "", CV);

    t << menu(0, "Help", "MnuHelp");
    t << item(1, "Express Calculator", "MnuCalculator", act::Calculator, "Ctrl+E");
    t << item(1, "About Development", "MnuAbout", act::About);
    t << item(1, "Help", "MnuHelpFile", act::HelpFile, "F1");
    // The vendor's page: its address is not settled, so it stays without an action.
    t << item(1, "Visit Our Web Site", "MnuWeb", act::WebPage);
    return t;
}

} // namespace

// The list is built on the first call and never changed afterwards, so references and entry
// pointers taken from it stay valid while the program runs.
const QList<MenuEntry> &menuTree()
{
    static const QList<MenuEntry> tree = buildTree();
    return tree;
}

// The match is exact and case-sensitive, and the first hit wins, so a duplicated object name would
// hide the later row. The pointer leads into the shared list and must not be deleted.
const MenuEntry *findMenuEntry(const QString &objectName)
{
    for (const MenuEntry &e : menuTree())
        if (e.kind != MenuEntry::Separator && e.objectName == objectName)
            return &e;
    return nullptr;
}

// Walks backwards from the entry, collecting one parent per level until depth 0. For index 4,
// Local Level at depth 2, it meets Open at depth 1 and then Window at depth 0, giving "Window >
// Open > Local Level". An index outside the list gives an empty string; a separator adds an empty
// last part.
QString menuPath(int index)
{
    const QList<MenuEntry> &t = menuTree();
    if (index < 0 || index >= t.size())
        return {};
    QStringList parts{t[index].caption};
    int depth = t[index].depth;
    for (int i = index - 1; i >= 0 && depth > 0; --i) {
        // Both tests are needed: items at the parent's depth are not parents, and menus at the
        // entry's own depth are siblings. From Dakhila Reports the walk passes Letter for Bank,
        // also at depth 2, before it stops at Reports.
        if (t[i].kind == MenuEntry::Menu && t[i].depth == depth - 1) {
            parts.prepend(t[i].caption);
            depth = t[i].depth;
        }
    }
    return parts.join(QStringLiteral(" > "));
}

// Judges the current user at the moment of the call. Some refusals show a box and others are
// silent, so a caller should not add its own message without looking at the gate.
bool passGate(Gate gate)
{
    switch (gate) {
    case Gate::None:
        return true;
    case Gate::Disabled:
        // Refuses without a box, as does AdminOnly below.
        return false;
    case Gate::Common:
    case Gate::CommonThenView:
        // Comes before the view test, so a common user without view authority sees one refusal,
        // not two.
        if (isCommonUser()) {
            showCritical(CommonUserRefusal);
            return false;
        }
        if (gate == Gate::Common)
            return true;
        // Only CommonThenView gets this far; it still has to pass the view test.
        [[fallthrough]];
    case Gate::View:
        if (!canViewRecords()) {
            showCritical(NoViewAuthority);
            return false;
        }
        return true;
    case Gate::AdminOnly:
        return isAdministrator(ctx().currentUID);
    // Same test as AdminOnly, but the refusal is shown.
    case Gate::AdminTransfer:
        if (!isAdministrator(ctx().currentUID)) {
            showCritical(NoTransferAuthority);
            return false;
        }
        return true;
    }
    // Reached only by a value outside the enumerators, which is refused.
    return false;
}

} // namespace hv
