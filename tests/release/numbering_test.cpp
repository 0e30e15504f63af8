// Release numbers and serials of a new release.
#include "release/numbering.h"

#include "calendar/error.h"
#include "frame/sql.h"
#include "support/dbtest.h"

#include <gtest/gtest.h>

namespace {

using namespace hv::release;

// Offices 1, 2, 3 ... with the given local levels.
QList<GridOffice> grid(const QList<int> &rids)
{
    // Ids come from the position, so no office repeats here, whatever the levels are.
    QList<GridOffice> rows;
    for (int i = 0; i < rids.size(); ++i)
        rows.append({i + 1, rids.at(i)});
    return rows;
}

TEST(ReleaseNumbering, RunsOfOneLocalLevelShareANumber)
{
    struct Case {
        const char *what;
        QList<int> rids;
        int nextSerial;
        int nextTranId;
        QList<int> tranIds;  // per row
        QString list;
    };
    // In "3 5 3 from 41" the level changes at each row, so three numbers are used: 41, 42 and 43.
    // The second run of level 3 does not go back to 41.
    const Case cases[] = {
        {"empty table", {4, 4}, 1, 1, {1, 1}, "4-1"},
        {"A A B B", {1, 1, 2, 2}, 1, 1, {1, 1, 2, 2}, "1-1,2-2"},
        {"A B A", {1, 2, 1}, 1, 1, {1, 2, 3}, "1-1,2-2,1-3"},
        {"3 5 3 from 41", {3, 5, 3}, 10, 41, {41, 42, 43}, "3-41,5-42,3-43"},
        {"no rows", {}, 7, 9, {}, ""},
        {"local level 0 is a level too", {0, 0, 2}, 1, 5, {5, 5, 6}, "0-5,2-6"},
    };
    for (const Case &c : cases) {
        const ReleaseNumbering n = numberRelease(grid(c.rids), c.nextSerial, c.nextTranId);
        // The size is asserted because the loop below indexes the result by the rows of the input.
        ASSERT_EQ(n.rows.size(), c.rids.size()) << c.what;
        for (int i = 0; i < c.rids.size(); ++i) {
            EXPECT_EQ(n.rows.at(i).sid, i + 1) << c.what;
            EXPECT_EQ(n.rows.at(i).rid, c.rids.at(i)) << c.what;
            // Serials rise by one with every row, even inside a run that shares one release
            // number.
            EXPECT_EQ(n.rows.at(i).sn, c.nextSerial + i) << c.what;
            EXPECT_EQ(n.rows.at(i).tranId, c.tranIds.at(i)) << c.what;
            EXPECT_EQ(n.tranIdOfOffice.value(i + 1), c.tranIds.at(i)) << c.what;
        }
        EXPECT_EQ(n.ridTranIdList(), c.list) << c.what;
    }
}

TEST(ReleaseNumbering, TheTwoRunsOfOneLevelKeepTheirOwnNumbers)
{
    // The salary sheet's save reads the office map: the level alone would be ambiguous.
    const ReleaseNumbering n = numberRelease({{11, 3}, {12, 5}, {13, 3}}, 1, 41);
    EXPECT_EQ(n.tranIdOfOffice.value(11), 41);
    EXPECT_EQ(n.tranIdOfOffice.value(13), 43);
    EXPECT_EQ(n.tranIds(), (QList<int>{41, 42, 43}));
}

TEST(ReleaseNumbering, AnOfficeListedTwiceIsRefused)
{
    // The office map holds one number per office, and office 1 would need both the first and the
    // last.
    EXPECT_THROW(numberRelease({{1, 3}, {2, 3}, {1, 3}}, 1, 1), hv::AppError);
}

// These numbers continue from what Master holds, so the tests need a real database.
class ReleaseNumberingDb : public hv::test::DbTest {};

TEST_P(ReleaseNumberingDb, NextNumbersComeFromMasterInsideTheTransaction)
{
    const QList<GridOffice> rows{{1, 3}, {2, 5}};
    // Outside a transaction no key is taken.
    EXPECT_THROW(numberNewRelease(db(), rows), hv::AppError);

    // Numbering stores no rows, so Master is still empty and both counters start at 1.
    ReleaseNumbering first = hv::inTransaction(db(), [&] { return numberNewRelease(db(), rows); });
    EXPECT_EQ(first.rows.at(0).sn, 1);
    EXPECT_EQ(first.ridTranIdList(), QStringLiteral("3-1,5-2"));

    // The serial and the release number differ on purpose: the next ones must be 21 and 8, each
    // following its own column.
    hv::exec(db(), "INSERT INTO Master (SN, TranID, SID) VALUES (?, ?, ?)", 20, 7, 1);
    ReleaseNumbering next = hv::inTransaction(db(), [&] { return numberNewRelease(db(), rows); });
    EXPECT_EQ(next.rows.at(0).sn, 21);
    EXPECT_EQ(next.rows.at(1).sn, 22);
    EXPECT_EQ(next.ridTranIdList(), QStringLiteral("3-8,5-9"));
}

HV_DB_TEST_SUITE(ReleaseNumberingDb);

} // namespace
