// The printed office list (the layout FlatReports) of every office of the district
// to a PDF file, against the same rows read through the engine's C client and
// drawn straight onto a PDF with QPainter: the same page heading, the same fields
// in the same boxes and fonts, page after page, without the banded renderer.
// 1,000 and 5,000 offices on both engines.
#include "benchkit.h"

#include "frame/connections.h"
#include "frame/fonts/legacyfont.h"
#include "layouts/flatreports.h"
#include "layouts/printing.h"
#include "organisation/office/officelist.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace hv;

// Selects the engine before loading, so the keys come from the database being measured. Both
// benchmarks take their keys from here, outside their timed loops, and so print the same offices.
QList<int> allOffices(const bench::Engine &e)
{
    bench::useEngine(e);
    return office::loadOfficeList({}).keys;
}

// Each timed pass queries the records, builds the job and writes the PDF, overwriting the same
// path. The statement count afterwards runs the record query alone. The path is held by pointer
// and must stay alive until the benchmarks have run.
void BM_Print(benchmark::State &state, const bench::Engine *e, const QString *pdf)
{
    const QList<int> keys = allOffices(*e);
    setPrinterProbe([] { return false; });
    int pages = 0;
    for (auto _ : state) {
        const auto job = office::officeListJob(office::officeListRecords(keys));
        pages = job->savePdf(*pdf);
    }
    state.counters["pages"] = pages;
    bench::countStatements(state, mainDb(), [&] { office::officeListRecords(keys); });
}

// One office as the C client reads it: local level, key, name, level, bank, account, remote.
struct RawOffice {
    // The members' order matters: readOffices fills them by position, the five strings first, then
    // the key and the flag. The query returns the key as column 1, so the columns are taken in the
    // order 0, 2, 3, 4, 5, 1, 6.
    std::string localLevel, name, level, bank, account;
    int sid = 0;
    bool remote = false;
};

// SQLite hands back a null pointer for an SQL NULL, which std::string must not be built from; it
// becomes an empty string here.
std::string textOf(const char *p)
{
    return p ? std::string(p) : std::string();
}

// Runs every statement for the keys with its parameters written into the text, gathers the rows in
// one vector and sorts them at the end, since several result sets may have to be merged.
std::vector<RawOffice> readOffices(bench::RawReader &raw, const QList<int> &keys)
{
    std::vector<RawOffice> out;
    for (const auto &[sql, params] : office::officeListRecordStatements(keys)) {
        const QByteArray text = bench::inlineParams(sql, params);
        if (raw.pg()) {
            PGresult *res = PQexec(raw.pg(), text.constData());
            for (int r = 0; r < PQntuples(res); ++r)
                out.push_back({textOf(PQgetvalue(res, r, 0)), textOf(PQgetvalue(res, r, 2)),
                               textOf(PQgetvalue(res, r, 3)), textOf(PQgetvalue(res, r, 4)),
                               textOf(PQgetvalue(res, r, 5)), atoi(PQgetvalue(res, r, 1)),
                               atoi(PQgetvalue(res, r, 6)) != 0});
            // The rows hold copies made by textOf, so the result can be released here.
            PQclear(res);
        } else {
            sqlite3_stmt *st = nullptr;
            sqlite3_prepare_v2(raw.lite(), text.constData(), int(text.size()), &st, nullptr);
            // SQLite's text pointer is valid only until the next step or finalize, so each column
            // is copied at once.
            const auto col = [st](int c) { return textOf(reinterpret_cast<const char *>(sqlite3_column_text(st, c))); };
            while (sqlite3_step(st) == SQLITE_ROW)
                out.push_back({col(0), col(2), col(3), col(4), col(5), sqlite3_column_int(st, 1),
                               sqlite3_column_int(st, 6) != 0});
            sqlite3_finalize(st);
        }
    }
    // drawRaw starts a heading whenever the local level changes, so offices of one level must
    // stand together. Name and then key settle the order within a level.
    std::stable_sort(out.begin(), out.end(), [](const RawOffice &a, const RawOffice &b) {
        if (a.localLevel != b.localLevel)
            return a.localLevel < b.localLevel;
        if (a.name != b.name)
            return a.name < b.name;
        return a.sid < b.sid;
    });
    return out;
}

QFont fontOf(const report::Font &f)
{
    QFont q(f.family);
    q.setPointSizeF(f.points);
    q.setBold(f.bold);
    return q;
}

// The rows drawn straight: every page its heading, then one line per record with
// the detail's boxes and font, a heading and a rule per local level.
int drawRaw(const std::vector<RawOffice> &offices, const report::Layout &l, const QString &path)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setFullPage(true);
    QPainter p(&printer);
    // Layout measures are twips, 1440 to the inch. At 1200 dots per inch k is 0.833, so a box 720
    // twips wide becomes 600 dots.
    const double k = printer.resolution() / 1440.0;
    const auto box = [&](const report::Item &it, int top) {
        return QRectF((l.leftMargin + it.left) * k, (l.topMargin + top + it.top) * k, it.width * k, it.height * k);
    };
    // A point is 20 twips, so a paper height of 842 points gives 16840.
    const int paper = qRound(printer.paperRect(QPrinter::Point).height() * 20);
    // Vertical positions in the body count from the top margin, which box adds back, so both
    // margins come off the paper height here.
    const int bodyBottom = paper - l.topMargin - l.bottomMargin - l.pageFooter.height;
    const QFont detailFont = fontOf(l.detail.items.first().font);
    // Starting at the bottom makes the first line open page 1 with its heading. Without offices no
    // line is drawn and the result is 0 pages.
    int y = bodyBottom, page = 0;
    const auto line = [&](const QStringList &texts) {
        if (y + l.detail.height > bodyBottom) {
            if (page > 0) {
                // The number belongs to the page being left, so it is drawn before newPage moves
                // the painter on.
                for (const report::Item &it : l.pageFooter.items)
                    if (it.kind == report::ItemKind::Label)
                        p.drawText(box(it, bodyBottom), QString::number(page));
                printer.newPage();
            }
            ++page;
            for (const report::Item &it : l.pageHeader.items) {
                if (it.kind == report::ItemKind::Line) {
                    p.drawLine(box(it, 0).topLeft(), box(it, 0).topRight());
                } else if (it.kind == report::ItemKind::Label) {
                    p.setFont(fontOf(it.font));
                    p.drawText(box(it, 0), Qt::AlignLeft | Qt::AlignTop, it.caption);
                }
            }
            // The heading's labels changed the painter's font, so the detail font is restored
            // before the rows go on.
            p.setFont(detailFont);
            y = l.pageHeader.height;
        }
        // Boxes without a text stay blank, so an empty list only moves down one line.
        for (int i = 0; i < texts.size() && i < l.detail.items.size(); ++i)
            p.drawText(box(l.detail.items[i], y), Qt::AlignLeft | Qt::AlignTop, texts[i]);
        y += l.detail.height;
    };
    std::string previous;
    int serial = 0;
    for (const RawOffice &o : offices) {
        // A new local level costs three lines (blank, heading, rule) and restarts the numbering:
        // offices of levels A, A, B are numbered 1, 2, 1.
        if (o.localLevel != previous) {
            line({});
            line({QString(QChar(169)), QString::fromStdString(o.localLevel)});
            line({QString(17, u'='), QString(52, u'='), QString(15, u'='), QString(26, u'='), QString(25, u'='),
                  QString(16, u'=')});
            previous = o.localLevel;
            serial = 0;
        }
        line({QString::number(++serial), QString::fromStdString(o.name), QString::fromStdString(o.level),
              QString::fromStdString(o.bank), QString::fromStdString(o.account),
              o.remote ? QStringLiteral("*") : QStringLiteral(" ")});
    }
    p.end();
    return page;
}

void BM_RawPrint(benchmark::State &state, const bench::Engine *e, const QString *pdf)
{
    const QList<int> keys = allOffices(*e);
    // An empty job supplies the program's own layout once, before timing, so only reading, sorting
    // and drawing are measured.
    const report::Layout layout = office::officeListJob({})->layout();
    bench::RawReader raw(*e);
    int pages = 0;
    for (auto _ : state)
        pages = drawRaw(readOffices(raw, keys), layout, *pdf);
    state.counters["pages"] = pages;
    bench::countStatements(state, raw, [&] { readOffices(raw, keys); });
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ensureProgramFonts();
    QTemporaryDir out;
    // Static, so the lambda below can use the paths without capturing them and the registered
    // benchmarks can keep their addresses.
    static const QString programPdf = out.filePath(QStringLiteral("program.pdf"));
    static const QString rawPdf = out.filePath(QStringLiteral("raw.pdf"));
    return bench::runDistrictBenchmarks(
        argc, argv, QStringLiteral("print"),
        [](const bench::Engine &e, const district::District &) {
            const std::string label = e.label.toStdString();
            hv::bench::registerBenchmark(("Print/" + label).c_str(), BM_Print, &e, &programPdf)
                ->Unit(benchmark::kMillisecond);
            hv::bench::registerBenchmark(("RawPrint/" + label).c_str(), BM_RawPrint, &e, &rawPdf)
                ->Unit(benchmark::kMillisecond);
        },
        [](const bench::RatioReporter &r, const auto &engines) {
            // The names must match the prefixes registered above, before the slash and the
            // engine's label.
            r.printRatios(engines, "Print", "RawPrint", "printed office list to PDF / raw", 1.5);
        });
}
