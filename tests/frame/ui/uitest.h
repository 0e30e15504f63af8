#pragma once
// Helpers for the start-up windows' tests: a database fixture whose messages go
// to the kit's scripted prompt service, a snapshot of everything the start-up
// road stores, and small drivers for the windows' controls.
#include "frame/kit/prompts.h"
#include "support/dbtest.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

namespace hv::test {

// Prints QStrings in failure messages.
std::string str(const QString &s);

// DbTest with the scripted prompter installed over the fixture's own.
class UiDbTest : public DbTest {
protected:
    void SetUp() override;
    void TearDown() override;
    ScriptedPrompter &boxes() { return *boxes_; }

    // A database prefix of this test's own: "ZUB" on SQLite (each test has its own
    // data folder), unique on the shared PostgreSQL server. Databases named
    // prefix + digits that a test makes are dropped at its end.
    QString prefix();
    QString yearDatabase(const QString &digits);

private:
    std::optional<ScriptedPrompter> boxes_;
    QString prefix_;
};

// The same without a database (data folder, context, scripted prompter).
class UiHomeTest : public HomeTest {
protected:
    void SetUp() override;
    void TearDown() override;
    ScriptedPrompter &boxes() { return *boxes_; }

private:
    std::optional<ScriptedPrompter> boxes_;
};

// Everything the road stores outside the working context: the settings file's
// profiles, the server password file, and the Company rows and user accounts of
// the named databases (when they exist).
struct StoredState {
    QStringList settings;
    QString passwordFile;
    QStringList databases;    // name: Company rows | users
    bool operator==(const StoredState &) const = default;
};
StoredState storedState(const ServerSettings &server, const QStringList &databaseNames);
std::string describe(const StoredState &s);

// Controls by object name.
template <class T>
T *child(QWidget *w, const char *name)
{
    return w->findChild<T *>(QString::fromLatin1(name));
}
void setText(QWidget *w, const char *name, const QString &text);
QString text(QWidget *w, const char *name);
void click(QWidget *w, const char *name);
// The box loses the focus (its "leave" event).
void leave(QWidget *w, const char *name);
// Deletes what was handed to deleteLater.
void flushDeletes();

// Number of rows of a table on a connection.
int rowCount(const QSqlDatabase &db, const QString &table);

} // namespace hv::test
