#pragma once
// Type-ahead name lists: a text box under which a list of the matching names of
// a register table drops down.
//
//   auto *ta = new hv::TypeAheadBox(ui.TxtBank, ui.LstBank, 'B');
//   ta->setIdLabel(ui.LblBid);   // BID of the chosen bank on leaving ("" when none)
#include <QChar>
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QSqlDatabase>
#include <QStringList>
#include <functional>
#include <optional>

class QLineEdit;
class QListWidget;

namespace hv {

// Kinds (upper-cased before use): 'R' local levels (RCentre), 'B' banks (Bank),
// 'S' offices (School), 'V' local bodies (VDC), 'C' offices that have a child
// development centre. The names that begin with typed (letter case ignored; the
// typed text is never a pattern), ordered by name. Nothing for another kind.
std::optional<QStringList> nameList(const QSqlDatabase &db, QChar kind, const QString &typed);

// Fills list with nameList() on MainConn; another kind leaves the list unchanged.
// A database error throws AppError and the list keeps what it held.
void FillNameList(QChar kind, QListWidget *list, const QString &typed);

// Index of the first item beginning with text (letter case ignored), scrolled to
// the top of the list; -1 for an empty text or no match.
int FindListItem(const QString &text, QListWidget *list);

// Shows the list and selects FindListItem's item (none when there is no match).
void ShowListMatch(QListWidget *list, const QString &text);

// Up and Down show the list and move its selection; other keys do nothing.
void MoveListSelection(int qtKey, QListWidget *list);

// The selected item's text, "" when none is selected.
QString GetListText(QListWidget *list);

// The standard wiring of a type-ahead box with its list (hidden until typing):
// focus selects all and hides the list; typing refills and shows it; Up/Down
// move in it; Enter takes the selected name (empty when none) and moves on;
// leaving completes the text to the first matching name, looks up the record's
// id into the id label and hides the list. A click on a name takes it.
// Database errors go to the standard error box.
class TypeAheadBox : public QObject {
    Q_OBJECT
public:
    TypeAheadBox(QLineEdit *box, QListWidget *list, QChar kind);

    // The key of the chosen record is written here on leaving ("" when no row has the name).
    void setIdLabel(QLabel *label) { idLabel_ = label; }
    // Runs the change step when the box gets the focus, so the list is filled at once.
    void setFillOnFocus(bool on) { fillOnFocus_ = on; }
    // Runs after the leave step.
    void setOnLeave(std::function<void()> f) { onLeave_ = std::move(f); }
    // The register the box names from now on.
    void setKind(QChar kind) { kind_ = kind; }
    // Fills the list for a typed text in place of the register kind (names of
    // another table, lists kept in step); its errors go to the standard error box.
    using Filler = std::function<void(QListWidget *list, const QString &typed)>;
    void setFiller(Filler filler) { filler_ = std::move(filler); }
    QChar kind() const { return kind_; }

    // The change step: refill with the box's text and show the match.
    void refresh();
    // The key of the record named by the box's text; a null QVariant when none.
    QVariant idOfText() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void leave();

    QLineEdit *box_;
    QListWidget *list_;
    QChar kind_;
    QPointer<QLabel> idLabel_;
    bool fillOnFocus_ = false;
    std::function<void()> onLeave_;
    Filler filler_;
};

} // namespace hv
