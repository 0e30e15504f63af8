// Many rows' values written by key a few hundred rows a statement: the same end
// as one UPDATE per row, on both engines, all or nothing.
#include "frame/sql.h"
#include "frame/sqlparts.h"
#include "schema/table.h"
#include "support/dbtest.h"

namespace {

using hv::AppError;

class UpdateByKeyTest : public hv::test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // "Date" is a reserved word: the helper quotes it as the bulk insert does.
        hv::exec(db(), QStringLiteral("CREATE TABLE KeyedPay (TID INTEGER PRIMARY KEY, Grade DOUBLE PRECISION, "
                                      "%1 VARCHAR(20), Post INTEGER)")
                           .arg(hv::qi(QStringLiteral("Date"))));
        hv::BulkInsert put(db(), QStringLiteral("KeyedPay"),
                           {QStringLiteral("TID"), QStringLiteral("Grade"), QStringLiteral("Date"),
                            QStringLiteral("Post")});
        for (int tid = 1; tid <= Staff; ++tid)
            put.add(tid, 100.0, QStringLiteral("old"), 1);
        put.finish();
    }

    QVariantList row(int tid)
    {
        const auto r = hv::firstRow(db(), QStringLiteral("SELECT Grade, %1, Post FROM KeyedPay WHERE TID = ?")
                                              .arg(hv::qi(QStringLiteral("Date"))),
                                    tid);
        return r ? QVariantList{r->value(0), r->value(1), r->value(2)} : QVariantList{};
    }

    static constexpr int Staff = 1300;
    const QStringList columns{QStringLiteral("Grade"), QStringLiteral("Date"), QStringLiteral("Post")};
};

TEST_P(UpdateByKeyTest, EveryListedRowTakesItsValuesOverSeveralBatches)
{
    QList<QVariantList> rows;
    // Every other staff member of the first 1,201: a whole batch of statements and a part.
    for (int tid = 1; tid <= 1201; tid += 2)
        rows.append({tid, 100.0 + tid * 0.25, QStringLiteral("d%1").arg(tid), tid % 7});
    // A key given twice keeps its last values, as row-by-row updates would.
    rows.append({5, 555.55, QStringLiteral("again"), 9});
    // A typed Null writes Null.
    rows.append({7, 7.25, QVariant(QMetaType::fromType<QString>()), QVariant(QMetaType::fromType<int>())});
    hv::updateByKey(db(), QStringLiteral("KeyedPay"), QStringLiteral("TID"), columns, rows);

    EXPECT_EQ(row(1), (QVariantList{100.25, QStringLiteral("d1"), 1}));
    EXPECT_EQ(row(1201), (QVariantList{400.25, QStringLiteral("d1201"), 1201 % 7}));
    EXPECT_EQ(row(5), (QVariantList{555.55, QStringLiteral("again"), 9}));
    const QVariantList seven = row(7);
    EXPECT_DOUBLE_EQ(seven.at(0).toDouble(), 7.25);
    EXPECT_TRUE(seven.at(1).isNull());
    EXPECT_TRUE(seven.at(2).isNull());
    // Rows not listed keep what they had.
    for (int tid : {2, 1200, 1202, Staff})
        EXPECT_EQ(row(tid), (QVariantList{100.0, QStringLiteral("old"), 1})) << tid;
    EXPECT_EQ(hv::intOr(hv::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM KeyedPay WHERE Grade <> 100"))), 601);
}

TEST_P(UpdateByKeyTest, AFailureKeepsNothing)
{
    QList<QVariantList> rows;
    for (int tid = 1; tid <= 1000; ++tid)
        rows.append({tid, 1.0, QStringLiteral("new"), 2});
    // A row short of a value is refused before anything is written.
    QList<QVariantList> shortRow = rows;
    shortRow.append({1001, 1.0});
    EXPECT_THROW(hv::updateByKey(db(), QStringLiteral("KeyedPay"), QStringLiteral("TID"), columns, shortRow),
                 AppError);
    EXPECT_EQ(row(1), (QVariantList{100.0, QStringLiteral("old"), 1}));

    // A later statement of the caller's transaction fails: the batches written go too.
    EXPECT_THROW(hv::inTransaction(db(),
                                   [&] {
                                       hv::updateByKey(db(), QStringLiteral("KeyedPay"), QStringLiteral("TID"),
                                                       columns, rows);
                                       hv::exec(db(), QStringLiteral("INSERT INTO NoSuchTable VALUES (1)"));
                                   }),
                 AppError);
    EXPECT_EQ(hv::intOr(hv::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM KeyedPay WHERE Grade = 100"))), Staff);
}

HV_DB_TEST_SUITE(UpdateByKeyTest);

} // namespace
