// The benchmark kit's raw side: what it reads and writes through the engines' C
// clients must be the values themselves, or its ratios flatter the program.
#include "benchkit.h"

#include "frame/sql.h"
#include "support/dbtest.h"

#include <QComboBox>
#include <QListWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>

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

    // Every row, each value as above.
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

// A window line is the clerk's whole wait: the window's runs (Show again) against
// the raw read (here a line held to it alone), at the line's own target; and what
// the window's fill and one paint take against the bare view of the same cells
// timed between the window's runs (at most twice), the fill measured inside the
// runs where it is kept, else what the runs take beyond the logic's. A miss of
// either is OVER.
TEST(WindowLineTest, AWindowIsOverWhenItsWaitOrItsFillMisses)
{
    const struct {
        double window, logic; // ms, against a raw read of 8 ms
        double bare;          // ms; 0: no bare view was timed
        double fill;          // ms measured inside the runs; 0: none
        bool over;
        const char *says;
    } cases[] = {
        {20, 10, 6, 0, false, "2.50x"},             // whole wait 20 / 8; fill 10 ms against 6 ms
        {20, 4, 6, 0, true, "2.67x a bare view"},   // fill 16 ms against 6 ms
        {30, 25, 6, 0, true, "3.75x"},              // the wait misses; the fill (5 ms) does not
        {20, 10, 0, 0, false, "no bare view"},      // the wait alone
        {20, 19, 6, 13, true, "2.17x a bare view"}, // the fill measured, not the difference
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.says);
        hv::bench::RatioReporter r;
        r.wholeWaitOnRawRead = {"ListWindow"};
        const auto put = [&](const std::string &name, double ms) {
            r.times[name] = ms;
            r.seconds[name] = ms / 1e3;
            r.cpuSeconds[name] = ms / 1e3;
        };
        put("ListWindow/sqlite/1000", c.window);
        put("List/sqlite/1000", c.logic);
        put("ListRaw/sqlite/1000", 8);
        if (c.bare > 0)
            r.counters["ListWindow/sqlite/1000"]["bare view s"] = c.bare / 1e3;
        if (c.fill > 0)
            r.counters["ListWindow/sqlite/1000"]["fill s"] = c.fill / 1e3;
        testing::internal::CaptureStdout();
        r.printWindowPairs(3.0);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out.find("OVER") != std::string::npos, c.over) << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
        EXPECT_NE(out.find("(target at most 3x)"), std::string::npos) << out;
        EXPECT_NE(out.find("Show again"), std::string::npos) << out;
    }
}

// The window's paint draws its frame, boxes and buttons as well as the cells:
// the fill's yardstick is the bare view and one paint of the empty window, a
// cost that does not grow with the rows, so a slow fill still misses.
TEST(WindowLineTest, TheFillIsHeldToTheBareViewAndTheEmptyWindow)
{
    const struct {
        double fill, frame; // ms, against a bare view of 4 ms
        bool over;
        const char *says;
    } cases[] = {
        {10, 2, false, "1.67x a bare view of the same cells and the empty window (within its 2x), 10.0 ms of "
                       "processor against 4.0 ms + 2.0 ms"},
        {10, 0, true, "2.50x a bare view of the same cells and the empty window (over its 2x)"},
        {40, 2, true, "6.67x a bare view"}, // a slow fill
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.says);
        hv::bench::RatioReporter r;
        r.wholeWaitOnRawRead = {"ListWindow"};
        for (const auto &[name, ms] : {std::pair{"ListWindow/sqlite/1000", 20.0}, {"ListRaw/sqlite/1000", 10.0}}) {
            r.times[name] = ms;
            r.seconds[name] = ms / 1e3;
            r.cpuSeconds[name] = ms / 1e3;
        }
        r.counters["ListWindow/sqlite/1000"]["bare view s"] = 4 / 1e3;
        r.counters["ListWindow/sqlite/1000"]["fill s"] = c.fill / 1e3;
        if (c.frame > 0)
            r.counters["ListWindow/sqlite/1000"]["repaint s"] = c.frame / 1e3;
        testing::internal::CaptureStdout();
        r.printWindowPairs(3.0);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
        EXPECT_EQ(out.find("OVER") != std::string::npos, c.over) << out;
    }
}

// A line named in the targets keeps its own target, the logic's as the window's;
// the others keep the common one.
TEST(WindowLineTest, ANamedLineHasItsOwnTarget)
{
    hv::bench::RatioReporter r;
    for (const auto &[name, ms] : {std::pair{"ListWindow/sqlite/1000", 20.0}, {"List/sqlite/1000", 16.0},
                                   {"ListRaw/sqlite/1000", 8.0}, {"Other/sqlite/1000", 16.0},
                                   {"OtherRaw/sqlite/1000", 8.0}}) {
        r.times[name] = ms;
        r.seconds[name] = ms / 1e3;
        r.cpuSeconds[name] = ms / 1e3;
    }
    testing::internal::CaptureStdout();
    r.printRawPairs(3.0, {{"List", 1.5}});
    r.printWindowPairs(3.0, {{"List", 1.5}});
    const QStringList lines = QString::fromStdString(testing::internal::GetCapturedStdout()).split(u'\n');
    const auto lineOf = [&](const QString &start) {
        for (const QString &l : lines)
            if (l.startsWith(start))
                return l;
        return QString();
    };
    EXPECT_TRUE(lineOf(QStringLiteral("RATIO List, ")).contains(QStringLiteral("2.00x (target at most 1.5x)  OVER")));
    EXPECT_TRUE(lineOf(QStringLiteral("RATIO List window")).contains(QStringLiteral("2.50x (target at most 1.5x)")));
    EXPECT_TRUE(lineOf(QStringLiteral("RATIO List window")).endsWith(QStringLiteral("OVER")));
    EXPECT_TRUE(lineOf(QStringLiteral("RATIO Other, ")).contains(QStringLiteral("2.00x (target at most 3x)")));
    EXPECT_FALSE(lineOf(QStringLiteral("RATIO Other, ")).contains(QStringLiteral("OVER")));
}

// A window that shows a few rows waits mostly for one paint, which no raw read
// pays: its whole wait is put against the raw read and the bare view's showing of
// the same cells, and its name says so. The largest waits a clerk meets stay
// against the raw read alone, as does a window with no item view (no bare view).
// The line's target and its fill against the bare view stay as they were.
TEST(WindowLineTest, TheWholeWaitIsPutAgainstTheRawReadAndTheBareViewUnlessNamed)
{
    const struct {
        const char *window; // the measured name before the label
        bool heldToRawRead;
        double bare; // ms; 0: no bare view was timed
        const char *ratio;
        bool over;
        const char *raw; // the raw side as the name says
    } cases[] = {
        // 20 ms against 8 ms + 6 ms
        {"ListWindow", false, 6, "1.43x (target at most 1.5x)", false, "whole wait / raw read and bare view;"},
        // the same line held to the raw read: 20 ms against 8 ms
        {"ListWindow", true, 6, "2.50x (target at most 1.5x)", true, "whole wait / raw read;"},
        {"ListWindow", false, 0, "2.50x (target at most 1.5x)", true, "whole wait / raw read;"},
        // 20 ms against 8 ms + 4 ms misses 1.5x
        {"ListWindow", false, 4, "1.67x (target at most 1.5x)", true, "whole wait / raw read and bare view;"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.ratio) + (c.heldToRawRead ? " held to the raw read" : ""));
        hv::bench::RatioReporter r;
        if (c.heldToRawRead)
            r.wholeWaitOnRawRead = {c.window};
        // The fill (the window's runs beyond its logic: 4 ms) is within 2x of the bare view.
        const auto put = [&](const std::string &name, double ms) {
            r.times[name] = ms;
            r.seconds[name] = ms / 1e3;
            r.cpuSeconds[name] = ms / 1e3;
        };
        put(std::string(c.window) + "/sqlite/5000", 20);
        put("List/sqlite/5000", 16);
        put("ListRaw/sqlite/5000", 8);
        if (c.bare > 0)
            r.counters[std::string(c.window) + "/sqlite/5000"]["bare view s"] = c.bare / 1e3;
        testing::internal::CaptureStdout();
        r.printWindowPairs(3.0, {{"List", 1.5}});
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find("RATIO List window, Show again (" + std::string(c.raw)), std::string::npos) << out;
        EXPECT_NE(out.find(c.ratio), std::string::npos) << out;
        EXPECT_EQ(out.find("OVER") != std::string::npos, c.over) << out;
        EXPECT_EQ(out.find("within its 2x") != std::string::npos, c.bare > 0) << out;
    }
}

// The lines held to the raw read alone are the largest waits, by program; a
// window of any other program, or another window of theirs, is not one of them.
TEST(WindowLineTest, TheLargestWaitsAreHeldToTheRawReadAlone)
{
    const struct {
        const char *program, *window;
        bool held;
    } cases[] = {
        {"bench_salary_sheet", "ShowWindow", true},
        {"bench_staff_lists", "DetailsWindow", true},
        {"bench_staff_lists", "PayLayoutWindow", true},
        {"bench_selected_reports", "StaffDetailWindow", true},
        {"bench_staff_lists", "TalabWindow", false},
        {"bench_release_entry", "ShowWindow", false}, // the release entry's own Show
        {"bench_office_list", "ListWindow", false},
        {"bench_letters", "BankListWindow", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.window);
        EXPECT_EQ(hv::bench::waitsOnRawReadAlone(QString::fromLatin1(c.program)).count(c.window) == 1, c.held);
    }
}

// The bare view copies the item views the window shows, each with its cells:
// not the largest model of any view the window holds (a box's drop-down list of
// every office is larger than most results and is never painted), and not the
// result alone where the window also paints a list of choices beside it. A view
// the Show leaves alone is painted again, not refilled; a window whose Show
// refills nothing has no bare view.
TEST(BareViewTest, TheBareViewCopiesTheViewsTheWindowShows)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *box = new QComboBox(&window);
    for (int i = 0; i < 500; ++i)
        box->addItem(QStringLiteral("Office %1").arg(i));
    auto *choices = new QListWidget(&window);
    choices->addItems({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
    QStandardItemModel result;
    auto *list = new QTreeView(&window);
    list->setModel(&result);
    // A second view of the same result (a grid's fixed columns): its cells are the list's.
    auto *fixed = new QTableView(&window);
    fixed->setModel(&result);
    layout->addWidget(box);
    layout->addWidget(choices);
    layout->addWidget(list);
    layout->addWidget(fixed);
    window.resize(800, 600);
    window.show();
    const auto fill = [&] {
        result.clear();
        for (int r = 0; r < 10; ++r)
            result.appendRow({new QStandardItem(QStringLiteral("a%1").arg(r)), new QStandardItem(QStringLiteral("b")),
                              new QStandardItem(QStringLiteral("c")), new QStandardItem(QStringLiteral("d"))});
    };
    const std::vector<hv::bench::BareViewPart> parts = hv::bench::bareViewOf(window, fill);
    std::string seen;
    for (const auto &p : parts)
        seen += std::to_string(p.cells) + (p.refilled ? " refilled; " : "; ");
    ASSERT_EQ(parts.size(), 3u) << seen;
    EXPECT_EQ(parts[0].cells, 3);
    EXPECT_FALSE(parts[0].refilled);
    EXPECT_EQ(parts[1].cells, 40);
    EXPECT_TRUE(parts[1].refilled);
    EXPECT_EQ(parts[2].cells, 0); // the list's cells, replaced once
    EXPECT_TRUE(parts[2].refilled);

    EXPECT_TRUE(hv::bench::bareViewOf(window, [] {}).empty());
}

// A wait with a limit of its own (closing a window) is shown as its time over the
// limit, with the target 1x, so the table judges it as it judges a ratio.
TEST(WithinLineTest, AWaitIsOverWhenItTakesLongerThanItsLimit)
{
    std::vector<std::unique_ptr<hv::bench::Engine>> engines;
    engines.push_back(std::make_unique<hv::bench::Engine>());
    engines.back()->label = QStringLiteral("sqlite/5000");
    const struct {
        double ms;
        const char *says;
        bool over;
    } cases[] = {
        {24, "closing, sqlite/5000: 0.80x (target at most 1x), 24.0 ms of at most 30 ms", false},
        {45, "closing, sqlite/5000: 1.50x (target at most 1x), 45.0 ms of at most 30 ms  OVER", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.says);
        hv::bench::RatioReporter r;
        r.times["Close/sqlite/5000"] = c.ms;
        r.seconds["Close/sqlite/5000"] = c.ms / 1e3;
        testing::internal::CaptureStdout();
        r.printWithin(engines, "Close", "closing", 0.030);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out, std::string("RATIO ") + c.says + "\n");
    }
}

} // namespace
