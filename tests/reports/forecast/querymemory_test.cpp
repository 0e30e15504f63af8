// Huge values typed into the query window, on both engines: each run ends in a
// value cut to the bound or in a message, and the program's peak resident
// memory stays under 1 GB. A test program of its own, so that the peak is
// these statements' alone.
#include "reports/forecast/sqlstatementwindow.h"

#include "frame/sql.h"
#include "support/dbtest.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>

namespace {

using namespace hv::forecast;
using Kind = hv::test::RecordingPrompter::Kind;

// The process's peak resident memory (VmHWM) in kB; 0 when unknown.
qint64 peakResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return 0;
}

// A select list of n columns made of one expression.
QString columns(int n, const QString &expression)
{
    QStringList list;
    for (int c = 1; c <= n; ++c)
        list << QStringLiteral("%1 AS a%2").arg(expression).arg(c);
    return QStringLiteral("Select ") + list.join(QStringLiteral(", "));
}

class QueryMemoryTest : public hv::test::DbTest {};

TEST_P(QueryMemoryTest, HugeValuesAreCutOrStoppedAndThePeakStaysUnderAGigabyte)
{
    hv::exec(db(), "INSERT INTO School (SID, Name) VALUES (1, 'Alpha')");
    SqlStatementWindow w;
    w.show();
    struct Case {
        QString text;
        const char *message; // the start of the message on this engine; null: a cut value is shown
    };
    const QString rows450k = QStringLiteral("(WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r "
                                            "WHERE n < 450000) SELECT n FROM r) AS t");
    const QList<Case> cases = {
        // A value of 800 MB.
        {"Select hex(zeroblob(400000000))",
         isPg() ? "function zeroblob" : "The statement was stopped: it makes a value longer than 16 MB."},
        // A value of 400 MB.
        {"Select repeat('x', 400000000)", isPg() ? nullptr : "no such function: repeat"},
        // An aggregate of 900 MB with a short result.
        {"Select length(group_concat(hex(zeroblob(1000)), '')) AS n FROM " + rows450k,
         isPg() ? "function zeroblob" : "The statement was stopped: it makes a value longer than 16 MB."},
        // One row of 320 MB, no value beyond the engine's own bound.
        {columns(40, "hex(zeroblob(4000000))"),
         isPg() ? "function zeroblob" : "The statement was stopped: it needs more than 256 MB of memory."},
        // One row of 80 MB of the server's.
        {columns(20, "repeat('y', 4000000)"), isPg() ? nullptr : "no such function: repeat"},
    };
    for (const Case &c : cases) {
        const std::string text = c.text.left(80).toStdString();
        prompts.clear();
        w.sqlBox()->setPlainText(c.text);
        w.runQuery();
        if (c.message) {
            ASSERT_EQ(prompts.texts(Kind::Error).size(), 1) << text;
            EXPECT_TRUE(prompts.messages().first().text.contains(QString::fromUtf8(c.message)))
                << text << ": " << prompts.messages().first().text.toStdString();
            continue;
        }
        EXPECT_TRUE(prompts.empty()) << text;
        const QueryGrid &grid = w.gridModel()->grid();
        ASSERT_EQ(grid.records, 1) << text;
        for (const QString &cell : grid.rows.first()) {
            EXPECT_EQ(cell.size(), hv::ReadOnlyQuery::ValueLimit) << text;
            EXPECT_TRUE(cell.startsWith(c.text.contains("'x'") ? "xxxx" : "yyyy")) << text;
        }
        EXPECT_EQ(w.countLabel()->text(),
                  QStringLiteral("1 record(s). Values longer than 32767 characters show their beginning only."));
    }
    // The window goes on with an ordinary statement.
    prompts.clear();
    w.sqlBox()->setPlainText("Select Name From School");
    w.runQuery();
    EXPECT_TRUE(prompts.empty());
    EXPECT_EQ(w.gridModel()->grid().rows, QList<QStringList>{{"Alpha"}});
#if !defined(__SANITIZE_ADDRESS__)
    const qint64 peak = peakResidentKb();
    EXPECT_GT(peak, 0);
    EXPECT_LT(peak, 1024 * 1024) << "peak resident memory " << peak << " kB";
#endif
}

HV_DB_TEST_SUITE(QueryMemoryTest);

} // namespace
