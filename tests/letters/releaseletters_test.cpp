/*
 * Checks the release letters from database rows to printed text. A test seeds headings and
 * releases, narrows them through boxes and calls makeLetters(), which rewrites the work table
 * NikasaDetails and returns records with one row per page, two offices side by side. The printing
 * tests call printLetters() instead and read the captured PDF, so capturePdfs() has to come before
 * the print.
 */
#include "reports/releasetest.h"

#include "calendar/amountwords.h"
#include "layouts/pdf_util.h"
#include "letters/releaseletters.h"
#include "letters/summary.h"
#include "letters/texts.h"

#include <QTemporaryDir>

using namespace hv;
using namespace hv::letters;
using namespace hv::test;

namespace {

// Three offices fill one page and start a second. GoogleTest builds a new fixture for each test,
// so a test may change boxes freely.
class LettersTest : public ReleaseTest {
protected:
    void SetUp() override
    {
        ReleaseTest::SetUp();
        // A skip or fatal failure in the base SetUp() only returns from that function, so it is
        // checked again before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        for (int sid = 1; sid <= 3; ++sid)
            addOffice(sid, QStringLiteral("Office %1").arg(sid), 1, 1, 5000 + sid);
        boxes.date = D1;
        boxes.status = First;
        boxes.level = AllEntry;
    }

    // Pages count from 0. A null value becomes an empty string, which Qt treats as equal to
    // QString(), but a cell holding one space stays different.
    QString cell(const Letters &l, int page, const QString &field) const
    {
        return l.records.value(page, field).toString();
    }

    SummaryBoxes boxes;
};

} // namespace

// Offices pair up in order, so 1 and 2 share a page and 3 stands alone. Release 1 has an advance
// of 100 and nets 1000 - 100 = 900; release 2 has none and nets 500 + 250.5 = 750.5.
TEST_P(LettersTest, ThreeOfficesMakeTwoPagesTheLastWithoutARightOffice)
{
    addHeadings(2);
    addRelease({1, 1, 1, D1, First, {1000, 0}, Primary, 100});
    addRelease({2, 1, 2, D1, First, {500, 250.5}});
    addRelease({3, 1, 3, D1, First, {10, 0}});
    std::optional<Letters> l = makeLetters(db(), boxes, LetterRun::All);
    ASSERT_TRUE(l.has_value());
    ASSERT_EQ(l->records.rowCount(), 2);
    // Two halves of 27 fields: name, remarks, account, ten captions, thirteen amounts and the
    // words.
    ASSERT_EQ(l->records.fieldCount(), 54);

    // The work table: one row per page, the left office's running number as SN.
    const QList<QSqlRecord> work = rows(db(), "SELECT SN, SID, AcNo, F1, F2, F3, Total, Adv, GTotal, SID1, S1, GTotal1 "
                                              "FROM NikasaDetails ORDER BY SN");
    ASSERT_EQ(work.size(), 2);
    EXPECT_EQ(intOr(work.at(0).value(0)), 1);
    EXPECT_EQ(intOr(work.at(0).value(1)), 1);
    EXPECT_EQ(textOr(work.at(0).value(2)), QStringLiteral("5001"));
    EXPECT_TRUE(work.at(0).value(5).isNull()); // a slot beyond the headings stays empty
    EXPECT_EQ(doubleOr(work.at(0).value(8)), 900);
    EXPECT_EQ(intOr(work.at(0).value(9)), 2);
    EXPECT_EQ(doubleOr(work.at(0).value(11)), 750.5);
    // Office 2 used number 2 on the right of page 1, so the next row starts at 3.
    EXPECT_EQ(intOr(work.at(1).value(0)), 3);
    EXPECT_TRUE(work.at(1).value(9).isNull());

    // Left letter of page 1.
    EXPECT_EQ(cell(*l, 0, QStringLiteral("Name")), QStringLiteral(">L Office 1"));
    EXPECT_EQ(cell(*l, 0, QStringLiteral("Remarks")), LetterBody);
    EXPECT_EQ(cell(*l, 0, QStringLiteral("AcNo")),
              QStringLiteral("lgsf;fM k|yd -;a}_ , vf=g+=M 5001, lgsf;f ldltM ") + D1);
    EXPECT_EQ(cell(*l, 0, QStringLiteral("Exp1")), QStringLiteral("H1"));
    // Only two headings exist; an unused slot in a filled letter holds one space, not an empty
    // string.
    EXPECT_EQ(cell(*l, 0, QStringLiteral("Exp3")), QStringLiteral(" "));
    EXPECT_EQ(cell(*l, 0, QStringLiteral("F1")), QStringLiteral("1000.00"));
    // A heading with nothing for the office keeps its caption with a blank amount.
    EXPECT_EQ(cell(*l, 0, QStringLiteral("F2")), QStringLiteral(" "));
    // F1 to F10 are the heading amounts, F11 their total, F12 the advance and F13 the net; the
    // right letter repeats this as F14 to F26.
    EXPECT_EQ(cell(*l, 0, QStringLiteral("F11")), QStringLiteral("1000.00"));
    EXPECT_EQ(cell(*l, 0, QStringLiteral("F12")), QStringLiteral("100.00"));
    EXPECT_EQ(cell(*l, 0, QStringLiteral("F13")), QStringLiteral("900.00"));
    EXPECT_EQ(cell(*l, 0, QStringLiteral("Words")), AmountInWords(900));
    // Its right letter.
    EXPECT_EQ(cell(*l, 0, QStringLiteral("Name1")), QStringLiteral(">L Office 2"));
    EXPECT_EQ(cell(*l, 0, QStringLiteral("AcNo1")),
              QStringLiteral("lgsf;fM k|yd -;a}_ , vf=g+=M 5002, lgsf;f ;dltM ") + D1);
    EXPECT_EQ(cell(*l, 0, QStringLiteral("Exp12")), QStringLiteral("H2"));
    EXPECT_EQ(cell(*l, 0, QStringLiteral("F15")), QStringLiteral("250.50"));
    // A missing advance prints as zero, unlike a heading without an amount, which prints blank.
    EXPECT_EQ(cell(*l, 0, QStringLiteral("F25")), QStringLiteral("0.00"));
    EXPECT_EQ(cell(*l, 0, QStringLiteral("F26")), QStringLiteral("750.50"));
    // Page 2: office 3 on the left; the right half, without office, holds nothing.
    EXPECT_EQ(cell(*l, 1, QStringLiteral("Name")), QStringLiteral(">L Office 3"));
    for (const char *f : {"Name1", "Remarks1", "AcNo1", "Exp11", "F14", "F24", "F26", "Words1"})
        EXPECT_EQ(cell(*l, 1, QString::fromLatin1(f)), QString()) << f;
}

// The limit counts the headings a run uses, not those defined: eleven exist here, but the first
// release fills ten and passes.
TEST_P(LettersTest, TenHeadingsPrintAndElevenAreRefused)
{
    addHeadings(11);
    QList<double> ten(10, 1.0);
    addRelease({1, 1, 1, D1, First, ten});
    std::optional<Letters> l = makeLetters(db(), boxes, LetterRun::All);
    ASSERT_TRUE(l.has_value());
    EXPECT_EQ(cell(*l, 0, QStringLiteral("Exp10")), QStringLiteral("H10"));
    EXPECT_EQ(cell(*l, 0, QStringLiteral("F10")), QStringLiteral("1.00"));
    EXPECT_EQ(count(QStringLiteral("NikasaDetails")), 1);

    // An amount under heading 11 tips the run over the limit. After the refusal the row from the
    // first run is gone too.
    addRelease({2, 1, 2, D1, First, QList<double>(11, 1.0)});
    EXPECT_FALSE(makeLetters(db(), boxes, LetterRun::All).has_value());
    EXPECT_EQ(shown(), QStringList{QStringLiteral("C:More than 10 Nikasa headings will not be supported in the letters.")});
    EXPECT_EQ(count(QStringLiteral("NikasaDetails")), 0);
}

// At 50 percent an All run turns 1000 and 333 into 500 and 166.5, total 666.5; the advance of 200
// becomes 100, which leaves 566.5.
TEST_P(LettersTest, HalfTheReleaseScalesPrintLettersButNotPrintSelected)
{
    addHeadings(2);
    addRelease({1, 1, 1, D1, First, {1000, 333}, Primary, 200});
    boxes.release = QStringLiteral("50");
    std::optional<Letters> l = makeLetters(db(), boxes, LetterRun::All);
    ASSERT_TRUE(l.has_value());
    EXPECT_EQ(cell(*l, 0, QStringLiteral("F1")), QStringLiteral("500.00"));
    EXPECT_EQ(cell(*l, 0, QStringLiteral("F2")), QStringLiteral("166.50"));
    EXPECT_EQ(cell(*l, 0, QStringLiteral("F11")), QStringLiteral("666.50"));
    EXPECT_EQ(cell(*l, 0, QStringLiteral("F12")), QStringLiteral("100.00"));
    EXPECT_EQ(cell(*l, 0, QStringLiteral("F13")), QStringLiteral("566.50"));

    // The box still holds 50, yet a Selected run takes full amounts: 1333 - 200 = 1133.
    l = makeLetters(db(), boxes, LetterRun::Selected, 1);
    ASSERT_TRUE(l.has_value());
    EXPECT_EQ(cell(*l, 0, QStringLiteral("F1")), QStringLiteral("1000.00"));
    EXPECT_EQ(cell(*l, 0, QStringLiteral("F13")), QStringLiteral("1133.00"));
}

// A Selected run goes by office and date and ignores the type in the boxes: office 1 on D1 gives
// 100 + 50 = 150, although the 50 is of type Second. The D2 release and office 2's 999 stay out.
TEST_P(LettersTest, PrintSelectedSumsTheOfficesDayOnOnePage)
{
    addHeadings(1);
    addRelease({1, 1, 1, D1, First, {100}, Primary, 10});
    addRelease({2, 2, 1, D1, Second, {50}, Secondary});
    addRelease({3, 3, 1, D2, First, {7}});
    addRelease({4, 1, 2, D1, First, {999}});
    std::optional<Letters> l = makeLetters(db(), boxes, LetterRun::Selected, 1);
    ASSERT_TRUE(l.has_value());
    ASSERT_EQ(l->records.rowCount(), 1);
    EXPECT_EQ(cell(*l, 0, QStringLiteral("F1")), QStringLiteral("150.00"));
    EXPECT_EQ(cell(*l, 0, QStringLiteral("F12")), QStringLiteral("10.00"));
    EXPECT_EQ(cell(*l, 0, QStringLiteral("Name1")), QString());

    // Neither office 0 nor the all-dates entry names one office's day, so both are refused and
    // leave the work table empty.
    for (const auto &c : {std::pair<int, QString>{0, D1}, std::pair<int, QString>{1, AllEntry}}) {
        say->clear();
        boxes.date = c.second;
        EXPECT_FALSE(makeLetters(db(), boxes, LetterRun::Selected, c.first).has_value());
        EXPECT_EQ(shown(), QStringList{QStringLiteral("C:Record not found.")});
        EXPECT_EQ(count(QStringLiteral("NikasaDetails")), 0);
    }
}

// No release has the type Second, so both the headings and the records come up empty, and both
// messages appear in this order.
TEST_P(LettersTest, NoHeadingSaysSoTwice)
{
    addHeadings(1);
    addRelease({1, 1, 1, D1, First, {100}});
    boxes.status = Second;
    EXPECT_FALSE(makeLetters(db(), boxes, LetterRun::All).has_value());
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("C:Heading can't be loaded."), QStringLiteral("C:Record not found.")}));
}

// A heading takes a slot only if the run has an amount for it: heading 1 on D1, heading 3 on D2.
// Captions kept from the earlier Show would print H1 over heading 3's 40.00.
TEST_P(LettersTest, CaptionsComeFromTheHeadingsOfTheSameRun)
{
    addHeadings(3);
    addRelease({1, 1, 1, D1, First, {100, 0, 0}});
    addRelease({2, 2, 1, D2, First, {0, 0, 40}});
    SummaryReport s(db());
    s.boxes = boxes;
    ASSERT_TRUE(s.show());
    EXPECT_EQ(s.list().columns.at(4).caption, QStringLiteral("H1"));
    // The date changes after Show: the letters name heading 3, whose amount they print.
    s.boxes.date = D2;
    std::optional<Letters> l = makeLetters(db(), s.boxes, LetterRun::All);
    ASSERT_TRUE(l.has_value());
    EXPECT_EQ(cell(*l, 0, QStringLiteral("Exp1")), QStringLiteral("H3"));
    EXPECT_EQ(cell(*l, 0, QStringLiteral("F1")), QStringLiteral("40.00"));
}

// An account as long as the office window takes is copied whole into the
// letters on either engine (the work table holds any account).
TEST_P(LettersTest, AnAccountOfTwentyFiveCharactersReachesTheLetter)
{
    // 25 characters on the left and 45 on the right, so a cut in either half would show.
    const QString left = QStringLiteral("0123456789-0123456789-ABC");
    const QString right = QString(45, QLatin1Char('9'));
    exec(db(), "UPDATE School SET AcNo = ? WHERE SID = 1", left);
    exec(db(), "UPDATE School SET AcNo = ? WHERE SID = 2", right);
    addHeadings(1);
    addRelease({1, 1, 1, D1, First, {100}});
    addRelease({2, 1, 2, D1, First, {200}});
    std::optional<Letters> l = makeLetters(db(), boxes, LetterRun::All);
    ASSERT_TRUE(l.has_value());
    EXPECT_TRUE(say->texts(PromptKind::Error).isEmpty());
    EXPECT_EQ(textOr(scalar(db(), "SELECT AcNo FROM NikasaDetails WHERE SN = 1")), left);
    EXPECT_EQ(textOr(scalar(db(), "SELECT AcNo1 FROM NikasaDetails WHERE SN = 1")), right);
    // The comma after the account pins its end, so a shortened number would not match.
    EXPECT_TRUE(cell(*l, 0, QStringLiteral("AcNo")).contains(QStringLiteral("vf=g+=M ") + left + QStringLiteral(",")));
    EXPECT_TRUE(cell(*l, 0, QStringLiteral("AcNo1")).contains(QStringLiteral("vf=g+=M ") + right + QStringLiteral(",")));
}

// Unlike a refusal, which leaves the work table empty, a failed insert must leave the rows of the
// last good run.
TEST_P(LettersTest, TheWorkTableIsRewrittenWholeOrLeftAsItWas)
{
    addHeadings(1);
    addRelease({1, 1, 1, D1, First, {100}});
    addRelease({2, 1, 2, D1, First, {200}});
    addRelease({3, 1, 3, D1, First, {300}});
    ASSERT_TRUE(makeLetters(db(), boxes, LetterRun::All).has_value());
    ASSERT_EQ(count(QStringLiteral("NikasaDetails")), 2);

    // Counts the jobs that reach the preview; a failed run must leave it at 0.
    int previews = 0;
    reports::setPreviewSink([&](ReportJob &, QWidget *) { ++previews; });
    // If the old rows were deleted and not restored after this failure, the final count would be 0
    // instead of 2.
    injectFailure(QStringLiteral("NikasaDetails"), QStringLiteral("INSERT"));
    boxes.date = AllEntry;
    EXPECT_FALSE(guarded([&] { printLetters(db(), boxes, LetterRun::All, 0, nullptr); }));
    ASSERT_EQ(say->texts(PromptKind::Error).size(), 1);
    EXPECT_TRUE(say->texts(PromptKind::Error).at(0).startsWith(QStringLiteral("3146: ")));
    EXPECT_EQ(previews, 0);
    EXPECT_EQ(count(QStringLiteral("NikasaDetails")), 2);
}

TEST_P(LettersTest, TheWorkTableIsMadeWhenMissing)
{
    exec(db(), "DROP TABLE NikasaDetails");
    addHeadings(1);
    addRelease({1, 1, 1, D1, First, {1234.5}});
    std::optional<Letters> l = makeLetters(db(), boxes, LetterRun::All);
    ASSERT_TRUE(l.has_value());
    // The words of 1234.50: rupees 1234 and paisa 50.
    EXPECT_EQ(cell(*l, 0, QStringLiteral("Words")), GetAmountInWords(1234, 50));
}

// The nets are 1234.5, 500 - 100 = 400 and 75, all different, so each amount and its words can be
// traced to one letter.
TEST_P(LettersTest, TwoLettersStandOnOneLandscapePageWithTheirWords)
{
    QTemporaryDir dir;
    capturePdfs(dir.path());
    addHeadings(2);
    addRelease({1, 1, 1, D1, First, {1000, 234.5}});
    addRelease({2, 1, 2, D1, First, {500, 0}, Primary, 100});
    addRelease({3, 1, 3, D1, First, {0, 75}});
    boxes.lbMargin = QStringLiteral("700");
    ASSERT_TRUE(printLetters(db(), boxes, LetterRun::All, 0, nullptr));
    ASSERT_EQ(pdfs.size(), 1);
    EXPECT_EQ(orientations.at(0), QPageLayout::Landscape);
    ASSERT_EQ(pdfPages(pdfs.at(0)), 2);
    const QSizeF size = pdfPageSize(pdfs.at(0));
    EXPECT_GT(size.width(), size.height());
    // pdfText() counts pages from 1, while the record rows count from 0.
    const QString one = squeezed(pdfText(pdfs.at(0), 1));
    const QString two = squeezed(pdfText(pdfs.at(0), 2));
    EXPECT_EQ(one.count(QStringLiteral("Jilla Shiksha Karyalaya")), 2) << qPrintable(one);
    EXPECT_TRUE(one.contains(QStringLiteral(">L Office 1"))) << qPrintable(one);
    EXPECT_TRUE(one.contains(QStringLiteral(">L Office 2")));
    EXPECT_FALSE(one.contains(QStringLiteral("Office 3")));
    EXPECT_TRUE(two.contains(QStringLiteral(">L Office 3")));
    for (const QString &amount : {QStringLiteral("1234.50"), QStringLiteral("500.00"), QStringLiteral("400.00")})
        EXPECT_TRUE(one.contains(amount)) << qPrintable(amount);
    // The words under each letter, after its net amount.
    const QString words1 = squeezed(AmountInWords(1234.5));
    const QString words2 = squeezed(AmountInWords(400));
    // indexOf() gives -1 for missing words, so the comparison fails for them as well.
    EXPECT_GT(one.indexOf(words1), one.indexOf(QStringLiteral("cIf]/]kLM"))) << qPrintable(one);
    EXPECT_TRUE(one.contains(words2)) << qPrintable(words2);
    EXPECT_TRUE(two.contains(squeezed(AmountInWords(75))));
}

// The account prints as typed (AcNo), never the numeric key BNum that orders the
// offices; a long office name prints whole.
TEST_P(LettersTest, TheAccountPrintsAsTypedAndALongNameWhole)
{
    QTemporaryDir dir;
    capturePdfs(dir.path());
    const QString longName = QStringLiteral("Shree Janata Higher Secondary School of Lwang Ghalel Rural Municipality");
    // BNum 101 lacks the leading zero and the part after the dash, so a letter built from it would
    // differ visibly.
    exec(db(), "UPDATE School SET AcNo = '0101-55501', BNum = 101 WHERE SID = 1");
    exec(db(), "UPDATE School SET AcNo = 'ABC-9', BNum = 102, Name = ? WHERE SID = 2", longName);
    // Seventeen digits exceed what a double holds exactly; passed through one, this number would
    // end in 568.
    exec(db(), "UPDATE School SET AcNo = '12345678901234567', BNum = 12345678901234567 WHERE SID = 3");
    addHeadings(1);
    for (int sid = 1; sid <= 3; ++sid)
        addRelease({sid, 1, sid, D1, First, {100.0 * sid}});
    std::optional<Letters> l = makeLetters(db(), boxes, LetterRun::All);
    ASSERT_TRUE(l.has_value());
    const QString prefix = QStringLiteral("lgsf;fM k|yd -;a}_ , vf=g+=M ");
    EXPECT_EQ(cell(*l, 0, QStringLiteral("AcNo")), prefix + QStringLiteral("0101-55501, lgsf;f ldltM ") + D1);
    EXPECT_EQ(cell(*l, 0, QStringLiteral("AcNo1")), prefix + QStringLiteral("ABC-9, lgsf;f ;dltM ") + D1);
    EXPECT_EQ(cell(*l, 1, QStringLiteral("AcNo")), prefix + QStringLiteral("12345678901234567, lgsf;f ldltM ") + D1);

    ASSERT_TRUE(printLetters(db(), boxes, LetterRun::All, 0, nullptr));
    ASSERT_EQ(pdfs.size(), 1);
    const QString one = squeezed(pdfText(pdfs.at(0), 1));
    const QString two = squeezed(pdfText(pdfs.at(0), 2));
    EXPECT_TRUE(one.contains(QStringLiteral("0101-55501"))) << qPrintable(one);
    EXPECT_TRUE(one.contains(QStringLiteral("ABC-9"))) << qPrintable(one);
    EXPECT_TRUE(two.contains(QStringLiteral("12345678901234567"))) << qPrintable(two);
    // Checked word by word, because a long name may break across lines.
    for (const QString &word : longName.split(QLatin1Char(' ')))
        EXPECT_TRUE(one.contains(word)) << qPrintable(word) << "\n" << qPrintable(one);
}

HV_DB_TEST_SUITE(LettersTest);
