#pragma once
// The expression calculator window "Express Calculator": a small always-on-top
// worksheet. Opened from the menu (openFromMenu) or from a number editor by
// Space (attachCalculator does that wiring); on Esc the last result goes back
// to the editor that opened it.
#include "frame/kit/calc.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;

namespace hv {

class ExpCalc : public QWidget {
    Q_OBJECT
public:
    // The calculator, loaded on first use (null when not loaded).
    static ExpCalc *instance(bool load = true);
    // From the menu: CalcCallerTag "", the worksheet as it was left.
    static void openFromMenu();
    // From a number editor: CalcCallerTag "Calc", the worksheet "= <number>" with
    // the caret after it. editor must also be a CalcTarget to take the result back.
    static void openFromEditor(QObject *editor, double number);

    QPlainTextEdit *worksheet() const { return sheet_; }
    int places() const { return places_; }
    bool keepOnTop() const { return keepOnTop_; }
    QMenu *popupMenu() const { return menu_; }

    // The menu's choices.
    void choosePlaces(int n);
    void setKeepOnTop(bool on);
    // The help label: the examples, shown with keep-on-top inverted meanwhile.
    void showHelp();
    // Esc: the result back to the editor that opened the calculator, then hide.
    void handBack();
    // Enter in the worksheet.
    void enterLine();

    static QString helpText();
    ~ExpCalc() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ExpCalc();
    void showSheet();
    void unload();
    void updateMenu();

    QPlainTextEdit *sheet_ = nullptr;
    QLabel *title_ = nullptr;
    QLabel *help_ = nullptr;
    QLabel *settings_ = nullptr;
    QLabel *menuPicture_ = nullptr;
    QLabel *closePicture_ = nullptr;
    QMenu *menu_ = nullptr;
    QMenu *placesMenu_ = nullptr;
    QAction *placeActions_[5] = {};
    QAction *onTopAction_ = nullptr;
    int places_ = 2;
    bool keepOnTop_ = true;
    QPointer<QObject> editor_;
    QPoint dragOffset_;
    bool dragged_ = false;
};

// Space in the editor opens the calculator with the editor's number; the result
// comes back on Esc as "0.00" text, the editor shown and focused.
void attachCalculator(QLineEdit *editor);

} // namespace hv
