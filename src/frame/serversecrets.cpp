/*
 * Keeps server passwords in one text file in the data folder, one entry per line with five fields
 * split by colons. Reading takes the first line that fits the server and login; storing rewrites
 * the whole file with that entry replaced or appended. Both build their key through keyOf, so an
 * address is normalised the same way each time. For an embedded engine nothing is read or written.
 */
#include "frame/serversecrets.h"

#include "calendar/error.h"
#include "frame/dbserver.h"
#include "frame/paths.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace hv {

namespace {

struct Entry {
    QString host, port, database, user, password;
};

QString escaped(QString text)
{
    // Backslashes must be doubled first; otherwise the one put before a colon would be doubled
    // too, and parseLine would take that colon as a separator.
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(QLatin1Char(':'), QStringLiteral("\\:"));
    return text;
}

// Splits one line into its five fields; false for comments and malformed lines.
bool parseLine(const QString &line, Entry &e)
{
    if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
        return false;
    QStringList fields;
    QString current;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        // The character after a backslash is taken literally; a lone backslash ending the line is
        // kept as itself.
        if (c == u'\\' && i + 1 < line.size()) {
            // After four separators further colons belong to the password: h:1:*:u:a:b gives the
            // password a:b.
            current += line.at(++i);
        } else if (c == u':' && fields.size() < 4) {
            fields << current;
            current.clear();
        } else {
            current += c;
        }
    }
    fields << current;
    if (fields.size() != 5)
        return false;
    e = {fields[0], fields[1], fields[2], fields[3], fields[4]};
    return true;
}

QString formatLine(const Entry &e)
{
    return QStringList{escaped(e.host), escaped(e.port), escaped(e.database), escaped(e.user), escaped(e.password)}
        .join(QLatin1Char(':'));
}

Entry keyOf(const QString &serverName, const QString &login)
{
    // Host db1 with port 0 and login ann becomes db1:5432:*:ann, so an omitted default port and a
    // written one share an entry.
    const ServerAddress a = parseServerName(serverName);
    Entry e;
    e.host = a.host.isEmpty() ? QStringLiteral("localhost") : a.host;
    // The port libpq uses when none is given, written out so no entry stands for every port.
    e.port = QString::number(a.port > 0 ? a.port : 5432);
    e.database = QStringLiteral("*");
    e.user = login;
    return e;
}

// The wildcard counts on the stored side only.
bool fieldMatches(const QString &stored, const QString &wanted)
{
    return stored == QLatin1String("*") || stored == wanted;
}

QStringList readLines()
{
    QFile f(serverPasswordFile());
    if (!f.exists() || !f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

QString serverPasswordFile()
{
    return QDir(dataFolder()).filePath(QStringLiteral("server.pgpass"));
}

bool serverTakesPassword(const QString &serverName)
{
    ServerSettings s;
    s.sqlServerName = serverName;
    return !makeDbServer(s)->isEmbedded();
}

QString storedServerPassword(const QString &serverName, const QString &login)
{
    if (!serverTakesPassword(serverName))
        return {};
    const Entry key = keyOf(serverName, login);
    // The first fitting line wins, so the order of lines in the file matters.
    for (const QString &line : readLines()) {
        Entry e;
        if (parseLine(line, e) && fieldMatches(e.host, key.host) && fieldMatches(e.port, key.port)
            && fieldMatches(e.user, key.user))
            return e.password;
    }
    return {};
}

void storeServerPassword(const QString &serverName, const QString &login, const QString &password)
{
    if (!serverTakesPassword(serverName))
        return;
    Entry key = keyOf(serverName, login);
    key.password = password;

    QStringList out;
    bool replaced = false;
    for (const QString &line : readLines()) {
        Entry e;
        // Compared exactly, not through fieldMatches, so a line with a wildcard host is not
        // overwritten by one server's password.
        if (parseLine(line, e) && e.host == key.host && e.port == key.port && e.database == key.database
            && e.user == key.user) {
            // The new entry takes the place of the first match; later duplicates are dropped.
            if (!replaced)
                out << formatLine(key);
            replaced = true;
            continue;
        }
        // Comments, malformed lines and other entries pass through as they were read.
        out << line;
    }
    if (!replaced)
        out << formatLine(key);

    // QSaveFile writes to a temporary file and replaces the real one at commit, so a failed write
    // leaves the old passwords intact.
    QSaveFile f(serverPasswordFile());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        throw AppError(ErrFile, QStringLiteral("Cannot write %1: %2").arg(f.fileName(), f.errorString()));
    // Before a single byte is written, so the text is never readable by others.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write((out.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    if (!f.commit())
        throw AppError(ErrFile, QStringLiteral("Cannot write %1: %2").arg(f.fileName(), f.errorString()));
    QFile::setPermissions(serverPasswordFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QString serverPasswordFor(const QString &serverName, const QString &login, const QString &typed)
{
    if (!serverTakesPassword(serverName))
        return {};
    // An empty typed password means the stored one is used.
    return typed.isEmpty() ? storedServerPassword(serverName, login) : typed;
}

} // namespace hv
