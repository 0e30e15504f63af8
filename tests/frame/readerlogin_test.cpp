// The reader login of typed statements on PostgreSQL: one password for every
// workstation, grants made when the query connection opens, nothing read that
// the program did not grant by name, and a reader that may do more refused.
#include "frame/connections.h"
#include "frame/readerlogin.h"
#include "frame/readonlyquery.h"
#include "frame/serversecrets.h"
#include "frame/sql.h"
#include "support/dbtest.h"

#include <QDir>
#include <QMap>
#include <QProcess>

namespace {

using hv::AppError;

// ---------------------------------------------------------------- on the test server

class ReaderLoginTest : public hv::test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (!isPg())
            GTEST_SKIP() << "logins are PostgreSQL's";
        hv::exec(db(), "INSERT INTO Bank (BID, Name) VALUES (1, 'a')");
        hv::exec(db(), "INSERT INTO UserProfile (UID, UName, Pwd, Admin) VALUES (1, 'Administrator', 'hash', 1)");
        role_ = newRole(QStringLiteral("hv_reader"));
        ASSERT_TRUE(hv::ensureReaderRole(db(), role_));
    }
    void TearDown() override
    {
        for (const QString &name : {Query, ClerkConn})
            hv::removeConnection(name);
        if (isPg() && db().isOpen())
            for (const QString &role : std::as_const(roles_)) {
                hv::exec(db(), QStringLiteral("DROP OWNED BY \"%1\"").arg(role));
                hv::exec(db(), QStringLiteral("DROP ROLE IF EXISTS \"%1\"").arg(role));
            }
        DbTest::TearDown();
    }

    // A role name of this test, dropped at its end.
    QString newRole(const QString &stem)
    {
        roles_ << hv::test::uniqueName(stem);
        return roles_.last();
    }

    // A login of the office's own on the test's year.
    QSqlDatabase openClerk(const QString &login)
    {
        QSqlDatabase clerk = QSqlDatabase::cloneDatabase(db(), ClerkConn);
        clerk.setUserName(login);
        EXPECT_TRUE(clerk.open());
        return clerk;
    }

    QSqlDatabase openQuery(const QSqlDatabase &main, const QString &role)
    {
        return hv::openQueryDb(main, Query, role);
    }

    QString refusal(const QSqlDatabase &main, const QString &role)
    {
        try {
            openQuery(main, role);
        } catch (const AppError &e) {
            return e.description();
        }
        return QStringLiteral("(opened)");
    }

    static inline const QString Query = QStringLiteral("hv_reader_query");
    static inline const QString ClerkConn = QStringLiteral("hv_clerk_conn");
    QString role_;
    QStringList roles_;
};

// The administrator's statements are followed by Run, without logging off: the
// query connection opens again and the grants are made then, or, where the
// clerk's login may not grant, the window names them and they are enough.
TEST_P(ReaderLoginTest, AfterTheAdministratorsStepsRunWorksAtOnce)
{
    struct Case {
        const char *name;
        bool clerkMayGrant;
    };
    for (const Case &c : {Case{"a clerk that may grant", true}, Case{"a clerk that may not", false}}) {
        SCOPED_TRACE(c.name);
        const QString login = newRole(QStringLiteral("hv_clerk"));
        const QString reader = newRole(QStringLiteral("hv_reader"));
        hv::exec(db(), QStringLiteral("CREATE ROLE \"%1\" LOGIN").arg(login));
        hv::exec(db(), QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO \"%1\"%2")
                           .arg(login, c.clerkMayGrant ? QStringLiteral(" WITH GRANT OPTION") : QString()));
        QSqlDatabase clerk = openClerk(login);
        // The window opened before: the administrator is told what to run.
        EXPECT_EQ(refusal(clerk, reader).toStdString(),
                  hv::ReaderRoleMissing(server().sqlServerName, reader).trimmed().toStdString());
        // The administrator's steps.
        hv::exec(db(), QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'chosen'").arg(reader));
        hv::exec(db(), QStringLiteral("ALTER ROLE %1 SET temp_file_limit = '%2MB'").arg(reader).arg(hv::ReaderTempFileLimitMb));
        hv::storeServerPassword(server().sqlServerName, reader, QStringLiteral("chosen"));
        if (!c.clerkMayGrant) {
            // The statements the window names, run as they stand, are all that is missing.
            const QString text = refusal(clerk, reader);
            const QString lead = QStringLiteral("runs in the database %1:\n").arg(dbName());
            ASSERT_TRUE(text.contains(lead)) << text.toStdString();
            QString statements = text.mid(text.indexOf(lead) + lead.size());
            statements.chop(1);
            for (const QString &statement : statements.split(QStringLiteral(";\n")))
                hv::exec(db(), statement);
        }
        QSqlDatabase query = openQuery(clerk, reader);
        const hv::QueryResult r =
            hv::ReadOnlyQuery(query).run("Select (Select count(*) FROM Bank) AS b, (Select count(*) FROM TLevel) AS "
                                         "t, (Select UName FROM UserProfile) AS u");
        EXPECT_EQ(r.rows.value(0), (QStringList{"1", "0", "Administrator"}));
        EXPECT_THROW(hv::ReadOnlyQuery(query).run("Select Pwd FROM UserProfile"), AppError);
        query = QSqlDatabase();
        if (c.clerkMayGrant) // what the clerk granted, only the clerk takes back
            hv::exec(clerk, QStringLiteral("REVOKE ALL ON ALL TABLES IN SCHEMA public FROM %1").arg(reader));
        clerk = QSqlDatabase();
        hv::removeConnection(Query);
        hv::removeConnection(ClerkConn);
    }
}

// A table or view anybody makes later is not read until the program grants it
// by name, and what an earlier version granted for later tables is taken back.
TEST_P(ReaderLoginTest, TheReaderReadsOnlyWhatTheProgramGrantsByName)
{
    QSqlDatabase query = openQuery(db(), role_);
    hv::exec(db(), "CREATE VIEW users_view AS SELECT uname, pwd FROM userprofile");
    hv::exec(db(), "CREATE TABLE made_later (a integer)");
    for (int opening = 0; opening < 2; ++opening) {
        for (const char *text : {"Select * FROM users_view", "Select uname FROM users_view", "Select * FROM made_later"})
            EXPECT_THROW(hv::ReadOnlyQuery(query).run(text), AppError) << text;
        query = QSqlDatabase(); // the window opens again
        query = openQuery(db(), role_);
    }
    EXPECT_EQ(hv::ReadOnlyQuery(query).run("Select count(*) FROM Bank").rows.value(0), QStringList{"1"});

    // What an earlier version left: default privileges for later tables, and a view they reached.
    const QString reader = QStringLiteral("\"%1\"").arg(role_);
    hv::exec(db(), QStringLiteral("ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT SELECT ON TABLES TO %1").arg(reader));
    hv::exec(db(), "CREATE VIEW old_view AS SELECT uname, pwd FROM userprofile");
    const auto readable = [&](const char *table) {
        return hv::scalar(db(), "SELECT has_table_privilege(?, ?, 'SELECT')", role_, QString(table)).toBool();
    };
    ASSERT_TRUE(readable("old_view"));
    query = QSqlDatabase();
    query = openQuery(db(), role_);
    EXPECT_FALSE(readable("old_view"));
    EXPECT_THROW(hv::ReadOnlyQuery(query).run("Select * FROM old_view"), AppError);
    EXPECT_FALSE(hv::hasRow(db(), "SELECT 1 FROM pg_default_acl d, aclexplode(d.defaclacl) a JOIN pg_roles g ON "
                                  "g.oid = a.grantee WHERE g.rolname = ?",
                            role_));
    hv::exec(db(), "CREATE TABLE made_after (a integer)");
    EXPECT_FALSE(readable("made_after"));
    // The year's own tables stay granted, the secret columns left out.
    EXPECT_TRUE(readable("Master"));
    EXPECT_FALSE(hv::scalar(db(), "SELECT has_column_privilege(?, 'userprofile', 'pwd', 'SELECT')", role_).toBool());
    EXPECT_FALSE(readable(hv::ReaderLoginTable.toUtf8().constData()));
}

// A reader that may call the server's file functions, or owns anything, runs nothing.
TEST_P(ReaderLoginTest, AReaderThatMayReachFilesOrOwnsAnythingIsRefused)
{
    const QString reader = QStringLiteral("\"%1\"").arg(role_);
    struct Case {
        QString grant, undo;
    };
    QList<Case> cases;
    for (const char *function : {"pg_read_file(text)", "pg_read_binary_file(text)", "pg_ls_dir(text)",
                                 "pg_stat_file(text)", "lo_import(text)", "lo_export(oid, text)"})
        cases << Case{QStringLiteral("GRANT EXECUTE ON FUNCTION %1 TO %2").arg(function, reader),
                      QStringLiteral("REVOKE EXECUTE ON FUNCTION %1 FROM %2").arg(function, reader)};
    cases << Case{QStringLiteral("CREATE TABLE reader_owned (a integer); ALTER TABLE reader_owned OWNER TO %1").arg(reader),
                  QStringLiteral("DROP TABLE reader_owned")};
    QSqlDatabase query = openQuery(db(), role_);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.grant.toStdString());
        for (const QString &statement : c.grant.split(QStringLiteral("; ")))
            hv::exec(db(), statement);
        try {
            hv::ReadOnlyQuery(query).run("Select pg_read_file('/etc/hostname') AS f");
            ADD_FAILURE() << "ran";
        } catch (const AppError &e) {
            EXPECT_EQ(e.description().toStdString(), hv::ReaderLoginTooWide(role_).toStdString());
        }
        query = QSqlDatabase();
        EXPECT_EQ(refusal(db(), role_).toStdString(), hv::ReaderLoginTooWide(role_).toStdString());
        hv::exec(db(), c.undo);
        query = QSqlDatabase();
        query = openQuery(db(), role_);
        EXPECT_EQ(hv::ReadOnlyQuery(query).run("Select 1 AS a").rows.value(0), QStringList{"1"});
    }
}

// The endless sort of the issue writes no more temporary files than the bound
// and ends with a message well before the run limit.
TEST_P(ReaderLoginTest, AnEndlessSortEndsAtTheTemporaryFileBound)
{
    QSqlDatabase query = openQuery(db(), role_);
    EXPECT_EQ(hv::ReadOnlyQuery(query).run("Select current_setting('temp_file_limit') AS t").rows.value(0),
              QStringList{QStringLiteral("%1MB").arg(hv::ReaderTempFileLimitMb)});
    try {
        hv::ReadOnlyQuery(query).run("Select x FROM (WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c) "
                                     "SELECT x FROM c) AS t ORDER BY x DESC");
        ADD_FAILURE() << "an endless sort returned";
    } catch (const AppError &e) {
        EXPECT_EQ(e.description().toStdString(),
                  QStringLiteral("The statement was stopped: it needs more than %1 MB of temporary files on the server.")
                      .arg(hv::ReaderTempFileLimitMb)
                      .toStdString());
    }
    EXPECT_EQ(hv::ReadOnlyQuery(query).run("Select count(*) FROM Bank").rows.value(0), QStringList{"1"});
}

// A year built later holds the password the computer that built it logs in
// with, so a clerk's computer that holds none reads it there.
TEST_P(ReaderLoginTest, ANewYearKeepsThePasswordOfTheComputerThatBuiltIt)
{
    hv::storeServerPassword(server().sqlServerName, hv::ReaderRole, QStringLiteral("known here"));
    const QString year = newDatabaseName(QStringLiteral("hvnew"));
    dbServer()->createDatabase(year);
    QSqlDatabase built = dbServer()->open(QStringLiteral("hv_new_year"), year);
    EXPECT_EQ(hv::scalar(built, QStringLiteral("SELECT password FROM %1 WHERE login = ?").arg(hv::ReaderLoginTable),
                         hv::ReaderRole)
                  .toString()
                  .toStdString(),
              "known here");
    built = QSqlDatabase();
    hv::removeConnection(QStringLiteral("hv_new_year"));
}

HV_DB_TEST_SUITE(ReaderLoginTest);

// ---------------------------------------------------------------- workstations on a server that checks passwords

// A throw-away server of the test's own that checks passwords (scram-sha-256):
// on one that trusts every login, any password logs in.
class ScramServer {
public:
    ScramServer()
    {
        QProcess p;
        p.start(QStringLiteral("bash"), {QStringLiteral(HALVOREN_PG_THROWAWAY), QStringLiteral("start"),
                                         QStringLiteral("--scram")});
        if (!p.waitForFinished(120000) || p.exitCode() != 0) {
            error_ = QString::fromLocal8Bit(p.readAllStandardError());
            return;
        }
        QMap<QString, QString> v;
        for (const QString &line : QString::fromLocal8Bit(p.readAllStandardOutput()).split(QLatin1Char('\n')))
            if (const qsizetype eq = line.indexOf(QLatin1Char('=')); eq > 0)
                v[line.left(eq)] = line.mid(eq + 1);
        dir_ = v.value(QStringLiteral("HALVOREN_TEST_PG_DIR"));
        settings.sqlServerName =
            v.value(QStringLiteral("HALVOREN_TEST_PG_HOST")) + QLatin1Char(':') + v.value(QStringLiteral("HALVOREN_TEST_PG_PORT"));
        settings.sqlLogin = v.value(QStringLiteral("HALVOREN_TEST_PG_USER"));
        settings.sqlPassword = v.value(QStringLiteral("HALVOREN_TEST_PG_PASSWORD"));
        if (settings.sqlPassword.isEmpty())
            error_ = QStringLiteral("the server gave no password");
    }
    ~ScramServer()
    {
        if (!dir_.isEmpty())
            QProcess::execute(QStringLiteral("bash"), {QStringLiteral(HALVOREN_PG_THROWAWAY), QStringLiteral("stop"), dir_});
    }
    ScramServer(const ScramServer &) = delete;
    ScramServer &operator=(const ScramServer &) = delete;

    QString error() const { return error_; }
    hv::ServerSettings settings; // its superuser

private:
    QString dir_, error_;
};

class WorkstationsTest : public hv::test::HomeTest {};

// Two data folders on one server, opened in either order, then each runs a
// statement, and again the next day. The reader login is made by the program
// or by an administrator (its password then written on one computer only), and
// the second workstation's login may make roles or not: the password found
// working is never replaced, and every workstation logs in with it.
TEST_F(WorkstationsTest, EveryWorkstationLogsInWithTheOneReaderPassword)
{
    if (qEnvironmentVariable("HALVOREN_TEST_PG_HOST").isEmpty() && qEnvironmentVariable("CI") != QLatin1String("true"))
        GTEST_SKIP() << "no PostgreSQL here (make test starts one)";
    ScramServer server;
    ASSERT_TRUE(server.error().isEmpty()) << server.error().toStdString();
    const QString homeAtStart = home();
    const auto useFolder = [&](const QString &name) {
        const QString folder = QDir(homeAtStart).filePath(name);
        QDir().mkpath(folder);
        qputenv("HALVOREN_HOME", folder.toLocal8Bit());
    };
    useFolder(QStringLiteral("admin"));
    const QString year = QStringLiteral("hvyear");
    hv::makeDbServer(server.settings)->createDatabase(year);
    QSqlDatabase admin = hv::makeDbServer(server.settings)->open(QStringLiteral("hv_scram_admin"), year);
    const auto passwordHash = [&](const QString &role) {
        return hv::scalar(admin, "SELECT rolpassword FROM pg_authid WHERE rolname = ?", role).toString();
    };

    struct Case {
        const char *name;
        bool administratorMadeIt; // else the program makes it
        bool secondMayMakeRoles;  // else its login is a clerk the administrator set up
        bool secondFirst;
    };
    const Case cases[] = {
        {"administrator's login, program workstation first", true, false, false},
        {"administrator's login, clerk workstation first", true, false, true},
        {"program's login, program workstation first", false, false, false},
        {"program's login, clerk workstation first", false, false, true},
        {"two workstations that may make roles", false, true, false},
        {"two that may make roles, administrator's login", true, true, true},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ++n;
        const QString role = QStringLiteral("hv_reader_%1").arg(n);
        const QString clerk = QStringLiteral("hv_clerk_%1").arg(n);
        struct Workstation {
            QString folder;
            hv::ServerSettings settings;
            QString main, query;
        };
        Workstation first{QStringLiteral("first_%1").arg(n), server.settings, QStringLiteral("hv_first_main"),
                          QStringLiteral("hv_first_query")};
        Workstation second{QStringLiteral("second_%1").arg(n), server.settings, QStringLiteral("hv_second_main"),
                           QStringLiteral("hv_second_query")};
        if (!c.secondMayMakeRoles) {
            hv::exec(admin, QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'clerkpw'").arg(clerk));
            hv::exec(admin, QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO %1").arg(clerk));
            second.settings.sqlLogin = clerk;
            second.settings.sqlPassword = QStringLiteral("clerkpw");
        }
        if (c.administratorMadeIt) {
            // The README's steps, with the line written on the second workstation only.
            hv::exec(admin, QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'adminpw'").arg(role));
            useFolder(second.folder);
            hv::storeServerPassword(server.settings.sqlServerName, role, QStringLiteral("adminpw"));
        }
        // A year opens (its grants), then the window (the query connection, which may fail yet).
        const auto open = [&](const Workstation &w) {
            useFolder(w.folder);
            QSqlDatabase main = hv::makeDbServer(w.settings)->open(w.main, year);
            hv::ensureReaderRole(main, role);
            try {
                hv::openQueryDb(main, w.query, role);
            } catch (const AppError &) {
            }
        };
        // Run: the query connection opens first when it is not open.
        const auto run = [&](const Workstation &w) -> std::string {
            useFolder(w.folder);
            try {
                QSqlDatabase query = QSqlDatabase::database(w.query, false);
                if (!query.isValid() || !query.isOpen())
                    query = hv::openQueryDb(QSqlDatabase::database(w.main, false), w.query, role);
                return hv::ReadOnlyQuery(query)
                    .run("Select current_user || ':' || count(*) FROM Bank")
                    .rows.value(0)
                    .value(0)
                    .toStdString();
            } catch (const AppError &e) {
                return e.description().toStdString();
            }
        };
        const std::string expected = (role + QStringLiteral(":0")).toStdString();
        const Workstation *order[2] = {c.secondFirst ? &second : &first, c.secondFirst ? &first : &second};
        QString hash = c.administratorMadeIt ? passwordHash(role) : QString();
        for (int day = 0; day < 2; ++day) {
            SCOPED_TRACE(day == 0 ? "first day" : "next day");
            for (const Workstation *w : order)
                open(*w);
            if (hash.isEmpty())
                hash = passwordHash(role);
            for (const Workstation *w : order)
                EXPECT_EQ(run(*w), expected) << w->folder.toStdString();
            EXPECT_EQ(passwordHash(role).toStdString(), hash.toStdString()); // nobody gave it a new password
            for (const Workstation *w : order) {
                hv::removeConnection(w->query);
                hv::removeConnection(w->main);
            }
        }
    }
    admin = QSqlDatabase();
    hv::removeConnection(QStringLiteral("hv_scram_admin"));
    qputenv("HALVOREN_HOME", homeAtStart.toLocal8Bit());
}

} // namespace
