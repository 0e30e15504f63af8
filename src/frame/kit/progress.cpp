#include "frame/kit/progress.h"

#include <QProgressBar>

#include <algorithm>

namespace hv {

ProgressRun::ProgressRun(QProgressBar *bar) : bar_(bar)
{
    if (!bar_)
        return;
    bar_->show();
    bar_->raise();
    // Qt's bar paints itself on a new value: the start waits for the event loop or a step.
    bar_->setUpdatesEnabled(false);
    bar_->setRange(0, 1);
    bar_->setValue(0);
    bar_->setUpdatesEnabled(true);
    sincePaint_.start();
}

ProgressRun::~ProgressRun()
{
    if (bar_)
        bar_->hide();
}

void ProgressRun::report(int done, int of)
{
    if (!bar_)
        return;
    of = std::max(of, 1);
    done = std::clamp(done, 0, of);
    const int tenth = int(qint64(done) * 10 / of);
    if (tenth == shownTenth_ && done < of && bar_->maximum() == of)
        return;
    shownTenth_ = tenth;
    // The bar paints itself at once when its text or length changes: its values
    // go in without that paint, and one paint follows when the last is old enough.
    bar_->setUpdatesEnabled(false);
    if (bar_->maximum() != of)
        bar_->setMaximum(of);
    bar_->setValue(done);
    bar_->setUpdatesEnabled(true); // else left for the event loop's paint, or a later one
    if (sincePaint_.elapsed() >= PaintIntervalMs) {
        bar_->repaint();
        sincePaint_.start();
    }
}

std::function<void(int done, int of)> ProgressRun::reporter()
{
    return [this](int done, int of) { report(done, of); };
}

} // namespace hv
