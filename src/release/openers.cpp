#include "release/openers.h"

#include "release/headingswindow.h"

namespace hv {

void registerReleaseWindows(const OpenerSink &add)
{
    add(QStringLiteral("Remarks"), [](QWidget *parent) { release::HeadingsWindow::open(parent); });
}

} // namespace hv
