// The pay of one sheet row: amounts by status, the festival rule, the level and
// grade-month deductions, retirement, promotion and pay start inside the period.
#include "fixture.h"

namespace {

using namespace salarysheet_test;

// Puts twenty staff into one office, each built for one rule or a contrast with a neighbour. The
// expected values in the test refer to them by key, so changing an amount or date here means
// working the matching cells out again.
class PayTest : public SheetTest {
protected:
    void SetUp() override
    {
        SheetTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addOffice(1, 1, Primary, "Office");
        addPost(1, Primary, true);          // scale step 300
        addPost(2, Primary, false);         // scale step 200
        addPost(3, Secondary, true);
        addPost(4, Basic, true);
        addPost(5, LowerSecondary, true);
        // Only posts 1 and 2 get a scale row, with steps on either side of the 220 named in the
        // cases.
        addScale(1, 300);
        addScale(2, 200);
        addHeadings(1);
        // No OtherSetting row: the automatic provident fund is 0 and the cells below stay as filled.

        const QString old = bs(2070, 1, 1);
        // 2060 is after the 2057÷04÷01 limit for grade months, so staff 2 to 4 pass that condition
        // and differ only in step and promotion.
        const QString past = bs(2060, 1, 1);
        // Fills the common fields with an appointment in 2070; cases that need another date
        // overwrite it before addStaff().
        auto staff = [&](int tid, int post, QVariant status, double salary) {
            Staff s;
            s.tid = tid;
            s.post = post;
            s.status = status;
            s.salary = salary;
            s.adate = old;
            return s;
        };

        // Ten days before the pay start are unpaid: 24100 x 10 / 30 = 8033.33, leaving 16066.67.
        Staff s = staff(1, 4, StatusPermanent, 24100); // pay starts on day 11
        s.edate = bs(2080, 4, 11);
        addStaff(s);

        // The step of 300 counts as 330, a tenth more, for each of two months, which gives 660.
        // The batch amount of 500 is not used because this person was not promoted in the year.
        s = staff(2, 1, StatusPermanent, 20000); // grade months on a step of 300
        s.grade = 1000;
        s.adate = past;
        addStaff(s);
        addGradePlus(2, 500);

        s = staff(3, 2, StatusPermanent, 20000); // a step of 200 adds nothing
        s.grade = 1000;
        s.adate = past;
        addStaff(s);
        addGradePlus(3, 500);

        // The post's step of 200 would add nothing, so the 550 can come only from the batch: 250
        // plus a tenth is 275, twice. The promotion lies in the fiscal year but after the period
        // and has equal pay before and after, so it brings no deduction of its own.
        s = staff(4, 2, StatusPermanent, 20000); // promoted in the fiscal year: its own batch amount
        s.grade = 1000;
        s.adate = past;
        addStaff(s);
        addGradePlus(4, 250);
        addPromotion(4, bs(2080, 6, 1), 0, 0, bs(2080, 6, 1), 3, 2);

        s = staff(5, 2, StatusPermanent, 20000); // appointed on the date that counts as promoted
        s.grade = 1000;
        s.adate = PromotedInYearDate;
        addStaff(s);
        addGradePlus(5, 240);

        // Step and batch match staff 2; only the appointment year differs, so the zero result
        // isolates the date limit.
        s = staff(6, 1, StatusPermanent, 20000); // appointed before the grade-month date
        s.grade = 1000;
        s.adate = bs(2050, 1, 1);
        addStaff(s);
        addGradePlus(6, 500);

        // The 214 days lie between the two thresholds used by the loads, 180 and 400, so the same
        // person gets the festival amount in one and not in the other.
        s = staff(7, 4, StatusTemporary, 15000); // 214 days from appointment to To
        s.adate = bs(2079, 10, 1);
        s.festival = 5000;
        addStaff(s);

        s = staff(8, 4, Relief, 3000); // relief appointed inside the period
        s.adate = bs(2080, 4, 5);
        s.festival = 5000;
        addStaff(s);

        // Same dates and amounts as staff 8, so the status alone decides the festival amount.
        s = staff(9, 4, StatusPermanent, 3000); // permanent appointed inside the period
        s.adate = bs(2080, 4, 5);
        s.festival = 5000;
        addStaff(s);

        // Ten days served leave 20 of 30 unpaid: 30000 x 20 / 30 = 20000, with no flat 500 on top.
        s = staff(10, 1, StatusTemporary, 30000); // temporary retiring 10 days after From
        s.rdate = bs(2080, 4, 11);
        addStaff(s);

        // The raise of 3000 is withheld for the 10 days before the promotion, which is 1000, and
        // the flat 500 makes 1500. Charging the pay start on day 21 instead would take 20 days of
        // the full salary.
        s = staff(11, 1, StatusPermanent, 23000); // promoted inside the period, pay start too
        s.adate = bs(2080, 4, 11);
        s.edate = bs(2080, 4, 21);
        addStaff(s);
        addPromotion(11, bs(2080, 4, 11), 20000, 23000);

        addStaff(staff(12, 1, StatusPermanent, 10000)); // "PS" post
        addStaff(staff(13, 3, StatusPermanent, 10000)); // "SS" post
        addStaff(staff(14, 4, StatusPermanent, 10000)); // "cf=lj=": no flat deduction
        addStaff(staff(15, 5, StatusPermanent, 10000)); // "LS" post

        s = staff(16, 1, StatusPermanent, 10000); // Null amounts
        s.pf = s.ins = s.hmValue = s.festival = s.poshak = QVariant();
        s.allowances = {QVariant()};
        // The head flag is set so that the zero in the head-teacher cell comes from the Null
        // amount and not from a missing flag.
        s.hm = true;
        addStaff(s);

        // Grade, fund and insurance are filled in although the status earns none of them, so their
        // zeros show the rule at work. The net is 10000 + 1500 + 250 + 2000 = 13750.
        s = staff(17, 1, StatusTemporary, 10000); // a temporary head on an automatic post
        s.grade = 700;
        s.pf = 900;
        s.ins = 500;
        s.hm = true;
        s.hmValue = 1500;
        s.allowances = {250};
        s.poshak = 2000;
        addStaff(s);

        s = staff(18, 1, StatusPermanent, 10000); // head-teacher allowance without the head flag
        s.grade = 700;
        s.pf = 900;
        s.ins = 500;
        s.hmValue = 1500;
        s.allowances = {250};
        s.poshak = 2000;
        s.festival = 10000;
        addStaff(s);

        s = staff(19, 1, QVariant(), 10000); // no status: paid as "other"
        s.grade = 700;
        s.pf = 900;
        s.ins = 500;
        addStaff(s);

        // Retiring on day 32 counts 31 served days against 30, so the deduction becomes -1000 and
        // appears as an addition: 30000 + 1000 = 31000.
        s = staff(20, 4, StatusPermanent, 30000); // retiring on day 32: D below 0
        s.rdate = bs(2080, 4, 32);
        addStaff(s);
    }
};

// The three settings under which the same staff are loaded. The first uses two grade months and a
// 180-day threshold, the second a 400-day threshold without dress, the third the flat amounts by
// post class without grade months.
enum Load { GradeMonths, LongService, FlatAmounts };

// One expected cell under one load. The text is compared exactly, sign included, so "-0.00" and
// "0.00" are different results; why only appears in the failure message.
struct Expect {
    Load load;
    int tid;
    int column; // with one heading: festival 13, dress 14, add/deduct 16, net 17
    const char *text;
    const char *why;
};

// These positions hold for one heading only, since a further heading moves them all to the right.
constexpr int Festival = 13, Dress = 14, AddDeduct = 16, Net = 17;
constexpr int Salary = SheetLayout::Salary, Grade = SheetLayout::Grade, PF = SheetLayout::PF,
              Ins = SheetLayout::Ins, HMValue = SheetLayout::HMValue, A1 = SheetLayout::FirstAllowance;

// Every load is checked against the shared table, each pass picking its own entries, so a new rule
// normally needs only a staff row and a line here.
TEST_P(PayTest, RowCellsFollowTheStatusAndTheDeductionRules)
{
    const Expect cases[] = {
        {GradeMonths, 1, AddDeduct, "-8033.33", "pay from day 11: 24100 x 10 / 30"},
        {GradeMonths, 1, Net, "16066.67", "the net takes the deduction off"},
        {GradeMonths, 2, AddDeduct, "-660.00", "grade months 2 on a step of 300: 2 x 330"},
        {GradeMonths, 3, AddDeduct, "-0.00", "a step of 200 is below 220"},
        {GradeMonths, 4, AddDeduct, "-550.00", "promoted in the year: the batch amount 250, 2 x 275"},
        {GradeMonths, 5, AddDeduct, "-528.00", "appointed on 2068÷08÷15: the batch amount 240"},
        {GradeMonths, 6, AddDeduct, "-0.00", "appointed before 2057÷04÷01"},
        {FlatAmounts, 2, AddDeduct, "-500.00", "no grade months: the flat amount only"},
        {GradeMonths, 7, Festival, "5000.00", "214 days of service reach 180"},
        {LongService, 7, Festival, "0.00", "214 days fall short of 400"},
        {GradeMonths, 8, Festival, "0.00", "relief appointed inside the period"},
        {GradeMonths, 8, AddDeduct, "-400.00", "and charged the 4 days before appointment"},
        {GradeMonths, 9, Festival, "5000.00", "permanent appointed inside the period"},
        {FlatAmounts, 10, AddDeduct, "-20000.00", "a temporary retiree is not charged the level deduction"},
        {FlatAmounts, 11, AddDeduct, "-1500.00", "promotion B = 3000 x 10 / 30 plus L 500, the pay start aside"},
        {FlatAmounts, 12, AddDeduct, "-500.00", "k|f=lj= takes PS"},
        {FlatAmounts, 13, AddDeduct, "-300.00", "df=lj= takes SS"},
        {FlatAmounts, 14, AddDeduct, "-0.00", "cf=lj= takes nothing"},
        {FlatAmounts, 15, AddDeduct, "-200.00", "lg=df=lj= takes LS"},
        {GradeMonths, 16, PF, "0.00", "Null PF"},
        {GradeMonths, 16, Ins, "0.00", "Null insurance"},
        {GradeMonths, 16, HMValue, "0.00", "Null head-teacher allowance"},
        {GradeMonths, 16, A1, "0.00", "Null allowance"},
        {GradeMonths, 16, Festival, "0.00", "Null festival"},
        {GradeMonths, 17, Grade, "0.00", "no grade for temporary staff"},
        {GradeMonths, 17, PF, "0.00", "no provident fund for temporary staff"},
        {GradeMonths, 17, Ins, "0.00", "no insurance for temporary staff"},
        {GradeMonths, 17, HMValue, "1500.00", "the head flag pays any status"},
        {GradeMonths, 17, A1, "250.00", "allowances for every status"},
        {GradeMonths, 17, Dress, "2000.00", "dress ticked"},
        {LongService, 17, Dress, "0.00", "dress unticked"},
        {GradeMonths, 17, Net, "13750.00", "10000 + 1500 + 250 + 2000"},
        {GradeMonths, 18, Grade, "700.00", "permanent on an automatic post"},
        {GradeMonths, 18, PF, "0.00", "the automatic fund without OtherSetting"},
        {GradeMonths, 18, Ins, "500.00", ""},
        {GradeMonths, 18, HMValue, "0.00", "no head flag, no allowance"},
        {GradeMonths, 18, Festival, "10000.00", "permanent staff get the festival allowance"},
        {LongService, 18, Festival, "10000.00", "whatever the service days"},
        {GradeMonths, 19, Grade, "0.00", "no status is paid as other"},
        {GradeMonths, 19, Ins, "0.00", ""},
        {GradeMonths, 20, AddDeduct, "1000.00", "served 31 days of 30: D = -1000, an amount added"},
        {GradeMonths, 20, Net, "31000.00", ""},
    };

    for (Load load : {GradeMonths, LongService, FlatAmounts}) {
        // A new sheet per pass starts from fresh inputs, but the host is shared by all passes, so
        // its festival and dress switches are set each time.
        auto sheet = makeSheet();
        SheetInputs &in = sheet->inputs();
        host.festival = true;
        host.dress = load != LongService;
        in.festivalDays = load == LongService ? 400 : 180;
        in.gradeMonths = load == GradeMonths ? 2 : 0;
        if (load == FlatAmounts) {
            in.deductionPS = 500;
            in.deductionLS = 200;
            in.deductionSS = 300;
        }
        ASSERT_TRUE(sheet->load(mainSheetRule())) << prompts.texts(Kind::Error).join("; ").toStdString();
        // Guards the column constants above: with another number of headings the cells below would
        // be read from the wrong columns.
        ASSERT_EQ(sheet->layout().n, 1);
        for (const Expect &e : cases) {
            if (e.load != load)
                continue;
            // Staff missing from the sheet come back as "<not listed>", so a row that was filtered
            // out fails here with its reason.
            EXPECT_EQ(cell(*sheet, e.tid, e.column), QString::fromUtf8(e.text))
                << "load " << load << ", staff " << e.tid << ", column " << e.column << ": " << e.why;
        }
    }
}

// Staff 7, 9 and 18 have a festival amount and 17 and 18 a dress amount, so the zeros must come
// from the release switches rather than from empty data.
TEST_P(PayTest, FestivalAndDressAreZeroWhenTheReleaseLeavesThemOut)
{
    host.festival = false;
    host.dress = false;
    auto sheet = makeSheet();
    ASSERT_TRUE(sheet->load(mainSheetRule()));
    for (int tid : {7, 9, 17, 18}) {
        EXPECT_EQ(cell(*sheet, tid, Festival), "0.00") << tid;
        EXPECT_EQ(cell(*sheet, tid, Dress), "0.00") << tid;
    }
}

} // namespace

HV_DB_TEST_SUITE(PayTest);
