/*
 * Shows a form as a child of the frame's MDI area or, without one, as a window of its own, and
 * makes the push buttons of the entry forms.
 */
#include "organisation/childwindow.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QWidget>

namespace hv {

void showChildWindow(QWidget *form, QWidget *parent)
{
    showFixedChild(form, parent);
}

void showMaximisedChild(QWidget *form, QWidget *parent)
{
    if (QMdiArea *area = mdiAreaOf(parent)) {
        QMdiSubWindow *sub = area->addSubWindow(form);
        // Set on the subwindow, which owns the form and deletes it along with itself.
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->showMaximized();
    } else {
        form->setAttribute(Qt::WA_DeleteOnClose);
        // Changing the parent hides a widget, so showing has to come afterwards.
        form->setParent(parent, Qt::Window);
        form->showMaximized();
    }
    form->activateWindow();
}

QPushButton *makeButton(QWidget *parent, const QString &caption, const QString &objectName)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    return button;
}

} // namespace hv
