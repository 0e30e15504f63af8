#pragma once
// A report's preview: its records bound to its layout on the banded renderer
// (ReportJob: the orientation of the layout table, the office heading), shown
// in the report preview, from which the user prints or saves a PDF.
//
//   report::RecordSet rs = reports::recordsOf(list, {"SN", "Name", "Amount"});
//   reports::previewReport(layouts::FlatReports(), std::move(rs), this,
//                          [](ReportJob &job) { job.layout().setCaption("LblDate", "..."); });
#include "layouts/layout.h"
#include "layouts/recordset.h"
#include "reports/common/reportlist.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace hv::report {
class PageRun;
}

namespace hv {
class ReportJob;
}

namespace hv::reports {

inline const QString RecordNotFound = QStringLiteral("Record not found.");

// The text fields of a record set built from a list: "F1" to "F<count>".
QStringList numberedFields(int count, const QString &stem = QStringLiteral("F"));

// The lines of the given kinds (every kind when empty) as records of the named
// fields, each line's cells in column order (extra cells dropped, missing ones empty).
report::RecordSet recordsOf(const ReportList &list, const QStringList &fields, const QList<LineKind> &kinds = {});

// Where a finished job goes: the preview window by default. Tests put a sink
// that writes the PDF instead. Returns the sink it replaces.
using PreviewSink = std::function<void(ReportJob &job, QWidget *parent)>;
PreviewSink setPreviewSink(PreviewSink sink);

// Where reports printed without a dialog go: the default printer, unless a
// target is set (tests and benchmarks point the job at a PDF file). The target
// gets the job's printer, set up as the first report's job, before it starts.
// Returns the target it replaces.
using PrintTarget = std::function<void(QPrinter &printer)>;
PrintTarget setPrintTarget(PrintTarget target);

// Reports printed one after another as one printer job, without a print
// dialog, each from a new page. The job starts with the first report that has
// records and ends with finish() or when the run goes; what was printed before
// an error stays printed.
class PrintRun {
public:
    PrintRun();
    ~PrintRun();
    PrintRun(const PrintRun &) = delete;
    PrintRun &operator=(const PrintRun &) = delete;

    // Makes the report's job (orientation, office heading), lets setup finish
    // the layout and prints it. False, and nothing printed, without records.
    bool print(report::Layout layout, report::RecordSet data, const std::function<void(ReportJob &)> &setup = {});
    int reports() const { return reports_; }
    int pages() const;
    void finish();

private:
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<report::PageRun> pages_;
    int reports_ = 0;
};

// Whether a report without records is refused or printed (headings only).
enum class EmptyReport { Refused, Printed };

// Refused: "Record not found." (critical icon) and false when there are no
// records. Otherwise makes the job (orientation, office heading), lets setup
// finish the layout (captions, bindings, margins) and hands the job to the preview.
bool previewReport(report::Layout layout, report::RecordSet data, QWidget *parent,
                   const std::function<void(ReportJob &)> &setup = {}, EmptyReport empty = EmptyReport::Refused);

} // namespace hv::reports
