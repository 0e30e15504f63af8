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
    // The first report paints; later ones when a tenth of a second has passed.
    if (painted_.isValid() && painted_.elapsed() < 100)
        return;
    painted_.start();
    of = std::max(of, 1);
    if (bar_->maximum() != of)
        bar_->setMaximum(of);
    bar_->setValue(std::clamp(done, 0, of));
    bar_->repaint();
}

std::function<void(int done, int of)> ProgressRun::reporter()
{
    return [this](int done, int of) { report(done, of); };
}

} // namespace hv
