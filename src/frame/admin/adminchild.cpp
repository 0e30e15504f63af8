/*
 * Passes the administration windows on to the shared routine for fixed-size children.
 */
#include "frame/admin/adminchild_p.h"

#include "frame/kit/windowparts.h"

namespace hv::admin {

void showChild(QWidget *form, QWidget *frame, std::optional<QPoint> pos)
{
    showFixedChild(form, frame, pos);
}

} // namespace hv::admin
