#pragma once
// The main frame `MDIForm1`: a multiple-document window (caption "Halvoren",
// maximised, its picture behind the children) with the three-panel status bar
// and, while a user is logged in, the toolbar strip `Main` docked at the top.
#include <QMainWindow>
#include <QPointer>
#include <QString>

class QDockWidget;
class QLabel;
class QMdiArea;
class QMdiSubWindow;

namespace hv {

class Main;

inline const QString ProductTitle = QStringLiteral("Halvoren");
inline const QString ExitQuestion = QStringLiteral("Are sure to close the Program ?");

// Status-bar texts.
inline const QString LoginPanelPrefix = QStringLiteral("Login: ");
inline const QString DatePanelPrefix = QStringLiteral("Date: ");
inline const QString ConnectedPanelPrefix = QStringLiteral("Connected to: ");
inline const QString ConnectPanelPrefix = QStringLiteral("Connect to: ");
inline const QString ReopenedPanelPrefix = QStringLiteral("Connection opened again: ");

// Asked of a window in the middle of a record before the program moves to another year.
inline const QString CloseEnteringQuestion =
    QStringLiteral("\"%1\" is adding or editing a record. Close it without saving and open the other fiscal year?");

// "Date: " and today's date with "/" for "÷".
QString datePanelText();

class MDIForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit MDIForm1(QWidget *parent = nullptr);
    ~MDIForm1() override;

    // The running frame; nullptr when there is none.
    static MDIForm1 *instance();

    QMdiArea *mdiArea() const { return area_; }

    // Status-bar panels 1 to 3 (object names "Panel1" .. "Panel3" in "StatusBar1").
    QString panelText(int panel) const;
    void setPanelText(int panel, const QString &text);

    // The toolbar strip; nullptr while unloaded.
    Main *strip() const { return strip_; }
    // Shows a new strip (its start-up runs). An existing one is unloaded first.
    Main *loadStrip();
    // Unloads the strip: its menus leave the menu bar, its timer stops.
    void unloadStrip();
    // Re-runs the loaded strip's start-up in place (server settings, database switch).
    void rerunStripStartUp();

    // "Refresh": the strip unloaded and shown again.
    void refresh();
    // "Log Off": the strip unloaded, the login modal over the empty frame; a
    // successful login shows the strip again, a cancelled one ends the program.
    void logOff();
    // "Exit From Program": asks ExitQuestion; Yes ends the program.
    void exitFromProgram();

    // The frame's client width in twips (the strip's width).
    int clientWidthTwips() const;

    // Before MainConn moves to another year: closes every child window but the
    // strip and keep (and keep's own windows). A window adding or editing asks
    // first; one "No" closes nothing and gives false.
    bool closeYearWindows(QWidget *keep);

    // The strip becomes the active child again: no child window active, the
    // strip's menus and keys back, the focus on the strip.
    void activateStrip();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void writeLoadPanels();
    void subWindowActivated(QMdiSubWindow *window);

    QMdiArea *area_ = nullptr;
    QDockWidget *dock_ = nullptr;
    QLabel *panels_[3] = {};
    Main *strip_ = nullptr;
    bool ending_ = false;
};

} // namespace hv
