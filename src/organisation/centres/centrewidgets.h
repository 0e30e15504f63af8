#pragma once
// Widget helpers the two centre windows share, and their common face
// (CentreEntryWindow).
#include "organisation/centres/centrecommon.h"
#include "organisation/centres/centrelogic.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace hv {

class EntryMode;
class TypeAheadBox;

// A caption in the legacy font.
QLabel *legacyLabel(const QString &text, QWidget *parent);

// Rebuilds the columns, then fills one row per entry; the row's key is kept in
// the first column's user data.
void fillListView(QTreeWidget *list, const QList<ListColumn> &columns, const QList<QPair<int, QStringList>> &rows);

// The key of a list row (0 when none).
int listRowKey(const QTreeWidget *list, int index);

// Rewrites the box's text with rewrite(text) each time it loses the focus.
void rewriteOnLeave(QLineEdit *box, std::function<QString(const QString &)> rewrite);

// A date box in the legacy font that selects its text on focus.
QLineEdit *makeDateBox(QWidget *parent, const QString &name);

// The local-body list: the none marker (key 0) first, then every local body by
// name; nothing chosen.
void fillLocalBodies(QComboBox *box);
// Shows the local body of key sn (the none marker when the list lacks it).
void showLocalBody(QComboBox *box, int sn);
// The chosen local body's key; nothing when the box shows nothing.
std::optional<int> chosenLocalBody(const QComboBox *box);

// Shows text when the list holds it, else nothing.
void showChoice(QComboBox *box, const QString &text);

// Focuses the named box of form and selects the part a refused save asks for.
void focusEntry(QWidget *form, const EntryFocus &focus);

// What the centre window and the centre staff window have in common: the
// office box with its type-ahead list and key label, the centre's fields, the
// held box, the list with its search box and held-only check, and the Add,
// Edit and save buttons, the save button deleting, saving or updating by its
// caption, with the button states both windows follow. Each window makes these
// parts where they stand in its own focus order, lays them out and adds its own.
class CentreEntryWindow : public QWidget {
    Q_OBJECT
public:
    // LoadVDC: the local-body list.
    void loadLocalBodies();
    // LoadList with the search box's text.
    void loadList();
    // The list row at index clicked.
    void clickRow(int index);
    // LockFld.
    virtual void lockFields(bool locked) = 0;

protected:
    explicit CentreEntryWindow(QWidget *parent) : QWidget(parent) {}

    // The window's own steps.
    virtual const QList<ListColumn> &listColumns() const = 0;
    virtual QList<QPair<int, QStringList>> listRows(const QString &search, bool heldOnly) const = 0;
    virtual void rowClicked(QTreeWidgetItem *item) = 0;
    // The save button, by its caption.
    virtual SaveOutcome saveEntry(const QString &caption) = 0;
    // Enables the list and what goes with it (disabled while a record is entered).
    virtual void setListEnabled(bool on);

    enum class CentreFields {
        Typed,    // the centre window: the boxes are typed into
        ShownOnly // the staff window: copies of the centre, disabled, all in the legacy font
    };

    // TxtSchool, LstSchool and LblSID.
    void makeOfficeBox();
    // TxtVDC, TxtWard, TxtType, TxtESTD, TxtMale and TxtFemale.
    void makeCentreFields(CentreFields kind);
    // ChRokka.
    void makeHeldBox();
    // ListView1, TxtSearch (Enter fills the list) and ChRokkaHo; a row clicked
    // or moved to goes to rowClicked.
    void makeListControls();
    // cmdNew, CmdEdit and CmdSave.
    void makeEntryButtons();
    // The office box's type-ahead of the kind ('S': every office, 'C': offices with a centre).
    void makeTypeAhead(QChar kind);
    // The entry mode over the three buttons; an entry starts at firstField.
    void startEntryMode(QWidget *firstField);

    // The centre's values into the centre fields (the held box is the window's own).
    void showCentre(const CentreRecord &c);
    // The centre fields and the held box into e.
    void readCentreFields(CentreEntry &e) const;

    QLineEdit *school_ = nullptr;
    QListWidget *schoolList_ = nullptr;
    QLabel *sid_ = nullptr;
    QComboBox *vdc_ = nullptr;
    QLineEdit *ward_ = nullptr;
    QComboBox *type_ = nullptr;
    QLineEdit *estd_ = nullptr;
    QLineEdit *male_ = nullptr;
    QLineEdit *female_ = nullptr;
    QCheckBox *held_ = nullptr;
    QTreeWidget *list_ = nullptr;
    QLineEdit *search_ = nullptr;
    QCheckBox *heldOnly_ = nullptr;
    QPushButton *add_ = nullptr;
    QPushButton *edit_ = nullptr;
    QPushButton *save_ = nullptr;
    EntryMode *mode_ = nullptr;
    TypeAheadBox *typeAhead_ = nullptr;

private:
    void saveClicked();

    bool wasAdding_ = false; // which entry a cancel ends
};

} // namespace hv
