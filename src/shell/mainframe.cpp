/*
 * The MDIForm1 constructor records itself as the running frame, so later calls here reuse that
 * frame and only renew its strip.
 */
#include "shell/mainframe.h"

#include "shell/openers.h"
#include "shell/strip.h"

namespace hv {

MDIForm1 *openMainFrame()
{
    registerKnownOpeners();
    MDIForm1 *frame = MDIForm1::instance();
    if (!frame)
        frame = new MDIForm1;
    frame->showMaximized();
    frame->loadStrip();
    return frame;
}

void rerunStripStartUp()
{
    if (MDIForm1 *frame = MDIForm1::instance())
        frame->rerunStripStartUp();
}

} // namespace hv
