/*
 * Drives the start-up windows' tests without a user: prompts go to a scripted prompter, controls
 * are found by object name, and stored data is turned into comparable text. Each fixture sets up
 * its base first and then installs the prompter; teardown runs in the reverse order, after pending
 * deletions. A test can take storedState before and after an action and compare the two, with
 * describe giving the readable form. The control drivers report a missing control as a test
 * failure and return, so the test goes on.
 */
#include "uitest.h"

#include "frame/connections.h"
#include "frame/dbserver.h"
#include "frame/paths.h"
#include "frame/sql.h"
#include "frame/serversecrets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QSqlRecord>

namespace hv::test {

std::string str(const QString &s)
{
    return s.toStdString();
}

void UiDbTest::SetUp()
{
    DbTest::SetUp();
    // When the base skips or fails, boxes_ stays empty, so boxes() must not be used then;
    // resetting the empty optional in TearDown is harmless.
    if (IsSkipped() || HasFatalFailure())
        return;
    boxes_.emplace();
}

void UiDbTest::TearDown()
{
    // Widgets waiting in deleteLater are destroyed while the prompter and the database still
    // exist.
    flushDeletes();
    boxes_.reset();
    DbTest::TearDown();
}

QString UiDbTest::prefix()
{
    // Kept after the first call, so all databases of one test share the same prefix.
    if (prefix_.isEmpty())
        prefix_ = isPg() ? uniqueName(QStringLiteral("zu")) : QStringLiteral("ZUB");
    return prefix_;
}

QString UiDbTest::yearDatabase(const QString &digits)
{
    const QString name = prefix() + digits;
    dropAtEnd(name);
    return name;
}

void UiHomeTest::SetUp()
{
    HomeTest::SetUp();
    boxes_.emplace();
}

void UiHomeTest::TearDown()
{
    flushDeletes();
    boxes_.reset();
    HomeTest::TearDown();
}

namespace {

QStringList dump(const QSqlDatabase &db, const QString &sql)
{
    QStringList out;
    for (const QSqlRecord &r : rows(db, sql)) {
        QStringList fields;
        // Null gets its own spelling, so a change between Null and an empty string shows up in a
        // comparison.
        for (int i = 0; i < r.count(); ++i)
            fields << (r.value(i).isNull() ? QStringLiteral("<null>") : r.value(i).toString());
        out << fields.join(QLatin1Char('|'));
    }
    return out;
}

} // namespace

StoredState storedState(const ServerSettings &server, const QStringList &databaseNames)
{
    StoredState s;
    const QString config = QDir(dataFolder()).filePath(ConfigFileName);
    if (QFile::exists(config)) {
        const QString conn = QStringLiteral("hv_test_snapshot_config");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conn);
            db.setDatabaseName(config);
            db.open();
            s.settings = dump(db, QStringLiteral("SELECT * FROM Settings ORDER BY CID"));
            db.close();
        }
        // Qt wants no QSqlDatabase handle left when a connection is removed, hence the inner block
        // that ends db first.
        QSqlDatabase::removeDatabase(conn);
    }
    QFile f(serverPasswordFile());
    if (f.open(QIODevice::ReadOnly))
        s.passwordFile = QString::fromUtf8(f.readAll());

    auto dbServer = makeDbServer(server);
    for (const QString &name : databaseNames) {
        if (!dbServer->databaseExists(name)) {
            // A missing database still leaves an entry, so its later creation changes the
            // snapshot.
            s.databases << name + QStringLiteral(": <none>");
            continue;
        }
        const QString conn = QStringLiteral("hv_test_snapshot_year");
        {
            QSqlDatabase db = dbServer->open(conn, name);
            s.databases << name + QStringLiteral(": ")
                               + dump(db, QStringLiteral("SELECT * FROM Company ORDER BY CID")).join(QLatin1Char(';'))
                               + QStringLiteral(" | ")
                               + dump(db, QStringLiteral("SELECT UID, UName, Pwd FROM UserProfile ORDER BY UID"))
                                     .join(QLatin1Char(';'));
            db.close();
        }
        QSqlDatabase::removeDatabase(conn);
    }
    return s;
}

std::string describe(const StoredState &s)
{
    // The three texts go in through one arg call, so a "%1" inside stored data is not replaced in
    // turn.
    return str(QStringLiteral("settings=[%1] passwordFile=[%2] databases=[%3]")
                   .arg(s.settings.join(QStringLiteral("; ")), s.passwordFile, s.databases.join(QStringLiteral("; "))));
}

void setText(QWidget *w, const char *name, const QString &text)
{
    if (auto *e = child<QLineEdit>(w, name)) {
        e->setText(text);
        return;
    }
    if (auto *c = child<QComboBox>(w, name)) {
        // On a combo box that is not editable this selects a matching entry and changes nothing
        // when there is none.
        c->setCurrentText(text);
        return;
    }
    ADD_FAILURE() << "no text box " << name;
}

QString text(QWidget *w, const char *name)
{
    if (auto *e = child<QLineEdit>(w, name))
        return e->text();
    if (auto *c = child<QComboBox>(w, name))
        return c->currentText();
    if (auto *b = child<QAbstractButton>(w, name))
        return b->text();
    ADD_FAILURE() << "no control " << name;
    return {};
}

void click(QWidget *w, const char *name)
{
    auto *b = child<QAbstractButton>(w, name);
    if (!b) {
        ADD_FAILURE() << "no button " << name;
        return;
    }
    // Qt ignores click() on a disabled button, so the test sees what a user would.
    b->click();
}

void leave(QWidget *w, const char *name)
{
    QWidget *box = w->findChild<QWidget *>(QString::fromLatin1(name));
    if (!box) {
        ADD_FAILURE() << "no box " << name;
        return;
    }
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    // Sent straight to the box, so the window needs neither to be shown nor to hold the real
    // focus.
    QCoreApplication::sendEvent(box, &out);
}

void flushDeletes()
{
    // A deletion or a handled event may post further deletions, hence several rounds;
    // processEvents alone does not deliver DeferredDelete outside a running event loop.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

int rowCount(const QSqlDatabase &db, const QString &table)
{
    return intOr(scalar(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)));
}

} // namespace hv::test
