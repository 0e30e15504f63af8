// The banded renderer's paginator over one long group whose header repeats on
// every page (a printed list of every staff member of a district under one
// heading): 12,000 and 60,000 records. Pagination must grow with the records,
// not with their square: 60,000 records within 6 times the time of 12,000.
#include "benchkit.h"

#include "layouts/flatreports.h"
#include "layouts/render.h"

#include <QCoreApplication>

#include <vector>

namespace {

using namespace hv;

report::RecordSet records(int n)
{
    report::RecordSet rs({QStringLiteral("SN"), QStringLiteral("Name"), QStringLiteral("Level"), QStringLiteral("Bank"),
                          QStringLiteral("AcNo"), QStringLiteral("Remarks"), QStringLiteral("Group")});
    for (int i = 0; i < n; ++i)
        rs.append({i + 1, QStringLiteral("gfd %1").arg(i), QStringLiteral("k|f=lj="), QStringLiteral("a}+s"),
                   QStringLiteral("%1-%2").arg(i % 997).arg(i), QStringLiteral(" "), QStringLiteral("all")});
    return rs;
}

report::Layout oneLongGroup()
{
    report::Layout l = layouts::FlatReports();
    report::Group g;
    g.field = QStringLiteral("Group");
    g.header = {QStringLiteral("GroupHeader"), 300, {}};
    g.footer = {QStringLiteral("GroupFooter"), 300, {}};
    g.repeatHeader = true;
    l.groups = {g};
    return l;
}

// Reads through more memory than the processor caches hold, so that each
// pagination starts as a print does, with its records no longer cached: 12,000
// records would otherwise sit in the cache between runs and 60,000 would not,
// and the ratio would measure the cache instead of the paginator.
void evictCaches()
{
    static std::vector<char> junk(std::size_t(96) << 20, 1);
    long sum = 0;
    for (std::size_t i = 0; i < junk.size(); i += 64)
        sum += junk[i]++;
    benchmark::DoNotOptimize(sum);
}

void BM_Paginate(benchmark::State &state)
{
    const report::RecordSet rs = records(int(state.range(0)));
    const report::Layout layout = oneLongGroup();
    qsizetype pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        evictCaches();
        state.ResumeTiming();
        pages = report::paginate(layout, rs, 16838).size(); // A4, twips
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = double(pages);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::RegisterBenchmark("Paginate", BM_Paginate)->Arg(12000)->Arg(60000)->Unit(benchmark::kMillisecond);
    bench::RatioReporter reporter;
    bench::runRegistered(argc, argv, reporter);
    reporter.printRatio("Paginate/60000", "Paginate/12000", "paginator, one long group, 60,000 / 12,000 records", 6.0);
    return 0;
}
