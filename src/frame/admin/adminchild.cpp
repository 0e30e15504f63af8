#include "frame/admin/adminchild_p.h"

#include "frame/kit/inputhelpers.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace hv::admin {

namespace {

QMdiArea *mdiAreaOf(QWidget *frame)
{
    if (auto *area = qobject_cast<QMdiArea *>(frame))
        return area;
    if (auto *main = qobject_cast<QMainWindow *>(frame))
        return qobject_cast<QMdiArea *>(main->centralWidget());
    return nullptr;
}

constexpr Qt::WindowFlags FixedFrame =
    Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

} // namespace

void showChild(QWidget *form, QWidget *frame, std::optional<QPoint> pos)
{
    form->adjustSize();
    form->setFixedSize(form->sizeHint().expandedTo(form->minimumSizeHint()));
    QWidget *moved = form;
    if (QMdiArea *area = mdiAreaOf(frame)) {
        QMdiSubWindow *sub = area->addSubWindow(form, Qt::SubWindow | FixedFrame);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->adjustSize();
        sub->setFixedSize(sub->sizeHint());
        sub->show();
        moved = sub;
    } else {
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->setParent(frame, Qt::Window | FixedFrame);
        form->show();
    }
    if (pos && moved != form)
        moved->move(*pos);
    else
        CentreInFrame(form);
    form->activateWindow();
}

} // namespace hv::admin
