#include "reports/common/reportpreview.h"

#include "frame/kit/prompts.h"
#include "layouts/printing.h"

namespace hv::reports {

namespace {

PreviewSink &sink()
{
    static PreviewSink current;
    return current;
}

PrintSink &printSink()
{
    static PrintSink current;
    return current;
}

} // namespace

report::RecordSet recordsOf(const ReportList &list, const QStringList &fields, const QList<LineKind> &kinds)
{
    report::RecordSet rs(fields);
    for (const ReportLine &l : list.lines) {
        if (!kinds.isEmpty() && !kinds.contains(l.kind))
            continue;
        QVariantList values;
        values.reserve(fields.size());
        for (qsizetype i = 0; i < fields.size(); ++i)
            values << (i < l.cells.size() ? l.cells.at(i) : QString());
        rs.append(std::move(values));
    }
    return rs;
}

PreviewSink setPreviewSink(PreviewSink s)
{
    PreviewSink previous = std::move(sink());
    sink() = std::move(s);
    return previous;
}

PrintSink setPrintSink(PrintSink s)
{
    PrintSink previous = std::move(printSink());
    printSink() = std::move(s);
    return previous;
}

bool printReport(report::Layout layout, report::RecordSet data, const std::function<void(ReportJob &)> &setup)
{
    if (data.isEmpty())
        return false;
    ReportJob job(std::move(layout), std::move(data));
    if (setup)
        setup(job);
    if (printSink())
        printSink()(job);
    else
        job.render(job.printer());
    return true;
}

bool previewReport(report::Layout layout, report::RecordSet data, QWidget *parent,
                   const std::function<void(ReportJob &)> &setup)
{
    if (data.isEmpty()) {
        showCritical(RecordNotFound);
        return false;
    }
    ReportJob job(std::move(layout), std::move(data));
    if (setup)
        setup(job);
    if (sink())
        sink()(job, parent);
    else
        job.preview(parent);
    return true;
}

} // namespace hv::reports
