#pragma once
// The toolbar strip `Main`: the band docked along the top of the main frame
// with the eight toolbar buttons, the office's emblem, name and address, the
// scrolling tip line, the message corner and the one timer; it carries the
// whole menu tree, which forms the frame's menu bar while the strip is loaded.
#include "shell/menutree.h"

#include <QHash>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QStaticText>
#include <QString>
#include <QWidget>

class QAction;
class QFrame;
class QMenu;
class QMenuBar;
class QPushButton;
class QTimer;

namespace hv {

class MDIForm1;

// The tip line moves 10 twips a millisecond; the timer wakes every few tens
// of milliseconds and moves it by as much as that time is worth.
inline constexpr int TipTimerMs = 40;
inline constexpr int TipStepTwips = 10 * TipTimerMs;
inline constexpr int TipStartTwips = 100;
inline constexpr int TipRestartTwips = 300;
inline constexpr int TipLastTwips = 15999;
// The message corner shows only on a frame at least this wide (client area).
inline constexpr int MessageCornerMinTwips = 15200;
inline constexpr int StripHeightTwips = 1215;

inline const QString LegacyFont = QStringLiteral("FONTASY_HIMALI_TT");
inline const QString RecordsSuffix = QStringLiteral(" Record(s)");

// The count of the message corner; nothing is counted yet, so it is empty.
QString LoadMsg(const QString &todayBS);

// Today's date from the context's clock as a Bikram Sambat text.
QString computeTodayBS();

// The tip line: a label as wide as the band that draws its text at a left edge
// of its own. Moving the text repaints only the text's old and new place, so
// the scrolling costs next to nothing while the program stands idle.
class TipLine : public QLabel {
public:
    explicit TipLine(QWidget *parent);
    // Left edge of the text in pixels; repaints only where the text was and is.
    void setTextLeft(int px);
    int textLeft() const { return left_; }
    // Where the text stands now (clipped by the line's own width when drawn).
    QRect textRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void prepare() const;
    int left_ = 0;
    mutable QStaticText staticText_;
    mutable QString preparedText_;
    mutable QFont preparedFont_;
    mutable int textWidth_ = 0;
};

class Main : public QWidget {
    Q_OBJECT
public:
    // Builds the strip and its menus into frame's menu bar, then runs startUp().
    explicit Main(MDIForm1 *frame);
    ~Main() override;

    // The strip's start-up: status bar, office labels, print margins, the
    // in-place upgrades, the role and the Administrator-only items. Errors stop
    // it with the standard error box. Also re-run after the server settings or
    // the database change.
    void startUp();

    // Runs a menu entry as its item does: gates, then its action.
    void runEntry(const MenuEntry &entry);

    // The action of a menu item by its object name ("MnuLocalLevel"); nullptr when none.
    QAction *menuAction(const QString &objectName) const;
    // A menu of the tree by its object name ("MnuOffice").
    QMenu *menu(const QString &objectName) const;
    // Every item's action, in tree order.
    QList<QAction *> itemActions() const { return items_; }

    // One timer tick (the timer calls it; tests too).
    void tick();
    int tipPosition() const { return tipPos_; }
    // The tip line's caption as set ("&&" for one "&").
    QString tipCaption() const { return tipCaption_; }
    void setTip(const QString &caption);
    QTimer *timer() const { return Timer1; }

    // The menu shortcuts act anywhere in the frame, but while another child
    // window is active the function keys it uses itself (F3 close, F5 save,
    // F6 add) are left to it.
    void setShortcutsActive(bool active);

    // Lays the parts out for the frame's client width (the message corner
    // appears only on a wide enough frame).
    void layoutParts();

    // Shows a menu as a pop-up below a toolbar button.
    void popupMenuAt(QMenu *menu, QWidget *button);

    QWidget *Picture1 = nullptr;
    QPushButton *CmdSource = nullptr;
    QPushButton *CmdSchool = nullptr;
    QPushButton *CmdOpen = nullptr;
    QPushButton *CmdLetters = nullptr;
    QPushButton *CmdNikasa = nullptr;
    QPushButton *CmdCalc = nullptr;
    QPushButton *CmdRemarks = nullptr;
    QPushButton *CmdReports = nullptr;
    QLabel *Image2 = nullptr;
    QLabel *LblOffice = nullptr;
    QLabel *LblAddress = nullptr;
    TipLine *LblTips = nullptr;
    QFrame *Frame1 = nullptr;
    QLabel *LblNewUpdate = nullptr;
    QLabel *LblMsg = nullptr;
    QLabel *MsgPicture = nullptr;
    QTimer *Timer1 = nullptr;

    QList<QPushButton *> buttons() const;
    // The tip of a button ("" for none).
    QString buttonTip(QPushButton *button) const { return tips_.value(button); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void buildParts();
    void buildMenus(QMenuBar *bar);
    void runAction(const MenuEntry &entry);
    bool actionAvailable(const QString &action) const;
    void updateAvailability();
    void runButtonAction(const QString &objectName);
    void openRemarks();
    void openMsgShow();
    void placeTipLine();

    MDIForm1 *frame_;
    QList<QMenu *> topMenus_;
    QHash<QString, QMenu *> menus_;
    QHash<QString, QAction *> actions_;
    QHash<QAction *, int> entryOf_;
    QList<QAction *> items_;
    QHash<QPushButton *, QString> tips_;
    int tipPos_ = TipStartTwips;
    QString tipCaption_;
    bool shortcutsActive_ = true;
};

} // namespace hv
