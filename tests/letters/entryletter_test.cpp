/*
 * Checks the letter made for a single release row. makeEntryLetter reads the release from the main
 * database, rewrites the Temp table in a scratch database and returns the records, the letter text
 * and the amount caption; printEntryLetter first checks the row number and the instalment, then
 * hands the letter to the preview. Row 11 of the fixture, with a total of 1280.5, is the usual
 * subject. Temp outlives a call, so what a test reads there is the work of the last successful
 * rewrite.
 */
#include "reports/releasetest.h"

#include "calendar/amountwords.h"
#include "layouts/pdf_util.h"
#include "letters/dispatch.h"
#include "letters/entryletter.h"
#include "letters/texts.h"

#include <QTemporaryDir>

using namespace hv;
using namespace hv::letters;
using namespace hv::test;

namespace {

class EntryLetterTest : public ReleaseTest {
protected:
    void SetUp() override
    {
        ReleaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        scratch = openScratch();
        addHeadings(4);
        // Bank code with character 150 (an en dash as decoded).
        addOffice(1, QStringLiteral("Adarsha"), 2, 1, 0, QStringLiteral("0101-555"), QStringLiteral("KA\u201312"));
        // The zero under the second heading is there to be left out: four headings, but only three
        // lines in the letter.
        addRelease({11, 5, 1, D1, First, {1000, 0, 250.5, 30}});
    }

    // Temp as "SN|Exp|Total" lines.
    QStringList temp() const
    {
        QStringList out;
        // Descending order brings the closing row, SN 0, to the end, where it reads as an empty
        // heading and a zero total.
        for (const QSqlRecord &r : rows(scratch, "SELECT SN, Exp, Total FROM Temp ORDER BY SN DESC"))
            out << QStringLiteral("%1|%2|%3").arg(intOr(r.value(0))).arg(textOr(r.value(1))).arg(doubleOr(r.value(2)));
        return out;
    }

    // Holds only the working table Temp; Master stays in db(), which is why makeEntryLetter takes
    // both connections.
    QSqlDatabase scratch;
};

} // namespace

TEST_P(EntryLetterTest, OneLinePerHeadingWithAnAmountThenTheClosingRow)
{
    const std::optional<EntryLetter> l = makeEntryLetter(db(), scratch, 11);
    ASSERT_TRUE(l.has_value());
    // Lines are numbered after the zero amount is dropped, so H3 gets number 2. Temp holds four
    // rows, but the closing one is not among the three records checked next.
    EXPECT_EQ(temp(), (QStringList{QStringLiteral("3|H4|30"), QStringLiteral("2|H3|250.5"), QStringLiteral("1|H1|1000"),
                                   QStringLiteral("0||0")}));
    ASSERT_EQ(l->records.rowCount(), 3);
    const report::RecordSet &r = l->records;
    EXPECT_EQ(r.value(1, QStringLiteral("Remarks")).toString(), QStringLiteral("R3"));
    EXPECT_EQ(r.value(0, QStringLiteral("LetterNo")).toString(), QStringLiteral("==="));
    EXPECT_EQ(r.value(0, QStringLiteral("LetterCount")).toString(), QStringLiteral("==="));
    EXPECT_EQ(r.value(0, QStringLiteral("Sid")).toInt(), 1);
    EXPECT_EQ(r.value(0, QStringLiteral("Date")).toString(), D1);
    EXPECT_EQ(r.value(0, QStringLiteral("RCentre")).toString(), QStringLiteral(">L Annapurna, ;|f]ts]Gb|"));
    EXPECT_EQ(r.value(0, QStringLiteral("RAddress")).toString(), QStringLiteral("Lwang"));
    EXPECT_EQ(r.value(0, QStringLiteral("School")).toString(), QStringLiteral(">L Adarsha"));
    EXPECT_EQ(r.value(0, QStringLiteral("Address")).toString(), QStringLiteral("Adarsha Tole"));
    // Character 150 of the bank code prints as 247; the line ends with "_".
    EXPECT_EQ(r.value(0, QStringLiteral("Bank")).toString(),
              QStringLiteral("Rastriya Banijya Bank, r=lx=g+= 0101-555 -KA\u00F712_"));
    // 1000 + 250.5 + 30 = 1280.5: the words on the last line cover the whole letter, not that
    // line's own 30.
    EXPECT_EQ(r.value(2, QStringLiteral("Inwords")).toString(), AmountInWords(1280.5) + QStringLiteral(" ."));
    EXPECT_EQ(l->letterText, QStringLiteral("Tapasilko rakam pathaieko chha."));
    EXPECT_EQ(l->amountCaption, QStringLiteral("k|yd lgsf;f"));
}

TEST_P(EntryLetterTest, TheDispatchDateAndNumberReplaceTheReleaseDateOnceEntered)
{
    EXPECT_EQ(makeEntryLetter(db(), scratch, 11)->records.value(0, QStringLiteral("Date")).toString(), D1);
    exec(db(), "UPDATE Master SET ChNo = '77', ChDate = ? WHERE SN = 11", D2);
    std::optional<EntryLetter> l = makeEntryLetter(db(), scratch, 11);
    EXPECT_EQ(l->records.value(0, QStringLiteral("Date")).toString(), D2);
    EXPECT_EQ(l->records.value(0, QStringLiteral("LetterNo")).toString(), QStringLiteral("77"));
    // Removed from the dispatch register: the release date again.
    exec(db(), "UPDATE Master SET ChNo = '===', ChDate = '0000\u00F700\u00F700' WHERE SN = 11");
    // The row now holds placeholder texts rather than nulls, and these must be recognised as no
    // dispatch or they would print as the date.
    l = makeEntryLetter(db(), scratch, 11);
    EXPECT_EQ(l->records.value(0, QStringLiteral("Date")).toString(), D1);
}

TEST_P(EntryLetterTest, TheWordsAreThoseOfTheRowsTotalAndTheCaptionOfItsOwnInstalment)
{
    // A negative amount prints no line but stays in the total.
    addRelease({12, 6, 1, D2, Second, {500, -20, 0, 0}});
    // Only the 500 gets a line, yet the words say 500 - 20 = 480. Row 11 of the same office is of
    // type First, so a caption with Second proves that it was taken from row 12.
    const std::optional<EntryLetter> l = makeEntryLetter(db(), scratch, 12);
    ASSERT_TRUE(l.has_value());
    ASSERT_EQ(l->records.rowCount(), 1);
    EXPECT_EQ(l->records.value(0, QStringLiteral("Inwords")).toString(), AmountInWords(480) + QStringLiteral(" ."));
    EXPECT_EQ(l->amountCaption, Second + QStringLiteral(" lgsf;f"));
}

TEST_P(EntryLetterTest, AMissingRowOrPartGivesRecordNotFound)
{
    addOffice(2, QStringLiteral("Without level"), 9);
    addRelease({12, 6, 2, D1, First, {100}});
    addRelease({13, 7, 1, D1, First, {100}, Primary, 0, 0, 0, std::nullopt, 9}); // no such letter
    addRelease({14, 8, 1, D1, First, {0, 0, 0, 0}});
    // Number 99 has no row at all, 12 belongs to the office without a level, 13 names a letter
    // that does not exist, and 14 has only zero amounts and so no line to print.
    for (int sn : {99, 12, 13, 14}) {
        SCOPED_TRACE(sn);
        say->clear();
        EXPECT_FALSE(makeEntryLetter(db(), scratch, sn).has_value());
        EXPECT_EQ(shown(), QStringList{QStringLiteral("C:Record not found.")});
        // Even a letter that can't be made leaves Temp with its closing row and nothing else.
        EXPECT_EQ(temp(), QStringList{QStringLiteral("0||0")});
    }
}

TEST_P(EntryLetterTest, PrintLetterChecksTheRowAndTheInstalmentBox)
{
    int previews = 0;
    reports::setPreviewSink([&](ReportJob &, QWidget *) { ++previews; });
    // Row number 0 is turned down without a message, whereas an empty instalment is explained to
    // the user.
    EXPECT_FALSE(printEntryLetter(0, First, nullptr));
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_FALSE(printEntryLetter(11, QString(), nullptr));
    EXPECT_EQ(shown(), QStringList{QStringLiteral("I:Select Nikasa from the list.")});
    // Row 11 was released as First and still prints with Second: the box only has to be filled, it
    // need not match the row.
    EXPECT_TRUE(printEntryLetter(11, Second, nullptr));
    EXPECT_EQ(previews, 1);
}

TEST_P(EntryLetterTest, TempIsRewrittenWholeOrLeftAsItWas)
{
    ASSERT_TRUE(makeEntryLetter(db(), scratch, 11).has_value());
    QSqlQuery q(scratch);
    // RAISE(ABORT) in SQLite undoes only the failing insert. Lines deleted or added before it come
    // back to their old state only if the whole rewrite runs in one transaction that is rolled
    // back.
    ASSERT_TRUE(q.exec("CREATE TRIGGER fail_temp BEFORE INSERT ON Temp WHEN NEW.SN = 0 BEGIN SELECT RAISE(ABORT, "
                       "'injected failure'); END"));
    EXPECT_THROW(makeEntryLetter(db(), scratch, 11), AppError);
    // The three lines and the closing row of the first call; a half-done rewrite would leave
    // fewer.
    EXPECT_EQ(temp().size(), 4);
}

TEST_P(EntryLetterTest, TheLetterPrintsItsLinesTotalAndWords)
{
    QTemporaryDir dir;
    capturePdfs(dir.path());
    exec(db(), "UPDATE Master SET ChNo = '77', ChDate = ? WHERE SN = 11", D2);
    ASSERT_TRUE(printEntryLetter(11, First, nullptr));
    ASSERT_EQ(pdfs.size(), 1);
    EXPECT_EQ(orientations.at(0), QPageLayout::Portrait);
    // Spacing in extracted PDF text is unreliable, so the page is squeezed before comparing, and
    // the expected words below are squeezed the same way.
    const QString text = squeezed(pdfText(pdfs.at(0), 1));
    for (const QString &part :
         {QStringLiteral("Jilla Shiksha Karyalaya"), QStringLiteral("kq ;+VofM ==="), QStringLiteral("rnfg g+=M 77"),
          QStringLiteral("ldltM ") + D2, QStringLiteral(">L Adarsha"), QStringLiteral("Tapasilko rakam pathaieko chha."),
          QStringLiteral("k|yd lgsf;f"), QStringLiteral("1 H1 1,000.00 R1"), QStringLiteral("2 H3 250.50 R3"),
          QStringLiteral("3 H4 30.00 R4"), QStringLiteral("hDdf /sd 1,280.50"),
          QStringLiteral("cIf]/]kLM ") + squeezed(AmountInWords(1280.5)), QStringLiteral(">L Annapurna, ;|f]ts]Gb|")})
        EXPECT_TRUE(text.contains(part)) << qPrintable(part) << "\n" << qPrintable(text);
}

HV_DB_TEST_SUITE(EntryLetterTest);
