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
    done = std::clamp(done, 0, of);
    if (bar_->maximum() != of)
        bar_->setMaximum(of);
    const int tenth = int(qint64(done) * 10 / of);
    if (tenth == shownTenth_ && done < of)
        return;
    const bool first = shownTenth_ < 0;
    shownTenth_ = tenth;
    // The bar paints itself at once when its text or length changes; the first report shows it.
    bar_->setValue(done);
    if (first)
        bar_->repaint();
}

std::function<void(int done, int of)> ProgressRun::reporter()
{
    return [this](int done, int of) { report(done, of); };
}

} // namespace hv
