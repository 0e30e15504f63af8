#pragma once
// Database fixture: every test gets its own data folder (HALVOREN_HOME), a reset
// working context, a recording prompter and a fresh fiscal-year database with the
// full schema, opened as MainConn, on the engine of the test's parameter.
//
//   class LookupTest : public hv::test::DbTest {};
//   TEST_P(LookupTest, Something) { hv::exec(db(), "..."); }
//   HV_DB_TEST_SUITE(LookupTest);
//
// PostgreSQL comes from HALVOREN_TEST_PG_HOST (host or socket folder),
// HALVOREN_TEST_PG_PORT and HALVOREN_TEST_PG_USER. Without them the PostgreSQL
// cases are skipped, or fail when CI=true. Its databases are cloned from a
// template that holds the current schema and dropped after each test.
// A fixture that overrides SetUp calls DbTest::SetUp() first and returns when
// IsSkipped() or HasFatalFailure().
#include "frame/context.h"
#include "frame/dbserver.h"
#include "support/recording_prompter.h"

#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <ostream>

namespace hv::test {

enum class Engine { Sqlite, Postgres };

QString engineName(Engine e);
void PrintTo(Engine e, std::ostream *os);

// The test server's settings from the environment; nothing when not given.
std::optional<ServerSettings> postgresFromEnv();

// A name no other test process uses: stem, "_" and a unique token (a valid database name).
QString uniqueName(const QString &stem);

// Per-test data folder, context and prompter, without a database.
class HomeTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    QString home() const { return home_ ? home_->path() : QString(); }

    RecordingPrompter prompts;

private:
    std::unique_ptr<QTemporaryDir> home_;
    std::unique_ptr<ScopedPrompter> installed_;
};

class DbTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override;
    void TearDown() override;

    Engine engine() const { return GetParam(); }
    bool isPg() const { return GetParam() == Engine::Postgres; }
    QString home() const { return home_ ? home_->path() : QString(); }

    // MainConn on the test's database.
    QSqlDatabase db() const;
    QString dbName() const { return dbName_; }
    // The server settings of the test's engine (also in ctx().server).
    const ServerSettings &server() const { return server_; }
    std::unique_ptr<DbServer> dbServer() const { return makeDbServer(server_); }

    // A database name for this test (unique across processes); on PostgreSQL it is
    // dropped when the test ends, whoever created it.
    QString newDatabaseName(const QString &stem);
    // Drops the named PostgreSQL database when the test ends (nothing on SQLite).
    void dropAtEnd(const QString &name);
    // A further database with the full schema (cloned on PostgreSQL); dropped at the end.
    QString createScratchYearDatabase(const QString &stem);

    // Every later statement of the kind ("INSERT", "UPDATE", "DELETE") on the table
    // fails, as a full disk or a lost connection would.
    void injectFailure(const QString &table, const QString &statement);

    RecordingPrompter prompts;

private:
    std::unique_ptr<QTemporaryDir> home_;
    std::unique_ptr<ScopedPrompter> installed_;
    ServerSettings server_;
    QString dbName_;
    QStringList toDrop_;
};

} // namespace hv::test

// Runs the suite once on SQLite and once on PostgreSQL.
#define HV_DB_TEST_SUITE(Suite)                                                                                  \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite,                                                                     \
                             ::testing::Values(::hv::test::Engine::Sqlite, ::hv::test::Engine::Postgres),       \
                             [](const ::testing::TestParamInfo<::hv::test::Engine> &info) {                     \
                                 return ::hv::test::engineName(info.param).toStdString();                        \
                             })
