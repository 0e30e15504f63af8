#pragma once
// The About box: the product's title on a borderless box in the middle of the
// screen, moved by dragging its body with the left button, closed by Esc or
// by its close mark.
#include <QDialog>
#include <QPoint>

class QLabel;

namespace hv {

class About : public QDialog {
    Q_OBJECT
public:
    explicit About(QWidget *parent = nullptr);

    // Shows a new About box, modal over the program.
    static About *showAbout(QWidget *frame);

    QLabel *Image1 = nullptr;
    QLabel *LblTitle = nullptr;
    QLabel *LblVersion = nullptr;
    QLabel *LblClose = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool dragging_ = false;
    QPoint grab_;
};

} // namespace hv
