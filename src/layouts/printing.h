#pragma once
// Printing a report layout: the orientation of every layout, forcing it (and
// one-sided printing) on the report's own printer job, the office heading, and
// the job itself with its preview, print and PDF.
//
//   hv::ReportJob job(hv::layouts::FlatReports());   // orientation + office heading
//   job.setData(records);
//   job.preview(this);                                // print or save a PDF from there
#include "layouts/layout.h"
#include "layouts/recordset.h"

#include <QPrinter>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPrintPreviewDialog;
class QWidget;

namespace hv {

inline const QString NoPrinterMessage = QStringLiteral("Printer may not be installed.");
inline const QString PrinterModeMessage = QStringLiteral("Printer my not be installed.");

enum class PageOrientation { Portrait = 1, Landscape = 2 };

struct LayoutOrientation {
    QString layout;
    PageOrientation orientation;
};

// Every report layout with its orientation.
const std::vector<LayoutOrientation> &layoutOrientations();
std::optional<PageOrientation> layoutOrientation(const QString &layout);

// True when the system has a printer. Tests replace the probe; an empty one
// restores the real one. Returns the previous probe.
bool printerInstalled();
std::function<bool()> setPrinterProbe(std::function<bool()> probe);

// Portrait (landscape) on the job's printer and PrintOrientation 1 (2), then
// SetPrinterMode with one-sided printing. With no printer installed the job is
// still turned (preview and PDF follow it) and "Printer may not be installed."
// is shown; the printer settings are left alone.
void SetPortrait(QPrinter &job);
void SetLandscape(QPrinter &job);
// Duplex mode (1 one-sided, 2 long edge, 3 short edge) and orientation (1
// portrait, 2 landscape) on the job's printer; nothing for a job without a
// printer; "Printer my not be installed." when the printer does not take them.
void SetPrinterMode(QPrinter &job, int duplex, int orientation);

// The office heading labels the layout has: LblOffice (office name), Lbladdress
// (address line), Lblphone (phone) and LblFyear ("cf=j=M " and the fiscal year).
void fillOfficeHeading(report::Layout &layout);

// One report: its layout, its records and its printer job.
class ReportJob {
public:
    // The layout's start: the orientation of its table row (or its own for a
    // layout not in the table) and the office heading.
    explicit ReportJob(report::Layout layout, report::RecordSet data = {});
    ~ReportJob();

    report::Layout &layout() { return layout_; }
    const report::RecordSet &data() const { return data_; }
    void setData(report::RecordSet data) { data_ = std::move(data); }
    QPrinter &printer() { return *printer_; }

    // Paints onto a printer of the same page set-up; returns the page count.
    int render(QPrinter &printer) const;
    // Writes a PDF file; returns the page count. Throws AppError on failure.
    int savePdf(const QString &path) const;
    // The preview window (print and "Save PDF" from its tool bar); not shown yet.
    std::unique_ptr<QPrintPreviewDialog> makePreview(QWidget *parent = nullptr);
    // Shows the preview modally.
    void preview(QWidget *parent = nullptr);

private:
    report::Layout layout_;
    report::RecordSet data_;
    std::unique_ptr<QPrinter> printer_;
};

} // namespace hv
