#pragma once
// A window's progress bar over long work done on the window's own thread: the
// work reports how far it is (done of a total); the bar shows, moves, paints at
// once (the event loop does not run meanwhile) and hides when the run ends,
// also when the work throws. A paint costs about as much as reading hundreds of
// rows, so the bar moves in tenths of the total and to its end, and paints at
// most every PaintIntervalMs: work shorter than that paints nothing in between.
//
//   ProgressRun run(ProgressBar1);
//   logic.load(..., run.reporter());
#include <QElapsedTimer>

#include <functional>

class QProgressBar;

namespace hv {

class ProgressRun {
public:
    explicit ProgressRun(QProgressBar *bar);
    ~ProgressRun();
    ProgressRun(const ProgressRun &) = delete;
    ProgressRun &operator=(const ProgressRun &) = delete;

    // done of a total (0 or less: nothing to count yet).
    void report(int done, int of);
    std::function<void(int done, int of)> reporter();

    static constexpr int PaintIntervalMs = 100;

private:
    QProgressBar *bar_;
    int shownTenth_ = -1;
    QElapsedTimer sincePaint_;
};

} // namespace hv
