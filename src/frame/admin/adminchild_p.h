#pragma once
// How the administration windows appear: a fixed-size child of the main frame
// (an MDI child when the frame has an MDI area), deleted when closed.
#include <QPoint>
#include <optional>

class QWidget;

namespace hv::admin {

// Shows form over frame; at pos inside the frame's area, or centred without one.
void showChild(QWidget *form, QWidget *frame, std::optional<QPoint> pos = std::nullopt);

} // namespace hv::admin
