/*
 * Turns list lines into records and sends them, bound to a layout, either to a preview or straight
 * to a printer. previewReport makes one job per call, while a PrintRun keeps one printer and one
 * page run over several print() calls. Two replaceable function objects, held for the whole
 * process, redirect these outputs; left empty, the built-in way is taken.
 */
#include "reports/common/reportpreview.h"

#include "frame/kit/prompts.h"
#include "layouts/printing.h"
#include "layouts/render.h"

#include <QPrinter>

namespace hv::reports {

namespace {

PreviewSink &sink()
{
    static PreviewSink current;
    return current;
}

PrintTarget &printTarget()
{
    static PrintTarget current;
    return current;
}

} // namespace

QStringList numberedFields(int count, const QString &stem)
{
    QStringList out;
    for (int i = 1; i <= count; ++i)
        out << stem + QString::number(i);
    return out;
}

report::RecordSet recordsOf(const ReportList &list, const QStringList &fields, const QList<LineKind> &kinds)
{
    report::RecordSet rs(fields);
    for (const ReportLine &l : list.lines) {
        if (!kinds.isEmpty() && !kinds.contains(l.kind))
            continue;
        QVariantList values;
        values.reserve(fields.size());
        // Each record gets one value per field: with three fields, a line of two cells ends in an
        // empty value, and a fourth cell is dropped.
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

PrintTarget setPrintTarget(PrintTarget t)
{
    PrintTarget previous = std::move(printTarget());
    printTarget() = std::move(t);
    return previous;
}

PrintRun::PrintRun() = default;

PrintRun::~PrintRun()
{
    finish();
}

bool PrintRun::print(report::Layout layout, report::RecordSet data, const std::function<void(ReportJob &)> &setup)
{
    if (data.isEmpty())
        return false;
    ReportJob job(std::move(layout), std::move(data));
    if (setup)
        setup(job);
    // Made once, from the first report with records; the page layout and duplex mode of later jobs
    // aren't copied to this printer.
    if (!printer_) {
        // The job's printer as the report set it up: page, orientation, sides.
        const QPrinter &first = job.printer();
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (first.outputFormat() == QPrinter::NativeFormat && !first.printerName().isEmpty())
            printer_->setPrinterName(first.printerName());
        printer_->setPageLayout(first.pageLayout());
        printer_->setDuplex(first.duplex());
        // Comes after the page setup, so the target can override it, and before the page run takes
        // the printer.
        if (printTarget())
            printTarget()(*printer_);
        pages_ = std::make_unique<report::PageRun>(*printer_);
    }
    pages_->paint(job.layout(), job.data());
    ++reports_;
    return true;
}

int PrintRun::pages() const
{
    return pages_ ? pages_->pages() : 0;
}

void PrintRun::finish()
{
    if (pages_)
        pages_->end();
}

bool previewReport(report::Layout layout, report::RecordSet data, QWidget *parent,
                   const std::function<void(ReportJob &)> &setup, EmptyReport empty)
{
    // Tested before the job is made, so setup doesn't run for a refused report.
    if (data.isEmpty() && empty == EmptyReport::Refused) {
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
