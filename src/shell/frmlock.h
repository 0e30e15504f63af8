#pragma once
// The screen lock `FrmLock`: stands modal over the whole program until the
// password typed at login is given again, or the program is ended.
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace hv {

inline const QString LockHint = QStringLiteral("Press Ctrl+ Enter to start.");
inline const QString LockInvalidPassword = QStringLiteral("Invalid Password Entered.");
inline const QString LockExitQuestion = QStringLiteral("Are you sure to exit from Program ?");

// True when typed is the password given at login: checked against the hash the
// login kept (ctx().loginPasswordHash); the stored password is never read.
bool matchesLoginPassword(const QString &typed);

class FrmLock : public QDialog {
    Q_OBJECT
public:
    explicit FrmLock(QWidget *parent = nullptr);

    // Locks the program: a new lock window, shown modal over every window.
    static FrmLock *lockProgram(QWidget *frame);

    // "OK" once the right password was given, else empty.
    QString unlockMark() const { return mark_; }
    // The password label and box, "OK" and "Exit" are shown (the hint hidden).
    bool unlockPanelShown() const;

    // Ctrl+Enter: shows or hides the unlock panel.
    void toggleUnlockPanel();
    // "OK".
    void confirm();
    // "Exit".
    void exitProgram();

    QLabel *Image1 = nullptr;
    QLabel *LblTitle = nullptr;
    QLabel *LblHint = nullptr;
    QLabel *LblPassword = nullptr;
    QLineEdit *TxtPassword = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *CmdExit = nullptr;

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool handleKey(QKeyEvent *key);
    QString mark_;
};

} // namespace hv
