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
    bar_->setRange(0, 1);
    bar_->setValue(0);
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
    if (bar_->maximum() != of)
        bar_->setMaximum(of);
    bar_->setValue(std::clamp(done, 0, of));
    // Painting every step of thousands would cost more than the work: only when it shows.
    const int percent = int(qint64(bar_->value()) * 100 / of);
    if (percent != shownPercent_) {
        shownPercent_ = percent;
        bar_->repaint();
    }
}

std::function<void(int done, int of)> ProgressRun::reporter()
{
    return [this](int done, int of) { report(done, of); };
}

} // namespace hv
