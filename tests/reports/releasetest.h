/*
 * Prepares the state that tests built on ReleaseTest share, and puts back the printer probe and
 * preview sink afterwards. SetUp writes users, centres, banks and one letter text; the helpers add
 * rows that refer to these, so a test adds offices and headings first and then the releases that
 * use them. Results are read back through count for tables, shown for messages, and pdfs and
 * orientations for previewed jobs.
 */
#pragma once
// Fixture of the release report and letters tests: a fresh database on each engine, a scripted
// prompter, users with and without rights, an office identity, and helpers that
// write local levels, banks, offices, headings and release rows.
#include "support/dbtest.h"

#include "reports/qstring_print.h"

#include "frame/connections.h"
#include "frame/context.h"
#include "frame/kit/prompts.h"
#include "frame/rights.h"
#include "frame/sql.h"
#include "frame/upgrades.h"
#include "schema/table.h"
#include "calendar/money.h"
#include "layouts/printing.h"
#include "reports/common/reportpreview.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlRecord>
#include <memory>

namespace hv::test {

// Month and day have two digits, so these dates sort as text in calendar order: D1, then D2, then
// Today.
inline const QString Today = QStringLiteral("2081\u00F705\u00F710");
inline const QString D1 = QStringLiteral("2081\u00F704\u00F715");
inline const QString D2 = QStringLiteral("2081\u00F705\u00F701");
inline const QString First = QStringLiteral("k|yd");
inline const QString Second = QStringLiteral("bf]>f]");
inline const QString Third = QStringLiteral("t]>f]");
inline const QString Monthly = QStringLiteral("dfl;s");
inline const QString Sundry = QStringLiteral("%\u00DA^k\u00DA^");
inline const QString Primary = QStringLiteral("k|f=lj=");
inline const QString Secondary = QStringLiteral("df=lj=");

// The values are the UIDs that SetUp writes to UserProfile, so one can be assigned straight to
// currentUID.
enum LetterUser { Admin = 1, Clerk = 2, Viewer = 3, AddOnly = 4, EditOnly = 5, DeleteOnly = 6 };

// One release row: amounts under headings 1, 2, ...; Total is their sum unless given.
struct Release {
    int sn;
    int tranId;
    int sid;
    QString date;
    QString status;
    QList<double> amounts;
    // The same text as Primary, so a release that names no level belongs with rows compared
    // against that constant.
    QString level = QStringLiteral("k|f=lj=");
    double advance = 0;
    double beruju = 0;
    int fldNo = 0;
    // Optional, so that a given total of 0 is stored as 0 and differs from leaving it out.
    std::optional<double> total = std::nullopt;
    int lid = 1;
};

class ReleaseTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function. Without this
        // check the inserts below would still run, with no database prepared for them.
        if (IsSkipped() || HasFatalFailure())
            return;
        say = std::make_unique<ScriptedPrompter>();
        // The probe answers true, so the tests do not depend on a printer being installed on the
        // machine. The former probe is kept for TearDown.
        previousProbe = setPrinterProbe([] { return true; });
        addUser(Admin, QStringLiteral("Administrator"), {0, 0, 0});
        addUser(Clerk, QStringLiteral("clerk"), {1, 1, 1});
        addUser(Viewer, QStringLiteral("viewer"), {0, 0, 0});
        addUser(AddOnly, QStringLiteral("adder"), {1, 0, 0});
        addUser(EditOnly, QStringLiteral("editor"), {0, 1, 0});
        addUser(DeleteOnly, QStringLiteral("remover"), {0, 0, 1});
        ctx().todayBS = Today;
        // Clerk holds all three rights. A test of a missing right switches currentUID to another
        // user.
        ctx().currentUID = Clerk;
        OfficeIdentity &o = ctx().office;
        o.officeName = QStringLiteral("Jilla Shiksha Karyalaya");
        o.officeAddressLine = QStringLiteral("Pokhara, Kaski");
        o.officePhone = QStringLiteral("061-520000");
        o.districtName = QStringLiteral("Kaski");
        o.fYearLabel = QStringLiteral("2081\u00F782");

        exec(db(), "INSERT INTO RCentre (RID, Name, Address) VALUES (1, 'Pokhara', 'Lakeside'), (2, 'Annapurna', 'Lwang'), "
                   "(3, 'Machhapuchchhre', 'Kalika')");
        exec(db(), "INSERT INTO Bank (BID, Name) VALUES (1, 'Rastriya Banijya Bank'), (2, 'Nabil Bank')");
        exec(db(), "INSERT INTO Letters (LID, Remarks) VALUES (1, 'Tapasilko rakam pathaieko chha.')");
    }

    void TearDown() override
    {
        // The sink from capturePdfs captures this fixture, so it must be gone before the fixture
        // is destroyed.
        reports::setPreviewSink({});
        setPrinterProbe(previousProbe);
        say.reset();
        DbTest::TearDown();
    }

    void addUser(int uid, const QString &name, std::initializer_list<int> rights)
    {
        // General is 1 for each user. The rights follow as GAdd, GEdit, GDelete, and exactly three
        // are needed to fill the six placeholders.
        QVariantList v{uid, name, 1};
        for (int r : rights)
            v << r;
        exec(db(), "INSERT INTO UserProfile (UID, UName, General, GAdd, GEdit, GDelete) VALUES (?, ?, ?, ?, ?, ?)", v);
    }

    // acNo left out: the account as typed is bnum's digits.
    void addOffice(int sid, const QString &name, int rid = 1, int bid = 1, double bnum = 0, const QVariant &acNo = {},
                   const QString &bcode = QStringLiteral("B1"))
    {
        exec(db(),
             "INSERT INTO School (SID, RID, BID, Name, Address, AcNo, BNum, BCode) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
             QVariantList{sid, rid, bid, name, name + QStringLiteral(" Tole"),
                          // the account as typed: the number's digits unless given
                          acNo.isValid() ? acNo : QVariant(QString::number(qint64(bnum == 0 ? 1000.0 + sid : bnum))),
                          bnum == 0 ? 1000.0 + sid : bnum, bcode});
    }

    // Headings 1..n named H1..Hn with remarks R1..Rn, each with its money column.
    void addHeadings(int n)
    {
        for (int id = 1; id <= n; ++id) {
            exec(db(), "INSERT INTO Remarks (RemID, Expenses, Remarks, BN) VALUES (?, ?, ?, '0')",
                 QVariantList{id, QStringLiteral("H%1").arg(id), QStringLiteral("R%1").arg(id)});
            QSqlDatabase d = db();
            addExpenseColumn(d, id);
        }
    }

    // The headings for the amounts must exist first, because each amount names its own column in
    // Master. The column list and the value list grow in step, and the placeholders are counted
    // from the columns.
    void addRelease(const Release &r)
    {
        QStringList cols;
        cols << QStringLiteral("SN") << QStringLiteral("TranID") << QStringLiteral("SID") << QStringLiteral("LID")
             << QStringLiteral("tDate") << qi(QStringLiteral("Level")) << QStringLiteral("Status")
             << QStringLiteral("Total") << QStringLiteral("Advance") << QStringLiteral("Beruju")
             << QStringLiteral("FldNo");
        // Amounts of 100 and 50 give a Total of 150, unless r.total holds a value, which then wins
        // even when it disagrees with the sum.
        double total = 0;
        for (double a : r.amounts)
            total += a;
        QVariantList v{r.sn, r.tranId, r.sid, r.lid, r.date, r.level, r.status, r.total.value_or(total), r.advance,
                       r.beruju, r.fldNo};
        // Headings count from 1 and the list from 0, so amounts.at(0) goes to the column of
        // heading 1. Two amounts make 13 columns with the 11 fixed ones.
        for (int i = 0; i < r.amounts.size(); ++i) {
            cols << expenseColumnName(i + 1);
            v << r.amounts.at(i);
        }
        exec(db(),
             QStringLiteral("INSERT INTO Master (%1) VALUES (%2)")
                 .arg(cols.join(QStringLiteral(", ")), QStringList(cols.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
             v);
    }

    int count(const QString &table) const
    {
        return intOr(scalar(db(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)));
    }

    // What the prompter showed, as "<kind>:<text>" (I info, C critical, Q question, E error).
    QStringList shown() const
    {
        // Messages keep the order in which the prompter lists them; plain ones are marked "P:".
        QStringList out;
        for (const ScriptedPrompter::Shown &s : say->shown()) {
            const char *k = "";
            switch (s.kind) {
            case PromptKind::Info: k = "I:"; break;
            case PromptKind::Critical: k = "C:"; break;
            case PromptKind::Plain: k = "P:"; break;
            case PromptKind::Question: k = "Q:"; break;
            case PromptKind::Error: k = "E:"; break;
            }
            out << QString::fromLatin1(k) + s.text;
        }
        return out;
    }

    // Jobs handed to the preview are written as PDFs here instead.
    QStringList capturePdfs(const QString &folder)
    {
        pdfs.clear();
        // The number in the file name is the count of files so far, starting at 0, so two jobs
        // with the same layout do not overwrite each other.
        reports::setPreviewSink([this, folder](ReportJob &job, QWidget *) {
            const QString path = folder + QStringLiteral("/%1-%2.pdf").arg(job.layout().name).arg(pdfs.size());
            job.savePdf(path);
            pdfs << path;
            // HV_KEEP_PDFS=<folder> keeps a copy to look at.
            const QString keep = qEnvironmentVariable("HV_KEEP_PDFS");
            // Names of parameterised tests contain a slash, which would be read as a folder, so it
            // becomes an underscore. QFile::copy does not overwrite, so a copy kept from an
            // earlier run stays.
            if (!keep.isEmpty())
                QFile::copy(path, keep + QLatin1Char('/') + QString::fromLatin1(
                                      ::testing::UnitTest::GetInstance()->current_test_info()->name()).replace(QLatin1Char('/'), QLatin1Char('_'))
                                      + QStringLiteral("-") + QFileInfo(path).fileName());
            // Read after savePdf, and added once per job, in the same order as the paths.
            orientations << job.printer().pageLayout().orientation();
        });
        return pdfs;
    }

    std::unique_ptr<ScriptedPrompter> say;
    std::function<bool()> previousProbe;
    QStringList pdfs;
    QList<QPageLayout::Orientation> orientations;
};

} // namespace hv::test
