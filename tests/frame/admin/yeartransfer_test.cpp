// The year-end carry-forward on both engines.
#include "admintest.h"

#include "frame/admin/yeartransfer.h"
#include "frame/checks.h"
#include "frame/connections.h"
#include "frame/context.h"
#include "frame/dbserver.h"
#include "frame/sql.h"
#include "support/dbtest.h"

#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

using hv::YearTransfer;
using Kind = hv::test::RecordingPrompter::Kind;
namespace adm = hv::test::admin;

TEST(TransferText, StatusRoundsHalvesToEven)
{
    // Only exact halves show the rule: 1/8 is 12.5 and goes down to 12, 3/8 is 37.5 and goes up to
    // 38, 1/200 is 0.5 and gives 0, 3/200 is 1.5 and gives 2. 2/3 is ordinary rounding, 66.67 to
    // 67.
    struct Case {
        qint64 step, total;
        const char *text;
    } cases[] = {
        {1, 8, "Status :12% Completed."},  {3, 8, "Status :38% Completed."}, {1, 200, "Status :0% Completed."},
        {3, 200, "Status :2% Completed."}, {5, 5, "Status :100% Completed."}, {2, 3, "Status :67% Completed."},
    };
    for (const Case &c : cases)
        EXPECT_EQ(hv::transferStatusText(c.step, c.total), c.text) << c.step << "/" << c.total;
}

TEST(TransferText, FiscalYearOfTheDatabaseName)
{
    // The last six characters count, whatever stands before them: 208081 splits into 2080 and 81,
    // joined by a division sign. A letter among the six, or a name that is too short, gives an
    // empty text.
    EXPECT_EQ(hv::fiscalYearOfDatabaseName("ZUB208081"), QStringLiteral("2080\u00F781"));
    EXPECT_EQ(hv::fiscalYearOfDatabaseName("ZUBx_208182"), QStringLiteral("2081\u00F782"));
    EXPECT_EQ(hv::fiscalYearOfDatabaseName("ZUB20808a"), "");
    EXPECT_EQ(hv::fiscalYearOfDatabaseName("208"), "");
}

TEST(TransferTables, TheCarriedAndCountedLists)
{
    const QStringList &carried = hv::carriedTables();
    // Size and order both matter to other tests: progress reports number the tables by their place
    // in this list, from 1 to 21.
    EXPECT_EQ(carried.size(), 21);
    EXPECT_EQ(carried.first(), "RCentre");
    EXPECT_EQ(carried.last(), "UserProfile");
    EXPECT_TRUE(carried.contains("VDC"));
    for (const char *stays : {"Master", "SalaryProfile", "PIProfile", "UserRecord", "BalBikash_Centre",
                              "BalBikash_Teacher", "SalarySheet1", "TaxRate", "GradeHistry", "NikasaDetails"})
        EXPECT_FALSE(carried.contains(stays)) << stays;
    const QStringList &counted = hv::countedTables();
    // PIProfile is counted but not carried, so it adds to the progress total without ever being
    // copied.
    EXPECT_EQ(counted.size(), 22);
    EXPECT_EQ(counted.indexOf("PIProfile"), counted.indexOf("TeacherTrans") + 1);
}

// Three databases take part: db() holds the accounts that decide who may transfer, and source_ and
// target_ are the two years. src_ and dst_ are the test's own connections to the years, apart from
// the ones a run opens for itself, so they see only what a run has committed.
class YearTransferTest : public hv::test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        hv::exec(db(), "INSERT INTO UserProfile (UID, UName, Admin) VALUES (1, 'Administrator', 1), (2, 'ram', 0)");
        hv::ctx().currentUID = 1;
        source_ = createScratchYearDatabase("ZUBsrc");
        // The ending matters: 2080÷81 is read from it and expected in the Company rows after a
        // copy.
        target_ = hv::test::uniqueName("ZUBdst") + "_208081";
        dbServer()->createDatabase(target_);
        // Registered right after creation, before the connections are opened, so that a failure to
        // open does not leave the database behind.
        dropAtEnd(target_);
        src_ = dbServer()->open("test_source", source_);
        dst_ = dbServer()->open("test_target", target_);
    }
    void TearDown() override
    {
        // Qt wants every QSqlDatabase copy gone before its connection is removed. Both must be
        // closed before the base class cleans up, or the years would still be in use.
        src_ = dst_ = QSqlDatabase();
        hv::removeConnection("test_source");
        hv::removeConnection("test_target");
        DbTest::TearDown();
    }

    // A year's worth of data in every table of the source; staff rows 1 serving,
    // 2 retired and 3 with an empty Retire.
    void populateSource()
    {
        for (const QString &t : adm::yearTableNames()) {
            if (t == "TeacherInfo") {
                adm::fillTable(src_, t, 1, 3, [](int row, QVariantMap &v) {
                    // An empty QVariant is stored as NULL. Neither 1 nor NULL equals 0, so of the
                    // three rows just the first is carried.
                    v["Retire"] = row == 1 ? QVariant(0) : row == 2 ? QVariant(1) : QVariant();
                });
            } else if (t != "Master") {
                adm::fillTable(src_, t, 1, 2);
            }
        }
    }

    // Rows the target already holds: replaced in carried tables, kept elsewhere.
    void populateTarget()
    {
        // Rows are numbered from 50 here and from 1 in the source, so replaced rows and kept ones
        // can be told apart. The list mixes carried tables such as Company and STopic with others
        // such as TaxRate and PIProfile.
        for (const char *t : {"School", "VDC", "UserProfile", "Company", "STopic", "TaxRate", "SalarySheet1",
                                 "UserRecord", "PIProfile", "BalBikash_Centre", "GradeHistry", "NikasaDetails"})
            adm::fillTable(dst_, t, 50, 2);
    }

    // Covers the tables that are not carried as well, so comparing two of these maps shows a
    // change in whichever table it happened.
    QMap<QString, QStringList> targetState()
    {
        QMap<QString, QStringList> all;
        for (const QString &t : adm::yearTableNames())
            all.insert(t, adm::snapshot(dst_, t));
        return all;
    }

    bool runTransfer(YearTransfer &t) { return t.run(source_, target_); }

    QString source_, target_;
    QSqlDatabase src_, dst_;
};

// The tables are checked in three ways: most carried ones must equal the source row for row,
// TeacherInfo and Company have rules of their own, and the ones not carried must equal the state
// taken before the run.
TEST_P(YearTransferTest, APopulatedYearIsCarriedIntoAnEmptyOneExactly)
{
    populateSource();
    populateTarget();
    const QMap<QString, QStringList> before = targetState();

    YearTransfer t;
    QList<YearTransfer::Progress> seen;
    QList<bool> barsShown;
    // Both callbacks only record, and the order and the figures are checked once the run is over.
    t.progress = [&](const YearTransfer::Progress &p) { seen << p; };
    t.bars = [&](bool shown, const YearTransfer::Progress &) { barsShown << shown; };
    prompts.queueAnswer(true);
    prompts.queueAnswer(true);
    ASSERT_TRUE(runTransfer(t));

    const QString blanks(18, ' ');
    EXPECT_EQ(prompts.texts(Kind::Ask),
              (QStringList{"Are you sure to transfer record?\n\nFrom:\n" + blanks + source_ + "\n\nTo:\n" + blanks + target_,
                           "Sure to transfer data?"}));
    // Each recorded message is a question. The closing sentence comes from the window's
    // transfer(), not from run().
    EXPECT_EQ(prompts.texts(Kind::Ask).size(), int(prompts.messages().size())) << "no message after the copy";

    for (const QString &table : hv::carriedTables()) {
        SCOPED_TRACE(table.toStdString());
        if (table == "TeacherInfo") {
            // mid(0, 1) keeps the serving staff row, the first of three.
            EXPECT_EQ(adm::snapshot(dst_, table), adm::snapshot(src_, table).mid(0, 1));
            EXPECT_EQ(hv::intOr(hv::scalar(dst_, "SELECT TID FROM TeacherInfo")), 100);
        } else if (table == "Company") {
            // Dbase and Fyear describe the database a row sits in, so they are rewritten for the
            // target and left out of the plain comparison. Both rows must then carry the target's
            // name and 2080÷81.
            QStringList others = adm::definedColumns(table);
            others.removeAll("Dbase");
            others.removeAll("Fyear");
            EXPECT_EQ(adm::snapshot(dst_, table, others), adm::snapshot(src_, table, others));
            EXPECT_EQ(adm::snapshot(dst_, table, {"Dbase", "Fyear"}),
                      QStringList(2, target_ + QStringLiteral(" | 2080\u00F781")));
        } else {
            EXPECT_EQ(adm::snapshot(dst_, table), adm::snapshot(src_, table));
        }
    }
    for (const QString &table : adm::yearTableNames()) {
        if (!hv::carriedTables().contains(table)) {
            EXPECT_EQ(adm::snapshot(dst_, table), before.value(table)) << table.toStdString();
        }
    }

    // Progress: every table in order, one step per table and per row.
    ASSERT_FALSE(seen.isEmpty());
    int lastTable = 0;
    qint64 lastStep = 0;
    for (const auto &p : seen) {
        // A table may report several times, so its number may repeat, but the step has to grow
        // with each report.
        EXPECT_GE(p.table, lastTable);
        EXPECT_GT(p.step, lastStep);
        lastTable = p.table;
        lastStep = p.step;
    }
    EXPECT_EQ(lastTable, 21);
    // Twenty tables bring two rows each and TeacherInfo brings one, 41 rows in all. With one step
    // for each of the 21 tables the last step is 62.
    const qint64 copiedRows = 20 * 2 + 1;
    EXPECT_EQ(seen.last().step, 21 + copiedRows);
    EXPECT_GT(seen.last().total, seen.last().step) << "retired staff, PIProfile and the other tables count too";
    EXPECT_EQ(barsShown, (QList<bool>{true, false}));
    // A run has to drop the connections it opened, since they are registered under fixed names for
    // the whole process.
    EXPECT_FALSE(QSqlDatabase::contains(hv::SourceYearConn));
    EXPECT_FALSE(QSqlDatabase::contains(hv::TargetYearConn));
}

TEST_P(YearTransferTest, TheTargetGetsTheMoneyColumnOfEveryCarriedHeading)
{
    populateSource();
    // The filled rows are removed first, so the headings are exactly 1 to 3 and the missing Exp4
    // means something.
    hv::exec(src_, "DELETE FROM Remarks");
    hv::exec(src_, "INSERT INTO Remarks (RemID) VALUES (1), (2), (3)");
    prompts.queueAnswer(true);
    prompts.queueAnswer(true);
    YearTransfer t;
    ASSERT_TRUE(runTransfer(t));
    // Each RemID n needs a column Exp<n> in the target's Master, although Master's rows are not
    // carried.
    for (int n : {1, 2, 3})
        EXPECT_TRUE(hv::columnExists(dst_, QStringLiteral("Exp%1").arg(n), "Master")) << n;
    EXPECT_FALSE(hv::columnExists(dst_, "Exp4", "Master"));
}

TEST_P(YearTransferTest, AnInjectedFailureHalfwayLeavesTheTargetAsItWas)
{
    populateSource();
    populateTarget();
    const QMap<QString, QStringList> before = targetState();

    YearTransfer t;
    t.progress = [](const YearTransfer::Progress &p) {
        // Table 11 of 21: earlier tables have already been written when the exception leaves run()
        // through the callback, so equality with the old state proves a rollback.
        if (p.table == 11)
            throw hv::AppError(hv::ErrDatabase, "injected");
    };
    prompts.queueAnswer(true);
    prompts.queueAnswer(true);
    EXPECT_THROW(runTransfer(t), hv::AppError);
    EXPECT_EQ(targetState(), before);

    // A value the target refuses late in the copy (a key it holds unique).
    hv::exec(dst_, "CREATE UNIQUE INDEX stopic_sn ON STopic (SN)");
    // Both source rows now share SN 7, and the second one breaks the index during the copy. This
    // run also shows that a failed transfer does not block the next one.
    hv::exec(src_, "UPDATE STopic SET SN = 7");
    YearTransfer again;
    prompts.queueAnswer(true);
    prompts.queueAnswer(true);
    EXPECT_THROW(runTransfer(again), hv::AppError);
    EXPECT_EQ(targetState(), before);
}

TEST_P(YearTransferTest, ColumnsTheTargetLacksStopTheRunBeforeAnyChange)
{
    populateSource();
    populateTarget();
    const QMap<QString, QStringList> before = targetState();
    hv::exec(src_, "ALTER TABLE Subjects ADD COLUMN Extra INTEGER");
    YearTransfer t;
    prompts.queueAnswer(true);
    prompts.queueAnswer(true);
    // Caught by hand because the text is examined: the user has to learn which column is missing.
    // PostgreSQL folds unquoted names to lower case, hence the comparison without regard to case.
    try {
        runTransfer(t);
        // This does not end the test, so the target is still compared below.
        ADD_FAILURE() << "no error";
    } catch (const hv::AppError &e) {
        EXPECT_TRUE(e.description().contains("Extra", Qt::CaseInsensitive)) << e.description().toStdString();
    }
    EXPECT_EQ(targetState(), before);
}

TEST_P(YearTransferTest, ACountedTableMissingInTheSourceStopsBeforeTheSecondQuestion)
{
    populateTarget();
    const QMap<QString, QStringList> before = targetState();
    hv::exec(src_, "DROP TABLE PIProfile");
    YearTransfer t;
    // One answer is enough: the rows are counted between the two questions, and the count fails on
    // PIProfile even though that table is never copied.
    prompts.queueAnswer(true);
    EXPECT_THROW(runTransfer(t), hv::AppError);
    EXPECT_EQ(prompts.texts(Kind::Ask).size(), 1);
    EXPECT_EQ(targetState(), before);
}

TEST_P(YearTransferTest, RefusalsComeBeforeAnythingChanges)
{
    populateSource();
    populateTarget();
    const QMap<QString, QStringList> before = targetState();
    // Each case breaks one condition. The last gives the source's own name in lower case, which
    // must still be recognised as the same database.
    struct Case {
        QString source, target;
        int uid;
        const char *message;
    } cases[] = {
        {source_, target_, 2, "No Authority to transfer record(s)."},
        {"", target_, 1, "Select Source Database from the list."},
        {source_, "", 1, "Select Destination Database from the list."},
        {source_, source_.toLower(), 1, "Record will not be transferred in the same database."},
    };
    for (const Case &c : cases) {
        prompts.clear();
        // The account is changed for the case that lacks authority and must be put back to 1
        // before the questions are tried.
        hv::ctx().currentUID = c.uid;
        YearTransfer t;
        EXPECT_FALSE(t.run(c.source, c.target));
        EXPECT_EQ(prompts.texts(Kind::Critical), QStringList{c.message});
        EXPECT_TRUE(prompts.texts(Kind::Ask).isEmpty());
    }
    hv::ctx().currentUID = 1;

    // No to either question.
    for (int noAt : {1, 2}) {
        prompts.clear();
        // For noAt 1 the answers are no, no, and just the first is used. For noAt 2 they are yes,
        // no, and both questions appear.
        prompts.queueAnswer(noAt != 1);
        prompts.queueAnswer(false);
        YearTransfer t;
        EXPECT_FALSE(runTransfer(t));
        EXPECT_EQ(prompts.texts(Kind::Ask).size(), noAt);
    }
    EXPECT_EQ(targetState(), before);

    // A destination that holds a release is refused before any question.
    hv::exec(dst_, "INSERT INTO Master (SN, TranID, SID) VALUES (1, 1, 1)");
    prompts.clear();
    YearTransfer t;
    EXPECT_FALSE(runTransfer(t));
    EXPECT_EQ(prompts.texts(Kind::Critical),
              QStringList{"Records found in Destination Database.\n\nClear them first and try again."});
    EXPECT_TRUE(prompts.texts(Kind::Ask).isEmpty());
    hv::exec(dst_, "DELETE FROM Master");
    EXPECT_EQ(targetState(), before);
}

TEST_P(YearTransferTest, AYearAnotherWorkstationHoldsIsWaitedForThenRefusedInASentence)
{
    populateSource();
    populateTarget();
    const QMap<QString, QStringList> before = targetState();
    for (const bool holdSource : {true, false}) {
        SCOPED_TRACE(holdSource ? "the source is held" : "the destination is held");
        prompts.clear();
        prompts.queueAnswer(true);
        prompts.queueAnswer(true);
        YearTransfer t;
        // Keeps the wait short, as on SQLite each of the two refusals lasts that long.
        t.busyWaitMs = 50;
        bool copied = false;
        {
            // Another workstation's write transaction, open for the whole run.
            hv::Transaction other(holdSource ? src_ : dst_);
            // A busy year must come back as false with a message, not as an exception. The
            // transaction ends with this block, before the target is read.
            EXPECT_NO_THROW(copied = runTransfer(t));
        }
        if (isPg()) {
            // Readers and writers do not wait on each other there.
            EXPECT_TRUE(copied);
            continue;
        }
        EXPECT_FALSE(copied);
        EXPECT_EQ(prompts.texts(Kind::Critical), QStringList{hv::YearInUseMsg});
        EXPECT_EQ(targetState(), before);
        // The refused run must clean up its connection too, or it would be left open for the
        // attempt that follows.
        EXPECT_FALSE(QSqlDatabase::contains(hv::SourceYearConn));
    }
    // Once the other workstation is done, the copy goes through.
    prompts.clear();
    prompts.queueAnswer(true);
    prompts.queueAnswer(true);
    YearTransfer t;
    EXPECT_TRUE(runTransfer(t));
    EXPECT_TRUE(prompts.texts(Kind::Critical).isEmpty());
}

// A run has to read the source as it stood at one moment. If it read the offices first and the
// staff later without that, a pair committed in between would arrive as a staff member without an
// office.
TEST_P(YearTransferTest, OfficesAddedWithTheirStaffMeanwhileAreCarriedTogetherOrNotAtAll)
{
    populateSource();
    // Every staff member of the source has an office to begin with.
    hv::exec(src_, "UPDATE TeacherInfo SET SID = (SELECT MIN(SID) FROM School)");
    // Counts serving staff only, the ones that are carried.
    const qint64 staffBefore = hv::intOr(hv::scalar(src_, "SELECT COUNT(*) FROM TeacherInfo WHERE Retire = 0"));

    // A second workstation, a thread with a connection of its own (through Qt's
    // driver alone), adds an office with its staff member in one transaction, again
    // and again, until the run is over.
    const bool lite = !isPg();
    // Copied out beforehand so that the thread does not use the fixture. A Qt connection may be
    // used only in the thread that created it, so the writer opens its own.
    const hv::ServerAddress address = hv::parseServerName(server().sqlServerName);
    const QString login = server().sqlLogin;
    const QString file = lite ? hv::sqliteDatabasePath(source_) : QString();
    const QString database = source_;
    std::atomic<bool> stop{false};
    std::atomic<int> attempts{0}, commits{0};
    // A plain string without a lock: the main thread reads it only after join().
    QString writerError;
    std::thread writer([&] {
        const QString name = QStringLiteral("year_writer");
        {
            // The inner block makes w and its queries go away before removeDatabase() is called.
            QSqlDatabase w = QSqlDatabase::addDatabase(lite ? "QSQLITE" : "QPSQL", name);
            if (lite) {
                w.setDatabaseName(file);
                // The writer gives up after 20 ms instead of Qt's default of several seconds,
                // because the progress callback waits for its attempts while the run may hold the
                // lock.
                w.setConnectOptions("QSQLITE_BUSY_TIMEOUT=20");
            } else {
                w.setHostName(address.host);
                if (address.port > 0)
                    w.setPort(address.port);
                w.setUserName(login);
                w.setDatabaseName(database);
            }
            if (!w.open())
                writerError = w.lastError().text();
            // Number n gives office 1000 + n and staff member 5000 + n, so a pair can be
            // recognised in the target. A failed attempt uses up its number too.
            for (int n = 1; w.isOpen() && !stop; ++n) {
                QSqlQuery q(w);
                // BEGIN IMMEDIATE takes SQLite's write lock at once, so a busy file shows up here
                // and not between the inserts. The chain stops at the first failure, so COMMIT is
                // reached only with both rows in place.
                const bool ok = q.exec(lite ? "BEGIN IMMEDIATE" : "BEGIN") &&
                                q.exec(QStringLiteral("INSERT INTO School (SID, Name) VALUES (%1, 'New')").arg(1000 + n)) &&
                                q.exec(QStringLiteral("INSERT INTO TeacherInfo (TID, SID, Name, Retire) "
                                                      "VALUES (%1, %2, 'Newcomer', 0)")
                                           .arg(5000 + n)
                                           .arg(1000 + n)) &&
                                q.exec("COMMIT");
                if (ok) {
                    ++commits;
                } else {
                    // Being locked out by the run is expected on SQLite; anything else is kept and
                    // fails the test.
                    if (!q.lastError().text().contains("locked"))
                        writerError = q.lastError().text();
                    q.exec("ROLLBACK");
                }
                // Failed attempts count as well. If only commits did, the callback would wait for
                // ever while the run keeps the writer out.
                ++attempts;
                std::this_thread::sleep_for(std::chrono::milliseconds(3));
            }
            w.close();
        }
        QSqlDatabase::removeDatabase(name);
        // Also set when the connection could not be opened, which releases a callback that is
        // waiting for attempts.
        stop = true;
    });

    // Between the offices and the staff, the other workstation finishes at least one more attempt.
    const int staffTable = int(hv::carriedTables().indexOf("TeacherInfo")) + 1;
    bool waited = false;
    YearTransfer t;
    t.progress = [&](const YearTransfer::Progress &p) {
        // The table reports more than once, and the wait is wanted only at its first report.
        if (p.table != staffTable || waited)
            return;
        waited = true;
        const int mark = attempts.load();
        // Two more, because one attempt may already be under way: with mark 5, number 6 may have
        // begun earlier, but number 7 began after the mark.
        while (attempts.load() < mark + 2 && !stop)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    prompts.queueAnswer(true);
    prompts.queueAnswer(true);
    bool copied = false;
    // An exception passing this point would destroy a thread that has not been joined, which ends
    // the whole process.
    EXPECT_NO_THROW(copied = runTransfer(t));
    // Must come before join(), as the writer loops until it sees it.
    stop = true;
    writer.join();
    EXPECT_TRUE(writerError.isEmpty()) << writerError.toStdString();
    // Without a single commit there would have been no competing change to test against.
    EXPECT_GT(commits.load(), 0);
    EXPECT_TRUE(waited);

    if (!copied) {
        // SQLite only: the year stayed busy past the wait, said in a sentence.
        EXPECT_TRUE(lite);
        EXPECT_EQ(prompts.texts(Kind::Critical), QStringList{hv::YearInUseMsg});
        return;
    }
    EXPECT_EQ(hv::intOr(hv::scalar(dst_, "SELECT COUNT(*) FROM TeacherInfo t WHERE NOT EXISTS "
                                         "(SELECT 1 FROM School s WHERE s.SID = t.SID)")),
              0)
        << "staff members whose office was not carried";
    // Newcomers committed before the run's view of the source are carried as well, so there may be
    // more than before.
    EXPECT_GE(hv::intOr(hv::scalar(dst_, "SELECT COUNT(*) FROM TeacherInfo")), staffBefore);
    // The query above finds staff without an office; equal counts also rule out a new office that
    // came without its staff member.
    EXPECT_EQ(hv::intOr(hv::scalar(dst_, "SELECT COUNT(*) FROM School WHERE SID > 1000")),
              hv::intOr(hv::scalar(dst_, "SELECT COUNT(*) FROM TeacherInfo WHERE TID > 5000")));
}

// Listing needs neither a run nor data: the two databases made by SetUp are found by name alone.
TEST_P(YearTransferTest, BothListsOfferTheZubDatabases)
{
    YearTransfer t;
    const QStringList names = t.listDatabases();
    EXPECT_TRUE(names.contains(source_));
    EXPECT_TRUE(names.contains(target_));
    EXPECT_FALSE(names.contains(dbName())) << "the test's own database does not begin with ZUB";
}

HV_DB_TEST_SUITE(YearTransferTest);

} // namespace
