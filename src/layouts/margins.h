#pragma once
// The page margins kept in table PrintSetup (one row, whole twips) and the
// window "Printer Margin Setting" that changes them.
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace hv {

struct Margins {
    int top = 400;
    int bottom = 400;
    int left = 800;
    int right = 800;
    bool operator==(const Margins &) const = default;
};

// Reads PrintSetup on MainConn into the working context's margins and returns
// them; the defaults 400, 400, 800, 800 when the table has no row or its first
// column is Null (a Null elsewhere takes that column's default).
Margins LoadMargins();

// Replaces PrintSetup by one row with these margins, in one transaction, then
// copies them into the working context. Throws AppError (nothing changed).
void SaveMargins(const Margins &m);

// A margin box's whole number: empty is 0; beyond the range of whole numbers an
// AppError (overflow).
int marginValue(const QString &text);

// The margin window (caption "Printer Margin Setting"): four number boxes and
// "&OK", which saves and then stays disabled until the window opens again.
class MarginSetup : public QWidget {
    Q_OBJECT
public:
    explicit MarginSetup(QWidget *parent = nullptr);

    QLineEdit *TxtTop;
    QLineEdit *TxtButtom;
    QLineEdit *TxtLeft;
    QLineEdit *TxtRight;
    QPushButton *CmdOK;

    // "&OK".
    void save();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool centred_ = false;
};

} // namespace hv
