#pragma once
// How the organisation windows appear: a fixed-size child of the main frame
// without minimise and maximise buttons, centred (or a maximised child), deleted
// when closed. The legacy font and twipsToPixels come with the kit's window parts.
#include "frame/kit/windowparts.h"

class QPushButton;
class QString;
class QWidget;

namespace hv {

// Shows form as an MDI child when parent is the frame's MDI area (or a main
// window holding one), else as a window of its own over parent.
void showChildWindow(QWidget *form, QWidget *parent);

// The same for a window that opens maximised, with the usual frame buttons.
void showMaximisedChild(QWidget *form, QWidget *parent);

// A push button of a data-entry window: Enter on it clicks it, it is never the
// window's default button.
QPushButton *makeButton(QWidget *parent, const QString &caption, const QString &objectName);

} // namespace hv
