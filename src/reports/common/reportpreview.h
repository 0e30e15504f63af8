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

class QWidget;

namespace hv {
class ReportJob;
}

namespace hv::reports {

inline const QString RecordNotFound = QStringLiteral("Record not found.");

// The lines of the given kinds (every kind when empty) as records of the named
// fields, each line's cells in column order (extra cells dropped, missing ones empty).
report::RecordSet recordsOf(const ReportList &list, const QStringList &fields, const QList<LineKind> &kinds = {});

// Where a finished job goes: the preview window by default. Tests put a sink
// that writes the PDF instead. Returns the sink it replaces.
using PreviewSink = std::function<void(ReportJob &job, QWidget *parent)>;
PreviewSink setPreviewSink(PreviewSink sink);

// Where a report printed without a dialog goes: every page to the job's
// printer (the default printer) by default. Tests and benchmarks put a sink
// that writes a PDF instead. Returns the sink it replaces.
using PrintSink = std::function<void(ReportJob &job)>;
PrintSink setPrintSink(PrintSink sink);

// Makes the job (orientation, office heading), lets setup finish the layout
// and prints it through the print sink, without a print dialog. False, and
// nothing printed, when there are no records.
bool printReport(report::Layout layout, report::RecordSet data, const std::function<void(ReportJob &)> &setup = {});

// "Record not found." (critical icon) and false when there are no records.
// Otherwise makes the job (orientation, office heading), lets setup finish the
// layout (captions, bindings, margins) and hands the job to the preview.
bool previewReport(report::Layout layout, report::RecordSet data, QWidget *parent,
                   const std::function<void(ReportJob &)> &setup = {});

} // namespace hv::reports
