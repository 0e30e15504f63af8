#include "organisation/childwindow.h"

#include "frame/kit/export.h"
#include "frame/kit/inputhelpers.h"

#include <QFont>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QWidget>

namespace hv {

namespace {

QMdiArea *mdiAreaOf(QWidget *parent)
{
    if (auto *area = qobject_cast<QMdiArea *>(parent))
        return area;
    if (auto *main = qobject_cast<QMainWindow *>(parent))
        return qobject_cast<QMdiArea *>(main->centralWidget());
    return nullptr;
}

constexpr Qt::WindowFlags FixedFrame =
    Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

} // namespace

void showChildWindow(QWidget *form, QWidget *parent)
{
    form->adjustSize();
    form->setFixedSize(form->sizeHint().expandedTo(form->minimumSizeHint()));
    if (QMdiArea *area = mdiAreaOf(parent)) {
        QMdiSubWindow *sub = area->addSubWindow(form, Qt::SubWindow | FixedFrame);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->adjustSize();
        sub->setFixedSize(sub->sizeHint());
        sub->show();
    } else {
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->setParent(parent, Qt::Window | FixedFrame);
        form->show();
    }
    CentreInFrame(form);
    form->activateWindow();
}

void showMaximisedChild(QWidget *form, QWidget *parent)
{
    if (QMdiArea *area = mdiAreaOf(parent)) {
        QMdiSubWindow *sub = area->addSubWindow(form);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->showMaximized();
    } else {
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->setParent(parent, Qt::Window);
        form->showMaximized();
    }
    form->activateWindow();
}

QFont legacyFont(double pointSize)
{
    QFont font(LegacyFontName);
    if (pointSize > 0)
        font.setPointSizeF(pointSize);
    return font;
}

QPushButton *makeButton(QWidget *parent, const QString &caption, const QString &objectName)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    return button;
}

int twipsToPixels(int twips)
{
    return twips / 15;
}

} // namespace hv
