/*
 * Turns a layout and its records into a printer job that can be previewed, printed or saved as
 * PDF. Constructing a ReportJob looks up the orientation, forces it on the job's printer and fills
 * the office heading from the shared context, so the context must hold the office data by then.
 * Preview and PDF both go through the same render call. The printer probe is shared by the whole
 * program, and a replacement affects later jobs until it is put back.
 */
#include "layouts/printing.h"

#include "calendar/error.h"
#include "frame/context.h"
#include "frame/kit/prompts.h"
#include "frame/paths.h"
#include "frame/pictures.h"
#include "layouts/render.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrinterInfo>
#include <QToolBar>

namespace hv {

namespace {

// A static inside the function exists from its first use, whatever order other files initialise
// in.
std::function<bool()> &probe()
{
    static std::function<bool()> current;
    return current;
}

void turn(QPrinter &job, PageOrientation o)
{
    job.setPageOrientation(o == PageOrientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

// The job is turned before the printer check, so preview and PDF get the right orientation even
// without a printer. The enum values 1 and 2 are passed on as the numbers SetPrinterMode expects.
void force(QPrinter &job, PageOrientation o)
{
    turn(job, o);
    if (!printerInstalled()) {
        showInfo(NoPrinterMessage);
        return;
    }
    ctx().printOrientation = int(o);
    SetPrinterMode(job, 1, int(o));
}

} // namespace

const std::vector<LayoutOrientation> &layoutOrientations()
{
    static const std::vector<LayoutOrientation> table = [] {
        std::vector<LayoutOrientation> t;
        for (const char *name :
             {"BankGist", "BankReports", "BankReportsNew", "BankReportsNewInd", "BankReportsTax", "BioData",
              "BioDataB", "DarbandiCount", "DarbandiR", "DarbandiStatusR", "Disaster", "FlatReports", "GradePlus",
              "LaganiKosh", "OtherRepAll", "OtherRepo", "PFReports", "PIReport", "RptDisLetters", "RptLetters",
              "RptStatement"})
            t.push_back({QString::fromLatin1(name), PageOrientation::Portrait});
        for (const char *name : {"AnnualR", "BankGist1", "BankGist2", "DemandReport", "MsgReport", "NikasaLetters",
                                 "ProfileSheet", "SalarySheet", "Talab", "TalabAll"})
            t.push_back({QString::fromLatin1(name), PageOrientation::Landscape});
        return t;
    }();
    return table;
}

std::optional<PageOrientation> layoutOrientation(const QString &layout)
{
    // The match is exact, letter case included: BankGist is portrait while BankGist1 is landscape.
    // An unlisted name gives no value, and the caller chooses.
    for (const LayoutOrientation &row : layoutOrientations())
        if (row.layout == layout)
            return row.orientation;
    return std::nullopt;
}

bool printerInstalled()
{
    // The first test asks whether a probe is set; the second pair of brackets calls it.
    if (probe())
        return probe()();
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

std::function<bool()> setPrinterProbe(std::function<bool()> p)
{
    std::function<bool()> previous = std::move(probe());
    probe() = std::move(p);
    return previous;
}

void SetPortrait(QPrinter &job)
{
    force(job, PageOrientation::Portrait);
}

void SetLandscape(QPrinter &job)
{
    force(job, PageOrientation::Landscape);
}

void SetPrinterMode(QPrinter &job, int duplex, int orientation)
{
    // A PDF job or one without a printer name has no device to set.
    if (job.outputFormat() != QPrinter::NativeFormat || job.printerName().isEmpty())
        return;
    const QPrinter::DuplexMode mode = duplex == 2   ? QPrinter::DuplexLongSide
                                      : duplex == 3 ? QPrinter::DuplexShortSide
                                                    : QPrinter::DuplexNone;
    const QPageLayout::Orientation o = orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
    job.setDuplex(mode);
    job.setPageOrientation(o);
    // The settings are read back because setDuplex returns no result.
    if (job.duplex() != mode || job.pageLayout().orientation() != o)
        showInfo(PrinterModeMessage);
}

// Captions set on the job's layout after construction replace these; later changes to the context
// do not reach an existing job.
void fillOfficeHeading(report::Layout &layout)
{
    const OfficeIdentity &office = ctx().office;
    layout.setCaption(QStringLiteral("LblOffice"), office.officeName);
    layout.setCaption(QStringLiteral("Lbladdress"), office.officeAddressLine);
    layout.setCaption(QStringLiteral("Lblphone"), office.officePhone);
    layout.setCaption(QStringLiteral("LblFyear"), QStringLiteral("cf=j=M ") + office.fYearLabel);
    layout.setOfficeLogo(pictureFromBytes(officeLogo()));
}

ReportJob::ReportJob(report::Layout layout, report::RecordSet data)
    : layout_(std::move(layout)), data_(std::move(data)), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    printer_->setPageSize(QPageSize(QPageSize::A4));
    if (!printerInstalled())
        printer_->setOutputFormat(QPrinter::PdfFormat); // the preview's print then saves a PDF
    // The table wins over the layout's own landscape flag, which counts only for names not listed.
    const PageOrientation o = layoutOrientation(layout_.name)
                                  .value_or(layout_.landscape ? PageOrientation::Landscape : PageOrientation::Portrait);
    if (o == PageOrientation::Landscape)
        SetLandscape(*printer_);
    else
        SetPortrait(*printer_);
    fillOfficeHeading(layout_);
}

ReportJob::~ReportJob() = default;

int ReportJob::render(QPrinter &printer) const
{
    return report::render(layout_, data_, printer);
}

// A separate printer keeps the job's own output settings unchanged, while the copied page layout
// gives the same page breaks.
int ReportJob::savePdf(const QString &path) const
{
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(path);
    pdf.setPageLayout(printer_->pageLayout());
    const int pages = render(pdf);
    if (!QFileInfo::exists(path))
        throw AppError(ErrFile, QStringLiteral("Cannot write %1.").arg(path));
    return pages;
}

// The dialog uses this job's printer and its handlers capture this, so the job must outlive it.
// The returned pointer owns the dialog even with a parent, so it must be released before that
// parent is destroyed.
std::unique_ptr<QPrintPreviewDialog> ReportJob::makePreview(QWidget *parent)
{
    auto dialog = std::make_unique<QPrintPreviewDialog>(printer_.get(), parent);
    dialog->setWindowTitle(layout_.caption.isEmpty() ? layout_.name : layout_.caption);
    QPrintPreviewDialog *d = dialog.get();
    // Each request paginates and paints again from the current layout and records.
    QObject::connect(d, &QPrintPreviewDialog::paintRequested, d,
                     [this](QPrinter *p) { guarded([&] { render(*p); }); });
    // Without a tool bar the preview still works, just without this button.
    if (auto *bar = d->findChild<QToolBar *>()) {
        QAction *pdf = bar->addAction(QStringLiteral("Save PDF"));
        QObject::connect(pdf, &QAction::triggered, d, [this, d] {
            guarded([&] {
                const QString suggested = QDir(dataFolder()).filePath(layout_.name + QStringLiteral(".pdf"));
                const QString path = QFileDialog::getSaveFileName(d, QStringLiteral("Save PDF"), suggested,
                                                                  QStringLiteral("PDF (*.pdf)"));
                if (!path.isEmpty())
                    savePdf(path);
            });
        });
    }
    return dialog;
}

void ReportJob::preview(QWidget *parent)
{
    // The temporary dialog lives until exec returns, then is destroyed.
    makePreview(parent)->exec();
}

} // namespace hv
