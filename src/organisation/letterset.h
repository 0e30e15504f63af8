#pragma once
// The standard letter texts: letters to offices (table Letters) on one tab and
// letters to banks (table BLetters, numbered apart) on the other, picked by
// number. The release window hands over through ctx().letterFromNikasa and
// takes the number in hand back in ctx().chosenLetterID.
#include "organisation/messages.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QString>
#include <QWidget>

class QComboBox;
class QPushButton;
class QTabWidget;

namespace hv {

class EntryMode;

inline const QString LettersRecord = QStringLiteral("Letters Setting");

class LetterSetLogic {
public:
    enum Tab { Offices = 0, Banks = 1 };

    // What picking a number came to: a number that reads as 0 empties the box
    // and the number in hand; else the stored letter or none.
    enum class Picked { Cleared, Found, Missing };

    struct SaveResult {
        bool saved = false;
        bool focusBox = false;
    };

    Tab tab() const { return tab_; }
    void setTab(Tab tab) { tab_ = tab; }

    // The letter number in hand, as the hidden label shows it ("0" at opening).
    QString code() const { return code_; }

    // The numbers of the active tab's table, in order.
    QList<int> numbers() const;

    // A number picked from the list; body receives the stored letter's text.
    Picked pick(const QString &text, QString &body);

    // Adding started: the next number of the active tab's table into hand.
    int proposeNumber();

    // Writes the body under the number in hand; saveCaption says whether it is new.
    // The letter and its audit row are one transaction.
    SaveResult save(const QString &body, const QString &saveCaption);

    // Deletes the letter in hand of the active tab after the guard and the question.
    bool remove();

    // The number handed back on closing: 0 when none is in hand or it is only a
    // proposal for a letter not yet saved.
    int handBack() const;

private:
    int codeNumber() const { return code_.trimmed().toInt(); }

    Tab tab_ = Banks;
    QString code_ = QStringLiteral("0");
    bool proposed_ = false;
};

// A letter body: several lines; a typed apostrophe or double quote is stored as
// character 210 or 218, "[" passes.
class LetterBox : public QPlainTextEdit {
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
};

class LetterSetWindow : public QWidget {
    Q_OBJECT
public:
    explicit LetterSetWindow(QWidget *parent = nullptr);

    LetterSetLogic &logic() { return logic_; }
    EntryMode *entryMode() const { return mode_; }

    // The release window and its letter list (nothing when not opened from there).
    void setReleaseWindow(QWidget *window, QWidget *letterList);

    void fillNumbers();
    void numberPicked(const QString &text);
    void deleteLetter();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    LetterBox *activeBox() const;
    void tabChanged(int index);
    void saveLetter();

    LetterSetLogic logic_;
    QTabWidget *tabs_ = nullptr;
    LetterBox *offices_ = nullptr, *banks_ = nullptr;
    QComboBox *numbers_ = nullptr;
    QPushButton *add_ = nullptr, *edit_ = nullptr, *save_ = nullptr, *delete_ = nullptr;
    EntryMode *mode_ = nullptr;
    QPointer<QWidget> releaseWindow_, releaseLetterList_;
};

} // namespace hv
