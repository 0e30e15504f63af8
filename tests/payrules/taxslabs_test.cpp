// The income-tax slabs.
#include "fixture.h"
#include "payrules/taxslabs.h"

namespace {

using namespace payrules_test;
using hv::payrules::TaxSlabModel;
namespace pr = hv::payrules;

// The tests fill the model's boxes as a user would, save through the queued answer and compare
// both the boxes and the stored row. After a save or a no, the boxes show stored figures again.
class TaxSlabTest : public PayRulesTest {
protected:
    // An empty table gives an empty list. Numbers are written with six significant digits, enough
    // for 450000, but a million would come out as 1e+06.
    QStringList storedFigures()
    {
        QStringList out;
        const auto r = hv::firstRow(db(), "SELECT SN, SST, TDS1, TDS2, TDS3, SSTLimitS, TDS1LimitS, TDS2LimitS, "
                                          "TDS3LimitS, SSTLimitC, TDS1LimitC, TDS2LimitC, TDS3LimitC FROM TaxRate");
        if (r)
            for (int i = 0; i < 13; ++i)
                out << QString::number(r->value(i).toDouble());
        return out;
    }
};

TEST_P(TaxSlabTest, AnEmptyTableShowsZerosNotTheInitialTexts)
{
    TaxSlabModel m;
    EXPECT_EQ(m.boxes[pr::SST], "1");
    EXPECT_EQ(m.boxes[pr::SSTLimitC], "450000");
    m.load();
    for (const QString &box : m.boxes)
        EXPECT_EQ(box, "0.00");
}

TEST_P(TaxSlabTest, SavingWritesExactlyOneRowWhateverTheTableHeld)
{
    // Two rows are planted so that a save updating just one of them would fail the count.
    hv::exec(db(), "INSERT INTO TaxRate (SN, SST) VALUES (1, 5), (2, 6)");
    TaxSlabModel m;
    m.load();
    EXPECT_EQ(m.boxes[pr::SST], "5.00");
    const char *typed[] = {"1", "10", "20", "30", "400000", "100000", "200000", "12.5",
                           "450000", "100000", "200000", "abc"};
    for (int i = 0; i < pr::TaxFigureCount; ++i)
        m.boxes[size_t(i)] = typed[i];
    // Leaving a box formats that box alone; the others reach save() as typed, and "abc" is stored
    // as 0.
    m.leave(pr::TDS3LimitS);
    EXPECT_EQ(m.boxes[pr::TDS3LimitS], "12.50");
    prompts.queueAnswer(true);
    m.save();
    EXPECT_EQ(questions(), QStringList{"Are sure to update Tax Rate ?"});
    EXPECT_EQ(count("TaxRate"), 1);
    EXPECT_EQ(storedFigures(), (QStringList{"1", "1", "10", "20", "30", "400000", "100000", "200000", "12.5",
                                            "450000", "100000", "200000", "0"}));
    EXPECT_EQ(m.boxes[pr::TDS1], "10.00");
    EXPECT_EQ(m.boxes[pr::TDS3LimitC], "0.00");
    EXPECT_TRUE(auditRows().isEmpty());
}

TEST_P(TaxSlabTest, AnsweringNoShowsTheStoredFiguresAgain)
{
    hv::exec(db(), "INSERT INTO TaxRate (SN, SST, TDS1) VALUES (1, 1, 15)");
    TaxSlabModel m;
    m.load();
    m.boxes[pr::TDS1] = "99";
    prompts.queueAnswer(false);
    m.save();
    EXPECT_EQ(m.boxes[pr::TDS1], "15.00");
    EXPECT_EQ(hv::doubleOr(hv::scalar(db(), "SELECT TDS1 FROM TaxRate")), 15);
}

TEST_P(TaxSlabTest, AFailedInsertKeepsTheOldRowAndTheTypedFigures)
{
    hv::exec(db(), "INSERT INTO TaxRate (SN, SST) VALUES (1, 1)");
    // The old row survives only if its removal is undone with the failed insert. The typed "2"
    // stays unformatted, since no reload follows.
    injectFailure("TaxRate", "INSERT");
    TaxSlabModel m;
    m.load();
    m.boxes[pr::SST] = "2";
    prompts.queueAnswer(true);
    EXPECT_THROW(m.save(), hv::AppError);
    EXPECT_EQ(count("TaxRate"), 1);
    EXPECT_EQ(hv::doubleOr(hv::scalar(db(), "SELECT SST FROM TaxRate")), 1);
    EXPECT_EQ(m.boxes[pr::SST], "2");
}

HV_DB_TEST_SUITE(TaxSlabTest);

} // namespace
