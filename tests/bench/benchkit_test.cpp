// The benchmark kit's raw side: what it reads and writes through the engines' C
// clients must be the values themselves, or its ratios flatter the program.
#include "benchkit.h"

#include "frame/sql.h"
#include "support/dbtest.h"

namespace {

using hv::test::DbTest;

class BenchKitTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        engine_.label = isPg() ? QStringLiteral("postgres/test") : QStringLiteral("sqlite/test");
        engine_.server = server();
        engine_.dbName = dbName();
        hv::exec(db(), QStringLiteral("CREATE TABLE KitValues (SN INTEGER, Whole BIGINT, Amount DOUBLE PRECISION, "
                                      "Code VARCHAR(40))"));
    }

    hv::bench::Engine engine_;
};

// SQLite keeps whole numbers, reals and texts apart: the reader must take each with
// its own accessor, never a number as text (that costs a conversion the program's
// typed reads do not pay). PostgreSQL hands every value out as text.
TEST_P(BenchKitTest, TheRawReaderReadsNumbersAsNumbers)
{
    hv::exec(db(), QStringLiteral("INSERT INTO KitValues (SN, Whole, Amount, Code) VALUES (1, ?, ?, ?)"),
             QVariantList{qlonglong(1234567890123), 12345.75, QStringLiteral("0042")});
    hv::exec(db(), QStringLiteral("INSERT INTO KitValues (SN, Whole, Amount, Code) VALUES (2, ?, ?, NULL)"),
             QVariantList{qlonglong(-7), 0.5});
    hv::bench::RawReader raw(engine_);
    const QByteArray sql = "SELECT SN, Whole, Amount, Code FROM KitValues ORDER BY SN";
    EXPECT_EQ(raw.read(sql), 2);

    const QVariantList last = raw.lastRow(sql);
    ASSERT_EQ(last.size(), 4);
    EXPECT_TRUE(last.at(3).isNull());
    const QVariantList first = raw.lastRow("SELECT SN, Whole, Amount, Code FROM KitValues WHERE SN = 1");
    ASSERT_EQ(first.size(), 4);
    if (isPg()) {
        EXPECT_EQ(first.at(1), QVariant(QStringLiteral("1234567890123")));
        EXPECT_EQ(first.at(3), QVariant(QStringLiteral("0042")));
        return;
    }
    const struct {
        int column;
        QMetaType::Type type;
        QVariant value;
    } cases[] = {
        {0, QMetaType::LongLong, QVariant(qlonglong(1))},
        {1, QMetaType::LongLong, QVariant(qlonglong(1234567890123))},
        {2, QMetaType::Double, QVariant(12345.75)},
        // A text of digits stays a text.
        {3, QMetaType::QString, QVariant(QStringLiteral("0042"))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(first.at(c.column).typeId(), c.type);
        EXPECT_EQ(first.at(c.column), c.value);
    }
    EXPECT_EQ(last.at(1).typeId(), QMetaType::LongLong);
    EXPECT_EQ(last.at(1).toLongLong(), -7);
    EXPECT_EQ(last.at(2).typeId(), QMetaType::Double);

    // A bare view's rows: every row, each value as above.
    const QList<QVariantList> all = raw.allRows(sql);
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all.at(0), first);
    EXPECT_EQ(all.at(1), last);
}

// The raw side reads the year with the program's page cache and memory map:
// otherwise a ratio compares the settings, not the work.
TEST_P(BenchKitTest, TheRawReaderReadsWithTheProgramsCache)
{
    if (isPg())
        GTEST_SKIP() << "the page cache and the memory map are SQLite's";
    hv::bench::RawReader raw(engine_);
    for (const QByteArray pragma : {QByteArray("PRAGMA cache_size"), QByteArray("PRAGMA mmap_size")}) {
        SCOPED_TRACE(pragma.toStdString());
        EXPECT_EQ(raw.lastRow(pragma).value(0).toLongLong(), hv::scalar(db(), QString::fromLatin1(pragma)).toLongLong());
    }
    EXPECT_LT(raw.lastRow("PRAGMA cache_size").value(0).toLongLong(), -2000); // not SQLite's default
}

// Rows converted once before the timed runs go in as they were given, texts with
// a tab, a backslash or a line end included (COPY's text format escapes them).
TEST_P(BenchKitTest, ConvertedRowsGoInAsGiven)
{
    const QString awkward = QStringLiteral("a\tb\\c\nd");
    const hv::bench::RawRows rows(QStringLiteral("KitValues"),
                                  {QStringLiteral("SN"), QStringLiteral("Whole"), QStringLiteral("Amount"),
                                   QStringLiteral("Code")},
                                  {{1, qlonglong(9000000000), 0.1, awkward}, {2, QVariant(), 2.0, QVariant()}});
    hv::bench::RawReader raw(engine_);
    raw.run(isPg() ? "BEGIN" : "BEGIN IMMEDIATE");
    raw.insert(rows);
    raw.run("COMMIT");

    const auto one = hv::firstRow(db(), QStringLiteral("SELECT Whole, Amount, Code FROM KitValues WHERE SN = 1"));
    ASSERT_TRUE(one);
    EXPECT_EQ(one->value(0).toLongLong(), 9000000000LL);
    EXPECT_DOUBLE_EQ(one->value(1).toDouble(), 0.1);
    EXPECT_EQ(one->value(2).toString(), awkward);
    const auto two = hv::firstRow(db(), QStringLiteral("SELECT Whole, Amount, Code FROM KitValues WHERE SN = 2"));
    ASSERT_TRUE(two);
    EXPECT_TRUE(two->value(0).isNull());
    EXPECT_TRUE(two->value(2).isNull());
}

HV_DB_TEST_SUITE(BenchKitTest);

// A window line is judged by what the window's fill and one paint add to its
// logic, against a bare model and view of the raw side's rows (at most twice),
// and by its logic against the raw read (the line's own target): a miss of
// either is OVER. A raw side without a bare view keeps the window / raw ratio.
TEST(WindowLineTest, AWindowIsOverWhenItsFillOrItsLogicMisses)
{
    const struct {
        double window, logic, bare; // ms; bare 0: no bare view was timed
        bool over;
        const char *says;
    } cases[] = {
        {30, 10, 12, false, "1.67x"},       // fill 20 ms against 12 ms
        {40, 10, 12, true, "2.50x"},        // fill 30 ms against 12 ms
        {40, 30, 12, true, "over its 3x"},  // fill 10 ms, but logic 30 ms against a raw 8 ms
        {40, 10, 0, true, "5.00x"},         // 40 ms against a raw 8 ms
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.says);
        hv::bench::RatioReporter r;
        const auto put = [&](const std::string &name, double ms) {
            r.times[name] = ms;
            r.seconds[name] = ms / 1e3;
            r.cpuSeconds[name] = ms / 1e3;
        };
        put("ListWindow/sqlite/1000", c.window);
        put("List/sqlite/1000", c.logic);
        put("ListRaw/sqlite/1000", 8);
        if (c.bare > 0)
            r.counters["ListRaw/sqlite/1000"]["bare view s"] = c.bare / 1e3;
        testing::internal::CaptureStdout();
        r.printWindowPairs(3.0);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out.find("OVER") != std::string::npos, c.over) << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
        EXPECT_NE(out.find("(target at most"), std::string::npos) << out;
    }
}

} // namespace
