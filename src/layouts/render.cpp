#include "layouts/render.h"

#include "calendar/error.h"
#include "frame/kit/calc.h"
#include "frame/kit/export.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <map>
#include <tuple>
#include <vector>

namespace hv::report {

namespace {

bool shows(const Section &s)
{
    return s.visible && s.height > 0;
}

int fieldOf(const RecordSet &data, const QString &name, int index)
{
    return name.isEmpty() ? index : data.fieldIndex(name);
}

class Paginator {
public:
    Paginator(const Layout &layout, const RecordSet &data, int paperHeight, const BandGrowth &growth)
        : l_(layout), d_(data), growth_(growth), levels_(int(layout.groups.size())), groupStart_(levels_, -1)
    {
        const int usable = paperHeight - layout.topMargin - layout.bottomMargin;
        bodyBottom_ = usable - (shows(layout.pageFooter) ? layout.pageFooter.height : 0);
        scanGroups();
    }

    QList<Page> run()
    {
        const int n = d_.rowCount();
        pages_.append(Page{});
        addFixed({BandKind::ReportHeader, -1, &l_.reportHeader, 0, n ? 0 : -1, n ? 0 : -1, n - 1});
        addFixed({BandKind::PageHeader, -1, &l_.pageHeader, 0});

        for (int r = 0; r < n; ++r) {
            const int changed = r == 0 ? 0 : changeLevel(r);
            for (int k = levels_ - 1; r > 0 && k >= changed; --k)
                placeFooter(k, r - 1);
            for (int k = changed; k < levels_; ++k) {
                groupStart_[k] = r;
                open_ = k;
                const int reserve = shows(l_.detail) ? l_.detail.height : 0;
                place({BandKind::GroupHeader, k, &l_.groups[k].header, 0, r, r, groupEnd(k, r)}, reserve);
                open_ = k + 1;
            }
            open_ = levels_;
            place({BandKind::Detail, -1, &l_.detail, 0, r, r, r}, 0);
        }
        for (int k = levels_ - 1; n > 0 && k >= 0; --k)
            placeFooter(k, n - 1);
        open_ = 0;
        place({BandKind::ReportFooter, -1, &l_.reportFooter, 0, n - 1, n ? 0 : -1, n - 1}, 0);
        finishPages();
        return pages_;
    }

private:
    // One pass over the records before any band is placed: each group key is read
    // once per record, and every group's last record is known from then on, so a
    // header repeated on each page of a long group costs nothing more.
    void scanGroups()
    {
        const int n = d_.rowCount();
        if (levels_ == 0 || n == 0)
            return;
        QList<int> field(levels_);
        for (int k = 0; k < levels_; ++k)
            field[k] = fieldOf(d_, l_.groups[k].field, l_.groups[k].fieldIndex);
        // Keys compare as their texts; a text key is compared in place with the
        // previous record's, which is kept.
        QStringList previous(levels_);
        const auto keyText = [&](int r, int k, QString *out) {
            const QVariant &v = d_.at(r, field[k]);
            if (v.typeId() == QMetaType::QString)
                *out = *static_cast<const QString *>(v.constData());
            else
                *out = v.toString();
        };
        change_.assign(n, levels_);
        change_[0] = 0;
        for (int k = 0; k < levels_; ++k)
            keyText(0, k, &previous[k]);
        QString current;
        for (int r = 1; r < n; ++r) {
            for (int k = 0; k < levels_; ++k) {
                keyText(r, k, &current);
                if (current != previous[k]) {
                    change_[r] = k;
                    // This level and every one inside it start anew here.
                    for (int j = k; j < levels_; ++j)
                        keyText(r, j, &previous[j]);
                    break;
                }
            }
        }
        end_.assign(std::size_t(levels_) * n, 0);
        for (int k = 0; k < levels_; ++k) {
            int *end = end_.data() + std::size_t(k) * n;
            int last = n - 1;
            for (int r = n - 1; r >= 0; --r) {
                end[r] = last;
                if (change_[r] <= k)
                    last = r - 1;
            }
        }
    }

    // The outermost group level whose key changes at row r; levels_ when none.
    int changeLevel(int r) const { return levels_ == 0 ? 0 : change_[r]; }

    // The last record of the level-k group that holds record r.
    int groupEnd(int k, int r) const { return end_[std::size_t(k) * d_.rowCount() + r]; }

    void placeFooter(int k, int lastRow)
    {
        open_ = k + 1;
        place({BandKind::GroupFooter, k, &l_.groups[k].footer, 0, lastRow, groupStart_[k], lastRow}, 0);
        open_ = k;
    }

    // The report header and the first page header: no page break before them.
    void addFixed(Band b)
    {
        if (!shows(*b.section))
            return;
        b.top = y_;
        b.grow = growth_ ? std::max(0, growth_(b)) : 0;
        pages_.last().bands.append(b);
        y_ += b.section->height + b.grow;
    }

    void newPage()
    {
        // A page takes about as many bands as the one before it.
        const qsizetype before = pages_.last().bands.size();
        pages_.append(Page{});
        pages_.last().bands.reserve(before + 2);
        y_ = 0;
        body_ = false;
        addFixed({BandKind::PageHeader, -1, &l_.pageHeader, 0});
        for (int k = 0; k < open_; ++k) {
            const Group &g = l_.groups[k];
            if (g.repeatHeader && shows(g.header)) {
                const int start = groupStart_[k];
                addFixed({BandKind::GroupHeader, k, &g.header, 0, start, start, groupEnd(k, start)});
            }
        }
    }

    void place(Band b, int reserve)
    {
        if (!shows(*b.section))
            return;
        b.grow = growth_ ? std::max(0, growth_(b)) : 0;
        const int h = b.section->height + b.grow;
        if (body_ && y_ + h + reserve > bodyBottom_)
            newPage();
        b.top = y_;
        pages_.last().bands.append(b);
        y_ += h;
        body_ = true;
    }

    // Page headers and footers show the first record of their page and sum its records.
    void finishPages()
    {
        for (Page &p : pages_) {
            int first = -1, last = -1;
            for (const Band &b : p.bands)
                if (b.kind == BandKind::Detail) {
                    if (first < 0)
                        first = b.row;
                    last = b.row;
                }
            for (Band &b : p.bands)
                if (b.kind == BandKind::PageHeader) {
                    b.row = first;
                    b.first = first;
                    b.last = last;
                }
            if (shows(l_.pageFooter))
                p.bands.append({BandKind::PageFooter, -1, &l_.pageFooter, bodyBottom_, first, first, last});
        }
    }

    const Layout &l_;
    const RecordSet &d_;
    const BandGrowth &growth_;
    const int levels_;
    std::vector<int> change_;   // changeLevel of each record
    std::vector<int> end_;      // per level, per record: the last record of the group holding it
    QList<int> groupStart_;
    QList<Page> pages_;
    int bodyBottom_ = 0;
    int y_ = 0;
    bool body_ = false;
    int open_ = 0; // group levels open at the band being placed
};

QFont qfont(const Font &f, bool legacyInstalled)
{
    QFont q(f.family);
    q.setPointSizeF(f.points);
    q.setBold(f.bold);
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    // One glyph a character, as the layouts were measured: no ligatures or kerning. The
    // legacy font, where the machine has it, is the exception: in the one built with the
    // program a letter joins the curl or the ra below it only through shaping.
    if (f.family != LegacyFontName || !legacyInstalled)
        q.setStyleStrategy(QFont::PreferNoShaping);
    return q;
}

Qt::Alignment qalign(Align a)
{
    switch (a) {
    case Align::Center:
        return Qt::AlignHCenter;
    case Align::Right:
        return Qt::AlignRight;
    case Align::Left:
        break;
    }
    return Qt::AlignLeft;
}

// A value is never cut: text wider than its box is drawn smaller, down to a
// floor; still too wide, it wraps (inside words only when a word alone is too
// wide), shrinking on towards a last size while the lines stand below the box.
// Beyond that it runs on outside the box rather than lose a character.
constexpr double FloorPoints = 6.0;
constexpr double FloorShare = 0.6;
constexpr double LastPoints = 4.5;
constexpr double PointStep = 0.25;

// A run of one rule character ("=====") is a drawn rule, not a value: it fills
// its box and stops at its edge.
bool isRule(const QString &text)
{
    const QString t = text.trimmed();
    if (t.size() < 2 || (t.front() != u'=' && t.front() != u'-' && t.front() != u'_'))
        return false;
    return std::all_of(t.cbegin(), t.cend(), [&](QChar c) { return c == t.front(); });
}

// The fonts of a print, each made and measured once per size: a new QFont per
// item would send every text through the system's font matching again.
class FontCache {
public:
    struct Entry {
        QFont font;
        QFontMetricsF metrics;
    };

    FontCache(QPaintDevice *device, bool legacyInstalled) : device_(device), legacyInstalled_(legacyInstalled) {}

    // The font at its own size, or at points.
    const Entry &get(const Font &f, double points = 0)
    {
        Font sized = f;
        if (points > 0)
            sized.points = points;
        const QString key = sized.family + u'|' + QString::number(sized.points) + u'|'
                            + QChar(sized.bold ? u'b' : u'-') + QChar(sized.italic ? u'i' : u'-')
                            + QChar(sized.underline ? u'u' : u'-');
        auto it = known_.find(key);
        if (it == known_.end()) {
            const QFont q(qfont(sized, legacyInstalled_), device_);
            it = known_.emplace(key, Entry{q, QFontMetricsF(q, device_)}).first;
        }
        return it->second;
    }

    // Puts the font on the painter unless it is there already.
    static void use(QPainter &painter, const Entry &e)
    {
        if (painter.font() != e.font)
            painter.setFont(e.font);
    }

private:
    QPaintDevice *device_;
    bool legacyInstalled_;
    std::map<QString, Entry> known_;
};

void drawFitted(QPainter &painter, FontCache &fonts, const Font &f, const QRectF &box, Qt::Alignment align,
                const QString &text, bool wrap)
{
    const auto at = [&](double points) -> const FontCache::Entry & { return fonts.get(f, points); };
    const double size = f.points;
    // A box meant for a paragraph breaks it into lines at its own size first.
    if (wrap && !isRule(text)) {
        const int flags = int(align | Qt::AlignTop | Qt::TextWordWrap | Qt::TextDontClip);
        const FontCache::Entry &e = at(size);
        if (e.metrics.boundingRect(box, flags, text).height() <= box.height() + 0.5) {
            FontCache::use(painter, e);
            painter.drawText(box, flags, text);
            return;
        }
    }
    if (isRule(text)) {
        FontCache::use(painter, at(size));
        painter.drawText(box, int(align | Qt::AlignTop | Qt::TextSingleLine), text);
        return;
    }
    const int single = int(align | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip);
    const double floor = std::min(size, std::max(FloorPoints, size * FloorShare));
    for (double points = size; points >= floor - 1e-9; points -= PointStep) {
        const FontCache::Entry &e = at(points);
        if (e.metrics.horizontalAdvance(text) <= box.width()) {
            FontCache::use(painter, e);
            painter.drawText(box, single, text);
            return;
        }
    }
    const auto wrapFlags = [&](double points) {
        const QFontMetricsF &fm = at(points).metrics;
        bool wordsFit = true;
        for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            wordsFit = wordsFit && fm.horizontalAdvance(word) <= box.width();
        return int(align | Qt::AlignTop | Qt::TextDontClip | (wordsFit ? Qt::TextWordWrap : Qt::TextWrapAnywhere));
    };
    double points = floor;
    int flags = wrapFlags(points);
    while (points - PointStep >= LastPoints - 1e-9) {
        const QRectF needed = at(points).metrics.boundingRect(box, flags, text);
        if (needed.height() <= box.height() + 0.5)
            break;
        points -= PointStep;
        flags = wrapFlags(points);
    }
    FontCache::use(painter, at(points));
    painter.drawText(box, flags, text);
}

QString groupDigits(const QString &digits)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits.at(i);
    }
    return out;
}

// Sums of a field over a run of records, each run added up once: a header
// repeated on every page of a long group shows the same sum each time.
class RangeSums {
public:
    explicit RangeSums(const RecordSet &data) : d_(data) {}

    double of(int field, int first, int last)
    {
        if (first < 0 || last < first)
            return 0;
        const auto key = std::make_tuple(field, first, last);
        const auto it = known_.find(key);
        if (it != known_.end())
            return it->second;
        double total = 0;
        for (int r = first; r <= last; ++r)
            total += numberOf(d_.at(r, field));
        known_.emplace(key, total);
        return total;
    }

private:
    const RecordSet &d_;
    std::map<std::tuple<int, int, int>, double> known_;
};

// The text an item prints in a band; a text of several lines with its breaks as "\n".
QString itemText(const Item &item, const RecordSet &data, const Band &band, int page, int pageCount, RangeSums &sums)
{
    QString text;
    if (item.kind == ItemKind::Label) {
        text = expandPageCodes(item.caption, page, pageCount);
    } else {
        const int f = fieldOf(data, item.field, item.fieldIndex);
        if (item.kind == ItemKind::Field) {
            text = formatValue(data.value(band.row, f), item.format);
        } else {
            const double total = sums.of(f, band.first, band.last);
            text = item.format.isEmpty() ? calc::plainNumber(total) : formatValue(total, item.format);
        }
    }
    if (item.multiLine) {
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
    return text;
}

bool textItem(const Item &item)
{
    return item.kind == ItemKind::Label || item.kind == ItemKind::Field || item.kind == ItemKind::Sum;
}

// An item ending this close to its band's bottom (a column rule, a field filling the
// row) stretches with the band; an item wholly below a growing field moves down.
constexpr int BottomSlack = 60;

// Where a band's growth starts: the bottom of its highest-ending field of several lines.
int growthEdge(const Section &s)
{
    int edge = s.height;
    for (const Item &item : s.items) {
        if (item.multiLine && textItem(item))
            edge = std::min(edge, item.top + item.height);
    }
    return edge;
}

} // namespace

QList<Page> paginate(const Layout &layout, const RecordSet &data, int paperHeight, const BandGrowth &growth)
{
    return Paginator(layout, data, paperHeight, growth).run();
}

double numberOf(const QVariant &value, bool *ok)
{
    bool good = false;
    double d = 0;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        d = value.toDouble(&good);
        break;
    default: {
        QString text = value.toString().trimmed();
        text.remove(QLatin1Char(','));
        d = QLocale::c().toDouble(text, &good);
    }
    }
    if (ok)
        *ok = good;
    return good ? d : 0;
}

QString formatValue(const QVariant &value, const QString &format)
{
    if (format.isEmpty())
        return value.toString();
    bool ok = false;
    const double d = numberOf(value, &ok);
    if (!ok)
        return value.toString();
    const qsizetype dot = format.indexOf(QLatin1Char('.'));
    const int places = dot < 0 ? 0 : int(format.size() - dot - 1);
    QString text = calc::formatFixed(d, places);
    if (format.contains(QLatin1Char(','))) {
        const bool negative = text.startsWith(QLatin1Char('-'));
        if (negative)
            text.remove(0, 1);
        const qsizetype point = text.indexOf(QLatin1Char('.'));
        const QString whole = point < 0 ? text : text.left(point);
        text = groupDigits(whole) + (point < 0 ? QString() : text.mid(point));
        if (negative)
            text.prepend(QLatin1Char('-'));
    }
    return text;
}

QString expandPageCodes(const QString &caption, int page, int pageCount)
{
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('%') && i + 1 < caption.size()) {
            const QChar c = caption.at(i + 1);
            if (c == QLatin1Char('p')) {
                out += QString::number(page);
                ++i;
                continue;
            }
            if (c == QLatin1Char('P')) {
                out += QString::number(pageCount);
                ++i;
                continue;
            }
        }
        out += caption.at(i);
    }
    return out;
}

PageRun::PageRun(QPrinter &printer) : printer_(printer), painter_(std::make_unique<QPainter>())
{
}

PageRun::~PageRun()
{
    end();
}

void PageRun::end()
{
    if (painter_ && painter_->isActive())
        painter_->end();
}

int PageRun::paint(const Layout &layout, const RecordSet &data)
{
    QPrinter &printer = printer_;
    if (!painter_->isActive()) {
        printer.setFullPage(true);
        if (!painter_->begin(&printer))
            throw AppError(ErrFile, QStringLiteral("The report cannot be printed."));
    }
    const QRectF paper = printer.paperRect(QPrinter::Point);
    QPainter &painter = *painter_;
    RangeSums sums(data);
    const double scale = printer.resolution() / 1440.0;
    const auto px = [scale](double twips) { return twips * scale; };
    // Asked once a report: the font database's answer costs more than painting a line.
    const bool legacyInstalled = QFontDatabase::hasFamily(LegacyFontName);
    FontCache fonts(&printer, legacyInstalled);
    const int lineFlags = int(Qt::AlignTop | Qt::TextWordWrap);

    // A field of several lines is never cut: its band grows to hold its text, measured
    // in the printer's own font metrics (page codes count as one digit each).
    const auto growth = [&](const Band &band) {
        int grow = 0;
        for (const Item &item : band.section->items) {
            if (!item.multiLine || !textItem(item))
                continue;
            const QString text = itemText(item, data, band, 1, 1, sums);
            if (text.isEmpty())
                continue;
            const QRectF room(0, 0, px(item.width), px(1e6));
            const double needed = fonts.get(item.font).metrics.boundingRect(room, lineFlags, text).height() / scale;
            grow = std::max(grow, int(std::ceil(needed)) - std::max(item.height, 0));
        }
        return grow;
    };
    const QList<Page> pages = paginate(layout, data, qRound(paper.height() * 20), growth);

    const int count = int(pages.size());
    for (int p = 0; p < count; ++p) {
        if (pages_ > 0)
            printer.newPage();
        ++pages_;
        for (const Band &band : pages.at(p).bands) {
            const double x0 = layout.leftMargin;
            const double y0 = layout.topMargin + band.top;
            const int edge = band.grow > 0 ? growthEdge(*band.section) : 0;
            for (const Item &item : band.section->items) {
                int top = item.top, height = item.height;
                if (band.grow > 0) {
                    if (item.top >= edge)
                        top += band.grow;
                    else if (item.top + item.height >= band.section->height - BottomSlack)
                        height += band.grow;
                }
                const QRectF box(px(x0 + item.left), px(y0 + top), px(item.width), px(height));
                switch (item.kind) {
                case ItemKind::Line: {
                    QPen pen(Qt::black);
                    pen.setWidthF(qMax(1.0, px(item.lineWidth)));
                    painter.setPen(pen);
                    painter.drawLine(box.topLeft(), box.bottomRight());
                    continue;
                }
                case ItemKind::Picture:
                    if (!item.picture.isNull())
                        painter.drawImage(box, item.picture);
                    continue;
                default:
                    break;
                }
                const QString text = itemText(item, data, band, p + 1, count, sums);
                if (text.isEmpty())
                    continue;
                painter.setPen(Qt::black);
                QRectF textBox = box;
                if (item.height <= 0)
                    textBox.setHeight(fonts.get(item.font).metrics.height());
                if (item.multiLine) {
                    // Its band grew to hold it: all of its lines print.
                    FontCache::use(painter, fonts.get(item.font));
                    painter.drawText(textBox, int(qalign(item.align)) | lineFlags | Qt::TextDontClip, text);
                    continue;
                }
                drawFitted(painter, fonts, item.font, textBox, qalign(item.align), text, item.wrap);
            }
        }
    }
    return count;
}

int render(const Layout &layout, const RecordSet &data, QPrinter &printer)
{
    PageRun run(printer);
    const int count = run.paint(layout, data);
    run.end();
    return count;
}

} // namespace hv::report
