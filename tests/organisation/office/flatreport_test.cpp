// The printed office list: the list of the FlatReport window, its record set,
// and both printouts rendered to PDF and read back with pdftotext.
#include "office_fixture.h"

#include "organisation/office/flatreport.h"
#include "organisation/office/officelist.h"

#include "frame/lookups.h"
#include "layouts/printing.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

using hv::office::FlatReportFilter;
using namespace hv::test;

// Both printouts are checked as text read back from a real PDF. SetUp installs a printer probe
// that returns false and fills the office heading in the shared context; the tests then add
// offices, build a job and pass it through pdfPages and checkGrouping.
class FlatReportTest : public OfficeTest {
protected:
    void SetUp() override
    {
        OfficeTest::SetUp();
        // A return inside the base SetUp leaves only the base, so a skip or a fatal failure there
        // has to be tested again before the setup goes on.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The call hands back the probe it replaces. The probe outlives the test object, so
        // TearDown needs this value to put things back for later tests.
        previousProbe_ = hv::setPrinterProbe([] { return false; });
        hv::ctx().office.officeName = "District Education Office";
        hv::ctx().office.officeAddressLine = "Dhulikhel, Kavre";
        hv::ctx().office.fYearLabel = "2081\u00F782";
    }
    void TearDown() override
    {
        hv::setPrinterProbe(previousProbe_);
        OfficeTest::TearDown();
    }

    // Renders a job to PDF and returns its text, one entry per page.
    QStringList pdfPages(const hv::ReportJob &job)
    {
        // A missing tool counts as a failure, not a skip. ASSERT macros need a void function, so
        // the failure is recorded by hand and an empty list is returned, which the callers' page
        // count assertions then stop at.
        if (QStandardPaths::findExecutable("pdftotext").isEmpty()) {
            ADD_FAILURE() << "pdftotext is not installed";
            return {};
        }
        // The name is the same on each call, so a new job overwrites the last PDF.
        // PrintedValuesAreNeverCut relies on this when it opens list.pdf again for the job just
        // rendered.
        const QString pdf = QDir(home()).filePath("list.pdf");
        const int pages = job.savePdf(pdf);
        QProcess p;
        // With -layout, values printed side by side stay on one text line, which checkGrouping
        // needs to find an office's number and name together. The final "-" sends the text to
        // standard output.
        p.start("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"});
        EXPECT_TRUE(p.waitForFinished(60000));
        // pdftotext ends each page with a form feed, so two pages split into three pieces and the
        // last is empty. Only that one piece is dropped; a blank last page still counts and the
        // comparison with savePdf's page count holds.
        QStringList text = QString::fromUtf8(p.readAllStandardOutput()).split('\f');
        if (!text.isEmpty() && text.last().trimmed().isEmpty())
            text.removeLast();
        EXPECT_EQ(text.size(), pages);
        return text;
    }

    // Offices "<prefix>-NN" in a local level, with account numbers that keep leading zeros.
    void addOffices(int firstSid, int rid, const QString &prefix, int n)
    {
        // Odd numbers get bank 2 and even numbers bank 1. With prefix "Kmf", i = 1 gives "Kmf-01",
        // account "0001-7", bank 2. The two-digit padding keeps name order equal to number order
        // up to 99, and checkGrouping builds the same names.
        for (int i = 1; i <= n; ++i)
            addOffice(firstSid + i - 1, rid, 1 + (i % 2), hv::office::LevelPrimary,
                      QStringLiteral("%1-%2").arg(prefix).arg(i, 2, 10, QLatin1Char('0')),
                      QStringLiteral("00%1-7").arg(i, 2, 10, QLatin1Char('0')));
    }

    // Checks the printout: a heading per local level in order, each office on
    // a line that starts with its number inside the group, and "p of N" on each page.
    void checkGrouping(const QStringList &pages, const QList<std::pair<QString, int>> &groups)
    {
        // The pages are joined first because a group may run on from one page to the next.
        const QStringList lines = pages.join('\n').split('\n');
        // This position only moves forward, through all groups. A heading or office printed too
        // early is therefore passed over, and the search for it runs to the end and fails.
        int at = 0;
        for (const auto &[name, n] : groups) {
            SCOPED_TRACE(name.toStdString());
            const QString heading = name + hv::office::LocalLevelSuffix;
            while (at < lines.size() && !lines[at].contains(heading))
                ++at;
            // A failed ASSERT leaves only this helper; the calling test carries on with its next
            // line.
            ASSERT_LT(at, lines.size()) << "no heading " << heading.toStdString();
            for (int i = 1; i <= n; ++i) {
                const QString office = QStringLiteral("%1-%2").arg(name).arg(i, 2, 10, QLatin1Char('0'));
                while (at < lines.size() && !lines[at].contains(office))
                    ++at;
                ASSERT_LT(at, lines.size()) << "office " << office.toStdString() << " missing or out of order";
                // The space after the number matters: without it, a line numbered 12 would pass
                // for office 1.
                EXPECT_TRUE(lines[at].trimmed().startsWith(QString::number(i) + ' ')) << lines[at].toStdString();
            }
        }
        // The whole line must be the page number, such as "  2 of 3", so that office lines holding
        // digits are not taken for a footer.
        static const QRegularExpression footer(QStringLiteral("^\\s*(\\d+)\\s+of\\s+(\\d+)\\s*$"));
        for (int p = 0; p < pages.size(); ++p) {
            bool found = false;
            for (const QString &line : pages[p].split('\n')) {
                const auto m = footer.match(line);
                if (m.hasMatch()) {
                    found = true;
                    EXPECT_EQ(m.captured(1).toInt(), p + 1);
                    EXPECT_EQ(m.captured(2).toInt(), pages.size());
                }
            }
            EXPECT_TRUE(found) << "no page number on page " << p + 1;
        }
    }

private:
    std::function<bool()> previousProbe_;
};

TEST_P(FlatReportTest, ListFiltersAndColumns)
{
    using namespace hv::office;
    addOffice(1, 1, 1, LevelPrimary, "Alpha", "100-1", 1);
    addOffice(2, 2, 2, LevelSecondary, "Beta", "200-5");
    // The fixture has no bank 9 and no local level 9, so this office and the next are expected in
    // none of the lists below.
    addOffice(3, 1, 9, LevelPrimary, "No bank");
    addOffice(4, 9, 1, LevelPrimary, "No local level");
    addOffice(5, 1, 2, LevelBasic, "A_b");
    hv::exec(db(), "UPDATE School SET BNum = NULL, AcNo = NULL WHERE SID = 5");

    // The keys keep the order of the loaded rows, so each comparison checks the order as well as
    // the selection.
    const auto ids = [](const FlatReportFilter &f) {
        QList<int> out;
        for (const auto &row : loadFlatReport(f))
            out << row.sid;
        return out;
    };
    // Zero and the empty string leave a field unfiltered: filter(1, 0, "", "") is expected to
    // return offices of both banks.
    const auto filter = [](int rid, int bid, const QString &level, const QString &name) {
        return FlatReportFilter{rid, bid, level, name};
    };
    EXPECT_EQ(ids({}), (QList<int>{1, 2, 5}));
    EXPECT_EQ(ids(filter(1, 0, "", "")), (QList<int>{1, 5}));
    EXPECT_EQ(ids(filter(0, 2, "", "")), (QList<int>{2, 5}));
    EXPECT_EQ(ids(filter(0, 0, LevelBasic, "")), (QList<int>{5}));
    // As a wildcard the underscore would also let "Alpha" through, since "Al" fits "A_".
    EXPECT_EQ(ids(filter(0, 0, "", "A_")), (QList<int>{5}));
    // The conditions combine. Office 1 has the local level and the level but bank 1; office 5 has
    // the local level and bank 2 but another level.
    EXPECT_EQ(ids(filter(1, 2, LevelPrimary, "")), (QList<int>{}));

    const QList<FlatReportRow> rows = loadFlatReport({});
    EXPECT_EQ(rows[0].texts, (QStringList{"1", "Alpha", LevelPrimary, "Nabil", "100-1", RemoteMark}));
    // A Null account number is a single space here, whereas the rows of the office list show "0"
    // for it.
    EXPECT_EQ(rows[2].texts[4], " ");
    EXPECT_EQ(flatReportCount(rows.size()), "3 Record(s).");
    // The account number as typed, never the numeric key BNum.
    for (const QString &acNo : {QStringLiteral("0101-55501"), QStringLiteral("ABC-9"), QStringLiteral("12345678901234567")}) {
        // BNum holds the same 1e16 for all three accounts, so text made from that column would
        // match none of them.
        hv::exec(db(), "UPDATE School SET AcNo = ?, BNum = ? WHERE SID = 1", acNo, 1e16);
        EXPECT_EQ(loadFlatReport({}).at(0).texts[4], acNo);
    }
    // The record set checks below expect office 1 to have its first account number again.
    hv::exec(db(), "UPDATE School SET AcNo = '100-1', BNum = 100 WHERE SID = 1");

    hv::exec(db(), "UPDATE Bank SET Name = NULL WHERE BID = 2");
    // The bank's row still exists, so office 2 stays in the list at index 1 and only the name
    // gives way to the marker.
    EXPECT_EQ(loadFlatReport({}).at(1).texts[3], hv::NoneMarker);

    const hv::report::RecordSet rs = flatReportRecords(filter(0, 0, "", "A"));
    EXPECT_EQ(rs.fields(), (QStringList{"SN", "Name", "Address", "Bcode", "AcNo", "Bank"}));
    // One group takes three leading records and then one per office, so 3 + 2 = 5. "Beta" contains
    // an "a" but must not match; its own group would bring the count to nine.
    ASSERT_EQ(rs.rowCount(), 5);
    EXPECT_EQ(rs.value(2, 2).toString(), QString(37, '='));
    EXPECT_EQ(rs.value(2, 5).toString(), QString(20, '='));
    // Records are ordered by name within the group, so A_b comes before Alpha although its SID is
    // higher, and the numbering follows the printed order.
    EXPECT_EQ(rs.value(3, 0).toString(), "1");
    EXPECT_EQ(rs.value(3, 1).toString(), "A_b");
    EXPECT_EQ(rs.value(4, 1).toString(), "Alpha");
    EXPECT_EQ(rs.value(4, 3).toString(), "bc");
    EXPECT_EQ(rs.value(4, 4).toString(), "100-1");
    EXPECT_EQ(rs.value(4, 5).toString(), "Nabil");
}

TEST_P(FlatReportTest, OfficeListPrintsGroupedWithPageNumbers)
{
    // Kmf gets the lower SIDs and the lower RID, yet Bgr is expected first, so the order of groups
    // can only come from their names.
    addOffices(1, 1, "Kmf", 30);
    addOffices(101, 2, "Bgr", 35);
    const hv::office::OfficeList list = hv::office::loadOfficeList({});
    ASSERT_EQ(list.keys.size(), 65);
    const auto job = hv::office::officeListJob(hv::office::officeListRecords(list.keys));
    const QStringList pages = pdfPages(*job);
    // At least two pages are needed, or the page numbering would be tried only on the trivial "1
    // of 1".
    ASSERT_GE(pages.size(), 2);
    checkGrouping(pages, {{"Bgr", 35}, {"Kmf", 30}});

    const QString all = pages.join('\n');
    EXPECT_TRUE(all.contains("District Education Office"));
    EXPECT_TRUE(all.contains(QStringLiteral("cf=j=M 2081\u00F782")));
    // The account number prints as text.
    EXPECT_TRUE(all.contains("0001-7"));
    // Two groups give exactly two headings: a group that continues on the next page does not
    // repeat its heading there.
    EXPECT_EQ(all.count(hv::office::LocalLevelSuffix), 2);

    // An empty list prints the heading alone, on one numbered page.
    const auto empty = hv::office::officeListJob(hv::office::officeListRecords({}));
    const QStringList emptyPages = pdfPages(*empty);
    ASSERT_EQ(emptyPages.size(), 1);
    EXPECT_TRUE(emptyPages[0].contains("District Education Office"));
    // With no groups to look for, only the footer check remains, and it must read "1 of 1".
    checkGrouping(emptyPages, {});
}

TEST_P(FlatReportTest, FlatReportPrintsGroupedWithItsOwnHeadings)
{
    addOffices(1, 2, "Bgr", 12);
    addOffices(101, 1, "Kmf", 50);
    const auto job = hv::office::flatReportJob(hv::office::flatReportRecords({}));
    const QStringList pages = pdfPages(*job);
    ASSERT_GE(pages.size(), 2);
    checkGrouping(pages, {{"Bgr", 12}, {"Kmf", 50}});
    EXPECT_TRUE(pages[0].contains("&]ufgf"));
    EXPECT_TRUE(pages.join('\n').contains("0050-7"));

    // Filtered to one bank: only its offices, still numbered from 1.
    const auto one = hv::office::flatReportJob(hv::office::flatReportRecords({0, 2, "", "Kmf"}));
    const QStringList onePages = pdfPages(*one);
    const QString text = onePages.join('\n');
    EXPECT_FALSE(text.contains("Bgr"));
    EXPECT_TRUE(text.contains("Kmf-01"));
    // Kmf-02 has an even number and so bank 1, which the filter for bank 2 leaves out; the name
    // filter has already removed the Bgr offices.
    EXPECT_FALSE(text.contains("Kmf-02"));
}

// Values wider than their boxes are drawn smaller, then wrapped, never cut:
// read back from the PDF's text, both printouts keep every character.
TEST_P(FlatReportTest, PrintedValuesAreNeverCut)
{
    const QString longBank = QStringLiteral("Rastriya Banijya Bank Limited");
    hv::exec(db(), "UPDATE Bank SET Name = ? WHERE BID = 2", longBank);
    const QStringList accounts{QStringLiteral("0101-55501"), QStringLiteral("00120045001234")};
    addOffice(1, 1, 2, hv::office::LevelPrimary, "Kmf-01", accounts[0]);
    addOffice(2, 1, 2, hv::office::LevelPrimary, "Kmf-02", accounts[1]);
    // There is no WHERE clause, so both offices carry the long address and code.
    hv::exec(db(), "UPDATE School SET BCode = 'RBB-KTM-0042', Address = 'Madhyapur Thimi Nagarpalika Ward 17'");

    // The jobs are held by unique_ptr, which cannot be copied out of an initializer list, so they
    // are added one at a time.
    std::vector<std::pair<QString, std::unique_ptr<hv::ReportJob>>> jobs;
    jobs.emplace_back(QStringLiteral("office list"), hv::office::officeListJob(hv::office::officeListRecords({1, 2})));
    jobs.emplace_back(QStringLiteral("flat report"), hv::office::flatReportJob(hv::office::flatReportRecords({})));
    for (const auto &[what, job] : jobs) {
        SCOPED_TRACE(what.toStdString());
        const QStringList pages = pdfPages(*job);
        ASSERT_EQ(pages.size(), 1);
        const QString text = pages[0];
        // Each column's own strip of the page holds its values whole (a wrapped
        // one on several lines): nothing runs out of its box or off the paper.
        const QString pdf = QDir(home()).filePath("list.pdf");
        const auto column = [&](const char *item) {
            // Layout positions are divided by 20 to get points, which match pdftotext's pixels at
            // its default 72 per inch. A margin of 1440 and a left of 720 give 108, so the strip
            // starts at 107; a width of 1500 gives 75 + 3 = 78.
            const hv::report::Item *it = job->layout().item(QString::fromLatin1(item));
            const double left = (job->layout().leftMargin + it->left) / 20.0;
            QProcess p;
            p.start("pdftotext", {"-x", QString::number(int(left) - 1), "-y", "0", "-W",
                                  QString::number(int(it->width / 20.0) + 3), "-H", "2000", "-enc", "UTF-8", pdf, "-"});
            EXPECT_TRUE(p.waitForFinished(60000));
            // Removing all white space joins a value that was wrapped over several lines, so it
            // can be compared as one piece.
            return QString::fromUtf8(p.readAllStandardOutput()).remove(QRegularExpression("\\s"));
        };
        const QString accountColumn = column("Text5");
        for (const QString &account : accounts)
            EXPECT_TRUE(accountColumn.contains(account)) << account.toStdString() << " in: " << accountColumn.toStdString();
        // The account number is Text5 in both layouts, but the bank name sits in a differently
        // named item in each.
        const QString bankColumn = column(what == QStringLiteral("flat report") ? "Text6" : "Text4");
        // Both offices use bank 2, so its name must appear twice. Its spaces are removed because
        // column strips them too.
        EXPECT_EQ(bankColumn.count(QString(longBank).remove(' ')), 2) << bankColumn.toStdString();
        for (const QString &word : longBank.split(' '))
            EXPECT_TRUE(text.contains(word)) << word.toStdString() << ":\n" << text.toStdString();
        // Each heading reads whole, apart from its neighbours.
        QStringList headings{QStringLiteral("l;=g+="), QStringLiteral(";|f]ts]Gb|\u00F7ljBfnosf] gfd"),
                             QStringLiteral("vftf g+=")};
        if (what == QStringLiteral("flat report"))
            headings << QStringLiteral("&]ufgf") << QStringLiteral("a}+s g+=") << QStringLiteral("a}+ssf] gfd");
        else
            headings << QStringLiteral("tx") << QStringLiteral("a}+ssf] gfd") << QStringLiteral("s}lkmot");
        // If no line matches, value(0) yields an empty string, and the checks below fail with a
        // message instead of reading past the end.
        const QString headingLine = text.split('\n').filter(QStringLiteral("l;=g+=")).value(0);
        // The spaces added at both ends let the first and last heading match like the others,
        // while a heading that touches its neighbour fails.
        for (const QString &h : headings)
            EXPECT_TRUE((QLatin1Char(' ') + headingLine + QLatin1Char(' ')).contains(QLatin1Char(' ') + h + QLatin1Char(' ')))
                << h.toStdString() << " in: " << headingLine.toStdString();
        // Only the flat report's record set has address and bank code fields.
        if (what == QStringLiteral("flat report")) {
            EXPECT_TRUE(text.contains(QStringLiteral("RBB-KTM-0042")));
            for (const QString &word : QStringLiteral("Madhyapur Thimi Nagarpalika Ward 17").split(' '))
                EXPECT_TRUE(text.contains(word)) << word.toStdString();
        }
    }
}

HV_DB_TEST_SUITE(FlatReportTest);

} // namespace
