#pragma once
// The two windows of the child development centres, reached through hidden
// items of the Office menu. Each opener shows its window as a child of parent
// (the main frame's MDI area, or any widget) and returns it.
class QWidget;

namespace hv {

// "Bal Bikash Kendra": the centres (table BalBikash_Centre), a fixed-size child.
QWidget *openBalBikashKendra(QWidget *parent);

// "Bal Bikash": the centres' staff (table BalBikash_Teacher), opened maximised.
QWidget *openBalBikash(QWidget *parent);

} // namespace hv
