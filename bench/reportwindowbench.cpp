#include "reportwindowbench.h"

#include "benchkit.h"

#include "frame/prompter.h"
#include "reports/common/reportwindow.h"

#include <QApplication>
#include <QEvent>
#include <QStringList>
#include <QWidget>

namespace hv::bench {

void timeReportWindow(benchmark::State &state, const std::function<reports::ReportList()> &logic,
                      ReportView view)
{
    reports::ReportWindow w(QStringLiteral("BenchReport"), QStringLiteral("Report"));
    w.resize(1280, 800);
    w.show();
    paintNow(w);
    qsizetype lines = 0;
    for (auto _ : state) {
        reports::ReportList list = logic();
        lines = list.lines.size();
        if (view == ReportView::Grid)
            w.showGrid(std::move(list));
        else
            w.showList(std::move(list), false);
        paintNow(w);
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = double(lines);
    w.hide();
}

namespace {

// Keeps every message a window shows: a window that refused or failed timed
// nothing worth a ratio.
class KeptMessages : public Prompter {
public:
    KeptMessages() : before_(setPrompter(this)) {}
    ~KeptMessages() override { setPrompter(before_); }
    void error(int number, QString description) override { shown << QStringLiteral("%1: %2").arg(number).arg(description); }
    void info(QString text) override { shown << text; }
    void critical(QString text) override { shown << text; }
    bool ask(QString question, bool defaultYes) override
    {
        shown << question;
        return defaultYes;
    }
    QStringList shown;

private:
    Prompter *before_;
};

// Counts the widgets painted, to show that a run paints the window once.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget &w) : w_(w) { qApp->installEventFilter(this); }
    ~PaintCount() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType())
            ++paints;
        return false;
    }
    int paints = 0;

private:
    QWidget &w_;
};

} // namespace

void timeWindow(benchmark::State &state, QWidget &window, const std::function<void()> &fill,
                const std::function<void()> &reset)
{
    KeptMessages messages;
    window.resize(1280, 800);
    window.show();
    paintNow(window);
    PaintCount count(window);
    for (auto _ : state) {
        fill();
        paintNow(window);
        if (reset) {
            state.PauseTiming();
            reset();
            state.ResumeTiming();
        }
    }
    state.counters["paints"] = benchmark::Counter(count.paints, benchmark::Counter::kAvgIterations);
    if (!messages.shown.isEmpty()) {
        const std::string said = ("the window said: " + messages.shown.join(QStringLiteral(" | "))).toStdString();
        state.SkipWithError(said.c_str());
    }
}

} // namespace hv::bench
