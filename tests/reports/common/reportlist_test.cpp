/*
 * Covers a report held in memory as lines of text cells, from building it to getting it out again.
 * ListBuilder appends data, group and total lines to the list it was given and keeps running sums
 * for the columns named to it. The packing test checks that cells sharing storage still behave as
 * separate strings. The export tests turn a list into text, a grid or a record set and pass
 * records to the preview, whose sink and printer probe are set for the test and must be cleared at
 * its end.
 */
#include "reports/qstring_print.h"
#include "reports/common/reportexport.h"
#include "reports/common/reportlist.h"
#include "reports/common/reportpreview.h"

#include "frame/context.h"
#include "frame/kit/prompts.h"
#include "layouts/printing.h"

#include <gtest/gtest.h>

using namespace hv::reports;

namespace {

// Serial, name, two amounts and a hidden key column.
ReportList sample()
{
    // The builders below name their sum columns by index, so 2 and 3 mean A and B. The last column
    // has no width and is hidden, which the exports treat differently.
    ReportList l;
    l.columns = {{QStringLiteral("SN"), 600},
                 {QStringLiteral("Name"), 3000},
                 {QStringLiteral("A"), 1400, Align::Right},
                 {QStringLiteral("B"), 1400, Align::Right},
                 {QStringLiteral("Key"), 0, Align::Left, true}};
    return l;
}

} // namespace

TEST(ReportList, TotalsAddTheAmountsAsWritten)
{
    ReportList l = sample();
    ListBuilder b(l, {2, 3});
    // 0.005 is written 0.01 three times: the total shows what the lines show.
    for (int i = 0; i < 3; ++i)
        b.addData({QString::number(b.nextSerial()), QStringLiteral("x"), money(0.005), money(2.675), Blank}, i + 1);
    // The caller supplies the text for column 1; the builder fills the summed columns itself and
    // leaves the others blank.
    b.addTotal({{1, QStringLiteral("hDdfM ")}});
    const ReportLine &total = l.lines.last();
    EXPECT_EQ(total.kind, LineKind::Total);
    EXPECT_TRUE(total.bold);
    // Three cells of 0.01 make 0.03, where the raw 0.015 would round to 0.02. In the same way 3 *
    // 2.68 is 8.04, not the 8.03 of the raw 8.025.
    EXPECT_EQ(total.cells, (QStringList{Blank, QStringLiteral("hDdfM "), QStringLiteral("0.03"),
                                        QStringLiteral("8.04"), Blank}));
    EXPECT_EQ(l.lines.at(0).cells.at(3), QStringLiteral("2.68"));
    // Sums are whole paisa looked up by column index, and they can still be read after the total
    // is written.
    EXPECT_EQ(b.grandSums().paisa(2), 3);
}

TEST(ReportList, GroupsRestartTheirSerialAndSumsAndSubtotalsAreWrittenOrSkipped)
{
    ReportList l = sample();
    ListBuilder b(l, {2, 3});
    const QList<QPair<QString, double>> rows{{QStringLiteral("R1"), 10},  {QStringLiteral("R1"), 20.5},
                                             {QStringLiteral("R2"), 0},   {QStringLiteral("R3"), 1},
                                             {QStringLiteral("R3"), -1.25}};
    // Runs after groupChanges() has reported the new group, yet groupSums() still holds the old
    // group's sums. It must therefore come before the new heading and data lines.
    const auto closeGroup = [&](bool last) {
        // Written when the group's amount is not 0, and always for the last group.
        if (b.groupSums().paisa(2) != 0 || last) {
            // Columns 0 and 1 get runs of 5 and 35 signs, the other visible columns the default of
            // 16.
            b.addSeparator(runs(l, 16, {{0, 5}, {1, 35}}));
            b.addSubtotal({{1, QStringLiteral("hDdfM")}});
            b.addSeparator(runs(l, 16, {{0, 5}, {1, 35}}));
        }
    };
    bool first = true;
    for (const auto &r : rows) {
        // Also true for the very first row, when there is no earlier group to close; the flag
        // covers that.
        if (b.groupChanges(r.first)) {
            if (!first)
                closeGroup(false);
            first = false;
            b.addGroupHeading({{0, QStringLiteral(";|f]ts]Gb|")}, {1, r.first}}, colourValue(0xFF00FF), true);
        }
        b.addData({QString::number(b.nextSerial()), r.first, money(r.second), money(r.second * 2), Blank});
    }
    // No later row announces the end of the last group, so it is closed by hand before the total.
    closeGroup(true);
    b.addTotal({{1, QStringLiteral("sÒn hDdfM")}});

    QStringList shape;
    // Each line becomes its kind number and its first cell. A group heading adds two lines, an
    // empty one of kind 5 and the heading of kind 1, which puts the R1 subtotal at index 5 and the
    // R3 subtotal at index 15.
    for (const ReportLine &line : l.lines)
        shape << QStringLiteral("%1:%2").arg(int(line.kind)).arg(line.cells.at(0).trimmed());
    // R2 sums to 0: no subtotal, but R3 still counts from 1.
    EXPECT_EQ(shape.join(QLatin1Char(' ')),
              QStringLiteral("5: 1:;|f]ts]Gb| 0:1 0:2 3:===== 2: 3:===== 5: 1:;|f]ts]Gb| 0:1 5: 1:;|f]ts]Gb| 0:1 0:2 "
                             "3:===== 2: 3:===== 4:"));
    EXPECT_EQ(l.lines.at(5).cells.at(2), QStringLiteral("30.50"));  // R1 subtotal
    EXPECT_EQ(l.lines.at(15).cells.at(2), QStringLiteral("-0.25")); // R3 subtotal
    // 30.50 + 0 - 0.25: the grand sums take in every group, whether or not its subtotal was
    // written.
    EXPECT_EQ(l.lines.last().cells.at(2), QStringLiteral("30.25"));
    EXPECT_EQ(l.lines.last().cells.at(3), QStringLiteral("60.50"));
    EXPECT_EQ(l.lines.at(1).colour, QColor(255, 0, 255));
    EXPECT_TRUE(l.lines.at(1).bold);
    // A separator leaves hidden columns blank.
    EXPECT_EQ(l.lines.at(4).cells,
              (QStringList{QStringLiteral("====="), QString(35, QLatin1Char('=')), QString(16, QLatin1Char('=')),
                           QString(16, QLatin1Char('=')), Blank}));
    EXPECT_EQ(l.dataCount(), 5);
}

TEST(ReportList, OnlyTickedDataLinesGiveTheirKeys)
{
    ReportList l = sample();
    ListBuilder b(l, {2});
    b.addData({QStringLiteral("1")}, 7, true);
    b.addData({QStringLiteral("2")}, 9, false);
    b.addData({QStringLiteral("3")}, 4, true);
    // The total is ticked as well but gives no key, because it is not a data line.
    b.addTotal({}).ticked = true;
    EXPECT_EQ(l.tickedKeys(), (QList<qint64>{7, 4}));
    // A line given fewer cells than there are columns is filled up to all five.
    EXPECT_EQ(l.lines.at(1).cells.size(), 5);
}

TEST(ReportList, PackedCellsKeepTheirTextsAndChangeAlone)
{
    // Enough lines to fill several blocks; texts of every length, literals and nulls among them.
    QList<QStringList> written;
    // The packed cells are compared with plain copies that get the same edits, so a stray write
    // into a neighbour shows up as a difference.
    QList<QStringList> packed;
    {
        CellBlocks blocks;
        for (int i = 0; i < 3000; ++i) {
            // Column 7 repeats down runs of lines, as an office's name does on each of its staff.
            const QStringList cells{QString::number(i), QString(i % 97, QChar(u'a' + i % 26)), Blank, QString(),
                                    QStringLiteral(""), money(i * 1.25), QString(20000 * (i % 1000 == 0), u'x'),
                                    QStringLiteral("office %1").arg(i / 12)};
            written << QStringList(cells);
            for (QString &c : written.last())
                c.detach(); // texts of their own, never shared with the packed ones
            QStringList mine = cells;
            // Rewrites the list in place, so the copy made above it is what gets packed and the
            // source cells stay as they were.
            blocks.pack(mine);
            packed << mine;
        }
    } // the packer is gone: the cells alone hold their blocks
    ASSERT_EQ(packed, written);
    for (int i = 0; i < packed.size(); ++i) {
        // QString compares null and empty as equal, so the list comparison would not notice one
        // turning into the other.
        EXPECT_TRUE(packed.at(i).at(3).isNull());
        EXPECT_FALSE(packed.at(i).at(4).isNull());
    }

    // A change to one cell touches no other, wherever it grows.
    packed[10][1] += QStringLiteral("tail");
    packed[10][0].prepend(QStringLiteral("head"));
    packed[11][5].replace(0, 1, QStringLiteral("9"));
    packed[13][7] += QStringLiteral(" moved"); // one of a run of equal texts
    // The same four edits on the plain copies; comparing the whole lists then also covers the
    // cells that were not touched.
    written[10][1] += QStringLiteral("tail");
    written[10][0].prepend(QStringLiteral("head"));
    written[11][5].replace(0, 1, QStringLiteral("9"));
    written[13][7] += QStringLiteral(" moved");
    EXPECT_EQ(packed, written);

    // A cell kept outlives its list, and the last cell of a block can still grow in place.
    QString kept = packed.at(2999).at(1);
    // Taken from the plain copies, as the packed list is about to be emptied. Row 2999 has 2999 %
    // 97 = 89 characters in this column.
    const QString keptText = written.at(2999).at(1);
    packed.clear();
    EXPECT_EQ(kept, keptText);
    kept += QStringLiteral("more");
    EXPECT_EQ(kept, keptText + QStringLiteral("more"));
    // Growing must leave the closing zero that utf16() promises right after the last character.
    EXPECT_EQ(kept.utf16()[kept.size()], u'\0');
}

TEST(ReportList, BuiltLinesReadAsWritten)
{
    ReportList l = sample();
    ListBuilder b(l, {2});
    for (int i = 0; i < 500; ++i)
        b.addData({QString::number(b.nextSerial()), QStringLiteral("name %1").arg(i), money(i), money(-i)}, i);
    b.addTotal({{1, QStringLiteral("hDdfM ")}});
    // Copies of a list share their data until one is changed. The edit that follows must separate
    // them and leave the copy with its old name.
    ReportList copy = l;
    l.lines[3].cells[1] = QStringLiteral("changed");
    EXPECT_EQ(copy.lines.at(3).cells.at(1), QStringLiteral("name 3"));
    EXPECT_EQ(l.lines.at(4).cells, (QStringList{QStringLiteral("5"), QStringLiteral("name 4"), QStringLiteral("4.00"),
                                                QStringLiteral("-4.00"), Blank}));
    // 0 + 1 + ... + 499 = 499 * 500 / 2 = 124750.
    EXPECT_EQ(l.lines.last().cells.at(2), money(124750));
}

TEST(ReportList, PaisaAreReadFromTheCellAsWritten)
{
    // Thousands commas and outer spaces are ignored, a whole number counts as rupees ("12" gives
    // 1200), and a cell without a number, such as a separator, counts as 0.
    const QList<QPair<QString, qint64>> cases{{QStringLiteral("1,234.50"), 123450}, {QStringLiteral("0.00"), 0},
                                              {QStringLiteral(" -7.05 "), -705},     {QStringLiteral("==="), 0},
                                              {QStringLiteral("12"), 1200},          {Blank, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(paisaOf(c.first), c.second) << qPrintable(c.first);
}

// Starts each test from a reset context with known office names, since the exports print them as
// head lines. The scripted prompter records messages so that a test can check them.
class ReportExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        hv::resetContext();
        hv::ctx().office.officeName = QStringLiteral("Office");
        hv::ctx().office.districtName = QStringLiteral("District");
        hv::ctx().office.fYearLabel = QStringLiteral("2081\u00F782");
    }
    hv::ScriptedPrompter prompts;
};

TEST_F(ReportExport, ListFormHoldsHeadLinesCaptionsAndEveryLine)
{
    ReportList l = sample();
    // A list without lines still gives the head lines and captions, with no line break at the end.
    EXPECT_EQ(listText(l), QStringLiteral("Office\r\nDistrict\r\nSN\tName\tA\tB\tKey"));
    ListBuilder b(l, {2});
    b.addData({QStringLiteral("1"), QStringLiteral("x"), money(1), money(2), Blank});
    b.addTotal({{1, QStringLiteral("T")}});
    // This form keeps the hidden key column. Blank cells come out as a single space, as does B in
    // the total because it is not summed here.
    EXPECT_EQ(listText(l, {QStringLiteral("Head")}),
              QStringLiteral("Office\r\nDistrict\r\nHead\r\nSN\tName\tA\tB\tKey\r\n1\tx\t1.00\t2.00\t \r\n \tT\t1.00\t \t "));
}

TEST_F(ReportExport, GridFormLeavesHiddenColumnsOut)
{
    ReportList l = sample();
    ListBuilder b(l, {2});
    b.addData({QStringLiteral("1"), QStringLiteral("x"), money(1), money(2), QStringLiteral("secret")});
    const hv::GridData g = gridData(l);
    // The captions take up one row of the grid, so one data line makes two.
    EXPECT_EQ(g.rows.size(), 2);
    EXPECT_EQ(hv::gridExportText(g, hv::ctx().office),
              QStringLiteral("Office\r\nDistrict\r\ncf=j= 2081\u00F782 sf] tnaL k|ltj]bg\r\nSN\tName\tA\tB\r\n1\tx\t1.00\t2.00"));
}

TEST_F(ReportExport, RecordsTakeTheLinesOfTheChosenKindsInColumnOrder)
{
    ReportList l = sample();
    ListBuilder b(l, {2});
    b.addData({QStringLiteral("1"), QStringLiteral("x"), money(1)});
    b.addSeparator(runs(l, 3));
    b.addTotal({});
    // Field names are matched to columns from the left: three names take the first three of the
    // five columns.
    const hv::report::RecordSet all = recordsOf(l, {QStringLiteral("SN"), QStringLiteral("Name"), QStringLiteral("A")});
    EXPECT_EQ(all.rowCount(), 3);
    EXPECT_EQ(all.value(0, QStringLiteral("A")).toString(), QStringLiteral("1.00"));
    // Restricting the kinds leaves out the separator, so the total moves up to row 1.
    const hv::report::RecordSet data =
        recordsOf(l, {QStringLiteral("SN"), QStringLiteral("Name")}, {LineKind::Data, LineKind::Total});
    EXPECT_EQ(data.rowCount(), 2);
    EXPECT_EQ(data.value(1, 0).toString(), Blank);
}

TEST_F(ReportExport, PreviewOfNoRecordsSaysSoAndAJobGoesToTheSink)
{
    hv::setPrinterProbe([] { return true; });
    int shown = 0;
    QString caption;
    // The sink receives the job in place of a preview and writes to local variables by reference.
    // It has to be removed before they go out of scope.
    setPreviewSink([&](hv::ReportJob &job, QWidget *) {
        ++shown;
        caption = job.layout().item(QStringLiteral("Lbl"))->caption;
        EXPECT_EQ(job.data().rowCount(), 1);
    });
    hv::report::Layout layout;
    layout.name = QStringLiteral("Test");
    layout.pageHeader.items << hv::report::label(QStringLiteral("Lbl"), 0, 0, 100, 100, {});

    // An empty record set is refused with a message, and the sink is never reached.
    EXPECT_FALSE(previewReport(layout, hv::report::RecordSet({QStringLiteral("A")}), nullptr));
    EXPECT_EQ(prompts.texts(hv::PromptKind::Critical), QStringList{RecordNotFound});
    EXPECT_EQ(shown, 0);

    hv::report::RecordSet rs({QStringLiteral("A")});
    rs.append({1});
    // The callback runs before the job is handed over, so the sink already sees the changed
    // caption.
    EXPECT_TRUE(previewReport(layout, rs, nullptr,
                              [](hv::ReportJob &job) { job.layout().setCaption(QStringLiteral("Lbl"), QStringLiteral("set")); }));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(caption, QStringLiteral("set"));
    setPreviewSink({});
    hv::setPrinterProbe({});
}

TEST_F(ReportExport, AnEmptyListPrintsItsHeadingsWhenTheReportSaysSo)
{
    hv::setPrinterProbe([] { return true; });
    int shown = 0;
    setPreviewSink([&](hv::ReportJob &job, QWidget *) {
        ++shown;
        // The job has no rows but keeps its field names, F1 to F3 from numberedFields(3).
        EXPECT_TRUE(job.data().isEmpty());
        EXPECT_EQ(job.data().fields(), (QStringList{QStringLiteral("F1"), QStringLiteral("F2"), QStringLiteral("F3")}));
    });
    hv::report::Layout layout;
    layout.name = QStringLiteral("Test");
    ReportList l = sample();
    // The last argument lets the empty set through, so the same kind of call that fails in the
    // test above succeeds here and raises no message.
    EXPECT_TRUE(previewReport(layout, recordsOf(l, numberedFields(3)), nullptr, {}, EmptyReport::Printed));
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(prompts.texts(hv::PromptKind::Critical).isEmpty());
    // The sink refers to a local counter and would outlast this test if it were left in place.
    setPreviewSink({});
    hv::setPrinterProbe({});
}
