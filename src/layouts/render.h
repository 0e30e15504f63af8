#pragma once
// Lays a banded layout out on pages and paints it with QPainter onto a printer
// (a real printer, a PDF file or a print preview).
#include "layouts/layout.h"
#include "layouts/recordset.h"

#include <QList>
#include <QVariant>
#include <functional>
#include <memory>

class QPainter;
class QPrinter;

namespace hv::report {

enum class BandKind { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };

// One section placed on a page.
struct Band {
    BandKind kind = BandKind::Detail;
    int level = -1;                 // group level of a group header or footer
    const Section *section = nullptr;
    int top = 0;                    // twips below the top margin
    int row = -1;                   // the record its fields show (-1: none)
    int first = -1, last = -1;      // the records its sums cover (inclusive; -1: none)
    int grow = 0;                   // twips it is taller than its section: a field of several lines grew it
};

struct Page {
    QList<Band> bands;
};

// The pages of a layout over a record set, on paper paperHeight twips high.
// Each page starts with the page header and ends with the page footer at the
// bottom margin; a band that does not fit above the footer starts a new page;
// a group header is kept with the first record under it.
// growth gives the twips a band grows by for what it shows (its tallest field of
// several lines below its box, as a report designer's "can grow"); without it
// every band keeps its section's height.
using BandGrowth = std::function<int(const Band &)>;
QList<Page> paginate(const Layout &layout, const RecordSet &data, int paperHeight, const BandGrowth &growth = {});

// A value as a number: numbers as they are, texts without thousands commas; 0 when none.
double numberOf(const QVariant &value, bool *ok = nullptr);

// A value as printed: with a number format ("0", "0.00", "#,##0.00" ...; half
// away from zero) when it is a number, else as text.
QString formatValue(const QVariant &value, const QString &format);

// A label's caption with "%p" as the page number and "%P" as the page count.
QString expandPageCodes(const QString &caption, int page, int pageCount);

// Paints every page onto printer in its current page size and orientation, the
// layout's margins measured from the paper's edges; returns the page count.
// Throws AppError when the printer cannot be started.
int render(const Layout &layout, const RecordSet &data, QPrinter &printer);

// Several reports painted one after another onto one printer job, each from a
// new page; the job starts with the first report and ends with end() or when
// the run goes. Throws AppError when the printer cannot be started.
class PageRun {
public:
    explicit PageRun(QPrinter &printer);
    ~PageRun();
    PageRun(const PageRun &) = delete;
    PageRun &operator=(const PageRun &) = delete;

    // Paints one report; returns its page count.
    int paint(const Layout &layout, const RecordSet &data);
    int pages() const { return pages_; }
    void end();

private:
    QPrinter &printer_;
    std::unique_ptr<QPainter> painter_;
    int pages_ = 0;
};

} // namespace hv::report
